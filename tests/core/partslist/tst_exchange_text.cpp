/*
 * Checks the tab-separated exchange text in both directions: parts-list lines to text, text to
 * import items, and items to parts-list lines. The export is compared with exact text and then
 * read again by Python's csv module, so that test needs /usr/bin/python3. The import tests feed
 * generated or literal texts to ReadExchangeText and look at its items, error and line numbers.
 * The last test turns a single item into a line, once for a found product in three kinds and once
 * for a miss.
 */
#include "core/catalogue/product_node_data.h"
#include "core/partslist/exchange_text.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace PLC = PartsListColumns;

namespace {

// The type is filled although the expected rows never show it: their order is part number,
// quantity, an empty field, additional information 2, ident code 1, ident code 2.
PartsListLine Line(const QString& qty, const QString& partNo, const QString& id1, const QString& id2,
                   const QString& addInfo2) {
    PartsListLine l;
    l.Column(PLC::ColQuantity) = qty;
    l.Column(PLC::ColPartNo) = partNo;
    l.Column(PLC::ColType) = QStringLiteral("type");
    l.Column(PLC::ColID1) = id1;
    l.Column(PLC::ColID2) = id2;
    l.Column(PLC::ColAddInfo2) = addInfo2;
    return l;
}

// A text of `count` lines: the header, then items "P<n>".
QString Basket(int count, bool finalBreak) {
    QStringList lines{QStringLiteral("Part\tQty\t\t\tCode1\tCode2")};
    // The header counts as a line, so the loop stops at count - 1: Basket(3, true) holds the
    // header, P1 and P2.
    for (int i = 1; i < count; ++i)
        lines << QStringLiteral("P%1\t%1\t\t\tC%1\tD%1").arg(i);
    // The break separates lines and may also end the last one. Both forms have to give the same
    // line count on import.
    return lines.join(QStringLiteral("\r\n")) + (finalBreak ? QStringLiteral("\r\n") : QString());
}

} // namespace

// Qt Test runs the slots in the order of declaration and calls importLimits once for each row of
// importLimits_data, which it finds by the name's ending.
class TestExchangeText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportGoldenReadByPython();
    void importLimits_data();
    void importLimits();
    void importFields();
    void importedLines();
};

void TestExchangeText::exportGoldenReadByPython() {
    QList<PartsListLine> lines{Line("2", "100", "ID\t1", "ID2\r\nx", "C-77"), Line("1", "200", "", "", "")};
    for (int i = 3; i <= 11; ++i)
        lines << Line(QString::number(i), QString::number(i * 100), "", "", QStringLiteral("secret%1").arg(i));
    const QString text = BuildExchangeText(lines, false);
    // Each separator character inside a value becomes one blank, so TAB gives one and CR LF two:
    // "ID2\r\nx" arrives as "ID2  x". Left as they are, they would split the field or the row.
    QVERIFY(text.startsWith(QStringLiteral("100\t2\t\tC-77\tID 1\tID2  x\r\n200\t1\t\t\t\t\r\n")));
    QVERIFY(text.contains(QStringLiteral("1000\t10\t\tsecret10\t\t\r\n")));
    QVERIFY(text.endsWith(QStringLiteral("1100\t11\t\t\t\t\r\n"))); // line 11: the protected value stays home
    QVERIFY(BuildExchangeText(lines, true).endsWith(QStringLiteral("1100\t11\t\tsecret11\t\t\r\n")));
    // Python's csv reads eleven rows of six fields each.
    QTemporaryDir temp;
    QVERIFY(WriteFile(temp.filePath("x.txt"), text.toUtf8()));
    // Opening with newline='' passes CR LF to the csv reader unchanged, and QUOTE_NONE makes
    // quotes ordinary characters. The set of row lengths shrinks to {6} only if no row differs.
    const ToolResult python = RunTool(
        "/usr/bin/python3",
        {"-c", "import csv,sys; rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8'),"
               "delimiter='\\t',quoting=csv.QUOTE_NONE)); print(len(rows), set(len(r) for r in rows), rows[0])",
         temp.filePath("x.txt")});
    QVERIFY2(python.ok, python.err.constData());
    QCOMPARE(QString::fromUtf8(python.out).trimmed(),
             QStringLiteral("11 {6} ['100', '2', '', 'C-77', 'ID 1', 'ID2  x']"));
}

// An items value of -1 stands for a refused text. Accepted are 2 to 199 lines with the header
// included, hence at most 198 items, with or without the final break.
void TestExchangeText::importLimits_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("finalBreak");
    QTest::addColumn<int>("items");
    for (const bool finalBreak : {false, true}) {
        const char* tail = finalBreak ? " with final break" : "";
        QTest::addRow("1 line%s", tail) << 1 << finalBreak << -1;
        QTest::addRow("2 lines%s", tail) << 2 << finalBreak << 1;
        QTest::addRow("199 lines%s", tail) << 199 << finalBreak << 198;
        QTest::addRow("200 lines%s", tail) << 200 << finalBreak << -1;
    }
}

void TestExchangeText::importLimits() {
    QFETCH(int, count);
    QFETCH(bool, finalBreak);
    QFETCH(int, items);
    const TExchangeImport read = ReadExchangeText(Basket(count, finalBreak));
    if (items < 0) {
        QVERIFY(read.Items.isEmpty());
        // The text stops at "line", so it matches the singular for 1 as well as a plural for 200.
        QVERIFY2(read.Error.contains(QStringLiteral("holds %1 line").arg(count)), qPrintable(read.Error));
    } else {
        QVERIFY2(read.Error.isEmpty(), qPrintable(read.Error));
        QCOMPARE(read.Items.size(), items);
        // Size and last part number together catch a line lost at either end: 199 lines must end
        // with P198.
        QCOMPARE(read.Items.last().PartNo, QStringLiteral("P%1").arg(items));
    }
    // A null string is reported as an error too, not taken as an empty import.
    QVERIFY(!ReadExchangeText(QString()).Error.isEmpty());
}

// Uses bare LF where Basket uses CR LF. P1 stops after the quantity and gets empty ident codes; P2
// has a seventh field, which is ignored.
void TestExchangeText::importFields() {
    const TExchangeImport read =
        ReadExchangeText(QStringLiteral("header\n\n\t5\t\t\tX\tY\nP1\t3\nP2\t4\t\t\tA\tB\tmore\n"));
    QVERIFY(read.Error.isEmpty());
    QCOMPARE(read.Items.size(), 2); // the empty line and the one without a part number are skipped
    QCOMPARE(read.Items[0].LineNo, 4);
    QCOMPARE(read.Items[0].PartNo, QStringLiteral("P1"));
    QCOMPARE(read.Items[0].Quantity, QStringLiteral("3"));
    QVERIFY(read.Items[0].Id1.isEmpty() && read.Items[0].Id2.isEmpty());
    QCOMPARE(read.Items[1].Id1, QStringLiteral("A"));
    QCOMPARE(read.Items[1].Id2, QStringLiteral("B"));
}

// The part number of a found product comes from its record ("1001"), not from the text ("P1"),
// while the quantity comes from the text.
void TestExchangeText::importedLines() {
    const TExchangeItem item{2, "P1", "3", "DSBC-32-100-A", "Z2"};
    TExchangeShown shown;
    shown.EditID2Visible = true;
    shown.EditID2 = "Z2";
    // Zero-based: index 1 ends up in ColAddInfo2 and index 8 in ColAddInfo9.
    shown.AddInfo[1] = "info2";
    shown.AddInfo[8] = "info9";
    TProductNodeData row;
    row.PartNo = "1001";
    row.TypeCode = "DSBC";
    row.Designation = "Cylinder";
    row.PackingUnit = "5";
    row.Status = "A";
    // The last argument is a zero-based position, so 4 gives line number "5".
    PartsListLine line = ExchangeProductLine(row, item, shown, 4);
    QCOMPARE(line.caption, QStringLiteral("3"));
    QCOMPARE(line.Column(PLC::ColPartNo), QStringLiteral("1001"));
    QCOMPARE(line.Column(PLC::ColID2), QStringLiteral("Z2"));
    QVERIFY(line.Column(PLC::ColStroke).isEmpty());
    QVERIFY(line.Column(PLC::ColDelTime).isEmpty());
    QCOMPARE(line.Column(PLC::ColAddInfo2), QStringLiteral("info2"));
    QCOMPARE(line.Column(PLC::ColAddInfo9), QStringLiteral("info9"));
    QCOMPARE(line.Column(PLC::ColPU), QStringLiteral("5"));
    QCOMPARE(line.Column(PLC::ColLineNo), QStringLiteral("5"));
    QCOMPARE(line.onlineLinks.Colour, 0x00FCF8F2u);
    row.Kind = "X"; // the stroke comes from ident code 1, ident code 2 stays empty
    line = ExchangeProductLine(row, item, shown, 0);
    QCOMPARE(line.Column(PLC::ColStroke), QStringLiteral("100"));
    QVERIFY(line.Column(PLC::ColID2).isEmpty());
    QCOMPARE(line.onlineLinks.Colour, 0x00F0F7FFu);
    row.Kind = "F";
    // With the field hidden, ident code 2 stays empty even though the item and EditID2 both hold
    // "Z2".
    shown.EditID2Visible = false;
    line = ExchangeProductLine(row, item, shown, 0);
    QVERIFY(line.Column(PLC::ColID2).isEmpty());
    QCOMPARE(line.onlineLinks.Colour, 0x00F7FFF0u);

    // Without a product there is no type code, so ident code 1 fills the type column as well as
    // its own.
    const PartsListLine miss = ExchangeMissLine(item, 6);
    QCOMPARE(miss.Column(PLC::ColPartNo), QStringLiteral("P1"));
    QCOMPARE(miss.Column(PLC::ColType), QStringLiteral("DSBC-32-100-A"));
    QCOMPARE(miss.Column(PLC::ColID1), QStringLiteral("DSBC-32-100-A"));
    QCOMPARE(miss.Column(PLC::ColID2), QStringLiteral("Z2"));
    QCOMPARE(miss.Column(PLC::ColLineNo), QStringLiteral("7"));
    QCOMPARE(miss.onlineLinks, (TOnlineLinks{QString(), 1, 0x00C0C0C0}));
}

QTEST_GUILESS_MAIN(TestExchangeText)
#include "tst_exchange_text.moc"
