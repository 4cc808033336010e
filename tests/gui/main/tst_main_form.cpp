#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "core/details/local_archives.h"
#include "core/partslist/parts_list_stream.h"
#include "core/platform/file_reading.h"
#include "core/services/cpp_offline.h"
#include "core/services/exchange_guard.h"
#include "core/services/material_info_lookup.h"
#include "core/settings/installation.h"
#include "core/settings/settings_store.h"
#include "gui/controls/error_report.h"
#include "gui/main/main_form.h"
#include "gui/main/single_instance.h"
#include "gui/main/splash.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "support/drawable_texts.h"
#include "support/fixture_catalogue.h"
#include "support/test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <unistd.h>

using namespace zembrix;

namespace {

// Offline servers that note, in a list the test keeps, when they are started and stopped.
class NotingMisServer final : public TOfflineMisServer {
public:
    explicit NotingMisServer(QStringList& log) : log_(log) {}
    void Start() override { log_ << QStringLiteral("mis start"); }
    void Stop() override { log_ << QStringLiteral("mis stop"); }
    QString Call(const QString&) override { return {}; }

private:
    QStringList& log_;
};

class NotingConfigurator final : public TOfflineConfiguratorServer {
public:
    explicit NotingConfigurator(QStringList& log) : log_(log) {}

protected:
    void Open() override { log_ << QStringLiteral("configurator start"); }
    void Close() noexcept override { log_ << QStringLiteral("configurator stop"); }
    QString CallConfigure(const QString&, const QString&) override { return {}; }
    QString CallConfigureSilent(const QString&, const QString&, bool, bool, bool) override { return {}; }

private:
    QStringList& log_;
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

// The first step after the working state is restored fails.
class FailingTreeForm : public TMainForm {
public:
    using TMainForm::TMainForm;

protected:
    void BuildTreeStep() override { throw EProgramError(QStringLiteral("tree step failed")); }
};

// The fixture catalogue without "TYPE_", a column the first activation loads.
bool CopyCatalogueWithoutTypes(const QString& folder) {
    for (const QString& name : QDir(test::FixtureCatalogueFolder()).entryList(QDir::Files))
        if (name != QLatin1String("TYPE_") &&
            !QFile::copy(test::FixtureCatalogueFolder() + u'/' + name, folder + u'/' + name))
            return false;
    return true;
}

QRect StartAndGetGeometry(test::FakeSystemInfo& system,
                          const std::function<void(TMainForm&)>& inSession = {}) {
    TMainForm form(system);
    form.SetCatalogueFolder(test::FixtureCatalogueFolder());
    form.FormCreate();
    QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
    form.show();
    if (!ended.wait(5000))
        return {};
    if (inSession)
        inSession(form);
    const QRect shown = form.geometry();
    form.close();
    return shown;
}

// Notes the times at which its parent widget is painted.
class PaintRecorder : public QObject {
public:
    PaintRecorder(QWidget* widget, const QElapsedTimer& clock, QList<qint64>& painted)
        : QObject(widget), clock_(clock), painted_(painted) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_ << clock_.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    QList<qint64>& painted_;
};

// A splash handed to the window (on the fixture catalogue) before its creation, shown and asked
// to repaint every 20 ms, that notes the times at which it was painted, and when a wait of the
// start began and ended.
struct RepaintedSplash {
    QElapsedTimer clock;
    QList<qint64> painted;
    QTimer repaint;
    std::atomic<qint64> waitBegan{-1};
    std::atomic<qint64> waitEnded{-1};

    bool ShowFor(TMainForm& form) {
        auto splash = std::make_unique<TSplashScreen>();
        TSplashScreen* shown = splash.get();
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown))
            return false;
        form.SetSplash(std::move(splash));
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        clock.start();
        shown->installEventFilter(new PaintRecorder(shown, clock, painted));
        QObject::connect(&repaint, &QTimer::timeout, shown, [shown] { shown->update(); });
        repaint.start(20);
        return true;
    }
    void WaitBegins() { waitBegan = clock.elapsed(); }
    void WaitEnds() { waitEnded = clock.elapsed(); }
    // Empty when it was painted between `from` and `to` (milliseconds of its clock) within a wait
    // that has ended; else what it missed.
    QString PaintedBetween(qint64 from, qint64 to) const {
        if (waitEnded >= 0 &&
            std::any_of(painted.begin(), painted.end(), [&](qint64 at) { return at > from && at < to; }))
            return {};
        return QStringLiteral("no paint of the splash from %1 to %2 ms (the wait: %3 to %4 ms)")
            .arg(from)
            .arg(to)
            .arg(waitBegan.load())
            .arg(waitEnded.load());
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

    // Between the steps of its start (the rows built on a worker) the window serves its
    // events: timers fire and it paints. Its controls take no command meanwhile, a guarded
    // handler that comes then (a clipboard notice, a quick action) runs after the start, and
    // the search field takes the focus at its end.
    void startServesEventsWhileItsControlsWait() {
        test::FakeSystemInfo system;
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        auto* field = form.findChild<QLineEdit*>(QStringLiteral("EditID1"));
        QVERIFY(field);
        bool servedDuringStart = false;
        bool heldRanAfterStart = false;
        QTimer probe;
        connect(&probe, &QTimer::timeout, &form, [&] {
            if (servedDuringStart || form.centralWidget()->isEnabled() || !ended.isEmpty())
                return;
            servedDuringStart = true;
            ExchangeGuard::RunWhenIdle(&form, [&] { heldRanAfterStart = ended.count() == 1; });
        });
        probe.start(0);
        form.show();
        QVERIFY(ended.wait(5000));
        QVERIFY(ended.first().first().toBool());
        QVERIFY(servedDuringStart);
        QVERIFY(form.centralWidget()->isEnabled());
        QVERIFY(field->isEnabled());
        QTRY_VERIFY(heldRanAfterStart);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // The first start after a new picture archive waits for its copy (here one that takes two
    // seconds, longer than the rest of the start): the splash goes on painting until the copy
    // has ended, and the start ends with the archive the copy chose.
    void splashPaintsWhileThePictureArchiveIsCopied() {
        test::FakeSystemInfo system;
        TMainForm form(system);
        RepaintedSplash splash;
        QVERIFY(splash.ShowFor(form));
        form.SetPictureArchiveChoice([&] {
            splash.WaitBegins();
            fprintf(stderr, "DBG gui=%d\n", int(QThread::currentThread() == qApp->thread()));
            QThread::msleep(2000);
            splash.WaitEnds();
            return QString();
        });
        form.FormCreate();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(10000));
        QVERIFY(ended.first().first().toBool());
        // The copy's last half second, when the rest of the start has long ended.
        const QString missed = splash.PaintedBetween(splash.waitEnded - 500, splash.waitEnded);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QVERIFY(!form.State().Archives.HasPicArchive);
    }

    // The settings file lies on a slow drive (here a pipe that gives its lines over two seconds,
    // then a file in its place for the later reads): the splash goes on painting while the start
    // reads it, and the window takes the size it holds.
    void splashPaintsWhileTheSettingsAreRead() {
        test::FakeSystemInfo system;
        const QString path = system.SettingsFilePath();
        QVERIFY(test::WriteFile(path, "WindowWidth=I:611\nWindowHeight=I:583\n"));
        TMainForm form(system);
        RepaintedSplash splash;
        QVERIFY(splash.ShowFor(form));
        // The drive gives the settings file after two seconds when the start reads it.
        std::atomic<bool> read{false};
        SetBeforeFileRead([&](const QString& file) {
            if (file != path || read.exchange(true))
                return;
            splash.WaitBegins();
            QThread::msleep(2000);
            splash.WaitEnds();
        });
        const auto noSlowRead = qScopeGuard([] { SetBeforeFileRead({}); });
        form.FormCreate();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(10000));
        QVERIFY(ended.first().first().toBool());
        const QString missed = splash.PaintedBetween(splash.waitBegan + 500, splash.waitEnded);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QCOMPARE(form.size(), QSize(611, 583));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // Without a runtime folder the guard against a second copy lies beside the settings file. A
    // settings folder that is a plain file holds no lock of any copy: the start runs as the first
    // one (its settings problem said by the start) instead of as a copy beside one that hangs.
    void settingsFolderThatIsAFileHoldsNoOtherCopy() {
        QTemporaryDir dir;
        QVERIFY(test::WriteFile(dir.filePath(QStringLiteral("Kavlo")), "a file"));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtime); });
        TSingleInstance instance(dir.filePath(QStringLiteral("Kavlo/Zembrix.ini")));
        QVERIFY(instance.ClaimOrRaiseOther(200) == TSingleInstance::Claim::First);
    }

    void startsAndSavesGeometry() {
        test::FakeSystemInfo system;
        {
            TMainForm form(system);
            auto splash = std::make_unique<TSplashScreen>();
            QCOMPARE(splash->LabelVersion->text(), QStringLiteral("Version ") + GetFileVersionText());
            form.SetSplash(std::move(splash));
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            // The catalogue loaded ahead, as the program does.
            form.SetCatalogueLoadAhead(std::make_unique<TCatalogueLoadAhead>(test::FixtureCatalogueFolder()));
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
            QCOMPARE(form.State().Products.Rows().size(), test::LoadedFixtureCatalogue().ArticleCount());
            // Every symbol on a button is drawn by an installed font.
            QCOMPARE(test::UndrawableButtonTexts(form), QStringList());
            QCOMPARE(test::UndrawableButtonTexts(*form.PartListForm()), QStringList());
            // (High enough for the integrated parts list below the lists at their least heights.)
            form.resize(611, 583);
            form.close();
        }
        SettingsStore store(system.SettingsFilePath());
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowWidth"), 0), 611);
        QCOMPARE(store.ReadInteger(QStringLiteral("WindowHeight"), 0), 583);
        QVERIFY(errors.isEmpty());

        // A second start reads what the first wrote.
        TMainForm again(system);
        again.SetCatalogueFolder(test::FixtureCatalogueFolder());
        // Columns loaded ahead from another folder are not used.
        const QTemporaryDir empty;
        again.SetCatalogueLoadAhead(std::make_unique<TCatalogueLoadAhead>(empty.path()));
        again.FormCreate();
        QVERIFY(again.CreationFinished());
        QCOMPARE(again.State().Catalogue.PartNoList.Lines(), test::LoadedFixtureCatalogue().PartNoList.Lines());
        QCOMPARE(again.size(), QSize(611, 583));
    }

    void startsBesideFilesThatAreNoFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipes") << QStringLiteral("pipe");
        QTest::newRow("devices") << QStringLiteral("device");
    }

    // The user's settings file, the installation's files beside the program, and the picture
    // archive's copy, are pipes (or links to /dev/zero): the window starts all the same on the
    // default settings, says that it cannot read the settings files, runs without the local
    // archives and the installation's logo, and its close leaves the user's settings file be.
    void startsBesideFilesThatAreNoFiles() {
        QFETCH(QString, kind);
        test::FakeSystemInfo system;
        const QString program = system.ProgramFolder();
        const QString appData = GetAppDataFolder(system);
        QVERIFY(QDir().mkpath(appData));
        for (const QString& path :
             {program + QStringLiteral("AdditionalSettings.txt"), program + QStringLiteral("Logo.jpg"),
              program + LocalArchives::PicName, program + LocalArchives::DatName,
              program + LocalArchives::CatName, program + LocalArchives::OpInstrName,
              appData + LocalArchives::PicName, system.SettingsFilePath()}) {
            if (kind == u"pipe")
                QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
            else
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(form.CreationFinished());
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(30000));
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(errors,
                 (QStringList{
                     QStringLiteral("Cannot read \"%1AdditionalSettings.txt\": it is a %2, not a file")
                         .arg(program, kind),
                     QStringLiteral("Cannot read %1: it is a %2, not a file\n\nThe options and parts lists "
                                    "of this session cannot be saved in the settings; at the close you "
                                    "can save the lists elsewhere.")
                         .arg(system.SettingsFilePath(), kind)}));
        const LocalArchives& archives = form.State().Archives;
        QVERIFY(!archives.HasPicArchive && !archives.HasDatArchive && !archives.HasCatArchive &&
                !archives.HasOpInstrArchive);
        QCOMPARE(form.State().Products.Rows().size(), test::LoadedFixtureCatalogue().ArticleCount());
        form.close();
        const QFileInfo settings(system.SettingsFilePath());
        QVERIFY(settings.exists() && !settings.isFile() && (kind == u"pipe") != settings.isSymLink());
    }

    // The window's destruction releases both offline servers.
    void destructionStopsOfflineServers() {
        test::FakeSystemInfo system;
        QStringList log;
        {
            TMainForm form(system);
            form.SetOfflineMisServer(std::make_unique<NotingMisServer>(log));
            form.SetOfflineConfiguratorServer(std::make_unique<NotingConfigurator>(log));
            form.OfflineConfigurator().Start();
            QCOMPARE(log, QStringList{QStringLiteral("configurator start")});
        }
        QCOMPARE(log, (QStringList{QStringLiteral("configurator start"), QStringLiteral("mis stop"),
                                   QStringLiteral("configurator stop")}));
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
        QVERIFY(errors.isEmpty());
    }

    void failedActivationSavesNothing() {
        test::FakeSystemInfo system;
        {
            SettingsStore seed(system.SettingsFilePath());
            seed.WriteInteger(QStringLiteral("WindowWidth"), 700);
            QVERIFY(seed.Save());
        }
        const QTemporaryDir catalogue;
        QVERIFY(CopyCatalogueWithoutTypes(catalogue.path()));
        QByteArray before;
        {
            TMainForm form(system);
            form.SetSplash(std::make_unique<TSplashScreen>());
            form.SetCatalogueFolder(catalogue.path());
            // The worker's error comes out at the step that reads the column.
            form.SetCatalogueLoadAhead(std::make_unique<TCatalogueLoadAhead>(catalogue.path()));
            form.FormCreate();
            QVERIFY(form.CreationFinished());
            // The id is written at creation, before anything can fail.
            before = test::ReadFile(system.SettingsFilePath());
            QVERIFY(SettingsStore(system.SettingsFilePath())
                        .ReadString(QStringLiteral("GUID"), QStringLiteral("X")) != QLatin1String("X"));
            QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
            form.show();
            QVERIFY(ended.wait(5000));
            QCOMPARE(ended.first().first().toBool(), false);
            QCOMPARE(errors,
                     QStringList{QStringLiteral("The catalogue column \"TYPE_\" is missing in \"%1\".")
                                     .arg(catalogue.path())});
            QVERIFY(!form.Splash());
            QVERIFY(form.findChild<QWidget*>(QStringLiteral("ClientPanel"))->isVisible());
            QVERIFY(!form.SaveAtCloseAllowed());
            form.resize(999, 999);
            form.close();
        }
        QCOMPARE(test::ReadFile(system.SettingsFilePath()), before);
    }

    // A step after the restore fails: the error is shown, and the close saves what was restored.
    void failureAfterTheGateStillSaves() {
        test::FakeSystemInfo system;
        {
            FailingTreeForm form(system);
            form.SetSplash(std::make_unique<TSplashScreen>());
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            form.FormCreate();
            QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
            form.show();
            QVERIFY(ended.wait(5000));
            QCOMPARE(errors, QStringList{QStringLiteral("tree step failed")});
            QVERIFY(!form.Splash());
            QVERIFY(form.SaveAtCloseAllowed());
            form.resize(555, 444);
            form.close();
        }
        QCOMPARE(SettingsStore(system.SettingsFilePath()).ReadInteger(QStringLiteral("WindowWidth"), 0), 555);
    }

    // The stored token: read when the data-portal client is installed, a damaged one reported
    // once and taken as none, a token of the session stored at close and read at the next start.
    void storedToken() {
        test::FakeSystemInfo system;
        QVERIFY(test::WriteFile(
            system.programFolder + QStringLiteral("EplanDataPortal/EplanDataPortalAPI.exe"), "x"));
        {
            SettingsStore seed(system.SettingsFilePath());
            seed.WriteString(QStringLiteral("EPlanPAT"), QStringLiteral("not a token"));
            QVERIFY(seed.Save());
        }
        StartAndGetGeometry(system, [](TMainForm& form) {
            QVERIFY(form.State().EplanToken.isEmpty());
            form.State().EplanToken = QStringLiteral("personal-token");
        });
        QCOMPARE(errors.size(), 1);
        errors.clear();
        StartAndGetGeometry(system, [](TMainForm& form) {
            QCOMPARE(form.State().EplanToken, QStringLiteral("personal-token"));
        });
        QVERIFY(errors.isEmpty());
        // Without the client the token is not read.
        QVERIFY(
            QFile::remove(system.programFolder + QStringLiteral("EplanDataPortal/EplanDataPortalAPI.exe")));
        StartAndGetGeometry(system, [](TMainForm& form) { QVERIFY(form.State().EplanToken.isEmpty()); });
        // The client is found whatever the case of its path, as the tool search finds it.
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("EplanDataPortal/eplandataportalapi.EXE"), "x"));
        StartAndGetGeometry(system, [](TMainForm& form) {
            QCOMPARE(form.State().EplanToken, QStringLiteral("personal-token"));
        });
    }

    // Closed and started again, the window is where it was, its splitters too.
    void placementSurvivesRestarts() {
        test::FakeSystemInfo system;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // As high as the lists and the integrated parts list need at their least.
        const QRect wanted(area.left() + 40, area.top() + 30, 500, 600);
        QList<int> treeSizes;
        int topHeight = 0;
        StartAndGetGeometry(system, [&](TMainForm& form) {
            form.setGeometry(wanted);
            auto* splitter = form.findChild<QSplitter*>(QStringLiteral("SplitterVertikal"));
            splitter->setSizes({123, splitter->width() - 123});
            treeSizes = splitter->sizes();
            auto* top = form.findChild<QSplitter*>(QStringLiteral("SplitterTop"));
            top->setSizes({180, top->height() - 180});
            topHeight = top->sizes().first();
        });
        for (int start = 0; start < 5; ++start) {
            int shownTree = 0;
            int shownTop = 0;
            const QRect shown = StartAndGetGeometry(system, [&](TMainForm& form) {
                shownTree = form.findChild<QSplitter*>(QStringLiteral("SplitterVertikal"))->sizes().first();
                shownTop = form.findChild<QSplitter*>(QStringLiteral("SplitterTop"))->sizes().first();
            });
            QCOMPARE(shown, wanted);
            QCOMPARE(shownTree, treeSizes.first());
            QCOMPARE(shownTop, topHeight);
        }
        QVERIFY(errors.isEmpty());
    }

    // A stored size larger than the screen, or values no screen has, open inside the work area.
    void storedGeometryFitsTheScreen_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("larger than the screen") << 100 << 100 << 3840 << 2160;
        QTest::newRow("overflowing top") << 100 << 2147483647 << 600 << 400;
        QTest::newRow("overflowing everything") << -2147483647 << 2147483647 << 2147483647 << -5;
    }
    void storedGeometryFitsTheScreen() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        test::FakeSystemInfo system;
        {
            SettingsStore seed(system.SettingsFilePath());
            seed.WriteInteger(QStringLiteral("WindowPositionLeft"), left);
            seed.WriteInteger(QStringLiteral("WindowPositionTop"), top);
            seed.WriteInteger(QStringLiteral("WindowWidth"), width);
            seed.WriteInteger(QStringLiteral("WindowHeight"), height);
            QVERIFY(seed.Save());
        }
        const QRect shown = StartAndGetGeometry(system);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
        // What was saved opens the same way again.
        QCOMPARE(StartAndGetGeometry(system), shown);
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
        QVERIFY2(area.contains(form.frameGeometry().topLeft()),
                 qPrintable(QStringLiteral("%1,%2").arg(form.x()).arg(form.y())));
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

    // The close on a file system that fills up: the settings file stays byte for byte, one
    // message offers a retry, and the retry after room was made saves everything.
    void fullDiskAtCloseKeepsTheSettings() {
        test::FakeSystemInfo system;
        StartAndGetGeometry(system);
        const QString path = system.SettingsFilePath();
        const QByteArray before = test::ReadFile(path);
        QVERIFY(!before.isEmpty());
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(5000));
        QList<PartsListLine> lines;
        for (int i = 0; i < 161; ++i) {
            PartsListLine line;
            line.caption = QStringLiteral("1");
            line.Column(PartsListColumns::ColPartNo) = QString::number(100000 + i);
            lines << line;
        }
        form.PartListForm()->AddLines(1, lines, TAddPlacement::Append);
        test::FileSizeLimit full(before.size() + 64);
        bool unchangedWhileFull = false;
        QStringList offered;
        SetChoiceSink([&](const QStringList& choices) {
            unchangedWhileFull = test::ReadFile(path) == before;
            offered = choices;
            full.Lift(); // room made
            return 0;    // retry
        });
        form.close();
        SetChoiceSink({});
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("not saved")), qPrintable(errors.first()));
        QCOMPARE(offered.size(), 3);
        QVERIFY(unchangedWhileFull);
        SettingsStore after(path);
        PartsListContent list;
        QBuffer buffer;
        buffer.setData(after.ReadBinary(QStringLiteral("PartsListStream1")));
        buffer.open(QIODevice::ReadOnly);
        StreamReadListView(buffer, list, 1, after);
        QCOMPARE(list.lines.size(), 161);
    }

    // The program ends with exit code 0 after a failed first activation.
    void exitCodeAfterFailure() {
        test::FakeSystemInfo system;
        const QTemporaryDir catalogue;
        QVERIFY(CopyCatalogueWithoutTypes(catalogue.path()));
        TMainForm form(system);
        form.SetCatalogueFolder(catalogue.path());
        form.FormCreate();
        connect(&form, &TMainForm::FirstActivationEnded, &form,
                [&form] { QTimer::singleShot(0, &form, &QWidget::close); });
        form.show();
        QTimer::singleShot(0, [] {}); // the loop runs until the window closes
        QApplication::setQuitOnLastWindowClosed(true);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"
