/*
 * Checks a product's info sheet, which one call to PrepareHTML_and_TXTStrings writes both as HTML
 * and as plain text. Sheet() builds a complete set of inputs, the tests change single fields of
 * it, and SheetText() and SheetHtml() each pass on one of the two results. Whole sheets are
 * compared with fixed strings, special cases by fragments or through an HTML parser. The table
 * lines and the export boxes are tested apart from the sheet: the lines as a list built from boxes
 * and values, the boxes by a round trip through a settings file.
 */
#include "core/details/info_sheet.h"
#include "core/settings/settings_store.h"
#include "core/text/html_text.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

const QString Web = QStringLiteral("https://w.example/");
const QString Icons = QStringLiteral("https://files.example/icon/");

// The sheet in the normal layout, with photo, symbol and logo.
const char GoldenNormal[] =
    R"G(<body><br><table border="0"><tr><td><a href="https://w.example/media/catalog/p1_378x283-j.jpg" target="_blank"><img height = "150" src="https://w.example/media/catalog/p1_378x283-j.jpg"></a></td><td valign="bottom"><a href="https://w.example/media/catalog/s1_378x283-j.jpg" target="_blank"><img height = "100"  src="https://w.example/media/catalog/s1_378x283-j.jpg"/></a></td><td valign="top"><a href="https://w.example/media/catalog/p1_378x283-j.jpg" align="right" target="_blank"><img src="https://files.example/icon/logo.png"/></a></td></tr></table><br><br><font size="3" face="Arial,Geneva,Helvetica,sans-serif">Cylinder DSBC-32-40<br><b><a style="color: #0091DC;" href="https://w.example/p?a=1&amp;b=2">QSBC32</a><br><a style="color: #0091DC;" href="https://w.example/p?a=1&amp;b=2">Q2</a><br>1376425<br></b><br><table cellpadding="1" style="white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;"><tbody><tr><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">Part no.</td><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">1376425</td></tr><tr><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">PU</td><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">1</td></tr></tbody> </table><br><table border="0"><tr><td><a href="https://w.example/ds?x=1&amp;y=2" target="_blank"><img src="https://files.example/icon/icon_file.gif"/></a></td><td><a style="color: #0091DC;" href="https://w.example/ds?x=1&amp;y=2">Datasheet</a></td></tr><tr><td><a href="https://w.example/ols?q=1" target="_blank"><img src="https://files.example/icon/icon_cart.gif"/></a></td><td><a style="color: #0091DC;" href="https://w.example/ols?q=1">Basket</a></td></tr></table></Font></body>)G";

// Without pictures: the logo alone, linking nothing.
const char GoldenNormalBare[] =
    R"G(<body><br><table border="0"><tr><td valign="top"><img src="https://files.example/icon/logo.png"/></td></tr></table><br><br><font size="3" face="Arial,Geneva,Helvetica,sans-serif">Cylinder DSBC-32-40<br><b><a style="color: #0091DC;" href="https://w.example/p?a=1&amp;b=2">QSBC32</a><br><a style="color: #0091DC;" href="https://w.example/p?a=1&amp;b=2">Q2</a><br>1376425<br></b><br><table cellpadding="1" style="white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;"><tbody><tr><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">Part no.</td><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">1376425</td></tr><tr><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">PU</td><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">1</td></tr></tbody> </table><br><table border="0"><tr><td><a href="https://w.example/ds?x=1&amp;y=2" target="_blank"><img src="https://files.example/icon/icon_file.gif"/></a></td><td><a style="color: #0091DC;" href="https://w.example/ds?x=1&amp;y=2">Datasheet</a></td></tr><tr><td><a href="https://w.example/ols?q=1" target="_blank"><img src="https://files.example/icon/icon_cart.gif"/></a></td><td><a style="color: #0091DC;" href="https://w.example/ols?q=1">Basket</a></td></tr></table></Font></body>)G";

// The compact layout: bordered cells, smaller pictures, no logo, no icons.
const char GoldenCompact[] =
    R"G(<body><br><table style="border: currentColor" width="100%"><tr><td style="border: currentColor"><img height = "100" src="https://w.example/media/catalog/p1_378x283-j.jpg"></td><td style="border: currentColor"><img height = "60"  src="https://w.example/media/catalog/s1_378x283-j.jpg"/></td></tr></table><br><br><font size="3" face="Arial,Geneva,Helvetica,sans-serif">Cylinder DSBC-32-40<br><b><a style="color: #0091DC;" href="https://w.example/p?a=1&amp;b=2">QSBC32</a><br><a style="color: #0091DC;" href="https://w.example/p?a=1&amp;b=2">Q2</a><br>1376425<br></b><br><table cellpadding="1" style="white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;"><tbody><tr><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">Part no.</td><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">1376425</td></tr><tr><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">PU</td><td style="white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid">1</td></tr></tbody> </table><br><table style="border: currentColor" width="100%"><tr><td style="border: currentColor"><a style="color: #0091DC;" href="https://w.example/ds?x=1&amp;y=2">Datasheet</a></td></tr><tr><td style="border: currentColor"><a style="color: #0091DC;" href="https://w.example/ols?q=1">Basket</a></td></tr></table></Font></body>)G";

// A valve of kind `kind` found by its type code, with a picture, a symbol, two table lines and
// two of the link rows.
TInfoSheetInputs Sheet(const QString& kind, bool compact, bool pictures) {
    TInfoSheetInputs in;
    in.Compact = compact;
    in.WebBase = Web;
    in.IconFolder = Icons;
    in.PictureId = pictures ? QStringLiteral("p1") : QString();
    in.SymbolId = pictures ? QStringLiteral("s1") : QString();
    in.ShowPhoto = in.ShowSymbol = true;
    TInfoSheetHeader& h = in.Header;
    // The typed code, the designation and the type with stroke are all different, so the expected
    // texts show which of them the sheet has used.
    h.EditID1 = QStringLiteral("DSBC-32");
    h.LabelTypeCode = QStringLiteral("DSBC-32-40");
    h.LabelDESCRIPTION = QStringLiteral("Cylinder");
    h.LabelPartNo = QStringLiteral("1376425");
    h.Kind = kind;
    h.TypeWithStroke = QStringLiteral("DSBC-32-40-PPVA");
    // The bare & is deliberate input: the HTML must contain &amp;amp; in its place, while the
    // plain text keeps the address as it is.
    h.ProductPageLink = QStringLiteral("https://w.example/p?a=1&b=2");
    // This kind has two ident codes. They are given with blanks, which the sheet drops: "QS BC 32"
    // appears as QSBC32 and "Q 2" as Q2.
    if (kind == u"XQJ") {
        h.EditID1 = QStringLiteral("QS BC 32");
        h.EditID2 = QStringLiteral("Q 2");
        h.EditID2Visible = true;
    }
    in.TableLines = {{QStringLiteral("Part no."), QStringLiteral("1376425")},
                     {QStringLiteral("PU"), QStringLiteral("1")}};
    // The position in Links decides the icon and the order: entry 2 comes first with
    // icon_file.gif, entry 8 follows with icon_cart.gif. The entries left at their defaults give
    // no row.
    in.Links[2] = {true, QStringLiteral("Datasheet"), QStringLiteral("https://w.example/ds?x=1&y=2")};
    in.Links[8] = {true, QStringLiteral("Basket"), QStringLiteral("https://w.example/ols?q=1")};
    return in;
}

// Both results are always produced together, so the HTML is received here too and dropped.
QString SheetText(const TInfoSheetInputs& in) {
    QByteArray html;
    QString text;
    PrepareHTML_and_TXTStrings(html, text, in);
    return text;
}

// The counterpart for the HTML, returned as raw bytes so that it can be compared exactly with the
// golden strings.
QByteArray SheetHtml(const TInfoSheetInputs& in) {
    QByteArray html;
    QString text;
    PrepareHTML_and_TXTStrings(html, text, in);
    return html;
}

} // namespace

class TestInfoSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("expected");
        // The end shared by all kinds: the part number, an empty line, the table as "caption :
        // value", a dashed line and the links as "title --> address". Lines end in CR LF.
        const QString tail = QStringLiteral("1376425\r\n\r\n"
                                            "Part no. : 1376425\r\nPU : 1\r\n"
                                            "------------------------------------\r\n"
                                            "Datasheet --> https://w.example/ds?x=1&y=2\r\n"
                                            "Basket --> https://w.example/ols?q=1\r\n");
        // Photo and symbol appear in the text as bare addresses, one to a line, ahead of the
        // description. Without pictures both lines are missing, with no empty line left behind.
        const QString pics = QStringLiteral("https://w.example/media/catalog/p1_378x283-j.jpg\r\n"
                                            "https://w.example/media/catalog/s1_378x283-j.jpg\r\n");
        // Kind X names the product by its type with stroke, DSBC-32-40-PPVA.
        QTest::newRow("stroke") << "X" << true
                                << pics + "Cylinder\r\n\r\nDSBC-32-40-PPVA --> https://w.example/p?a=1&b=2\r\n" + tail;
        // Kind F uses the designation, DSBC-32-40, although a type with stroke is filled in as
        // well.
        QTest::newRow("configurable") << "F" << false
                                      << "Cylinder\r\n\r\nDSBC-32-40 --> https://w.example/p?a=1&b=2\r\n" + tail;
        // With two codes the designation moves up beside the description, and each code gets its
        // own line with the same product link.
        QTest::newRow("two ident codes")
            << "XQJ" << true
            << pics + "Cylinder DSBC-32-40\r\n\r\nQSBC32 --> https://w.example/p?a=1&b=2\r\n"
                      "Q2 --> https://w.example/p?a=1&b=2\r\n" + tail;
    }
    void text() {
        QFETCH(QString, kind);
        QFETCH(bool, pictures);
        QFETCH(QString, expected);
        // The text is the same in both layouts.
        QCOMPARE(SheetText(Sheet(kind, false, pictures)), expected);
        // Compact is the only input that differs from the call above, so the layout can affect
        // nothing but the HTML.
        QCOMPARE(SheetText(Sheet(kind, true, pictures)), expected);
    }

    // All rows use the kind with two ident codes, so each golden string also contains both linked
    // codes.
    void html_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("normal") << false << true << QByteArray(GoldenNormal);
        QTest::newRow("normal, no pictures") << false << false << QByteArray(GoldenNormalBare);
        QTest::newRow("compact") << true << true << QByteArray(GoldenCompact);
    }
    void html() {
        QFETCH(bool, compact);
        QFETCH(bool, pictures);
        QFETCH(QByteArray, expected);
        // The comparison is byte for byte. Irregular spacing such as the two blanks before a
        // symbol's src, or the closing tag written as Font, is part of what is expected.
        QCOMPARE(SheetHtml(Sheet(QStringLiteral("XQJ"), compact, pictures)), expected);
    }

    void headerByTypedText_data() {
        QTest::addColumn<QString>("id1");
        QTest::addColumn<QString>("expected");
        // DSBC and the designation DSBC-32-40 both begin with DS, so the typed text itself is
        // linked, and the designation does not appear beside the description.
        QTest::newRow("same first two characters") << "DSBC" << "Cylinder\r\n\r\nDSBC -->";
        // 1376425 begins with 13 and not with DS. The designation is therefore linked instead, and
        // it also stands beside the description.
        QTest::newRow("found by part number") << "1376425" << "Cylinder DSBC-32-40\r\n\r\nDSBC-32-40 -->";
        // With nothing typed there is no separate line for a code: the link follows the
        // designation on the description's own line.
        QTest::newRow("empty: designation linked") << "" << "Cylinder DSBC-32-40 --> https://w.example/p";
    }
    void headerByTypedText() {
        QFETCH(QString, id1);
        QFETCH(QString, expected);
        TInfoSheetInputs in = Sheet(QString(), false, false);
        in.Header.EditID1 = id1;
        // Only the beginning is compared, since the rest of the sheet does not depend on the typed
        // text; a failure prints the whole sheet.
        QVERIFY2(SheetText(in).startsWith(expected), qPrintable(SheetText(in)));
    }

    // Markup in a customer's texts stays text; every href reads as the link built.
    void escapedForHtmlParser() {
        TInfoSheetInputs in = Sheet(QStringLiteral("XQJ"), false, true);
        // The description holds a tag, an ampersand and a quote, the characters that would change
        // the page if they were copied into it unescaped.
        in.Header.LabelDESCRIPTION = QStringLiteral("<b>&\"");
        in.TableLines = {{QStringLiteral("<i>Name"), QStringLiteral("a<script>")}};
        // The sheet is read back through a parser, so the checks see what a reader of the page
        // gets and not how the characters were escaped.
        const QJsonArray items = ParsedHtml(HtmlDocument(SheetHtml(in)));
        QVERIFY(items.contains(QStringLiteral("<b>&\" DSBC-32-40")));
        QVERIFY(items.contains(QStringLiteral("<i>Name")));
        QVERIFY(items.contains(QStringLiteral("a<script>")));
        // An item that is just the tag would mean that the customer's markup had been split from
        // its text and read as an element.
        QVERIFY(!items.contains(QStringLiteral("<i>")));
        // The parser turns &amp;amp; back into &, so the address must equal the one passed in,
        // neither cut short nor escaped twice.
        QVERIFY(items.contains(QStringLiteral("href=https://w.example/p?a=1&b=2")));
        QVERIFY(items.contains(QStringLiteral("href=https://w.example/ds?x=1&y=2")));
        QVERIFY(items.contains(QStringLiteral("href=https://w.example/media/catalog/p1_378x283-j.jpg")));
    }

    // Additional products keep their own links where pictures are: no pictures, a logo that
    // links nothing; a photo box that is off still lets the logo link the picture's address.
    void picturesAndLogo() {
        TInfoSheetInputs in = Sheet(QStringLiteral("A"), false, true);
        in.AdditionalProduct = true;
        // For an additional product this field holds a web address instead of a picture id, so no
        // catalogue picture may be built from it.
        in.PictureId = QStringLiteral("https://shop.example/own");
        QByteArray html = SheetHtml(in);
        QVERIFY(!html.contains("media/catalog/"));
        // The image follows the cell's opening tag directly, which proves that no link surrounds
        // the logo.
        QVERIFY(html.contains("<td valign=\"top\"><img src=\"https://files.example/icon/logo.png\"/></td>"));
        in = Sheet(QStringLiteral("X"), false, true);
        in.ShowPhoto = false;
        html = SheetHtml(in);
        QVERIFY(html.contains("<td valign=\"top\"><a href=\"https://w.example/media/catalog/p1_378x283-j.jpg\" "
                              "align=\"right\""));
        // A height of 150 belongs to the photo alone, as the symbol has 100, so this finds a photo
        // even while the symbol is still shown.
        QVERIFY(!html.contains("<img height = \"150\""));
    }

    void tableLines() {
        TExportBoxes boxes;
        boxes.CB_PartNo = true;
        boxes.CB_PackagingUnit = true;
        // Boxes 0 to 2 are checked and box 3 is not, so the four values below differ in box,
        // loaded flag and text. Only the first meets all three conditions.
        boxes.CB_AddInfoMulit[0] = boxes.CB_AddInfoMulit[1] = boxes.CB_AddInfoMulit[2] = true;
        boxes.CB_QuickData = true;
        TInfoSheetTableValues v;
        v.PartNoCaption = QStringLiteral("Part no.");
        v.PartNo = QStringLiteral("1");
        v.PackingUnitCaption = QStringLiteral("PU");
        v.EditNo = QStringLiteral("5");
        v.AddInfo[0] = {true, QStringLiteral("Info 1"), QStringLiteral("v1")};
        v.AddInfo[1] = {true, QStringLiteral("Info 2"), QString()};       // loaded, empty
        v.AddInfo[2] = {false, QStringLiteral("Info 3"), QStringLiteral("x")}; // not loaded
        // Loaded and filled, but its box is not checked, so it must stay out.
        v.AddInfo[3] = {true, QStringLiteral("Info 4"), QStringLiteral("unchecked")};
        v.CustomerKey = std::pair{QStringLiteral("Key"), QStringLiteral("K-1")};
        // A flat list of caption and value in turn. The pair with an empty caption is dropped
        // together with its value "orphan", and the pair after it must still be read correctly as
        // Stroke and 40.
        v.QuickLabels = {QStringLiteral("Size"), QStringLiteral("32"), QString(), QStringLiteral("orphan"),
                         QStringLiteral("Stroke"), QStringLiteral("40")};
        // The order counts as well: part number, packing unit, additional info, customer key, then
        // the quick data.
        const QList<std::pair<QString, QString>> expected{{"Part no.", "1"},  {"PU", "5"},       {"Info 1", "v1"},
                                                          {"Key", "K-1"},     {"Size", "32"},    {"Stroke", "40"}};
        QCOMPARE(InfoSheetTableLines(boxes, v), expected);
    }

    void boxesSurviveRestart() {
        FakeSystemInfo system;
        TExportBoxes boxes;
        // The boxes set here differ from one another in value, so a box written or read under
        // another one's key is likely to show.
        boxes.CB_Type = false;
        boxes.CB_RelDataSheet = true;
        boxes.CB_AddInfoMulit[8] = true;
        boxes.CB_QuickData = true;
        boxes.CB_Star = true;
        {
            // The first store goes out of scope before the second one opens the same path, so the
            // values read below have to come from the saved file and not from memory.
            SettingsStore store(system.SettingsFilePath());
            WriteExportBoxes(store, boxes);
            QVERIFY(store.Save());
        }
        SettingsStore store(system.SettingsFilePath());
        const TExportBoxes read = ReadExportBoxes(store);
        QCOMPARE(read.CB_Type, false);
        QCOMPARE(read.CB_RelDataSheet, true);
        QCOMPARE(read.CB_AddInfoMulit[8], true);
        // The neighbour of the checked box 8 must stay false, which would reveal an index shifted
        // by one.
        QCOMPARE(read.CB_AddInfoMulit[7], false);
        QCOMPARE(read.CB_QuickData, true);
        QCOMPARE(read.CB_Star, true);
        // This box was not set above, so the value true is its default, and it has to survive as
        // well.
        QCOMPARE(read.CB_PackagingUnit, true);
        // Reads the file under the literal key, spelling included, because settings already saved
        // are found only under that name. The default is false, so a missing key fails the test.
        QCOMPARE(store.ReadBool(QStringLiteral("MulitSelect25"), false), true);
    }
};

QTEST_GUILESS_MAIN(TestInfoSheet)
#include "tst_info_sheet.moc"
