/*
 * Exercises the order ID functions from the pattern check through the answer parser to the
 * complete lookup, and the material information request next to them. Tests that check paths or
 * headers send through a real HttpClient to a TestHttpServer; the others hand the functions a
 * RecordingTransport, which supplies the answer and keeps the request. Answer wraps an items XML
 * in the service's JSON, and kItemsXml is the full sample that the lookups take apart. Catch turns
 * a raised exception into a class name and message, with "none" as the class when nothing was
 * raised. Each test builds its own server or transport, so they may run in any order.
 */
#include "service_test_support.h"
#include "core/services/material_info.h"
#include "core/services/order_id.h"
#include "support/recording_transport.h"
#include "support/test_http_server.h"

#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Needed just by the tests that use a real HttpClient; the RecordingTransport tests set no
// timeouts.
constexpr HttpTimeouts kTestTimeouts{2000ms, 2000ms};
// Expected in the Authorization header exactly as it stands, with no scheme word such as "Bearer"
// before it.
const QString kKey = QStringLiteral("Tq4hLm8ZxR2vNc7BpW5dKs3YfJ6gHa9E");

// An items XML as the service sends it, inside its JSON answer.
const QString kItemsXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
    "<Items><Item_Kavlo><MatNo>0008047915</MatNo>"
    "<SAP_Configuration><OrderCode_01>565-VTUG-10-B-P &amp; Q</OrderCode_01>"
    "<OrderCode_02><![CDATA[14-C<D>]]></OrderCode_02></SAP_Configuration>"
    "<External_Configuration><ConfigAttributes>"
    "<ConfigAttribute><Name>OTHER</Name><Values><Value><ID>wrong</ID></Value></Values></ConfigAttribute>"
    "<ConfigAttribute><Name>HUB</Name><Values><Value><ID>hub-\u00e4-7</ID></Value></Values></ConfigAttribute>"
    "</ConfigAttributes></External_Configuration></Item_Kavlo></Items>");

// The JSON library does the escaping, so the quotes inside the XML declaration need no care here.
// There is no MESSAGES member, which is enough for a true status; a false one without MESSAGES
// counts as unreadable, so such a test has to add it.
QByteArray Answer(const QString& status, const QString& itemsXml) {
    Json answer = {{"STATUS", status.toStdString()}, {"ITEMSXML", itemsXml.toStdString()}};
    return QByteArray::fromStdString(answer.dump());
}

} // namespace

class TestOrderId : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the pattern at its limits: a capital C, four to twelve digits, then optionally
    // a dash part and a slash part with at most six digits each. The slash part may stand without
    // the dash part, and "C9081-" shows that the digits after a dash may be missing.
    void isOrderId_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("four digits") << "C9081" << true;
        QTest::newRow("twelve digits") << "C908172635443" << true;
        QTest::newRow("dash") << "C9081-5" << true;
        QTest::newRow("dash and slash") << "C9081-5/6" << true;
        QTest::newRow("slash") << "C9081/6" << true;
        QTest::newRow("six after dash") << "C9081-357913" << true;
        // One final line feed passes while two, or CR LF, do not. This is how "$" behaves in a
        // Perl-style pattern: it also matches just before a last line feed.
        QTest::newRow("trailing line feed") << "C9081-5\n" << true;
        QTest::newRow("dash only") << "C9081-" << true;
        QTest::newRow("lower case") << "c9081" << false;
        QTest::newRow("three digits") << "C908" << false;
        QTest::newRow("thirteen digits") << "C9081726354430" << false;
        QTest::newRow("seven after dash") << "C9081-3579135" << false;
        QTest::newRow("seven after slash") << "C9081-5/3579135" << false;
        // Twelve digits and six more would fit the two length limits, but without a dash between
        // them the text is refused.
        QTest::newRow("eighteen digits") << "C908172635443123456" << false;
        QTest::newRow("blank inside") << "C9081 5" << false;
        QTest::newRow("leading blank") << " C9081" << false;
        // IsOrderId does not trim. GetOrderIdData is given blanks around the ID further down and
        // sends it without them, so trimming belongs to the lookup.
        QTest::newRow("trailing blank") << "C9081 " << false;
        QTest::newRow("two line feeds") << "C9081\n\n" << false;
        QTest::newRow("CR LF") << "C9081\r\n" << false;
        // These are decimal digits in Unicode, so a digit test that follows Unicode properties
        // would let them through; ASCII digits alone count.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("C\u0669\u0660\u0668\u0661") << false;
        QTest::newRow("empty") << "" << false;
    }
    void isOrderId() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(IsOrderId(text), accepted);
    }

    // For the outcome "unreadable" the test returns before it looks at itemsXml and messages, so
    // those two columns stay empty in such rows.
    void parseOrderIdResponse_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("outcome"); // "true", "false" or "unreadable"
        QTest::addColumn<QString>("itemsXml");
        QTest::addColumn<QString>("messages");
        QTest::newRow("true") << R"({"STATUS":"true","ITEMSXML":"<Items/>"})" << "true" << "<Items/>" << "";
        QTest::newRow("True") << R"({"STATUS":"True","ITEMSXML":"<Items/>"})" << "true" << "<Items/>" << "";
        // The status may also be a JSON boolean, so reading it strictly as a string would break
        // this row.
        QTest::newRow("boolean true") << R"({"STATUS":true,"ITEMSXML":"<Items/>"})" << "true" << "<Items/>" << "";
        // Each message is followed by CR LF, the last one too: two messages give two line ends,
        // not one separator between them.
        QTest::newRow("FALSE with messages")
            << R"({"STATUS":"FALSE","ITEMSXML":"","MESSAGES":[{"MESSAGE":"unknown id"},{"MESSAGE":"try again"}]})"
            << "false" << "" << "unknown id\r\ntry again\r\n";
        // An empty list is valid and gives no lines. The items text is handed out even though the
        // status is false, so callers have to look at the result and not at the text.
        QTest::newRow("FALSE, empty messages") << R"({"STATUS":"FALSE","ITEMSXML":"<x/>","MESSAGES":[]})" << "false"
                                               << "<x/>" << "";
        // MESSAGES is required once the status is false, whereas the true rows above do without
        // it.
        QTest::newRow("FALSE without messages") << R"({"STATUS":"FALSE","ITEMSXML":""})" << "unreadable" << "" << "";
        QTest::newRow("message not an object") << R"({"STATUS":"no","ITEMSXML":"","MESSAGES":["x"]})" << "unreadable"
                                               << "" << "";
        QTest::newRow("no ITEMSXML") << R"({"STATUS":"true"})" << "unreadable" << "" << "";
        QTest::newRow("no STATUS") << R"({"ITEMSXML":""})" << "unreadable" << "" << "";
        // The top level must be an object; an array is not searched for one.
        QTest::newRow("array") << R"([{"STATUS":"true"}])" << "unreadable" << "" << "";
        QTest::newRow("empty") << "" << "unreadable" << "" << "";
    }
    void parseOrderIdResponse() {
        QFETCH(QString, answer);
        QFETCH(QString, outcome);
        QFETCH(QString, itemsXml);
        QFETCH(QString, messages);
        QString items, lines;
        bool success = false;
        const Caught caught = Catch([&] { success = ParseOrderIdResponse(answer, items, lines); });
        if (outcome == QLatin1String("unreadable")) {
            QCOMPARE(caught.className, QStringLiteral("EOrderIdException"));
            // The message carries the complete answer, so in the row "empty" it ends right after
            // the colon and blank.
            QCOMPARE(caught.message, QStringLiteral("Error processing Order ID service result: ") + answer);
            return;
        }
        QCOMPARE(caught.className, QStringLiteral("none"));
        QCOMPARE(success ? QStringLiteral("true") : QStringLiteral("false"), outcome);
        QCOMPARE(items, itemsXml);
        QCOMPARE(lines, messages);
    }

    void getOrderIdDataFromTheService() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(Answer(QStringLiteral("TRUE"), kItemsXml)));
        HttpClient client(kTestTimeouts);
        const OrderIdData data = GetOrderIdData(client, server.Url(QStringLiteral("/products/config/orderid/v2/XML4OID")),
                                                kKey, QStringLiteral("  C9081726-5\n"));
        // The leading zeros must survive, so the number is handled as text throughout.
        QCOMPARE(data.MatNo, QStringLiteral("0008047915"));
        QCOMPARE(data.OrderCode1, QStringLiteral("565-VTUG-10-B-P & Q"));
        // CDATA content is taken literally, so "<D>" is text here and not an element, while the
        // "&amp;" of the first code is decoded to "&".
        QCOMPARE(data.OrderCode2, QStringLiteral("14-C<D>"));
        // The sample lists an attribute OTHER with the ID "wrong" before HUB, so taking the first
        // ConfigAttribute instead of looking for the name would fail here.
        QCOMPARE(data.HubId, QStringLiteral("hub-\u00e4-7")); // decoded text, the ISO-8859-1 declaration ignored

        const RecordedRequest sent = server.LastRequest();
        QCOMPARE(sent.path, QByteArray("/products/config/orderid/v2/XML4OID"));
        QCOMPARE(sent.body, QByteArray("{\"orderid\":\"C9081726-5\"}")); // trimmed, no blanks
        QCOMPARE(sent.Header("Content-type"), QByteArray("application/json"));
        QCOMPARE(sent.Header("Authorization"), kKey.toUtf8());
        QVERIFY(!sent.HasHeader("Cache-Control"));
    }

    void itemsWithoutHubStillGiveNumberAndCodes() {
        RecordingTransport transport;
        QString items = kItemsXml;
        // The dot does not match line feeds by default; the pattern works because kItemsXml is one
        // single line.
        items.remove(QRegularExpression(QStringLiteral("<External_Configuration>.*</External_Configuration>")));
        transport.standing.body = Answer(QStringLiteral("true"), items);
        const OrderIdData data = GetOrderIdData(transport, QStringLiteral("https://gw.test/x"), kKey, QStringLiteral("C9081"));
        QCOMPARE(data.MatNo, QStringLiteral("0008047915"));
        QCOMPARE(data.OrderCode1, QStringLiteral("565-VTUG-10-B-P & Q"));
        QCOMPARE(data.OrderCode2, QStringLiteral("14-C<D>"));
        QCOMPARE(data.HubId, QString());
    }

    void unknownOrderIdLeavesEverythingEmpty() {
        RecordingTransport transport;
        // The items hold a MatNo on purpose: the fields can stay empty only if the false status
        // stops the lookup before the XML is used. The empty MESSAGES list keeps the answer
        // readable.
        transport.standing.body = R"({"STATUS":"false","ITEMSXML":"<Items><Item_Kavlo><MatNo>1</MatNo></Item_Kavlo></Items>","MESSAGES":[]})";
        const OrderIdData data = GetOrderIdData(transport, QStringLiteral("https://gw.test/x"), kKey, QStringLiteral("C9081"));
        QVERIFY(data.MatNo.isEmpty() && data.OrderCode1.isEmpty() && data.OrderCode2.isEmpty() && data.HubId.isEmpty());
    }

    void itemsXmlThatDoesNotLoadFindsNothing() {
        RecordingTransport transport;
        // Item_Kavlo and Items are never closed. The complete MatNo before the break must not be
        // picked up, and no exception may leave the call.
        transport.standing.body = Answer(QStringLiteral("TRUE"), QStringLiteral("<Items><Item_Kavlo><MatNo>1</MatNo>"));
        const OrderIdData data = GetOrderIdData(transport, QStringLiteral("https://gw.test/x"), kKey, QStringLiteral("C9081"));
        QVERIFY(data.MatNo.isEmpty());
    }

    void itemsXmlExpandsNoEntities() {
        // A server's DTD must neither be loaded nor expand its entities (files or "billion laughs").
        RecordingTransport transport;
        const QString items = QStringLiteral(
            "<?xml version=\"1.0\"?><!DOCTYPE Items [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">"
            "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
            "<Items><Item_Kavlo><MatNo>&xxe;</MatNo><SAP_Configuration><OrderCode_01>&b;</OrderCode_01>"
            "</SAP_Configuration></Item_Kavlo></Items>");
        transport.standing.body = Answer(QStringLiteral("TRUE"), items);
        const OrderIdData data = GetOrderIdData(transport, QStringLiteral("https://gw.test/x"), kKey, QStringLiteral("C9081"));
        QVERIFY2(!data.MatNo.contains(QLatin1String("root:")), qPrintable(data.MatNo));
        // Expanded, entity b would give ten times the ten letters of a, that is 100; a single run
        // of ten already proves an expansion.
        QVERIFY2(!data.OrderCode1.contains(QLatin1String("aaaaaaaaaa")), qPrintable(data.OrderCode1));
    }

    void orderIdBodyIsJsonWhateverTheText_data() {
        QTest::addColumn<QString>("orderId");
        QTest::newRow("plain") << "C9081";
        QTest::newRow("tab") << "C90\t81";
        // The text is C, a quote, 9, a backslash and the digit zero. Pasted into the body
        // unescaped, the quote would end the JSON string early.
        QTest::newRow("quote and backslash") << "C\"9\\0";
        QTest::newRow("control") << QStringLiteral("C\u0002\u001b");
        // The second character lies outside the 16-bit range and is a surrogate pair in a QString;
        // it must arrive as one character in UTF-8.
        QTest::newRow("non-ASCII") << QStringLiteral("C\u00e4\U0001F527");
    }
    void orderIdBodyIsJsonWhateverTheText() {
        QFETCH(QString, orderId);
        RecordingTransport transport;
        // With an empty items text the JSON has exactly one closing brace, so the replacement adds
        // MESSAGES once, at the end of the object.
        transport.standing.body = Answer(QStringLiteral("false"), QString()).replace("}", ",\"MESSAGES\":[]}");
        QString items;
        // Called directly because most of these texts are not valid order IDs; RequestItemsXml
        // sends them on without checking the pattern.
        QVERIFY(!RequestItemsXml(transport, QStringLiteral("https://gw.test/x"), kKey, orderId, items));
        const Json body = Json::parse(transport.requests.last().body.toStdString());
        // Parsing the body back leaves open how a character was escaped and compares just the text
        // it stands for.
        QCOMPARE(QString::fromStdString(body.at("orderid").get<std::string>()), orderId);
        QCOMPARE(body.size(), size_t(1));
    }

    void orderIdHttpFailureNamesTheOrder() {
        RecordingTransport transport;
        transport.standing = RecordingTransport::Answer(404, QStringLiteral("Not Found"), "nope");
        const Caught caught = Catch([&] {
            GetOrderIdData(transport, QStringLiteral("https://gw.test/x"), kKey, QStringLiteral(" C9081-5 "));
        });
        // A failed HTTP request raises another class than an unreadable answer does, and its
        // message names the trimmed ID and the status but not the body "nope".
        QCOMPARE(caught.className, QStringLiteral("EProgramError"));
        QCOMPARE(caught.message, QStringLiteral("Error retrieving ItemsXML for order ID C9081-5: 404 Not Found"));
    }

    void materialInformation_data() {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected"); // the answer text, or the message raised
        QTest::newRow("200") << QString() << 200 << QByteArray("OK")
                             << QByteArray("<MIS><Optimal>000123</Optimal></MIS>") << "<MIS><Optimal>000123</Optimal></MIS>";
        QTest::newRow("200, empty") << QString() << 200 << QByteArray("OK") << QByteArray() << "";
        // The answer is passed on without being parsed, so text that is not XML is no error at
        // this level.
        QTest::newRow("200, not XML") << QString() << 200 << QByteArray("OK") << QByteArray("{oops") << "{oops";
        // The body "boom" does not appear in the message; status and reason are all it tells.
        QTest::newRow("500") << QString() << 500 << QByteArray("Internal Server Error") << QByteArray("boom")
                             << "MIS Error: 500 Internal Server Error";
        // An agent of blanks counts as none, and the default agent is sent.
        QTest::newRow("blank agent") << QStringLiteral("   ") << 200 << QByteArray("OK") << QByteArray("<a/>") << "<a/>";
        QTest::newRow("agent") << QStringLiteral(" Zembrix ") << 200 << QByteArray("OK") << QByteArray("<a/>") << "<a/>";
    }
    void materialInformation() {
        QFETCH(QString, agent);
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(status, reason, answer));
        HttpClient client(kTestTimeouts);
        // The letter U+00C4 is one byte in ISO-8859-1 and two in UTF-8, so the sent bytes show
        // which encoding was used.
        const QString requestXml =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><MisRequest><Part1>\u00c4</Part1></MisRequest>");
        QString text;
        const Caught caught = Catch([&] {
            text = MisPostXml(client, server.Url(QStringLiteral("/products/config/mis/v1/materialinfo")), kKey,
                              requestXml, agent);
        });
        if (status == 200) {
            QCOMPARE(caught.className, QStringLiteral("none"));
            QCOMPARE(text, expected);
        } else {
            QCOMPARE(caught.className, QStringLiteral("EMisException"));
            QCOMPARE(caught.message, expected);
        }
        // The request is checked for the status 500 as well, since it went out before the answer
        // was known.
        const RecordedRequest sent = server.LastRequest();
        QCOMPARE(sent.body, requestXml.toUtf8()); // UTF-8 whatever the declaration says
        QCOMPARE(sent.Header("Content-type"), QByteArray("application/xml"));
        QCOMPARE(sent.Header("Authorization"), kKey.toUtf8());
        QVERIFY(!sent.HasHeader("Cache-Control"));
        if (!agent.trimmed().isEmpty())
            QCOMPARE(sent.Header("User-Agent"), agent.trimmed().toUtf8());
        else
            QCOMPARE(sent.Header("User-Agent"), LayerDefaultAgent());
    }
};

// The moc output has to be included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TestOrderId)
#include "tst_order_id.moc"
