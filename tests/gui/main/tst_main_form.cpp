#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "gui/controls/error_report.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "gui/main/splash.h"
#include "support/fixture_catalogue.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace zembrix;

namespace {

class FailingActivationForm : public TMainForm {
public:
    using TMainForm::TMainForm;

protected:
    void OpenLocalArchives() override { throw EProgramError(QStringLiteral("archive step failed")); }
};

class FailingCreationForm : public TMainForm {
public:
    using TMainForm::TMainForm;

protected:
    void CreateSteps() override {
        TMainForm::CreateSteps();
        throw std::runtime_error("creation step failed");
    }
};

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT
    QStringList errors;

private Q_SLOTS:
    void init() {
        errors.clear();
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
    }
    void cleanup() { SetErrorSink({}); }

    void startsAndSavesGeometry() {
        test::FakeSystemInfo system;
        {
            TMainForm form(system);
            auto splash = std::make_unique<TSplashScreen>();
            QCOMPARE(splash->LabelVersion->text(), QStringLiteral("Version ") + GetFileVersionText());
            form.SetSplash(std::move(splash));
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            form.FormCreate();
            QVERIFY(form.CreationFinished());
            QCOMPARE(form.windowTitle(), QStringLiteral("Zembrix"));
            QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
            form.show();
            QVERIFY(ended.wait(5000));
            QCOMPARE(ended.first().first().toBool(), true);
            QVERIFY(!form.Splash());
            QVERIFY(form.findChild<QWidget*>(QStringLiteral("ClientPanel"))->isVisible());
            QVERIFY(form.SaveAtCloseAllowed());
            form.resize(811, 533);
            form.close();
        }
        SettingsStore store(system.SettingsFilePath());
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 0), 811);
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowHeight"), 0), 533);
        QVERIFY(errors.isEmpty());

        // A second start reads what the first wrote.
        TMainForm again(system);
        again.SetCatalogueFolder(test::FixtureCatalogueFolder());
        again.FormCreate();
        QCOMPARE(again.size(), QSize(811, 533));
    }

    // Creation decides the browser menus from the browsers found: Firefox on the PATH, no Chrome.
    void creationLocatesBrowsers() {
        test::FakeSystemInfo system;
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("bin/firefox"), "#!/bin/sh\n"));
        QFile::setPermissions(system.programFolder + QStringLiteral("bin/firefox"),
                              QFile::ReadOwner | QFile::ExeOwner);
        system.environment.insert(QStringLiteral("PATH"), system.programFolder + QStringLiteral("bin"));
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(form.State().BrowserMenus.FFSearch);
        QVERIFY(!form.State().BrowserMenus.CHSearch);
        QVERIFY(form.State().BrowserMenus.EDSearch);
        // The window's names lead to the hand-over: target 8 copies the bare link.
        form.SendLinkToTarget(QStringLiteral("Caption"), QStringLiteral("https://x/y"), false, 8, {});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://x/y\r\n"));
        QVERIFY(!form.State().Clipboard.OwnClipboardWrite());
        QVERIFY(errors.isEmpty());
    }

    void failedActivationSavesNothing() {
        test::FakeSystemInfo system;
        {
            SettingsStore seed(system.SettingsFilePath());
            seed.WriteInteger(QStringLiteral("WindowWidth"), 700);
            QVERIFY(seed.Save());
        }
        QByteArray before;
        {
            FailingActivationForm form(system);
            form.SetSplash(std::make_unique<TSplashScreen>());
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            form.FormCreate();
            // The id is written at creation, before anything can fail.
            before = test::ReadFile(system.SettingsFilePath());
            QVERIFY(SettingsStore(system.SettingsFilePath()).ReadString(QStringLiteral("GUID"), QStringLiteral("X")) !=
                    QLatin1String("X"));
            QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
            form.show();
            QVERIFY(ended.wait(5000));
            QCOMPARE(ended.first().first().toBool(), false);
            QCOMPARE(errors, QStringList{QStringLiteral("archive step failed")});
            QVERIFY(!form.Splash());
            QVERIFY(form.findChild<QWidget*>(QStringLiteral("ClientPanel"))->isVisible());
            QVERIFY(!form.SaveAtCloseAllowed());
            form.resize(999, 999);
            form.close();
        }
        QCOMPARE(test::ReadFile(system.SettingsFilePath()), before);
    }

    void failedCreationNeverActivates() {
        test::FakeSystemInfo system;
        FailingCreationForm form(system);
        form.SetSplash(std::make_unique<TSplashScreen>());
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(!form.CreationFinished());
        QCOMPARE(errors, QStringList{QStringLiteral("creation step failed")});
        QVERIFY(!form.Splash());
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(!ended.wait(300));
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("ClientPanel"))->isVisible());
        form.close();
        QCOMPARE(SettingsStore(system.SettingsFilePath()).ReadInteger(QStringLiteral("WindowWidth"), -1), -1);
    }

    // A position stored for a monitor that is gone is moved into the screen's work area.
    void storedPositionKeptOnScreen() {
        test::FakeSystemInfo system;
        {
            SettingsStore seed(system.SettingsFilePath());
            seed.WriteInteger(QStringLiteral("WindowPositionLeft"), 100000);
            seed.WriteInteger(QStringLiteral("WindowPositionTop"), -5000);
            QVERIFY(seed.Save());
        }
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(5000));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(form.frameGeometry().topLeft()), qPrintable(QStringLiteral("%1,%2").arg(form.x()).arg(form.y())));
        form.close();
    }

    void activationRunsOnce() {
        test::FakeSystemInfo system;
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(5000));
        form.hide();
        form.show();
        QVERIFY(!ended.wait(200));
        QCOMPARE(ended.size(), 1);
    }

    // The program ends with exit code 0 after a failed first activation.
    void exitCodeAfterFailure() {
        test::FakeSystemInfo system;
        FailingActivationForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        connect(&form, &TMainForm::FirstActivationEnded, &form, [&form] { QTimer::singleShot(0, &form, &QWidget::close); });
        form.show();
        QTimer::singleShot(0, [] {}); // the loop runs until the window closes
        QApplication::setQuitOnLastWindowClosed(true);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"
