// Every service action against a local server that streams a generated answer far larger than
// any real one: each ends within its deadline with a short message, and the server's count of
// the bytes it could hand over before the client closed shows the answer was never read whole.
#include "core/services/config_online.h"
#include "core/services/delivery_date.h"
#include "core/services/order_id.h"
#include "core/services/pdh_datasheet.h"
#include "core/services/pdh_media_assets.h"
#include "core/services/pricing.h"
#include "service_test_support.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace zembrix;
using namespace zembrix::test;

namespace {

using Action = std::function<void(HttpTransport&, const QString& url)>;

const HttpTimeouts Timeouts{std::chrono::seconds(10), std::chrono::seconds(40)};

// What the kernel's socket buffers on the loopback (the server's send buffer, the client's
// receive buffer) and the network layer's read buffer may take beyond what the client counted.
constexpr qint64 BufferSlack = 16 * 1024 * 1024;

Action DeliveryDate() {
    return [](HttpTransport& transport, const QString& url) {
        TDeliveryDateRequest request(QStringLiteral("4711"), QStringLiteral("0100"), QStringLiteral("EN"));
        request.AddItem(QStringLiteral("123"), QStringLiteral("A"), QString(), 0, 1);
        request.Execute(transport, url, QStringLiteral("KEY"), QString());
    };
}

Action NetPrice() {
    return [](HttpTransport& transport, const QString& url) {
        TPricingRequest request(QStringLiteral("4711"), QStringLiteral("0100"), QStringLiteral("EN"));
        request.AddItem(QStringLiteral("123"), QStringLiteral("A"), QString(), 1);
        request.Execute(transport, url, QStringLiteral("KEY"), QString());
    };
}

Action OrderId() {
    return [](HttpTransport& transport, const QString& url) {
        QString items;
        RequestItemsXml(transport, url, QStringLiteral("KEY"), QStringLiteral("OID123"), items);
    };
}

Action SilentCheck() {
    return [](HttpTransport& transport, const QString& url) {
        QString result;
        CallConfigOnlineSilent(transport, url, {}, QStringLiteral("DSBC"), QStringLiteral("K3"), {}, result);
    };
}

Action Datasheet() {
    return [](HttpTransport& transport, const QString& url) {
        PdhUnitStore units;
        const PdhConnection connection{transport, url, QStringLiteral("KEY"), QStringLiteral("Agent/1"), units,
                                       NumberFormat{}};
        GetTopFeatureDatasheet(connection, QStringLiteral("1"), QStringLiteral("EN"));
    };
}

Action DocumentList() {
    return [](HttpTransport& transport, const QString& url) {
        MediaAssetsQuery query;
        query.Url = url;
        query.Authorization = QStringLiteral("KEY");
        query.ArticleId = QStringLiteral("1");
        query.Language = QStringLiteral("EN");
        GetArticleMediaAssets(transport, query);
    };
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestServiceAnswerLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hugeAnswersEndShortly_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("chunked");
        const QList<std::pair<const char*, Action>> actions{
            {"delivery date", DeliveryDate()}, {"net price", NetPrice()},   {"order id", OrderId()},
            {"silent check", SilentCheck()},   {"datasheet", Datasheet()}, {"document list", DocumentList()}};
        for (const auto& [name, action] : actions) {
            QTest::addRow("%s, 5 MB", name) << action << qint64(5'000'000) << false;
            QTest::addRow("%s, 1 GiB with its length", name) << action << (qint64(1) << 30) << false;
            QTest::addRow("%s, 1 GiB chunked", name) << action << (qint64(1) << 30) << true;
        }
    }

    void hugeAnswersEndShortly() {
        QFETCH(Action, action);
        QFETCH(qint64, size);
        QFETCH(bool, chunked);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Streamed(size, chunked));
        HttpClient client(Timeouts);
        QElapsedTimer clock;
        clock.start();
        const Caught caught = Catch([&] { action(client, server.Url(QStringLiteral("/service"))); });
        QVERIFY(clock.elapsed() < std::chrono::milliseconds(Timeouts.deadline).count());
        QCOMPARE(caught.className, QStringLiteral("EHttpTransportError"));
        QVERIFY2(caught.message.contains(QStringLiteral("is larger than")), qPrintable(caught.message));
        QVERIFY(caught.message.size() < 200);
        qInfo("%s: %lld bytes sent before the client closed", QTest::currentDataTag(),
              server.StreamedBytesSent());
        QVERIFY2(server.StreamedBytesSent() <= kServiceAnswerLimit + BufferSlack,
                 qPrintable(QString::number(server.StreamedBytesSent())));
    }

    // A small compressed answer that unpacks beyond the limit is cut at the limit: the bytes
    // counted are those the client would hold. One that unpacks to far more (a decompression
    // bomb, which the network layer's own check refuses) or does not unpack at all ends with a
    // message too, never as an empty answer.
    void compressedAnswerCountsUnpacked_data() {
        QTest::addColumn<qint64>("unpacked");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QStringLiteral("is larger than");
        const QString unpackFailed = QStringLiteral("is damaged or unpacks to far more than it may");
        QTest::newRow("beyond the limit") << kServiceAnswerLimit * 3 / 2 << false << tooLarge;
        // Which check comes first depends on how the packed bytes arrive: the layer's, when a
        // piece unpacks beyond its threshold, else the limit.
        QTest::newRow("bomb") << qint64(128) * 1024 * 1024 << false
                              << tooLarge + QLatin1Char('|') + unpackFailed;
        QTest::newRow("damaged") << qint64(64) * 1024 << true << unpackFailed;
    }

    void compressedAnswerCountsUnpacked() {
        QFETCH(qint64, unpacked);
        QFETCH(bool, damaged);
        QFETCH(QString, message);
        const ToolResult packed =
            RunTool(QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("head -c %1 /dev/zero | tr '\\0' '{' | gzip -c").arg(unpacked)});
        QVERIFY(packed.ok);
        QVERIFY(packed.out.size() < 300 * 1024);
        QByteArray body = packed.out;
        if (damaged)
            body.replace(10, 16, QByteArray(16, '\xff')); // after the gzip head: a block of no known type
        TestHttpServer server;
        CannedResponse response = CannedResponse::Ok(body);
        response.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
        server.SetResponse(response);
        HttpClient client(Timeouts);
        const Caught caught = Catch([&] { DeliveryDate()(client, server.Url(QStringLiteral("/service"))); });
        QCOMPARE(caught.className, QStringLiteral("EHttpTransportError"));
        QVERIFY2(caught.message.contains(QRegularExpression(message)), qPrintable(caught.message.left(200)));
        QVERIFY(caught.message.size() < 200);
    }

    // An unreadable answer under the limit is quoted cut short, whatever the client.
    void unreadableAnswerIsQuotedShort_data() {
        QTest::addColumn<Action>("action");
        QTest::newRow("delivery date") << DeliveryDate();
        QTest::newRow("net price") << NetPrice();
        QTest::newRow("order id") << OrderId();
        QTest::newRow("silent check") << SilentCheck();
        QTest::newRow("datasheet") << Datasheet();
        QTest::newRow("document list") << DocumentList();
    }

    void unreadableAnswerIsQuotedShort() {
        QFETCH(Action, action);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Streamed(1'000'000));
        HttpClient client(Timeouts);
        const Caught caught = Catch([&] { action(client, server.Url(QStringLiteral("/service"))); });
        QVERIFY(caught.className != QStringLiteral("none"));
        QVERIFY2(caught.message.endsWith(QStringLiteral("...")), qPrintable(caught.message.right(80)));
        QVERIFY(caught.message.size() < 1300);
    }
};

QTEST_GUILESS_MAIN(TestServiceAnswerLimits)
#include "tst_service_answer_limits.moc"
