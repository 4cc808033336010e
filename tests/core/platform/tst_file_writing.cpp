// The one writer of the files users keep: a failed write at any point leaves the old file byte
// for byte and no temporary file; links are replaced, not followed; file modes.
#include "core/platform/file_writing.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <sys/stat.h>

using namespace zembrix;

class TestFileWriting : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    int EntryCount() const { return int(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size()); }
    static mode_t ModeOf(const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    }

private Q_SLOTS:
    // A write that runs past the room there is fails at the write, at the flush of a small
    // buffered write, or on a large one: the old file stays whole each time.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("throughDevice");
        QTest::newRow("small, bytes") << 3000 << false;
        QTest::newRow("small, buffered device") << 3000 << true;
        QTest::newRow("large, buffered device") << 300000 << true;
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(int, size);
        QFETCH(bool, throughDevice);
        const QString path = Path("kept.txt");
        QVERIFY(WriteFileReplacing(path, QByteArray(1000, 'o'), nullptr));
        const int entries = EntryCount();
        const QByteArray bytes(size, 'n');
        QString error;
        {
            test::FileSizeLimit full(2048);
            const bool written =
                throughDevice ? WriteFileReplacing(
                                    path,
                                    [&bytes](QIODevice& file) {
                                        for (qsizetype at = 0; at < bytes.size(); at += 100)
                                            if (file.write(bytes.mid(at, 100)) < 0)
                                                return file.errorString();
                                        return QString();
                                    },
                                    &error)
                              : WriteFileReplacing(path, bytes, &error);
            QVERIFY(!written);
        }
        QVERIFY2(error.contains(QStringLiteral("kept.txt")) && error.contains(QStringLiteral("large")), qPrintable(error));
        QCOMPARE(test::ReadFile(path), QByteArray(1000, 'o'));
        QCOMPARE(EntryCount(), entries);
        // With room again the same write goes through.
        QVERIFY(WriteFileReplacing(path, bytes, &error));
        QCOMPARE(test::ReadFile(path), bytes);
    }

    void linkIsReplacedNotFollowed() {
        const QString victim = Path("victim.txt");
        QVERIFY(test::WriteFile(victim, "precious"));
        const QString link = Path("link.txt");
        QVERIFY(QFile::link(victim, link));
        QVERIFY(WriteFileReplacing(link, "new", nullptr));
        QCOMPARE(test::ReadFile(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(test::ReadFile(link), QByteArray("new"));
    }

    void modes() {
        const mode_t old = ::umask(022);
        const QString shared = Path("shared.txt");
        QVERIFY(WriteFileReplacing(shared, "a", nullptr));
        QCOMPARE(ModeOf(shared), mode_t(0644));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(WriteFileReplacing(shared, "b", nullptr));
        QCOMPARE(ModeOf(shared), mode_t(0600)); // an existing file keeps its mode
        const QString secret = Path("secret.txt");
        QVERIFY(test::WriteFile(secret, "token"));
        ::chmod(QFile::encodeName(secret).constData(), 0644);
        QVERIFY(WriteFileReplacing(secret, "token2", nullptr, {FileAccess::Private, {}}));
        QCOMPARE(ModeOf(secret), mode_t(0600)); // narrowed at its next save
        ::umask(old);
    }

    // A file a library wrote itself (made for its owner alone) takes the place of the target with
    // the mode WriteFileReplacing gives; a failure removes it and leaves the target.
    void libraryFilePutInPlace() {
        const mode_t old = ::umask(022);
        const auto libraryFile = [this](const QByteArray& bytes) {
            QTemporaryFile file(Path("lib_XXXXXX"));
            file.setAutoRemove(false);
            return file.open() && file.write(bytes) == bytes.size() ? file.fileName() : QString();
        };
        QString error;
        const QString book = Path("book.xlsx");
        QString written = libraryFile("one");
        QVERIFY(PutFileInPlace(written, book, &error));
        QCOMPARE(test::ReadFile(book), QByteArray("one"));
        QCOMPARE(ModeOf(book), mode_t(0644));
        QVERIFY(!QFile::exists(written));
        ::chmod(QFile::encodeName(book).constData(), 0640);
        QVERIFY(PutFileInPlace(libraryFile("two"), book, &error));
        QCOMPARE(ModeOf(book), mode_t(0640)); // the replaced file's mode
        const QString plain = Path("plain");
        QVERIFY(test::WriteFile(plain, "p"));
        written = libraryFile("three");
        QVERIFY(!PutFileInPlace(written, plain + QStringLiteral("/inside.xlsx"), &error));
        QVERIFY2(error.contains(QStringLiteral("inside.xlsx")), qPrintable(error));
        QVERIFY(!QFile::exists(written));
        QCOMPARE(test::ReadFile(book), QByteArray("two"));
        ::umask(old);
    }

    void refusals() {
        QString error;
        QVERIFY(!WriteFileReplacing(dir_.path(), "x", &error)); // a folder
        QVERIFY(!error.isEmpty());
        const QString plain = Path("plain");
        QVERIFY(test::WriteFile(plain, "p"));
        QVERIFY(!WriteFileReplacing(plain + QStringLiteral("/inside.txt"), "x", &error)); // folder is a file
        QVERIFY(error.contains(QStringLiteral("inside.txt")));
        const QString vetted = Path("vetted.txt");
        QVERIFY(test::WriteFile(vetted, "old"));
        QVERIFY(!WriteFileReplacing(vetted, "new", &error,
                                    {FileAccess::Shared, [](const QString&) { return QStringLiteral("bad"); }}));
        QCOMPARE(test::ReadFile(vetted), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(TestFileWriting)
#include "tst_file_writing.moc"
