/*
 * Checks how catalogue rows become parts list lines and where those lines land in an existing
 * list. BuildProductLine turns one row into a line, taking the search fields only if that row is
 * the one named in TAddLineInputs::Shown. PlaceNewLines then puts a block of finished lines into
 * the list and returns the index of the last one. The two steps are tested apart, so the placement
 * tests use bare lines that carry nothing but a part number. The inputs refer to the shown row by
 * pointer, so the row must outlive them.
 */
#include "core/partslist/parts_list_adding.h"

#include <QTest>

using namespace zembrix;
namespace PLC = zembrix::PartsListColumns;

namespace {

// The packing unit is fixed at 10 because a new line takes it as its quantity. An empty kind
// stands for a plain product.
TProductNodeData Row(const QString& partNo, const QString& type, const QString& kind = {}) {
    TProductNodeData row;
    row.PartNo = partNo;
    row.TypeCode = type;
    row.Kind = kind;
    row.PackingUnit = QStringLiteral("10");
    return row;
}

QList<PartsListLine> Lines(const QStringList& partNos) {
    QList<PartsListLine> lines;
    for (const QString& partNo : partNos) {
        PartsListLine line;
        line.Column(PLC::ColPartNo) = partNo;
        lines.append(line);
    }
    return lines;
}

// Reduces a list to its part numbers, the reverse of Lines, so that an order of lines can be
// compared as a list of words.
QStringList PartNos(const QList<PartsListLine>& lines) {
    QStringList partNos;
    for (const PartsListLine& line : lines)
        partNos << line.Column(PLC::ColPartNo);
    return partNos;
}

} // namespace

class TestPartsListAdding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // New lines stay together after or above the selected line, whatever rows were skipped;
    // a place past the end appends.
    void placement_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("result");
        const QString l = QStringLiteral("L0 L1 L2 L3 L4 L5");
        QTest::newRow("after line 4")
            << int(TAddPlacement::InsertAfter) << 4 << QStringLiteral("L0 L1 L2 L3 L4 a b c L5").split(u' ');
        QTest::newRow("after the last")
            << int(TAddPlacement::InsertAfter) << 5 << QStringLiteral("L0 L1 L2 L3 L4 L5 a b c").split(u' ');
        QTest::newRow("before line 2")
            << int(TAddPlacement::InsertBefore) << 2 << QStringLiteral("L0 L1 a b c L2 L3 L4 L5").split(u' ');
        // A selection of 99 in a list of six must not index past the end; the block is appended.
        QTest::newRow("past the end")
            << int(TAddPlacement::InsertAfter) << 99 << QStringLiteral("L0 L1 L2 L3 L4 L5 a b c").split(u' ');
        // The selected line is 1 but has no influence when appending.
        QTest::newRow("append") << int(TAddPlacement::Append) << 1
                                << QStringLiteral("L0 L1 L2 L3 L4 L5 a b c").split(u' ');
    }
    void placement() {
        QFETCH(int, placement);
        QFETCH(int, selected);
        QFETCH(QStringList, result);
        QList<PartsListLine> lines = Lines(QStringLiteral("L0 L1 L2 L3 L4 L5").split(u' '));
        const int last =
            PlaceNewLines(lines, Lines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
                          TAddPlacement(placement), selected);
        QCOMPARE(PartNos(lines), result);
        QCOMPARE(last, int(result.indexOf(QStringLiteral("c"))));
        QCOMPARE(lines[last].Column(PLC::ColLineNo), QString::number(last + 1));
    }

    // Only the shown product's line takes the search fields, the order id and the queried date;
    // every other row gives its own ident codes.
    void onlyTheShownRowTakesTheFields() {
        // The bar separates the two ident codes within the type code.
        const TProductNodeData plain = Row(QStringLiteral("1"), QStringLiteral("K-1 | K-2"));
        const TProductNodeData configurable =
            Row(QStringLiteral("2"), QStringLiteral("F-1 | F-2 "), QStringLiteral("F"));
        const TProductNodeData orderRow =
            Row(QStringLiteral("3"), QStringLiteral("Q-1"), QStringLiteral("KJQ"));
        // The run of blanks between the hyphens is the slot for the stroke. With 100 typed, X-
        // -A becomes X-100-A.
        const TProductNodeData stroke =
            Row(QStringLiteral("4"), QStringLiteral("X-    -A"), QStringLiteral("X"));
        TAddLineInputs inputs;
        inputs.SeveralRows = true;
        // All fields are filled while the stroke row is the shown one. A value that turns up in
        // one of the other three lines would therefore have leaked from the shown product.
        inputs.Shown.Row = &stroke;
        inputs.Shown.EditID1 = QStringLiteral("typed 1");
        inputs.Shown.EditID2 = QStringLiteral("typed 2");
        inputs.Shown.EditX = QStringLiteral("100");
        inputs.Shown.OrderId = QStringLiteral("ORDER-1");
        inputs.Shown.DeliveryDate = QStringLiteral("2027-01-05");

        PartsListLine line = BuildProductLine(plain, inputs);
        QCOMPARE(line.Column(PLC::ColID1), QStringLiteral("K-1 ")); // the blank before the bar stays
        QCOMPARE(line.Column(PLC::ColID2), QStringLiteral("K-2"));
        QCOMPARE(line.caption, QStringLiteral("10"));
        // The queried date belongs to one product, so a line of another row has to stay without
        // it.
        QVERIFY(line.Column(PLC::ColDelTime).isEmpty());

        line = BuildProductLine(configurable, inputs);
        // Kind F trims both codes, so "F-1 | F-2 " loses its inner and trailing blanks, unlike the
        // plain row above.
        QCOMPARE(line.Column(PLC::ColID1), QStringLiteral("F-1"));
        QCOMPARE(line.Column(PLC::ColID2), QStringLiteral("F-2"));
        QCOMPARE(line.onlineLinks.Colour, 0x00F7FFF0u);

        line = BuildProductLine(orderRow, inputs);
        QVERIFY(line.Column(PLC::ColID1).isEmpty()); // the order id is the shown product's

        line = BuildProductLine(stroke, inputs);
        QCOMPARE(line.Column(PLC::ColID1), QStringLiteral("X-100-A"));
        QCOMPARE(line.Column(PLC::ColStroke), QStringLiteral("100"));
        QCOMPARE(line.Column(PLC::ColDelTime), QStringLiteral("2027-01-05"));

        // The shown configurable product found by an order id carries it.
        inputs.Shown.Row = &configurable;
        line = BuildProductLine(configurable, inputs);
        // The order id takes precedence over both the typed text and the row's own F-1. The second
        // code stays empty although EditID2 is filled, because the order id alone identifies the
        // configuration.
        QCOMPARE(line.Column(PLC::ColID1), QStringLiteral("ORDER-1"));
        QVERIFY(line.Column(PLC::ColID2).isEmpty());
    }

    void customerKeyColours() {
        const TProductNodeData plain = Row(QStringLiteral("1"), QStringLiteral("K-1"));
        TAddLineInputs inputs;
        // The lookup is optional; the test above leaves it unset. When it returns a mark, the key
        // replaces the part number, the line counts as custom and the mark's colour is passed on.
        inputs.KeyForType = [](const TProductNodeData&) {
            return std::optional<TCustomerKeyMark>(TCustomerKeyMark{0x00CEFFFF, QStringLiteral("MY-KEY")});
        };
        const PartsListLine line = BuildProductLine(plain, inputs);
        QCOMPARE(line.onlineLinks, (TOnlineLinks{QString(), 1, 0x00CEFFFFu}));
        QCOMPARE(line.Column(PLC::ColPartNo), QStringLiteral("MY-KEY"));
    }
};

// A QCoreApplication without a display is enough for these tests.
QTEST_GUILESS_MAIN(TestPartsListAdding)
#include "tst_parts_list_adding.moc"
