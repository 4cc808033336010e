#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include "support/test_support.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QTest>
#include <functional>

using namespace zembrix;

namespace {

// A store whose every file replacement fails, as a failing device would (the full disk itself
// is in tst_file_writing and in the main window's full-disk close).
class FailingStore : public SettingsStore {
public:
    using SettingsStore::SettingsStore;

protected:
    // Replaces just the last step of a write, so the merge before it still runs as usual. The
    // error pointer may be null, since callers may write without asking for a message.
    bool ReplaceFile(const QString& path, const QByteArray&, QString* error) const override {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": Input/output error").arg(path);
        return false;
    }
};

// A settings file that exists but cannot be read: it refuses to open, or it fails after some
// bytes, as a damaged disk or a lost network share would.
class UnreadableFile : public QIODevice {
public:
    explicit UnreadableFile(bool opens) : opens_(opens) {}
    // A refused open never reaches the base class, so the device stays closed and the reason is
    // found in its error string.
    bool open(OpenMode mode) override {
        if (!opens_) {
            setErrorString(QStringLiteral("Permission denied"));
            return false;
        }
        return QIODevice::open(mode);
    }

protected:
    // The first call hands out a piece of data and the next one fails. A reader that took the
    // bytes and ignored the error would mistake the piece for the whole file.
    qint64 readData(char* data, qint64 maxSize) override {
        if (given_) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        given_ = true;
        // These 15 bytes form a complete, valid line although the value is cut short. If the store
        // used them, the width would read as 9 instead of the caller's default.
        const QByteArray part("WindowWidth=I:9");
        const qint64 n = qMin<qint64>(maxSize, part.size());
        memcpy(data, part.constData(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool opens_;
    // Never reset, so a device plays its sequence once. The opener in the test makes a new device
    // on each call, and each attempt to read therefore fails in the same way.
    bool given_ = false;
};

} // namespace

// One temporary folder serves the whole run, and the tests share a single path in it. What keeps
// them apart is init, not a new folder for each test.
class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The cfg folder is not created here, so the first save of a run has to create it.
    QString path() const { return dir.filePath(QStringLiteral("cfg/Zembrix.ini")); }

private Q_SLOTS:
    // Both removals are needed, because one data row puts a folder where the file belongs and
    // QFile::remove does not delete folders. For a link it removes the link itself, not its
    // target.
    void init() {
        QFile::remove(path());
        QDir(path()).removeRecursively();
    }

    void namesIgnoreCase() {
        {
            SettingsStore store(path());
            store.WriteBool(QStringLiteral("OutDatedProducts"), true);
            QVERIFY(store.Save());
        }
        SettingsStore store(path());
        QCOMPARE(store.ReadBool(QStringLiteral("OutdatedProducts"), false), true);
        // Writing under a third spelling has to replace the entry and not add one. The file then
        // holds a single entry, which carries the spelling of the last write.
        store.WriteBool(QStringLiteral("OUTDATEDPRODUCTS"), false);
        QVERIFY(store.Save());
        const QList<SettingsStore::Entry> entries = SettingsStore::Parse(test::ReadFile(path()));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].name, QStringLiteral("OUTDATEDPRODUCTS"));
        QCOMPARE(SettingsStore(path()).ReadBool(QStringLiteral("outdatedproducts"), true), false);
    }

    void valuesNotWrittenSurvive() {
        {
            SettingsStore store(path());
            store.WriteString(QStringLiteral("Legacy"), QStringLiteral("keep me"));
            store.WriteInteger(QStringLiteral("ColWidth7"), 77);
            QVERIFY(store.Save());
        }
        SettingsStore first(path());
        // Both stores have loaded the file before either writes, so first knows nothing of Other.
        // Its save must therefore merge its own changes into the file as it is now; writing out
        // its loaded copy would drop Other.
        SettingsStore second(path()); // another run writes meanwhile
        second.WriteString(QStringLiteral("Other"), QStringLiteral("x"));
        QVERIFY(second.Save());
        first.WriteInteger(QStringLiteral("WindowWidth"), 900);
        QVERIFY(first.Save());
        SettingsStore after(path());
        QCOMPARE(after.ReadString(QStringLiteral("Legacy")), QStringLiteral("keep me"));
        QCOMPARE(after.ReadInteger(QStringLiteral("ColWidth7"), 0), 77);
        QCOMPARE(after.ReadString(QStringLiteral("Other")), QStringLiteral("x"));
        QCOMPARE(after.ReadInteger(QStringLiteral("WindowWidth"), 0), 900);
    }

    // A store beside the copy that owns the file reads it and writes nothing to it: no value
    // written at once, alone or in a batch (also one whose merge is taken to a worker), and no
    // save, which says why; what it wrote reads back in this run all the same.
    void readOnlyStoreLeavesTheFile() {
        const QByteArray owned = "; kept\nGUID=S:owner\nWindowWidth=I:900\n";
        test::WriteFile(path(), owned);
        SettingsStore store(path());
        store.SetReadOnly();
        QCOMPARE(store.ReadString(QStringLiteral("guid")), QStringLiteral("owner"));
        QString error;
        // A refused immediate write returns false but leaves the error empty, so callers that show
        // errors stay quiet. Only the explicit Save below gives a reason.
        QVERIFY(!store.WriteStringNow(QStringLiteral("PartsList2"), QStringLiteral("Pumps"), &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        {
            SettingsStore::NowWritesTogether together(store);
            QVERIFY(!store.WriteIntegerNow(QStringLiteral("1ColW20"), 40));
        }
        SettingsStore::TakenWrites taken;
        {
            SettingsStore::NowWritesTogether together(store);
            QVERIFY(!store.WriteBoolNow(QStringLiteral("PartsListInFile1"), true));
            // Take moves the batch's writes into an object that outlives the batch. The merge is
            // run after the scope has closed, and the read-only rule has to hold there too.
            taken = together.Take();
        }
        taken.Merge();
        store.WriteInteger(QStringLiteral("WindowWidth"), 640);
        QVERIFY(!store.Save(&error));
        QVERIFY2(error.contains(QStringLiteral("another copy")), qPrintable(error));
        // Comparing bytes also covers the comment line and the order of entries, which a
        // comparison of values would miss.
        QCOMPARE(test::ReadFile(path()), owned);
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 0), 640);
        QCOMPARE(store.ReadString(QStringLiteral("PartsList2")), QStringLiteral("Pumps"));
    }

    void missingGivesDefaultAndWritesNothing() {
        SettingsStore store(path());
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 720), 720);
        QCOMPARE(store.ReadString(QStringLiteral("LastID1"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(store.ReadBool(QStringLiteral("MNU_WindowFlash"), true), true);
        QCOMPARE(store.ReadDate(QStringLiteral("LastUpdateChecked"), 0.0), 0.0);
        QVERIFY(store.ReadBinary(QStringLiteral("PartsListStream1")).isEmpty());
        // Saving with nothing written succeeds. A default handed out by a read is not recorded, so
        // after the five reads above the file still parses to no entries.
        QVERIFY(store.Save());
        QVERIFY(SettingsStore::Parse(test::ReadFile(path())).isEmpty());
        QVERIFY(!store.Contains(QStringLiteral("WindowWidth")));
    }

    void integerReadRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal text") << "42" << 42;
        QTest::newRow("negative text") << "-7" << -7;
        QTest::newRow("not a number") << "abc" << 5;
        QTest::newRow("empty text") << "" << 5;
        // A fraction is not cut to 1. Text that is not a whole number counts as no value and gives
        // the caller's default.
        QTest::newRow("fraction") << "1.5" << 5;
    }
    void integerReadRules() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        SettingsStore store(path());
        store.WriteString(QStringLiteral("Value"), text);
        QCOMPARE(store.ReadInteger(QStringLiteral("Value"), 5), expected);
        // The same text read as a flag is true for a non-zero number. For unreadable text the
        // flag's own default applies; it is true here, which agrees with the integer default of 5.
        QCOMPARE(store.ReadBool(QStringLiteral("Value"), true), expected != 0);
    }

    void everyKindRoundTrips() {
        // The length is given because the first byte is zero and would end a plain C string. The z
        // after \xFF ends the hex escape; a b standing there would be taken as another digit.
        const QByteArray bytes("\x00\x01\xFFzb\n", 6);
        // Line breaks, a tab, an equals sign, a backslash and a Unicode line separator could each
        // break a format of one entry per line, so they must be escaped on writing and restored on
        // reading.
        const QString text = QString::fromUtf16(u"Zeile 1\r\nTab\t=\\ Ü €\u2028 end");
        {
            SettingsStore store(path());
            store.WriteBool(QStringLiteral("B"), true);
            // The smallest int is written as a subtraction because 2147483648 does not fit an int
            // as a literal.
            store.WriteInteger(QStringLiteral("I"), -2147483647 - 1);
            store.WriteString(QStringLiteral("S"), text);
            store.WriteString(QStringLiteral("Name=With=Equals"), QStringLiteral("v"));
            store.WriteDate(QStringLiteral("D"), 46000.75);
            store.WriteBinary(QStringLiteral("BIN"), bytes);
            QVERIFY(store.Save());
        }
        SettingsStore store(path());
        QCOMPARE(store.ReadBool(QStringLiteral("B"), false), true);
        // A flag has no kind of its own in the file and is stored as text, unlike the integer
        // checked below.
        QCOMPARE(store.Stored(QStringLiteral("B"))->kind, SettingsStore::StoredKind::Text);
        QCOMPARE(store.ReadInteger(QStringLiteral("I"), 0), -2147483647 - 1);
        QCOMPARE(store.Stored(QStringLiteral("I"))->kind, SettingsStore::StoredKind::Integer);
        QCOMPARE(store.ReadString(QStringLiteral("S")), text);
        QCOMPARE(store.ReadString(QStringLiteral("Name=With=Equals")), QStringLiteral("v"));
        QCOMPARE(store.ReadDate(QStringLiteral("D"), 0), 46000.75);
        QCOMPARE(store.ReadBinary(QStringLiteral("BIN")), bytes);
    }

    void integerStoredAsTextStaysText() {
        {
            SettingsStore store(path());
            store.WriteString(QStringLiteral("ZoomFactor"), QStringLiteral("10"));
            QVERIFY(store.Save());
        }
        SettingsStore store(path());
        // The entry's existing kind wins over the kind of the write: the number 14 replaces the
        // text 10 and is itself stored as text.
        store.WriteInteger(QStringLiteral("ZoomFactor"), 14);
        QVERIFY(store.Save());
        const auto v = SettingsStore(path()).Stored(QStringLiteral("ZoomFactor"));
        QCOMPARE(v->kind, SettingsStore::StoredKind::Text);
        QCOMPARE(v->text, QStringLiteral("14"));
    }

    void failedWriteLeavesPreviousFileWhole() {
        {
            SettingsStore store(path());
            store.WriteInteger(QStringLiteral("WindowWidth"), 800);
            QVERIFY(store.Save());
        }
        const QByteArray before = test::ReadFile(path());
        FailingStore store(path());
        store.WriteInteger(QStringLiteral("WindowWidth"), 1000);
        store.WriteString(QStringLiteral("LastID1"), QStringLiteral("x"));
        QString error;
        QVERIFY(!store.Save(&error));
        QVERIFY(!error.isEmpty());
        // An immediate write goes through the same file replacement and fails as well, here
        // without an error pointer.
        QVERIFY(!store.WriteStringNow(QStringLiteral("GUID"), QStringLiteral("ABCDEF01")));
        QCOMPARE(test::ReadFile(path()), before);
    }

    // A value written "now", of each kind, reaches the file on its own: the values held for the
    // close stay held, and inside a batch it waits for the batch's end.
    void immediateWriteStandsAlone_data() {
        QTest::addColumn<std::function<bool(SettingsStore&)>>("writeNow");
        QTest::addColumn<QString>("name");
        // The lambda is wrapped explicitly because a cell of a test table must have exactly the
        // type of its column.
        QTest::newRow("text") << std::function<bool(SettingsStore&)>([](SettingsStore& store) {
            return store.WriteStringNow(QStringLiteral("GUID"), QStringLiteral("0A1B2C3D"));
        }) << QStringLiteral("GUID");
        QTest::newRow("flag") << std::function<bool(SettingsStore&)>([](SettingsStore& store) {
            // The number 1 fills the placeholder in the key's name, which gives PartsListInFile1,
            // the name the row expects in the file.
            return WriteSettingNow(store, Setting::PartsListInFile, 1, true);
        }) << QStringLiteral("PartsListInFile1");
        QTest::newRow("bytes") << std::function<bool(SettingsStore&)>([](SettingsStore& store) {
            return WriteSettingNow(store, Setting::PartsListStream, 1, QByteArray("\x01\x02"));
        }) << QStringLiteral("PartsListStream1");
    }
    void immediateWriteStandsAlone() {
        QFETCH(std::function<bool(SettingsStore&)>, writeNow);
        QFETCH(QString, name);
        {
            SettingsStore store(path());
            store.WriteInteger(QStringLiteral("WindowWidth"), 1000); // held for the close
            QVERIFY(writeNow(store));
            // A separate store shows what reached the disk: the immediate value is there and the
            // held width is not.
            SettingsStore after(path());
            QVERIFY(after.Contains(name));
            QVERIFY(!after.Contains(QStringLiteral("WindowWidth")));
        }
        // The name is already in the file from the first half, so without this removal the final
        // check would pass even if the batch wrote nothing.
        QVERIFY(QFile::remove(path()));
        SettingsStore store(path());
        SettingsStore::NowWritesTogether together(store);
        // Inside a batch, true means the value was accepted. The file does not exist yet, as the
        // next check shows; Finish creates it.
        QVERIFY(writeNow(store));
        QVERIFY(!QFileInfo::exists(path()));
        QVERIFY(together.Finish());
        QVERIFY(SettingsStore(path()).Contains(name));
    }

    // Writes made "now" inside a batch reach the file in one read and one replacement, with the
    // same result as one merge each; held values stay held; a failing file is told by Finish.
    void nowWritesTogetherMergeOnce() {
        test::WriteFile(path(), "; kept\nGUID=S:old\nWindowWidth=I:900\n");
        // Covers the cases where a batch could differ from single merges: a name in another case
        // than the file's, two new names whose order counts, and one name written twice, where 45
        // must replace 40.
        const auto writeAll = [](SettingsStore& store) {
            store.WriteInteger(QStringLiteral("ZoomFactor"), 3); // held for the close
            QVERIFY(store.WriteStringNow(QStringLiteral("guid"), QStringLiteral("new")));
            QVERIFY(store.WriteIntegerNow(QStringLiteral("1ColW20"), 40));
            QVERIFY(store.WriteIntegerNow(QStringLiteral("2ColW20"), 50));
            QVERIFY(store.WriteIntegerNow(QStringLiteral("1ColW20"), 45));
        };
        // The copy is taken before any write, so the single merges and the batch start from the
        // same bytes.
        const QString onePath = dir.filePath(QStringLiteral("one.ini"));
        QVERIFY(QFile::copy(path(), onePath));
        {
            SettingsStore one(onePath);
            writeAll(one);
        }
        int reads = 0;
        // The opener is called for each reading of the file, which makes the counter a count of
        // reads. The constructor accounts for the first.
        SettingsStore store(path(), [&reads](const QString& file) -> std::unique_ptr<QIODevice> {
            ++reads;
            return std::make_unique<QFile>(file);
        });
        QCOMPARE(reads, 1);
        {
            SettingsStore::NowWritesTogether outer(store);
            {
                SettingsStore::NowWritesTogether inner(store);
                writeAll(store);
                // Finishing an inner batch merges nothing and still returns true. Its writes pass
                // to the outer batch, so nested code can use batches without causing extra file
                // access.
                QVERIFY(inner.Finish());
            }
            QCOMPARE(reads, 1); // nothing merged while a batch is open
            QString error;
            QVERIFY2(outer.Finish(&error), qPrintable(error));
        }
        // The second read is the merge itself, which takes the file's current content before
        // replacing it. Four immediate writes cost one read.
        QCOMPARE(reads, 2);
        QCOMPARE(test::ReadFile(path()), test::ReadFile(onePath));
        // The held zoom factor is missing from the file, and since the bytes match, from the copy
        // too. The store that wrote the copy is already destroyed, so destruction does not save
        // held values.
        QVERIFY(!test::ReadFile(path()).contains("ZoomFactor"));

        FailingStore failing(path());
        SettingsStore::NowWritesTogether together(failing);
        // The write is merely queued and reports success even on a store that cannot write. The
        // caller learns of the failure from Finish, so its result must be checked.
        QVERIFY(failing.WriteIntegerNow(QStringLiteral("3ColW20"), 60));
        QString error;
        QVERIFY(!together.Finish(&error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(test::ReadFile(path()), test::ReadFile(onePath));
    }

    void damagedLinesAreSkipped() {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A bad line costs its own entry and nothing more: A still reads, while a number that does
        // not parse or an unknown escape makes the name count as missing.
        f.write("garbage\nA=S:ok\nB=I:notanumber\nC=X:abc\nD=Q:1\n=S:noname\nE=S:bad\\q\n");
        f.close();
        SettingsStore store(path());
        QCOMPARE(store.ReadString(QStringLiteral("A")), QStringLiteral("ok"));
        QVERIFY(!store.Contains(QStringLiteral("B")));
        QVERIFY(!store.Contains(QStringLiteral("C")));
        QVERIFY(!store.Contains(QStringLiteral("E")));
    }

    void linesTheStoreCannotReadSurviveASave() {
        // A kind of a later version, lines edited by hand, a comment, CR LF and a byte-order mark.
        const QList<QByteArray> kept{"\xEF\xBB\xBF; my settings",
                                     "PartsListColour=R:{\"rgb\":[1,2,3]}",
                                     "WindowWidth = 900",
                                     "ZoomFactor=I:12",
                                     "Notes=S:bad escape \\q",
                                     "LastID1=S:old\r",
                                     "just a remark"};
        test::WriteFile(path(), kept.join('\n') + '\n');
        {
            SettingsStore store(path());
            // Lines the store cannot interpret are not a read failure. Otherwise the save below
            // would be refused.
            QVERIFY(store.ReadFailure().isEmpty());
            QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 720), 720); // the hand-edited line reads as missing
            QCOMPARE(store.ReadString(QStringLiteral("LastID1")), QStringLiteral("old"));
            store.WriteString(QStringLiteral("lastid1"), QStringLiteral("new"));
            store.WriteInteger(QStringLiteral("WindowHeight"), 640);
            QVERIFY(store.Save());
        }
        const QList<QByteArray> lines = test::ReadFile(path()).split('\n');
        QList<QByteArray> expected = kept;
        // The new line takes the writer's spelling and loses the old CR, but keeps its place in
        // the file.
        expected[5] = "lastid1=S:new"; // replaced where it stood
        // A name not yet in the file goes to the end. The empty last item comes from splitting
        // after the final line feed.
        expected << "WindowHeight=I:640" << "";
        QCOMPARE(lines, expected);
        SettingsStore after(path());
        QCOMPARE(after.ReadString(QStringLiteral("LastID1")), QStringLiteral("new"));
        QCOMPARE(after.ReadInteger(QStringLiteral("ZoomFactor"), 0), 12);
    }

    // A file the program wrote and an editor saved again with other line ends: every value reads,
    // and a save replaces the one it changes and keeps the other lines as they were.
    void fileWithOtherLineEndsKeepsItsValues_data() {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR") << QByteArray("\r");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }
    void fileWithOtherLineEndsKeepsItsValues() {
        QFETCH(QByteArray, lineEnd);
        {
            SettingsStore store(path());
            store.WriteInteger(QStringLiteral("WindowWidth"), 901);
            // The value contains a CR LF of its own. It has to be escaped in the file, or the
            // replacement of line ends below would change the value too.
            store.WriteString(QStringLiteral("LastID1"), QStringLiteral("two\r\nlines"));
            store.WriteString(QStringLiteral("Legacy"), QStringLiteral("kept"));
            QVERIFY(store.Save());
        }
        // In the CR row the file is left without a single line feed, so a reader that splits on
        // line feeds alone would see one long line.
        QVERIFY(test::WriteFile(path(), test::ReadFile(path()).replace('\n', lineEnd)));
        {
            SettingsStore store(path());
            QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 720), 901);
            QCOMPARE(store.ReadString(QStringLiteral("LastID1")), QStringLiteral("two\r\nlines"));
            store.WriteInteger(QStringLiteral("WindowWidth"), 640);
            QVERIFY(store.Save());
        }
        // The lines the save did not change stand as the editor left them.
        const QByteArray file = test::ReadFile(path());
        QVERIFY2(file.contains("Legacy=S:kept" + lineEnd), file.constData());
        // Three entries mean that the changed width replaced its old line and was not added as a
        // second one.
        QCOMPARE(SettingsStore::Parse(file).size(), 3);
        SettingsStore after(path());
        QCOMPARE(after.ReadInteger(QStringLiteral("WindowWidth"), 720), 640);
        QCOMPARE(after.ReadString(QStringLiteral("LastID1")), QStringLiteral("two\r\nlines"));
        QCOMPARE(after.ReadString(QStringLiteral("Legacy")), QStringLiteral("kept"));
    }

    void unreadableFileStaysAsItWas_data() {
        // 0 refuses to open, 1 fails after some bytes, 2 is a folder, 3 a pipe nobody writes to, 4 a
        // link to an endless device
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cannot be opened") << 0 << QStringLiteral("Permission denied");
        QTest::newRow("fails while read") << 1 << QStringLiteral("Input/output error");
        QTest::newRow("a folder") << 2 << QStringLiteral("it is a folder, not a file");
        // Opening a pipe without a writer can block, and reading the endless device would never
        // finish. Both have to be recognised by their type before any read, or the test hangs
        // instead of failing.
        QTest::newRow("a pipe") << 3 << QStringLiteral("it is a pipe, not a file");
        QTest::newRow("a link to /dev/zero") << 4 << QStringLiteral("it is a device, not a file");
    }
    void unreadableFileStaysAsItWas() {
        QFETCH(int, how);
        QFETCH(QString, reason);
        const QByteArray before = "; kept\nWindowWidth=I:900\nGUID=S:0A1B2C3D\n";
        SettingsStore::FileOpener opener;
        // The cases below create their object directly and not through a save, so the parent
        // folder has to exist first.
        QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
        if (how == 2) {
            QVERIFY(QDir().mkpath(path()));
        } else if (how == 3) {
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path()}), 0);
        } else if (how == 4) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
        } else {
            test::WriteFile(path(), before);
            // A readable file with good content lies underneath, and just the device fails. That
            // shows the store keeps its hands off a file that may still hold the user's settings.
            // For the other cases the opener stays empty.
            opener = [how](const QString&) { return std::make_unique<UnreadableFile>(how == 1); };
        }
        SettingsStore store(path(), opener);
        QVERIFY2(store.ReadFailure().endsWith(reason), qPrintable(store.ReadFailure()));
        // The default comes back, neither the 900 in the file nor the 9 from the piece read before
        // the failure.
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 720), 720);

        // What start-up, the first activation and the close write: one report in all.
        QStringList reports;
        QString error;
        QRandomGenerator random(3);
        // No id can be read, so a new one is made and its immediate write fails. The fixed seed
        // above keeps the run repeatable.
        EnsureInstallationId(store, random, &error);
        reports << error;
        error.clear();
        // Later writes still return false, but at most one of the three attempts may fill in the
        // error. The string is cleared in between so that an old message is not counted twice.
        QVERIFY(!store.WriteDateNow(QStringLiteral("LastUpdateChecked"), 46000.0, &error));
        reports << error;
        error.clear();
        store.WriteInteger(QStringLiteral("WindowWidth"), 1000);
        QVERIFY(!store.Save(&error));
        reports << error;
        reports.removeAll(QString());
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].contains(path()), qPrintable(reports[0]));

        if (how == 2) {
            QVERIFY(QFileInfo(path()).isDir());
            // An empty folder shows that no temporary file was left inside it.
            QVERIFY(QDir(path()).isEmpty());
        } else if (how == 3) {
            QVERIFY(QFileInfo(path()).isFile() == false && QFileInfo(path()).exists());
        } else if (how == 4) {
            // The link must still be a link to the device. Replacing the path with a new file
            // would have destroyed it.
            QCOMPARE(QFileInfo(path()).symLinkTarget(), QStringLiteral("/dev/zero"));
        } else {
            QCOMPARE(test::ReadFile(path()), before);
        }
        // No second file beside it either.
        QCOMPARE(QDir(QFileInfo(path()).absolutePath())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QFileInfo(path()).fileName()});
    }

    void productRange_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("button");
        QTest::newRow("missing") << "" << 4;
        QTest::newRow("zero") << "0" << 4;
        QTest::newRow("one is NAM") << "1" << 7;
        QTest::newRow("DACH") << "3" << 3;
        QTest::newRow("SEA") << "10" << 10;
        // Numbers outside the known ranges, here 11 and -1, give button 2, while a missing value
        // or 0 gives the default passed by the caller. The stored 1 is a special case and maps to
        // button 7.
        QTest::newRow("eleven") << "11" << 2;
        QTest::newRow("negative") << "-1" << 2;
    }
    void productRange() {
        QFETCH(QString, stored);
        QFETCH(int, button);
        SettingsStore store(path());
        if (!stored.isEmpty())
            store.WriteInteger(QStringLiteral("ProductRange"), stored.toInt());
        QCOMPARE(ReadProductRange(store, 4), button);
    }

    void productRangeToStored() {
        QCOMPARE(ProductRangeToStored(2), 2);
        QCOMPARE(ProductRangeToStored(10), 10);
        // The 0 stored instead reads back as the caller's default, as the zero row above shows.
        QCOMPARE(ProductRangeToStored(1), 0); // the hidden "limited" button is never stored
    }

    void installationIdMadeOnce() {
        QRandomGenerator random(7);
        SettingsStore store(path());
        const QString id = EnsureInstallationId(store, random);
        QCOMPARE(id.size(), 8);
        QVERIFY(id == id.toUpper());
        bool ok = false;
        // The limit has seven hex digits, so the first of the id's eight digits must be 0. The
        // flag ok is set by the conversion and read after it, because && evaluates its left side
        // first.
        QVERIFY(id.toUInt(&ok, 16) < 0xFFFFFFFu && ok);
        SettingsStore again(path());
        // The generator has moved on since the first id, so getting the same id again means it
        // came from the file. No Save was called, so the id was written at once.
        QCOMPARE(EnsureInstallationId(again, random), id);
    }

    void storedXIsReplaced() {
        SettingsStore store(path());
        // X is also the table's default for this setting and counts as no id, even when it is
        // really stored.
        QVERIFY(store.WriteStringNow(QStringLiteral("GUID"), QStringLiteral("X")));
        QRandomGenerator random(1);
        SettingsStore again(path());
        QVERIFY(EnsureInstallationId(again, random) != QLatin1String("X"));
        QVERIFY(SettingsStore(path()).ReadString(QStringLiteral("GUID")) != QLatin1String("X"));
    }

    void columnOrder() {
        SettingsStore store(path());
        QList<int> identity = ReadColumnOrder(store, 15);
        // The list holds column numbers in display order. Without stored positions column 14
        // stands second and moves column 1 to index 2, so the default order is not simply
        // ascending.
        QCOMPARE(identity.indexOf(14), 1);
        QCOMPARE(identity.indexOf(1), 2);
        // Asks for column 3 at position 0. It takes the front place, and column 14 still follows
        // at index 1.
        store.WriteInteger(QStringLiteral("ColPos3"), 0);
        const QList<int> moved = ReadColumnOrder(store, 15);
        QCOMPARE(moved[0], 3);
        QCOMPARE(moved[1], 14);
    }

    void valueTableLookups() {
        QVERIFY(FindSetting(u"windowwidth"));
        // The # in a row's name stands for a number, and each such row has its own limits: 14 is
        // found and 15 is not, matching the 15 columns used above.
        QCOMPARE(QString::fromLatin1(FindSetting(u"ColPos14")->name), QStringLiteral("ColPos#"));
        QVERIFY(!FindSetting(u"ColPos15"));
        QCOMPARE(QString::fromLatin1(FindSetting(u"3ColW20")->name), QStringLiteral("#ColW20"));
        // Neighbouring numbers can belong to rows with different defaults, here 1 for 17 and 0 for
        // 18.
        QCOMPARE(QString::fromLatin1(FindSetting(u"MulitSelect17")->defaultValue), QStringLiteral("1"));
        QCOMPARE(QString::fromLatin1(FindSetting(u"MulitSelect18")->defaultValue), QStringLiteral("0"));
        QVERIFY(!FindSetting(u"ProductRange")->defaultValue); // depends on the language
        QVERIFY(FindSetting(u"F12L"));
        QVERIFY(!FindSetting(u"F13L"));
    }

    // The program's reads and writes go through the table's typed keys: the table's default
    // when nothing is stored, and when a value of another kind is stored.
    void typedKeysReadTheTablesDefaults() {
        {
            SettingsStore store(path());
            QCOMPARE(ReadSetting(store, Setting::ZoomFactor), 12);
            QCOMPARE(ReadSetting(store, Setting::LiveIDSearch), true);
            QCOMPARE(ReadSetting(store, Setting::GUID), QStringLiteral("X"));
            QCOMPARE(ReadSetting(store, Setting::ColW20, 7), 25);
            QCOMPARE(ReadSetting(store, Setting::MulitSelect1to5, 3), true);
            // The first 4 is the column number that completes the name, the second the fallback
            // from the caller. Once 9 is stored, the same call returns 9.
            QCOMPARE(ReadSettingOr(store, Setting::ColPos, 4, 4), 4);

            WriteSetting(store, Setting::ColPos, 4, 9);
            WriteSetting(store, Setting::LastID1, QStringLiteral("VTUG"));
            // Values of the wrong kind, as a hand-edited or older file may hold them.
            store.WriteString(QStringLiteral("ZoomFactor"), QStringLiteral("large"));
            store.WriteBinary(QStringLiteral("LiveIDSearch"), QByteArray("\x01\x02", 2));
            // These four bytes would be the number 5 if taken as a little-endian integer. A binary
            // entry is not converted, so the table's default of 300 is expected below.
            store.WriteBinary(QStringLiteral("MaxPhotoWidth"), QByteArray("\x05\x00\x00\x00", 4));
            QVERIFY(store.Save());
        }
        SettingsStore store(path());
        QCOMPARE(ReadSettingOr(store, Setting::ColPos, 4, 4), 9);
        // Reading by plain name in another case shows that the typed key writes an ordinary entry
        // called ColPos4.
        QCOMPARE(store.ReadInteger(QStringLiteral("colpos4"), 0), 9);
        QCOMPARE(ReadSetting(store, Setting::LastID1), QStringLiteral("VTUG"));
        QCOMPARE(ReadSetting(store, Setting::ZoomFactor), 12);
        QCOMPARE(ReadSetting(store, Setting::LiveIDSearch), true);
        QCOMPARE(ReadSetting(store, Setting::MaxPhotoWidth), 300);
        // Every key names its own row.
        QCOMPARE(QString::fromLatin1(Setting::Window3DAlligned.Info().name), QStringLiteral("3DWindowAlligned"));
        // The row's number can stand in the middle of a name: 12 gives F12L.
        QCOMPARE(SettingName(Setting::FKeyAction.Info(), 12), QStringLiteral("F12L"));
    }
};

// No application object is created, so tests added here must not depend on one or on its event
// loop.
QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
