/*
 * Checks that a downloaded picture archive takes the place of the local copy only if it arrives
 * complete and matches the expected hash. A local HTTP server plays the good and the failing
 * answers, and a temporary folder holds the copy. After the call the tests look at the outcome, at
 * the copy's bytes and at what else lies in the folder.
 */
#include "core/details/picture_archive_download.h"
#include "core/platform/data_file_hash.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// A fixed pattern, because the bytes are built anew for the answer, the hash and the comparison
// and must be equal each time.
QByteArray NewArchive() {
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7 % 251));
    return bytes;
}

// The hash is computed from a file, so the bytes take a detour through a temporary one. A failed
// write gives 0, which the download refuses like a missing release hash.
quint32 HashOf(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h"));
    return WriteFile(path, bytes) ? DataFileHash(QFile::encodeName(path).toStdString()) : 0;
}

} // namespace

class TestPictureArchiveDownload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the whole archive of this release replaces the copy; else the old copy stays whole.
    void replacesTheCopyOnlyWhenGood_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("good") << "good" << true;
        QTest::newRow("404") << "404" << false;
        QTest::newRow("body cut short") << "cut" << false;
        QTest::newRow("wrong hash") << "wrong" << false;
        QTest::newRow("no release hash") << "zero" << false;
    }
    void replacesTheCopyOnlyWhenGood() {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        TestHttpServer server;
        CannedResponse response = CannedResponse::Ok(NewArchive(), "application/octet-stream");
        quint32 hash = HashOf(NewArchive());
        if (answer == u"404") {
            response = CannedResponse::Status(404, "Not Found", "<html>missing</html>");
        } else if (answer == u"cut") {
            // The header announces 70000 bytes but the body ends after 1000, as when a connection
            // breaks off.
            response.body = NewArchive().left(1000);
            response.headers.append({"Content-Length", QByteArray::number(NewArchive().size())});
        } else if (answer == u"wrong") {
            // One flipped bit is enough for the hash to differ while the body stays good.
            hash ^= 1;
        } else if (answer == u"zero") {
            // The archive itself is intact here; without a hash to compare with it is still
            // refused.
            hash = 0;
        }
        server.SetResponse(response);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("Kavlo/Zembrix/202502.PIC"));
        QVERIFY(WriteFile(copy, "old archive"));
        HttpClient client(HttpTimeouts{2000ms, 3000ms});
        const DownloadOutcome outcome =
            DownloadPictureArchive(client, server.Url(QStringLiteral("/Public/202502.PIC")), copy, {}, hash);
        QCOMPARE(outcome.Ok, replaced);
        // Success and an empty problem text go together, so each failure has to name its reason.
        QCOMPARE(outcome.Problem.isEmpty(), replaced);
        QCOMPARE(ReadFile(copy), replaced ? NewArchive() : QByteArray("old archive"));
        // Hidden files are listed as well, so a partial download left beside the copy would be
        // noticed.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Kavlo/Zembrix"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("202502.PIC")});
    }

    void createsTheFolder() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(NewArchive(), "application/octet-stream"));
        QTemporaryDir dir;
        // Neither of the two folders exists yet; the download has to create both before it can
        // write the copy.
        const QString copy = dir.filePath(QStringLiteral("new/folder/202502.PIC"));
        HttpClient client(HttpTimeouts{2000ms, 3000ms});
        const DownloadOutcome outcome =
            DownloadPictureArchive(client, server.Url(QStringLiteral("/a")), copy, {}, HashOf(NewArchive()));
        QVERIFY2(outcome.Ok, qPrintable(outcome.Problem));
        QCOMPARE(ReadFile(copy), NewArchive());
    }
};

QTEST_GUILESS_MAIN(TestPictureArchiveDownload)
#include "tst_picture_archive_download.moc"
