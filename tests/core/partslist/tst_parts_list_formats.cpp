/*
 * Pins down the text that a parts list turns into for other programs: the CSV file, the SAP import
 * file and the clipboard copies. Most tests compare whole outputs byte for byte, so separators,
 * line ends, column order and encoding are all part of the contract. The remaining ones check the
 * helpers behind them, SpreadsheetText for cells that could run as formulas and SapManufacturer
 * for the maker named in a designation. One test hands the CSV to Python, so that the quoting is
 * judged by a reader other than our own code.
 */
#include "core/partslist/parts_list_formats.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

namespace {

PartsListLine Line(const QString& quantity, const QString& partNo, const QString& type,
                   const QString& designation, const QString& id1, const QString& id2 = {},
                   const QString& stroke = {}) {
    PartsListLine line;
    line.caption = quantity;
    line.Column(ColPartNo) = partNo;
    line.Column(ColType) = type;
    line.Column(ColDesignation) = designation;
    line.Column(ColID1) = id1;
    line.Column(ColID2) = id2;
    line.Column(ColStroke) = stroke;
    return line;
}

// The other columns stay without a caption, since the CSV header takes its ID1, ID2 and position
// titles from fixed text. The blanks around the stroke caption show that captions are written
// unchanged.
PartsListCaptions EnglishCaptions() {
    PartsListCaptions captions;
    captions[ColQuantity] = QStringLiteral("Quantity");
    captions[ColPartNo] = QStringLiteral("Part no.");
    captions[ColCustPartNo] = QStringLiteral("Customer part no.");
    captions[ColStroke] = QStringLiteral(" Stroke length ");
    return captions;
}

} // namespace

class TestPartsListFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvGolden() {
        QList<PartsListLine> lines{Line("2", "1001", "T1", "D1", "1,5"),
                                   Line("1", "1002", "T2", "D2", "X1", "Y2", "100"),
                                   Line("3", "1003", "T3", "D3", "X3")};
        lines[0].Column(ColCustPartNo) = QStringLiteral("C-7");
        // The byte order mark comes first and tells spreadsheets that the file is UTF-8. Positions
        // rise in tens, and the code 1,5 is written as 1.5. Empty values keep their commas, so
        // each row has seven fields.
        const QByteArray expected =
            "\xEF\xBB\xBF"
            "Position Number,Part no.,Quantity,Customer part no.,ID1,ID2, Stroke length \r\n"
            "10,1001,2,C-7,1.5,,\r\n"
            "20,1002,1,,X1,Y2,100\r\n"
            "30,1003,3,,X3,,\r\n";
        QCOMPARE(BuildPartsListCsv(lines, EnglishCaptions()), expected);
    }

    // An independent CSV reader gets every field back, commas, quotes and line breaks included.
    void csvReadByPython() {
        // A machine without Python skips the test and does not report a failure.
        if (!test::HaveTool(QStringLiteral("python3")))
            QSKIP("python3 missing");
        // The comma, the quotes and the line break each force quoting, and the quotes must also be
        // doubled.
        const QString id2 = QStringLiteral("a,b \"q\"\nz");
        const QList<PartsListLine> lines{Line("1", "1001", "T", "D", "X1", id2)};
        // Decoding with utf-8-sig drops the byte order mark, which would otherwise stick to the
        // first title. The empty newline setting stops Python from altering the line break inside
        // the field.
        const test::ToolResult result = test::RunTool(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv,io,json,sys\n"
                            "text=sys.stdin.buffer.read().decode('utf-8-sig')\n"
                            "print(json.dumps(list(csv.reader(io.StringIO(text,newline='')))))")},
            BuildPartsListCsv(lines, EnglishCaptions()));
        QVERIFY2(result.ok, result.out.constData());
        const QJsonArray rows = QJsonDocument::fromJson(result.out).array();
        // One header and one line: the break inside the quoted field must not count as a further
        // row.
        QCOMPARE(rows.size(), 2);
        const QJsonArray row = rows[1].toArray();
        QCOMPARE(row.size(), 7);
        QCOMPARE(row[5].toString(), id2);
        QCOMPARE(row[6].toString(), QString());
    }

    void spreadsheetText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\")" << "'=HYPERLINK(\"http://x\")";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("plus and a letter") << "+cmd" << "'+cmd";
        QTest::newRow("minus and a letter") << "-A1+B1" << "'-A1+B1";
        // A sign followed by a digit is left alone, so numbers and phone numbers stay usable. The
        // same sign before a letter, as in the two rows above, gets the apostrophe that makes a
        // spreadsheet treat the cell as text.
        QTest::newRow("negative number") << "-5" << "-5";
        QTest::newRow("phone number") << "+49 711" << "+49 711";
        QTest::newRow("lone minus") << "-" << "-";
        QTest::newRow("plain") << "C-7" << "C-7";
        QTest::newRow("empty") << "" << "";
    }
    void spreadsheetText() {
        QFETCH(QString, text);
        QTEST(SpreadsheetText(text), "written");
    }

    // The free texts of both files cannot run as formulas; part number, quantity and stroke stay.
    void filesKeepFormulasAsText() {
        QList<PartsListLine> lines{Line("2", "1001", "T1", "D1", "=1+2", "@x", "100")};
        // A minus before a letter counts as a formula start. With =1+2 and @x in the codes, all
        // three free fields of the row need the apostrophe.
        lines[0].Column(ColCustPartNo) = QStringLiteral("-cmd|' /C calc'!A0");
        const QByteArray csv = BuildPartsListCsv(lines, EnglishCaptions());
        QVERIFY2(csv.endsWith("10,1001,2,'-cmd|' /C calc'!A0,'=1+2,'@x,100\r\n"), csv.constData());
        // An empty stroke is written as 0 in the SAP file, so the last field is not left blank.
        lines[0].Column(ColStroke).clear();
        QVERIFY(BuildSapImportFile(lines).bytes.endsWith("\t'=1+2\t'@x\t0\r\n"));
    }

    void manufacturer_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("manufacturer");
        QTest::newRow("closed") << QStringLiteral("Valve [Othermaker]") << QStringLiteral("Othermaker");
        QTest::newRow("open") << QStringLiteral("A [B") << QStringLiteral("B");
        QTest::newRow("text after the bracket")
            << QStringLiteral("Valve [Othermaker] 24V") << QStringLiteral("Othermaker");
        // The name ends at the next bracket of either kind, so the result is "One " with its blank
        // and not "One [Two".
        QTest::newRow("second open bracket") << QStringLiteral("X [One [Two]") << QStringLiteral("One ");
        // Without a bracket the house name is used, so the field is filled for every line.
        QTest::newRow("none") << QStringLiteral("Valve") << QStringLiteral("Kavlo");
    }
    void manufacturer() {
        QFETCH(QString, designation);
        QTEST(SapManufacturer(designation), "manufacturer");
    }

    void sapFileGolden() {
        const QList<PartsListLine> lines{Line("2", "1001", "T-1", "Valve [Othermaker]", "X1", "", "100"),
                                         Line("1", "1002", "T-2", "Cyl", "X1", "Y2"),
                                         Line("1", "1003", "T\t3", "Line\r\nbreak", "X3")};
        const TSapImportFile file = BuildSapImportFile(lines);
        // In the first row, which has a stroke but no second code, both code fields hold X and the
        // stroke goes last. The second row has both codes and writes them as they are. In the
        // third, the tab becomes one blank and the line break two, as either would otherwise break
        // the row apart.
        const QByteArray expected =
            "17\t0\t10\t1001\tOthermaker\tValve [Othermaker] T-1\t0\t2\tPCE\t0\t\tX\tX\t100\r\n"
            "17\t0\t20\t1002\tKavlo\tCyl T-2\t0\t1\tPCE\t0\t\tX1\tY2\t0\r\n"
            "17\t0\t30\t1003\tKavlo\tLine  break T 3\t0\t1\tPCE\t0\t\tX3\tX\t0\r\n";
        QCOMPARE(file.bytes, expected);
        QVERIFY(file.lossyLines.isEmpty());
        // The file ends with a line break, so the split leaves an empty piece at the end, which
        // mid() cuts off. Thirteen tabs mean fourteen fields.
        for (const QByteArray& row : file.bytes.split('\n').mid(0, 3))
            QCOMPARE(row.count('\t'), 13);
    }
    void sapFileWarnsOfLostCharacters() {
        const QList<PartsListLine> lines{Line("1", "1", "T", "Gr\u00f6\u00dfe", "A"),
                                         Line("1", "2", "T", "10 \u03a9", "B")};
        const TSapImportFile file = BuildSapImportFile(lines);
        // Lines are counted from one: the omega is in the second line and gives 2, neither its
        // index 1 nor its position 20. The umlaut and the sharp s exist in Windows-1252 and cause
        // no warning.
        QCOMPARE(file.lossyLines, QList<int>{2});
        // The literal is split because e is a hexadecimal digit and would be read as part of the
        // escape before it.
        QVERIFY(file.bytes.contains("Gr\xF6\xDF"
                                    "e")); // Windows-1252 bytes
        QVERIFY(file.bytes.contains("10 ?"));
    }

    void sapCopy() {
        const QList<PartsListLine> lines{Line("2", "1001", "T1", "D", "T1"),
                                         Line("3", "1002", "T2", "D", "X\t1", "Y2")};
        // The first line's code equals its type, so the left block shows the part number and no
        // codes follow. The second line's code differs: the left block shows =* and the right
        // block adds both codes, with the inner tab turned into a blank. The empty column keeps
        // the blocks apart.
        QCOMPARE(BuildSapCopy(lines, QStringLiteral("Part no."), QStringLiteral("Quantity")),
                 QStringLiteral("Item\tPart no.\tQuantity\t\tLine\tPart no.\tQuantity\tID1\tID2\r\n"
                                "10\t1001\t2\t\t1\t1001\t2\r\n"
                                "20\t=*\t3\t\t2\t1002\t3\tX 1\tY2\r\n"));
    }

    void quickCopy_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("text");
        // The tag picks the separator between part number and quantity: a tab for 1, a comma and a
        // blank for 2.
        QTest::newRow("SAP") << 1 << QStringLiteral("123\t4\r\n");
        QTest::newRow("OSP") << 2 << QStringLiteral("123, 4\r\n");
    }
    void quickCopy() {
        QFETCH(int, tag);
        QTEST(BuildQuickCopy({Line("4", "123", "T", "D", "T")}, tag), "text");
    }
};

QTEST_GUILESS_MAIN(TestPartsListFormats)
#include "tst_parts_list_formats.moc"
