#include "core/platform/launcher.h"
#include "core/services/configurator_utils.h"
#include "service_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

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

private Q_SLOTS:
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
