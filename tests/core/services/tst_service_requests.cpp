/*
 * Tests what the service clients share: the request headers, the wrapping of failures in each
 * client's own exception and text, the reading of JSON answers and the building of addresses.
 * Requests go through a real HttpClient to a local server, which records what arrives and gives
 * the answer set beforehand. The reading and text functions are called directly, without a server.
 * Expected texts are mostly compared in full, so a changed wording, header order or spelling shows
 * up here.
 */
#include "service_test_support.h"
#include "core/services/json_text.h"
#include "core/services/material_info.h"
#include "core/services/service_requests.h"
#include "support/test_http_server.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

// Lets the enum travel as a test data column, which is stored in a QVariant. The macro specialises
// a Qt template and so has to stand outside any namespace, with the full type name.
Q_DECLARE_METATYPE(zembrix::ServiceClient)

namespace {

constexpr HttpTimeouts kTestTimeouts{2000ms, 2000ms};
const QString kKey = QStringLiteral("Tq4hLm8ZxR2vNc7BpW5dKs3YfJ6gHa9E");
// Contains blanks, brackets and a semicolon, and is expected to arrive unchanged.
const QString kAgent = QStringLiteral("Zembrix 2026.1[DEU];4f1c");

// Fills the fields that the clients share. Key and agent are set even for clients that must not
// send them, so the header tests can show that they are left out.
ServiceRequest Request(ServiceClient client, const QString& url, const QString& agent = {},
                       const QByteArray& body = "{}") {
    ServiceRequest request;
    request.client = client;
    request.url = url;
    request.apiKey = kKey;
    request.agentText = agent;
    request.body = body;
    return request;
}

// The headers of `sent` as "Name: value", or the name alone where `expected` has the name alone.
QByteArrayList SentHeaders(const RecordedRequest& sent, const QByteArrayList& expected) {
    // Turns the headers into lines that can be compared as one list, which checks names, values,
    // order and number together.
    QByteArrayList lines;
    for (qsizetype i = 0; i < sent.headers.size(); ++i) {
        const auto& [name, value] = sent.headers[i];
        // The decision goes by position: where the expected line is just "Host", the port, which
        // changes, is dropped, and where it is "Cache-Control: no-cache" the value is kept. A
        // header beyond the expected ones keeps its value and makes the lists differ.
        const bool nameOnly = i < expected.size() && !expected[i].contains(':');
        lines << (nameOnly ? name : name + ": " + value);
    }
    return lines;
}

} // namespace

class TestServiceRequests : public QObject {
    Q_OBJECT
    QByteArray defaultAgent;

private Q_SLOTS:
    // Qt Test calls this once before the other slots. The text is what the network layer sends by
    // itself, and headersPerClient compares with it whenever the caller's agent must not be used.
    void initTestCase() { defaultAgent = LayerDefaultAgent(); }

    // The headers exactly as they arrive: every name as spelt, in order, with its value; the
    // transport's own headers ("Host", "Content-Length", "Connection", "Accept-Encoding",
    // "Accept-Language" and, when the program sends none, its default "User-Agent") stand where
    // the transport puts them, names only.
    void headersPerClient_data() {
        QTest::addColumn<ServiceClient>("client");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QByteArrayList>("expected");
        // The small "t" in "Content-type" is part of the expectation, as the names are compared as
        // spelt.
        const QByteArray json = "Content-type: application/json";
        const QByteArray noCache = "Cache-Control: no-cache";
        // The key is the whole value, with no scheme word before it.
        const QByteArray key = "Authorization: " + kKey.toUtf8();
        const QByteArray agent = "User-Agent: " + kAgent.toUtf8();
        // These follow the program's own headers.
        const QByteArrayList tail{"Content-Length", "Connection", "Accept-Encoding", "Accept-Language"};
        // An agent set by the program stands before Content-Length, but the layer adds its default
        // at the very end. The place of User-Agent thus also tells who set it.
        const QByteArrayList layerAgent = tail + QByteArrayList{"User-Agent"};
        QTest::newRow("datasheet") << ServiceClient::Datasheet << kAgent
                                   << QByteArrayList{"Host", json, noCache, key, agent} + tail;
        // An agent of blanks counts as none, so the layer's default goes out instead of an empty
        // header.
        QTest::newRow("datasheet, blank agent") << ServiceClient::Datasheet << QStringLiteral("   ")
                                                << QByteArrayList{"Host", json, noCache, key} + layerAgent;
        QTest::newRow("document list") << ServiceClient::MediaAssets << kAgent
                                       << QByteArrayList{"Host", json, noCache, key, agent} + tail;
        // Unlike the two product-data clients above, this one sends no Cache-Control.
        QTest::newRow("delivery date, no agent")
            << ServiceClient::DeliveryDate << QString() << QByteArrayList{"Host", json, key} + layerAgent;
        QTest::newRow("net price, agent")
            << ServiceClient::Pricing << kAgent << QByteArrayList{"Host", json, key, agent} + tail;
        // An agent is given here and must still not be sent.
        QTest::newRow("order id, agent ignored")
            << ServiceClient::OrderId << kAgent << QByteArrayList{"Host", json, key} + layerAgent;
        // A tab among the blanks makes no difference: the agent still counts as blank.
        QTest::newRow("material information")
            << ServiceClient::MaterialInfo << QStringLiteral(" \t ")
            << QByteArrayList{"Host", "Content-type: application/xml", key} + layerAgent;
        // Neither the key nor the agent may go to the web site, though the request holds both. The
        // body type is that of a form, not JSON.
        QTest::newRow("silent check")
            << ServiceClient::SilentCheck << kAgent
            << QByteArrayList{"Host", "Content-type: application/x-www-form-urlencoded", noCache} +
                   layerAgent;
    }
    void headersPerClient() {
        QFETCH(ServiceClient, client);
        QFETCH(QString, agent);
        QFETCH(QByteArrayList, expected);
        TestHttpServer server;
        HttpClient http(kTestTimeouts);
        // No answer is set, since only the request matters here.
        SendServiceRequest(http, Request(client, server.Url(QStringLiteral("/svc")), agent));
        const RecordedRequest sent = server.LastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(SentHeaders(sent, expected), expected);
        if (!expected.contains("User-Agent: " + kAgent.toUtf8()))
            QCOMPARE(sent.Header("User-Agent"), defaultAgent); // never the caller's text
    }

    void materialInformationRequestAsSent() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("<a/>", "application/xml"));
        HttpClient http(kTestTimeouts);
        // The gateway address ends with a slash, and the path checked below must not have a
        // doubled one.
        const ServiceConfig config{.ApiGateway = server.Url(QStringLiteral("/gw/")), .ApiKey = kKey};
        // Goes through the function that callers use for material information and not through
        // Request, so address, key, body type and agent are checked together.
        MisPostXml(http, GatewayAddress(config, GatewayEndpoint::MaterialInfo), kKey,
                   QStringLiteral("<Envelope/>"), kAgent);
        const RecordedRequest sent = server.LastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QByteArray("/gw/products/config/mis/v1/materialinfo"));
        QCOMPARE(sent.query, QByteArray());
        const QByteArrayList expected{"Host",
                                      "Content-type: application/xml",
                                      "Authorization: " + kKey.toUtf8(),
                                      "User-Agent: " + kAgent.toUtf8(),
                                      "Content-Length",
                                      "Connection",
                                      "Accept-Encoding",
                                      "Accept-Language"};
        QCOMPARE(SentHeaders(sent, expected), expected);
    }

    void bodyLeavesAsUtf8() {
        TestHttpServer server;
        HttpClient http(kTestTimeouts);
        // The characters take two, three and four bytes in UTF-8. The last one is a surrogate pair
        // in the QString, so a conversion by single units would spoil it.
        const QString text = QStringLiteral("{\"q\":\"Ventil \u00c4\u00df \u4e2d \U0001F527\"}");
        SendServiceRequest(http, Request(ServiceClient::Datasheet, server.Url(), kAgent, text.toUtf8()));
        QCOMPARE(server.LastRequest().body, text.toUtf8());
    }

    void httpFailures_data() {
        QTest::addColumn<ServiceClient>("client");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        // The product-data clients put "HTTP request failed: " before the status; the others below
        // give the status directly.
        QTest::newRow("datasheet 404") << ServiceClient::Datasheet << 404 << QByteArray("Not Found")
                                       << "EPdhDatasheetException"
                                       << "Error retrieving datasheet from PIM DataHub: HTTP request failed: 404 Not Found";
        QTest::newRow("documents 500") << ServiceClient::MediaAssets << 500 << QByteArray("Internal Server Error")
                                       << "EPdhMediaAssetsException"
                                       << "Error retrieving media assets from PIM DataHub: HTTP request failed: 500 "
                                          "Internal Server Error";
        // 201 is a success in HTTP terms, yet it is reported as a failure, like 204 below.
        QTest::newRow("delivery 201") << ServiceClient::DeliveryDate << 201 << QByteArray("Created") << "EProgramError"
                                      << "Error retrieving delivery date: 201 Created";
        QTest::newRow("price 401") << ServiceClient::Pricing << 401 << QByteArray("Unauthorized") << "EProgramError"
                                   << "Error retrieving price: 401 Unauthorized";
        // The order id in the text is the last argument that httpFailures passes to
        // PostServiceRequest.
        QTest::newRow("order id 204") << ServiceClient::OrderId << 204 << QByteArray("No Content") << "EProgramError"
                                      << "Error retrieving ItemsXML for order ID C9081-5: 204 No Content";
        QTest::newRow("material 500") << ServiceClient::MaterialInfo << 500 << QByteArray("Internal Server Error")
                                      << "EMisException" << "MIS Error: 500 Internal Server Error";
        QTest::newRow("silent check 503") << ServiceClient::SilentCheck << 503 << QByteArray("Service Unavailable")
                                          << "EProgramError" << "Config silent call error: 503 Service Unavailable";
    }
    void httpFailures() {
        QFETCH(ServiceClient, client);
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QString, className);
        QFETCH(QString, message);
        TestHttpServer server;
        // An HTTP answer with status 204 has no body, so none is sent. The others carry a body,
        // which must not turn up in the message.
        server.SetResponse(CannedResponse::Status(status, reason, status == 204 ? QByteArray() : "{\"x\":1}"));
        HttpClient http(kTestTimeouts);
        // The id is passed for each client, but only the order id row expects it in its text.
        const Caught caught = Catch([&] {
            PostServiceRequest(http, Request(client, server.Url()), QStringLiteral("C9081-5"));
        });
        QCOMPARE(caught.className, className);
        QCOMPARE(caught.message, message);
        // A failed request is not sent again.
        QCOMPARE(server.RequestCount(), 1);
    }

    void redirectToAnotherHostIsTheHttpFailure() {
        TestHttpServer server;
        // Both servers run on this machine, so a followed redirect would really arrive and be
        // counted.
        TestHttpServer otherHost; // "localhost" is another host name than "127.0.0.1"
        server.SetResponse(CannedResponse::Redirect(
            302, "Found", QStringLiteral("http://localhost:%1/prices").arg(otherHost.Port())));
        HttpClient http(kTestTimeouts);
        const Caught caught =
            Catch([&] { PostServiceRequest(http, Request(ServiceClient::Pricing, server.Url())); });
        QCOMPARE(caught.className, QStringLiteral("EProgramError"));
        // The redirect's own status is reported, as for any other status but 200.
        QCOMPARE(caught.message, QStringLiteral("Error retrieving price: 302 Found"));
        // Gives a wrongly followed redirect time to connect before the count is read.
        QTest::qWait(100);
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(otherHost.ConnectionCount(), 0); // neither the body nor the key went there
    }

    void status200GivesTheAnswerText() {
        TestHttpServer server;
        // The letter takes two bytes on the way and has to come back as one character.
        server.SetResponse(CannedResponse::Ok(QStringLiteral("{\"t\":\"\u00e4\"}").toUtf8()));
        HttpClient http(kTestTimeouts);
        QCOMPARE(PostServiceRequest(http, Request(ServiceClient::Pricing, server.Url())),
                 QStringLiteral("{\"t\":\"\u00e4\"}"));
    }

    // An exchange without an answer keeps its class and the transport's own text, after what
    // the client could not do.
    void transportFailureNamesTheService_data() {
        QTest::addColumn<ServiceClient>("client");
        QTest::addColumn<QString>("message");
        QTest::newRow("datasheet")
            << ServiceClient::Datasheet
            << "The data sheet values could not be fetched from the product-data service: "
               "Connection refused";
        QTest::newRow("price") << ServiceClient::Pricing
                               << "The price could not be fetched: Connection refused";
        QTest::newRow("silent check")
            << ServiceClient::SilentCheck
            << "The configuration could not be checked on the web site: Connection refused";
    }
    void transportFailureNamesTheService() {
        QFETCH(ServiceClient, client);
        QFETCH(QString, message);
        HttpClient http(kTestTimeouts);
        // Nothing accepts connections on this port, so the exchange fails before there is any
        // status.
        const Caught caught = Catch([&] {
            PostServiceRequest(
                http, Request(client, QStringLiteral("http://127.0.0.1:%1/").arg(RefusingLocalPort())));
        });
        // The class stays that of the transport, whereas an HTTP status raises the client's own
        // class in httpFailures. Callers can tell the two cases apart by it.
        QCOMPARE(caught.className, QStringLiteral("EHttpTransportError"));
        QCOMPARE(caught.message, message);
    }

    void emptyAnswerIsUnreadableInEveryJsonClient_data() {
        QTest::addColumn<ServiceClient>("client");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("prefix");
        // The product-data clients name the parser's reason after this start; the other three go
        // straight on to the answer.
        QTest::newRow("datasheet") << ServiceClient::Datasheet << "EPdhDatasheetException"
                                   << "Error retrieving datasheet from PIM DataHub: Error processing JSON: ";
        QTest::newRow("documents") << ServiceClient::MediaAssets << "EPdhMediaAssetsException"
                                   << "Error retrieving media assets from PIM DataHub: Error processing JSON: ";
        QTest::newRow("delivery") << ServiceClient::DeliveryDate << "EDeliveryDateException"
                                  << "Error processing Delivery Date service result: ";
        QTest::newRow("price") << ServiceClient::Pricing << "EPricingException"
                               << "Error processing pricing service result: ";
        QTest::newRow("order id") << ServiceClient::OrderId << "EOrderIdException"
                                  << "Error processing Order ID service result: ";
    }
    void emptyAnswerIsUnreadableInEveryJsonClient() {
        QFETCH(ServiceClient, client);
        QFETCH(QString, className);
        QFETCH(QString, prefix);
        // An empty text is no JSON, so parsing it throws inside the reader that ReadServiceAnswer
        // calls.
        const QString answer;
        // The reader does the parsing, and ReadServiceAnswer turns what it throws into the
        // client's exception. The answer is passed as well because it is quoted in the message.
        const Caught caught = Catch([&] { ReadServiceAnswer(client, answer, [&] { return ParseJsonObject(answer); }); });
        QCOMPARE(caught.className, className);
        QVERIFY2(caught.message.startsWith(prefix), qPrintable(caught.message));
        if (client == ServiceClient::Datasheet || client == ServiceClient::MediaAssets) {
            // The message is the prefix, the reason, ": " and the answer. The two extra characters
            // are that separator, so anything longer must contain a reason.
            QVERIFY(caught.message.size() > prefix.size() + 2); // the parser's reason
            // Nothing follows the separator, as the quoted answer is empty.
            QVERIFY(caught.message.endsWith(QLatin1String(": ")));
        } else {
            QCOMPARE(caught.message, prefix); // prefix + the whole (empty) answer, no reason
        }
    }

    void wrappingRules() {
        // Valid JSON of 1125 characters: 23 up to the opening quote of "errors", 1100 times x and
        // 2 at the end. It is long enough to be cut at 1000, and "data" is null so that reading
        // fails after parsing.
        const QString longAnswer = QStringLiteral("{\"data\":null,\"errors\":\"") + QString(1100, u'x') + u'"' + u'}';
        // Product data: other failures carry their reason and the first 1000 characters.
        Caught caught = Catch([&] {
            ReadServiceAnswer(ServiceClient::Datasheet, longAnswer,
                              [&] { return JsonObjectMember(ParseJsonObject(longAnswer), "data"); });
        });
        QCOMPARE(caught.className, QStringLiteral("EPdhDatasheetException"));
        // The quote keeps the first 23 characters and 977 of the x, then the three dots.
        QCOMPARE(caught.message, QStringLiteral("Error retrieving datasheet from PIM DataHub: Error processing JSON: "
                                                "Member \"data\" is no object: ") +
                                     longAnswer.left(1000) + QStringLiteral("..."));
        // Product data: their own class passes unchanged.
        caught = Catch([&] {
            // The body only throws, so without the stated type the lambda would return void; a
            // reader is meant to give a value.
            ReadServiceAnswer(ServiceClient::Datasheet, longAnswer, [&]() -> int {
                throw EPdhDatasheetException(QStringLiteral("Error retrieving datasheet from PIM DataHub: Unknown "
                                                            "feature data type: BOOLEAN"));
            });
        });
        // Compared in full: no second prefix and no quoted answer may be added.
        QCOMPARE(caught.message,
                 QStringLiteral("Error retrieving datasheet from PIM DataHub: Unknown feature data type: BOOLEAN"));
        // The other JSON clients: prefix + the answer cut the same way, whatever failed.
        caught = Catch([&] {
            // Here even the client's own class is wrapped again, unlike for product data.
            ReadServiceAnswer(ServiceClient::Pricing, longAnswer, [&]() -> int {
                throw EPricingException(QStringLiteral("inner"));
            });
        });
        QCOMPARE(caught.className, QStringLiteral("EPricingException"));
        // The word "inner" is gone: these clients do not pass on the reason.
        QCOMPARE(caught.message,
                 QStringLiteral("Error processing pricing service result: ") + longAnswer.left(1000) + QStringLiteral("..."));
        // A value read fine passes through.
        QCOMPARE(ReadServiceAnswer(ServiceClient::DeliveryDate, QStringLiteral("{\"n\":3}"),
                                   [] { return JsonInteger(JsonMember(ParseJsonObject(QStringLiteral("{\"n\":3}")), "n")); }),
                 3);
    }

    // Arrays and objects nested deeper than the limit are refused before the document is built;
    // brackets inside strings, escaped quotes included, do not count.
    void jsonNesting_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("read");
        // nested(2, '[', ']') gives "[[]]", which is well-formed, so only the depth can be the
        // reason for a refusal.
        const auto nested = [](int levels, QChar open, QChar close) {
            return QString(levels, open) + QString(levels, close);
        };
        // The limit itself is still allowed; one level more is not.
        QTest::newRow("arrays at the limit") << nested(kJsonNestingLimit, u'[', u']') << true;
        QTest::newRow("arrays beyond it") << nested(kJsonNestingLimit + 1, u'[', u']') << false;
        QTest::newRow("a million arrays") << nested(1'000'000, u'[', u']') << false;
        // Each level opens with {"a": and the innermost holds 1, which shows that objects count
        // like arrays.
        QTest::newRow("objects beyond it") << QStringLiteral("{\"a\":").repeated(kJsonNestingLimit + 1) +
                                                  u'1' + QString(kJsonNestingLimit + 1, u'}')
                                           << false;
        // The string starts with an escaped quote and goes on with 2000 brackets. Taking that
        // quote for the end of the string would count them and refuse the text.
        QTest::newRow("brackets in a string")
            << QStringLiteral("{\"a\":\"\\\"") + QString(2000, u'[') + QStringLiteral("\"}") << true;
    }
    void jsonNesting() {
        QFETCH(QString, json);
        QFETCH(bool, read);
        const Caught caught = Catch([&] { ParseJson(json); });
        if (read) {
            // Catch gives the class name "none" when nothing was thrown.
            QCOMPARE(caught.className, QStringLiteral("none"));
        } else {
            QCOMPARE(caught.className, QStringLiteral("EJsonReadError"));
            // The number is written out, so changing kJsonNestingLimit means changing this text as
            // well.
            QCOMPARE(caught.message, QStringLiteral("The answer nests deeper than 512 levels"));
        }
    }

    void jsonEscape_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Valve 5/2" << "Valve 5/2";
        // The CR is dropped and the LF becomes a backslash and an n, so a Windows line end turns
        // into a single break.
        QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\\nb\\n";
        // Nothing takes the place of a CR that stands alone, so the letters around it join up.
        QTest::newRow("lone CR") << "a\rb" << "ab";
        QTest::newRow("quote") << "say \"hi\"" << "say \\\"hi\\\"";
        QTest::newRow("backslash") << "C:\\temp" << "C:\\\\temp";
        QTest::newRow("apostrophe") << "it's" << "it's";
        QTest::newRow("tab") << "565\t4711" << "565\\t4711";
        // Written with four lower-case hex digits. Backspace gets this form too and not the short
        // "\b" that JSON also knows.
        QTest::newRow("other controls") << QStringLiteral("a\u0001b\u001fc\u0008") << "a\\u0001b\\u001fc\\u0008";
        QTest::newRow("non-ASCII") << QStringLiteral("\u00c4\u4e2d\U0001F527") << QStringLiteral("\u00c4\u4e2d\U0001F527");
        // DEL lies above the control characters that JSON requires to be escaped.
        QTest::newRow("DEL stays") << QStringLiteral("a\u007fb") << QStringLiteral("a\u007fb");
        // The length of 5 is given because a plain literal would already end at the NUL, and the
        // test would not see the cut.
        QTest::newRow("ends at NUL") << QString::fromUtf16(u"ab\0cd", 5) << "ab";
        QTest::newRow("empty") << "" << "";
    }
    void jsonEscape() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString escaped = JsonEscape(text);
        QCOMPARE(escaped, expected);
        // Inside a string literal it is valid JSON and reads back as the text (CR dropped,
        // cut at NUL).
        const Json parsed = Json::parse((u'"' + escaped + u'"').toStdString());
        // Does the same to the original text: cut at the first NUL if there is one, then drop each
        // CR. "ab", NUL, "cd" becomes "ab".
        QString back = text.left(text.indexOf(QChar(u'\0')) < 0 ? text.size() : text.indexOf(QChar(u'\0')));
        back.remove(u'\r');
        QCOMPARE(QString::fromStdString(parsed.get<std::string>()), back);
    }

    void truncateText_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("n");
        // Counts the dots as well.
        QTest::addColumn<int>("expectedLength");
        QTest::addColumn<bool>("dots");
        QTest::newRow("1000 of 1000") << 1000 << 1000 << 1000 << false;
        // The limit applies to the kept text and not to the result: 1000 characters and three dots
        // make 1003, two more than the input had.
        QTest::newRow("1001 of 1000") << 1001 << 1000 << 1003 << true;
        QTest::newRow("999 of 1000") << 999 << 1000 << 999 << false;
        QTest::newRow("empty") << 0 << 1000 << 0 << false;
        // Nothing is kept, but the dots still show that there was text.
        QTest::newRow("n 0") << 5 << 0 << 3 << true;
    }
    void truncateText() {
        QFETCH(int, length);
        QFETCH(int, n);
        QFETCH(int, expectedLength);
        QFETCH(bool, dots);
        QString text;
        // Only letters, so dots at the end can come only from TruncateText.
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + i % 26);
        const QString truncated = TruncateText(text, n);
        QCOMPARE(truncated.size(), expectedLength);
        QCOMPARE(truncated.endsWith(QLatin1String("...")), dots);
        // For a text shorter than n, left(n) is the whole text, so this also shows that short
        // texts stay complete.
        QVERIFY(truncated.startsWith(text.left(n)));
    }

    void joinLines() {
        // The lines are joined with nothing between them.
        QCOMPARE(JoinLines({QStringLiteral("{"), QStringLiteral("\"a\":1"), QStringLiteral("}")}),
                 QStringLiteral("{\"a\":1}"));
        QCOMPARE(JoinLines({}), QString());
    }

    void jsonValueToBoolean_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // "true", "false" or the class raised
        // Only the two JSON booleans are accepted; the rows below show that "true" as a string, 1
        // and null are not converted.
        QTest::newRow("true") << "true" << "true";
        QTest::newRow("false") << "false" << "false";
        QTest::newRow("string true") << "\"true\"" << "EArgumentException";
        QTest::newRow("number") << "1" << "EArgumentException";
        QTest::newRow("null") << "null" << "EArgumentException";
    }
    void jsonValueToBoolean() {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const Json value = ParseJson(json);
        QString result;
        const Caught caught = Catch([&] { result = JSONValueToBoolean(value) ? "true" : "false"; });
        // If a value is read where a class name is expected, the result "true" or "false" differs
        // from that name and the row still fails.
        if (caught.className == QLatin1String("none")) {
            QCOMPARE(result, expected);
        } else {
            QCOMPARE(caught.className, expected);
            QCOMPARE(caught.message, QStringLiteral("JSONValueToBoolean: Not a valid parameter"));
        }
    }

    void readingValues_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("asText");    // or "fails"
        QTest::addColumn<QString>("asInteger"); // or "fails"
        QTest::newRow("string") << "\"abc\"" << "abc" << "fails";
        // A string of digits is text only; it is not converted to an integer.
        QTest::newRow("numeric string") << "\"5\"" << "5" << "fails";
        QTest::newRow("integer") << "42" << "42" << "42";
        QTest::newRow("negative") << "-7" << "-7" << "-7";
        // As text the number keeps its ".0", but as it has no fraction it can be read as an
        // integer. 2.5 in the next row cannot.
        QTest::newRow("whole double") << "5.0" << "5.0" << "5";
        QTest::newRow("double") << "2.5" << "2.5" << "fails";
        // One more than the largest 32-bit integer, 2147483647. The text form has no such limit.
        QTest::newRow("too large") << "2147483648" << "2147483648" << "fails";
        // Null reads as an empty text but is no integer, not even 0.
        QTest::newRow("null") << "null" << "" << "fails";
        QTest::newRow("boolean") << "true" << "true" << "fails";
        QTest::newRow("object") << "{}" << "fails" << "fails";
        QTest::newRow("array") << "[1]" << "fails" << "fails";
    }
    void readingValues() {
        QFETCH(QString, json);
        QFETCH(QString, asText);
        QFETCH(QString, asInteger);
        const Json value = ParseJson(json);
        // Set beforehand and replaced only when the read returns, so an exception leaves "fails"
        // in place. The same is done for the integer below.
        QString text = QStringLiteral("fails");
        Catch([&] { text = JsonText(value); });
        QCOMPARE(text, asText);
        QString integer = QStringLiteral("fails");
        Catch([&] { integer = QString::number(JsonInteger(value)); });
        QCOMPARE(integer, asInteger);
    }

    void walkingAnswers() {
        // Each step down checks the kind of the member it returns, so a wrong shape fails at the
        // step where it occurs.
        const Json answer = ParseJsonObject(QStringLiteral(R"({"data":{"units":{"nodes":[1,2]},"n":"x"}})"));
        QCOMPARE(JsonArrayMember(JsonObjectMember(JsonObjectMember(answer, "data"), "units"), "nodes").size(), size_t(2));
        QCOMPARE(Catch([&] { JsonMember(answer, "missing"); }).message, QStringLiteral("Member \"missing\" not found"));
        // The member exists but is a string, so asking for an array fails.
        QCOMPARE(Catch([&] { JsonArrayMember(JsonObjectMember(answer, "data"), "n"); }).className,
                 QStringLiteral("EJsonReadError"));
        // Asking an array for a member gives the project's own error class, not that of the JSON
        // library.
        QCOMPARE(Catch([&] { JsonMember(Json::array(), "data"); }).className, QStringLiteral("EJsonReadError"));
        // Valid JSON, but the outermost value has to be an object for ParseJsonObject.
        QCOMPARE(Catch([&] { ParseJsonObject(QStringLiteral("[1]")); }).className, QStringLiteral("EJsonReadError"));
        // Breaks off before the value, so the parser itself fails; this too arrives as
        // EJsonReadError.
        QCOMPARE(Catch([&] { ParseJson(QStringLiteral("{\"a\":")); }).className, QStringLiteral("EJsonReadError"));
        // Integers and doubles kept apart, numbers as their JSON text.
        const Json numbers = ParseJsonObject(QStringLiteral(R"({"i":12,"d":0.5,"e":1e-7})"));
        // An integer must not come out as "12.0".
        QCOMPARE(JsonMemberText(numbers, "i"), QStringLiteral("12"));
        QCOMPARE(JsonMemberText(numbers, "d"), QStringLiteral("0.5"));
        QCOMPARE(JsonNumber(JsonMember(numbers, "e")), 1e-7);
        // The value is the string "5", which is not taken for a number.
        QCOMPARE(Catch([&] { JsonNumber(Json("5")); }).className, QStringLiteral("EJsonReadError"));
    }

    void endpoints() {
        // With its own path and a slash at the end: the path is kept and the endpoint added
        // without doubling the slash.
        const ServiceConfig config{.ApiGateway = QStringLiteral("https://gw.example.test/kavlo/"),
                                   .ApiKey = kKey};
        QCOMPARE(GatewayAddress(config, GatewayEndpoint::PimDataHub),
                 QStringLiteral("https://gw.example.test/kavlo/apps/pim-data-hub/graphql"));
        QCOMPARE(GatewayAddress(config, GatewayEndpoint::OrderSimulation),
                 QStringLiteral("https://gw.example.test/kavlo/sales/sales-document/v1/order_simulate"));
        QCOMPARE(GatewayAddress(config, GatewayEndpoint::NetPrices),
                 QStringLiteral("https://gw.example.test/kavlo/sales/prices/v2/products"));
        QCOMPARE(GatewayAddress(config, GatewayEndpoint::OrderIdItems),
                 QStringLiteral("https://gw.example.test/kavlo/products/config/orderid/v2/XML4OID"));
        // No slash at the end this time, and still exactly one before "products".
        const ServiceConfig bare{.ApiGateway = QStringLiteral("https://api.example.test"), .ApiKey = kKey};
        QCOMPARE(GatewayAddress(bare, GatewayEndpoint::MaterialInfo),
                 QStringLiteral("https://api.example.test/products/config/mis/v1/materialinfo"));
        QCOMPARE(SilentCheckAddress(QStringLiteral("https://www.example.test/")),
                 QStringLiteral("https://www.example.test/cpp/npc-csl/NpcCslSilent.do"));
        // Scheme, host and port are kept, while the path "/cz/cs" and the query are replaced by
        // the fixed path of the check.
        QCOMPARE(SilentCheckAddress(QStringLiteral("http://127.0.0.1:8080/cz/cs?x=1")),
                 QStringLiteral("http://127.0.0.1:8080/cpp/npc-csl/NpcCslSilent.do"));
    }

    void loadResourceText() {
        // The line ends are expected as CR LF, as stored in the resource; loading does not change
        // them.
        QCOMPARE(LoadResourceText(QStringLiteral("TEST_QUERY")),
                 QStringLiteral("query Units($lang: Language!) {\r\n  units(first: 2) {\r\n    nodes { id }\r\n  "
                                "}\r\n}\r\n"));
        // An unknown name raises an error that names it, rather than giving an empty query.
        const Caught missing = Catch([] { LoadResourceText(QStringLiteral("PDH_NO_SUCH_QUERY")); });
        QCOMPARE(missing.className, QStringLiteral("EProgramError"));
        QCOMPARE(missing.message, QStringLiteral("Resource PDH_NO_SUCH_QUERY not found"));
    }
};

// Creates the Qt application object before the slots run; the network exchanges and qWait need its
// event loop.
QTEST_MAIN(TestServiceRequests)
#include "tst_service_requests.moc"
