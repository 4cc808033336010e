/*
 * Drives PostCaptureServer through a plain TCP socket with hand-written HTTP requests, so that
 * malformed ones can be sent too. A test starts the server with Listen, takes the address with its
 * token path, sends bytes through Exchange and compares the status line, then looks at the signal
 * count and the captured body. Server and client share one thread, so the server gets its turn
 * only while the test waits in the event loop.
 */
#include "core/services/post_capture_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

using namespace zembrix;

namespace {

// Sends raw request bytes (in pieces, to show the server joins them) and returns the status
// line of the answer; empty when none came.
QByteArray Exchange(const QUrl& address, const QList<QByteArray>& pieces) {
    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(address.port()));
    // This wait does not run the server's code. The system completes the connection for a
    // listening socket by itself, so it still succeeds.
    if (!socket.waitForConnected(5000))
        return {};
    for (const QByteArray& piece : pieces) {
        socket.write(piece);
        // Hands the bytes over now; the short wait after it lets the server read this piece before
        // the next one is written.
        socket.flush();
        QTest::qWait(5);
    }
    // The server runs on this thread: wait through the event loop.
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    // Stops at the blank line that ends the answer's head, or after ten seconds.
    while (!answer.contains("\r\n\r\n") && clock.elapsed() < 10000) {
        QTest::qWait(5);
        answer += socket.readAll();
    }
    return answer.left(answer.indexOf("\r\n"));
}

QByteArray Post(const QByteArray& path, const QByteArray& body) {
    // The length is taken from the body, so "a=b" is announced with 3.
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

class TestPostCaptureServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void takesOnePostToItsToken() {
        PostCaptureServer server;
        QVERIFY(server.Listen());
        const QUrl address = server.Address();
        QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
        // The slash is counted too, so the token has at least 16 characters.
        QVERIFY(address.path().size() > 16);
        QVERIFY(server.IsAddress(address));
        // The spy has to be in place before the request, or it would miss the signal.
        QSignalSpy spy(&server, &PostCaptureServer::BodyCaptured);

        const QByteArray body = "xmlParam=%3c%3fxml+version%3d%221.0%22%3f%3e";
        // Cut below at bytes 20 and 80, both still within the head, so even the head reaches the
        // server in parts.
        const QByteArray request = Post(address.path().toLatin1(), body);
        // Head and body arrive in separate pieces.
        QCOMPARE(Exchange(address, {request.left(20), request.mid(20, 60), request.mid(80)}),
                 QByteArray("HTTP/1.1 204 No Content"));
        QCOMPARE(spy.count(), 1);
        // The percent signs are still there: the body is passed on as it came, not decoded.
        QCOMPARE(spy.at(0).at(0).toByteArray(), body);
        QVERIFY(server.Captured());
        QCOMPARE(server.Body(), body);
    }

    void takesNothingElse_data() {
        QTest::addColumn<QByteArray>("request"); // "TOKEN" stands for the server's path
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("wrong token") << Post("/0123456789abcdef0123456789abcdef", "x=1") << QByteArray("404");
        // One character more than the token is refused, so the path has to match as a whole.
        QTest::newRow("token prefix") << Post("TOKENx", "x=1") << QByteArray("404");
        // 16777217 is 16 MiB plus one, but only nine body bytes follow. The refusal has to come
        // from the announced length alone.
        QTest::newRow("oversized body")
            << QByteArray("POST TOKEN HTTP/1.1\r\nContent-Length: 16777217\r\n\r\nxmlParam=") << QByteArray("413");
        QTest::newRow("chunked") << QByteArray("POST TOKEN HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n")
                                 << QByteArray("400");
        QTest::newRow("bad length") << QByteArray("POST TOKEN HTTP/1.1\r\nContent-Length: -5\r\n\r\n")
                                    << QByteArray("400");
        QTest::newRow("no request line") << QByteArray("garbage\r\n\r\n") << QByteArray("400");
    }
    void takesNothingElse() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        PostCaptureServer server;
        QVERIFY(server.Listen());
        QSignalSpy spy(&server, &PostCaptureServer::BodyCaptured);
        // The token is known only once the server listens, so it is filled in here. It stands in
        // the path and not in the body, so the lengths already written stay right.
        request.replace("TOKEN", server.Address().path().toLatin1());
        QVERIFY(Exchange(server.Address(), {request}).startsWith("HTTP/1.1 " + status));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!server.Captured());
        // The right post is still taken afterwards.
        QCOMPARE(Exchange(server.Address(), {Post(server.Address().path().toLatin1(), "a=b")}),
                 QByteArray("HTTP/1.1 204 No Content"));
        QCOMPARE(server.Body(), QByteArray("a=b"));
    }

    // A link or a script's navigation reaches the hook by GET: taken, with an empty body.
    void getIsTakenWithoutBody() {
        PostCaptureServer server;
        QVERIFY(server.Listen());
        QSignalSpy spy(&server, &PostCaptureServer::BodyCaptured);
        const QByteArray path = server.Address().path().toLatin1();
        QCOMPARE(Exchange(server.Address(), {"GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n"}),
                 QByteArray("HTTP/1.1 204 No Content"));
        QCOMPARE(spy.count(), 1);
        // A body may be empty after a capture, so only Captured tells whether something was taken.
        QVERIFY(server.Captured());
        QVERIFY(server.Body().isEmpty());
    }

    void secondPostChangesNothing() {
        PostCaptureServer server;
        QVERIFY(server.Listen());
        QSignalSpy spy(&server, &PostCaptureServer::BodyCaptured);
        const QByteArray path = server.Address().path().toLatin1();
        QVERIFY(Exchange(server.Address(), {Post(path, "first")}).contains("204"));
        // Once used, the token is answered like an unknown path.
        QVERIFY(Exchange(server.Address(), {Post(path, "second")}).contains("404"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(server.Body(), QByteArray("first"));
    }

    void bodyAtTheLimitIsTaken() {
        PostCaptureServer server;
        QVERIFY(server.Listen());
        // Exactly the largest size still accepted; the oversized row covers the refusal.
        const QByteArray body(PostCaptureServer::MaxBody, 'a');
        QCOMPARE(Exchange(server.Address(), {Post(server.Address().path().toLatin1(), body)}),
                 QByteArray("HTTP/1.1 204 No Content"));
        QCOMPARE(server.Body().size(), PostCaptureServer::MaxBody);
    }

    // Taking a post again (the configurator run again) keeps the port, so it needs no free port,
    // and takes only the new token's post, once more.
    void newTokenOnEachListen() {
        PostCaptureServer server;
        QVERIFY(server.Listen());
        const QUrl first = server.Address();
        QVERIFY(Exchange(first, {Post(first.path().toLatin1(), "first")}).contains("204"));
        QVERIFY(server.Listen());
        const QUrl second = server.Address();
        QVERIFY(second != first);
        QVERIFY(!server.IsAddress(first));
        QCOMPARE(second.port(), first.port());
        QVERIFY(!server.Captured());
        // Listening again clears the former capture.
        QVERIFY(server.Body().isEmpty());
        // Exchange takes only host and port from the address, so the old token really goes to the
        // running server.
        QVERIFY(Exchange(second, {Post(first.path().toLatin1(), "old")}).contains("404"));
        QVERIFY(Exchange(second, {Post(second.path().toLatin1(), "second")}).contains("204"));
        QCOMPARE(server.Body(), QByteArray("second"));
        server.Close();
        // After Close there is no address to hand out.
        QVERIFY(server.Address().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPostCaptureServer)
#include "tst_post_capture_server.moc"
