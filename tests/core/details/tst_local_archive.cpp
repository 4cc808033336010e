#include "core/details/local_archives.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

using test::MakeZip;

class TestLocalArchive : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() {
        if (!test::HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
    }

    void opensWithPasswordAndFindsMembers() {
        const QString path = dir.filePath(QStringLiteral("a.zip"));
        QVERIFY(MakeZip(path, QStringLiteral("tarnok"),
                        {{QStringLiteral("Photos\\1234.jpg"), QByteArray("jpegdata")},
                         {QStringLiteral("docs/Manual.pdf"), QByteArray("%PDF")},
                         {QStringLiteral("PDF.TXT"), QByteArray("\xEF\xBB\xBF"
                                                                "a\r\n\r\nb\r\n")}}));
        LocalArchive archive;
        QString error;
        QVERIFY2(archive.Open(path, LocalArchivePassword, &error), qPrintable(error));
        QCOMPARE(archive.Read(QStringLiteral("Photos/1234.jpg")).value(), QByteArray("jpegdata"));
        QCOMPARE(archive.Read(QStringLiteral("Photos\\1234.JPG")).value(), QByteArray("jpegdata"));
        QCOMPARE(archive.Read(QStringLiteral("docs\\manual.pdf")).value(), QByteArray("%PDF"));
        QCOMPARE(archive.ReadLines(QStringLiteral("pdf.txt")).value(), (QStringList{"a", "", "b"}));
        QVERIFY(!archive.Read(QStringLiteral("missing.txt")));
    }

    void wrongPasswordOrMissingFileFails() {
        const QString path = dir.filePath(QStringLiteral("b.zip"));
        QVERIFY(MakeZip(path, QStringLiteral("other"), {{QStringLiteral("x.txt"), QByteArray(2000, 'x')}}));
        LocalArchive archive;
        QVERIFY(!archive.Open(path, LocalArchivePassword));
        QVERIFY(!archive.IsOpen());
        QVERIFY(!archive.Open(dir.filePath(QStringLiteral("none.zip")), LocalArchivePassword));
        QVERIFY(test::WriteFile(dir.filePath(QStringLiteral("junk.zip")), QByteArray("not an archive")));
        QVERIFY(!archive.Open(dir.filePath(QStringLiteral("junk.zip")), LocalArchivePassword));
    }

    // The traditional encryption checks a password against one byte of each member's header, so
    // a few members pass that check under a wrong password: their checksum must still reject
    // what they decrypt to rather than hand out garbage.
    void wrongPasswordNeverGivesGarbage() {
        const QString path = dir.filePath(QStringLiteral("mixed.zip"));
        QVERIFY(MakeZip(path, QStringLiteral("tarnok"), {{QStringLiteral("first.txt"), QByteArray("ok")}}));
        QHash<QString, QByteArray> others;
        for (int i = 0; i < 1500; ++i)
            others.insert(QStringLiteral("m%1.txt").arg(i), QByteArray(1, char('a' + i % 26)));
        QVERIFY(MakeZip(path, QStringLiteral("other"), others));
        LocalArchive archive;
        QVERIFY(archive.Open(path, LocalArchivePassword));
        QCOMPARE(archive.Read(QStringLiteral("first.txt")).value(), QByteArray("ok"));
        // A member may only come back when its bytes are right (a wrong key can, rarely, decrypt
        // a one-byte member correctly by chance); garbage never comes back.
        int garbage = 0;
        for (auto it = others.cbegin(); it != others.cend(); ++it) {
            const auto bytes = archive.Read(it.key());
            garbage += bytes.has_value() && *bytes != it.value();
        }
        QCOMPARE(garbage, 0);
    }

    void startupFlags() {
        test::FakeSystemInfo system;
        const QString folder = system.ProgramFolder();
        QVERIFY(MakeZip(folder + LocalArchives::PicName, QStringLiteral("tarnok"),
                        {{QStringLiteral("NodePool.txt"), QByteArray("n1\r\nn2")},
                         {QStringLiteral("1.jpg"), QByteArray("j")}}));
        QVERIFY(MakeZip(
            folder + LocalArchives::DatName, QStringLiteral("wrong"),
            {{QStringLiteral("0.txt"), QByteArray("p")}, {QStringLiteral("1.pdf"), QByteArray("%PDF-1.4")}}));
        // A catalogue archive without its PDF list counts as missing.
        QVERIFY(MakeZip(folder + LocalArchives::CatName, QStringLiteral("tarnok"),
                        {{QStringLiteral("1.pdf"), QByteArray("p")}}));
        QVERIFY(MakeZip(folder + LocalArchives::OpInstrName, QStringLiteral("tarnok"),
                        {{QStringLiteral("OPINSTRDOCIDS.TXT"), QByteArray("d1\nd2\n")}}));
        LocalArchives archives;
        QStringList problems;
        archives.OpenAll(folder, folder + LocalArchives::PicName, &problems);
        QVERIFY(archives.HasPicArchive);
        QCOMPARE(archives.NodePoolTexts, (QStringList{"n1", "n2"}));
        QVERIFY(archives.NodePromTexts.isEmpty());
        QVERIFY(!archives.HasDatArchive);
        QVERIFY(!archives.HasCatArchive);
        QVERIFY(archives.HasOpInstrArchive);
        QCOMPARE(archives.OpInstrDocIds, (QStringList{"d1", "d2"}));
        QVERIFY(archives.OpInstrFiles.isEmpty());
        QCOMPARE(problems.size(), 1); // the wrong password
    }
};

QTEST_GUILESS_MAIN(TestLocalArchive)
#include "tst_local_archive.moc"
