// The services of the search: the product-key check, the material-information request (its
// XML, its indenting, the online exchange with a real server on 127.0.0.1 and the offline
// branch) and the product-key lookup in the spare-parts backend.
#include "service_test_support.h"
#include "core/services/ident_code_check.h"
#include "core/services/material_info_lookup.h"
#include "core/services/mis_request_xml.h"
#include "core/services/product_key_lookup.h"
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Handed to the request as the gateway's key; the server side must see it again, unchanged, as the
// whole Authorization header.
const QString Key = QStringLiteral("Tq4hLm8ZxR2vNc7BpW5dKs3YfJ6gHa9E");
// Kept short because the rows answered with CannedResponse::Never() end only when a time-out runs
// out, and each such row waits for it in full.
constexpr HttpTimeouts QuickTimeouts{2000ms, 400ms};

// Written without any indentation, so a result equal to PrettyPrintXml(MisAnswer) shows that the
// request code did the indenting. The online, the offline and the value tests all start from this
// text.
const QByteArray MisAnswer =
    "<?xml version=\"1.0\"?><Envelope><Response><Optimal>0000100003</Optimal><Variant>100004</Variant>"
    "<Part1>VTUG-10-B</Part1><Part2>AB-5</Part2></Response></Envelope>";

// The value of an XPath in an XML text, read by xmllint when it is installed, else by pugixml.
QString XPathValue(const QString& xml, const QString& path) {
    // Both ways must give the same value, so a path used here has to stay within what xmllint and
    // SelectNodeText both understand.
    if (!HaveTool(QStringLiteral("xmllint")))
        return SelectNodeText(path, xml);
    // string() yields the text of the first match and an empty text when nothing matches. A
    // missing element and an empty one therefore look alike here; CountOf tells them apart. The
    // "-" makes xmllint read the XML from its standard input.
    const ToolResult result =
        RunTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("string(%1)").arg(path),
                                            QStringLiteral("-")}, xml.toUtf8());
    QString value = QString::fromUtf8(result.out);
    // One line feed at most is taken off, so a line feed belonging to the value itself stays.
    if (value.endsWith(u'\n'))
        value.chop(1); // xmllint ends its output with a line feed
    return value;
}

// The number of nodes that match the path. Tests use it to prove that an element is gone, which
// XPathValue cannot show.
int CountOf(const QString& xml, const QString& path) {
    if (!HaveTool(QStringLiteral("xmllint"))) {
        pugi::xml_document document;
        LoadXmlText(document, xml);
        return int(document.select_nodes(path.toUtf8().constData()).size());
    }
    const ToolResult result = RunTool(
        QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("count(%1)").arg(path), QStringLiteral("-")},
        xml.toUtf8());
    return QString::fromUtf8(result.out).trimmed().toInt();
}

// An offline server that records what it was asked.
class FakeOfflineMis final : public TOfflineMisServer {
public:
    // Counted because the request is expected to start the server again each time, not once for
    // all requests.
    void Start() override { ++starts; }
    void Stop() override {}
    // Keeps the request exactly as handed over, so that it can be compared with what
    // BuildMaterialInfoRequest gives, and returns the answer as it stands, not indented.
    QString Call(const QString& requestXml) override {
        requests << requestXml;
        return answer;
    }
    int starts = 0;
    QStringList requests;
    QString answer = QString::fromLatin1(MisAnswer);
};

// Elements nested `levels` deep: <a><a>...</a></a>.
QString Nested(int levels) {
    // Seven characters a level: Nested(2) is <a><a></a></a>, and Nested(2000) has 14,000. The
    // innermost element is empty.
    return QStringLiteral("<a>").repeated(levels) + QStringLiteral("</a>").repeated(levels);
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// "_data", which supplies its rows. QFETCH then reads a column by name, so names and types must
// agree between the two.
class TestIdentificationServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Product keys -------------------------------------------------------------------------

    void checkIdentCode_data() {
        // The results: 0 for a valid key, -1 for a wrong length, -2 for a character that is not
        // allowed, -3 for a wrong check character.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("result");
        QTest::newRow("zeros") << "00000000000" << 0;
        QTest::newRow("one ... one") << "10000000001" << 0;
        QTest::newRow("mixed") << "3F7K9M2P4QQ" << 0;
        // Fourteen characters as typed, eleven once the outer blanks are gone. A length check
        // before the trimming would give -1 here.
        QTest::newRow("blanks and lower case") << "  3f7k9m2p4qq " << 0;
        QTest::newRow("wrong check character") << "10000000002" << -3;
        // The last place is judged only as a check character: an A there gives -3, while the same
        // A in the eighth place, in the row "a vowel", gives -2.
        QTest::newRow("check character outside the alphabet") << "1000000000A" << -3;
        QTest::newRow("ten characters") << "1000000000" << -1;
        QTest::newRow("twelve characters") << "100000000001" << -1;
        QTest::newRow("a vowel") << "3F7K9M2A4QQ" << -2;
        QTest::newRow("a dash") << "3F7K9M2-4QQ" << -2;
    }
    void checkIdentCode() {
        QFETCH(QString, code);
        QFETCH(int, result);
        QCOMPARE(CheckIdentCode(code), result);
    }

    // --- Request XML ----------------------------------------------------------------------------

    void requestFromTheTemplate() {
        TMisRequestXmlBuilder builder;
        QVERIFY(builder.Template.startsWith(QLatin1String("<?xml version=\"1.0\"?>")));
        // Characters with a meaning in XML: they must be escaped on the way in, or the request
        // would no longer parse and the value read back below would differ.
        builder.Part1 = QStringLiteral("VTUG-10 <&>");
        const QString built = builder.BuildXml();
        // The builder keeps the declaration of its template; it is BuildMaterialInfoRequest that
        // sends the text without it.
        QVERIFY(built.startsWith(QLatin1String("<?xml version=\"1.0\"?>")));

        // What goes out: indented, no declaration, an empty field's element gone.
        const QString request = BuildMaterialInfoRequest(QString(), builder.Part1, QString());
        QVERIFY(!request.contains(QLatin1String("<?xml")));
        QVERIFY(request.contains(QLatin1String("\n  <Request>")));
        QCOMPARE(XPathValue(request, "/Envelope/Data/Ordercode/Part1"), QStringLiteral("VTUG-10 <&>"));
        // Counted, not read: an empty Part2 left in the request would also read as an empty text.
        QCOMPARE(CountOf(request, "/Envelope/Data/Ordercode/Part2"), 0);
        QCOMPARE(CountOf(request, "/Envelope/Data/Materials/Requested"), 0);
        // Only the empty field itself is removed. Its parent Materials stays, although nothing is
        // left in it.
        QCOMPARE(CountOf(request, "/Envelope/Data/Materials"), 1);
        QCOMPARE(CountOf(request, "/Envelope/Request/Value"), 4);
        // XPath counts from 1, so this is the third of the four values.
        QCOMPARE(XPathValue(request, "/Envelope/Request/Value[3]"), QStringLiteral("Characteristics"));

        // The arguments are the material number, Part1 and Part2, in this order. With all three
        // filled, no element is dropped.
        const QString all = BuildMaterialInfoRequest(QStringLiteral("8047915"), QStringLiteral("A"), QStringLiteral("B"));
        QCOMPARE(XPathValue(all, "/Envelope/Data/Materials/Requested"), QStringLiteral("8047915"));
        QCOMPARE(XPathValue(all, "/Envelope/Data/Ordercode/Part2"), QStringLiteral("B"));
    }

    void badTemplatesAndPaths() {
        TMisRequestXmlBuilder builder;
        // Never closed, so it fails while being parsed. The next template parses but has another
        // root element, which is a different error with its own message.
        builder.Template = QStringLiteral("<Envelope>");
        QCOMPARE(Catch([&] { builder.BuildXml(); }).message, QStringLiteral("Invalid MIS request XML"));
        builder.Template = QStringLiteral("<Other/>");
        QCOMPARE(Catch([&] { builder.BuildXml(); }).message, QStringLiteral("Invalid call XML, cannot update"));

        pugi::xml_document document;
        // In turn: no path at all, a slash without a name, no leading slash, and an empty step
        // between two slashes.
        for (const char* path : {"", "/", "Envelope", "/Envelope//Part1"})
            QCOMPARE(Catch([&] { CreateNodePath(document, QLatin1String(path)); }).message,
                     QStringLiteral("Invalid node path"));
        // None of the three levels exists yet; all are created and the last one is returned.
        const pugi::xml_node made = CreateNodePath(document, QStringLiteral("/A/B/C"));
        QCOMPARE(QString::fromUtf8(made.name()), QStringLiteral("C"));
        // Nothing to remove is reported as false, not as an error.
        QVERIFY(!RemoveNodePath(document, QStringLiteral("/A/X")));
        SetNodePathText(document, QStringLiteral("/A/B/C"), QStringLiteral("one"));
        // Setting a text twice replaces it. It is read from A, two levels above C, so XmlNodeText
        // also takes in the text of nested elements.
        SetNodePathText(document, QStringLiteral("/A/B/C"), QStringLiteral("two"));
        QCOMPARE(XmlNodeText(document.child("A")), QStringLiteral("two"));
        // An empty text removes the element instead of emptying it, and leaves the parent B. This
        // is the rule by which empty fields vanish from the request.
        SetNodePathText(document, QStringLiteral("/A/B/C"), QString());
        QVERIFY(!document.child("A").child("B").child("C"));
        QVERIFY(document.child("A").child("B"));
    }

    void prettyPrint() {
        // Blanks alone count as no document and give an empty text; they are not a parse error
        // like the broken XML further down.
        QCOMPARE(PrettyPrintXml(QStringLiteral("   ")), QString());
        // What the layout fixes: no declaration, two blanks a level, an element with only text on
        // one line, comments kept, a blank before the slash of an empty element, and a line feed
        // at the end.
        QCOMPARE(PrettyPrintXml(QStringLiteral("<?xml version=\"1.0\"?><a><b>x</b><!--c--><d/></a>")),
                 QStringLiteral("<a>\n  <b>x</b>\n  <!--c-->\n  <d />\n</a>\n"));
        QCOMPARE(Catch([] { PrettyPrintXml(QStringLiteral("<a><b></a>")); }).className, QStringLiteral("EProgramError"));
        // Indented, a document of that many levels would be written with more than that many
        // blanks on each line: one beyond the limit is refused, one at it written.
        QVERIFY(PrettyPrintXml(Nested(kXmlIndentDepthLimit))
                    .contains(QString(2 * (kXmlIndentDepthLimit - 1), u' ') + u'<'));
        const Caught deep = Catch([] { PrettyPrintXml(Nested(kXmlIndentDepthLimit + 1)); });
        QCOMPARE(deep.className, QStringLiteral("EProgramError"));
        QCOMPARE(deep.message, QStringLiteral("The XML nests deeper than 256 levels"));
    }

    // --- The material-information request --------------------------------------------------------

    void materialInfoOnline_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("never");
        QTest::addColumn<QString>("expected");
        QTest::newRow("answer") << 200 << MisAnswer << false << PrettyPrintXml(QString::fromLatin1(MisAnswer));
        // An error reported inside well-formed XML is still an answer: it is indented and passed
        // on, and the caller has to look into it.
        QTest::newRow("the service's own error") << 200 << QByteArray("<Answer><Status>ERROR</Status></Answer>")
                                                 << false << "<Answer>\n  <Status>ERROR</Status>\n</Answer>\n";
        // An empty body stays empty and does not become "ERROR", in line with PrettyPrintXml for a
        // blank text.
        QTest::newRow("empty answer") << 200 << QByteArray() << false << "";
        QTest::newRow("not XML") << 200 << QByteArray("Service unavailable") << false << "ERROR";
        // Indented, a line of blanks for every level: 16 MB of them for this answer of 14 KB, tens
        // of gigabytes for one of a megabyte.
        QTest::newRow("nested 2,000 deep") << 200 << Nested(2000).toUtf8() << false << "ERROR";
        // The body is valid XML, so it is the status alone that leads to "ERROR".
        QTest::newRow("status 500") << 500 << QByteArray("<x/>") << false << "ERROR";
        // The server never replies here, so the status and the body of this row are not used.
        QTest::newRow("time-out") << 200 << MisAnswer << true << "ERROR";
    }
    void materialInfoOnline() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, never);
        QFETCH(QString, expected);
        TestHttpServer server;
        CannedResponse response = status == 200 ? CannedResponse::Ok(body, "application/xml")
                                                : CannedResponse::Status(status, "Internal Server Error", body);
        // Set before the request goes out, since the exchange below runs to its end within the one
        // call.
        server.SetResponse(never ? CannedResponse::Never() : response);
        HttpClient client(QuickTimeouts);
        TMaterialInfoSource source;
        // Only the address is stored, so the client has to live as long as the source is used.
        source.Transport = &client;
        // The base ends with a slash and the path recorded below has no doubled one: the service
        // path is appended without a slash of its own.
        source.Services.ApiGateway = server.Url(QStringLiteral("/gateway/"));
        source.Services.ApiKey = Key;
        bool unanswered = false;
        QCOMPARE(RequestMaterialInfo(source, QString(), QStringLiteral("VTUG-10-B"), QStringLiteral("AB-5"), &unanswered),
                 expected);
        // "ERROR" alone does not tell the cases apart: status 500 and unreadable XML give it too,
        // but there the server did answer and the flag stays false.
        QCOMPARE(unanswered, never); // only an exchange without any answer

        // One request even after a time-out or a status 500: nothing is sent a second time.
        QCOMPARE(server.RequestCount(), 1);
        const RecordedRequest request = server.LastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/gateway/products/config/mis/v1/materialinfo"));
        // The bare key, with no scheme such as "Bearer" in front of it.
        QCOMPARE(request.Header("Authorization"), Key.toUtf8());
        QCOMPARE(request.Header("Content-type"), QByteArray("application/xml"));
        const QString sent = QString::fromUtf8(request.body);
        QCOMPARE(sent, BuildMaterialInfoRequest(QString(), QStringLiteral("VTUG-10-B"), QStringLiteral("AB-5")));
        QCOMPARE(XPathValue(sent, "/Envelope/Data/Ordercode/Part2"), QStringLiteral("AB-5"));
    }

    void materialInfoOffline() {
        FakeOfflineMis offline;
        TMaterialInfoSource source;
        // No Transport is set: the offline branch has to manage without an HTTP client.
        source.Offline = true;
        source.OfflineServer = &offline;
        const QString answer = RequestMaterialInfo(source, QString(), QStringLiteral("VTUG-10-B"), QString());
        QCOMPARE(answer, PrettyPrintXml(QString::fromLatin1(MisAnswer)));
        QCOMPARE(offline.starts, 1);
        // The same request text as online; only the way it travels differs.
        QCOMPARE(offline.requests, QStringList{BuildMaterialInfoRequest(QString(), QStringLiteral("VTUG-10-B"), {})});
        RequestMaterialInfo(source, QString(), QStringLiteral("X"), QString());
        QCOMPARE(offline.starts, 2); // started anew for every request

        // Here the server is not installed: every offline request is "ERROR".
        TOfflineMisNotInstalled notInstalled;
        source.OfflineServer = &notInstalled;
        // Start() throws, as the next check shows, but the request turns that into "ERROR", so its
        // caller sees the same result as for a failed online exchange.
        QCOMPARE(RequestMaterialInfo(source, QString(), QStringLiteral("X"), QString()), QStringLiteral("ERROR"));
        QVERIFY(Catch([&] { notInstalled.Start(); }).message.contains(QLatin1String("not installed")));
    }

    void answerValues() {
        const QString answer = PrettyPrintXml(QString::fromLatin1(MisAnswer));
        // Found by its name alone, although it lies two levels below the root. The leading zeros
        // stay, because the value is handled as text.
        QCOMPARE(MaterialInfoValue(answer, QStringLiteral("Optimal")), QStringLiteral("0000100003"));
        QCOMPARE(MaterialInfoValue(answer, QStringLiteral("Part1")), QStringLiteral("VTUG-10-B"));
        QCOMPARE(MaterialInfoValue(QStringLiteral("<a><Part2 /></a>"), QStringLiteral("Part2")), QString());
        // "ERROR" is not XML, yet reading a value from it gives an empty text and does not throw,
        // so a failed request can be passed straight in.
        QCOMPARE(MaterialInfoValue(QStringLiteral("ERROR"), QStringLiteral("Optimal")), QString());
    }

    // --- The spare-parts backend -----------------------------------------------------------------

    void productKeyLookup_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        // Single-quoted attributes and an apostrophe in a value: read as they came.
        const QByteArray known =
            "<?xml version='1.0' encoding='UTF-8'?>\r\n<xKXB:Document xmlns:xKXB='urn:x'>\r\n"
            "<xKXB:ApplicationParameter><xKXBDocument>"
            "<xKXBDataset Name='Other'><DATAPACKET><ROWDATA><ROW PARTNO_='1'/></ROWDATA></DATAPACKET></xKXBDataset>"
            "<xKXBDataset Name='Parts'><DATAPACKET><ROWDATA><ROW PARTNO_='8047915'/></ROWDATA></DATAPACKET></xKXBDataset>"
            "<Main_InputProductKey Value=\"VTUG-10-'B'\"/><Main_Input2ProductKey Value='AB-5'/>"
            "</xKXBDocument></xKXB:ApplicationParameter></xKXB:Document>";
        // It has a product key input but no part number, and counts as not found: the part number
        // decides.
        const QByteArray noPart =
            "<xKXB:Document><xKXB:ApplicationParameter><xKXBDocument>"
            "<Main_InputProductKey Value='X'/></xKXBDocument></xKXB:ApplicationParameter></xKXB:Document>";
        // The dataset named Other comes first and holds part number 1. Getting 8047915 shows that
        // the dataset is chosen by its name, not by its position.
        QTest::newRow("known") << known << 200 << "8047915|VTUG-10-'B'|AB-5";
        QTest::newRow("no part number") << noPart << 200 << "not found";
        // The body is the complete answer of the row "known", so only the status can make this one
        // fail.
        QTest::newRow("not found") << known << 404 << "not found";
        QTest::newRow("not XML") << QByteArray("<html>") << 200 << "not found";
        // Status 0 is this test's own mark for a server that never replies.
        QTest::newRow("time-out") << QByteArray() << 0 << "not found";
    }
    void productKeyLookup() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, expected);
        TestHttpServer server;
        if (status == 0)
            server.SetResponse(CannedResponse::Never());
        else if (status == 200)
            server.SetResponse(CannedResponse::Ok(answer, "text/xml"));
        else
            server.SetResponse(CannedResponse::Status(status, "Not Found", answer));
        HttpClient client(QuickTimeouts);
        const TProductKeyAnswer found =
            LookUpProductKey(client, server.Url(QStringLiteral("/")), QStringLiteral("3F7K9M2P4QQ"),
                             QStringLiteral("Zembrix/2026.12 (DEU; id)"));
        // Folded into one text so that a single column can hold the expected result. The other
        // fields are read only when Found is set.
        const QString described =
            found.Found ? QStringList({found.PartNo, found.Input1, found.Input2}).join(u'|') : QStringLiteral("not found");
        QCOMPARE(described, expected);
        // Checked for the failing rows as well: the request must be the same whatever comes back,
        // and it is recorded even when it is left unanswered.
        const RecordedRequest request = server.LastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml"));
        QCOMPARE(request.query, QByteArray("item1=3F7K9M2P4QQ"));
        QCOMPARE(request.Header("User-Agent"), QByteArray("Zembrix/2026.12 (DEU; id)"));
    }

    void productKeyLinks() {
        TProductKeyLinkInputs inputs;
        inputs.WebBase = QStringLiteral("https://www.kavlo.example/");
        // Country first, then language. The search link takes it as it is, while the spare-parts
        // link needs it turned round, as de_ch.
        inputs.LangPath = QStringLiteral("ch/de");
        // Starts with an ampersand because both links already have a query by the time it is
        // appended.
        inputs.CampaignSuffixAmp = QStringLiteral("&zbcid=7");
        inputs.SearchForCaption = QStringLiteral("Search for");
        inputs.CopyWord = QStringLiteral("Kopieren");
        inputs.SearchFieldHint = QStringLiteral("Part number, type or ID");
        const TProductKeyLinks links = BuildProductKeyLinks(QStringLiteral("3F7K9M2P4QQ"), inputs);
        QCOMPARE(links.SearchCaption, QStringLiteral("Search for Product Key >3F7K9M2P4QQ< Online"));
        QCOMPARE(links.SearchLink, QStringLiteral("https://www.kavlo.example/ch/de/search/?text=3F7K9M2P4QQ"
                                                  "&tab=DOWNLOADS&supportPortalTab=technical_documentation&zbcid=7"));
        QCOMPARE(links.SparePartsLink,
                 QStringLiteral("https://www.kavlo.example/spc/de_ch/SparePartsCatalogue/?search=3F7K9M2P4QQ&zbcid=7"));
        // Both menu captions are built on the search caption, so a change to that one carries over
        // to them.
        QCOMPARE(links.CopyCaption, links.SearchCaption + QStringLiteral(" -> Kopieren"));
        QCOMPARE(links.ExplorerCaption, links.SearchCaption + QStringLiteral(" -> Internet Explorer"));
        QCOMPARE(links.SearchButtonHint, QStringLiteral("Part number, type or ID (Support Portal):\n3F7K9M2P4QQ"));
    }

    void encodeQueryValue() {
        // A blank becomes a plus sign, as in form data, not %20.
        QCOMPARE(EncodeQueryValue(QStringLiteral("a b")), QStringLiteral("a+b"));
        // Encoded byte by byte from UTF-8: U+00E4 is the two bytes C3 and A4.
        QCOMPARE(EncodeQueryValue(QStringLiteral("ä")), QStringLiteral("%C3%A4"));
        QCOMPARE(EncodeQueryValue(QStringLiteral("~!'()*-._Az9")), QStringLiteral("~!'()*-._Az9"));
        // Left as they are, & and = would split the query, and a plus sign would be read back as a
        // blank.
        QCOMPARE(EncodeQueryValue(QStringLiteral("&=+/")), QStringLiteral("%26%3D%2B%2F"));
    }
};

QTEST_GUILESS_MAIN(TestIdentificationServices)
#include "tst_identification_services.moc"
