/*
 * These tests build product tables from hand-made rows and check both renderings of the result,
 * the TAB-separated text and the HTML. Row and Inputs give a plain starting point, and each test
 * changes just the fields it is about before it calls BuildProductTable. The text is read back
 * through Python's csv module, so quoting and line ends are judged by an independent reader, with
 * the header as row 0. Callbacks placed in the inputs count or record what the build asks for,
 * which shows when it stops early or gives up on a service.
 */
#include "core/base/program_error.h"
#include "core/details/product_table.h"
#include "core/text/html_text.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The fields are derived from the part number so that a row can be recognised anywhere in the
// output: Row("100", "") has the type code "T-100" and the picture "pic100". The packing unit "5"
// comes back as the basket quantity of rows that are not focused.
TProductNodeData Row(const char* partNo, const char* kind, const char* designation = "Valve") {
    TProductNodeData row;
    row.PartNo = QString::fromLatin1(partNo);
    row.TypeCode = QStringLiteral("T-") + row.PartNo;
    row.Kind = QString::fromLatin1(kind);
    row.Designation = QString::fromUtf8(designation);
    row.PackingUnit = QStringLiteral("5");
    row.PictureId = QStringLiteral("pic") + row.PartNo;
    return row;
}

TProductTableInputs Inputs() {
    TProductTableInputs in;
    in.Links.Language.WebBase = QStringLiteral("https://w.example/");
    in.Links.Language.LangPath = QStringLiteral("de/de");
    in.IconFolder = QStringLiteral("https://files.example/icon/");
    in.Texts.ColumnCaptions = {QStringLiteral("Type"), QStringLiteral("Part no."), QStringLiteral("Designation"),
                               QStringLiteral("PU")};
    in.Texts.LinksCaption = QStringLiteral("Links");
    in.Texts.LinkCaptions = {QStringLiteral("Documentation"), QStringLiteral("Manual"), QStringLiteral("Datasheet"),
                             QStringLiteral("Reliability"),   QStringLiteral("Accessories"), QStringLiteral("CAD"),
                             QStringLiteral("EPLAN Data Portal"), QStringLiteral("Spare parts"),
                             QStringLiteral("Basket")};
    for (size_t n = 0; n < in.Texts.LegendTexts.size(); ++n) {
        in.Texts.LegendTexts[n] = QStringLiteral("legend %1").arg(n);
        // The blue part of the colour is the legend's own index, so a colour in the HTML tells
        // which legend it belongs to: index 2 gives #102002.
        in.Texts.LegendColours[n] = QColor(0x10, 0x20, int(n));
    }
    in.Boxes = TExportBoxes{};
    // Set after the boxes are value-initialised, so that the picture columns are off unless a test
    // turns them on itself.
    in.Boxes.CB_Drawing = in.Boxes.CB_Symbol = false;
    in.Boxes.CBWithLineNumbers = in.Boxes.CB_Star = in.Boxes.CB_ColourCodes = true;
    in.Boxes.CB_DataSheet = in.Boxes.CB_Spare = true;
    return in;
}

// The rows of a TAB-separated text as Python's csv module reads them.
QList<QStringList> CsvRows(const QString& text) {
    // The bytes go through stdin and are decoded as UTF-8 in the script, and newline='' keeps
    // "\r\n" untranslated, so the csv reader sees the line ends the table really has. The rows
    // return as JSON, which carries TABs and line breaks inside a field without ambiguity.
    const ToolResult result = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, io, json, sys\n"
                        "t = sys.stdin.buffer.read().decode('utf-8')\n"
                        "print(json.dumps(list(csv.reader(io.StringIO(t, newline=''), delimiter='\\t'))))")},
        text.toUtf8());
    QList<QStringList> rows;
    // Output that is not a JSON array gives no rows at all, so a failed script shows up as an
    // empty list.
    for (const QJsonValue& row : QJsonDocument::fromJson(result.out).array()) {
        rows.append(QStringList());
        for (const QJsonValue& field : row.toArray())
            rows.back().append(field.toString());
    }
    return rows;
}

} // namespace

// Each private slot runs as a test of its own; stopEndsTheBuild_data only supplies the rows for
// stopEndsTheBuild.
class TestProductTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Five rows of different sorts go through one build, so that numbering, links, legend and
    // pictures are checked against each other in the same table.
    void rowsLinksAndLegend() {
        TProductNodeData core = Row("100", "");
        core.Status = QStringLiteral("A");
        TProductNodeData group = Row("200", "");
        group.IsGroupRow = true;
        // Holds the characters that would break a TAB-separated line. CR, LF and TAB each become
        // one blank, hence the two blanks in "Line  break and tab" expected below.
        TProductNodeData accessory = Row("300", "X", "Line\r\nbreak\tand tab");
        accessory.IsAccessoryRow = true;
        TProductNodeData additional = Row("400", "A");
        additional.TreeIds[0] = 9001;
        additional.Status = QStringLiteral("C");
        // A complete address instead of a picture name, with an "&" that has to be escaped in the
        // HTML and come back unchanged when it is parsed.
        additional.PictureId = QStringLiteral("https://own.example/a?x=1&y=2");
        const TProductNodeData outdated = Row("500", "O");

        TProductTableInputs in = Inputs();
        in.Boxes.CB_Drawing = true;
        in.Focused = &core;
        // The last value, "7", is the quantity expected in the basket link of row 100; row 300 has
        // to fall back to its packing unit.
        in.FocusedProduct = {QStringLiteral("100"), QStringLiteral("ID-ONE"), QString(), QStringLiteral("40"),
                             QStringLiteral("7")};
        in.Boxes.CB_Add2Basket = true;
        const TProductTable table = BuildProductTable(in, {&core, &group, &accessory, &additional, &outdated});

        // Python's csv: the header and every row have the same fields; the group row is left out
        // but counted.
        const QList<QStringList> rows = CsvRows(table.Text);
        // The header and four product rows must be there before they are indexed; the legend lines
        // in the same text may add further rows.
        QVERIFY(rows.size() >= 5);
        const QStringList header = rows[0];
        QCOMPARE(header.first(), QString());
        QCOMPARE(header[1], QStringLiteral("\u2605"));
        QVERIFY(header.contains(QStringLiteral("Datasheet")) && header.contains(QStringLiteral("Basket")));
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(rows[r].size(), header.size());
        // The numbers run 1, 3, 4 because the group row at position 2 uses up its number without
        // being written.
        QCOMPARE(rows[1][0], QStringLiteral("1"));
        QCOMPARE(rows[2][0], QStringLiteral("3"));
        QCOMPARE(rows[3][0], QStringLiteral("4"));
        QVERIFY(rows[2].contains(QStringLiteral("Line  break and tab")));

        // Each row's links carry its own part number; only the focused one the shown quantity.
        const QString first = rows[1].at(header.indexOf(QStringLiteral("Basket")));
        const QString accessoryBasket = rows[2].at(header.indexOf(QStringLiteral("Basket")));
        QVERIFY2(first.contains(QStringLiteral("m_1=100&q_1=7")), qPrintable(first));
        QVERIFY2(accessoryBasket.contains(QStringLiteral("m_1=300&q_1=5")), qPrintable(accessoryBasket));
        QVERIFY(rows[2].at(header.indexOf(QStringLiteral("Datasheet"))).contains(u"/300/"));
        // Additional and phased-out rows have no links.
        QCOMPARE(rows[3].at(header.indexOf(QStringLiteral("Datasheet"))), QString());

        // Legend only for the codes present.
        QVERIFY(table.Text.contains(QStringLiteral("[S]= legend 0")));
        QVERIFY(table.Text.contains(QStringLiteral("[2]= legend 2")));
        QVERIFY(table.Text.contains(QStringLiteral("[X]= legend 9")));
        QVERIFY(table.Text.contains(QStringLiteral("[V]= legend 11")));
        QVERIFY(!table.Text.contains(QStringLiteral("[C]=")));
        QVERIFY(!table.Text.contains(QStringLiteral("[T]=")));
        QVERIFY(!table.Text.contains(QStringLiteral("[1]=")));

        // The additional product links its own address and shows no picture; the HTML reads back.
        const QJsonArray items = ParsedHtml(HtmlDocument(table.Html));
        QVERIFY(items.contains(QStringLiteral("href=https://own.example/a?x=1&y=2")));
        // A picture address is the picture's name with a size suffix, as in pic100_378x283 below.
        // Neither the escaped address with that suffix nor the address put behind the catalogue
        // folder may appear.
        QVERIFY(!table.Html.contains("https://own.example/a?x=1&amp;y=2_378x283"));
        QVERIFY(!table.Html.contains("media/catalog/https"));
        QVERIFY(table.Html.contains("media/catalog/pic100_378x283-j.jpg"));
        QVERIFY(!table.Html.contains("T-200"));
        QVERIFY(table.Html.contains("bgcolor=\"#102002\""));
    }

    // The third value of the AddInfo entry is false and the fourth is the text shown instead. With
    // twelve rows, row 10 is the last to show its own value and rows 11 and 12 show "-".
    void notShowOnClipboardAfterRow10() {
        TProductTableInputs in = Inputs();
        in.Boxes.CB_DataSheet = in.Boxes.CB_Spare = false;
        in.Boxes.CB_AddInfoMulit[2] = true;
        in.AddInfo[2] = {true, QStringLiteral("Price"), false, QStringLiteral("-")};
        std::vector<TProductNodeData> data;
        for (int n = 1; n <= 12; ++n) {
            data.push_back(Row(qPrintable(QString::number(n)), ""));
            data.back().AddInfo.Set(2, QStringLiteral("v%1").arg(n));
        }
        // The pointers are taken once the vector is full, because a push_back that reallocates
        // would leave earlier ones dangling.
        QList<const TProductNodeData*> rows;
        for (const auto& row : data)
            rows.append(&row);
        const QList<QStringList> csv = CsvRows(BuildProductTable(in, rows).Text);
        const qsizetype column = csv[0].indexOf(QStringLiteral("Price"));
        // The header is row 0, so the csv index equals the product's row number.
        QCOMPARE(csv[10][column], QStringLiteral("v10"));
        QCOMPARE(csv[11][column], QStringLiteral("-"));
        QCOMPARE(csv[12][column], QStringLiteral("-"));
    }

    // A table no longer wanted stops within a few rows of the request: the rows after it are
    // neither made (their part numbers not asked for) nor asked at the datasheet service, and
    // the table says it stopped. One left to end is whole.
    void stopEndsTheBuild_data() {
        QTest::addColumn<bool>("quickData");
        QTest::newRow("rows") << false;
        QTest::newRow("rows with datasheet values") << true;
    }
    void stopEndsTheBuild() {
        QFETCH(bool, quickData);
        constexpr int count = 1000, stopAt = 100;
        std::vector<TProductNodeData> data;
        for (int n = 1; n <= count; ++n)
            data.push_back(Row(qPrintable(QString::number(n)), ""));
        QList<const TProductNodeData*> rows;
        for (const auto& row : data)
            rows.append(&row);
        TProductTableInputs in = Inputs();
        in.Boxes.CB_QuickData = quickData;
        // The build sees this flag through a pointer, so it has to outlive both calls below. It is
        // set from inside the callbacks, in the middle of a build.
        std::atomic_bool stop{false};
        in.Stop = &stop;
        int made = 0; // rows made or asked at the service
        int stopWhen = stopAt;
        const auto countOne = [&] {
            // Equality makes the flag go up at one exact call. With stopWhen at -1 it never
            // matches, since made counts upwards from 1.
            if (++made == stopWhen)
                stop = true;
        };
        in.DisplayPartNo = [&](const TProductNodeData& row) {
            countOne();
            return row.PartNo;
        };
        in.QuickDatasheet = [&](const QString& partNo) {
            countOne();
            return QList<TQuickDatasheetRow>{{QStringLiteral("Stroke"), partNo}};
        };
        const TProductTable stopped = BuildProductTable(in, rows);
        QVERIFY(stopped.Stopped);
        // The build may go on until its next look at the flag, so made may exceed 100 by at most
        // ProductTableStopCheckRows. Without a working stop it would reach 1000 or more.
        QVERIFY2(made >= stopAt && made <= stopAt + ProductTableStopCheckRows,
                 qPrintable(QString::number(made)));

        made = 0;
        stopWhen = -1;
        // in.Stop still points at this flag, so without the reset the second build would stop too.
        stop = false;
        const TProductTable whole = BuildProductTable(in, rows);
        QVERIFY(!whole.Stopped);
        // A complete build asks once per row for the part number and, with datasheet values, once
        // more at the service: 1000 or 2000 calls.
        QCOMPARE(made, quickData ? 2 * count : count);
        // One line break for the header and one for each of the 1000 rows makes 1001.
        QCOMPARE(whole.Text.count(QStringLiteral("\r\n")), count + 1);
    }

    // A column per distinct feature name; a failing service is asked once, its rows stay empty.
    void quickData() {
        TProductTableInputs in = Inputs();
        in.Boxes.CB_QuickData = true;
        in.Boxes.CB_DataSheet = in.Boxes.CB_Spare = false;
        QStringList asked;
        // Row 1 answers with five features and row 2 throws. Rows 3 to 5 must not appear in asked,
        // and the exception's text has to arrive in QuickDataFailure instead of leaving
        // BuildProductTable.
        in.QuickDatasheet = [&asked](const QString& partNo) {
            asked << partNo;
            if (partNo == u"2")
                throw EProgramError(QStringLiteral("service down"));
            QList<TQuickDatasheetRow> rows;
            for (int n = 0; n < 5; ++n)
                rows.append({QStringLiteral("F%1-%2").arg(partNo).arg(n), QStringLiteral("v")});
            return rows;
        };
        std::vector<TProductNodeData> data;
        for (int n = 1; n <= 5; ++n)
            data.push_back(Row(qPrintable(QString::number(n)), ""));
        QList<const TProductNodeData*> rows;
        for (const auto& row : data)
            rows.append(&row);
        const TProductTable table = BuildProductTable(in, rows);
        QCOMPARE(asked, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(table.QuickDataFailure, QStringLiteral("service down"));
        const QList<QStringList> csv = CsvRows(table.Text);
        // The last feature of row 1 still has its column, so values fetched before the failure are
        // kept.
        QVERIFY(csv[0].contains(QStringLiteral("F1-4")));

        // 30 distinct names over six rows all get their columns.
        in.QuickDatasheet = [](const QString& partNo) {
            QList<TQuickDatasheetRow> rows;
            for (int n = 0; n < 5; ++n)
                rows.append({QStringLiteral("F%1-%2").arg(partNo).arg(n), partNo});
            return rows;
        };
        data.push_back(Row("6", ""));
        // Adding the sixth row may have moved the vector's elements, so the old pointers are
        // dropped and taken again.
        rows.clear();
        for (const auto& row : data)
            rows.append(&row);
        const QList<QStringList> all = CsvRows(BuildProductTable(in, rows).Text);
        QVERIFY(all[0].contains(QStringLiteral("F6-4")));
        // Row 6 is as wide as the header, so rows are filled up with empty fields for features
        // they lack.
        QCOMPARE(all[6].size(), all[0].size());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProductTable)
#include "tst_product_table.moc"
