// The composed hints of the add, insert and replace buttons: the seven texts, and the list of
// selected rows with group rows counted but silent and its end after the 21st row.
#include "core/partslist/parts_list_hints.h"

#include <QTest>

using namespace zembrix;

// The data rows and the test body fit together through shared inputs: the body sets up one
// product, one existing line and one selection, and the data row changes only the button, so a
// differing text can come from nothing else.
class TestPartsListHints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sevenHints_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("hint");
        // The column holds a plain int, so the enum value is converted here and cast back in the
        // test body.
        const auto b = [](TPartsListButton k) { return int(k); };
        QTest::newRow("add") << b(TPartsListButton::AddToPartsList)
                             << "Add to Parts List >Pumps<\r\n\r\n100001  ID-1  Cylinder";
        QTest::newRow("add multi") << b(TPartsListButton::AddToPartsListMulti)
                                   << "Add to Parts List >Pumps<\r\n1  T1D1\r\n2  T2D2";
        // The existing line comes first here and the product second, the reverse of the insert
        // texts below.
        QTest::newRow("replace") << b(TPartsListButton::Exchange)
                                 << "Replace\r\n500008  Z  Valve\r\nwith\r\n100001  ID-1  Cylinder"
                                    "\r\n\r\nin parts list >Pumps<";
        QTest::newRow("insert after") << b(TPartsListButton::InsertAfter)
                                      << "Insert\r\n100001  ID-1  Cylinder\r\nafter\r\n500008  Z  Valve"
                                         "\r\n\r\nin parts list >Pumps<";
        QTest::newRow("insert above") << b(TPartsListButton::InsertBefore)
                                      << "Insert\r\n100001  ID-1  Cylinder\r\nabove\r\n500008  Z  Valve"
                                         "\r\n\r\nin parts list >Pumps<";
        QTest::newRow("insert multi after")
            << b(TPartsListButton::InsertAfterMulti)
            << "Insert\r\n1  T1D1\r\n2  T2D2\r\nafter\r\n500008  Z  Valve\r\n\r\nin parts list >Pumps<";
        QTest::newRow("insert multi above")
            << b(TPartsListButton::InsertBeforeMulti)
            << "Insert\r\n1  T1D1\r\n2  T2D2\r\nabove\r\n500008  Z  Valve\r\n\r\nin parts list >Pumps<";
    }
    void sevenHints() {
        QFETCH(int, button);
        QFETCH(QString, hint);
        TPartsListHintInputs in;
        in.TabName = QStringLiteral("Pumps");
        in.Product = HintTriple(QStringLiteral("100001"), QStringLiteral("ID-1"), QStringLiteral("Cylinder"));
        in.Line = HintTriple(QStringLiteral("500008"), QStringLiteral("Z"), QStringLiteral("Valve"));
        // The middle row is a group row, so its G texts must appear in no hint. The other two give
        // "1  T1D1" and "2  T2D2", with the last two texts joined without a space.
        in.Selected = SelectedRowsHint({{false, "1", "T1", "D1"}, {true, "G", "G", "G"}, {false, "2", "T2", "D2"}});
        QCOMPARE(PartsListButtonHint(TPartsListButton(button), {}, in), hint);
    }

    // Without selected rows the multi-insert buttons show no hint; the list ends with "..." once
    // 21 rows (group rows too) were counted.
    void selectedRowsList() {
        // Selected stays empty here, and that alone must silence both multi-insert buttons.
        TPartsListHintInputs in;
        QVERIFY(PartsListButtonHint(TPartsListButton::InsertAfterMulti, {}, in).isEmpty());
        QVERIFY(PartsListButtonHint(TPartsListButton::InsertBeforeMulti, {}, in).isEmpty());
        // The group row takes the first of the 21 counted places, which leaves 20 for rows with
        // text.
        QList<TSelectedRowText> rows{{true, "G", "", ""}};
        for (int i = 1; i <= 25; ++i)
            rows.append({false, QString::number(i), "T", "D"});
        const QStringList lines = SelectedRowsHint(rows).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1 + 20 + 1); // leading break, rows 1..20, "..."
        // Index 0 is the empty piece before the leading break, so the index equals the row number.
        QCOMPARE(lines[20], QStringLiteral("20  TD"));
        QCOMPARE(lines.last(), QStringLiteral("..."));
        // The group row and rows 1 to 19 remain, 20 in all and one short of the limit, so no dots
        // may follow.
        rows.resize(20);
        QVERIFY(!SelectedRowsHint(rows).endsWith(QStringLiteral("...")));
    }
};

QTEST_APPLESS_MAIN(TestPartsListHints)
#include "tst_parts_list_hints.moc"
