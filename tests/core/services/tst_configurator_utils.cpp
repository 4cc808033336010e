#include "core/platform/launcher.h"
#include "core/services/configurator_utils.h"
#include "core/services/window_placement.h"
#include "core/settings/settings_store.h"
#include "service_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

const QString kPrefix = QStringLiteral("VKOrgBrowser_MainFForm");

class FakeWindow final : public PlacedWindow {
public:
    WindowPlacement placement;
    QSize size{800, 601};
    QSize screen{1920, 1080};
    QList<WindowPlacement> applied;
    QList<QPoint> moves;
    bool maximized = false;

    WindowPlacement Placement() const override { return placement; }
    void SetPlacement(const WindowPlacement& p) override { applied.append(p); }
    QSize Size() const override { return size; }
    void MoveTo(QPoint topLeft) override { moves.append(topLeft); }
    void ShowMaximized() override { maximized = true; }
    QSize PrimaryScreenSize() const override { return screen; }
};

class FakeLauncher final : public Launcher {
public:
    bool result = true;
    QStringList opened;
    bool OpenUrl(const QString&) override { return false; }
    bool OpenFile(const QString& path) override {
        opened.append(path);
        return result;
    }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
};

// A device that claims more bytes than it can deliver, as a broken stream would.
class ShortDevice final : public QIODevice {
public:
    qint64 size() const override { return 100; }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (delivered_ >= 10)
            return -1;
        const qint64 n = qMin<qint64>(maxSize, 10 - delivered_);
        memset(data, 'x', size_t(n));
        delivered_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 delivered_ = 0;
};

} // namespace

class TestConfiguratorUtils : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString StorePath() const { return dir.filePath(QStringLiteral("VKOrgBrowser.ini")); }

private Q_SLOTS:
    void init() { QFile::remove(StorePath()); }

    void placementRoundTrip() {
        FakeWindow window;
        window.placement = WindowPlacement{44, 2, 3, QPoint(-1, -1), QPoint(-8, -8), 100, 50, 900, 651};
        {
            SettingsStore store(StorePath());
            SaveWindowPlacement(store, kPrefix, &window);
        } // written at once, without Save()
        SettingsStore store(StorePath());
        QCOMPARE(store.Stored(kPrefix + QStringLiteral("_wpLen"))->kind, SettingsStore::StoredKind::Text);
        QCOMPARE(store.ReadString(kPrefix + QStringLiteral("_wpShowCmd")), QStringLiteral("1"));
        QCOMPARE(store.Stored(kPrefix + QStringLiteral("_wpNorPoR"))->kind, SettingsStore::StoredKind::Integer);

        FakeWindow restored;
        RestoreWindowPlacement(store, kPrefix, &restored, true, true);
        QCOMPARE(restored.applied.size(), 1);
        WindowPlacement expected = window.placement;
        expected.ShowCmd = 1; // always stored as shown normally
        QCOMPARE(restored.applied.first(), expected);
        QVERIFY(restored.moves.isEmpty());
        QVERIFY(!restored.maximized);
    }

    void nothingStoredCentresAndMaximises_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<QPoint>("expectedMove"); // (-9999, -9999): none
        QTest::newRow("centre") << QSize(800, 601) << true << false << QPoint(560, 239);
        QTest::newRow("centre and maximise") << QSize(800, 601) << true << true << QPoint(560, 239);
        QTest::newRow("larger than the screen") << QSize(2121, 1201) << true << false << QPoint(-100, -60);
        QTest::newRow("neither") << QSize(800, 600) << false << false << QPoint(-9999, -9999);
        QTest::newRow("maximise only") << QSize(800, 600) << false << true << QPoint(-9999, -9999);
    }
    void nothingStoredCentresAndMaximises() {
        QFETCH(QSize, size);
        QFETCH(bool, centre);
        QFETCH(bool, maximise);
        QFETCH(QPoint, expectedMove);
        SettingsStore store(StorePath());
        FakeWindow window;
        window.size = size;
        RestoreWindowPlacement(store, kPrefix, &window, centre, maximise);
        QVERIFY(window.applied.isEmpty());
        if (expectedMove == QPoint(-9999, -9999))
            QVERIFY(window.moves.isEmpty());
        else
            QCOMPARE(window.moves, QList<QPoint>{expectedMove});
        QCOMPARE(window.maximized, maximise);
    }

    void storedLengthZeroCountsAsFound() {
        SettingsStore store(StorePath());
        store.WriteStringNow(kPrefix + QStringLiteral("_wpLen"), QStringLiteral("0"));
        FakeWindow window;
        RestoreWindowPlacement(store, kPrefix, &window, true, true);
        QVERIFY(window.applied.isEmpty()); // not applied
        QVERIFY(window.moves.isEmpty());   // and not centred
        QVERIFY(!window.maximized);
    }

    void valuesOfAnotherKindCountAsAbsent() {
        SettingsStore store(StorePath());
        store.WriteString(kPrefix + QStringLiteral("_wpLen"), QStringLiteral("44"));
        store.WriteString(kPrefix + QStringLiteral("_wpNorPoL"), QStringLiteral("100")); // text, not an integer
        store.WriteInteger(kPrefix + QStringLiteral("_wpNorPoT"), 70);
        store.WriteInteger(kPrefix + QStringLiteral("_wpFlags"), 2); // integer, not a text
        QVERIFY(store.Save());
        SettingsStore reread(StorePath());
        FakeWindow window;
        RestoreWindowPlacement(reread, kPrefix, &window, true, false);
        QCOMPARE(window.applied.size(), 1);
        QCOMPARE(window.applied[0].NormalLeft, 0);
        QCOMPARE(window.applied[0].NormalTop, 70);
        QCOMPARE(window.applied[0].Flags, 0);
        QCOMPARE(window.applied[0].ShowCmd, 0); // missing: unconvertible, 0
    }

    void unconvertibleLengthIsNotFound() {
        SettingsStore store(StorePath());
        store.WriteStringNow(kPrefix + QStringLiteral("_wpLen"), QStringLiteral("abc"));
        FakeWindow window;
        RestoreWindowPlacement(store, kPrefix, &window, true, false);
        QVERIFY(window.applied.isEmpty());
        QCOMPARE(window.moves.size(), 1);
    }

    void noWindowDoesNothing() {
        SettingsStore store(StorePath());
        RestoreWindowPlacement(store, kPrefix, nullptr, true, true);
        SaveWindowPlacement(store, kPrefix, nullptr);
        QVERIFY(!QFile::exists(StorePath()));
    }

    void readRegDefaults() {
        SettingsStore store(StorePath());
        store.WriteString(QStringLiteral("s"), QString::fromUtf16(u"ab\0cd", 5));
        store.WriteInteger(QStringLiteral("i"), 7);
        store.WriteBinary(QStringLiteral("empty"), QByteArray());
        store.WriteBinary(QStringLiteral("bytes"), QByteArray("xy"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("s"), QStringLiteral("d")), QStringLiteral("ab"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("i"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("empty"), QStringLiteral("d")), QString());
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("bytes"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ReadRegStringDef(store, QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ReadRegIntegerDef(store, QStringLiteral("i"), -1), 7);
        QCOMPARE(ReadRegIntegerDef(store, QStringLiteral("s"), -1), -1);
        QCOMPARE(ReadRegIntegerDef(store, QStringLiteral("missing"), -1), -1);
    }

    void keepInsideWorkArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        const QRect area(0, 0, 1920, 1040);
        QTest::newRow("inside") << QRect(100, 100, 800, 600) << area << QRect(100, 100, 800, 600);
        QTest::newRow("beyond the right") << QRect(1500, 100, 800, 600) << area << QRect(1120, 100, 800, 600);
        QTest::newRow("beyond the bottom") << QRect(100, 900, 800, 600) << area << QRect(100, 440, 800, 600);
        QTest::newRow("left of the area") << QRect(-50, 100, 800, 600) << area << QRect(0, 100, 800, 600);
        QTest::newRow("above the area") << QRect(100, -20, 800, 600) << area << QRect(100, 0, 800, 600);
        QTest::newRow("larger than the area") << QRect(300, 200, 2500, 1200) << area << QRect(0, 0, 2500, 1200);
        QTest::newRow("second monitor") << QRect(3700, 500, 400, 300) << QRect(1920, 0, 1920, 1080)
                                        << QRect(3440, 500, 400, 300);
        QTest::newRow("area with a task bar on the left") << QRect(10, 10, 400, 300) << QRect(60, 0, 1860, 1080)
                                                          << QRect(60, 10, 400, 300);
    }
    void keepInsideWorkArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(KeepInsideWorkArea(frame, area), expected);
    }

    void shellOpenFile() {
        FakeLauncher launcher;
        const QString path = dir.filePath(QStringLiteral("datasheet.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(ShellOpenFile(launcher, path), QString());
        QCOMPARE(launcher.opened, QStringList{path});

        launcher.result = false;
        QVERIFY(ShellOpenFile(launcher, path).contains(path));
        const QString missing = dir.filePath(QStringLiteral("gone.pdf"));
        QCOMPARE(ShellOpenFile(launcher, missing), QStringLiteral("No such file or directory")); // the system's text
        QCOMPARE(launcher.opened.size(), 2); // a missing file is not handed on
    }

    void readStreamUtf8() {
        QByteArray bytes = QStringLiteral("<Result>\u00e4\U0001F527</Result>").toUtf8();
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        buffer.seek(bytes.size()); // read from position 0 whatever the position
        QCOMPARE(ReadStreamUtf8(&buffer), QStringLiteral("<Result>\u00e4\U0001F527</Result>"));
        QBuffer closed(&bytes);
        QCOMPARE(ReadStreamUtf8(&closed), QStringLiteral("<Result>\u00e4\U0001F527</Result>"));
        QCOMPARE(ReadStreamUtf8(nullptr), QString());

        ShortDevice shortDevice;
        QVERIFY(shortDevice.open(QIODevice::ReadOnly));
        const Caught caught = Catch([&] { ReadStreamUtf8(&shortDevice); });
        QCOMPARE(caught.className, QStringLiteral("EProgramError"));
        QCOMPARE(caught.message, QStringLiteral("A problem occured: The stream could not be read"));
    }

    void stripParamPrefix_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("xmlParam") << "xmlParam=<?xml version=\"1.0\"?><a/>" << "<?xml version=\"1.0\"?><a/>";
        QTest::newRow("xmlParam only") << "xmlParam=" << "";
        QTest::newRow("contentxml after fields") << "caller=ZB&contentxml=<?xml version=\"1.0\"?><a/>"
                                                 << "<?xml version=\"1.0\"?><a/>";
        QTest::newRow("first contentxml") << "contentxml=<?xml 1&contentxml=<?xml 2" << "<?xml 1&contentxml=<?xml 2";
        QTest::newRow("contentxml without blank") << "contentxml=<?xml?>" << "contentxml=<?xml?>";
        QTest::newRow("bare XML") << "<?xml version=\"1.0\"?><a/>" << "<?xml version=\"1.0\"?><a/>";
        QTest::newRow("prefix not at start") << " xmlParam=x" << " xmlParam=x";
    }
    void stripParamPrefix() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripParamPrefix(text), expected);
    }

    void postDataToString() {
        QCOMPARE(PostDataToString(QByteArray("xmlParam=%3ca%3e\x80\xe4")), QStringLiteral("xmlParam=%3ca%3e\u20ac\u00e4"));
        QCOMPARE(PostDataToString(QByteArray()), QString());
    }
};

QTEST_MAIN(TestConfiguratorUtils)
#include "tst_configurator_utils.moc"
