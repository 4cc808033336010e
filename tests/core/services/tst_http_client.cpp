/*
 * HttpClient::Exchange is tested against local servers that answer, stall, redirect or break off.
 * Exchange blocks its caller but keeps serving events, so timers, paintings and clipboard signals
 * run inside the call; many tests start their second action that way. Any HTTP status comes back
 * as a response, while a broken transfer throws EHttpTransportError and a cancelled one
 * EHttpCancelled. ExchangeGuard lets one exchange run at a time on the GUI thread and holds
 * handlers back until it is over. The guard, the notice factory, the failure sink and the
 * environment outlive a test, so tests that change them put them back.
 */
#include "core/services/exchange_guard.h"
#include "core/services/exchange_wait_notice.h"
#include "core/services/http_client.h"
#include "support/test_http_server.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Long enough for a loaded machine under ASan.
constexpr HttpTimeouts kTestTimeouts{2000ms, 3000ms};
// For the calls that end at their deadline: short enough to keep the suite fast.
constexpr HttpTimeouts kShortDeadline{2000ms, 600ms};

// The method is left at the request's default, which goes out as POST; tests for other methods
// overwrite it. The redirect limit also keeps its default, under which no redirect is followed.
HttpRequest Post(const QString& url, const QByteArray& body = {}, const QList<HttpHeader>& headers = {}) {
    HttpRequest request;
    request.url = url;
    request.body = body;
    request.headers = headers;
    return request;
}

// A window that counts its paintings.
class PaintCounter final : public QRasterWindow {
public:
    // The test sets this back to 0 once the window has settled, so the first showing does not
    // count.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(0, 0, width(), height(), Qt::white);
    }
};

// The body of the answer, or the failure's text.
QByteArray Answered(HttpClient& client, const HttpRequest& request) {
    // Returning the failure's text instead of letting it escape makes a failed comparison show
    // what went wrong.
    try {
        return client.Exchange(request).body;
    } catch (const EHttpTransportError& e) {
        return e.Message().toUtf8();
    }
}

// Gives the text of the transport failure, or a marker no real message would equal. The proxy test
// expects that marker as its proof of success. Exceptions of unrelated classes pass through and
// fail the test.
QString TransportFailure(HttpClient& client, const HttpRequest& request) {
    try {
        client.Exchange(request);
    } catch (const EHttpTransportError& e) {
        return e.Message();
    }
    return QStringLiteral("<no failure>");
}

// Records the wait notices the client shows; `cancelAfterMs` >= 0 presses Cancel that long
// after a notice shows.
struct RecordedNotices {
    // The notice's lifetime is what gets measured: construction adds one to the counter and
    // destruction takes one away, so the counter tells how many notices the client still holds.
    // The counter must outlive the notice.
    struct Notice final : ExchangeWaitNotice {
        explicit Notice(int* open) : open_(open) { ++*open_; }
        ~Notice() override { --*open_; }
        int* open_;
    };
    // One URL is added for each notice shown, in order, so the size of the list is also the number
    // of notices.
    QStringList shownFor;
    int open = 0;
    int openWhenAnswered = -1;
    // Below 0 nobody presses Cancel. The value is read when a notice shows, so a test can change
    // it between calls.
    int cancelAfterMs = -1;
    // The factory that was installed before, kept so that the destructor can put it back.
    ExchangeWaitNoticeFactory previous;

    RecordedNotices() {
        // The factory captures this object's address, so the object must stay in place for as long
        // as the factory is installed.
        previous = SetExchangeWaitNotice([this](const QString& url, std::function<void()> cancel) {
            shownFor << url;
            if (cancelAfterMs >= 0)
                QTimer::singleShot(cancelAfterMs, [cancel] {
                    // The timer holds its own copy of the callback, so it may fire even after the
                    // notice is gone.
                    cancel();
                    cancel(); // a second press changes nothing
                });
            // Ownership goes to the client, which takes the notice down by destroying it.
            return std::make_unique<Notice>(&open);
        });
    }
    // Putting the old factory back keeps later tests from writing into a destroyed recorder. The
    // tests that raise a notice check that open is back at 0 first, because a living notice still
    // points to that counter.
    ~RecordedNotices() { SetExchangeWaitNotice(std::move(previous)); }
};

} // namespace

// Each test starts its own server on its own port, so request counts begin at zero and cover that
// test alone.
class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyStatusIsAnAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200") << 200 << QByteArray("OK") << QByteArray("{\"a\":1}");
        QTest::newRow("201") << 201 << QByteArray("Created") << QByteArray("made");
        QTest::newRow("204") << 204 << QByteArray("No Content") << QByteArray();
        QTest::newRow("401") << 401 << QByteArray("Unauthorized") << QByteArray("{\"message\":\"key\"}");
        QTest::newRow("404") << 404 << QByteArray("Not Found") << QByteArray("missing");
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error") << QByteArray("<error/>");
        // The usual phrase for 503 is "Service Unavailable", so this row shows that the phrase is
        // taken from the status line and not from a table of codes.
        QTest::newRow("own reason") << 503 << QByteArray("Down For Maintenance") << QByteArray("later");
    }
    void everyStatusIsAnAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, body);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(status, reason, body));
        HttpClient client(kTestTimeouts);
        // Exchange returns normally even for 401 and 500; judging the status is left to the
        // caller.
        const HttpResponse response = client.Exchange(Post(server.Url(QStringLiteral("/x")), "q"));
        QCOMPARE(response.status, status);
        QCOMPARE(response.reasonPhrase, QString::fromLatin1(reason));
        QCOMPARE(response.body, body);
        QCOMPARE(server.RequestCount(), 1); // one attempt, whatever the status
    }

    void requestLeavesAsGiven() {
        TestHttpServer server;
        HttpClient client(kTestTimeouts);
        // Exact bytes: multi-byte UTF-8, a character beyond U+FFFF, CR LF, a NUL.
        const QByteArray body =
            QStringLiteral("{\"t\":\"\u00e4\u20ac\U0001F600\"}\r\n").toUtf8() + QByteArray("\0end", 4);
        // The names keep their spelling, such as the small t in "Content-type", because the search
        // below compares them exactly.
        const QList<HttpHeader> headers{{"Content-type", "application/json"},
                                        {"Cache-Control", "no-cache"},
                                        {"Authorization", "Tq4hLm8ZxR2vNc7BpW5dKs3YfJ6gHa9E"},
                                        {"User-Agent", "Zembrix 2026.1[ENU];id"}};
        client.Exchange(Post(server.Url(QStringLiteral("/apps/x?lang=de&n=1")), body, headers));
        const RecordedRequest request = server.LastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/apps/x"));
        QCOMPARE(request.query, QByteArray("lang=de&n=1"));
        QCOMPARE(request.body, body);
        QCOMPARE(request.Header("Authorization"), QByteArray("Tq4hLm8ZxR2vNc7BpW5dKs3YfJ6gHa9E"));
        QCOMPARE(request.Header("User-Agent"), QByteArray("Zembrix 2026.1[ENU];id"));
        // Spelt as given and in the given order.
        const QList<QByteArray> names = request.HeaderNames();
        qsizetype previous = -1;
        for (const HttpHeader& header : headers) {
            // A missing header gives -1, which is never greater than the position before it, so
            // absence and wrong order fail the same check. Other headers may stand in between:
            // only the relative order of these four counts.
            const qsizetype at = names.indexOf(header.name);
            QVERIFY2(at > previous, header.name.constData());
            previous = at;
        }
    }

    void getWithoutBody() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("<a/>", "text/xml"));
        HttpClient client(kTestTimeouts);
        HttpRequest request;
        request.method = "GET";
        request.url = server.Url(QStringLiteral("/swd/x/version/"));
        const HttpResponse response = client.Exchange(request);
        QCOMPARE(response.status, 200);
        QCOMPARE(response.Header("content-type"), QByteArray("text/xml"));
        QCOMPARE(server.LastRequest().method, QByteArray("GET"));
        QVERIFY(server.LastRequest().body.isEmpty());
    }

    // Silently repeating a POST could place an order twice. The rows cover a request with a body
    // and two without, since an empty request must not be sent again either.
    void serverClosingAfterTheRequestGetsItOnce_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("POST") << QByteArray("POST") << QByteArray("{\"order\":\"C9081-5\"}");
        QTest::newRow("empty POST") << QByteArray("POST") << QByteArray();
        QTest::newRow("GET") << QByteArray("GET") << QByteArray();
    }
    void serverClosingAfterTheRequestGetsItOnce() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        TestHttpServer server;
        // The server reads the whole request and then closes without sending a byte, so the client
        // cannot know whether it was processed.
        server.SetResponse(CannedResponse::CloseAfterRequest());
        HttpClient client(kTestTimeouts);
        HttpRequest request =
            Post(server.Url(QStringLiteral("/sales/sales-document/v1/order_simulate")), body);
        request.method = method;
        const QString message = TransportFailure(client, request);
        QCOMPARE(message, HttpClosedMessage(request.url));
        QTest::qWait(100); // a second attempt would arrive now
        QCOMPARE(server.RequestCount(), 1);
        // The connection count would also reveal a second attempt that connected but never
        // completed a request.
        QCOMPARE(server.ConnectionCount(), 1);
        QCOMPARE(server.LastRequest().body, body);
    }

    // A body the connection cuts short of its announced length is no answer: the exchange fails
    // instead of handing on the beginning as if it were the whole. An error status keeps what
    // came, as any answer of that status.
    void bodyCutShort_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("404") << 404 << false;
    }
    void bodyCutShort() {
        QFETCH(int, status);
        QFETCH(bool, fails);
        TestHttpServer server;
        // These are 13 bytes, the count that the expected message names beside the announced 4000.
        CannedResponse response = CannedResponse::Status(status, "Any", "{\"items\":[1,2");
        response.headers.append({QByteArray("Content-Length"), QByteArray("4000")});
        server.SetResponse(response);
        HttpClient client(kTestTimeouts);
        const HttpRequest request = Post(server.Url(QStringLiteral("/x")), "q");
        // For an error status the status itself is the news, so the incomplete body does not turn
        // it into a transport failure.
        if (!fails) {
            QCOMPARE(client.Exchange(request).status, status);
            return;
        }
        QCOMPARE(TransportFailure(client, request), HttpCutShortMessage(request.url, 13, 4000));
    }

    // A server that cuts its answer off: before the request's body was read, or after it; in
    // the status line or in the body of a successful answer. Each says what happened to the
    // exchange, never the network layer's "Unknown error" or "Connection closed".
    void answerCutOff_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("beforeBody");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<QString>("kind");
        // The line breaks off inside the reason phrase, so there is no complete head and no
        // announced length to compare with. Such a failure is reported as a closed connection.
        const QByteArray cutHead = "HTTP/1.1 201 Cre";
        // The head is complete and announces 100 bytes, but only the 6 bytes of {"id": follow.
        // Those two numbers return in the expected message.
        const QByteArray cutBody = "HTTP/1.1 201 Created\r\nContent-Length: 100\r\n\r\n{\"id\":";
        QTest::newRow("status line, after the request") << cutHead << false << 20 << "closed";
        QTest::newRow("status line, a long request unread") << cutHead << true << 3000000 << "closed";
        QTest::newRow("body, after the request") << cutBody << false << 20 << "cut short";
        QTest::newRow("body, the request unread") << cutBody << true << 20 << "cut short";
        // The answer is the same as in the row above, but with 3,000,000 request bytes left unread
        // the failure is reported as a closed connection instead of a short body.
        QTest::newRow("body, a long request unread") << cutBody << true << 3000000 << "closed";
    }
    void answerCutOff() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, beforeBody);
        QFETCH(int, bodyBytes);
        QFETCH(QString, kind);
        TestHttpServer server;
        // With beforeBody set, the server answers and closes without reading the request's body.
        server.SetResponse(CannedResponse::CutOff(answer, beforeBody));
        HttpClient client(kTestTimeouts);
        const HttpRequest request =
            Post(server.Url(QStringLiteral("/cart-items")), QByteArray(bodyBytes, 'x'));
        const QString message = TransportFailure(client, request);
        const QString expected = kind == QLatin1String("closed") ? HttpClosedMessage(request.url)
                                                                 : HttpCutShortMessage(request.url, 6, 100);
        QCOMPARE(message, expected);
        // The broken answer does not lead to a second attempt, not even when the request was left
        // half read.
        QCOMPARE(server.RequestCount(), 1);
    }

    // By the HTTP rules 307 and 308 repeat the method and the body at the new address, so
    // following one would send the query on, and possibly the key with it.
    void serviceRequestFollowsNoRedirect_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("301") << 301 << QByteArray("Moved Permanently");
        QTest::newRow("302") << 302 << QByteArray("Found");
        QTest::newRow("307") << 307 << QByteArray("Temporary Redirect");
        QTest::newRow("308") << 308 << QByteArray("Permanent Redirect");
    }
    void serviceRequestFollowsNoRedirect() {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        TestHttpServer server;
        TestHttpServer otherHost; // "localhost" is another host name than "127.0.0.1"
        // The redirect leads to the second server under a different host name, so a followed
        // redirect would show up in that server's counts.
        server.SetResponse(CannedResponse::Redirect(
            status, reason, QStringLiteral("http://localhost:%1/steal").arg(otherHost.Port())));
        HttpClient client(kTestTimeouts);
        const HttpResponse response = client.Exchange(Post(
            server.Url(QStringLiteral("/apps/pim-data-hub/graphql")), "{\"query\":\"q\"}",
            {{"Content-type", "application/json"}, {"Authorization", "Tq4hLm8ZxR2vNc7BpW5dKs3YfJ6gHa9E"}}));
        QCOMPARE(response.status, status);
        QCOMPARE(response.reasonPhrase, QString::fromLatin1(reason));
        // A redirect followed late would still arrive during this wait, before the counts are
        // checked.
        QTest::qWait(100);
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(otherHost.RequestCount(), 0);
        // Not even a connection is opened to the other host.
        QCOMPARE(otherHost.ConnectionCount(), 0);
    }

    void downloadFollowsAFewRedirects() {
        TestHttpServer server;
        TestHttpServer otherHost;
        // The first hop stays on the same host and the second, queued next, leaves it. The two
        // together show where the Authorization header is dropped.
        server.QueueResponse(
            CannedResponse::Redirect(302, "Found", QStringLiteral("/media/catalog/moved.jpg")));
        server.QueueResponse(CannedResponse::Redirect(
            301, "Moved Permanently",
            QStringLiteral("http://localhost:%1/cdn/moved.jpg").arg(otherHost.Port())));
        otherHost.SetResponse(CannedResponse::Ok("JPEG", "image/jpeg"));
        HttpClient client(kTestTimeouts);
        HttpRequest request;
        request.method = "GET";
        request.url = server.Url(QStringLiteral("/media/catalog/1.jpg"));
        request.headers = {{"Authorization", "never sent to another host"}};
        // Following redirects has to be asked for in each request; without this line the first 302
        // would be the answer.
        request.maxRedirects = kDownloadRedirects;
        const HttpResponse response = client.Exchange(request);
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, QByteArray("JPEG"));
        QCOMPARE(server.RequestCount(), 2);
        QCOMPARE(server.Requests()[1].path, QByteArray("/media/catalog/moved.jpg"));
        // On the same host the header is repeated with the redirected request.
        QCOMPARE(server.Requests()[1].Header("Authorization"), QByteArray("never sent to another host"));
        QCOMPARE(otherHost.RequestCount(), 1);
        QCOMPARE(otherHost.LastRequest().path, QByteArray("/cdn/moved.jpg"));
        QVERIFY(!otherHost.LastRequest().HasHeader("Authorization"));
    }

    void downloadRedirectNotFollowed_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("redirects"); // how many the server sends before the last one
        // The client gives up on a target that is not HTTP, so the first request stays the only
        // one.
        QTest::newRow("not http") << QStringLiteral("ftp://127.0.0.1/file.pdf") << 0;
        QTest::newRow("no location") << QString() << 0;
        // Every answer redirects again, so the limit is used up: the first request plus
        // kDownloadRedirects followed ones are counted.
        QTest::newRow("one too many") << QStringLiteral("/again") << kDownloadRedirects;
    }
    void downloadRedirectNotFollowed() {
        QFETCH(QString, location);
        QFETCH(int, redirects);
        TestHttpServer server;
        // An empty location stands for a 302 without a Location header, which gives the client no
        // place to go.
        server.SetResponse(location.isEmpty() ? CannedResponse::Status(302, "Found")
                                              : CannedResponse::Redirect(302, "Found", location));
        HttpClient client(kTestTimeouts);
        HttpRequest request;
        request.method = "GET";
        request.url = server.Url(QStringLiteral("/file.pdf"));
        request.maxRedirects = kDownloadRedirects;
        const HttpResponse response = client.Exchange(request);
        QCOMPARE(response.status, 302); // the redirect it may not follow is the answer
        QCOMPARE(server.RequestCount(), redirects + 1);
    }

    void refusedConnectionGivesPlatformText() {
        HttpClient client(kTestTimeouts);
        const quint16 port = RefusingLocalPort();
        // Port 0 would mean that no refusing port was found, and the message below would then
        // prove nothing.
        QVERIFY(port != 0);
        const QString message =
            TransportFailure(client, Post(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        // The message is the system's bare text, without the URL that the time-out and closed
        // messages carry.
        QCOMPARE(message, QStringLiteral("Connection refused"));
    }

    // The .invalid ending is reserved and never resolves, so the lookup fails without depending on
    // a real host. The wording differs between platforms, hence the two accepted texts.
    void unknownHostGivesPlatformText() {
        HttpClient client(kTestTimeouts);
        const QString message =
            TransportFailure(client, Post(QStringLiteral("http://no-such-host.invalid/")));
        QVERIFY2(message.contains(QLatin1String("no-such-host.invalid")) ||
                     message.contains(QLatin1String("not found")),
                 qPrintable(message));
    }

    void slowServerEndsTheCallAtItsDeadlineWhileTheWindowPaints_data() {
        QTest::addColumn<bool>("trickle");
        QTest::newRow("silent") << false;
        // One byte every 50 ms: every byte moves the transfer on, yet the call ends in time.
        QTest::newRow("one byte at a time") << true;
    }
    // At 50 ms a byte, the 200 bytes would need about ten seconds, far beyond the 600 ms deadline.
    // A limit that started anew with each byte would never fire, so the trickling row tells a true
    // deadline from an idle time-out.
    void slowServerEndsTheCallAtItsDeadlineWhileTheWindowPaints() {
        QFETCH(bool, trickle);
        TestHttpServer server;
        server.SetResponse(trickle ? CannedResponse::Ok(QByteArray(200, 'x')).Trickled(50)
                                   : CannedResponse::Never());
        HttpClient client(kShortDeadline);
        PaintCounter window;
        window.resize(40, 40);
        window.show();
        QTimer repaint;
        // Each tick asks for a repaint. It is carried out only if the waiting call serves the
        // window's events.
        QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
        repaint.start(20);
        // The window gets time to appear, so that its first paintings fall before the counter is
        // reset.
        QTest::qWait(50);
        window.paints = 0;
        const QString url = server.Url(QStringLiteral("/sales/sales-document/v1/order_simulate"));
        QElapsedTimer clock;
        clock.start();
        const QString message = TransportFailure(client, Post(url, "{}"));
        const qint64 elapsed = clock.elapsed();
        // The wait must last about 600 ms. The lower bound of 550 leaves room for coarse timers,
        // and the upper bound of 1900 stays below the 2000 ms connect limit, so that limit cannot
        // be what ended the call.
        QCOMPARE(message, HttpTimeoutMessage(url));
        QVERIFY(message.contains(url));
        // The deadline, not the connect time-out.
        QVERIFY2(elapsed >= 550 && elapsed < 1900, qPrintable(QString::number(elapsed)));
        // A repaint every 20 ms could give about 30 paintings in 600 ms; asking for 5 leaves room
        // for a loaded machine.
        QVERIFY2(window.paints >= 5, qPrintable(QString::number(window.paints))); // painted while it waited
        QCOMPARE(server.RequestCount(), 1);                                       // no retry
    }

    void handshakeThatNeverEndsTimesOutWithinTheConnectTime() {
        // A TLS client hello to a server that never answers: the request never goes out.
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        // The limits lie far apart, so the elapsed time tells which one fired: near 300 ms it is
        // the connect limit, near 5000 ms the deadline.
        HttpClient client(HttpTimeouts{300ms, 5000ms});
        // The TCP connection itself succeeds at once. The https address makes the client wait for
        // a TLS reply that never comes, and that wait still counts as connecting.
        const QString url = QStringLiteral("https://127.0.0.1:%1/").arg(server.Port());
        QElapsedTimer clock;
        clock.start();
        const QString message = TransportFailure(client, Post(url, "{}"));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(message, HttpTimeoutMessage(url));
        QVERIFY2(elapsed >= 250 && elapsed < 4000, qPrintable(QString::number(elapsed)));
    }

    // Once the request has gone out (of a bodiless request: once the answer's head has come),
    // only the deadline counts: an answer that comes or keeps coming after the connect time-out
    // is read whole.
    void answerAfterTheConnectTimeOut_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("headFirst");
        QTest::newRow("POST, late answer") << QByteArray("POST") << QByteArray("{}") << false;
        QTest::newRow("POST, slow body") << QByteArray("POST") << QByteArray("{}") << true;
        QTest::newRow("empty POST, slow body") << QByteArray("POST") << QByteArray() << true;
        QTest::newRow("GET, slow body") << QByteArray("GET") << QByteArray() << true;
    }
    void answerAfterTheConnectTimeOut() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        QFETCH(bool, headFirst);
        TestHttpServer server;
        const QByteArray answer(40, 'x');
        // Both kinds outlast the 300 ms connect limit and stay well inside the 5000 ms deadline:
        // 40 bytes at 25 ms each take about 1000 ms, and the late answer starts after 900 ms. With
        // a trickled body the head comes at once.
        server.SetResponse(headFirst ? CannedResponse::Ok(answer).TrickledBody(25)
                                     : CannedResponse::Ok(answer).After(900));
        HttpClient client(HttpTimeouts{300ms, 5000ms});
        HttpRequest request = Post(server.Url(QStringLiteral("/late")), body);
        request.method = method;
        // If the connect limit were still running, its time-out text would stand here in place of
        // the 40 bytes.
        QCOMPARE(Answered(client, request), answer);
        QCOMPARE(server.RequestCount(), 1);
    }

    void slowAnswerWithinTheTimeOut() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("late but fine").After(150));
        HttpClient client(kTestTimeouts);
        QCOMPARE(client.Exchange(Post(server.Url())).body, QByteArray("late but fine"));
    }

    void loopbackNeverGoesThroughTheProxy() {
        TestHttpServer server;
        // Nothing listens on the proxy's port, so a call sent through it would fail with a refused
        // connection.
        const QByteArray deadProxy =
            QStringLiteral("http://127.0.0.1:%1").arg(RefusingLocalPort()).toLatin1();
        const QByteArray saved = qgetenv("http_proxy");
        qputenv("http_proxy", deadProxy);
        // The client is created after the variable is set, so the setting is in place whether it
        // is read on construction or on the call.
        HttpClient client(kTestTimeouts);
        const QString failure = TransportFailure(client, Post(server.Url()));
        // The environment is put back before any comparison, because a failing QCOMPARE leaves the
        // function at once and later tests would inherit the dead proxy. An empty value is treated
        // as a variable that was not set.
        if (saved.isEmpty())
            qunsetenv("http_proxy");
        else
            qputenv("http_proxy", saved);
        QCOMPARE(failure, QStringLiteral("<no failure>"));
        QCOMPARE(server.RequestCount(), 1);
    }

    // A call whose answer is late shows the wait notice (and hides it when the answer came); a
    // quick one shows none, nor does a call that shows its own progress, can be abandoned by
    // its caller, or runs on a worker thread.
    void waitNoticeShowsForLateAnswersOfTheGuiThread() {
        TestHttpServer server;
        // The answer comes 400 ms after the notice is due, so the notice has time to show whatever
        // the delay is.
        server.SetResponse(CannedResponse::Ok("late").After(int(kExchangeWaitNoticeDelay.count()) + 400));
        HttpClient client(HttpTimeouts{10s, 20s});
        RecordedNotices notices;
        const QString url = server.Url(QStringLiteral("/late"));
        QCOMPARE(client.Exchange(Post(url)).body, QByteArray("late"));
        QCOMPARE(notices.shownFor, QStringList{url});
        // Up until the thread serves its events outside a call again.
        QCOMPARE(notices.open, 1);
        // QTRY_COMPARE serves events while it waits, and that is what lets the notice go.
        QTRY_COMPARE(notices.open, 0);

        // 50 ms is meant to stay below the notice's delay, and the list of shown notices must not
        // grow.
        server.SetResponse(CannedResponse::Ok("quick").After(50));
        QCOMPARE(client.Exchange(Post(url)).body, QByteArray("quick"));
        QCOMPARE(notices.shownFor.size(), 1);

        server.SetResponse(CannedResponse::Ok("late").After(int(kExchangeWaitNoticeDelay.count()) + 400));
        HttpRequest withProgress = Post(url);
        // The callback merely lets the transfer go on; its presence alone keeps the notice away.
        withProgress.progress = [](qint64, qint64) { return true; };
        QCOMPARE(client.Exchange(withProgress).body, QByteArray("late"));
        HttpRequest abandonable = Post(url);
        // The callback never gives the call up. That the caller could do so is enough to suppress
        // the notice.
        abandonable.abandoned = [] { return false; };
        QCOMPARE(client.Exchange(abandonable).body, QByteArray("late"));
        QByteArray onWorker;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            // The worker makes its own client, so that the client lives on the thread that uses
            // it.
            HttpClient workerClient(HttpTimeouts{10s, 20s});
            onWorker = workerClient.Exchange(Post(url)).body;
        }));
        worker->start();
        // The GUI thread keeps serving events while it waits, and the thread must have finished
        // before its object is destroyed and onWorker is read.
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 20000);
        QCOMPARE(onWorker, QByteArray("late"));
        // Three more late calls have passed since the first, and still only that one raised a
        // notice.
        QCOMPARE(notices.shownFor.size(), 1);
    }

    // Cancel in the notice ends the call at once with its own class of failure, long before the
    // deadline; the request went out once and the guard is free again.
    void cancelInTheWaitNoticeEndsTheCall() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        // The server never answers and the limits are 30 and 60 seconds, so only Cancel can end
        // this call quickly.
        HttpClient client(HttpTimeouts{30s, 60s});
        RecordedNotices notices;
        notices.cancelAfterMs = 100;
        const QString url = server.Url(QStringLiteral("/never"));
        QString cancelled;
        try {
            client.Exchange(Post(url));
        } catch (const EHttpCancelled& e) {
            cancelled = e.Message();
        }
        QCOMPARE(cancelled, QStringLiteral("The request to %1 was cancelled.").arg(url));
        // After a cancelled call the notice is gone at once, whereas after an answered one it
        // stays up until events are served.
        QCOMPARE(notices.open, 0);
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY(!ExchangeGuard::Busy());
    }

    // Quick answers one after another without the thread serving its events between them (the
    // pages of one query) are one wait: the notice shows once they have lasted its delay in all
    // and stays up for the calls after; its Cancel ends the call that waits and refuses the
    // later ones without a request. Once the thread has served its events, calls start afresh.
    void quickCallsInARowWaitAsOne() {
        QCoreApplication::processEvents(); // the calls of the tests before are over
        TestHttpServer server;
        // One answer takes 100 ms, too short to raise a notice alone; only the sum over several
        // calls reaches the delay.
        server.SetResponse(CannedResponse::Ok("page").After(100));
        HttpClient client(kTestTimeouts);
        RecordedNotices notices;
        notices.cancelAfterMs = 300;
        const QString url = server.Url(QStringLiteral("/page"));
        // Returns the cancel message, or an empty string when the call was answered, so the loop
        // below can use emptiness as its condition to go on.
        const auto cancelledCall = [&] {
            try {
                client.Exchange(Post(url));
            } catch (const EHttpCancelled& e) {
                return e.Message();
            }
            return QString();
        };
        int answered = 0;
        QString cancelled;
        // No events are served between the calls, which is what makes them one wait. The counter
        // also includes the cancelled call, and the limit of 60 ends the loop if no notice ever
        // comes.
        for (; answered < 60 && cancelled.isEmpty(); ++answered)
            cancelled = cancelledCall();
        QCOMPARE(cancelled, QStringLiteral("The request to %1 was cancelled.").arg(url));
        // One notice covers the whole row, although many calls were made.
        QCOMPARE(notices.shownFor, QStringList{url});
        // Fewer than 40 calls of about 100 ms each put the cancellation within roughly four
        // seconds.
        QVERIFY2(answered < 40, qPrintable(QString::number(answered)));
        QCOMPARE(notices.open, 0);
        // The count is taken after the cancellation, so the next call can be shown to fail without
        // reaching the server.
        const int asked = server.RequestCount();
        QCOMPARE(cancelledCall(), QStringLiteral("The request to %1 was cancelled.").arg(url));
        QCOMPARE(server.RequestCount(), asked);

        // Serving the events closes the row: the earlier Cancel no longer applies, and the waiting
        // time starts from zero.
        QCoreApplication::processEvents();
        notices.cancelAfterMs = -1;
        QCOMPARE(client.Exchange(Post(url)).body, QByteArray("page"));
        // A single 100 ms call after the fresh start is too short for a second notice.
        QCOMPARE(notices.shownFor.size(), 1);
        QVERIFY(!ExchangeGuard::Busy());
    }

    void nestedCallIsRefused() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("first").After(200));
        HttpClient client(kTestTimeouts);
        // The nested call uses another client object, so the refusal must come from state that the
        // clients share.
        HttpClient other(kTestTimeouts);
        QString refusal;
        // The timer fires 30 ms into the 200 ms wait, because Exchange serves events. The nested
        // call then runs on top of the first one's stack.
        QTimer::singleShot(
            30, [&] { refusal = TransportFailure(other, Post(server.Url(QStringLiteral("/nested")))); });
        QCOMPARE(client.Exchange(Post(server.Url(QStringLiteral("/first")))).body, QByteArray("first"));
        QVERIFY2(refusal.contains(QLatin1String("refused")), qPrintable(refusal));
        // A refused TCP connection would also have "refused" in its text. The single request shows
        // that the nested call never got as far as the server.
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY(!ExchangeGuard::Busy());
    }

    // A timer at 50 ms and a clipboard change at 100 ms both fall into the 300 ms call. Each wants
    // an exchange of its own, and going through RunWhenIdle makes them wait for their turn instead
    // of being refused like a nested call.
    void timerAndClipboardDuringSlowCallStartNoSecondExchange() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("first").After(300));
        HttpClient client(kTestTimeouts);
        QObject context;
        bool inCall = false;
        QStringList started;
        const auto exchangeFor = [&](const QString& who) {
            // The name is captured by value, because the handler may run long after exchangeFor
            // has returned. inCall is captured by reference, so it is read at the time the handler
            // runs.
            ExchangeGuard::RunWhenIdle(&context, [&, who] {
                started << who + (inCall ? QStringLiteral(" during the call")
                                         : QStringLiteral(" after the call"));
                client.Exchange(Post(server.Url(u'/' + who)));
            });
        };
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The connection ends with the context object, so clipboard changes in later tests do not
        // reach this handler.
        connect(clipboard, &QClipboard::dataChanged, &context,
                [&] { exchangeFor(QStringLiteral("clipboard")); });
        QTimer::singleShot(50, &context, [&] { exchangeFor(QStringLiteral("timer")); });
        QTimer::singleShot(100, &context, [&] { clipboard->setText(QStringLiteral("C908172635")); });

        inCall = true;
        const HttpResponse first = client.Exchange(Post(server.Url(QStringLiteral("/first"))));
        inCall = false;
        QCOMPARE(first.body, QByteArray("first"));
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY(started.isEmpty()); // both held, neither ran during the call

        // Waiting here serves the events that release the held handlers: one request from the call
        // plus two from the handlers makes three.
        QTRY_COMPARE(server.RequestCount(), 3);
        // The held handlers run in the order in which they arrived, the second not starting inside
        // the first one's exchange.
        QCOMPARE(started, QStringList({QStringLiteral("timer after the call"),
                                       QStringLiteral("clipboard after the call")}));
        const QList<RecordedRequest> requests = server.Requests();
        QCOMPARE(requests[1].path, QByteArray("/timer"));
        QCOMPARE(requests[2].path, QByteArray("/clipboard"));
    }

    void heldActionDroppedWithItsContext() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("first").After(150));
        HttpClient client(kTestTimeouts);
        bool ran = false;
        auto context = std::make_unique<QObject>();
        // During the call the handler is handed over for later and its context is then destroyed
        // at once, as when a window closes while a call runs.
        QTimer::singleShot(30, [&] {
            ExchangeGuard::RunWhenIdle(context.get(), [&] { ran = true; });
            context.reset();
        });
        client.Exchange(Post(server.Url()));
        // The held handlers would get their turn here. If the guard ignored the dead context, ran
        // would turn true.
        QTest::qWait(50);
        QVERIFY(!ran);
    }

    void failureOfAGuardedHandlerGoesToTheSinkNotTheEventLoop() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("first").After(150));
        HttpClient client(kTestTimeouts);
        QStringList reported;
        // The sink is shared by the whole process, and this one writes to a local list, so the
        // former sink goes back before the list is destroyed.
        const ExchangeGuard::FailureSink previous =
            ExchangeGuard::SetFailureSink([&](const QString& message) { reported << message; });
        QObject context;
        const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(RefusingLocalPort());
        // The handler lets the exception out. Qt does not support exceptions passing through its
        // event loop, so RunWhenIdle has to catch it.
        const auto failingHandler = [&] { client.Exchange(Post(refusedUrl)); };
        QTimer::singleShot(30, &context, [&] { ExchangeGuard::RunWhenIdle(&context, failingHandler); });
        // This call succeeds; it only keeps the guard busy while the timer hands over the failing
        // handler.
        client.Exchange(Post(server.Url()));
        QTRY_COMPARE(reported, QStringList{QStringLiteral("Connection refused")}); // held, run after the call
        ExchangeGuard::RunWhenIdle(&context, failingHandler);                      // at once
        // The second handler ran at once, and its failure too went to the sink instead of being
        // thrown at the caller of RunWhenIdle.
        QCOMPARE(reported.size(), 2);
        ExchangeGuard::SetFailureSink(previous);
    }

    void runWhenIdleRunsAtOnceOutsideACall() {
        bool ran = false;
        QObject context;
        ExchangeGuard::RunWhenIdle(&context, [&] { ran = true; });
        // The check follows without any event being served, so the handler must have run inside
        // RunWhenIdle itself.
        QVERIFY(ran);
    }

    // A hold (the window's start) keeps guarded handlers for its end, also across an exchange
    // that ends inside it, and refuses none of its own exchanges.
    void holdKeepsHandlersForItsEndAndRefusesNoExchange() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("first").After(100));
        HttpClient client(kTestTimeouts);
        QObject context;
        QStringList ran;
        {
            // The hold lasts until the closing brace of this block. It does not count as a running
            // exchange, so Busy stays false and the call below is allowed.
            const ExchangeGuard::Hold hold;
            QVERIFY(!ExchangeGuard::Busy());
            // No call is running yet, and without the hold this handler would run at once, as in
            // the test above.
            ExchangeGuard::RunWhenIdle(&context, [&] { ran << QStringLiteral("before"); });
            QTimer::singleShot(30, &context, [&] {
                ExchangeGuard::RunWhenIdle(&context, [&] { ran << QStringLiteral("during the call"); });
            });
            QCOMPARE(client.Exchange(Post(server.Url())).body, QByteArray("first"));
            // Events are served after the exchange has ended, so a handler released by the end of
            // the exchange alone would show up here.
            QTest::qWait(30);
            QVERIFY2(ran.isEmpty(), qPrintable(ran.join(u',')));
        }
        // Once the hold is gone both handlers run in the order they were handed over, if need be
        // from the event loop.
        QTRY_COMPARE(ran, QStringList({QStringLiteral("before"), QStringLiteral("during the call")}));
    }

    // The application quits while the answer still arrives (its last window was closed: the end
    // of the desktop session during a download). Every event loop ends then, the exchange's wait
    // too: the exchange ends as cancelled, and the part of the answer that came is no answer, nor
    // is the part of a download taken for the whole file.
    void applicationQuitEndsTheExchange_data() {
        QTest::addColumn<bool>("download");
        QTest::newRow("answer") << false;
        QTest::newRow("download into a file") << true;
    }
    void applicationQuitEndsTheExchange() {
        QFETCH(bool, download);
        TestHttpServer server;
        // At 10 ms a byte the 400 bytes take about four seconds, so quitting after 500 ms falls in
        // the middle of the body, with the head already received.
        server.SetResponse(CannedResponse::Ok(QByteArray(400, 'x'), "application/pdf").TrickledBody(10));
        HttpClient client(HttpTimeouts{2000ms, 30000ms});
        QBuffer file;
        QVERIFY(file.open(QIODevice::WriteOnly));
        HttpRequest request = Post(server.Url(QStringLiteral("/manual.pdf")));
        request.method = "GET";
        if (download)
            request.bodySink = &file;
        QString outcome;
        // The delay of 0 starts the exchange inside exec(), so that quit() has a running main loop
        // to end.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(500, [] { QCoreApplication::quit(); });
            try {
                const HttpResponse response = client.Exchange(request);
                // This text would mean that the partial answer was taken for a whole one, and it
                // names the bytes counted. A download's bytes go to the sink, so they are counted
                // in sunkBytes and not in the body.
                outcome = QStringLiteral("an answer of %1 bytes")
                              .arg(download ? response.sunkBytes : response.body.size());
            } catch (const EHttpCancelled&) {
                outcome = QStringLiteral("cancelled");
            } catch (const EHttpTransportError& e) {
                outcome = e.Message();
            }
            // Should the exchange end before the timed quit, this one still ends exec() and the
            // test goes on to its comparison.
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QCOMPARE(outcome, QStringLiteral("cancelled"));
    }

    void answerText_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no charset") << QByteArray("application/json") << QByteArray("\xc3\xa4")
                                    << QStringLiteral("\u00e4");
        QTest::newRow("utf-8") << QByteArray("text/xml; charset=UTF-8") << QByteArray("\xc3\xa4")
                               << QStringLiteral("\u00e4");
        QTest::newRow("latin-1") << QByteArray("text/xml; charset=ISO-8859-1") << QByteArray("\xe4")
                                 << QStringLiteral("\u00e4");
        // Byte 0x80 is the euro sign in windows-1252 but a control character in Latin-1, so this
        // row tells the two apart. The quotes around the charset name must be ignored.
        QTest::newRow("windows-1252") << QByteArray("text/plain;charset=\"windows-1252\"")
                                      << QByteArray("\x80") << QStringLiteral("\u20ac");
        // The byte order mark outweighs the header: read as Latin-1 the last two bytes would give
        // two characters instead of one. The mark itself is not part of the text.
        QTest::newRow("utf-8 bom") << QByteArray("text/xml; charset=ISO-8859-1")
                                   << QByteArray("\xef\xbb\xbf\xc3\xa4") << QStringLiteral("\u00e4");
        // The explicit length keeps the final zero byte. FF FE marks little-endian UTF-16, so E4
        // 00 is the single character U+00E4.
        QTest::newRow("utf-16 bom") << QByteArray() << QByteArray("\xff\xfe\xe4\x00", 4)
                                    << QStringLiteral("\u00e4");
    }
    void answerText() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        HttpResponse response;
        // The row with an empty type gets no header at all, so only the byte order mark is left to
        // tell the encoding.
        if (!contentType.isEmpty())
            response.headers.append(HttpHeader{"Content-Type", contentType});
        response.body = body;
        QCOMPARE(response.Text(), expected);
    }
};

// The painted window and the clipboard need a GUI application, which this macro creates and
// QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TestHttpClient)
#include "tst_http_client.moc"
