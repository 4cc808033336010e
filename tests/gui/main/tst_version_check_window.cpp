// The version check of the main window: the settings dialog's manual check, the background
// check of the first activation, the new-version dialog and the self-update with its restart.
#include "core/base/program_version.h"
#include "core/platform/stall_watch.h"
#include "core/services/version_check.h"
#include "core/settings/value_table.h"
#include "gui/controls/eliding_button.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/version_thread.h"
#include "gui/settings/settings_dialog.h"
#include "support/keyboard_walk.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"
#include "support/slow_disk.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

QByteArray VersionAnswer(const QByteArray& version) {
    return "<?xml version=\"1.0\"?>\r\n<versions>\r\n  <software>\r\n    <versionId>" + version +
           "</versionId>\r\n  </software>\r\n</versions>\r\n";
}

// A launcher that records, with each program it starts, whether the settings file already held
// the window's saved width (the close's save ran first).
class RestartRecorder final : public Launcher {
public:
    explicit RestartRecorder(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}
    bool OpenUrl(const QString& url) override { return Record(QStringLiteral("url:") + url); }
    bool OpenFile(const QString& path) override { return Record(QStringLiteral("file:") + path); }
    bool StartProgram(const QString& program, const QStringList&) override {
        SettingsStore store(settingsFile_);
        const bool saved = store.ReadInteger(QStringLiteral("WindowWidth"), -1) != -1;
        return Record(QStringLiteral("program:") + program + (saved ? QStringLiteral(" (saved)") : QString()));
    }
    QStringList calls;

private:
    bool Record(const QString& call) {
        calls << call;
        return true;
    }
    QString settingsFile_;
};

// A main window whose web site and self-update address are the test server's.
struct VersionWindow {
    TestHttpServer server;
    std::unique_ptr<StartedMainForm> started;
    RestartRecorder* launcher = nullptr;

    explicit VersionWindow(double lastChecked, const QByteArray& selfUpdatePath = "/download/zembrix",
                           HttpTimeouts timeouts = {2000ms, 3000ms}) {
        server.SetResponse(CannedResponse::Ok(VersionAnswer("2000.01"), "text/xml"));
        started = std::make_unique<StartedMainForm>(
            [lastChecked](SettingsStore& store) { WriteSetting(store, Setting::LastUpdateChecked, lastChecked); },
            [this, selfUpdatePath, timeouts](TMainForm& form) {
                const QByteArray base = server.Url(QStringLiteral("/")).toUtf8();
                QByteArray ini = "[Services]\r\nWebSite=" + base + "\r\nSoftwareId=sw-1\r\nDownloadId=dl-1\r\n";
                if (!selfUpdatePath.isEmpty())
                    ini += "SelfUpdate=" + server.Url(QString::fromLatin1(selfUpdatePath)).toUtf8() + "\r\n";
                WriteFile(form.State().System.ProgramFolder() + QStringLiteral("AdditionalSettings.txt"), ini);
                auto recorder = std::make_unique<RestartRecorder>(form.State().System.SettingsFilePath());
                launcher = recorder.get();
                form.State().Launch = std::move(recorder);
                form.SetVersionCheckTimeouts(timeouts);
            });
    }
    TMainForm& Form() const { return *started->form; }
    TNewVersiondialog* Dialog() const { return Form().NewVersionDialog(); }
    QStringList& Messages() const { return started->errors; }
    template <typename W = QWidget> W* DialogChild(const char* name) const {
        return Dialog()->findChild<W*>(QLatin1String(name));
    }
    // The check as the user asks for it: the settings dialog opened with its button, its check
    // button clicked, the dialog closed once the check has ended. False when the button was
    // not there to click.
    bool CheckForNewVersion() const {
        TSettings* settings = Form().Settings();
        bool clicked = false;
        return WithDialogOpened(
                   settings,
                   [this] { ClickShownButton(started->Find<QToolButton>(QStringLiteral("BtnSettings"))); },
                   [&] {
                       clicked = ClickShownButton(
                           settings->findChild<QPushButton*>(QStringLiteral("ButtonCheckforNewVersion")));
                   }) &&
               clicked;
    }
    // Started with a program file of its own (a copy of /bin/false), the settings dialog's check
    // then offering version 2099.01 in the new-version dialog. False when either failed.
    bool StartOfferingAnUpdate() {
        FakeSystemInfo& system = started->system;
        system.programFile = system.programFolder + QStringLiteral("zembrix");
        if (!QFile::copy(QStringLiteral("/bin/false"), system.programFile) || !started->Start())
            return false;
        server.SetResponse(CannedResponse::Ok(VersionAnswer("2099.01"), "text/xml"));
        return CheckForNewVersion();
    }
};

double Today() { return TodayAsDayNumber(); }

} // namespace

// A real click (xdotool) at the middle of `widget`.
void RealClick(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    tool.waitForFinished(5000);
}

class TestVersionCheckWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On an X server: the new-version dialog that the settings dialog's check opens takes real
    // clicks while the settings dialog is open: its Close closes it at once.
    void closeWorksOverTheSettingsDialog() {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server (run under Xvfb)");
        VersionWindow window(Today());
        QVERIFY(window.started->Start());
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer("2099.01"), "text/xml"));
        bool closedInside = false, settingsOpen = false;
        QTimer::singleShot(300, [&] {
            TSettings* settings = window.Form().Settings();
            settingsOpen = settings->isVisible();
            RealClick(settings->findChild<QPushButton*>(QStringLiteral("ButtonCheckforNewVersion")));
            QTRY_VERIFY(window.Dialog()->isVisible());
            QTest::qWait(200);
            RealClick(window.DialogChild<QPushButton>("Button3"));
            for (int i = 0; i < 100 && window.Dialog()->isVisible(); ++i)
                QTest::qWait(20);
            closedInside = !window.Dialog()->isVisible() && settings->isVisible();
            settings->reject();
        });
        QTest::mouseClick(window.started->Find<QToolButton>(QStringLiteral("BtnSettings")), Qt::LeftButton);
        QVERIFY(settingsOpen);
        QVERIFY(closedInside);
    }

    void manualCheck_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QByteArray>("online");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("dialog");
        const QString unable = QStringLiteral("Sorry, unable to check for new version online.");
        QTest::newRow("offline") << false << QByteArray("2099.01")
                                 << QStringList{"Sorry, seems you are not connected to the internet.", unable} << false;
        QTest::newRow("no version") << true << QByteArray("1.5") << QStringList{unable} << false;
        QTest::newRow("latest") << true << QByteArray(GetFileVersionText().toLatin1())
                                << QStringList{"You are already running the latest version Zembrix V. " +
                                               GetFileVersionText()}
                                << false;
        QTest::newRow("newer") << true << QByteArray("2099.01") << QStringList{} << true;
    }
    void manualCheck() {
        QFETCH(bool, connected);
        QFETCH(QByteArray, online);
        QFETCH(QStringList, messages);
        QFETCH(bool, dialog);
        VersionWindow window(Today());
        window.started->system.connected = connected;
        QVERIFY(window.started->Start());
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer(online), "text/xml"));
        QVERIFY(window.CheckForNewVersion());
        QCOMPARE(window.Messages(), messages);
        QCOMPARE(window.Dialog()->isVisible(), dialog);
        QCOMPARE(window.server.RequestCount(), connected ? 1 : 0);
        if (connected)
            QCOMPARE(window.server.LastRequest().path, QByteArray("/swd/sw-1/version/"));
        if (dialog) {
            QCOMPARE(window.DialogChild<QLabel>("LabelVAlt")->text(), "Zembrix V. " + GetFileVersionText());
            QCOMPARE(window.DialogChild<QLabel>("LabelVNeu")->text(), QStringLiteral("Zembrix V. 2099.01"));
            QCOMPARE(window.DialogChild<QLabel>("Label_my_File_Location")->text(),
                     window.Form().State().System.ProgramFolder());
            QVERIFY(!window.Dialog()->isModal());
            QVERIFY(window.Dialog()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // The download page of the language's site.
            QCOMPARE(window.Dialog()->DownloadLink,
                     window.Form().State().Language.Fields.WebBase + "net/" +
                         window.Form().State().Language.Fields.SiteLocale + "/SupportPortal/Downloads/dl-1/Zembrix.exe");
        }
    }

    void backgroundCheckIsDueAfterTwoDays_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("started");
        QTest::newRow("2 days") << 2 << false;
        QTest::newRow("3 days") << 3 << true;
    }
    void backgroundCheckIsDueAfterTwoDays() {
        QFETCH(int, daysAgo);
        QFETCH(bool, started);
        VersionWindow window(Today() - daysAgo);
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer("2099.01"), "text/xml"));
        QVERIFY(window.started->Start());
        QCOMPARE(window.Form().VersionThread() != nullptr, started);
        // The date is in the file at once, before any close.
        const SettingsStore stored(window.started->system.SettingsFilePath());
        QCOMPARE(ReadSetting(stored, Setting::LastUpdateChecked), started ? Today() : Today() - daysAgo);
        if (started) {
            QTRY_VERIFY(window.Dialog()->isVisible());
            QCOMPARE(window.Form().Settings()->OnlineVersion, QStringLiteral("2099.01"));
            QCOMPARE(window.server.LastRequest().Header("User-Agent"), QByteArray("zembrix"));
        }
        QVERIFY(window.Messages().isEmpty());
    }

    // The window closed while its start runs (between two of its steps): the rest of the start is
    // not run, so no version check starts and nothing is written after the close has handed the
    // settings on to a later start.
    void closeDuringTheStart() {
        VersionWindow window(Today() - 3);
        TMainForm& form = window.Form();
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.resize(1000, 700);
        form.show();
        // Queued behind the start, so served by the start between two of its steps.
        QTimer::singleShot(0, &form, [&form] { form.close(); });
        QVERIFY(ended.wait(30000));
        QVERIFY(!form.isVisible());
        const SettingsStore stored(window.started->system.SettingsFilePath());
        QCOMPARE(ReadSetting(stored, Setting::LastUpdateChecked), Today() - 3);
        QVERIFY(form.VersionThread() == nullptr);
        QTest::qWait(200);
        QCOMPARE(window.server.RequestCount(), 0);
        QCOMPARE(ended.first().first().toBool(), false);
        QVERIFY(window.Messages().isEmpty());
    }

    // The background check's answer that comes while a slow service call shows its wait box: the
    // new-version dialog shows, and stays whole when the box goes at the call's end; the check
    // from the settings dialog shows it again.
    void backgroundAnswerDuringAWaitBox() {
        VersionWindow window(0);
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer("2099.01"), "text/xml").Held());
        TestHttpServer gateway;
        gateway.SetResponse(CannedResponse::Never());
        QVERIFY(window.started->Start());
        window.started->State().Installation.Services.ApiGateway = gateway.Url(QStringLiteral("/gw"));
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        const auto restore = qScopeGuard([&] { SetExchangeWaitNotice(previous); });
        QVERIFY(window.Form().SearchProduct(QStringLiteral("100001"), true, false));

        // The delivery date asked; while its box waits, the version answer comes; then Cancel.
        bool released = false, answered = false;
        QTimer poll;
        PollForExchangeWaitBox(poll, [&](QProgressDialog* box) {
            if (!released) {
                released = true;
                window.server.ReleaseHeld();
                return;
            }
            if (window.Form().Settings()->OnlineVersion != QLatin1String("2099.01"))
                return;
            poll.stop();
            answered = true;
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        });
        StartAndAwait(poll, [&] {
            QVERIFY(ClickShownButton(
                window.started->Find<TElidingPushButton>(QStringLiteral("BtnDeliveryDate"))));
        });
        QVERIFY(answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QPointer<TNewVersiondialog> dialog = window.Dialog();
        QTRY_VERIFY(dialog && dialog->isVisible());
        QCOMPARE(window.DialogChild<QLabel>("LabelVNeu")->text(), QStringLiteral("Zembrix V. 2099.01"));
        QVERIFY(ClickShownButton(window.DialogChild<QPushButton>("Button3")));
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(window.CheckForNewVersion());
        QTRY_VERIFY(dialog && dialog->isVisible());
        QVERIFY(window.Messages().isEmpty());
    }

    void backgroundCheckShowsNothingForAnOldVersion() {
        VersionWindow window(0);
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer("2000.01"), "text/xml"));
        QVERIFY(window.started->Start());
        QVERIFY(window.Form().VersionThread());
        QTRY_VERIFY(window.Form().VersionThread()->isFinished());
        QCoreApplication::processEvents();
        QCOMPARE(window.Form().Settings()->OnlineVersion, QStringLiteral("2000.01"));
        QVERIFY(!window.Dialog()->isVisible());
        QVERIFY(window.Messages().isEmpty());
    }

    // The query waits in its own thread: the window's own service calls work meanwhile, and a
    // close ends the wait at once although its time-out is an hour.
    void closeDuringAStall() {
        VersionWindow window(0, "/download/zembrix", HttpTimeouts{1h, 1h});
        window.server.SetResponse(CannedResponse::Never());
        QVERIFY(window.started->Start());
        QVERIFY(window.server.WaitForRequests(1));

        TestHttpServer other;
        other.SetResponse(CannedResponse::Ok("fine", "text/plain"));
        HttpClient client(HttpTimeouts{2000ms, 3000ms});
        HttpRequest request;
        request.method = "GET";
        request.url = other.Url(QStringLiteral("/x"));
        QCOMPARE(client.Exchange(request).body, QByteArray("fine"));

        QElapsedTimer clock;
        clock.start();
        window.Form().close();
        QVERIFY(window.Form().VersionThread()->isFinished());
        QVERIFY(clock.elapsed() < 30000);
        QCoreApplication::processEvents();
        QVERIFY(!window.Dialog()->isVisible());
        QVERIFY(window.Messages().isEmpty());
        window.started->form.reset(); // destroyed with the stopped thread
    }

    void selfUpdateOffer_data() {
        QTest::addColumn<QByteArray>("selfUpdate");
        QTest::addColumn<bool>("programFolderIsAFile");
        QTest::addColumn<bool>("leftoverProbe");
        QTest::addColumn<bool>("packaged");
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << QByteArray("/download/zembrix") << false << false << false << true;
        QTest::newRow("leftover chk.tmp") << QByteArray("/download/zembrix") << false << true << false << true;
        QTest::newRow("no address") << QByteArray() << false << false << false << false;
        QTest::newRow("folder not writable") << QByteArray("/download/zembrix") << true << false << false << false;
        // The package manager upgrades a program a package installed.
        QTest::newRow("installed by a package") << QByteArray("/download/zembrix") << false << false << true << false;
    }
    void selfUpdateOffer() {
        QFETCH(QByteArray, selfUpdate);
        QFETCH(bool, programFolderIsAFile);
        QFETCH(bool, leftoverProbe);
        QFETCH(bool, packaged);
        QFETCH(bool, offered);
        VersionWindow window(Today(), selfUpdate);
        QVERIFY(window.started->Start());
        const QString folder = window.started->system.programFolder;
        if (leftoverProbe)
            QVERIFY(WriteFile(folder + QStringLiteral("chk.tmp"), "left over"));
        if (packaged)
            QVERIFY(WriteFile(folder + QLatin1String(PackageMarkerName), ""));
        if (programFolderIsAFile) {
            // The program folder's path now names a plain file: nothing can be made in it.
            const QString file = window.started->system.tempFolder + QStringLiteral("plain-file");
            QVERIFY(WriteFile(file, "x"));
            window.started->system.programFolder = file + u'/';
        }
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer("2099.01"), "text/xml"));
        QVERIFY(window.CheckForNewVersion());
        QVERIFY(window.Dialog()->isVisible());
        QCOMPARE(window.DialogChild("BtnAutoUpdate")->isVisible(), offered);
        QCOMPARE(window.Dialog()->ManualStepsShown(), !offered);
    }

    void selfUpdateRestartsAfterTheClose() {
        // The download is a program that says it is the announced version.
        const QString stub = QStringLiteral(ZEMBRIX_SELF_CHECK_STUB);
        qputenv("ZEMBRIX_STUB_VERSION", "2099.01");
        VersionWindow window(Today());
        QVERIFY(window.StartOfferingAnUpdate());
        const FakeSystemInfo& system = window.started->system;
        window.server.SetResponse(CannedResponse::Ok(ReadFile(stub), "application/octet-stream"));
        QTest::mouseClick(window.DialogChild<QPushButton>("BtnAutoUpdate"), Qt::LeftButton);
        QVERIFY2(window.Messages().isEmpty(), qPrintable(window.Messages().join(u'\n')));
        QVERIFY(RunTool(QStringLiteral("cmp"), {stub, system.programFile}).ok);
        QVERIFY(QFileInfo(system.programFile).isExecutable());
        QVERIFY(!window.Form().isVisible());
        QCOMPARE(window.launcher->calls, QStringList{"program:" + system.programFile + " (saved)"});
    }

    void selfUpdateFailureKeepsTheProgram() {
        VersionWindow window(Today());
        QVERIFY(window.StartOfferingAnUpdate());
        const FakeSystemInfo& system = window.started->system;
        const QStringList before = QDir(system.programFolder).entryList(QDir::Files);
        window.server.SetResponse(CannedResponse::Ok("<html>no</html>", "text/html"));
        QTest::mouseClick(window.DialogChild<QPushButton>("BtnAutoUpdate"), Qt::LeftButton);
        QCOMPARE(window.Messages(), QStringList{"Error while downloading " +
                                                window.server.Url(QStringLiteral("/download/zembrix")) +
                                                ": what arrived is no program for this computer."});
        QVERIFY(RunTool(QStringLiteral("cmp"), {QStringLiteral("/bin/false"), system.programFile}).ok);
        QCOMPARE(QDir(system.programFolder).entryList(QDir::Files), before);
        QVERIFY(!window.DialogChild("BtnAutoUpdate")->isVisible());
        QVERIFY(window.Dialog()->ManualStepsShown());
        QVERIFY(window.Form().isVisible());
        QVERIFY(window.launcher->calls.isEmpty());
    }

    // The self-update on a disk whose syncs take two seconds: the new program is synced while
    // the windows paint behind the box that names the program file, and nothing stalls; then it
    // replaces the program. A sync that fails leaves the program and its folder as they were and
    // says that the download failed.
    void selfUpdateOnASlowDisk_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("synced") << false;
        QTest::newRow("sync fails") << true;
    }
    void selfUpdateOnASlowDisk() {
        QFETCH(bool, failing);
        const QString stub = QStringLiteral(ZEMBRIX_SELF_CHECK_STUB);
        qputenv("ZEMBRIX_STUB_VERSION", "2099.01");
        VersionWindow window(Today());
        QVERIFY(window.StartOfferingAnUpdate());
        const FakeSystemInfo& system = window.started->system;
        const QStringList before = QDir(system.programFolder).entryList(QDir::Files | QDir::Hidden);
        window.server.SetResponse(CannedResponse::Ok(ReadFile(stub), "application/octet-stream"));
        stall_watch::Start(1000ms);
        const auto stop = qScopeGuard([] { stall_watch::Stop(); });
        QTest::qWait(100);

        HeldWriteBoxWatch watch(&window.Form());
        {
            const SlowSyncs disk(2000ms, failing);
            QTest::mouseClick(window.DialogChild<QPushButton>("BtnAutoUpdate"), Qt::LeftButton);
        }
        QVERIFY(watch.BoxShown());
        QCOMPARE(watch.BoxText(),
                 QStringLiteral("Saving \"%1\"…").arg(QDir::toNativeSeparators(system.programFile)));
        QVERIFY(watch.PaintedBehindTheBox());
        QTest::qWait(2000); // a stall is noted once it has ended
        QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(u'\n')));
        if (failing) {
            QCOMPARE(window.Messages(), QStringList{"Error while downloading " +
                                                    window.server.Url(QStringLiteral("/download/zembrix")) +
                                                    ": the new program could not be written to the disk."});
            QVERIFY(RunTool(QStringLiteral("cmp"), {QStringLiteral("/bin/false"), system.programFile}).ok);
            QCOMPARE(QDir(system.programFolder).entryList(QDir::Files | QDir::Hidden), before);
            QVERIFY(window.Form().isVisible());
            QVERIFY(window.launcher->calls.isEmpty());
        } else {
            QVERIFY2(window.Messages().isEmpty(), qPrintable(window.Messages().join(u'\n')));
            QVERIFY(RunTool(QStringLiteral("cmp"), {stub, system.programFile}).ok);
            QCOMPARE(window.launcher->calls, QStringList{"program:" + system.programFile + " (saved)"});
        }
    }

    // A self-update the user cancels in the wait box (a server that does not answer, one whose
    // program arrives a byte at a time, a downloaded program that hangs when asked for its
    // version): the program and its folder stay as they were, nothing is reported, and the
    // dialog still offers the update, which a second click then completes.
    void selfUpdateCancelledInTheWaitBox_data() {
        QTest::addColumn<QString>("waitingFor");
        QTest::newRow("no answer") << QStringLiteral("server");
        QTest::newRow("program trickling") << QStringLiteral("download");
        QTest::newRow("program hanging") << QStringLiteral("program");
    }
    void selfUpdateCancelledInTheWaitBox() {
        QFETCH(QString, waitingFor);
        const QString stub = QStringLiteral(ZEMBRIX_SELF_CHECK_STUB);
        qputenv("ZEMBRIX_STUB_VERSION", "2099.01");
        if (waitingFor == u"program")
            qputenv("ZEMBRIX_STUB_HANG", "1");
        const auto noHang = qScopeGuard([] { qunsetenv("ZEMBRIX_STUB_HANG"); });
        VersionWindow window(Today());
        QVERIFY(window.StartOfferingAnUpdate());
        const FakeSystemInfo& system = window.started->system;
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        const auto restore = qScopeGuard([&] { SetExchangeWaitNotice(previous); });
        const QStringList before = QDir(system.programFolder).entryList(QDir::Files);
        const CannedResponse program = CannedResponse::Ok(ReadFile(stub), "application/octet-stream");
        window.server.SetResponse(waitingFor == u"server"     ? CannedResponse::Never()
                                  : waitingFor == u"download" ? program.TrickledBody(50)
                                                              : program);
        bool cancelled = false;
        QTimer poll;
        PollForExchangeWaitBox(poll, [&](QProgressDialog* box) {
            poll.stop();
            cancelled = true;
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        });
        StartAndAwait(poll,
                      [&] { QVERIFY(ClickShownButton(window.DialogChild<QPushButton>("BtnAutoUpdate"))); });
        QVERIFY2(cancelled, "no wait box with Cancel came");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(window.Messages().isEmpty(), qPrintable(window.Messages().join(u'\n')));
        QVERIFY(RunTool(QStringLiteral("cmp"), {QStringLiteral("/bin/false"), system.programFile}).ok);
        QCOMPARE(QDir(system.programFolder).entryList(QDir::Files), before);
        QVERIFY(window.Dialog()->isVisible());
        QVERIFY(!window.Dialog()->ManualStepsShown());

        qunsetenv("ZEMBRIX_STUB_HANG");
        window.server.SetResponse(program);
        QTest::qWait(50); // the window serves its events before the user clicks again
        QVERIFY(ClickShownButton(window.DialogChild<QPushButton>("BtnAutoUpdate")));
        QVERIFY2(window.Messages().isEmpty(), qPrintable(window.Messages().join(u'\n')));
        QVERIFY(RunTool(QStringLiteral("cmp"), {stub, system.programFile}).ok);
        QCOMPARE(window.launcher->calls, QStringList{"program:" + system.programFile + " (saved)"});
    }

    // The manual check waits on a worker behind a box with Cancel: Cancel ends the wait long
    // before the query's own deadline, and nothing is said.
    void manualCheckCancelled() {
        VersionWindow window(Today());
        QVERIFY(window.started->Start());
        window.server.SetResponse(CannedResponse::Never());
        QString box;
        QTimer::singleShot(300, window.started->form.get(), [&box] {
            QWidget* modal = QApplication::activeModalWidget();
            box = modal ? modal->objectName() : QStringLiteral("none");
            if (auto* cancel = modal ? modal->findChild<QPushButton*>() : nullptr)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(window.CheckForNewVersion());
        QCOMPARE(box, QStringLiteral("VersionCheckProgress"));
        QVERIFY(clock.elapsed() < 30000); // the query's own deadline is 60 s
        QVERIFY(window.Messages().isEmpty());
        QVERIFY(!window.Dialog()->isVisible());
    }

    // The manual way's links (no self-update offered): a click on each, or Tab to each and Space
    // or Return, as a keyboard user reaches them; a link with the keyboard shows a focus frame.
    void dialogLinks_data() {
        QTest::addColumn<bool>("keys");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }
    void dialogLinks() {
        QFETCH(bool, keys);
        VersionWindow window(Today(), QByteArray());
        QVERIFY(window.started->Start());
        window.server.SetResponse(CannedResponse::Ok(VersionAnswer("2099.01"), "text/xml"));
        QVERIFY(window.CheckForNewVersion());
        TNewVersiondialog& dialog = *window.Dialog();
        QVERIFY(window.DialogChild("Label_Sharepoint")->isVisible());
        if (keys) {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto* page = window.DialogChild("Label_Sharepoint");
            const QImage unfocused = page->grab().toImage();
            QVERIFY(WalkTo(dialog, QStringLiteral("Label_Sharepoint"), Qt::NoModifier));
            QVERIFY(page->grab().toImage() != unfocused);
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Space);
            QVERIFY(WalkTo(dialog, QStringLiteral("Label_my_File_Location"), Qt::NoModifier));
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        } else {
            QTest::mouseClick(window.DialogChild("Label_Sharepoint"), Qt::LeftButton);
            QTest::mouseClick(window.DialogChild("Label_my_File_Location"), Qt::LeftButton);
        }
        QCOMPARE(window.launcher->calls,
                 (QStringList{"url:" + dialog.DownloadLink, "file:" + window.started->system.programFolder}));
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(window.DialogChild<QPushButton>("Button3"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestVersionCheckWindow)
#include "tst_version_check_window.moc"
