#include "core/partslist/export_colours.h"
#include "core/partslist/parts_list_workbook.h"
#include "core/qr/qr_generator.h"
#include "export_fixture.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace PartsListColumns;

namespace {

// The workbook as tests/fixtures/partslist/read_workbook.py reports it (openpyxl, xmllint,
// the drawings, zbarimg). A missing reader fails the test.
QJsonObject ReadWorkbook(const QString& path) {
    const ToolResult r =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {FixturesFolder() + QStringLiteral("/partslist/read_workbook.py"), path});
    if (!r.ok)
        qWarning().noquote() << r.err;
    return QJsonDocument::fromJson(r.out).object();
}

QJsonObject Sheet(const QJsonObject& book, int i) {
    return book[u"sheets"].toArray()[i].toObject();
}
// A cell's value; null for a cell that holds none.
QJsonValue Cell(const QJsonObject& sheet, const char* ref) {
    const QJsonArray cell = sheet[u"cells"].toObject()[QLatin1String(ref)].toArray();
    return cell.isEmpty() ? QJsonValue() : cell.first();
}

QByteArray Png(int w, int h, int dpi) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, dpi == 72 ? "JPEG" : "PNG");
    return bytes;
}

// A text whose QR Code is version 19 at zoom 2 and quiet zone 4: 202 pixels wide.
QString TextOfVersion19() {
    QrGenerator qr;
    QString text = QStringLiteral("https://www.kavlo.example/");
    for (;;) {
        qr.SetText(text);
        qr.Generate();
        if (qr.Version() >= 19)
            return text;
        text += u'x';
    }
}

} // namespace

class TestPartsListWorkbook : public QObject {
    Q_OBJECT

    TProductList products_;
    TAddInfoTable addInfo_ = ExportFixtureAddInfo();
    QTemporaryDir temp_;

    TWorkbookContext Context() {
        TWorkbookContext c;
        c.Export = ExportFixtureContext(products_, addInfo_);
        for (int k = 0; k < ExportLinkKindCount; ++k)
            c.Export.LinkDisplayTexts[k] = c.Export.LinkCaptions[k];
        c.PartsListLabel = QStringLiteral("Parts list");
        c.TypeHeader = QStringLiteral("Type");
        c.PartNoHeader = QStringLiteral("Part no.");
        c.LanguageItem = QStringLiteral("English");
        c.FindNodeByPartNoOrType = [this](const QString& text) { return products_.FindProductByPartNo(text); };
        return c;
    }

private Q_SLOTS:
    void initTestCase() {
        FillExportProducts(products_);
        QVERIFY(QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable());
    }

    // Stored colours ($00BBGGRR, or a system colour) as the exports write them, and the legend
    // colour of each pale line colour.
    void colours_data() {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<QString>("legend");
        QTest::newRow("core range") << 0xFCF8F2u << "#f2f8fc" << "#0091dc";
        QTest::newRow("stroke") << 0xF0F7FFu << "#fff7f0" << "#ff9600";
        QTest::newRow("configurable") << 0xF7FFF0u << "#f0fff7" << "#00963c";
        QTest::newRow("outdated") << 0xF3EBFFu << "#ffebf3" << "#d00019";
        QTest::newRow("other colour") << 0x123456u << "#563412" << "#563412";
        QTest::newRow("window (system)") << 0xFF000005u << "#ffffff" << "#ffffff";
        QTest::newRow("button face (system)") << 0xFF00000Fu << "#f0f0f0" << "#f0f0f0";
    }
    void colours() {
        QFETCH(quint32, stored);
        QFETCH(QString, rgb);
        QFETCH(QString, legend);
        QCOMPARE(ExportColour(stored).name(), rgb);
        QCOMPARE(ExportColour(LegendColourOf(stored)).name(), legend);
    }

    void sheetNames_data() {
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("cut after cleaning")
            << QStringList{"Project: #42 with a long name!!"} << QStringList{"Project 42 with a long  (6)"};
        QTest::newRow("duplicates in any case")
            << QStringList{"Alpha", "ALPHA"} << QStringList{"Alpha (6)", "ALPHA (6)~2"};
        QTest::newRow("apostrophes") << QStringList{"'quoted'"} << QStringList{"quoted' (6)"};
        QTest::newRow("unnamed and only marks") << QStringList{"", "::"} << QStringList{"Parts list 1", "Parts list 2"};
        QTest::newRow("surrogate at the cut")
            << QStringList{QStringLiteral("1234567890123456789012") + QString::fromUtf8("😀")}
            << QStringList{"1234567890123456789012 (6)"};
    }
    void sheetNames() {
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, names);
        QStringList taken;
        QStringList got;
        for (int i = 0; i < tabs.size(); ++i)
            got << WorkbookSheetName(tabs[i], i + 1, 6, QStringLiteral("Parts list"), taken);
        QCOMPARE(got, names);
        for (const QString& n : got)
            QVERIFY(n.size() <= 31);
    }

    // Four lists: a long name, a duplicate, an unnamed third, an empty fourth (its sheet stays
    // blank); colour codes, line numbers, texts as they stand, links with a control character.
    void layoutLinksAndColours() {
        PartsListContent a = ExportFixtureList();
        a.lines[0].caption = QStringLiteral("0123");
        a.lines[0].Column(ColDelTime) = QStringLiteral("1-2");
        a.lines[3].onlineLinks.IsCustom = 1;
        a.lines[3].onlineLinks.Link = QStringLiteral("https://www.kavlo.example/a/x\ny");
        a.lines[3].Column(ColID1) = QStringLiteral("CUSTOM");
        PartsListContent empty;
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        o.ColourCodes = true;
        o.WithLineNumbers = true;
        o.Columns[8].Checked = true; // DelTime
        o.Links[0] = o.Links[10] = true;
        o.Languages[0] = {true, 6}; // French: a documentation cell of its own
        const std::vector<TWorkbookList> lists = {{1, QStringLiteral("Alpha"), &a},
                                                  {2, QStringLiteral("alpha"), &a},
                                                  {3, QString(), &a},
                                                  {4, QStringLiteral("Empty"), &empty}};
        const TWorkbookResult r = ExportWorkbook(lists, o, Context(), temp_.path());
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        const QJsonObject book = ReadWorkbook(r.Path);
        QCOMPARE(book[u"xmlErrors"].toArray().size(), 0);
        QStringList names;
        for (const QJsonValue& s : book[u"sheets"].toArray())
            names << s.toObject()[u"name"].toString();
        QCOMPARE(names, (QStringList{"Alpha (6)", "alpha (6)~2", "Parts list 3", "Sheet4"}));
        const QJsonObject s = Sheet(book, 0);
        // A: colour code, B: line number, C..G: the five default columns, H: DelTime, then the
        // documentation links (I, J in French) and the EPLAN link (K).
        QCOMPARE(Cell(s, "B2").toDouble(), 1.0);
        QCOMPARE(Cell(s, "C2").toString(), QStringLiteral("0123"));
        QCOMPARE(Cell(s, "C3").toDouble(), 1.0);
        QCOMPARE(Cell(s, "H2").toString(), QStringLiteral("1-2"));
        QCOMPARE(Cell(s, "F2").toString(), QStringLiteral("Valve <b> & \"q\" 'a'"));
        QCOMPARE(Cell(s, "F4").toString(), QStringLiteral("Line one\nline two"));
        QVERIFY(s[u"wrap"].toObject().contains(u"F4"));
        const QJsonObject fills = s[u"fills"].toObject();
        QCOMPARE(fills[u"A5"].toString(), QStringLiteral("FF0091DC"));
        QCOMPARE(fills[u"C5"].toString(), QStringLiteral("FFF2F8FC"));
        QCOMPARE(s[u"borders"].toObject()[u"C5"].toString(), QStringLiteral("hair"));
        QCOMPARE(s[u"borders"].toObject()[u"C1"].toString(), QStringLiteral("hair"));
        const QJsonObject links = s[u"links"].toObject();
        QCOMPARE(links[u"G5"].toString(), QStringLiteral("https://www.kavlo.example/a/x%0Ay"));
        QVERIFY(links[u"G2"].toString().contains(u"identCode1=AB%2012%20C"));
        QVERIFY(links.contains(u"I2")); // documentation
        QVERIFY(!links.contains(u"I4")); // no record: no link cells
        QCOMPARE(Cell(s, "J1").toString(), QStringLiteral("Documentation* [FR – Français]"));
        QVERIFY(links[u"J2"].toString().contains(u"fr/fr"));
        QVERIFY(!links[u"I2"].toString().contains(u"fr/fr"));
        QVERIFY(links.contains(u"K2"));
        QCOMPARE(s[u"filter"].toString(), QStringLiteral("A1:K7"));
        // Our AutoFit: the longest line of the column, header included ("Valve <b> ..." is 19).
        QCOMPARE(s[u"widths"].toObject()[u"F"].toDouble(), 20.7109375);
        QCOMPARE(s[u"heights"].toObject()[u"2"].toDouble(15.0), 15.0); // the default height
        QCOMPARE(Sheet(book, 3)[u"cells"].toObject().size(), 0);
    }

    // Multi-line text: three entries make rows of 72 points and one column of width 20.
    void multiLine() {
        const PartsListContent a = ExportFixtureList();
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        o.MultiLine = true;
        for (TExportColumnEntry& e : o.Columns)
            e.Checked = e.Id == ColQuantity || e.Id == ColPartNo || e.Id == ColDesignation;
        const TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("M"), &a}}, o, Context(), temp_.path());
        const QJsonObject s = Sheet(ReadWorkbook(r.Path), 0);
        QCOMPARE(s[u"heights"].toObject()[u"2"].toDouble(), 72.0);
        QCOMPARE(s[u"widths"].toObject()[u"A"].toDouble(), 20.7109375);
        QCOMPARE(Cell(s, "A2").toString(), QStringLiteral("2\n1001\nValve <b> & \"q\" 'a'"));
    }

    // Additional products' pictures: ".png" before ".jpg", a ".jpg" alone taken too; the names
    // in any case.
    void pictures_data() {
        QTest::addColumn<QString>("png"); // the name of the ".png" file, empty for none
        QTest::addColumn<QString>("jpg");
        QTest::addColumn<QString>("additional");
        QTest::newRow("png before jpg") << "1006.png"
                                        << "1006.jpg" << QStringLiteral("r6 c0 png 40.0pt x1.00");
        QTest::newRow("jpg alone") << ""
                                   << "1006.jpg" << QStringLiteral("r6 c0 jpeg 40.0pt x2.00");
        QTest::newRow("upper-case png") << "1006.PNG"
                                        << "1006.jpg" << QStringLiteral("r6 c0 png 40.0pt x1.00");
        QTest::newRow("upper-case jpg alone") << ""
                                              << "1006.JPG" << QStringLiteral("r6 c0 jpeg 40.0pt x2.00");
    }
    // Every picture anchor of the drawing exactly: loaders' photos at 40 points whatever their
    // dpi (a 72-dpi JPEG stays a JPEG), the catalogue symbol at its own size, rows of 44 points;
    // the temp folder gains only the workbook, a planted "<part number>_PIC.bmp" kept and unused.
    void pictures() {
        QFETCH(QString, png);
        QFETCH(QString, jpg);
        QFETCH(QString, additional);
        QTemporaryDir data;
        if (!png.isEmpty())
            WriteFile(data.filePath(QStringLiteral("AdditionalPictures/") + png), Png(30, 30, 96));
        WriteFile(data.filePath(QStringLiteral("AdditionalPictures/") + jpg), Png(20, 10, 72));
        QTemporaryDir temp;
        QImage planted(7, 3, QImage::Format_RGB32);
        planted.fill(Qt::blue);
        QVERIFY(planted.save(temp.filePath(QStringLiteral("1001_PIC.bmp")), "BMP"));
        const QByteArray plantedBytes = ReadFile(temp.filePath(QStringLiteral("1001_PIC.bmp")));
        TProductList products;
        FillExportProducts(products);
        const_cast<TProductNodeData&>(*products.FindProductByPartNo(QStringLiteral("1006"))).Kind = QStringLiteral("A");
        TWorkbookContext c = Context();
        c.FindNodeByPartNoOrType = [&](const QString& t) { return products.FindProductByPartNo(t); };
        c.DataFolder = data.path();
        QStringList asked;
        c.Pictures.LoadPhotoHiRes = [&](const TProductNodeData& row, const QString&) {
            asked << row.PartNo;
            return row.PartNo == u"1001" ? Png(100, 50, 96) : Png(80, 80, 72);
        };
        c.Pictures.LoadProductSymbol = [&](const TProductNodeData&) { return Png(60, 30, 96); };
        const PartsListContent a = ExportFixtureList();
        TExportOptions o;
        o.Photo = true;
        o.Drawing = false;
        o.Symbol = true;
        const TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("P"), &a}}, o, c, temp.path());
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        const QJsonObject book = ReadWorkbook(r.Path);
        QCOMPARE(book[u"xmlErrors"].toArray().size(), 0);
        const QJsonObject s = Sheet(book, 0);
        for (int row = 2; row <= 7; ++row)
            QCOMPARE(s[u"heights"].toObject()[QString::number(row)].toDouble(), 44.0);
        QCOMPARE(s[u"widths"].toObject()[u"A"].toDouble(), 16.7109375);

        // Row and column (from 0), the media's kind, the height in points, width per height.
        QStringList anchors;
        const QJsonObject drawings = book[u"drawings"].toObject();
        QCOMPARE(drawings.keys(), QStringList{QStringLiteral("xl/drawings/drawing1.xml")});
        for (const QJsonValue& v : drawings.begin().value().toArray()) {
            const QJsonObject an = v.toObject();
            QCOMPARE(an[u"colOff"].toInt(), 9525);
            anchors << QStringLiteral("r%1 c%2 %3 %4pt x%5")
                           .arg(an[u"row"].toInt())
                           .arg(an[u"col"].toInt())
                           .arg(an[u"media"].toString().section(u'.', -1))
                           .arg(an[u"cy"].toInt() / 12700.0, 0, 'f', 1)
                           .arg(double(an[u"cx"].toInt()) / an[u"cy"].toInt(), 0, 'f', 2);
        }
        const QStringList expected{
            QStringLiteral("r1 c0 png 40.0pt x2.00"),  // 100 x 50 at 96 dpi
            QStringLiteral("r1 c1 png 22.5pt x2.00"),  // the symbol: 30 pixels
            QStringLiteral("r2 c0 jpeg 40.0pt x1.00"), // 80 x 80 at 72 dpi
            QStringLiteral("r4 c0 jpeg 40.0pt x1.00"),
            QStringLiteral("r4 c1 png 22.5pt x2.00"),
            QStringLiteral("r5 c0 jpeg 40.0pt x1.00"),
            additional, // the additional product's own file, never the loader's
        };
        QCOMPARE(anchors, expected);
        QVERIFY(!asked.contains(QStringLiteral("1006")));

        QStringList files = QDir(temp.path()).entryList(QDir::Files, QDir::Name);
        QStringList want{QStringLiteral("1001_PIC.bmp"), QFileInfo(r.Path).fileName()};
        want.sort();
        QCOMPARE(files, want);
        QCOMPARE(QFileInfo(r.Path).absolutePath(), QDir(temp.path()).absolutePath());
        QCOMPARE(ReadFile(temp.filePath(QStringLiteral("1001_PIC.bmp"))), plantedBytes);
    }

    // QR codes: a version-19 symbol (202 pixels) raises the rows to 153 points and gives its
    // columns width 30; each decodes to its text; a text too long for a symbol gets its link.
    void qrCodes() {
        PartsListContent a = ExportFixtureList();
        const QString long19 = TextOfVersion19();
        a.lines[0].Column(ColID1) = long19;
        a.lines[1].Column(ColID1) = QStringLiteral("https://www.kavlo.example/") + QString(1500, u'z');
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        o.QRCodeType = true;
        o.QRCodePartNo = true;
        o.Links[10] = true; // the EPLAN link, as a QR Code too
        o.QRCodeLinks = true;
        const TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("Q"), &a}}, o, Context(), temp_.path());
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        const QJsonObject book = ReadWorkbook(r.Path);
        const QJsonObject s = Sheet(book, 0);
        QCOMPARE(s[u"heights"].toObject()[u"2"].toDouble(), 153.0);
        QCOMPARE(s[u"widths"].toObject()[u"F"].toDouble(), 30.7109375);
        QStringList decoded;
        for (const QJsonValue& v : book[u"qr"].toObject())
            decoded << v.toString();
        QVERIFY(decoded.contains(long19));
        QVERIFY(decoded.contains(QStringLiteral("1005")));
        QVERIFY(decoded.contains(BuildEplanLink(Context().Export.Links, QStringLiteral("1004"))));
        QCOMPARE(s[u"widths"].toObject()[u"H"].toDouble(), 30.7109375);
        QVERIFY(!s[u"links"].toObject()[u"F3"].toString().isEmpty());
    }

    // What a cell cannot hold: a text beyond 32,767 characters is cut (its column 255 wide at
    // most); a link beyond 2,079 characters goes in as text, and the user is told once.
    // Protected additional information shows on ten lines, as on the clipboard.
    void limits() {
        PartsListContent a = ExportFixtureList();
        while (a.lines.size() < 12) {
            a.lines << a.lines[5];
            a.lines.last().Column(ColAddInfo) = QStringLiteral("secret ") + QString::number(a.lines.size());
        }
        a.lines[0].Column(ColDesignation) = QString(40000, u'd');
        const QString base = QStringLiteral("https://www.kavlo.example/");
        a.lines[0].onlineLinks.IsCustom = a.lines[1].onlineLinks.IsCustom = a.lines[3].onlineLinks.IsCustom = 1;
        a.lines[0].onlineLinks.Link = base + QString(2079 - base.size(), u'a');
        a.lines[1].onlineLinks.Link = base + QString(2080 - base.size(), u'b');
        a.lines[3].onlineLinks.Link = base + QString(2100, u'c');
        a.lines[1].Column(ColID1) = a.lines[3].Column(ColID1) = QStringLiteral("ID");
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        o.Columns[9].Checked = true; // additional information 1: column F
        const TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("L"), &a}}, o, Context(), temp_.path());
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        QCOMPARE(r.Notes.size(), 1);
        const QJsonObject book = ReadWorkbook(r.Path);
        QCOMPARE(book[u"xmlErrors"].toArray().size(), 0);
        const QJsonObject s = Sheet(book, 0);
        QCOMPARE(Cell(s, "D2").toString(), QString(32767, u'd'));
        QCOMPARE(s[u"widths"].toObject()[u"D"].toDouble(), 255.7109375);
        const QJsonObject links = s[u"links"].toObject();
        QCOMPARE(links[u"E2"].toString(), a.lines[0].onlineLinks.Link);
        QVERIFY(!links.contains(u"E3") && !links.contains(u"E5"));
        QCOMPARE(Cell(s, "E3").toString(), QStringLiteral("ID ") + a.lines[1].onlineLinks.Link);
        QCOMPARE(Cell(s, "E5").toString(), QStringLiteral("ID ") + a.lines[3].onlineLinks.Link);
        QCOMPARE(Cell(s, "F11").toString(), QStringLiteral("secret 10"));
        QVERIFY(Cell(s, "F12").isNull());
    }

    // The datasheet in one cell: the first five features as "name : value" lines (a value of
    // two lines keeps its break), only for lines with a product record.
    void quickDataSingleCell() {
        const PartsListContent a = ExportFixtureList();
        TWorkbookContext c = Context();
        c.Export.QuickDatasheet = [](const QString& partNo) {
            QList<TQuickDatasheetRow> rows;
            for (int i = 1; i <= 6; ++i)
                rows << TQuickDatasheetRow{QStringLiteral("F%1").arg(i), partNo + QString::number(i)};
            rows[1].Value = QStringLiteral("24 V\r\n48 V");
            return rows;
        };
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        o.QuickDataSingleCell = true;
        const TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("D"), &a}}, o, c, temp_.path());
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        const QJsonObject s = Sheet(ReadWorkbook(r.Path), 0);
        QCOMPARE(Cell(s, "F1").toString(), QStringLiteral("data sheet values"));
        QCOMPARE(Cell(s, "F2").toString(), QStringLiteral("F1 : 10011\nF2 : 24 V\n48 V\nF3 : 10013\nF4 : 10014\nF5 : 10015"));
        QVERIFY(s[u"wrap"].toObject().contains(u"F2"));
        QVERIFY(Cell(s, "F4").isNull()); // no record
    }

    // One sheet: "Zembrix", a grey row before each list, the list name on every line (a line
    // without record too), the second list directly below the first.
    void oneSheet() {
        const PartsListContent a = ExportFixtureList();
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        o.AllInOneTab = o.InRow = o.InColumn = true;
        const TWorkbookResult r =
            ExportWorkbook({{1, QStringLiteral("First"), &a}, {2, QStringLiteral("Second"), &a}}, o, Context(), temp_.path());
        const QJsonObject book = ReadWorkbook(r.Path);
        QCOMPARE(book[u"sheets"].toArray().size(), 1);
        const QJsonObject s = Sheet(book, 0);
        QCOMPARE(s[u"name"].toString(), QStringLiteral("Zembrix"));
        QCOMPARE(Cell(s, "A2").toString(), QStringLiteral("First"));
        QCOMPARE(s[u"heights"].toObject()[u"2"].toDouble(), 30.0);
        QCOMPARE(s[u"fills"].toObject()[u"A2"].toString(), QStringLiteral("FF808080"));
        QCOMPARE(Cell(s, "F5").toString(), QStringLiteral("First")); // line 3, no record
        QCOMPARE(Cell(s, "A9").toString(), QStringLiteral("Second"));
        QCOMPARE(Cell(s, "F10").toString(), QStringLiteral("Second"));
    }

    // Long lists: 1000 lines with pictures are skipped (a blank sheet), 2,500 without are written.
    void longLists() {
        PartsListContent big;
        for (int i = 0; i < 1000; ++i)
            big.lines << ExportLine(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("x"));
        PartsListContent huge = big;
        while (huge.lines.size() < 2500)
            huge.lines << big.lines[0];
        TExportOptions pictures;
        TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("Big"), &big}, {2, QStringLiteral("Small"), &big}},
                                           pictures, Context(), temp_.path());
        QVERIFY(r.Path.isEmpty()); // nothing written: no file
        QCOMPARE(r.Notes.size(), 2);
        TExportOptions plain;
        plain.Drawing = plain.Symbol = false;
        PartsListContent small = ExportFixtureList();
        r = ExportWorkbook({{1, QStringLiteral("Huge"), &huge}}, plain, Context(), temp_.path());
        const QJsonObject s = Sheet(ReadWorkbook(r.Path), 0);
        QCOMPARE(Cell(s, "B2501").toString(), QStringLiteral("1001"));
        r = ExportWorkbook({{1, QStringLiteral("Big"), &big}, {2, QStringLiteral("Small"), &small}}, pictures,
                           Context(), temp_.path());
        const QJsonObject book = ReadWorkbook(r.Path);
        QCOMPARE(Sheet(book, 0)[u"name"].toString(), QStringLiteral("Sheet1"));
        QCOMPARE(Sheet(book, 1)[u"name"].toString(), QStringLiteral("Small (6)"));
    }

    // Sheets at a worksheet's row limit (1,048,576 rows, the header among them): lists that fit
    // are written (here cancelled at their first line), and lists that would run past the last
    // row are refused before anything is written, where the rows past it went missing from a
    // workbook that was reported as written.
    void sheetRowLimit_data() {
        QTest::addColumn<int>("bigLists");   // lists of 262,143 lines
        QTest::addColumn<int>("smallLines"); // a last list of so many lines; 0 for none
        QTest::addColumn<bool>("oneSheet");
        QTest::addColumn<bool>("inRow");
        QTest::addColumn<qint64>("refusedRows"); // the rows named; 0 when the lists fit
        QTest::newRow("own sheets") << 10 << 0 << false << false << qint64(0);
        QTest::newRow("one sheet below the limit") << 4 << 0 << true << false << qint64(0);
        QTest::newRow("one sheet at the limit") << 4 << 3 << true << false << qint64(0);
        QTest::newRow("one sheet a row past it") << 4 << 4 << true << false << qint64(1048577);
        QTest::newRow("one sheet, name rows past it") << 4 << 0 << true << true << qint64(1048577);
        QTest::newRow("one sheet of ten lists") << 10 << 0 << true << false << qint64(2621431);
    }
    void sheetRowLimit() {
        QFETCH(int, bigLists);
        QFETCH(int, smallLines);
        QFETCH(bool, oneSheet);
        QFETCH(bool, inRow);
        QFETCH(qint64, refusedRows);
        static const PartsListContent big = [] {
            PartsListContent list;
            list.lines.fill(ExportLine(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("x")),
                            262143);
            return list;
        }();
        PartsListContent small;
        small.lines.fill(big.lines.first(), smallLines);
        std::vector<TWorkbookList> lists;
        for (int i = 0; i < bigLists; ++i)
            lists.push_back({i + 1, QStringLiteral("Big %1").arg(i + 1), &big});
        if (smallLines > 0)
            lists.push_back({bigLists + 1, QStringLiteral("Small"), &small});
        TExportOptions o;
        o.Photo = o.Drawing = o.Symbol = false;
        o.AllInOneTab = oneSheet;
        o.InRow = inRow;
        TWorkbookContext c = Context();
        int linesBegun = 0;
        c.BeforeLine = [&linesBegun](int) { return ++linesBegun, false; };
        QTemporaryDir folder;
        const TWorkbookResult r = ExportWorkbook(lists, o, c, folder.path());
        if (refusedRows == 0) {
            QVERIFY(r.Cancelled);
            QVERIFY(r.Error.isEmpty());
            QVERIFY(WorkbookSheetOverflow(lists, o).isEmpty());
            return;
        }
        QVERIFY(!r.Cancelled);
        QCOMPARE(linesBegun, 0);
        QVERIFY(r.Path.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
        QVERIFY2(r.Error.contains(QLocale().toString(refusedRows)), qPrintable(r.Error));
        QVERIFY(r.Error.contains(QStringLiteral("Nothing was exported.")));
        QCOMPARE(WorkbookSheetOverflow(lists, o), r.Error);
    }

    // A failing datasheet service ends the writing: the lists before are saved and the error
    // names the failure. A temp folder that is a plain file names path and reason, no file.
    void failures() {
        const PartsListContent a = ExportFixtureList();
        TWorkbookContext c = Context();
        c.Export.QuickDatasheet = [](const QString& partNo) -> QList<TQuickDatasheetRow> {
            if (partNo == u"99&9")
                throw std::runtime_error("Datasheet service: 500 Internal Server Error");
            return {{QStringLiteral("Voltage"), QStringLiteral("24 V")}};
        };
        TExportOptions o;
        o.Drawing = o.Symbol = false;
        PartsListContent first = a;
        first.lines.remove(2);
        o.QuickData = true;
        const TWorkbookResult r =
            ExportWorkbook({{1, QStringLiteral("One"), &first}, {2, QStringLiteral("Two"), &a}}, o, c, temp_.path());
        QCOMPARE(r.Error, QStringLiteral("Datasheet service: 500 Internal Server Error"));
        const QJsonObject book = ReadWorkbook(r.Path);
        QCOMPARE(book[u"sheets"].toArray().size(), 1);
        QCOMPARE(Cell(Sheet(book, 0), "F1").toString(), QStringLiteral("Voltage"));

        const QString plainFile = temp_.filePath(QStringLiteral("not-a-folder"));
        WriteFile(plainFile, "x");
        o.QuickData = false;
        const TWorkbookResult bad = ExportWorkbook({{1, QStringLiteral("One"), &a}}, o, c, plainFile);
        QVERIFY(bad.Path.isEmpty());
        QVERIFY(bad.Error.contains(plainFile));
        QCOMPARE(ReadFile(plainFile), QByteArray("x"));
    }
};

QTEST_GUILESS_MAIN(TestPartsListWorkbook)
#include "tst_parts_list_workbook.moc"
