/*
 * The tests pin down how delivery date and pricing requests are written as JSON, how their answers
 * are read, and which exception a failure becomes. The request tests add items and compare the
 * built text without a network. The answer tests start a local server, give it a canned answer and
 * only then run Execute through an HttpClient, because the call waits for that answer. An error
 * status and an unreadable body lead to different message texts, and the unreadable body is
 * repeated in its message. Slots with a _data twin run once per row.
 */
#include "core/services/delivery_date.h"
#include "core/services/pricing.h"
#include "service_test_support.h"
#include "support/test_http_server.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

constexpr HttpTimeouts kTestTimeouts{2000ms, 2000ms};

// The item text goes in raw, so the caller decides whether "item" is an object, an array or null.
// The three closing braces match the three objects opened before it.
QByteArray PriceAnswer(const QByteArray& item) {
    return R"({"GetNetPriceResponse":{"materials":{"item":)" + item + "}}}";
}

// The quantity is spliced in without quotes: "2" becomes a JSON number, while "\"2\"" becomes a
// JSON string. The net price 12.5 is exact in binary, so it can be compared for equality.
QByteArray PriceLine(const QByteArray& quantity) {
    return R"({"material":"8047915","icode1":"","icode2":"","net":12.5,"currency":"EUR","pricedate":"2025-03-07",)"
           R"("quantity":)" +
           quantity + R"(,"unit":"ST","messages":""})";
}

} // namespace

class TestDeliveryPrice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deliveryRequestBytes_data() {
        QTest::addColumn<QString>("ic1");
        QTest::addColumn<QString>("ic2");
        QTest::addColumn<int>("xLength");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("line");
        // Empty ident codes and a length of 0 leave their keys out altogether, and 2.0 is written
        // as "2" without a decimal point.
        QTest::newRow("plain") << ""
                               << "" << 0 << 2.0 << R"({"ITM_NUMBER": "10","MATERIAL": "M1","REQ_QTY": "2"})";
        // The blanks around the first code are trimmed, and a fractional quantity keeps its
        // fraction.
        QTest::newRow("ident codes")
            << " VUVG-L14 "
            << "ID2" << 0 << 2.5
            << R"({"ITM_NUMBER": "10","MATERIAL": "M1","REQ_QTY": "2.5","IDENTCODE1": "VUVG-L14","IDENTCODE2": "ID2"})";
        // The length 100 is written as text, and the empty second code drops out while the first
        // stays.
        QTest::newRow("stroke")
            << "DSBC-32-100"
            << "" << 100 << 1.0
            << R"({"ITM_NUMBER": "10","MATERIAL": "M1","REQ_QTY": "1","IDENTCODE1": "DSBC-32-100","XLENGTH": "100"})";
    }
    void deliveryRequestBytes() {
        QFETCH(QString, ic1);
        QFETCH(QString, ic2);
        QFETCH(int, xLength);
        QFETCH(double, quantity);
        QFETCH(QString, line);
        TDeliveryDateRequest request(QStringLiteral(" 4711 "), QStringLiteral("0100"), QStringLiteral("EN"));
        request.AddItem(QStringLiteral("M1"), ic1, ic2, xLength, quantity);
        // A second item shows the numbering in steps of ten (10, then 20) and that null strings
        // count as empty codes.
        request.AddItem(QStringLiteral("9"), {}, {}, 0, 3);
        const QString head = QStringLiteral(
            R"({"HEADER": {"CUSTOMER_NUMBER": "4711","SALES_ORG": "0100","MESSAGE_LANGUAGE_ISO": "EN"},"ITEMS": [)");
        const QString tail = QStringLiteral(R"(,{"ITM_NUMBER": "20","MATERIAL": "9","REQ_QTY": "3"}]})");
        // The texts are compared whole, so key order and spacing count: a blank follows each colon
        // but no comma. The customer number " 4711 " has lost its blanks.
        QCOMPARE(request.GetRequestJson(), head + line + tail);
    }

    void deliveryAnswer() {
        TestHttpServer server;
        HttpClient client(kTestTimeouts);
        server.QueueResponse(CannedResponse::Ok(
            R"({"ITEMS":[{"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"100","REQ_QTY":2,)"
            R"("SAP_DLV_DATE":"2025-03-07","SAP_DLV_PLANT":"P1","SAP_MESSAGE":"","SAP_RETCODE":0}],)"
            R"("SAP_RETURN_MESSAGES":[{"MESSAGE_ID":"X","MESSAGE_NUMBER":5,"MESSAGE_TEXT":"t","MESSAGE_TYPE":"I","SAP_SYSTEM":"S"}]})"));
        TDeliveryDateRequest request(QStringLiteral("4711"), QStringLiteral("0100"), QStringLiteral("EN"));
        // The item is sent with length 0, so the 100 checked below can come only from the answer,
        // where it arrives as the text "100".
        request.AddItem(QStringLiteral("1"), {}, {}, 0, 2);
        const TDeliveryDateResponse response =
            request.Execute(client, server.Url(QStringLiteral("/o")), "KEY", {});
        QCOMPARE(response.Items.size(), 1);
        QCOMPARE(response.Items.at(0).XLength, 100);
        // The response keeps the date as text; ParseIsoDate turns it into a QDate.
        QCOMPARE(ParseIsoDate(response.Items.at(0).DeliveryDate), QDate(2025, 3, 7));
        QCOMPARE(response.Messages.at(0).MessageNumber, 5);
        QVERIFY(!server.LastRequest().HasHeader("User-Agent") ||
                server.LastRequest().Header("User-Agent") == LayerDefaultAgent());
        // The key is the whole header value, with no scheme word before it.
        QCOMPARE(server.LastRequest().Header("Authorization"), QByteArray("KEY"));

        // A refused call throws EProgramError, not the EDeliveryDateException that stands for an
        // unreadable answer.
        server.QueueResponse(CannedResponse::Status(401, "Unauthorized"));
        const Caught http =
            Catch([&] { request.Execute(client, server.Url(QStringLiteral("/o")), "KEY", {}); });
        QCOMPARE(http.className, QStringLiteral("EProgramError"));
        QCOMPARE(http.message, QStringLiteral("Error retrieving delivery date: 401 Unauthorized"));
    }

    void deliveryUnreadable_data() {
        QTest::addColumn<QString>("answer");
        // REQ_QTY is quoted here, where deliveryAnswer has the bare number 2.
        QTest::newRow("quantity as text")
            << R"({"ITEMS":[{"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"","REQ_QTY":"2","SAP_DLV_DATE":"","SAP_DLV_PLANT":"","SAP_MESSAGE":"","SAP_RETCODE":0}],"SAP_RETURN_MESSAGES":[]})";
        // An answer without SAP_RETURN_MESSAGES is refused whole, even though its item list is
        // present.
        QTest::newRow("no messages") << R"({"ITEMS":[]})";
        QTest::newRow("empty") << "";
    }
    void deliveryUnreadable() {
        QFETCH(QString, answer);
        // Parsing needs neither request object nor server, so the rows go straight to
        // ParseResponse.
        const Caught caught = Catch([&] { TDeliveryDateRequest::ParseResponse(answer); });
        QCOMPARE(caught.className, QStringLiteral("EDeliveryDateException"));
        QCOMPARE(caught.message, QStringLiteral("Error processing Delivery Date service result: ") + answer);
    }

    void isoDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("date") << "2025-03-07" << true;
        // The shape is right, but February has no 30th, so the check covers the calendar as well
        // as the digits.
        QTest::newRow("no such day") << "2025-02-30" << false;
        QTest::newRow("letters") << "2025-0a-07" << false;
        QTest::newRow("short") << "2025-03" << false;
    }
    void isoDates() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Catch reports "none" as the class name when the call threw nothing.
        QCOMPARE(Catch([&] { ParseIsoDate(text); }).className,
                 valid ? QStringLiteral("none") : QStringLiteral("EProgramError"));
    }

    void priceRequest() {
        TPricingRequest request(QStringLiteral("A/1"), QStringLiteral("01 00"), QStringLiteral("EN"));
        // The blank code becomes an empty string but its key stays, unlike in the delivery
        // request, and the quantity is a JSON number.
        request.AddItem(QStringLiteral("8047915"), QStringLiteral(" "), QStringLiteral("x-y"), 3);
        request.AddItem(QStringLiteral("2"), {}, {}, 1);
        const QString body = QStringLiteral(
            R"({"language": "EN","materials": {"item": [{"material": "8047915","item": "10","icode1": "",)"
            R"("icode2": "x-y","quantity": 3},{"material": "2","item": "20","icode1": "","icode2": "","quantity": 1}]}})");
        QCOMPARE(request.GetRequestJson(), body);
        // A raw slash in the customer number would split it into two path segments, so "A/1"
        // becomes "A%2F1" and the blank in "01 00" becomes "%20".
        const QString expected =
            QStringLiteral("https://gw/sales/prices/v2/products/customer/A%2F1/salesorg/01%2000");
        // The base address may end with a slash or not; both give the same URL, without a doubled
        // slash.
        QCOMPARE(request.RequestUrl(QStringLiteral("https://gw/sales/prices/v2/products")), expected);
        QCOMPARE(request.RequestUrl(QStringLiteral("https://gw/sales/prices/v2/products/")), expected);
        QCOMPARE(IncludeTrailingSlash(QString()), QStringLiteral("/"));
    }

    // A line count of -1 marks an answer that must be refused; its quantity column is then not
    // compared.
    void priceAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("quantity");
        QTest::newRow("object") << PriceAnswer(PriceLine("2")) << 1 << 2;
        // A single object and an array of one object give the same list of one item.
        QTest::newRow("array") << PriceAnswer("[" + PriceLine("2") + "]") << 1 << 2;
        // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
        // would give 3 and 4.
        QTest::newRow("half down to even") << PriceAnswer(PriceLine("2.5")) << 1 << 2;
        QTest::newRow("half up to even") << PriceAnswer(PriceLine("3.5")) << 1 << 4;
        QTest::newRow("null") << PriceAnswer("null") << 0 << 0;
        // 2147483648 is one more than a signed 32-bit integer holds, and it is refused instead of
        // wrapping round.
        QTest::newRow("beyond 32 bits") << PriceAnswer(PriceLine("2147483648")) << -1 << 0;
        QTest::newRow("quantity as text") << PriceAnswer(PriceLine("\"2\"")) << -1 << 0;
        // The array element is the bare number 1, where an object is expected.
        QTest::newRow("array of text") << PriceAnswer("[1]") << -1 << 0;
    }
    void priceAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(int, lines);
        QFETCH(int, quantity);
        TestHttpServer server;
        HttpClient client(kTestTimeouts);
        server.QueueResponse(CannedResponse::Ok(answer));
        TPricingRequest request(QStringLiteral("4711"), QStringLiteral("0100"), QStringLiteral("EN"));
        request.AddItem(QStringLiteral("8047915"), {}, {}, 1);
        TPricingResponse response;
        const Caught caught =
            Catch([&] { response = request.Execute(client, server.Url(QStringLiteral("/p")), "K", {}); });
        // The path is checked before the rows part ways, so it holds for refused answers too.
        QCOMPARE(server.LastRequest().path, QByteArray("/p/customer/4711/salesorg/0100"));
        if (lines < 0) {
            QCOMPARE(caught.className, QStringLiteral("EPricingException"));
            QCOMPARE(caught.message,
                     QStringLiteral("Error processing pricing service result: ") + QString::fromUtf8(answer));
            return;
        }
        QCOMPARE(caught.className, QStringLiteral("none"));
        QCOMPARE(response.Items.size(), lines);
        // The "null" row gives an empty list, on which at(0) would assert.
        if (lines) {
            QCOMPARE(response.Items.at(0).Quantity, quantity);
            QCOMPARE(response.Items.at(0).Net, 12.5);
            QCOMPARE(response.Items.at(0).Currency, QStringLiteral("EUR"));
        }
    }

    void priceHttpFailure() {
        TestHttpServer server;
        HttpClient client(kTestTimeouts);
        server.QueueResponse(CannedResponse::Status(401, "Unauthorized"));
        TPricingRequest request(QStringLiteral("A/1"), QStringLiteral("0100"), QStringLiteral("EN"));
        const Caught caught =
            Catch([&] { request.Execute(client, server.Url(QStringLiteral("/p")), "K", {}); });
        QCOMPARE(caught.message, QStringLiteral("Error retrieving price: 401 Unauthorized"));
        // The customer number stays one path segment on the wire.
        QCOMPARE(server.LastRequest().path, QByteArray("/p/customer/A%2F1/salesorg/0100"));
    }
};

// No window is needed, so the tests run without a display. The class is declared in a .cpp file,
// which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestDeliveryPrice)
#include "tst_delivery_price.moc"
