#include "core/platform/data_file_hash.h"
#include "core/platform/picture_archive_copy.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zembrix;

namespace {

const QString Archive = QStringLiteral("202502.PIC");



quint32 Hash(const QString& path) {
    return DataFileHash(QFile::encodeName(path).toStdString());
}

// Pseudo-random bytes (not periodic: the hash repeats itself on periodic input).
QByteArray Bytes(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    quint32 state = 2166136261u ^ quint8(seed);
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        b[i] = char(state >> 24);
    }
    return b;
}

} // namespace

class TestPictureArchiveCopy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hashOfKnownContent() {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a"));
        QVERIFY(test::WriteFile(a, "a"));
        QCOMPARE(Hash(a), quint32(349220)); // ((5381 and $1FFFFFF) shl 6) xor 5381 xor 'a'
        const QString z = dir.filePath(QStringLiteral("z"));
        QVERIFY(test::WriteFile(z, "Zembrix"));
        QCOMPARE(Hash(z), quint32(63815574));
    }

    void hashFailuresGiveZero() {
        QTemporaryDir dir;
        QCOMPARE(Hash(dir.filePath(QStringLiteral("missing"))), quint32(0));
        const QString empty = dir.filePath(QStringLiteral("empty"));
        QVERIFY(test::WriteFile(empty, {}));
        QCOMPARE(Hash(empty), quint32(0));
        QCOMPARE(Hash(dir.path()), quint32(0)); // a folder cannot be read
    }

    // Only the last 64 KiB count, unless their hash is below 10000.
    void hashReadsTheTail() {
        QTemporaryDir dir;
        const QByteArray tail = Bytes(65536, 3);
        const QString longFile = dir.filePath(QStringLiteral("long"));
        QVERIFY(test::WriteFile(longFile, Bytes(5000, 11) + tail));
        const QString tailOnly = dir.filePath(QStringLiteral("tail"));
        QVERIFY(test::WriteFile(tailOnly, tail));
        QVERIFY(Hash(longFile) >= 10000);
        QCOMPARE(Hash(longFile), Hash(tailOnly));
        const auto whole = FileTailHash(QFile::encodeName(longFile).toStdString(), false);
        QVERIFY(whole && whole->BytesRead == 5000 + 65536);
        QVERIFY(whole->Hash != Hash(longFile));
    }

    // A tail whose hash is below 10000 makes the whole file count. These 64 KiB (zeros but for
    // six bytes) hash to 1234.
    void lowTailHashTakesTheWholeFile() {
        QByteArray tail(65536, '\0');
        const char end[] = {char(209), char(17), char(0), char(2), char(21), char(0)};
        tail.replace(tail.size() - 6, 6, QByteArray(end, 6));
        QTemporaryDir dir;
        const QString tailOnly = dir.filePath(QStringLiteral("tail"));
        QVERIFY(test::WriteFile(tailOnly, tail));
        QCOMPARE(Hash(tailOnly), quint32(1234));
        const QString longFile = dir.filePath(QStringLiteral("long"));
        QVERIFY(test::WriteFile(longFile, QByteArray("head") + tail));
        const std::string path = QFile::encodeName(longFile).toStdString();
        QCOMPARE(FileTailHash(path, true)->Hash, std::uint32_t(1234));
        QCOMPARE(Hash(longFile), FileTailHash(path, false)->Hash);
        QVERIFY(Hash(longFile) != 1234);
    }

    // The build computes the release value with the same code.

    void copyRules_data() {
        QTest::addColumn<bool>("source");  // an archive beside the program
        QTest::addColumn<QString>("copy"); // "", "good" or "stale"
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("copied");
        QTest::newRow("first start") << true << QString() << true << true;
        QTest::newRow("good copy kept") << true << QStringLiteral("good") << true << false;
        QTest::newRow("stale copy replaced") << true << QStringLiteral("stale") << true << true;
        QTest::newRow("good copy, no archive beside the program")
            << false << QStringLiteral("good") << true << false;
        QTest::newRow("stale copy, no archive: not opened")
            << false << QStringLiteral("stale") << false << false;
        QTest::newRow("nothing") << false << QString() << false << false;
    }
    void copyRules() {
        QFETCH(bool, source);
        QFETCH(QString, copy);
        QFETCH(bool, opened);
        QFETCH(bool, copied);
        test::FakeSystemInfo system;
        const QString appData = system.appDataFolder + QStringLiteral("Kavlo/Zembrix/");
        const QByteArray release = Bytes(70000, 1);
        const QByteArray stale = Bytes(70000, 2);
        if (source)
            QVERIFY(test::WriteFile(system.programFolder + Archive, release));
        if (!copy.isEmpty())
            QVERIFY(test::WriteFile(appData + Archive, copy == QLatin1String("good") ? release : stale));
        const QString releaseFile = system.tempFolder + QStringLiteral("release");
        QVERIFY(test::WriteFile(releaseFile, release));
        const PictureArchiveCopy result =
            PreparePictureArchiveCopy(system.programFolder, appData, Archive, Hash(releaseFile));
        QCOMPARE(result.PathToOpen, opened ? appData + Archive : QString());
        QCOMPARE(result.Copied, copied);
        if (opened)
            QCOMPARE(test::ReadFile(appData + Archive), release);
        QVERIFY(result.Problem.isEmpty());
    }

    // A build that ships no archive has the release hash 0: no copy is good, so the archive
    // beside the program is copied again.
    void noReleaseHash() {
        test::FakeSystemInfo system;
        const QString appData = system.appDataFolder + QStringLiteral("Kavlo/Zembrix/");
        QVERIFY(test::WriteFile(system.programFolder + Archive, "pictures"));
        QVERIFY(test::WriteFile(appData + Archive, "pictures"));
        QVERIFY(PreparePictureArchiveCopy(system.programFolder, appData, Archive, 0).Copied);
        QVERIFY(PreparePictureArchiveCopy(system.tempFolder, appData, Archive, 0).PathToOpen.isEmpty());
    }

    void unknownApplicationDataFolder() {
        test::FakeSystemInfo system;
        QVERIFY(PreparePictureArchiveCopy(system.programFolder, {}, Archive, 1).PathToOpen.isEmpty());
        QVERIFY(test::WriteFile(system.programFolder + Archive, "pictures"));
        const PictureArchiveCopy result = PreparePictureArchiveCopy(system.programFolder, {}, Archive, 1);
        QCOMPARE(result.PathToOpen, system.programFolder + Archive);
        QVERIFY(!result.Copied);
    }

    // A copy that fails is not good: nothing is opened and the old copy stays whole.
    void failedCopyIsNotOpened() {
        test::FakeSystemInfo system;
        const QString appData = system.appDataFolder + QStringLiteral("Kavlo/Zembrix/");
        QVERIFY(test::WriteFile(appData + Archive, "stale but whole"));
        QVERIFY(QDir().mkpath(system.programFolder + Archive)); // unreadable: a folder
        PictureArchiveCopy result = PreparePictureArchiveCopy(system.programFolder, appData, Archive, 1);
        QVERIFY(result.PathToOpen.isEmpty()); // no archive file beside the program
        QVERIFY(QDir(system.programFolder + Archive).removeRecursively());

        QVERIFY(test::WriteFile(system.programFolder + Archive, "new pictures"));
        const QString blocked = system.tempFolder + QStringLiteral("blocked");
        QVERIFY(test::WriteFile(blocked, "a file where the folder should be"));
        result = PreparePictureArchiveCopy(system.programFolder, blocked + u'/', Archive, 1);
        QVERIFY(result.PathToOpen.isEmpty());
        QVERIFY(!result.Copied);
        QVERIFY(!result.Problem.isEmpty());
        QCOMPARE(test::ReadFile(appData + Archive), QByteArray("stale but whole"));
    }
};

QTEST_MAIN(TestPictureArchiveCopy)
#include "tst_picture_archive_copy.moc"
