/*
 * Checks the operations that reorder, merge, recalculate or delete the lines of a parts list.
 * Small helpers build lines with recognisable contents and turn the result back into one
 * comma-separated string, so a whole order is compared at once. The lines and their selection
 * flags are two parallel lists handed over together and changed in place, so the tests read their
 * own lists again after the call. Most tests run once per row of the data function that shares
 * their name with "_data" added. Nothing is shared between tests, so they can run in any order.
 */
#include "core/partslist/parts_list_ordering.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

namespace {

// Lines named L0..Ln-1 (part number), with the given quantities, ID1 and packing units.
QList<PartsListLine> Named(int count) {
    // The quantity is "1" on these lines and the units and ID1 stay unset, so tests that need them
    // use Line instead.
    QList<PartsListLine> lines;
    for (int i = 0; i < count; ++i) {
        PartsListLine line;
        line.caption = QStringLiteral("1");
        line.Column(ColPartNo) = QStringLiteral("L%1").arg(i);
        // The original index is stored a second time outside the columns. Tests compare it with
        // the part number to prove that a line moved as a whole.
        line.onlineLinks.Colour = quint32(i);
        lines.append(line);
    }
    return lines;
}

// An empty list gives an empty string, which is what the case deleting all lines expects.
QString Order(const QList<PartsListLine>& lines) {
    QStringList names;
    for (const PartsListLine& line : lines)
        names.append(line.Column(ColPartNo));
    return names.join(u',');
}

// The indexes must lie between 0 and count - 1, since writing through the index does not extend
// the list.
QList<bool> Selection(int count, const QList<int>& selected) {
    QList<bool> flags(count, false);
    for (int i : selected)
        flags[i] = true;
    return flags;
}

// The quantity is kept in the caption, not in a column. The part number stays empty, and the sort
// tests fill it in afterwards.
PartsListLine Line(const QString& quantity, const QString& id1, const QString& id2 = {},
                   const QString& pu = {}) {
    PartsListLine line;
    line.caption = quantity;
    line.Column(ColID1) = id1;
    line.Column(ColID2) = id2;
    line.Column(ColPU) = pu;
    return line;
}

// Shows merged quantities and the number of lines left in one string: "5,1" means two lines.
QString Quantities(const QList<PartsListLine>& lines) {
    QStringList q;
    for (const PartsListLine& line : lines)
        q.append(line.caption);
    return q.join(u',');
}

// A plain enum, so that its values fit the int data column; the switch in moves() casts them back.
enum Move { Up, Down, First, Last };

} // namespace

class TestPartsListOrdering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moves_data() {
        QTest::addColumn<int>("move");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::newRow("up 2 and 4") << int(Up) << QList<int>{2, 4} << QStringLiteral("L0,L2,L1,L4,L3,L5")
                                    << QList<int>{1, 3};
        QTest::newRow("up 0 and 1 exchanges them")
            << int(Up) << QList<int>{0, 1} << QStringLiteral("L1,L0,L2,L3,L4,L5") << QList<int>{0, 1};
        QTest::newRow("down 5 stays")
            << int(Down) << QList<int>{5} << QStringLiteral("L0,L1,L2,L3,L4,L5") << QList<int>{5};
        QTest::newRow("down 1 and 3")
            << int(Down) << QList<int>{1, 3} << QStringLiteral("L0,L2,L1,L4,L3,L5") << QList<int>{2, 4};
        // The selected lines go to the top as a block in their old order, L2 before L4, and the
        // rest close up behind them.
        QTest::newRow("top 2 and 4") << int(First) << QList<int>{2, 4} << QStringLiteral("L2,L4,L0,L1,L3,L5")
                                     << QList<int>{0, 1};
        QTest::newRow("bottom 1 and 3")
            << int(Last) << QList<int>{1, 3} << QStringLiteral("L0,L2,L4,L5,L1,L3") << QList<int>{4, 5};
        QTest::newRow("top 1, 3 and 5") << int(First) << QList<int>{1, 3, 5}
                                        << QStringLiteral("L1,L3,L5,L0,L2,L4") << QList<int>{0, 1, 2};
        QTest::newRow("bottom 0, 2 and 4")
            << int(Last) << QList<int>{0, 2, 4} << QStringLiteral("L1,L3,L5,L0,L2,L4") << QList<int>{3, 4, 5};
        // Every line selected: each changes places with its neighbour in turn, so the first
        // line travels to the bottom (up) or the last to the top (down); top and bottom keep
        // the order.
        const QList<int> all{0, 1, 2, 3, 4, 5};
        // L0 cannot move, then L1 passes it, then L2 passes it, and so on until L0 is last. The
        // flags are all set before and after.
        QTest::newRow("up all") << int(Up) << all << QStringLiteral("L1,L2,L3,L4,L5,L0") << all;
        // Here the steps must run from the bottom: L5 passes L4 first, then L3, and ends on top.
        // Running from the top would carry L0 to the bottom instead.
        QTest::newRow("down all") << int(Down) << all << QStringLiteral("L5,L0,L1,L2,L3,L4") << all;
        QTest::newRow("top all") << int(First) << all << QStringLiteral("L0,L1,L2,L3,L4,L5") << all;
        QTest::newRow("bottom all") << int(Last) << all << QStringLiteral("L0,L1,L2,L3,L4,L5") << all;
    }
    void moves() {
        QFETCH(int, move);
        QFETCH(QList<int>, selected);
        QList<PartsListLine> lines = Named(6);
        QList<bool> flags = Selection(6, selected);
        // The pair refers to the two local lists, so the checks below see what the move did to
        // them.
        PartsListRows rows{lines, flags};
        switch (Move(move)) {
        case Up:
            MoveSelectedUp(rows);
            break;
        case Down:
            MoveSelectedDown(rows);
            break;
        case First:
            MoveSelectedFirst(rows);
            break;
        case Last:
            MoveSelectedLast(rows);
            break;
        }
        // QTEST compares with the data column of that name, so the string must match the one given
        // to addColumn.
        QTEST(Order(lines), "order");
        QFETCH(QList<int>, selectedAfter);
        QCOMPARE(flags, Selection(6, selectedAfter));
        // Each record travels with its line.
        for (const PartsListLine& line : lines)
            QCOMPARE(QStringLiteral("L%1").arg(line.onlineLinks.Colour), line.Column(ColPartNo));
    }

    void sortState() {
        TPartsListSortState state;
        state.Click(0);
        QVERIFY(state.FSortDescending); // the quantity column equals the initial previous column
        // Click returns the column that was clicked before: 0 here, then 2 on the repeated click.
        // Repeating a column is also what turns the direction to descending.
        QCOMPARE(state.Click(2), 0);
        QVERIFY(!state.FSortDescending);
        QCOMPARE(state.Click(2), 2);
        QVERIFY(state.FSortDescending);
        state.Click(5); // one direction for all lists: another column starts ascending again
        QVERIFY(!state.FSortDescending);
    }

    // The expected order has three groups: whole numbers by value, then empty cells, then texts
    // without regard to case.
    void sort_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("numbers before text")
            << QStringList{"100", "20", "abc"} << false << QStringList{"20", "100", "abc"};
        // "1a" is no number and therefore follows 10. Comparing all cells as text would give 10,
        // 1a, 9.
        QTest::newRow("9 10 1a ascending")
            << QStringList{"1a", "10", "9"} << false << QStringList{"9", "10", "1a"};
        QTest::newRow("9 10 1a descending")
            << QStringList{"9", "1a", "10"} << true << QStringList{"1a", "10", "9"};
        // The distance between the two extremes does not fit in 32 bits, so a comparison by
        // subtraction would order them wrongly.
        QTest::newRow("extremes do not overflow") << QStringList{"2147483647", "-2147483648", "0"} << false
                                                  << QStringList{"-2147483648", "0", "2147483647"};
        QTest::newRow("case-insensitive text")
            << QStringList{"b", "A", "a2"} << false << QStringList{"A", "a2", "b"};
        // The first four characters are equal without case, so the rest decides: nothing, then a,
        // then Z.
        QTest::newRow("same first four characters")
            << QStringList{"abcdZ", "ABCDa", "abcd"} << false << QStringList{"abcd", "ABCDa", "abcdZ"};
        // "AB_" comes after "abc" because letters compare as capitals: C is 67 and the underscore
        // 95. Compared as small letters, c would be 99 and the order would turn round.
        QTest::newRow("texts shorter than four")
            << QStringList{"AB_", "ab", "abc", "a"} << false << QStringList{"a", "ab", "abc", "AB_"};
        // As capitals, Z is 90, the bracket 91 and the underscore 95. "Z" precedes "zz" because it
        // is the shorter of two texts with the same start.
        QTest::newRow("signs after capitals by code")
            << QStringList{"_x", "zz", "[", "Z"} << false << QStringList{"Z", "zz", "[", "_x"};
        QTest::newRow("empty text after numbers, before texts")
            << QStringList{"b", "", "7"} << false << QStringList{"7", "", "b"};
    }
    void sort() {
        QFETCH(QStringList, cells);
        QFETCH(bool, descending);
        QList<PartsListLine> lines;
        for (const QString& cell : cells) {
            lines.append(Line(QStringLiteral("1"), {}));
            lines.last().Column(ColPartNo) = cell;
        }
        // One flag per line, even when nothing is selected, as the two lists are indexed together.
        QList<bool> flags(cells.size(), false);
        SortPartsList({lines, flags}, ColPartNo, descending);
        QStringList sorted;
        for (const PartsListLine& line : lines)
            sorted.append(line.Column(ColPartNo));
        QTEST(sorted, "sorted");
    }
    // A list whose order is a permutation of long cycles: every line arrives whole at its place,
    // with its record and its selection flag, equal cells keeping their order.
    void sortMovesWholeLines() {
        constexpr int count = 997;
        QList<PartsListLine> lines;
        QList<bool> flags;
        for (int i = 0; i < count; ++i) {
            PartsListLine line = Line(QString::number(i), {});
            line.Column(ColPartNo) =
                i % 5 == 0 ? QStringLiteral("own %1").arg(i % 7) : QString::number((i * 389) % 101);
            line.onlineLinks.Colour = quint32(i);
            lines.append(line);
            flags.append(i % 3 == 0);
        }
        for (const bool descending : {false, true}) {
            // Each direction sorts a fresh copy, so the untouched lists remain for comparison and
            // the second run does not start from sorted data.
            QList<PartsListLine> sorted = lines;
            QList<bool> sortedFlags = flags;
            SortPartsList({sorted, sortedFlags}, ColPartNo, descending);
            QCOMPARE(sorted.size(), count);
            // The size is unchanged, so if no original index turns up twice, no line was lost
            // either.
            QList<bool> seen(count, false);
            for (int k = 0; k < count; ++k) {
                const PartsListLine& line = sorted[k];
                const int i = int(line.onlineLinks.Colour);
                QVERIFY(!seen[i]);
                seen[i] = true;
                QCOMPARE(line, lines[i]);
                QCOMPARE(sortedFlags[k], flags[i]);
                if (k == 0)
                    continue;
                const PartsListLine& before = sorted[k - 1];
                // Computes the expected order independently of the sort: numbers get group 0,
                // texts group 1. "86" becomes {0, 86}, and "own 5" becomes {1, 5} after its first
                // four characters are cut off.
                const auto key = [](const PartsListLine& l) {
                    const QString& cell = l.Column(ColPartNo);
                    return cell.startsWith(u'o') ? std::pair{1, cell.mid(4).toInt()}
                                                 : std::pair{0, cell.toInt()};
                };
                const auto a = key(before), b = key(line);
                // Descending reverses groups as well as values, so texts come before numbers.
                // Equal keys must still rise by original index in both directions, so a descending
                // sort is not simply an ascending one read backwards.
                QVERIFY(descending ? b <= a : a <= b);
                if (a == b)
                    QVERIFY(before.onlineLinks.Colour < line.onlineLinks.Colour);
            }
        }
    }
    void sortIsStableBothWays() {
        QList<PartsListLine> lines = Named(4);
        for (PartsListLine& line : lines)
            line.Column(ColType) = QStringLiteral("same");
        QList<bool> flags(4, false);
        // With all cells equal, sorting ascending and then reversing would give L3,L2,L1,L0 here.
        SortPartsList({lines, flags}, ColType, true);
        QCOMPARE(Order(lines), QStringLiteral("L0,L1,L2,L3"));
        SortPartsList({lines, flags}, ColType, false);
        QCOMPARE(Order(lines), QStringLiteral("L0,L1,L2,L3"));
    }

    void consolidate_data() {
        QTest::addColumn<QList<PartsListLine>>("lines");
        QTest::addColumn<bool>("onlyPacked");
        QTest::addColumn<QString>("quantities");
        QTest::addColumn<int>("skipped");
        // The second line is added to the first, 3 + 2 = 5, and disappears; "ABD" remains as it
        // is.
        QTest::newRow("case-insensitive ID1")
            << QList<PartsListLine>{Line("3", "ABC"), Line("2", "abc"), Line("1", "ABD")} << false
            << QStringLiteral("5,1") << 0;
        // The ID1 values match as in the case above, but with onlyPacked set the lines stay apart,
        // one having unit 1 and the other none. Nothing is reported as skipped.
        QTest::newRow("only packed, unit 1")
            << QList<PartsListLine>{Line("3", "ABC", {}, "1"), Line("2", "abc")} << true
            << QStringLiteral("3,2") << 0;
        // "x" and "X" match, so the first and third lines give 3 + 4 = 7 although another line
        // stands between them.
        QTest::newRow("ID2 must match")
            << QList<PartsListLine>{Line("3", "A", "x"), Line("2", "A", "y"), Line("4", "a", "X")} << false
            << QStringLiteral("7,2") << 0;
        QTest::newRow("empty ID1 never merges")
            << QList<PartsListLine>{Line("3", ""), Line("2", "")} << false << QStringLiteral("3,2") << 0;
        // Adding "x" to 3 fails and counts as one skipped pair. The first line then still takes in
        // the 2, giving 5.
        QTest::newRow("no number: pair kept, the rest goes on")
            << QList<PartsListLine>{Line("3", "A"), Line("x", "A"), Line("2", "A")} << false
            << QStringLiteral("5,x") << 1;
        // A gives 1 + 3 + 6 = 10, B gives 2 + 5 = 7 and C stays 4, in the order in which the ID1
        // values first occur.
        QTest::newRow("pairs interleaved, each merged into its first line")
            << QList<PartsListLine>{Line("1", "A"), Line("2", "B"), Line("3", "a"),
                                    Line("4", "C"), Line("5", "b"), Line("6", "A")}
            << false << QStringLiteral("10,7,4") << 0;
        // "x" fails with both later lines, which makes two skipped pairs. The second line then
        // starts its own merge, 2 + 3 = 5.
        QTest::newRow("a line left unmerged takes in the later ones")
            << QList<PartsListLine>{Line("x", "A"), Line("2", "A"), Line("3", "A")} << false
            << QStringLiteral("x,5") << 2;
        // The sum would be 4294967294, above the 32-bit maximum of 2147483647, so both lines stay
        // and one pair is skipped.
        QTest::newRow("sum overflows")
            << QList<PartsListLine>{Line("2147483647", "A"), Line("2147483647", "A")} << false
            << QStringLiteral("2147483647,2147483647") << 1;
    }
    void consolidate() {
        QFETCH(QList<PartsListLine>, lines);
        QFETCH(bool, onlyPacked);
        QList<bool> flags(lines.size(), false);
        const TConsolidateResult result = ConsolidateSameItems({lines, flags}, onlyPacked);
        QTEST(Quantities(lines), "quantities");
        QTEST(int(result.skipped.size()), "skipped");
        // A merged line must take its flag with it, or later flags would belong to the wrong
        // lines.
        QCOMPARE(flags.size(), lines.size());
    }

    void roundUp_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("rounded");
        // 7 goes up to the next multiple, 10, while 20 in the next case already is one and must
        // not become 30.
        QTest::newRow("7 by 10") << QStringLiteral("7") << QStringLiteral("10") << QStringLiteral("10");
        QTest::newRow("20 by 10") << QStringLiteral("20") << QStringLiteral("10") << QStringLiteral("20");
        QTest::newRow("empty unit") << QStringLiteral("7") << QStringLiteral("") << QStringLiteral("7");
        // A unit of 0 would mean dividing by zero. Units of zero or below, like an empty one,
        // leave the quantity alone.
        QTest::newRow("unit 0") << QStringLiteral("7") << QStringLiteral("0") << QStringLiteral("7");
        QTest::newRow("unit -10") << QStringLiteral("7") << QStringLiteral("-10") << QStringLiteral("7");
        QTest::newRow("quantity no number")
            << QStringLiteral("x") << QStringLiteral("10") << QStringLiteral("x");
        // The next multiple would be 2147483650, which no longer fits in 32 bits, so the quantity
        // stays.
        QTest::newRow("result too large")
            << QStringLiteral("2147483647") << QStringLiteral("10") << QStringLiteral("2147483647");
        // The nearest multiple of 10 not below -7 is 0.
        QTest::newRow("negative truncates toward zero")
            << QStringLiteral("-7") << QStringLiteral("10") << QStringLiteral("0");
    }
    void roundUp() {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QList<PartsListLine> lines{Line(quantity, "A", {}, unit)};
        // Only the lines are passed, without flags, so the selection plays no part in rounding.
        RoundUpToPackagingUnits(lines);
        QTEST(lines[0].caption, "rounded");
    }

    void multiply_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("result");
        QTest::newRow("4 x 3") << QStringLiteral("4") << QStringLiteral("3") << QStringLiteral("12");
        QTest::newRow("no number stays") << QStringLiteral("x") << QStringLiteral("3") << QStringLiteral("x");
        // The product would be 4294967294, too large for 32 bits, so the old quantity is kept.
        QTest::newRow("overflow stays")
            << QStringLiteral("2147483647") << QStringLiteral("2") << QStringLiteral("2147483647");
        QTest::newRow("zero applied") << QStringLiteral("4") << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("negative applied")
            << QStringLiteral("4") << QStringLiteral("-2") << QStringLiteral("-8");
        QTest::newRow("cancelled box") << QStringLiteral("4") << QStringLiteral("") << QStringLiteral("4");
        QTest::newRow("factor no number")
            << QStringLiteral("4") << QStringLiteral("2x") << QStringLiteral("4");
    }
    void multiply() {
        QFETCH(QString, quantity);
        QFETCH(QString, factor);
        QList<PartsListLine> lines{Line(quantity, "A"), Line("5", "B")};
        QList<bool> flags{true, false};
        // The test is whether there is a factor, not whether it differs from zero: 0 is applied
        // and gives "0". Without a factor the call is left out and the quantities stay.
        if (const std::optional<qint32> f = MultiplyFactor(factor))
            MultiplySelectedQuantities({lines, flags}, *f);
        QTEST(lines[0].caption, "result");
        QCOMPARE(lines[1].caption, QStringLiteral("5")); // not selected
    }

    // The expected next index is the first deleted position, limited to the last line left:
    // deleting 3 and 4 of five gives 2, deleting 1 and 3 gives 1. It is -1 when no line is left or
    // none was deleted.
    void deleteSelected_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("next");
        QTest::newRow("last two of five") << QList<int>{3, 4} << QStringLiteral("L0,L1,L2") << 2;
        QTest::newRow("middle") << QList<int>{1, 3} << QStringLiteral("L0,L2,L4") << 1;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << QStringLiteral("") << -1;
        QTest::newRow("every other") << QList<int>{0, 2, 4} << QStringLiteral("L1,L3") << 0;
        QTest::newRow("none") << QList<int>{} << QStringLiteral("L0,L1,L2,L3,L4") << -1;
    }
    // Deleted in place, or with what the deletion lets go of handed over (to be freed elsewhere):
    // the same lines are kept, and the deleted lines' texts are handed over whole.
    void deleteSelected() {
        QFETCH(QList<int>, selected);
        for (const bool handOver : {false, true}) {
            QList<PartsListLine> lines = Named(5);
            QList<bool> flags = Selection(5, selected);
            QList<PartsListLine> dropped;
            // Passing a null pointer selects deletion in place; otherwise the deleted lines are
            // collected in the list.
            const int next = DeleteSelectedLines({lines, flags}, handOver ? &dropped : nullptr);
            QTEST(Order(lines), "order");
            QCOMPARE(flags, QList<bool>(lines.size(), false)); // the flags of the lines kept
            QTEST(next, "next");
            QStringList deleted;
            for (const int i : selected)
                deleted << QStringLiteral("L%1").arg(i);
            // Splitting an empty string would give one empty entry, which would not equal the
            // empty list expected when nothing is handed over.
            QStringList handedOver = Order(dropped).split(u',', Qt::SkipEmptyParts);
            // Sorting leaves the order of the handed-over lines open. The expected names already
            // ascend, since the indexes do and have one digit.
            handedOver.sort();
            QCOMPARE(handedOver, handOver ? deleted : QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(TestPartsListOrdering)
#include "tst_parts_list_ordering.moc"
