// The result list's rules and its item model: colours by row kind, the sort keys of the
// columns, the multi-selection summary, the zoom arithmetic and the symbols from the archive.
#include "core/catalogue/result_list_model.h"
#include "core/details/archive_picture.h"
#include "core/text/string_routines.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

// addColumn and QFETCH carry whole rows through the test table, which needs the type known to Qt's
// meta-type system. The macro specialises a template at global scope, so it stays outside the
// anonymous namespace and spells out the type's namespace.
Q_DECLARE_METATYPE(zembrix::TProductNodeData)

namespace {

// Sets only the fields the colour rules are tested with. Just the first tree id is filled; the
// other entries and all remaining fields keep their defaults.
TProductNodeData Row(const QString& kind, const QString& status, qint32 treeId = 0,
                     const QString& groupId = QString()) {
    TProductNodeData row;
    row.Kind = kind;
    row.Status = status;
    row.TreeIds[0] = treeId;
    row.GroupId = groupId;
    return row;
}

// The caption of a group row travels in TypeCode, the field that holds the type of an ordinary
// product.
TProductNodeData GroupRow() {
    TProductNodeData row;
    row.IsGroupRow = true;
    row.TypeCode = QStringLiteral("Recommended accessories");
    return row;
}

// Parent and Row stay at their defaults here. A node put straight into another node's Children
// needs both set by hand, as sortOrderOfTexts() does; ReplaceChildren() does without.
std::unique_ptr<TProductNode> Node(const QString& partNo, const QString& type, qint32 sortKey,
                                   const QString& designation = QString()) {
    auto node = std::make_unique<TProductNode>();
    node->Data.PartNo = partNo;
    node->Data.TypeCode = type;
    node->Data.SortKey = sortKey;
    node->Data.Designation = designation;
    return node;
}

// Reads the display texts of the top-level rows in the order the model shows them, so hidden rows
// are missing and children are not visited.
QStringList Column(const TProductListModel& model, int column) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

} // namespace

// QtTest runs every slot on one object, and a slot named with the suffix _data supplies the table
// for its namesake. The member state is filled once in initTestCase() and only read afterwards; a
// test that needs other settings copies it or uses a model's own state.
class TestResultListModel : public QObject {
    Q_OBJECT
    TResultListState state;

private Q_SLOTS:
    void initTestCase() {
        // Each expected colour names its source: red is ten times the group index, and green and
        // blue are 1 for the background table, 2 for the font table. QColor(10, 2, 2) can
        // therefore only be the font colour at index 1.
        for (int g = 0; g < 10; ++g) {
            state.AddProductGroupBackColors[size_t(g)] = QColor(10 * g, 1, 1);
            state.AddProductGroupFontColors[size_t(g)] = QColor(10 * g, 2, 2);
        }
        // The two customer key colours differ so that a lookup in the wrong one shows up as a
        // failed comparison.
        state.CustKeySmallColour = QColor(1, 2, 3);
        state.CustKeyColour = QColor(4, 5, 6);
    }

    // The colour numbers hold red in the lowest byte, then green, then blue: 0x001900D0 is red
    // 208, green 0, blue 25. Read as an ordinary RGB number, red and blue would change places.
    void colours_data() {
        QTest::addColumn<TProductNodeData>("row");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("colourCode");
        const QColor white(Qt::white);
        QTest::newRow("catalogue") << Row("", "W") << white << ColorFromBgr(0x00373737);
        QTest::newRow("core range") << Row("", "A") << ColorFromBgr(0x00FCF8F2) << ColorFromBgr(0x00DC9100);
        QTest::newRow("configurable")
            << Row("F", "F") << ColorFromBgr(0x00F7FFF0) << ColorFromBgr(0x003C9600);
        QTest::newRow("configurable in the core range: status colours the row, kind the code")
            << Row("F", "A") << ColorFromBgr(0x00FCF8F2) << ColorFromBgr(0x003C9600);
        QTest::newRow("stroke") << Row("X", "X") << ColorFromBgr(0x00F0F7FF) << ColorFromBgr(0x000096FF);
        // The kind starts with X but gets the colours of an ordinary catalogue row, so the rule
        // for strokes must compare the whole kind and not its first letter.
        QTest::newRow("handling tool") << Row("XQJ", "XQJ") << white << ColorFromBgr(0x00373737);
        QTest::newRow("phased-out") << Row("O", "Y", 9999) << ColorFromBgr(0x00F3EBFF)
                                    << ColorFromBgr(0x001900D0);
        // Status F would give a tinted background on a row of kind F; with kind T the row stays
        // white, and the colour code comes from CustKeySmallColour in the state.
        QTest::newRow("customer key row") << Row("T", "F") << white << QColor(1, 2, 3);
        QTest::newRow("group row") << GroupRow() << ColorFromBgr(0x00ECE9E5) << ColorFromBgr(0x008B8278);
        // Tree ids from 9000 select the group: 9001 - 9000 gives index 1, the second group, whose
        // background colour is (10, 1, 1). Here both cells take it.
        QTest::newRow("additional product of group 2 with accessories")
            << Row("A", "Z", 9001, "4711") << QColor(10, 1, 1) << QColor(10, 1, 1);
        // Differs from the row above in status and in its empty group id. The background now comes
        // from the font table, (10, 2, 2), while the colour code stays with the background table.
        QTest::newRow("additional product of group 2 without")
            << Row("A", "C", 9001) << QColor(10, 2, 2) << QColor(10, 1, 1);
        // One past the last of the ten groups, 9000 to 9009. Without a range check this id would
        // index beyond the end of the colour arrays.
        QTest::newRow("additional product outside the groups")
            << Row("A", "Z", 9010, "4711") << white << ColorFromBgr(0x00373737);
        // Tree id 9000 would select group 0, whose colours are (0, 1, 1) and (0, 2, 2), but kind F
        // takes precedence over the group in both cells.
        QTest::newRow("additional product of kind F")
            << Row("F", "Z", 9000, "4711") << ColorFromBgr(0x00F7FFF0) << ColorFromBgr(0x003C9600);
    }
    // The colour code column has a rule of its own, so each row is asked twice; the designation
    // column stands for the ordinary cells.
    void colours() {
        QFETCH(TProductNodeData, row);
        QFETCH(QColor, background);
        QFETCH(QColor, colourCode);
        QCOMPARE(CellBackground(row, ColDesignation, state), background);
        QCOMPARE(CellBackground(row, ColColourCode, state), colourCode);
    }

    void addInfoHighlightAndAlternatives() {
        TAddInfoTable addInfo;
        // A cell of a shown column is highlighted when its text differs from the column's
        // EmptyValue, so the two columns get different empty values to prove that each is compared
        // with its own.
        addInfo.Columns[0].Shown = true;
        addInfo.Columns[0].EmptyValue = QStringLiteral("-");
        addInfo.Columns[0].Color = 0x0000FFFF; // yellow
        addInfo.Columns[3].Shown = true;
        addInfo.Columns[3].EmptyValue = QStringLiteral("none");
        // With this switch the fourth column, index 3, also decides the text colour of the type
        // cell.
        addInfo.AlternativesInAddInfo4 = true;
        // Works on a copy because the state keeps a plain pointer to the local table, which would
        // dangle in the shared member once this test returns.
        TResultListState withInfo = state;
        withInfo.AddInfo = &addInfo;

        // First pass: both cells hold exactly their empty values, so nothing is highlighted. An
        // invalid QColor means that the rule sets no text colour.
        TProductNodeData row = Row("", "W");
        row.AddInfo[0] = QStringLiteral("-");
        row.AddInfo[3] = QStringLiteral("none");
        QCOMPARE(CellBackground(row, ColAddInfo1, withInfo), QColor(Qt::white));
        QVERIFY(!CellTextColour(row, ColType, withInfo).isValid());
        // Second pass: both texts now differ from the empty values. The first column turns yellow
        // and the type cell gets the colour for alternatives, but the designation beside it does
        // not.
        row.AddInfo[0] = QStringLiteral("Stock");
        row.AddInfo[3] = QStringLiteral("4711;Alternative");
        QCOMPARE(CellBackground(row, ColAddInfo1, withInfo), QColor(255, 255, 0));
        QCOMPARE(CellTextColour(row, ColType, withInfo), ColorFromBgr(0x001900D0));
        QVERIFY(!CellTextColour(row, ColDesignation, withInfo).isValid());
        // A group row has its own text colour and shows nothing in the additional columns,
        // whatever the table says.
        QCOMPARE(CellTextColour(GroupRow(), ColType, withInfo), ColorFromBgr(0x00DC9100));
        QCOMPARE(CellText(GroupRow(), ColAddInfo1, withInfo), QString());
    }

    // A summary holds at most 20 lines, the last being "..." once there are 20 products or more.
    // So 19 products give 19 lines, while 20 give T-0 to T-18 and the dots, leaving T-19 out.
    // Group rows count neither as lines nor as products.
    void multiSelection_data() {
        QTest::addColumn<int>("products");
        QTest::addColumn<bool>("withGroupRow");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("count");
        QTest::newRow("25 and a group row") << 25 << true << 20 << 25;
        QTest::newRow("19") << 19 << false << 19 << 19;
        QTest::newRow("20") << 20 << false << 20 << 20;
        QTest::newRow("one and a group row") << 1 << true << 1 << 1;
        QTest::newRow("a group row alone") << 0 << true << 0 << 0;
    }
    void multiSelection() {
        QFETCH(int, products);
        QFETCH(bool, withGroupRow);
        QFETCH(int, lines);
        QFETCH(int, count);
        std::vector<TProductNodeData> rows;
        for (int i = 0; i < products; ++i) {
            TProductNodeData row;
            row.TypeCode = QStringLiteral("T-%1").arg(i);
            row.PartNo = QString::number(1000 + i);
            row.Designation = QStringLiteral("D");
            rows.push_back(row);
        }
        const TProductNodeData group = GroupRow();
        // The selection points into rows, so rows must be complete before the first address is
        // taken; a later push_back could move its elements.
        std::vector<const TProductNodeData*> selected;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Places the group row between the first and second product, so that skipping it must
            // not end or shift the lines that follow.
            if (withGroupRow && i == 1)
                selected.push_back(&group);
            selected.push_back(&rows[i]);
        }
        // With no product or just one, the loop never reaches index 1, so the group row is
        // appended here instead.
        if (withGroupRow && rows.size() < 2)
            selected.push_back(&group);
        // Without an additional-info table each line has just three fields, separated by tabs:
        // type, part number and designation.
        const TSelectionSummary summary = SummarizeSelection(selected, nullptr);
        QCOMPARE(summary.Count, count);
        QCOMPARE(int(summary.Lines.size()), lines);
        // The list is empty when only a group row is selected, and first() must not be called on
        // an empty list.
        if (count > 0)
            QCOMPARE(summary.Lines.first(), QStringLiteral("T-0\t1000\tD"));
        if (count >= 20) {
            QCOMPARE(summary.Lines.last(), QStringLiteral("..."));
            QCOMPARE(summary.Lines.at(18), QStringLiteral("T-18\t1018\tD"));
        }
    }

    void multiSelectionAddsClipboardColumns() {
        TAddInfoTable addInfo;
        addInfo.Columns[1].OnClipboard = true;
        addInfo.Columns[3].OnClipboard = true;
        addInfo.Columns[4].OnClipboard = true; // only columns 1 to 4 are copied
        TProductNodeData row;
        row.TypeCode = QStringLiteral("T");
        row.PartNo = QStringLiteral("1");
        row.Designation = QStringLiteral("D");
        // The texts count from 1 and the array from 0: columns 1 and 3 hold a2 and a4, the two
        // expected in the copied line, and column 4 holds a5, which must not appear.
        for (int n = 0; n < 9; ++n)
            row.AddInfo[size_t(n)] = QStringLiteral("a%1").arg(n + 1);
        QCOMPARE(SummarizeSelection({&row}, &addInfo).Lines, QStringList{"T\t1\tD\ta2\ta4"});
    }

    // The row height is the text height times 1.125, with halves rounded to the even number. 12
    // gives 13.5 and so 14, but 20 gives 22.5 and so 22, where rounding halves upwards would give
    // 23.
    void zoom_data() {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("13.5 to even") << 12 << 14;
        QTest::newRow("22.5 to even") << 20 << 22;
        QTest::newRow("14.625") << 13 << 15;
        QTest::newRow("18") << 16 << 18;
        QTest::newRow("16.875") << 15 << 17;
    }
    void zoom() {
        QFETCH(int, textHeight);
        QFETCH(int, rowHeight);
        QCOMPARE(ZoomRowHeight(textHeight), rowHeight);
    }

    void zoomWideningAndLabel() {
        QCOMPARE(ZoomWidening(0, 14), 0); // the first zoom after start widens nothing
        // The arguments are the old and the new text height. Each step of one widens by 9, so 12
        // to 14 gives (14 - 12) * 9 = 18, and the way back takes off exactly as much.
        QCOMPARE(ZoomWidening(12, 14), 18);
        QCOMPARE(ZoomWidening(14, 12), -18);
        // A text height of 12 counts as 100%. 13 / 12 is 1.083, shown as 108%.
        QCOMPARE(ZoomLabelText(12), QStringLiteral("100%"));
        QCOMPARE(ZoomLabelText(13), QStringLiteral("108%"));
        QCOMPARE(ZoomLabelText(6), QStringLiteral("50%"));
    }

    // Rows 200 and 55 share type ABC-9 and sort key 2, so they show whether ties keep their order:
    // 200 comes first in the ascending and in the descending result. Natural order puts ABC-9
    // before ABC-10, which a plain text comparison would reverse.
    void sortKeys_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("partNos");
        // Rows: part number, type, sort key, designation.
        // Equal keys keep the rows' order, both ways.
        QTest::newRow("type column by sort key, not by text")
            << 1 << int(Qt::AscendingOrder) << QStringList{"30", "200", "55", "1000", "4"};
        QTest::newRow("type column descending")
            << 1 << int(Qt::DescendingOrder) << QStringList{"4", "1000", "200", "55", "30"};
        QTest::newRow("symbol column by type code, naturally")
            << 14 << int(Qt::AscendingOrder) << QStringList{"200", "55", "30", "1000", "4"};
        QTest::newRow("part numbers naturally")
            << 2 << int(Qt::AscendingOrder) << QStringList{"4", "30", "55", "200", "1000"};
        QTest::newRow("designations naturally, equal rows keep their order")
            << 3 << int(Qt::AscendingOrder) << QStringList{"1000", "4", "55", "200", "30"};
    }
    void sortKeys() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, partNos);
        // The nodes are owned by unique pointers and cannot be copied, so each list is filled with
        // its own set of the same rows.
        const auto fill = [](TProductList& list) {
            TProductNodes rows;
            rows.push_back(Node("1000", "ABC-10", 3, "valve 9"));
            rows.push_back(Node("200", "ABC-9", 2, "Valve 10"));
            rows.push_back(Node("4", "ABD-1", 7, "valve 9"));
            rows.push_back(Node("30", "ABC-9-X", 1, "valve 10"));
            rows.push_back(Node("55", "ABC-9", 2, "valve 9"));
            list.SetRows(std::move(rows));
        };
        TProductList list;
        fill(list);
        TProductListModel model;
        model.SetProductList(&list);
        model.sort(column, Qt::SortOrder(order));
        QCOMPARE(Column(model, ColPartNo), partNos);
        QCOMPARE(model.SortColumn(), column);

        // Sorted beside the model (as the start sorts a fresh list on its worker) and handed
        // over: the same order, and the view's sort by that column has nothing left to do,
        // until the texts change.
        TProductList handed;
        fill(handed);
        TProductListModel shown;
        // The result holds bare pointers to nodes that the list owns. The list must therefore
        // outlive both the vector and the model; it is declared before the model and so destroyed
        // after it.
        std::vector<TProductNode*> sorted =
            TProductListModel::SortedRows(handed, column, Qt::SortOrder(order), shown.State());
        // Column and order go along with the rows so that the model knows what they are sorted by.
        // It relies on the caller naming the same pair that was given to SortedRows().
        shown.SetProductList(&handed, std::move(sorted), column, Qt::SortOrder(order));
        QCOMPARE(Column(shown, ColPartNo), partNos);
        // Each sort that really rearranges the model emits layoutChanged once, so the count tells
        // a sort that was carried out from one that was skipped.
        QSignalSpy layouts(&shown, &QAbstractItemModel::layoutChanged);
        shown.sort(column, Qt::SortOrder(order));
        QCOMPARE(layouts.count(), 0);
        // Sorting by another column first makes the model forget the handed-over order, so the
        // return to the tested column is real work again: two signals. The conditional only makes
        // sure that the other column is a different one.
        shown.sort(column == ColPartNo ? ColType : ColPartNo);
        shown.sort(column, Qt::SortOrder(order));
        QCOMPARE(layouts.count(), 2);
        // Handing over sorted rows again emits no layoutChanged; the count stays at 2 until the
        // sort after RefreshTexts() brings it to 3.
        shown.SetProductList(&handed, TProductListModel::SortedRows(handed, column, Qt::SortOrder(order), shown.State()),
                             column, Qt::SortOrder(order));
        shown.RefreshTexts();
        shown.sort(column, Qt::SortOrder(order));
        QCOMPARE(layouts.count(), 3);
    }

    // Each text column against a plain stable sort of the rows by the column's key (its natural
    // key, the kinds as they are): ties in both directions, case, leading zeros, digit runs
    // longer than a machine number, texts alike in their first units, non-ASCII and right-to-left
    // texts, empty cells, a hidden row, and accessories sorted under their article; on a few
    // rows and on thousands of rows nearly all different (texts with a number after them).
    void sortOrderOfTexts_data() {
        // The second column says how many numbered copies of each short text are added. With 0
        // only the hand-written texts remain; 150 turns them into thousands of rows.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("numbered");
        for (const int numbered : {0, 150})
            for (const int column : {int(ColColourCode), int(ColPartNo), int(ColDesignation),
                                     int(ColPackingUnit), int(ColSymbol)})
                QTest::addRow("column %d, %d numbered", column, numbered) << column << numbered;
    }
    void sortOrderOfTexts() {
        QFETCH(int, column);
        QFETCH(int, numbered);
        // 70000 digits are more than a 16-bit length can count.
        const QString longRun = QString(70000, u'7');
        // The texts of digits alone after an x or y come in pairs around a length boundary, such
        // as 127 threes and 128 twos. The longer run holds the smaller digit, so comparing digit
        // by digit and comparing by size give opposite orders. "valve 9" stands in the list twice
        // to give a tie of identical texts.
        QStringList texts{
            "valve 10",
            "Valve 9",
            "VALVE 010",
            "valve 9",
            "",
            "abcdefgh-2",
            "ABCDEFGH-10",
            "abcdefghij",
            "abcdefgh",
            "x00000000000000000000042",
            "x42",
            "x41999999999999999999999",
            "Ärmel 2",
            "ärmel 10",
            "ventil ÿ",
            "שסתום 2",
            "שסתום 10",
            "Ωmega",
            "ωmega",
            longRun + u'a',
            longRun,
            longRun + u'7',
            QString(QChar(0xFFFF)) + u'b',
            QString(QChar(0xFFFF)) + u'a',
            "valve 9",
            "0",
            "00",
            "9-9",
            "9-10",
            "a\u00A0b",
            "A",
            "a",
            "É",
            "é",
            // Alike in far more than their first dozen characters, as type codes are.
            "abcdefghijklmnopqrstuvwx",
            "abcdefghijklmnopqrstuvwx-2",
            "ABCDEFGHIJKLMNOPQRSTUVWX-10",
            "abcdefghijklmnopqrstuvw",
            "abcdefghijklmnopqrstuvwxy",
            "abcdefghijklmnopqrstuvwxyz",
            // Units either side of where their values need more room.
            "\u007E",
            "\u007F",
            "\u0080",
            "\u07FF",
            "\u0800",
            "\uFFFE",
            QString(QChar(0xD800)) + u'x',
            QString(QChar(0xDC00)),
            QStringLiteral("a") + QChar(0) + u'b',
            QStringLiteral("a") + QChar(0),
            "x" + QString(127, u'3'),
            "x" + QString(128, u'2'),
            "x" + QString(2047, u'4'),
            "x" + QString(2048, u'1'),
            "y" + QString(0x1FFFFE, u'5'),
            "y" + QString(0x1FFFFF, u'4'),
        };
        // The base size is taken before the loop because texts grows inside it. The remainder
        // picks an original text and the quotient is the number put after it. Texts of 100 units
        // or more are left out, which keeps the huge ones from being multiplied.
        for (qsizetype i = 0, base = texts.size(); i < base * numbered; ++i)
            if (texts[i % base].size() < 100)
                texts.append(texts[i % base] + u' ' + QString::number(i / base));
        // Kinds are compared as they stand, so "f" and "F" are different keys here, unlike in the
        // natural columns.
        const QStringList kinds{"", "F", "X", "XQJ", "A", "O", "T", "f", "x"};
        const auto fill = [&](TProductList& list) {
            TProductNodes rows;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                // Each text stands in every text column, shifted, so that ties differ per column.
                const QString& text = texts[i];
                // The sort key records the row's position in the fixture; it is used further down
                // to find the same row in the untouched list.
                auto node =
                    Node(texts[(i + 3) % texts.size()], texts[(i + 7) % texts.size()], qint32(i), text);
                node->Data.PackingUnit = texts[(i + 11) % texts.size()];
                node->Data.Kind = kinds[i % kinds.size()];
                node->Data.AccessoryLinks = QString::number(i);
                // Every fifth of the first hundred rows gets four children. Their kind and packing
                // unit stay unset, so in those two columns all the children tie and must keep
                // their order.
                if (i % 5 == 0 && i < 100)
                    for (qsizetype c = 0; c < 4; ++c) {
                        auto child =
                            Node(texts[(i + c * 9) % texts.size()], texts[(i + c * 5) % texts.size()], 0,
                                 texts[(i + c * 13) % texts.size()]);
                        // The children go straight into the node, past the model, so the link to
                        // the parent and the position have to be set here.
                        child->Data.IsAccessoryRow = true;
                        child->Parent = node.get();
                        child->Row = int(c);
                        node->Children.push_back(std::move(child));
                    }
                rows.push_back(std::move(node));
            }
            list.SetRows(std::move(rows));
            // Hides one row before the list reaches the model; it must be missing from the row
            // count and from the order.
            list.Rows()[4]->Visible = false;
        };
        // The key of a cell, as the column compares it.
        const auto key = [&](const TProductNode* node) {
            if (column == ColColourCode) {
                std::u32string units;
                for (const QChar unit : QString(node->Data.Kind))
                    units.push_back(unit.unicode());
                return units;
            }
            // The symbol column is ordered by the type code, not by a text of its own.
            return NaturalSortKey(column == ColSymbol ? node->Data.TypeCode
                                                      : CellText(node->Data, column, {}));
        };
        const auto expected = [&](std::vector<TProductNode*> nodes, Qt::SortOrder order) {
            std::vector<std::pair<std::u32string, TProductNode*>> keyed;
            for (TProductNode* node : nodes)
                keyed.emplace_back(key(node), node);
            // Only the keys are compared, never the pointers. Descending order swaps the operands
            // instead of reversing the result, because a reversal would also turn round the rows
            // with equal keys.
            std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
                return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
            });
            for (size_t i = 0; i < keyed.size(); ++i)
                nodes[i] = keyed[i].second;
            return nodes;
        };
        // The children as they stood before a sort: the fixture's order.
        TProductList fresh;
        // Sorting the model renumbers the children of the list it shows, so their first order can
        // no longer be read there. This second copy is never given to a model and keeps it.
        fill(fresh);
        // A new list and model for each direction, so that the descending sort does not start from
        // what the ascending one left behind.
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            TProductList list;
            fill(list);
            TProductListModel model;
            model.SetProductList(&list);
            model.sort(column, order);
            std::vector<TProductNode*> rows;
            // Sorting the model leaves the order of list.Rows() alone, which is why the starting
            // order for the comparison can be taken from it even after the sort.
            for (const auto& row : list.Rows())
                if (row->Visible)
                    rows.push_back(row.get());
            const std::vector<TProductNode*> want = expected(rows, order);
            QCOMPARE(model.rowCount(), int(want.size()));
            for (int r = 0; r < model.rowCount(); ++r) {
                const QModelIndex index = model.index(r, column);
                QCOMPARE(model.Node(index), want[size_t(r)]);
                std::vector<TProductNode*> children;
                for (const auto& child : want[size_t(r)]->Children)
                    children.push_back(child.get());
                // The inner lambda is called at once and collects the children of the same row
                // from the untouched list, found by the position kept in SortKey. They are then
                // sorted with the plain rule.
                const std::vector<TProductNode*> wantChildren = expected(
                    [&] {
                        std::vector<TProductNode*> before;
                        for (const auto& child :
                             fresh.Rows()[size_t(want[size_t(r)]->Data.SortKey)]->Children)
                            before.push_back(child.get());
                        return before;
                    }(),
                    order);
                // Children hang below column 0 only, as is usual in Qt models, so the index has to
                // be moved there before the model is asked for them.
                QCOMPARE(model.rowCount(index.siblingAtColumn(0)), int(wantChildren.size()));
                for (int c = 0; c < int(wantChildren.size()); ++c) {
                    const TProductNode* child = model.Node(model.index(c, 0, index.siblingAtColumn(0)));
                    // The expected children are nodes of the other list, so their texts are
                    // compared here and not their addresses, as for the rows above.
                    QCOMPARE(child->Data.Designation, wantChildren[size_t(c)]->Data.Designation);
                    QCOMPARE(child->Data.PartNo, wantChildren[size_t(c)]->Data.PartNo);
                    QCOMPARE(child->Data.TypeCode, wantChildren[size_t(c)]->Data.TypeCode);
                    // Position fields must follow the sort, or a parent lookup from a child would
                    // lead to the wrong index.
                    QCOMPARE(child->Row, c);
                }
            }
        }
    }

    void modelKeepsTrackOfRows() {
        TProductNodes rows;
        rows.push_back(Node("1", "B", 2));
        rows.push_back(Node("2", "A", 1));
        rows.push_back(Node("3", "C", 3));
        rows[1]->Data.AccessoryLinks = QStringLiteral("0");
        TProductList list;
        list.SetRows(std::move(rows));
        TProductListModel model;
        // Attached before the list is set, so that it checks the model's signals and indexes
        // through every change below and reports a violation as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetProductList(&list);
        // The node is owned through a unique pointer, so this address stays valid while rows are
        // sorted or hidden.
        TProductNode* second = list.Rows()[1].get();

        // A remembered index follows its row through a sort.
        const QPersistentModelIndex remembered = model.IndexOf(second, ColDesignation);
        // The sort keys are 2, 1 and 3, so the remembered row moves from position 1 to 0 while its
        // column stays the same.
        model.sort(ColType);
        QCOMPARE(remembered.row(), 0);
        QCOMPARE(remembered.column(), int(ColDesignation));
        QCOMPARE(model.Node(remembered), second);

        // A row with accessory links can be expanded before it has children.
        QVERIFY(model.hasChildren(model.IndexOf(second)));
        QCOMPARE(model.rowCount(model.IndexOf(second)), 0);
        QVERIFY(!model.hasChildren(model.index(1, 0)));
        TProductNodes children;
        // The children are a group row and an accessory, so the accessory is found at position 1
        // below.
        auto group = std::make_unique<TProductNode>();
        group->Data = GroupRow();
        children.push_back(std::move(group));
        children.push_back(Node("9", "ACC-1", 0));
        children.back()->Data.IsAccessoryRow = true;
        // The model takes over the nodes and links them to their parent; the parent and level
        // checks below depend on that.
        model.ReplaceChildren(second, std::move(children));
        QCOMPARE(model.rowCount(model.IndexOf(second)), 2);
        const QModelIndex child = model.index(1, ColPartNo, model.IndexOf(second));
        QCOMPARE(child.data().toString(), QStringLiteral("9"));
        QCOMPARE(model.parent(child), model.IndexOf(second));
        QCOMPARE(model.Node(child)->Level(), 1);

        // A row without links can expand while it has children, and not once they are gone.
        TProductNode* plain = model.Node(model.index(1, 0));
        QVERIFY(plain->Data.AccessoryLinks.isEmpty());
        TProductNodes one;
        one.push_back(Node("8", "ACC-2", 0));
        model.ReplaceChildren(plain, std::move(one));
        QVERIFY(model.hasChildren(model.IndexOf(plain)));
        model.ReplaceChildren(plain, {});
        QVERIFY(!model.hasChildren(model.IndexOf(plain)));
        QVERIFY(model.hasChildren(model.IndexOf(second)));

        // Filters hide rows in one reset; the order stays.
        list.Rows()[0]->Visible = false;
        model.ApplyVisibility();
        QCOMPARE(model.VisibleCount(), 2);
        QCOMPARE(model.TotalCount(), 3);
        QCOMPARE(Column(model, ColPartNo), (QStringList{"2", "3"}));
        // A hidden row still counts towards the total but has no place in the model, so callers
        // must expect an invalid index for it.
        QVERIFY(!model.IndexOf(list.Rows()[0].get()).isValid());
    }

    void cellTextsAndHeader() {
        TProductNodes rows;
        rows.push_back(Node("-5", "CUST-1", 0, "Customer part"));
        // 9002 selects the caption at index 2. For this row the part number column shows that
        // caption in place of the stored "-5".
        rows.back()->Data.TreeIds[0] = 9002;
        rows.back()->Data.PackingUnit = QStringLiteral("10");
        TProductList list;
        list.SetRows(std::move(rows));
        TProductListModel model;
        model.State().AddProductGroupCaptions[2] = QStringLiteral("Our parts");
        model.SetProductList(&list);
        QCOMPARE(Column(model, ColType), QStringList{"CUST-1"});
        QCOMPARE(Column(model, ColPartNo), QStringList{"Our parts"});
        QCOMPARE(Column(model, ColPackingUnit), QStringList{"10"});
        // The colour code cell is only painted and has no text.
        QCOMPARE(Column(model, ColColourCode), QStringList{""});
        QCOMPARE(model.headerData(ColColourCode, Qt::Horizontal).toString(), QStringLiteral("★"));
        QCOMPARE(model.headerData(ColDesignation, Qt::Horizontal).toString(), QStringLiteral("Description"));
        QCOMPARE(model.headerData(ColSymbol, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("x"));
        QCOMPARE(model.index(0, ColPartNo).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // The symbol of a row comes from the archive; a row without one gets none, never the
    // symbol of the row painted before it.
    void listSymbols() {
        if (!test::HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        QTemporaryDir dir;
        // The folders hold the two sizes of a picture: si0 the small symbol of the list, pic the
        // photo shown on hovering. The file name joins the picture id and the size.
        QDir(dir.path()).mkpath(QStringLiteral("si0"));
        QDir(dir.path()).mkpath(QStringLiteral("pic"));
        QImage symbol(30, 30, QImage::Format_RGB32);
        symbol.fill(Qt::red);
        QVERIFY(symbol.save(dir.path() + QStringLiteral("/si0/PA01_30x30-j.jpg"), "JPG"));
        QImage photo(378, 283, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(photo.save(dir.path() + QStringLiteral("/pic/PA01_378x283-j.jpg"), "JPG"));
        // Runs inside the temporary directory so that the entries are stored with relative paths.
        // The password given here must equal LocalArchivePassword, with which the archive is
        // opened below.
        QVERIFY(test::RunTool(QStringLiteral("zip"), {"-q", "-r", "-P", "tarnok", "202502.PIC", "si0", "pic"},
                              {}, dir.path())
                    .ok);
        LocalArchive archive;
        QVERIFY(archive.Open(dir.path() + QStringLiteral("/202502.PIC"), LocalArchivePassword));

        TArchivePictureCache cache;
        TProductNodeData row = Row("", "W", 20);
        row.PictureId = QStringLiteral("PA01");
        const QImage first = LoadListSymbol(row, archive, true, cache);
        QCOMPARE(first.size(), QSize(30, 30));
        QCOMPARE(LoadHoverPhoto(row, archive, true, cache).size(), QSize(378, 283));
        // The same symbol was loaded a moment ago, so the flag for an open archive must be checked
        // before the cache is consulted.
        QVERIFY(LoadListSymbol(row, archive, false, cache).isNull()); // archive closed

        TProductNodeData missing = row;
        missing.PictureId = QStringLiteral("PB01");
        QVERIFY(LoadListSymbol(missing, archive, true, cache).isNull());
        // Keeps the picture id that loads for the first row; only the tree id differs, so the
        // empty result comes from the customer node rule.
        TProductNodeData customerNode = row;
        customerNode.TreeIds[0] = 8500;
        QVERIFY(LoadListSymbol(customerNode, archive, true, cache).isNull());
        TProductNodeData none = row;
        none.PictureId.clear();
        QVERIFY(LoadListSymbol(none, archive, true, cache).isNull());
        // Decoded once: the second request comes from the cache.
        QCOMPARE(cache.Count(), 3);
        // The six requests so far left three entries, although only two of them gave a picture.
        // Repeating the first must return the symbol and add no entry.
        QCOMPARE(LoadListSymbol(row, archive, true, cache).size(), QSize(30, 30));
        QCOMPARE(cache.Count(), 3);

        // A name with "/" contributes its second piece; other kinds of file are no pictures.
        QCOMPARE(
            LoadArchivePicture(archive, true, QStringLiteral("si0\\"), QStringLiteral("x/PA01_30x30-j.jpg"))
                .size(),
            QSize(30, 30));
        QVERIFY(LoadArchivePicture(archive, true, QStringLiteral("si0\\"), QStringLiteral("PA01_30x30-j.gif"))
                    .isNull());
    }
};

// The class with Q_OBJECT stands in a source file, so its generated meta-object code has to be
// included after it; without that the test would not link.
QTEST_MAIN(TestResultListModel)
#include "tst_result_list_model.moc"
