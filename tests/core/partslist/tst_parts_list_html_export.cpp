#include "core/partslist/parts_list_html_export.h"
#include "core/platform/office_bridge.h"
#include "export_fixture.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace PartsListColumns;

namespace {

// What Python's html.parser, csv and urllib make of an export: the table's rows as cells
// (text, hrefs), the TAB text's rows, the basket link's parameters and, given a draft, its
// subject as the email package reads it.
QJsonObject ReadExport(const TPartsListHtmlExport& e, const QByteArray& draft = {}) {
    static QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("e.html")), e.Html);
    WriteFile(dir.filePath(QStringLiteral("e.txt")), e.Text.toUtf8());
    WriteFile(dir.filePath(QStringLiteral("e.eml")), draft);
    const char* script = R"(
import csv, email, email.policy, io, json, sys, urllib.parse
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True); self.rows = []; self.cell = None; self.after = []
        self.table_ended = False
    def handle_endtag(self, tag):
        if tag == "table": self.table_ended = True
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "tr": self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = {"text": "", "hrefs": [], "bg": a.get("bgcolor", "")}
            (self.after if self.table_ended else self.rows[-1]).append(self.cell)
        elif tag == "a" and self.cell is not None: self.cell["hrefs"].append(a.get("href"))
    def handle_data(self, data):
        if self.cell is not None: self.cell["text"] += data
p = P(); p.feed(open(sys.argv[1], encoding="utf-8").read())
text = open(sys.argv[2], encoding="utf-8", newline="").read()
rows = list(csv.reader(io.StringIO(text, newline=""), delimiter="\t", quoting=csv.QUOTE_NONE))
basket = [h for r in p.rows for c in r for h in c["hrefs"] if "addtobasket" in h] + \
         [h for c in p.after for h in c["hrefs"] if "addtobasket" in h]
q = urllib.parse.parse_qs(urllib.parse.urlsplit(basket[-1]).query) if basket else {}
raw = open(sys.argv[3], "rb").read()
subject = str(email.message_from_bytes(raw, policy=email.policy.default)["Subject"]) if raw else ""
print(json.dumps({"rows": p.rows, "after": p.after, "text": rows,
                  "basket": {k: v[0] for k, v in q.items()}, "subject": subject}))
)";
    const ToolResult r = RunTool(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), QString::fromLatin1(script), dir.filePath(QStringLiteral("e.html")),
                                  dir.filePath(QStringLiteral("e.txt")), dir.filePath(QStringLiteral("e.eml"))});
    if (!r.ok)
        qWarning() << r.err;
    return QJsonDocument::fromJson(r.out).object();
}

QString CellText(const QJsonObject& parsed, int row, int cell) {
    return parsed[u"rows"].toArray()[row].toArray()[cell].toObject()[u"text"].toString();
}
QStringList CellHrefs(const QJsonObject& parsed, int row, int cell) {
    QStringList hrefs;
    for (const QJsonValue& v : parsed[u"rows"].toArray()[row].toArray()[cell].toObject()[u"hrefs"].toArray())
        hrefs << v.toString();
    return hrefs;
}

} // namespace

class TestPartsListHtmlExport : public QObject {
    Q_OBJECT

    TProductList products_;
    TAddInfoTable addInfo_ = ExportFixtureAddInfo();

private Q_SLOTS:
    void initTestCase() { FillExportProducts(products_); }

    void prepareTypeSearch_data() {
        QTest::addColumn<QString>("id1");
        QTest::addColumn<QString>("id2");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<bool>("configurable");
        QTest::addColumn<QString>("link");
        const QString base = QStringLiteral("https://www.kavlo.example/de/de/a/A%2F1%26B/");
        QTest::newRow("plain") << "" << "" << "" << false << base + "?zbcid=7";
        QTest::newRow("id1, configurable")
            << "A B" << "" << "" << true << base + "?identCode1=A%20B&autoShowConfigurator=true&zbcid=7";
        QTest::newRow("both") << "1" << "2&" << "" << false << base + "?identCode1=1&identCode2=2%26&zbcid=7";
        // A stroke links ident code 1 alone, without the configurator.
        QTest::newRow("stroke") << "1" << "2" << "50" << true << base + "?identCode1=1&zbcid=7";
    }
    void prepareTypeSearch() {
        QFETCH(QString, id1);
        QFETCH(QString, id2);
        QFETCH(QString, stroke);
        QFETCH(bool, configurable);
        QFETCH(QString, link);
        const TPartsListExportContext c = ExportFixtureContext(products_, addInfo_);
        QCOMPARE(PrepareTypeSearch(c.Links, QStringLiteral("A/1&B"), id1, id2, stroke, configurable), link);
    }

    // The stored defaults, every line: cells escaped and read back as they stand, the ID1 cell
    // joined with ID2 while the ID2 entry is unchecked, TAB text of one field count.
    void defaultsReadBack() {
        const PartsListContent list = ExportFixtureList();
        TExportOptions o;
        const TPartsListHtmlExport e =
            ExportItemsAsHtml(list, QList<bool>(6, false), QStringLiteral("My list"), o, ExportFixtureContext(products_, addInfo_));
        const QJsonObject parsed = ReadExport(e);
        const QJsonArray rows = parsed[u"rows"].toArray();
        QCOMPARE(rows.size(), 7);
        // Drawing and symbol pictures, then the five checked columns.
        QCOMPARE(CellText(parsed, 0, 0).trimmed(), QStringLiteral("Drawing"));
        QCOMPARE(CellText(parsed, 0, 2).trimmed(), QStringLiteral("Quantity"));
        QCOMPARE(CellText(parsed, 1, 5), QStringLiteral("Valve <b> & \"q\" 'a'"));
        QCOMPARE(CellText(parsed, 1, 6), QStringLiteral("AB 12 C | X 9"));
        // (Python reads the file with its newlines made LF.)
        QCOMPARE(CellText(parsed, 3, 5), QStringLiteral("Line one\nline two"));
        // The type cell of a configurable line opens its configurator page.
        QCOMPARE(CellHrefs(parsed, 1, 4),
                 QStringList{"https://www.kavlo.example/de/de/a/1001/"
                             "?identCode1=AB%2012%20C&identCode2=X%209&autoShowConfigurator=true&zbcid=7"});
        QVERIFY(CellHrefs(parsed, 3, 4).isEmpty()); // no record, no type link
        QCOMPARE(e.Subject, QStringLiteral("My list"));
        const QJsonArray text = parsed[u"text"].toArray();
        QCOMPARE(text.size(), 8); // header, six lines, the basket link and caption
        for (int i = 1; i < 7; ++i)
            QCOMPARE(text[i].toArray().size(), text[0].toArray().size());
        QCOMPARE(text[7].toArray()[1].toString(), QStringLiteral("Add to Online Basket"));
        QCOMPARE(text[2].toArray()[3].toString(), QStringLiteral("Cylinder with tab"));
        QCOMPARE(text[3].toArray()[3].toString(), QStringLiteral("Line one  line two"));
        // The basket link and caption after the table; the basket parameters parse back.
        const QJsonArray after = parsed[u"after"].toArray();
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].toObject()[u"text"].toString(), QStringLiteral("Add to Online Basket"));
        // Its icon on the file server.
        QVERIFY(e.Html.contains("<img src=\"https://files.kavlo.example/Public/RIRIDUZAD/SOFTWARE_SERVICE/Pictures/icon/"
                                "icon_cart.gif\"/>"));
        const QJsonObject basket = parsed[u"basket"].toObject();
        QCOMPARE(basket[u"m_3"].toString(), QStringLiteral("99&9"));
        QCOMPARE(basket[u"ic1_1"].toString(), QStringLiteral("AB12C"));
        QCOMPARE(basket[u"ic2_5"].toString(), QStringLiteral("R&T"));
        QCOMPARE(basket[u"xm_2"].toString(), QStringLiteral("50"));
        QVERIFY(!basket.contains(u"xm_3"));
        QCOMPARE(basket[u"zbcid"].toString(), QStringLiteral("7"));
    }

    // Lines 2 and 5 of 6 selected, pictures as links, links on in two more languages, line
    // numbers, colour codes, the protected column and the alternatives: rows keep their list
    // numbers, every TAB-text row has the header's field count, the draft's subject is "2".
    void selectionWithLinks() {
        PartsListContent list = ExportFixtureList();
        TExportOptions o;
        o.SelItemsOnly = true;
        o.Photo = true;
        o.AsLinks = true;
        o.WithLineNumbers = true;
        o.ColourCodes = true;
        o.Links[0] = o.Links[4] = o.Links[9] = o.Links[11] = true;
        o.Languages[0] = {true, 2};
        o.Languages[2] = {true, 6};
        o.Columns[9].Checked = true;  // additional information 1
        o.Columns[14].Checked = true; // alternatives
        o.Columns[5].Checked = true;  // ID2: ID1 stands alone
        QList<bool> selected(6, false);
        selected[1] = selected[4] = true;
        const TPartsListHtmlExport e = ExportItemsAsHtml(list, selected, QStringLiteral("My list"), o,
                                                         ExportFixtureContext(products_, addInfo_));
        QCOMPARE(e.Subject, QStringLiteral("2"));
        const QJsonObject parsed = ReadExport(e, BuildMailDraft(e.Subject, e.Html));
        QCOMPARE(parsed[u"subject"].toString(), QStringLiteral("2"));
        const QJsonArray rows = parsed[u"rows"].toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(CellText(parsed, 1, 0), QStringLiteral("2"));
        QCOMPARE(CellText(parsed, 2, 0), QStringLiteral("5"));
        // Line 5: the ID1 cell alone, colour code of a configurable line.
        QCOMPARE(CellText(parsed, 2, 8), QStringLiteral("Q W E"));
        QCOMPARE(rows[2].toArray()[8].toObject()[u"bg"].toString(), QStringLiteral("#F0FFF7"));
        QCOMPARE(rows[2].toArray()[0].toObject()[u"bg"].toString(), QStringLiteral("#FFFFFF"));
        const QJsonArray text = parsed[u"text"].toArray();
        QCOMPARE(text.size(), 4); // header, two rows, the basket line
        QCOMPARE(text[1].toArray().size(), text[0].toArray().size());
        QCOMPARE(text[2].toArray().size(), text[0].toArray().size());
        const QJsonArray header = text[0].toArray();
        QVERIFY(header.contains(QStringLiteral("Links")));
        QVERIFY(header.contains(QStringLiteral("Links [DE – Deutsch]")));
        QVERIFY(header.contains(QStringLiteral("Photo")));
        // The German and French link cells use their paths.
        const QStringList languageHrefs = CellHrefs(parsed, 2, rows[2].toArray().size() - 2);
        QVERIFY(!languageHrefs.isEmpty());
        for (const QString& href : languageHrefs)
            QVERIFY2(href.contains(u"de/de") || href.contains(u"de_de") || href.contains(u"/de"), qPrintable(href));
        const QJsonObject basket = parsed[u"basket"].toObject();
        QCOMPARE(basket[u"m_2"].toString(), QStringLiteral("1002"));
        QCOMPARE(basket[u"ic1_5"].toString(), QStringLiteral("QWE"));
        QVERIFY(!basket.contains(u"m_1"));
    }

    // Protected values show on the first ten lines only; the alternatives cell links the first
    // alternative's product page.
    void protectedAndAlternatives() {
        PartsListContent list = ExportFixtureList();
        while (list.lines.size() < 12)
            list.lines << list.lines[5];
        list.lines[10].Column(ColAddInfo) = QStringLiteral("line 11");
        list.lines[9].Column(ColAddInfo) = QStringLiteral("line 10");
        TExportOptions o;
        for (TExportColumnEntry& e : o.Columns)
            e.Checked = e.Id == ColAddInfo || e.Id == ColAddInfo4;
        o.Drawing = o.Symbol = false;
        o.BasketLink = false;
        const TPartsListExportContext c = ExportFixtureContext(products_, addInfo_);
        const QJsonObject parsed = ReadExport(ExportItemsAsHtml(list, {}, {}, o, c));
        QCOMPARE(CellText(parsed, 10, 0), QStringLiteral("line 10"));
        QCOMPARE(CellText(parsed, 11, 0), QString());
        QCOMPARE(CellText(parsed, 4, 1), QStringLiteral("1005;1006"));
        QCOMPARE(CellHrefs(parsed, 4, 1), QStringList{PrepareTypeSearch(c.Links, "1005", {}, {}, {}, false)});
    }

    // Datasheet values: columns in the order names are first met, more than 101 names fit, and a
    // failing service ends the export with its exception.
    void quickData() {
        PartsListContent list = ExportFixtureList();
        TExportOptions o;
        o.QuickData = true;
        for (TExportColumnEntry& e : o.Columns)
            e.Checked = e.Id == ColPartNo;
        o.Drawing = o.Symbol = o.BasketLink = false;
        TPartsListExportContext c = ExportFixtureContext(products_, addInfo_);
        int calls = 0;
        c.QuickDatasheet = [&](const QString& partNo) {
            ++calls;
            QList<TQuickDatasheetRow> rows{{QStringLiteral("Common"), partNo}};
            for (int i = 0; i < 4; ++i)
                rows << TQuickDatasheetRow{QStringLiteral("F") + partNo + u'_' + QString::number(i), QStringLiteral("v")};
            return rows;
        };
        while (list.lines.size() < 30)
            list.lines << list.lines[0];
        const QJsonObject parsed = ReadExport(ExportItemsAsHtml(list, {}, {}, o, c));
        QCOMPARE(calls, 30);
        const QJsonArray header = parsed[u"rows"].toArray()[0].toArray();
        // "Common" plus four names of each distinct part number (six): 25 columns.
        QCOMPARE(header.size(), 1 + 1 + 24);
        QCOMPARE(CellText(parsed, 0, 1).trimmed(), QStringLiteral("Common"));
        QCOMPARE(CellText(parsed, 2, 1), QStringLiteral("1002"));
        QCOMPARE(CellText(parsed, 2, 2), QString()); // line 2 lacks line 1's features

        // 150 distinct names all get their column.
        TQuickDataTable table;
        for (int i = 0; i < 150; ++i)
            table.StoreQuickDataValue(1 + i / 5, QStringLiteral("N") + QString::number(i), QString::number(i));
        QCOMPARE(table.ColumnCount(), 150);
        QCOMPARE(table.Value(30, 149), QStringLiteral("149"));

        c.QuickDatasheet = [&](const QString& partNo) -> QList<TQuickDatasheetRow> {
            if (partNo == u"99&9")
                throw std::runtime_error("service failed");
            return {};
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ExportItemsAsHtml(list, {}, {}, o, c));
    }
};

QTEST_GUILESS_MAIN(TestPartsListHtmlExport)
#include "tst_parts_list_html_export.moc"
