/*
 * Downloads are run from a local server into a file, an open device or memory, and the tests
 * compare bytes, request headers and the outcome's Problem text. Each test sets its canned answers
 * first. A queued answer is served once, before the standing one set with SetResponse, which is
 * how a redirect followed by the real document is staged. Failures come back as an outcome whose
 * Ok is false, not as an exception. The file tests also list the folder, hidden entries included,
 * to see that nothing is left beside the expected files.
 */
#include "core/services/downloads.h"
#include "support/recording_transport.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// The first limit is for connecting, the second for the whole call.
constexpr HttpTimeouts kTestTimeouts{2000ms, 3000ms};
// The agent goes out unchanged, braces and brackets included; the tests compare its UTF-8 bytes
// with the received header.
const QString kAgent = QStringLiteral("Zembrix 1.2 [ENU];{guid}");

// Bytes a text conversion would spoil: NUL, CR LF, high bytes.
QByteArray PdfBytes() {
    // The explicit length carries the array past the embedded NUL, where measuring the string
    // would stop after 10 bytes. The 22 bytes are the 21 written ones and the literal's closing
    // NUL, so 50 repeats make 1100.
    QByteArray bytes("%PDF-1.4\r\n\0\xff\xfe binary\n", 22);
    return bytes.repeated(50);
}

// A PDF whose connection closes after 100 of the bytes its head announces.
CannedResponse CutPdfAnswer() {
    CannedResponse cut = CannedResponse::Ok(PdfBytes().left(100), "application/pdf");
    // The head announces 1100 bytes while the body holds 100, so the shortfall shows against the
    // announced length.
    cut.headers.append({"Content-Length", QByteArray::number(PdfBytes().size())});
    return cut;
}

} // namespace

class TestDownloads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okWritesTheExactBytes() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(PdfBytes(), "application/pdf"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        HttpClient client(kTestTimeouts);
        const DownloadOutcome outcome =
            DownloadUrlToFile(client, server.Url(QStringLiteral("/doc/a.pdf")), path, kAgent);
        // On failure the second argument prints the download's own explanation.
        QVERIFY2(outcome.Ok, qPrintable(outcome.Problem));
        QCOMPARE(ReadFile(path), PdfBytes());
        const RecordedRequest request = server.LastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.Header("User-Agent"), kAgent.toUtf8());
        // A download carries no key, cookie or content headers of its own.
        for (const char* name : {"Authorization", "Cookie", "Content-Type", "Accept"})
            QVERIFY2(!request.HasHeader(name), name);
        // Hidden files are listed too, so a temporary file left beside the document would fail the
        // test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.pdf")});
    }

    // A long download streams into its device after a redirect: the body's exact bytes, the
    // progress up to the whole length; an error page writes nothing; the progress can cancel.
    void streamsIntoADevice() {
        TestHttpServer server;
        // The first request gets this redirect; every later one gets the document set on the next
        // line.
        server.QueueResponse(CannedResponse::Redirect(302, "Found", QStringLiteral("/moved/a.pdf")));
        server.SetResponse(CannedResponse::Ok(PdfBytes(), "application/pdf"));
        HttpClient client(kTestTimeouts);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        // Starting at -1 makes a progress callback that is never called show up as a failure.
        qint64 lastReceived = -1, lastTotal = -1;
        const DownloadProgress progress = [&](qint64 received, qint64 total) {
            lastReceived = received;
            lastTotal = total;
            // Returning true lets the transfer go on; the last download of this test returns false
            // to stop it.
            return true;
        };
        DownloadOutcome outcome = DownloadToDevice(client, server.Url(QStringLiteral("/a.pdf")), kAgent, sink, progress);
        QVERIFY2(outcome.Ok, qPrintable(outcome.Problem));
        QCOMPARE(sink.data(), PdfBytes());
        // Bytes written to the device are not kept in memory a second time.
        QVERIFY(outcome.Body.isEmpty());
        QCOMPARE(lastReceived, qint64(PdfBytes().size()));
        QCOMPARE(lastTotal, qint64(PdfBytes().size()));

        // A fresh sink is needed, because the first one already holds the document.
        QBuffer errorSink;
        errorSink.open(QIODevice::WriteOnly);
        server.SetResponse(CannedResponse::Status(404, "Not Found", "<html>gone</html>"));
        outcome = DownloadToDevice(client, server.Url(QStringLiteral("/b.pdf")), kAgent, errorSink);
        QVERIFY(!outcome.Ok);
        QVERIFY(errorSink.data().isEmpty());

        QBuffer cancelled;
        cancelled.open(QIODevice::WriteOnly);
        // Sending byte by byte, 2 ms apart, spreads the 1100 bytes over more than two seconds, so
        // the callback gets to refuse long before the end.
        server.SetResponse(CannedResponse::Ok(PdfBytes(), "application/pdf").Trickled(2));
        // The callback agrees while fewer than 10 bytes have come and refuses from the tenth on.
        outcome = DownloadToDevice(client, server.Url(QStringLiteral("/c.pdf")), kAgent, cancelled,
                                   [](qint64 received, qint64) { return received < 10; });
        QVERIFY(!outcome.Ok);
        QVERIFY2(outcome.Problem.contains(QStringLiteral("cancelled")), qPrintable(outcome.Problem));
    }

    void redirectIsFollowed() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Redirect(302, "Found", QStringLiteral("/moved/a.pdf")));
        server.SetResponse(CannedResponse::Ok(PdfBytes(), "application/pdf"));
        QTemporaryDir dir;
        HttpClient client(kTestTimeouts);
        const DownloadOutcome outcome =
            DownloadToStream(client, server.Url(QStringLiteral("/a.pdf")), kAgent);
        QVERIFY2(outcome.Ok, qPrintable(outcome.Problem));
        // Without a device or file the document is handed over in the outcome's Body.
        QCOMPARE(outcome.Body, PdfBytes());
        QCOMPARE(server.LastRequest().path, QByteArray("/moved/a.pdf"));
        // The agent is sent again with the redirected request, not just with the first one.
        QCOMPARE(server.LastRequest().Header("User-Agent"), kAgent.toUtf8());
    }

    // Whatever fails, no file appears and an existing one keeps its bytes.
    void failureLeavesNoFile_data() {
        // The first column picks the set-up in the test below; the second is a piece the Problem
        // text must contain.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("problemPart");
        QTest::newRow("404 with an HTML page") << "404"
                                               << "404 Not Found";
        QTest::newRow("body cut short") << "cut"
                                        << "bytes arrived";
        QTest::newRow("a sixth redirect") << "redirects"
                                          << "302 Found";
        QTest::newRow("connection refused") << "refused"
                                            << "failed";
        QTest::newRow("file address") << "file"
                                      << "not a web address";
    }
    void failureLeavesNoFile() {
        QFETCH(QString, what);
        QFETCH(QString, problemPart);
        TestHttpServer server;
        QString url = server.Url(QStringLiteral("/a.pdf"));
        if (what == QLatin1String("404")) {
            server.SetResponse(CannedResponse::Status(404, "Not Found", "<html><body>gone</body></html>"));
        } else if (what == QLatin1String("cut")) {
            server.SetResponse(CutPdfAnswer());
        } else if (what == QLatin1String("redirects")) {
            // Every answer sends the client on: the sixth redirect is not followed.
            server.SetResponse(CannedResponse::Redirect(302, "Found", QStringLiteral("/again")));
        } else if (what == QLatin1String("refused")) {
            url = QStringLiteral("http://127.0.0.1:%1/a.pdf").arg(RefusingLocalPort());
        } else {
            // The address names a file that exists on Unix systems, so a download that accepted
            // this scheme could succeed.
            url = QStringLiteral("file:///etc/passwd");
        }
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
        const QString existing = dir.filePath(QStringLiteral("existing.pdf"));
        QVERIFY(WriteFile(existing, "old bytes"));
        HttpClient client(kTestTimeouts);
        // Each failure is tried twice: towards a path where nothing exists, and towards one whose
        // old content must survive.
        for (const QString& path : {fresh, existing}) {
            const DownloadOutcome outcome = DownloadUrlToFile(client, url, path, kAgent);
            QVERIFY(!outcome.Ok);
            QVERIFY2(outcome.Problem.contains(problemPart), qPrintable(outcome.Problem));
        }
        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(ReadFile(existing), QByteArray("old bytes"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("existing.pdf")});
        // The address is turned down before any request goes out.
        if (what == QLatin1String("file"))
            QCOMPARE(server.RequestCount(), 0);
        // One download makes the first request plus one per followed redirect. With five followed
        // that is 6, and the two paths make it 12.
        if (what == QLatin1String("redirects"))
            QCOMPARE(server.RequestCount(), 2 * (kDownloadRedirects + 1));
    }

    // A failure names the address as it is, its own escapes ("%2F", "%3F", "%20") included: none
    // of them is taken for a place of the message's particulars.
    void failureNamesTheAddressAsItIs_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("particulars");
        QTest::newRow("status") << "404"
                                << " failed: the server answered 404 Not Found.";
        QTest::newRow("connection closed early") << "cut"
                                                 << " failed: The connection to ";
        QTest::newRow("fewer bytes than announced") << "short"
                                                    << " failed: 5 of 9 bytes arrived.";
    }
    void failureNamesTheAddressAsItIs() {
        QFETCH(QString, what);
        QFETCH(QString, particulars);
        TestHttpServer server;
        // If the message were filled with chained QString::arg calls, the "%2" of an inserted
        // "%2F" could be taken for a place marker and replaced.
        const QString url = server.Url(QStringLiteral("/docs%2Fmanual%3Fv%3D2%20de.pdf"));
        HttpClient client(kTestTimeouts);
        RecordingTransport shortAnswer;
        shortAnswer.standing = RecordingTransport::Answer(200, QStringLiteral("OK"), "12345");
        shortAnswer.standing.headers.append(HttpHeader{"Content-Length", "9"});
        // DownloadToDevice takes the transport by its base class, so the row can choose between
        // the real client and the recorded answer.
        HttpTransport* transport = &client;
        if (what == QLatin1String("404")) {
            server.SetResponse(CannedResponse::Status(404, "Not Found", "<html><body>gone</body></html>"));
        } else if (what == QLatin1String("cut")) {
            server.SetResponse(CutPdfAnswer());
        } else {
            transport = &shortAnswer;
        }
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const DownloadOutcome outcome = DownloadToDevice(*transport, url, kAgent, sink);
        QVERIFY(!outcome.Ok);
        const QString head = QStringLiteral("The download of ") + url;
        QVERIFY2(outcome.Problem.startsWith(head + particulars), qPrintable(outcome.Problem));
        // The client's own message is embedded in the download's, so the address appears twice and
        // must be intact in both places.
        if (what == QLatin1String("cut"))
            QVERIFY2(outcome.Problem.contains(QStringLiteral("The connection to ") + url +
                                              QStringLiteral(" closed after ")),
                     qPrintable(outcome.Problem));
    }

    // Tests run as root, so a folder that is a plain file stands for one we may not write.
    void unwritableFolderIsNamed() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(PdfBytes(), "application/pdf"));
        QTemporaryDir dir;
        const QString plainFile = dir.filePath(QStringLiteral("Downloads"));
        QVERIFY(WriteFile(plainFile, "not a folder"));
        HttpClient client(kTestTimeouts);
        // The target lies below a plain file, a path that cannot be created with any rights.
        const DownloadOutcome outcome = DownloadUrlToFile(client, server.Url(QStringLiteral("/a.pdf")),
                                                          plainFile + QStringLiteral("/a.pdf"), kAgent);
        QVERIFY(!outcome.Ok);
        QVERIFY2(outcome.Problem.contains(plainFile + QStringLiteral("/a.pdf")), qPrintable(outcome.Problem));
        // The file in the way is neither replaced by a folder nor changed.
        QCOMPARE(ReadFile(plainFile), QByteArray("not a folder"));
    }
};

// Only a core application is created, so no display is needed.
QTEST_GUILESS_MAIN(TestDownloads)
#include "tst_downloads.moc"
