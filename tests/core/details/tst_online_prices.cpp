/*
 * Checks how customer data and a catalogue row become the price and delivery texts shown to the
 * user. Parsing the customer box, formatting a price and building a query from a row are called
 * directly. The steps that ask a service run against a local HTTP server, which answers from a
 * queue and records what it receives, so a test can compare the text as well as the paths and
 * bodies sent. Answers have to be queued before the call, and the recorded requests are read after
 * it.
 */
#include "core/details/online_prices.h"
#include "core/services/service_errors.h"
#include "support/test_http_server.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Each entry pairs a country with its sales organisation. The three codes differ, so an expected
// 0100 or 0200 shows which country was used.
const QStringList kCountries{QStringLiteral("DE=0100"), QStringLiteral("FR=0200"), QStringLiteral("US=0300")};
const QString kOnRequest = QStringLiteral("On request");

// The net value goes in without quotes and so must be a valid JSON number such as 12.5 or 0. The
// currency lands between quotes and must need no escaping.
QByteArray PriceAnswer(const QByteArray& net, const QByteArray& currency = "EUR") {
    return R"({"GetNetPriceResponse":{"materials":{"item":{"material":"1","icode1":"","icode2":"","net":)" +
           net + R"(,"currency":")" + currency +
           R"(","pricedate":"","quantity":1,"unit":"ST","messages":""}}}})";
}

// One line with a fixed date; the return code alone varies. The tests expect the date to be shown
// for 0 and the "On request" text for 3.
QByteArray DateAnswer(int code) {
    return R"({"ITEMS":[{"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"","REQ_QTY":1,)"
           R"("SAP_DLV_DATE":"2025-03-07","SAP_DLV_PLANT":"","SAP_MESSAGE":"","SAP_RETCODE":)" +
           QByteArray::number(code) + R"(}],"SAP_RETURN_MESSAGES":[]})";
}

// Members are built from top to bottom, and the last one uses the client and the server's URL, so
// it has to stay below both.
struct Services {
    TestHttpServer server;
    HttpClient client{HttpTimeouts{2000ms, 2000ms}};
    // The prefix /gw/ comes back in every expected path below; a change here has to be made there
    // too.
    TOnlineServices online{client, ServiceConfig{.ApiGateway = server.Url(QStringLiteral("/gw/")),
                                                 .ApiKey = QStringLiteral("KEY")}};
};

// The default customer 999 and sales organisation 0900 occur neither in the box texts nor in the
// country list, so a request body tells whether the defaults or the box were used. An external
// user also has the customer box hidden.
TPriceChoice Choice(bool internal, const QString& custNo, const QString& country) {
    TPriceChoice choice;
    choice.IsInternalUser = internal;
    choice.CustNoVisible = internal;
    choice.CustNoText = custNo;
    choice.CountryText = country;
    choice.CountryToSalesOrg = kCountries;
    choice.DefaultCustomerNo = QStringLiteral("999");
    choice.SalesOrgCode = QStringLiteral("0900");
    choice.OnRequest = kOnRequest;
    // A fixed locale keeps expected texts such as "3/7/25 EUR 12.50" independent of the machine
    // that runs the test.
    choice.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return choice;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestOnlinePrices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void salesOrgAndCustomer_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("salesOrg");
        // DE in the box wins over the FR passed as fallback: 0100, not 0200.
        QTest::newRow("country before number") << "Acme Ltd DE 4711"
                                               << "4711"
                                               << "0100";
        QTest::newRow("no country") << "Acme Ltd 4711"
                                    << "4711"
                                    << "0200";
        // XX has no entry in the country list, so the result is the same as with no country: the
        // number is kept and the fallback's 0200 is used.
        QTest::newRow("unknown country") << "Acme XX 4711"
                                         << "4711"
                                         << "0200";
        QTest::newRow("bare number, blanks") << " 4711 "
                                             << "4711"
                                             << "0200";
        // Even an empty box gives a sales organisation; just the customer number stays empty.
        QTest::newRow("empty") << ""
                               << ""
                               << "0200";
    }
    // The fallback country is FR for every row, so 0200 means that the box named no known country.
    void salesOrgAndCustomer() {
        QFETCH(QString, box);
        QFETCH(QString, customer);
        QFETCH(QString, salesOrg);
        const TSalesOrgAndCustomer result = GetSalesOrgAndCustomer(box, QStringLiteral("FR"), kCountries);
        QCOMPARE(result.CustomerNumber, customer);
        QCOMPARE(result.SalesOrg, salesOrg);
    }

    // Prices follow the user's locale, and always one blank between currency and amount;
    // nothing process-wide changes.
    void priceFormat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("text");
        QTest::newRow("de_DE") << "de_DE" << 1234.5 << QStringLiteral("1.234,50 EUR");
        QTest::newRow("en_US") << "en_US" << 1234.5 << QStringLiteral("EUR 1,234.50");
        // The missing decimals come from the locale, since the currency passed is still EUR.
        QTest::newRow("ja_JP no decimals") << "ja_JP" << 1234.0 << QStringLiteral("EUR 1,234");
    }
    void priceFormat() {
        QFETCH(QString, locale);
        QFETCH(double, net);
        QFETCH(QString, text);
        // A default-built QLocale reflects the process-wide default, so comparing the names
        // afterwards would reveal a call that replaced it.
        const QLocale before;
        QCOMPARE(FormatPrice(net, QStringLiteral("EUR"), QLocale(locale)), text);
        QCOMPARE(QLocale().name(), before.name());
    }

    // A currency of the service that holds an override or a right-to-left letter cannot reverse
    // the amount beside it: it stands isolated; a plain one as it is.
    void priceCurrencyIsolated() {
        // U+202E reverses the text after it. The expected isolate marks U+2068 and U+2069 close
        // around the currency, so the effect ends before the blank and the amount.
        QCOMPARE(FormatPrice(12.5, QStringLiteral("\u202EEUR"), QLocale(QStringLiteral("en_US"))),
                 QStringLiteral("\u2068\u202EEUR\u2069 12.50"));
        // The isolation is needed on this side of the amount too, where the German locale puts the
        // currency.
        QCOMPARE(FormatPrice(12.5, QStringLiteral("\u202EEUR"), QLocale(QStringLiteral("de_DE"))),
                 QStringLiteral("12,50 \u2068\u202EEUR\u2069"));
        // U+20AA is a currency sign and not a right-to-left letter, so no marks are added.
        QCOMPARE(FormatPrice(12.5, QStringLiteral("\u20AA"), QLocale(QStringLiteral("en_US"))),
                 QStringLiteral("\u20AA 12.50"));
    }

    void priceText_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("price") << PriceAnswer("12.5", "USD") << QStringLiteral("USD 12.50");
        // A net price of 0 is treated as no price and not shown as "EUR 0.00".
        QTest::newRow("zero") << PriceAnswer("0") << kOnRequest;
        // Here the item is null where the other answers hold an object; that has to end in the
        // same text and not in an exception.
        QTest::newRow("no lines") << QByteArray(R"({"GetNetPriceResponse":{"materials":{"item":null}}})")
                                  << kOnRequest;
    }
    void priceText() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        Services s;
        s.server.QueueResponse(CannedResponse::Ok(answer));
        const TPriceChoice choice = Choice(true, QStringLiteral("Acme DE 4711"), QStringLiteral("FR"));
        // Taken before the call and compared with a second formatting after it, to notice a change
        // of the default locale while the price is made.
        const QString date = QLocale().toString(QDate(2025, 3, 7), QLocale::ShortFormat);
        QCOMPARE(GetPriceText(s.online, choice, QStringLiteral("1"), {}, QStringLiteral("x"), {}), text);
        // The box names DE, so the path ends in 0100 although the country text is FR, whose entry
        // is 0200.
        QCOMPARE(s.server.LastRequest().path,
                 QByteArray("/gw/sales/prices/v2/products/customer/4711/salesorg/0100"));
        // The blank after the colon is part of the match, so a change to compact JSON would fail
        // here as well.
        QVERIFY(s.server.LastRequest().body.contains("\"quantity\": 0"));
        // A date formatted later looks as before.
        QCOMPARE(QLocale().toString(QDate(2025, 3, 7), QLocale::ShortFormat), date);
    }

    // Who sees a price, which customer is asked, and the text shown.
    void deliveryDateText_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<QString>("custNo");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("skipPrice");
        QTest::addColumn<QString>("defaultCustomer");
        QTest::addColumn<int>("code");
        // The requests expected, in the order sent: price before date. An empty list means that no
        // service is asked.
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("text");
        const QString price = QStringLiteral("/gw/sales/prices/v2/products/customer/4711/salesorg/0100");
        const QString date = QStringLiteral("/gw/sales/sales-document/v1/order_simulate");
        QTest::newRow("internal, price and date")
            << true << "Acme DE 4711"
            << "FR" << false << "999" << 0 << QStringList{price, date} << "3/7/25 EUR 12.50";
        // The return code affects the date part alone; the price keeps its place behind the text.
        QTest::newRow("internal, another code")
            << true << "Acme DE 4711"
            << "FR" << false << "999" << 3 << QStringList{price, date} << "On request EUR 12.50";
        // Without a price the blank after the date remains, so the expected text ends in one.
        QTest::newRow("internal, skip price") << true << "Acme DE 4711"
                                              << "FR" << true << "999" << 0 << QStringList{date} << "3/7/25 ";
        // An empty country suppresses the price request even though the box itself names DE.
        QTest::newRow("internal, no country") << true << "Acme DE 4711"
                                              << "" << false << "999" << 0 << QStringList{date} << "3/7/25 ";
        QTest::newRow("external") << false << ""
                                  << "FR" << false << "999" << 0 << QStringList{date} << "3/7/25 ";
        // Unlike a date, the "On request" text gets no trailing blank when no price follows.
        QTest::newRow("external, another code")
            << false << ""
            << "FR" << false << "999" << 3 << QStringList{date} << "On request";
        // With no default customer there is nobody to ask for, so the text comes back without a
        // request.
        QTest::newRow("external, no customer") << false << ""
                                               << "FR" << false << "" << 0 << QStringList{} << "On request";
    }
    void deliveryDateText() {
        QFETCH(bool, internal);
        QFETCH(QString, custNo);
        QFETCH(QString, country);
        QFETCH(bool, skipPrice);
        QFETCH(QString, defaultCustomer);
        QFETCH(int, code);
        QFETCH(QStringList, paths);
        QFETCH(QString, text);
        Services s;
        TPriceChoice choice = Choice(internal, custNo, country);
        choice.DefaultCustomerNo = defaultCustomer;
        // The queue is answered in order. The price answer must come first, and must be left out
        // when no price is asked, or the date request would receive it.
        if (paths.size() == 2)
            s.server.QueueResponse(CannedResponse::Ok(PriceAnswer("12.5")));
        // Stays unused in the row that expects no request.
        s.server.QueueResponse(CannedResponse::Ok(DateAnswer(code)));
        const TDeliveryDateQuery query{QStringLiteral("2"), QStringLiteral("8047915"), {}, {}, {}};
        QCOMPARE(GetDeliveryDateText(s.online, choice, query, skipPrice), text);
        // Comparing the whole list catches an extra, missing or reordered request.
        QStringList seen;
        for (const RecordedRequest& request : s.server.Requests())
            seen.append(QString::fromUtf8(request.path));
        QCOMPARE(seen, paths);
        // Where there are requests, the last one is the date request, so its body names the
        // customer used for the date.
        if (!paths.isEmpty()) {
            const QByteArray body = s.server.LastRequest().body;
            // The box's customer and sales organisation go along only under the conditions that
            // also allow a price. An internal user who skips the price is asked for as 999 and
            // 0900, although the box holds 4711.
            QVERIFY2(body.contains(internal && !skipPrice && !country.isEmpty()
                                       ? "\"CUSTOMER_NUMBER\": \"4711\",\"SALES_ORG\": \"0100\""
                                       : "\"CUSTOMER_NUMBER\": \"999\",\"SALES_ORG\": \"0900\""),
                     body.constData());
        }
    }

    // Two failures that must reach the caller as exceptions: a bad quantity before anything is
    // sent, and an answer without lines. QFAIL is reached only if the call returns normally.
    void deliveryDateFailures() {
        Services s;
        const TPriceChoice choice = Choice(false, {}, QStringLiteral("FR"));
        TDeliveryDateQuery query{QStringLiteral("2a"), QStringLiteral("1"), {}, {}, {}};
        try {
            GetDeliveryDateText(s.online, choice, query, false);
            QFAIL("a quantity that is not an integer was sent");
        } catch (const EProgramError& e) {
            QCOMPARE(ExceptionMessage(e), QStringLiteral("'2a' is not a valid integer value"));
        }
        // Shows that the quantity is checked before the request goes out.
        QCOMPARE(s.server.RequestCount(), 0);

        // Well-formed JSON, but with no item to read a date from. This is an error here and not a
        // case for "On request".
        const QByteArray noLines = R"({"ITEMS":[],"SAP_RETURN_MESSAGES":[]})";
        s.server.QueueResponse(CannedResponse::Ok(noLines));
        // With the quantity corrected and the rest of the query unchanged, the next exception can
        // come only from the answer.
        query.QuantityText = QStringLiteral("2");
        try {
            GetDeliveryDateText(s.online, choice, query, false);
            QFAIL("an answer without lines gave a text");
        } catch (const EDeliveryDateException& e) {
            // The message ends with the answer's body word for word.
            QCOMPARE(ExceptionMessage(e), QStringLiteral("Error processing Delivery Date service result: ") +
                                              QString::fromUtf8(noLines));
        }
    }

    // Only kind "X" sends the stroke; kind "F" sends the two ident-code fields.
    void queryOfRow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ic1");
        QTest::addColumn<QString>("ic2");
        QTest::addColumn<QString>("xLength");
        QTest::newRow("F, stale stroke") << "F"
                                         << "ID-1"
                                         << "ID-2"
                                         << "";
        // The stroke replaces the ellipsis in the type code: DSBC-32-…-PPVA with 150 becomes
        // DSBC-32-150-PPVA, sent as the first ident code. The number also travels on its own, and
        // ID-1 and ID-2 are dropped.
        QTest::newRow("X") << "X"
                           << "DSBC-32-150-PPVA"
                           << ""
                           << "150";
        // A row without a kind passes on none of the three values; the part number alone
        // identifies it.
        QTest::newRow("plain") << ""
                               << ""
                               << ""
                               << "";
    }
    void queryOfRow() {
        QFETCH(QString, kind);
        QFETCH(QString, ic1);
        QFETCH(QString, ic2);
        QFETCH(QString, xLength);
        TProductNodeData row;
        row.PartNo = QStringLiteral("1376659");
        row.TypeCode = QStringLiteral("DSBC-32-\u2026-PPVA");
        row.Kind = kind;
        // The arguments are the same for every row of the table, so the differences in the result
        // come from the kind alone.
        const TDeliveryDateQuery query = DeliveryDateQueryOfRow(
            row, QStringLiteral("ID-1"), QStringLiteral("ID-2"), QStringLiteral("150"), QStringLiteral("1"));
        QCOMPARE(query.IdentCode1, ic1);
        QCOMPARE(query.IdentCode2, ic2);
        QCOMPARE(query.XLengthText, xLength);
        QCOMPARE(query.PartNo, QStringLiteral("1376659"));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOnlinePrices)
#include "tst_online_prices.moc"
