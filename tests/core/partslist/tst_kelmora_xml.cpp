/*
 * Checks the XML that BuildKelmoraXml writes from TKelmoraItem values. Items come from three
 * converters: KelmoraItemOfLine for parts-list lines, KelmoraItemOfShownProduct and
 * KelmoraItemOfRow for products. The golden tests compare the whole output byte for byte, blanks
 * inside the tags included, with Doc adding the byte order mark and line ends. The last test
 * writes a file and has xmllint parse it, so that tool must be installed.
 */
#include "core/partslist/kelmora_xml.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace PLC = PartsListColumns;

namespace {

// Placeholder captions C0, C1 and so on make a wrongly chosen column visible: its name would
// appear in an attrib element. Only the two columns the golden text expects get real words.
PartsListCaptions Captions() {
    PartsListCaptions c;
    for (int i = 0; i < PartsListColumnCount; ++i)
        c[size_t(i)] = QStringLiteral("C%1").arg(i);
    c[PLC::ColRemarks] = QStringLiteral("Remarks");
    c[PLC::ColAddInfo2] = QStringLiteral("Stock");
    return c;
}

// Additional information 2 is derived from the part number, so "A2-100" in the output can only
// belong to part 100.
PartsListLine Line(const QString& qty, const QString& partNo, const QString& type, const QString& id1 = {},
                   const QString& id2 = {}, const QString& remark = {}, const QString& cust = {}) {
    PartsListLine l;
    l.Column(PLC::ColQuantity) = qty;
    l.Column(PLC::ColPartNo) = partNo;
    l.Column(PLC::ColType) = type;
    l.Column(PLC::ColID1) = id1;
    l.Column(PLC::ColID2) = id2;
    l.Column(PLC::ColRemarks) = remark;
    l.Column(PLC::ColCustPartNo) = cust;
    l.Column(PLC::ColAddInfo2) = QStringLiteral("A2-") + partNo;
    return l;
}

// Raw string literals carry bare LF, while the document is expected with CR LF after every line,
// the last one too. Doc("a\nb") gives the mark, then "a\r\nb\r\n".
QByteArray Doc(const QByteArray& body) {
    QByteArray text = "\xEF\xBB\xBF";
    for (const QByteArray& line : body.split('\n'))
        text += line + "\r\n";
    return text;
}

// xmllint on the written file: well-formed, and what an XPath reads back.
QString XPath(const QString& file, const QString& path) {
    // A failed call returns its error output in place of a value, so the comparison in the test
    // fails and shows the reason. Only one line break is chopped, which keeps a break that belongs
    // to the value.
    const ToolResult r = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), path, file});
    // The tool ends a string result with a line break of its own.
    return r.ok ? QString::fromUtf8(r.out.endsWith('\n') ? r.out.chopped(1) : r.out) : QStringLiteral("<failed: %1>").arg(QString::fromUtf8(r.err));
}

} // namespace

class TestKelmoraXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strokeOfId1_data();
    void strokeOfId1();
    void partsListGolden();
    void mainWindowGolden();
    void readBackByXmllint();
};

// The stroke is the third piece between hyphens, read as a whole number: "080" becomes "80", and
// further pieces don't matter. In "XY-50--5" the third piece is empty and the 5, being the fourth,
// is not taken instead. A blank before the digits or a number beyond the integer range gives no
// stroke.
void TestKelmoraXml::strokeOfId1_data() {
    QTest::addColumn<QString>("id1");
    QTest::addColumn<QString>("stroke");
    QTest::newRow("third piece") << "XY-50-080" << "80";
    QTest::newRow("two pieces") << "XY-50" << "";
    QTest::newRow("letters") << "XY-50-A" << "";
    QTest::newRow("more pieces") << "XY-50-100-P" << "100";
    QTest::newRow("empty piece") << "XY-50--5" << "";
    QTest::newRow("blank") << "XY-50- 5" << "";
    QTest::newRow("too large") << "XY-50-99999999999" << "";
}

void TestKelmoraXml::strokeOfId1() {
    QFETCH(QString, id1);
    QFETCH(QString, stroke);
    // A missing value and an empty string count as equal here, so "" in the table stands for no
    // stroke.
    QCOMPARE(KelmoraStrokeOfId1(id1).value_or(QString()), stroke);
}

void TestKelmoraXml::partsListGolden() {
    // Index 1 belongs to additional information 2. It is the only one let through, which is why
    // Stock is the only attrib beside Remarks.
    const std::array<bool, 9> onClipboard{false, true, false, false, false, false, false, false, false};
    // The first line has everything filled, with characters that need escaping. The second has no
    // ident codes, so id1, id2 and x-stroke are left out while its empty remark is still written.
    // The third has an ident code whose third piece is a letter, so id1 appears without x-stroke.
    const QList<PartsListLine> lines{
        Line("2", "100", "T\"1", "XY-50-080", "Z2", "say \"hi\" & <go>", "K-1"),
        Line("1", "200", "PLAIN"),
        Line("5", "300", "A&B", "XY-50-A"),
    };
    QList<TKelmoraItem> items;
    for (const PartsListLine& line : lines)
        items << KelmoraItemOfLine(line, Captions(), onClipboard);
    // The list name becomes the name attribute of the root; the call without a name further down
    // expects no such attribute.
    const QByteArray xml = BuildKelmoraXml(items, QStringLiteral("List \"1\""));
    // Only the derived stroke loses its leading zero: x-stroke is "80" while id1 stays
    // "XY-50-080". The sign > is expected unescaped, which XML allows in attribute values.
    QCOMPARE(xml, Doc(R"(<?xml version="1.0" encoding="utf-8"?>
<parts-list creator="Zembrix" name="List &quot;1&quot;">
<item quantity="2" part-no="100" type="T&quot;1"  x-stroke="80" id1="XY-50-080" id2="Z2" cust-part-no="K-1">
<attrib name="Remarks" value="say &quot;hi&quot; &amp; &lt;go>"/>
<attrib name="Stock" value="A2-100"/>
</item>
<item quantity="1" part-no="200" type="PLAIN" >
<attrib name="Remarks" value=""/>
<attrib name="Stock" value="A2-200"/>
</item>
<item quantity="5" part-no="300" type="A&amp;B"  id1="XY-50-A">
<attrib name="Remarks" value=""/>
<attrib name="Stock" value="A2-300"/>
</item>
</parts-list>)"));
    // An empty document still is one.
    QCOMPARE(BuildKelmoraXml({}), Doc(R"(<?xml version="1.0" encoding="utf-8"?>
<parts-list creator="Zembrix">
</parts-list>)"));
}

void TestKelmoraXml::mainWindowGolden() {
    const QList<std::pair<QString, QString>> attribs{{"Info 1", "v1"}, {"Filter hint", "F1"}};
    // For kind X the stroke is taken from EditX and id1 from TypeWithStroke, while type keeps the
    // text with the blank gap.
    TKelmoraProduct x;
    x.Quantity = "3";
    x.PartNo = "1001";
    x.Type = "DSBC-32-    -A";
    x.Kind = "X";
    x.Symbol = "sym_x";
    x.EditX = "125";
    x.TypeWithStroke = "DSBC-32-125-A";
    x.Attribs = attribs;
    // For kind F the ident codes lose blanks and tabs, inside as well as at the ends: " VTUG 10 "
    // becomes "VTUG10" and "A\tB" becomes "AB". Without Attribs the item has no child elements.
    TKelmoraProduct f;
    f.Quantity = "1";
    f.PartNo = "1002";
    f.Type = "VTUG";
    f.Kind = "F";
    f.EditID1 = " VTUG 10 ";
    f.EditID2 = "A\tB";
    f.CustomerKey = "KEY&1";
    TKelmoraProduct key; // a selected row with a matching customer key
    key.PartNo = "1003";
    key.Type = "T3";
    key.Symbol = "s3";
    key.CustomerKey = "C3";
    key.KeyIdent1 = "I1";
    key.KeyIdent2 = "I2";
    // Has neither customer key nor ident codes, so those attributes are absent, not empty.
    TKelmoraProduct plain;
    plain.PartNo = "1004";
    plain.Type = "T4";
    // Rows have no quantity set and are written with 1. Unlike items of parts-list lines, these
    // carry a symbol attribute even when it is empty.
    const QByteArray xml = BuildKelmoraXml({KelmoraItemOfShownProduct(x), KelmoraItemOfShownProduct(f),
                                            KelmoraItemOfRow(key), KelmoraItemOfRow(plain)});
    QCOMPARE(xml, Doc(R"(<?xml version="1.0" encoding="utf-8"?>
<parts-list creator="Zembrix">
<item quantity="3" part-no="1001" type="DSBC-32-    -A" symbol="sym_x"  x-stroke="125" id1="DSBC-32-125-A" >
<attrib name="Info 1" value="v1"/>
<attrib name="Filter hint" value="F1"/>
</item>
<item quantity="1" part-no="1002" type="VTUG" symbol=""  id1="VTUG10" id2="AB" cust-part-no="KEY&amp;1">
</item>
<item quantity="1" part-no="1003" type="T3" symbol="s3"  id1="I1" id2="I2" cust-part-no="C3" >
</item>
<item quantity="1" part-no="1004" type="T4" symbol="" >
</item>
</parts-list>)"));
}

void TestKelmoraXml::readBackByXmllint() {
    // Every character a name, remark or caption may hold arrives as written, tabs and line
    // breaks included (a parser turns those written as such into blanks); a control character
    // XML forbids is dropped.
    const QString nasty = QStringLiteral("a & b < c \"d\" 'e' > ]]> Ω\tx\ny\r\nz\x01");
    // Puts the difficult text into part number, type, remark and customer part number, each of
    // which ends up in an attribute.
    PartsListLine line = Line("1", nasty, nasty, {}, {}, nasty, nasty);
    PartsListCaptions captions = Captions();
    captions[PLC::ColRemarks] = nasty;
    // The empty braces switch all additional information off, so Remarks is the only attrib of
    // each item. The list holds the same item twice to show that the second is read as well as the
    // first.
    const QByteArray xml =
        BuildKelmoraXml({KelmoraItemOfLine(line, captions, {}), KelmoraItemOfLine(line, captions, {})}, nasty);
    // Must live to the end of the test, since every XPath call reads the file again and the
    // directory is deleted with the object.
    QTemporaryDir temp;
    const QString file = temp.filePath("list.xml");
    QVERIFY(WriteFile(file, xml));
    // Well-formedness comes first, so a broken document is reported with the parser's own message
    // and not as a wrong value.
    const ToolResult lint = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    QVERIFY2(lint.ok, lint.err.constData());
    // The same text without the final \x01; TAB, LF and CR LF have to survive.
    const QString clean = QStringLiteral("a & b < c \"d\" 'e' > ]]> Ω\tx\ny\r\nz");
    QCOMPARE(XPath(file, "string(/parts-list/@name)"), clean);
    QCOMPARE(XPath(file, "string(/parts-list/item[2]/@type)"), clean);
    QCOMPARE(XPath(file, "string(/parts-list/item[1]/@part-no)"), clean);
    QCOMPARE(XPath(file, "string(/parts-list/item[1]/@cust-part-no)"), clean);
    QCOMPARE(XPath(file, "string(/parts-list/item[1]/attrib/@name)"), clean);
    QCOMPARE(XPath(file, "string(/parts-list/item[1]/attrib/@value)"), clean);
    QCOMPARE(XPath(file, "count(/parts-list/item)"), QStringLiteral("2"));
}

// Runs without a GUI. The .moc file has to be included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKelmoraXml)
#include "tst_kelmora_xml.moc"
