/*
 * Checks two helpers: one that opens a file through a launcher, and one that cuts a leading
 * parameter name off an XML text. The launcher is a fake that records each path it gets and
 * returns a preset result, so no viewer starts. An empty string from ShellOpenFile means success,
 * and other text is the error message.
 */
#include "core/platform/launcher.h"
#include "core/services/configurator_utils.h"
#include "service_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

class FakeLauncher final : public Launcher {
public:
    // Set to false by a test to play a launcher that refuses the file.
    bool result = true;
    QStringList opened;
    bool OpenUrl(const QString&) override { return false; }
    bool OpenFile(const QString& path) override {
        opened.append(path);
        return result;
    }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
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
        // Opening for writing creates the file. It can stay empty, since the fake never reads it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(ShellOpenFile(launcher, path), QString());
        QCOMPARE(launcher.opened, QStringList{path});

        // The file still exists, so the launcher is asked a second time and its refusal must come
        // back as a message naming the path.
        launcher.result = false;
        QVERIFY(ShellOpenFile(launcher, path).contains(path));
        const QString missing = dir.filePath(QStringLiteral("gone.pdf"));
        QCOMPARE(ShellOpenFile(launcher, missing), QStringLiteral("No such file or directory")); // the system's text
        QCOMPARE(launcher.opened.size(), 2); // a missing file is not handed on
    }

    void stripParamPrefix_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("xmlParam") << "xmlParam=<?xml version=\"1.0\"?><a/>" << "<?xml version=\"1.0\"?><a/>";
        QTest::newRow("xmlParam only") << "xmlParam=" << "";
        QTest::newRow("contentxml after fields") << "caller=ZB&contentxml=<?xml version=\"1.0\"?><a/>"
                                                 << "<?xml version=\"1.0\"?><a/>";
        // The cut is made at the first match, so the second contentxml= stays in the result as
        // ordinary text.
        QTest::newRow("first contentxml") << "contentxml=<?xml 1&contentxml=<?xml 2" << "<?xml 1&contentxml=<?xml 2";
        // The match needs the blank after <?xml, so this text comes back whole.
        QTest::newRow("contentxml without blank") << "contentxml=<?xml?>" << "contentxml=<?xml?>";
        QTest::newRow("bare XML") << "<?xml version=\"1.0\"?><a/>" << "<?xml version=\"1.0\"?><a/>";
        QTest::newRow("prefix not at start") << " xmlParam=x" << " xmlParam=x";
    }
    void stripParamPrefix() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripParamPrefix(text), expected);
    }
};

QTEST_MAIN(TestConfiguratorUtils)
#include "tst_configurator_utils.moc"
