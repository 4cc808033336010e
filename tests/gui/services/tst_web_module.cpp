// The web module when it cannot be loaded: why, in one error box, and the configurator window and
// the 3D preview stay closed. The suite never loads the real module (its suites run under Xvfb).
// It runs as root, with the engine's sandbox switched off as those suites switch it off, but for
// the case of the root user with the sandbox on.
#include "core/state/shown_product.h"
#include "gui/main/main_form.h"
#include "gui/services/cad_preview.h"
#include "gui/services/configurator_actions.h"
#include "gui/services/web_engine_loader.h"
#include "support/main_form_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

using namespace zembrix;
using namespace zembrix::test;

class TestWebModule : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString PlainFile() {
        const QString path = dir.filePath(QStringLiteral("zembrix_web.so"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a library");
        return path;
    }

private Q_SLOTS:
    void init() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
    void cleanup() {
        SetWebModuleFile({});
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    }

    void defaultFileIsBesideTheProgram() {
        QCOMPARE(WebModuleFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/zembrix_web"));
    }

    // Each kind of file that is no module of ours gives its own reason, naming the file.
    void loadFailures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << dir.filePath(QStringLiteral("none/zembrix_web.so")) << "zembrix_web";
        QTest::newRow("not a library") << PlainFile() << "zembrix_web";
        // A real library that is not the module: Qt's own core library.
        QTest::newRow("no entry") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")
                                  << "has no entry \"ZembrixWebEngine\"";
    }
    void loadFailures() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        SetWebModuleFile(file);
        QString error;
        QCOMPARE(LoadWebEngine(&error), nullptr);
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Tried again, with the same answer.
        QString again;
        QCOMPARE(LoadWebEngine(&again), nullptr);
        QCOMPARE(again, error);
    }

    // For the root user the engine would end the program as it starts, unless its sandbox is
    // switched off: the module is not loaded then, and the reason says what to do.
    void rootUserWithTheSandbox_data() {
        QTest::addColumn<QByteArray>("disableSandbox");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("refused");
        QTest::newRow("sandbox on") << QByteArray() << QByteArray("--disable-gpu") << true;
        QTest::newRow("switch set to 0") << QByteArray("0") << QByteArray() << true;
        QTest::newRow("switch set") << QByteArray("1") << QByteArray() << false;
        QTest::newRow("engine flag") << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << false;
    }
    void rootUserWithTheSandbox() {
        QFETCH(QByteArray, disableSandbox);
        QFETCH(QByteArray, flags);
        QFETCH(bool, refused);
        if (::geteuid() != 0)
            QSKIP("the suite does not run as root");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", disableSandbox);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        SetWebModuleFile(PlainFile()); // a refused start never gets as far as the file
        QString error;
        QCOMPARE(LoadWebEngine(&error), nullptr);
        QCOMPARE(error.contains(QLatin1String("QTWEBENGINE_DISABLE_SANDBOX=1")), refused);
        QCOMPARE(error.contains(QLatin1String("zembrix_web")), !refused);
    }

    // The main window's configure and 3D buttons: one error box each, no window, no change.
    void windowsReportAMissingModule() {
        SetWebModuleFile(dir.filePath(QStringLiteral("none/zembrix_web.so")));
        StartedMainForm main([](SettingsStore& store) { store.WriteInteger(QStringLiteral("ProductRange"), 2); },
                             [](TMainForm& form) {
                                 auto transport = std::make_unique<RecordingTransport>();
                                 transport->failure = QStringLiteral("offline");
                                 form.SetSearchTransport(std::move(transport));
                             });
        QVERIFY(main.Start());
        QVERIFY(main.form->SearchProduct(QStringLiteral("100003"), true, false));
        main.form->Shown().SetEditID1(QStringLiteral("OLD1"));
        bool modalSeen = false;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&modalSeen] { modalSeen = modalSeen || QApplication::activeModalWidget(); });
        watch.start();

        QTest::mouseClick(main.Find<QToolButton>(QStringLiteral("BtnConfigure")), Qt::LeftButton);
        QCOMPARE(main.errors.size(), 1);
        QVERIFY2(main.errors.at(0).startsWith(QLatin1String("The configurator and the 3D preview are not available: "
                                                             "the web module cannot be loaded (")),
                 qPrintable(main.errors.at(0)));
        QVERIFY(main.errors.at(0).contains(QLatin1String("zembrix_web")));
        QCOMPARE(main.form->Shown().EditID1(), QStringLiteral("OLD1"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        auto* button = main.Find<QToolButton>(QStringLiteral("ButtonCADPreview"));
        const QString caption = button->text();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(main.errors.size(), 2);
        QCOMPARE(main.errors.at(1), main.errors.at(0));
        QVERIFY(!main.form->CadPreview()->isVisible());
        QCOMPARE(main.form->CadPreview()->Browser(), nullptr);
        QCOMPARE(button->text(), caption);
        QTest::qWait(50);
        QVERIFY(!modalSeen);
    }
};

QTEST_MAIN(TestWebModule)
#include "tst_web_module.moc"
