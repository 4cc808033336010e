// The configurator's core: the silent check's call XML, its form encoding and its exchange with
// a real server on 127.0.0.1; the window's parameter XML and the reading of its results.
#include "core/services/config_online.h"
#include "core/services/configurator_parameters.h"
#include "core/services/cpp_offline.h"
#include "core/services/service_requests.h"
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "service_test_support.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Both limits are two seconds, since the peer is a server on the same machine: an exchange that
// gets no answer ends soon and fails its test instead of holding up the run.
constexpr HttpTimeouts QuickTimeouts{2000ms, 2000ms};

// The answer to a successful silent check. The tests read back MatNo 8000123 and the first order
// code from it, so a change here must be repeated in silentCallRequest and silentCallStatus.
const QByteArray SilentAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Items><Item_Kavlo><MatNo>8000123</MatNo><SAP_Configuration>"
    "<OrderCode_01>DSBC-32-100-PPVA-N3</OrderCode_01><OrderCode_02>+K3</OrderCode_02></SAP_Configuration>"
    "</Item_Kavlo></Items>";

// The SD_ITEM part of a silent call XML.
QString SdItem(const QString& xml) {
    // The closing bracket is left out of the search text on purpose, so that both "<SD_ITEM>" and
    // the empty form "<SD_ITEM/>" are found.
    const qsizetype from = xml.indexOf(QLatin1String("<SD_ITEM"));
    const qsizetype to = xml.indexOf(QLatin1String("</SD_ITEM>"));
    if (from < 0)
        return {};
    // Cuts from the start of the tag up to and including "/>". For "<SD_ITEM/>" the "/>" stands 8
    // characters after the start, so 8 + 2 = 10 characters are taken, the whole element.
    if (to < 0) // an empty SD_ITEM
        return xml.mid(from, xml.indexOf(QLatin1String("/>"), from) + 2 - from);
    // The 10 is the length of "</SD_ITEM>", which belongs to the part returned. In
    // "<SD_ITEM>A</SD_ITEM>" the end tag starts 10 characters in, so 10 + 10 = 20 characters come
    // back.
    return xml.mid(from, to + 10 - from);
}

// xmllint's verdict on a text: empty when it is well-formed, else its complaint.
QString XmlLintProblem(const QByteArray& xml) {
    // On a machine without xmllint the check is skipped: the empty text equals what the callers
    // compare with, so the tests can still run there. The verdict then says nothing about the XML.
    if (!HaveTool(QStringLiteral("xmllint")))
        return {};
    // "--noout" keeps xmllint from printing the parsed document, and "-" makes it read the text
    // from standard input, so no temporary file is needed.
    const ToolResult result =
        RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, xml);
    return result.ok ? QString() : QString::fromUtf8(result.err);
}

// A form body decoded by Python's own form decoding.
QString PythonFormValue(const QByteArray& body, const QString& name) {
    // A decoder that shares no code with FormUrlEncode, so a mistake in the encoding can't be
    // cancelled out by the same mistake in the decoding. The name is pasted into the Python source
    // between single quotes and must therefore hold no quote or backslash. A name that is missing
    // from the body, or a raw byte beyond ASCII, makes the script fail before it writes, and the
    // caller then compares with an empty text.
    const ToolResult result = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import sys, urllib.parse; d = urllib.parse.parse_qs(sys.stdin.buffer.read().decode('ascii'), "
             "keep_blank_values=True); sys.stdout.buffer.write(d['%1'][0].encode('utf-8'))")
             .arg(name)},
        body);
    return QString::fromUtf8(result.out);
}

// An offline configurator that answers with a fixed JSON text and counts the servers alive.
class FakeOfflineConfigurator final : public TOfflineConfiguratorServer {
public:
    // The JSON text that both calls hand back; a test sets it before it makes the call.
    QString answer;
    // Goes up in Open and down in Close, so it shows whether starts and stops are balanced: 1
    // while one server is held, 0 after its release, and negative if it were released twice.
    int alive = 0;
    // Counts the openings and doesn't go down again. Together with alive it tells a restart
    // (opened 2, alive 1) from a second start that did nothing (opened 1, alive 1).
    int opened = 0;
    QStringList calls; // "Configure" or "ConfigureSilent" + the flags, the call XML, the items XML

protected:
    void Open() override {
        ++opened;
        ++alive;
    }
    void Close() noexcept override { --alive; }
    QString CallConfigure(const QString& callXml, const QString& itemsXml) override {
        // A call adds three entries in a fixed order, so entries 0 to 2 belong to the first call.
        // offlineStatus reads them by these positions.
        calls << QStringLiteral("Configure") << callXml << itemsXml;
        return answer;
    }
    QString CallConfigureSilent(const QString& callXml, const QString& itemsXml, bool flag1, bool flag2,
                                bool flag3) override {
        // The flags are turned into digits in the order of the parameters: false, true, false
        // gives "ConfigureSilent 010".
        calls << QStringLiteral("ConfigureSilent %1%2%3").arg(int(flag1)).arg(int(flag2)).arg(int(flag3))
              << callXml << itemsXml;
        return answer;
    }
};

// Builds the JSON an offline configurator answers with. Nothing is quoted or escaped for the
// caller except the quotes around the message: itemsXml must be a complete JSON value ("null" or a
// text with its quotes), and errors is the inside of the array. Answer(2, "X", "null", "\"a\",
// \"b\"") gives {"status": 2, "message": "X", "itemsXml": null, "errors": ["a", "b"]}.
QString Answer(int status, const QString& message, const QString& itemsXml, const QString& errors) {
    // The three texts go in through one arg call, which fills %2 to %4 in a single pass. With
    // chained calls, a "%3" inside the message would be taken for a place to fill.
    return QStringLiteral("{\"status\": %1, \"message\": \"%2\", \"itemsXml\": %3, \"errors\": [%4]}")
        .arg(status)
        .arg(message, itemsXml, errors);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot with the ending "_data" runs before
// its namesake and fills the table that the test then reads row by row. QFETCH finds a column by
// its name and type, so both slots must be changed together. The class has no fields: every test
// builds its own server, client or builder, and none depends on what another one left behind.
class TestConfigurator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Form encoding of the call XML ---------------------------------------------------------

    void formUrlEncode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        // A blank becomes "+", which is why a real plus sign in the next row has to be escaped:
        // left as it is, it would be read back as a blank.
        QTest::newRow("blank") << "a b" << QByteArray("a+b");
        QTest::newRow("plus") << "+" << QByteArray("%2B");
        QTest::newRow("ampersand, less") << "&<>" << QByteArray("%26%3C%3E");
        // These characters go out unchanged. The semicolon among them matters for escaped XML,
        // where "&amp;" becomes "%26amp;" and not "%26amp%3B".
        QTest::newRow("kept punctuation") << "!$'()*,-./:;=?@_`~" << QByteArray("!$'()*,-./:;=?@_`~");
        QTest::newRow("quote, hash, percent") << "\"#%" << QByteArray("%22%23%25");
        QTest::newRow("brackets, braces") << "[\\]^{|}" << QByteArray("%5B%5C%5D%5E%7B%7C%7D");
        // Tab, CR and LF are escaped, but DEL (0x7F) passes through as a raw byte.
        QTest::newRow("controls, DEL") << QString::fromLatin1("\t\r\n\x7f") << QByteArray("%09%0D%0A\x7f");
        // Characters beyond ASCII are turned into UTF-8 first, and each byte is then escaped with
        // upper-case digits: U+00E4 is the bytes C3 A4, and the euro sign in the next row takes
        // three.
        QTest::newRow("umlaut") << QStringLiteral("\u00e4") << QByteArray("%C3%A4");
        QTest::newRow("euro") << QStringLiteral("\u20ac") << QByteArray("%E2%82%AC");
        QTest::newRow("letters, digits") << "AZaz09" << QByteArray("AZaz09");
    }
    void formUrlEncode() {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(FormUrlEncode(text), encoded);
    }

    // --- The silent call XML -------------------------------------------------------------------

    void silentCallXml_data() {
        QTest::addColumn<QString>("headMatNo");
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<QString>("oid");
        QTest::addColumn<QString>("sdItem");
        QTest::newRow("two codes")
            << ""
            << "A"
            << "B"
            << ""
            << "<SD_ITEM><ORDERCODE_01>A</ORDERCODE_01><ORDERCODE_02>B</ORDERCODE_02></SD_ITEM>";
        // An empty field leaves its element out altogether; it does not write an empty one.
        QTest::newRow("no code 2") << ""
                                   << "A"
                                   << ""
                                   << ""
                                   << "<SD_ITEM><ORDERCODE_01>A</ORDERCODE_01></SD_ITEM>";
        // The elements come in a fixed order, the codes, then OID, then HEADMATNO, whatever the
        // order in which the fields were set; the test sets HeadMatNo first.
        QTest::newRow("all four")
            << "8000123"
            << "A"
            << "B"
            << "O1"
            << "<SD_ITEM><ORDERCODE_01>A</ORDERCODE_01><ORDERCODE_02>B</ORDERCODE_02><OID>O1</OID>"
               "<HEADMATNO>8000123</HEADMATNO></SD_ITEM>";
        // With no field set, the SD_ITEM element itself stays, in its empty form. This is the case
        // for which SdItem looks for "/>".
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "<SD_ITEM/>";
        QTest::newRow("escaped") << ""
                                 << "A&B<C"
                                 << ""
                                 << ""
                                 << "<SD_ITEM><ORDERCODE_01>A&amp;B&lt;C</ORDERCODE_01></SD_ITEM>";
    }
    void silentCallXml() {
        QFETCH(QString, headMatNo);
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        QFETCH(QString, oid);
        QFETCH(QString, sdItem);
        config_online::TCallXmlBuilder builder;
        builder.HeadMatNo = headMatNo;
        builder.OrderCode1 = code1;
        builder.OrderCode2 = code2;
        builder.Oid = oid;
        const QString xml = builder.BuildXml();
        QVERIFY(
            xml.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")));
        // The call's fixed part, the same for every row: no field of the builder set here changes
        // it.
        QVERIFY(xml.contains(QLatin1String(
            "<SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL><CALLERID>ZBP</CALLERID></SY_INFOS>")));
        // The part is compared as text, not as parsed XML, so the order of the elements, the
        // escaping and the lack of white space between them are all fixed by this test.
        QCOMPARE(SdItem(xml), sdItem);
        QCOMPARE(XmlLintProblem(xml.toUtf8()), QString());
    }

    void silentCallXmlBadTemplates() {
        config_online::TCallXmlBuilder builder;
        // This template is not well-formed, while "<Other/>" below is well-formed but lacks the
        // expected structure; the two cases have messages of their own. The same builder serves
        // for both, so the template must be read anew at each BuildXml and a failed build must not
        // spoil the next one.
        builder.Template = QStringLiteral("<a>");
        QCOMPARE(Catch([&] { builder.BuildXml(); }).message, QStringLiteral("Invalid call XML"));
        builder.Template = QStringLiteral("<Other/>");
        QCOMPARE(Catch([&] { builder.BuildXml(); }).message,
                 QStringLiteral("Invalid call XML, cannot update"));
    }

    // --- The exchange ---------------------------------------------------------------------------

    void silentCallRequest() {
        TestHttpServer server;
        // The response must be set before the call, which waits for it. It is labelled text/plain
        // although it holds XML: the result must be accepted by its content, not by its declared
        // type.
        server.SetResponse(CannedResponse::Ok(SilentAnswer, "text/plain"));
        HttpClient client(QuickTimeouts);
        QString result;
        // One code that tries everything at once: blanks at both ends, which must be trimmed, a
        // blank inside, which must stay, a plus sign, two characters that XML escapes, an umlaut
        // and a slash.
        const QString code1 = QStringLiteral("  DSBC 32+&<\u00e4/x ");
        QVERIFY(CallConfigOnlineSilent(client, server.Url(QStringLiteral("/cpp/npc-csl/NpcCslSilent.do")), {},
                                       code1, QStringLiteral("K3"), {}, result));
        QCOMPARE(SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_01"), result),
                 QStringLiteral("DSBC-32-100-PPVA-N3"));

        const RecordedRequest request = server.LastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/cpp/npc-csl/NpcCslSilent.do"));
        QCOMPARE(request.Header("Content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.Header("Cache-Control"), QByteArray("no-cache"));
        QVERIFY(!request.HasHeader("Authorization"));
        // The program sets no agent; what arrives is the network layer's own.
        QCOMPARE(request.Header("User-Agent"), LayerDefaultAgent());
        // The names are compared with their exact spelling and in the order sent, so
        // "Content-Type" in place of "Content-type" would fail the test.
        const QList<QByteArray> names = request.HeaderNames();
        QVERIFY(names.indexOf("Content-type") < names.indexOf("Cache-Control"));
        // Leaves out the headers that the network layer adds by itself; what remains must be
        // exactly the two the program sets. A header added to the call by accident shows up here.
        QList<QByteArray> own;
        for (const QByteArray& name : names)
            if (!QList<QByteArray>{"Host", "Content-Length", "Connection", "Accept-Encoding",
                                   "Accept-Language", "User-Agent"}
                     .contains(name))
                own << name;
        QCOMPARE(own, (QList<QByteArray>{"Content-type", "Cache-Control"}));

        // The start of the XML declaration after form encoding: "<" and the quotes are escaped,
        // the blank is a "+", while "?" and "=" stay as they are.
        QVERIFY(request.body.startsWith("callxml=%3C?xml+version=%221.0%22"));
        // Two encodings lie on top of each other, XML first and the form second: "&" becomes
        // "&amp;" and then "%26amp;", and "<" ends as "%26lt;". The "%3C" right after the "x" is
        // the start of the closing tag, which proves that the trailing blank is gone.
        QVERIFY(request.body.contains("DSBC+32%2B%26amp;%26lt;%C3%A4/x%3C"));
        const QString xml = PythonFormValue(request.body, QStringLiteral("callxml"));
        QCOMPARE(XmlLintProblem(xml.toUtf8()), QString());
        // The way back: once the form and the XML are both decoded, the code is the one passed in,
        // less its outer blanks.
        QCOMPARE(SelectNodeText(QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01"), xml),
                 QStringLiteral("DSBC 32+&<\u00e4/x"));
        QCOMPARE(SdItem(xml), QStringLiteral("<SD_ITEM><ORDERCODE_01>DSBC 32+&amp;&lt;\u00e4/x</ORDERCODE_01>"
                                             "<ORDERCODE_02>K3</ORDERCODE_02></SD_ITEM>"));
    }

    void silentCallStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // "true", "false" or the message raised
        QTest::newRow("200 XML") << 200 << QByteArray("OK") << SilentAnswer << "true";
        // 409 and 417 are ordinary refusals: the call returns false and raises nothing. The 404
        // below is an error, and its message holds the status and the reason but not the body.
        QTest::newRow("409") << 409 << QByteArray("Conflict") << QByteArray("<x/>") << "false";
        QTest::newRow("417") << 417 << QByteArray("Expectation Failed") << QByteArray() << "false";
        QTest::newRow("404") << 404 << QByteArray("Not Found") << QByteArray("<x/>")
                             << "Config silent call error: 404 Not Found";
        // With status 200 the message also quotes the body, as the status alone wouldn't show what
        // was wrong with the answer.
        QTest::newRow("200 not XML") << 200 << QByteArray("OK") << QByteArray("<html>busy")
                                     << "Config silent call error: 200 OK: <html>busy";
        // The message keeps its ": " although no body follows, so the expected text ends with a
        // blank.
        QTest::newRow("200 empty") << 200 << QByteArray("OK") << QByteArray()
                                   << "Config silent call error: 200 OK: ";
        // Well-formed, yet no configuration result: a proxy's page, the service's own error.
        QTest::newRow("200 XHTML page")
            << 200 << QByteArray("OK") << QByteArray("<html><body>busy</body></html>")
            << "Config silent call error: 200 OK: <html><body>busy</body></html>";
        QTest::newRow("200 other root") << 200 << QByteArray("OK") << QByteArray("<Error>no session</Error>")
                                        << "Config silent call error: 200 OK: <Error>no session</Error>";
    }
    void silentCallStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestHttpServer server;
        CannedResponse response = CannedResponse::Status(status, reason, body);
        response.headers.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("text/html"))); // read as XML all the same
        server.SetResponse(response);
        HttpClient client(QuickTimeouts);
        // A marker that shows whether the call wrote to its result. It must survive a refusal and
        // an error; a successful call replaces it.
        QString result = QStringLiteral("untouched");
        bool accepted = false;
        // If the call raises, the assignment doesn't happen and accepted stays false; the outcome
        // is then judged by what was caught.
        const Caught caught = Catch([&] {
            accepted = CallConfigOnlineSilent(client, server.Url(QStringLiteral("/s")), {},
                                              QStringLiteral("A"), {}, {}, result);
        });
        if (outcome == QLatin1String("true")) {
            QCOMPARE(caught.className, QStringLiteral("none"));
            QVERIFY(accepted);
            QCOMPARE(SelectNodeText(QStringLiteral("/Items/Item_Kavlo/MatNo"), result),
                     QStringLiteral("8000123"));
        } else if (outcome == QLatin1String("false")) {
            QCOMPARE(caught.className, QStringLiteral("none"));
            QVERIFY(!accepted);
            QCOMPARE(result, QStringLiteral("untouched"));
        } else {
            // ClassOf tries EProgramError as the last of its classes, so this name also means that
            // the error was none of the more specific ones before it.
            QCOMPARE(caught.className, QStringLiteral("EProgramError"));
            QCOMPARE(caught.message, outcome);
            QCOMPARE(result, QStringLiteral("untouched"));
        }
    }

    // --- The one XML escaping -------------------------------------------------------------------

    void escapeXmlText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "DSBC-32 'x'"
                               << "DSBC-32 'x'";
        // Quotes are escaped so that the same function can serve for attribute values; a ">"
        // standing alone is left as it is, and so are the apostrophes in the row above.
        QTest::newRow("specials") << "a&b<c\"d>e"
                                  << "a&amp;b&lt;c&quot;d>e";
        // XML forbids "]]>" in character data, so the ">" is escaped right after two closing
        // brackets. The second "]>" has just one bracket and stays.
        QTest::newRow("cdata end") << "x]]>y]>"
                                   << "x]]&gt;y]>";
        // XML 1.0 allows no control characters below the blank except tab, CR and LF, so the
        // others are dropped. The literal is split before the "b" because "\x1fb" would be read as
        // a single hexadecimal escape.
        QTest::newRow("forbidden controls") << QString::fromLatin1("a\x01\x08\x0b\x0c\x1f"
                                                                   "b\t\r\n")
                                            << QString::fromLatin1("ab\t\r\n");
        QTest::newRow("nonchars") << QStringLiteral("a\uFFFE\uFFFFb") << "ab";
        // The "a" keeps the two halves apart, as side by side they would form a valid pair. Half a
        // pair is no character and can't be written as UTF-8, so both are dropped; the next row
        // shows that a complete pair is kept.
        QTest::newRow("lone surrogates") << (QString(QChar(0xD800)) + u'a' + QChar(0xDC00)) << "a";
        QTest::newRow("pair kept") << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
    }
    void escapeXmlText() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeXmlText(text), escaped);
    }

    // --- The window's parameter XML -------------------------------------------------------------

    void parameterTemplate() {
        // The values are given by position, in the order in which the structure declares its
        // fields. All eight differ, so two fields that changed places would show in the expected
        // text.
        TConfiguratorParameters values{QStringLiteral("P1"),   QStringLiteral("C1"),
                                       QStringLiteral("C2"),   QStringLiteral("https://kxb.example.test/"),
                                       QStringLiteral("de"),   QStringLiteral("DE"),
                                       QStringLiteral("0001"), QStringLiteral("ZBP")};
        // The whole text is compared, with its CRLF line ends, its indents and the fixed
        // properties that no value controls, such as NEWWND and HOOKURL.
        const QString expected =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                           "<Parameters>\r\n"
                           "  <Product>\r\n"
                           "    <Property Name=\"PRODUCTID\" Value=\"P1\"/>\r\n"
                           "    <IDCODE1>C1</IDCODE1>\r\n"
                           "    <IDCODE2>C2</IDCODE2>\r\n"
                           "  </Product>\r\n"
                           "  <UserInterface>\r\n"
                           "    <Property Name=\"KXB_URL_BASE\" Value=\"https://kxb.example.test/\"/>\r\n"
                           "    <Property Name=\"LANGUAGE\" Value=\"de\"/>\r\n"
                           "    <Property Name=\"NEWWND\" Value=\"T\"/>\r\n"
                           "  </UserInterface>\r\n"
                           "  <Price>\r\n"
                           "    <Property Name=\"COUNTRY\" Value=\"DE\"/>\r\n"
                           "    <Property Name=\"VKORG\" Value=\"0001\"/>\r\n"
                           "  </Price>\r\n"
                           "  <Modi>\r\n"
                           "    <Property Name=\"VISIBLE\" Value=\"T\"/>\r\n"
                           "  </Modi>\r\n"
                           "  <Return>\r\n"
                           "    <Property Name=\"CALLER_ID\" Value=\"ZBP\"/>\r\n"
                           "    <Property Name=\"HOOKURL\" Value=\"http://localhost\"/>\r\n"
                           "    <Property Name=\"HOOKTARGET\" Value=\"_self\"/>\r\n"
                           "  </Return>\r\n"
                           "</Parameters>\r\n");
        QCOMPARE(BuildConfiguratorParameters(values), expected);
        // Empty values leave empty attributes and elements.
        const QString empty = BuildConfiguratorParameters({});
        QVERIFY(empty.contains(QLatin1String("<Property Name=\"PRODUCTID\" Value=\"\"/>")));
        QVERIFY(empty.contains(QLatin1String("<IDCODE1></IDCODE1>")));
        // An at sign in the result would be left over from a marker such as @LANGUAGE@: an empty
        // value has to replace its marker too.
        QVERIFY(!empty.contains(u'@'));
    }

    void parameterValuesEscaped() {
        TConfiguratorParameters values;
        values.ProductId = QStringLiteral("a\"b&c");
        // The value holds the text of another field's marker while Language is set to "de". It
        // must come out as written, so text already filled in must not be searched again:
        // replacing the markers one after the other over the whole text could turn it into "x<y de
        // ]]>".
        values.IdentCode1 = QStringLiteral("x<y @LANGUAGE@ ]]>");
        // The same trap with the field's own marker: the value must neither be replaced again nor
        // be taken for a place that was not filled.
        values.IdentCode2 = QStringLiteral("@IDCODE2@");
        values.Language = QStringLiteral("de");
        values.CallerId = QStringLiteral("'&'");
        const QString xml = BuildConfiguratorParameters(values);
        QCOMPARE(XmlLintProblem(xml.toUtf8()), QString());
        // The values are read back through the XML reader, so the test asks that they survive and
        // leaves open which form of escaping is used.
        QCOMPARE(
            SelectNodeText(QStringLiteral("/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value"), xml),
            QStringLiteral("a\"b&c"));
        QCOMPARE(SelectNodeText(QStringLiteral("/Parameters/Product/IDCODE1"), xml),
                 QStringLiteral("x<y @LANGUAGE@ ]]>"));
        QCOMPARE(SelectNodeText(QStringLiteral("/Parameters/Product/IDCODE2"), xml),
                 QStringLiteral("@IDCODE2@"));
        QCOMPARE(
            SelectNodeText(QStringLiteral("/Parameters/Return/Property[@Name=\"CALLER_ID\"]/@Value"), xml),
            QStringLiteral("'&'"));
    }

    // --- Reading results ------------------------------------------------------------------------

    void readResult_data() {
        // Forty digits fit no integer type, so the id must be carried as text; together with the
        // codes of 20000 characters it also shows that nothing is cut to a fixed length.
        const QString longId = QString(40, u'7');
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        // The posted text may begin with "xmlParam=", which is not part of the XML and must be
        // removed before reading. The order format below comes without it, so both forms have to
        // be accepted.
        QTest::newRow("parameter format")
            << "xmlParam=<?xml version=\"1.0\"?><Parameters><Product><Property Name=\"PRODUCTID\" "
               "Value=\"P9\"/>"
               "<IDCODE1>DSBC-32</IDCODE1><IDCODE2>K3</IDCODE2></Product></Parameters>"
            << "P9"
            << "DSBC-32"
            << "K3";
        QTest::newRow("order format")
            << "<Items><Item_Kavlo><MatNo>8000123</MatNo><SAP_Configuration><OrderCode_01>O1</OrderCode_01>"
               "<OrderCode_02>O2</OrderCode_02></SAP_Configuration></Item_Kavlo></Items>"
            << "8000123"
            << "O1"
            << "O2";
        // Without a MatNo the order format counts as no result at all: the code O1 is there but
        // isn't returned.
        QTest::newRow("order format without MatNo")
            << "<Items><Item_Kavlo><SAP_Configuration><OrderCode_01>O1</OrderCode_01></SAP_Configuration>"
               "</Item_Kavlo></Items>"
            << ""
            << ""
            << "";
        // Text that can't be read gives an empty result and no exception; an exception would fail
        // the test, as nothing here catches it.
        QTest::newRow("malformed") << "xmlParam=<Parameters><Product>"
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("40-character id, long codes")
            << "<Parameters><Product><Property Name=\"PRODUCTID\" Value=\"" + longId + "\"/><IDCODE1>" +
                   QString(20000, u'A') + "</IDCODE1><IDCODE2/></Product></Parameters>"
            << longId << QString(20000, u'A') << "";
    }
    void readResult() {
        QFETCH(QString, posted);
        QFETCH(QString, productId);
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        const TConfiguratorResult result = ReadConfiguratorResult(posted);
        QCOMPARE(result.ProductId, productId);
        QCOMPARE(result.Code1, code1);
        QCOMPARE(result.Code2, code2);
    }

    void runWindow() {
        TConfiguratorCall call;
        call.Debug = true;
        call.Address = QStringLiteral("https://cfg.example.test/start");
        call.Parameters.IdentCode1 = QStringLiteral("A&B");
        QString shownXml;
        bool shownDebug = false;
        // The window is passed in as a function, so the test needs no browser. It gets the debug
        // flag, the address and the parameter XML, and returns the posted text, or no value when
        // the user gave no result.
        const TConfiguratorOutcome done = RunVKOrgBrowser(
            call, [&](bool debug, const QString& address, const QString& xml) -> std::optional<QString> {
                shownDebug = debug;
                shownXml = xml;
                return address == call.Address
                           ? std::optional<QString>(QStringLiteral(
                                 "xmlParam=<Items><Item_Kavlo><MatNo>M</MatNo></Item_Kavlo></Items>"))
                           : std::nullopt;
            });
        QVERIFY(done.Ok);
        QVERIFY(shownDebug);
        QCOMPARE(shownXml, BuildConfiguratorParameters(call.Parameters));
        QCOMPARE(done.Result.ProductId, QStringLiteral("M"));

        // Closing the window without a result is not an error: Ok is false and the result stays
        // empty. The Edge variant takes the same arguments and follows the same rule.
        const TConfiguratorOutcome cancelled = RunVKOrgBrowserEdge(
            call, [](bool, const QString&, const QString&) { return std::optional<QString>(); });
        QVERIFY(!cancelled.Ok);
        QVERIFY(cancelled.Result.ProductId.isEmpty() && cancelled.Result.Code1.isEmpty());

        // A call with no window function at all is an error, unlike a window that was cancelled.
        QCOMPARE(Catch([&] { RunVKOrgBrowser(call, {}); }).message,
                 QStringLiteral("The configurator window is not available"));
    }

    // --- The offline configurator's call XML ----------------------------------------------------

    void offlineTemplate() {
        const QByteArray bytes = ReadFile(QStringLiteral(":/rcdata/CppOfflineCallXmlTemplate"));
        // The template is fixed to the byte, and the next line demands a CR before every LF. An
        // editor or a checkout that converts line ends would change both the size and these
        // counts.
        QCOMPARE(bytes.size(), 421);
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(XmlLintProblem(bytes), QString());
    }

    void offlineCallXml_data() {
        QTest::addColumn<QStringList>("fields"); // HeadMatNo, codes, knowledge base, view, country, language
        QTest::addColumn<QString>("infos");
        QTest::addColumn<QString>("item");
        QTest::newRow("all set")
            << QStringList{"8000123", "A", "B", "KB", "V", "DE", "de"}
            << "<SY_INFOS><CALLERID>ZBP_OFF</CALLERID><COUNTRY>DE</COUNTRY><LANGUAGE_GUI>de</LANGUAGE_GUI>"
               "<TYPEFINDING>Y</TYPEFINDING></SY_INFOS>"
            << "<SD_ITEM><HEADMATNO>8000123</HEADMATNO><ORDERCODE_01>A</ORDERCODE_01><ORDERCODE_02>B</"
               "ORDERCODE_02>"
               "<CONFIG_CONTROL><VIEW>V</VIEW><KNOWLEDGEBASE>KB</KNOWLEDGEBASE></CONFIG_CONTROL></SD_ITEM>";
        // Empty fields leave out their elements, but CONFIG_CONTROL stays as an empty element, and
        // CALLERID and TYPEFINDING are there without any field being set.
        QTest::newRow("codes only")
            << QStringList{"", "A&B", "", "", "", "", ""}
            << "<SY_INFOS><CALLERID>ZBP_OFF</CALLERID><TYPEFINDING>Y</TYPEFINDING></SY_INFOS>"
            << "<SD_ITEM><ORDERCODE_01>A&amp;B</ORDERCODE_01><CONFIG_CONTROL/></SD_ITEM>";
    }
    void offlineCallXml() {
        QFETCH(QStringList, fields);
        QFETCH(QString, infos);
        QFETCH(QString, item);
        auto builder = cpp_offline::TCallXmlBuilder::Create();
        // The positions follow the order named at the "fields" column; a row must give all seven
        // texts, as the list is read without a check of its length.
        builder.HeadMatNo = fields[0];
        builder.OrderCode1 = fields[1];
        builder.OrderCode2 = fields[2];
        builder.KnowledgeBase = fields[3];
        builder.View = fields[4];
        builder.Country = fields[5];
        builder.LanguageGui = fields[6];
        const QString xml = builder.BuildXml();
        // The root follows the declaration directly, with no line break between them.
        QVERIFY(xml.startsWith(
            QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Y25VPC_EXT_CONF_CALL>")));
        QVERIFY2(xml.contains(infos), qPrintable(xml));
        QVERIFY2(xml.contains(item), qPrintable(xml));

        // A rebuild from that output keeps what the fields do not touch.
        auto again = cpp_offline::TCallXmlBuilder::CreateFromTemplate(xml);
        again.OrderCode1 = QStringLiteral("C");
        const QString rebuilt = again.BuildXml();
        QCOMPARE(SelectNodeText(QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/CALLERID"), rebuilt),
                 QStringLiteral("ZBP_OFF"));
        QCOMPARE(SelectNodeText(QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/TYPEFINDING"), rebuilt),
                 QStringLiteral("Y"));
        QCOMPARE(SelectNodeText(QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01"), rebuilt),
                 QStringLiteral("C"));
        QVERIFY(!rebuilt.contains(QLatin1String("HEADMATNO")));

        // The wrong template is accepted here and reported at BuildXml; creating the builder
        // stands outside Catch, so an exception from it would fail the test.
        auto broken = cpp_offline::TCallXmlBuilder::CreateFromTemplate(QStringLiteral("<Other/>"));
        QCOMPARE(Catch([&] { broken.BuildXml(); }).message,
                 QStringLiteral("Invalid call XML, cannot update"));
    }

    // --- The offline configurator's answers -----------------------------------------------------

    void offlineStatus_data() {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("outcome");  // "true", "false" or the message of ECppOfflineException
        QTest::addColumn<QString>("itemsXml"); // after the call (it begins as "before")
        // The quotes are part of the text because Answer inserts it as a finished JSON value.
        const QString items = QStringLiteral("\"<Items><Item_Kavlo/></Items>\"");
        // Both calls read the same kind of answer but judge some statuses differently, so each
        // status is tried with both. The row name tells them apart, for example "check 3" and
        // "configure 3".
        for (const bool silent : {false, true}) {
            const char* kind = silent ? "check" : "configure";
            QTest::addRow("%s 0", kind) << silent << Answer(0, "", items, "") << "true"
                                        << "<Items><Item_Kavlo/></Items>";
            // A null is a valid answer and empties the items, so "before" is replaced by an empty
            // text. Leaving itemsXml out is an error, as one of the unreadable answers below
            // shows.
            QTest::addRow("%s 0 null items", kind) << silent << Answer(0, "", "null", "") << "true"
                                                   << "";
            // Status 1 means false for the configurator and is unexpected for the silent check;
            // status 3 below is the reverse. Neither takes over the items, although the answer
            // carries some.
            QTest::addRow("%s 1", kind)
                << silent << Answer(1, "m", items, "")
                << (silent ? "Unexpected status during configuration: 1" : "false") << "before";
            QTest::addRow("%s 3", kind)
                << silent << Answer(3, "m", items, "")
                << (silent ? "false" : "Unexpected status during configuration: 3") << "before";
            // Every error is followed by CRLF, the last one included. Without errors, as in the
            // next row, the whole "Errors: " part is left out and the message ends after "X".
            QTest::addRow("%s 2 errors", kind)
                << silent << Answer(2, "X", "null", "\"a\", \"b\"")
                << "Unexpected error during configuration: X\r\nErrors: a\r\nb\r\n"
                << "before";
            QTest::addRow("%s 2 no errors", kind)
                << silent << Answer(2, "X", "null", "") << "Unexpected error during configuration: X"
                << "before";
            QTest::addRow("%s 7", kind)
                << silent << Answer(7, "", "null", "") << "Unexpected status during configuration: 7"
                << "before";
        }
        // Each text breaks the expected form in one way: no JSON, no object, a field missing or a
        // value of the wrong type. The status must be a whole number, so 0.5 and "0" are both
        // refused. The message quotes the answer as received, even when it is empty.
        const QStringList unreadable{
            "not json",
            "[]",
            "{\"status\": 0, \"message\": \"\", \"itemsXml\": null}",
            "{\"status\": \"0\", \"message\": \"\", \"itemsXml\": null, \"errors\": []}",
            "{\"status\": 0.5, \"message\": \"\", \"itemsXml\": null, \"errors\": []}",
            "{\"status\": 0, \"message\": 1, \"itemsXml\": null, \"errors\": []}",
            "{\"status\": 0, \"message\": \"\", \"itemsXml\": 5, \"errors\": []}",
            "{\"status\": 0, \"message\": \"\", \"errors\": []}",
            "{\"status\": 0, \"message\": \"\", \"itemsXml\": null, \"errors\": [1]}",
            "",
        };
        for (const QString& answer : unreadable)
            QTest::addRow("unreadable %s", qPrintable(answer))
                << false << answer << "Error processing configuration result: " + answer << "before";
    }
    void offlineStatus() {
        QFETCH(bool, silent);
        QFETCH(QString, answer);
        QFETCH(QString, outcome);
        QFETCH(QString, itemsXml);
        FakeOfflineConfigurator server;
        server.answer = answer;
        // Without the start, both calls would raise "CppOffline not initialized" and the answer
        // would not be looked at.
        server.Start();
        QString items = QStringLiteral("before");
        bool result = false;
        QString raised;
        // Noted separately because ClassOf doesn't list ECppOfflineException and would report it
        // under another name.
        bool offlineClass = false;
        try {
            // With just the middle flag set, the recorded call must read "010", which shows that
            // its value reaches the server in its own place.
            result = silent ? CheckOfflineConfiguration(server, QStringLiteral("<call/>"), items, false, true,
                                                        false)
                            : RunOfflineConfigurator(server, QStringLiteral("<call/>"), items);
        } catch (const ECppOfflineException& e) {
            raised = ExceptionMessage(e);
            offlineClass = true;
        } catch (const std::exception& e) {
            raised = ExceptionMessage(e);
        }
        QCOMPARE(server.calls.value(0),
                 silent ? QStringLiteral("ConfigureSilent 010") : QStringLiteral("Configure"));
        QCOMPARE(server.calls.value(1), QStringLiteral("<call/>"));
        // The items are passed both ways: their old text goes to the server as input, and a
        // successful answer replaces it.
        QCOMPARE(server.calls.value(2), QStringLiteral("before"));
        if (outcome == QLatin1String("true") || outcome == QLatin1String("false")) {
            QCOMPARE(raised, QString());
            QCOMPARE(result, outcome == QLatin1String("true"));
        } else {
            QVERIFY(offlineClass);
            QCOMPARE(raised, outcome);
        }
        // Checked for every outcome, after an exception too: the caller's items may change only
        // when the call returned true.
        QCOMPARE(items, itemsXml);
    }

    void offlineServerStates() {
        FakeOfflineConfigurator server;
        QString items;
        // A call before a start.
        for (const bool silent : {false, true}) {
            const Caught caught = Catch([&] {
                silent ? CheckOfflineConfiguration(server, {}, items, false, false, false)
                       : RunOfflineConfigurator(server, {}, items);
            });
            QCOMPARE(caught.message, QStringLiteral("CppOffline not initialized"));
        }
        // The refusal comes before the server is reached, so nothing was recorded.
        QVERIFY(server.calls.isEmpty());
        // A double start leaves one server; stopping twice releases it once.
        server.Start();
        server.Start();
        // The second start opened a server again, and since just one is alive, the earlier one was
        // closed. A Start that ignored the second request would leave opened at 1.
        QCOMPARE(server.opened, 2);
        QCOMPARE(server.alive, 1);
        server.Stop();
        server.Stop();
        // A second release would have brought the count to -1.
        QCOMPARE(server.alive, 0);
        // After the stop, a direct call is refused with the same message as one before the first
        // start.
        QCOMPARE(Catch([&] { server.Configure({}, {}); }).message,
                 QStringLiteral("CppOffline not initialized"));

        // Not installed here: the start fails and the server stays stopped.
        TOfflineConfiguratorNotInstalled missing;
        QCOMPARE(Catch([&] { missing.Start(); }).message,
                 QStringLiteral("The offline configurator is not installed"));
        QVERIFY(!missing.IsStarted());
        // Stopping a server that did not start must do no harm. The call after it then reports the
        // missing start and not the missing installation.
        missing.Stop();
        QCOMPARE(Catch([&] { RunOfflineConfigurator(missing, {}, items); }).message,
                 QStringLiteral("CppOffline not initialized"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed, while the network classes still
// get the application object and event loop they rely on.
QTEST_GUILESS_MAIN(TestConfigurator)
#include "tst_configurator.moc"
