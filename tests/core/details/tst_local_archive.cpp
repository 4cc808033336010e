#include "core/details/local_archives.h"
#include "core/platform/file_reading.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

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
        QCOMPARE(archive.ReadLines(QStringLiteral("pdf.txt")).value().Lines(), (QStringList{"a", "", "b"}));
        QVERIFY(!archive.Read(QStringLiteral("missing.txt")));
    }

    // A member list reads as the text file it is, whatever its encoding and line ends.
    void memberListsReadAsTheirText() {
        const QHash<QString, QByteArray> members{
            {QStringLiteral("cp1252.txt"), QByteArray("caf\xE9\r\x80 5\r\rend\r")},
            {QStringLiteral("utf16be.txt"), QByteArray("\xFE\xFF\0a\0\r\0\n\x00\xE4\0\n", 12)},
            {QStringLiteral("utf8.txt"), QByteArray("\xEF\xBB\xBF\xC3\xBC\n\nlast")},
        };
        const QString path = dir.filePath(QStringLiteral("lists.zip"));
        QVERIFY(MakeZip(path, QStringLiteral("tarnok"), members));
        LocalArchive archive;
        QVERIFY(archive.Open(path, LocalArchivePassword));
        const QHash<QString, QStringList> expected{
            {QStringLiteral("cp1252.txt"), {QStringLiteral("café"), QStringLiteral("€ 5"), "", "end"}},
            {QStringLiteral("utf16be.txt"), {"a", QStringLiteral("ä")}},
            {QStringLiteral("utf8.txt"), {QStringLiteral("ü"), "", "last"}},
        };
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const std::optional<TCatalogueColumn> lines = archive.ReadLines(it.key());
            QVERIFY2(lines, qPrintable(it.key()));
            QCOMPARE(lines->Lines(), it.value());
        }
        QVERIFY(!archive.ReadLines(QStringLiteral("missing.txt")));
    }

    // A member list larger than any list (a damaged or foreign archive) is not read into
    // memory: the catalogue archive whose "PDF.TXT" it is counts as not available, and the
    // archive's other members still read.
    void memberListBeyondAnyList() {
        const QString folder = dir.filePath(QStringLiteral("huge/"));
        QVERIFY(QDir().mkpath(folder));
        QByteArray list(LargestUserFile + 1, 'a');
        for (qsizetype i = 100; i < list.size(); i += 100)
            list[i] = '\n';
        QVERIFY(MakeZip(folder + LocalArchives::CatName, QStringLiteral("tarnok"),
                        {{QStringLiteral("PDF.TXT"), list}, {QStringLiteral("1.pdf"), QByteArray("%PDF")}}));
        list.clear();
        LocalArchive archive;
        QVERIFY(archive.Open(folder + LocalArchives::CatName, LocalArchivePassword));
        QVERIFY(!archive.ReadLines(QStringLiteral("PDF.TXT")));
        QCOMPARE(archive.Read(QStringLiteral("1.pdf")).value(), QByteArray("%PDF"));
        LocalArchives archives;
        archives.StartOpening(folder, [] { return QString(); });
        QVERIFY(archives.FinishOpening());
        QVERIFY(!archives.HasCatArchive);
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

    // Opened on a worker thread while start-up goes on: the archives, flags, lists and problems,
    // and nothing of them changes before the worker's result is taken.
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
        // The picture archive is chosen on the worker.
        std::thread::id chosenOn;
        archives.StartOpening(folder, [&chosenOn, folder] {
            chosenOn = std::this_thread::get_id();
            return folder + LocalArchives::PicName;
        });
        QVERIFY(!archives.HasPicArchive && !archives.Pic.IsOpen() && !archives.HasOpInstrArchive);
        QVERIFY(archives.FinishOpening(&problems));
        QVERIFY(chosenOn != std::thread::id() && chosenOn != std::this_thread::get_id());
        QVERIFY(!archives.FinishOpening());
        // The node texts and the operating-instruction lists are read when first asked for.
        QVERIFY(!archives.NodePoolTexts.IsDecoded() && !archives.OpInstrDocIds.IsDecoded());
        QVERIFY(archives.HasPicArchive);
        QCOMPARE(archives.NodePoolTexts.Lines(), (QStringList{"n1", "n2"}));
        QVERIFY(archives.NodePromTexts.IsEmpty());
        QVERIFY(!archives.HasDatArchive);
        QVERIFY(!archives.HasCatArchive);
        QVERIFY(archives.HasOpInstrArchive);
        QCOMPARE(archives.OpInstrDocIds.Lines(), (QStringList{"d1", "d2"}));
        QVERIFY(archives.OpInstrFiles.IsEmpty());
        QCOMPARE(problems.size(), 1); // the wrong password
    }
};

QTEST_GUILESS_MAIN(TestLocalArchive)
#include "tst_local_archive.moc"
