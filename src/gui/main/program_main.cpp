#include "gui/main/program_main.h"

#include "core/base/program_version.h"
#include "core/catalogue/catalogue.h"
#include "core/platform/keyboard_names.h"
#include "core/platform/system_info.h"
#include "core/services/exchange_guard.h"
#include "core/services/version_check.h"
#include "core/settings/menu_shortcut_texts.h"
#include "gui/controls/error_report.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/controls/hint_timing.h"
#include "gui/controls/program_icon.h"
#include "gui/controls/watched_application.h"
#include "gui/controls/worker_run.h"
#include "gui/main/main_form.h"
#include "gui/main/single_instance.h"
#include "gui/main/splash.h"
#include "gui/main/termination_requests.h"

#include <QApplication>
#include <QImage>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace zembrix {

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("Zembrix"));
    QApplication::setOrganizationName(QStringLiteral("Kavlo"));
    QApplication::setApplicationVersion(GetFileVersionText());
}

void SetDesktopIdentity() {
    // The desktop matches the windows to the menu entry by this name, and shows this icon.
    QGuiApplication::setDesktopFileName(QLatin1String(ProgramDesktopId));
    QApplication::setWindowIcon(ProgramWindowIcon());
}

int ProgramMain(int argc, char* argv[]) {
    // A self-update asks a downloaded program whether it runs here and which version it is:
    // answered before anything else is made, windows and the catalogue included.
    if (argc == 2 && std::strcmp(argv[1], SelfCheckSwitch) == 0) {
        std::printf("%s\n", qPrintable(GetFileVersionText()));
        return 0;
    }
    // The catalogue is decoded on a worker from the first moment, while Qt starts and the
    // window is made.
    auto catalogueLoadAhead = std::make_unique<TCatalogueLoadAhead>(EmbeddedCatalogueFolder());
    // X11 first: on Wayland a window without the focus hears nothing of clipboard changes,
    // through XWayland it does.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // With ZEMBRIX_STALL_MS set, the application watches its GUI thread for stalls.
    WatchedApplication app(argc, argv);
    SetApplicationIdentity();
    SetDesktopIdentity();
    // Menu shortcut texts name the Ctrl key as the keyboard does, for the whole run.
    InstallShortcutKeyNames(app, DesktopKeyboardNames());
    // Hints show at once and hide after five seconds.
    InstallHintTiming(app);

    // What a handler held back during a service call raises when it runs is reported like
    // any user action's error, never thrown into the event loop.
    ExchangeGuard::SetFailureSink([](const QString& message) { ReportError(nullptr, message); });
    // A service call that waits long shows a box with Cancel.
    InstallExchangeWaitBox();

    DesktopSystemInfo system;

    // One copy per settings folder: a second start brings the first to the front and ends; one
    // beside a copy that closes or does not answer says so and waits for its end (the user may
    // cancel it there, or start without saving). Asked before the splash shows: it stands over
    // every other window and would hide the box.
    TSingleInstance instance(system.SettingsFilePath());
    const TSingleInstance::Claim claim = instance.ClaimOrRaiseOther();
    if (claim == TSingleInstance::Claim::OtherRaised || claim == TSingleInstance::Claim::Cancelled)
        return 0;
    const bool withoutSaving = claim == TSingleInstance::Claim::WithoutSaving;
    // Later starts are answered from now on: while this one starts they end at once, since its
    // window comes up by itself.
    if (!withoutSaving)
        instance.Listen();

    // The splash is painted before the main window is made.
    auto splash = std::make_unique<TSplashScreen>();
    splash->show();
    QApplication::processEvents();

    // Between the steps of making the window the splash paints and every waiting event is served.
    TMainForm mainForm(system);
    QApplication::processEvents();
    mainForm.SetSplash(std::move(splash));
    mainForm.SetCatalogueLoadAhead(std::move(catalogueLoadAhead));
    if (withoutSaving) {
        mainForm.SetWorkingStateReadOnly();
    } else {
        mainForm.SetInstanceHandOver([&instance] { instance.BeginClosing(); },
                                     [&instance] { instance.Release(); });
    }
    mainForm.FormCreate();
    QApplication::processEvents();

    const QString screenshot =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZEMBRIX_SCREENSHOT"));
    if (!screenshot.isEmpty()) {
        QObject::connect(&mainForm, &TMainForm::FirstActivationEnded, &mainForm, [&mainForm, screenshot] {
            // The moment the start has ended, for timing it from outside.
            std::printf("First activation ended\n");
            std::fflush(stdout);
            QTimer::singleShot(1500, &mainForm, [&mainForm, screenshot] {
                // Drawn here, written to its file on a worker while the window paints.
                const QImage image = mainForm.grab().toImage();
                bool saved = false;
                RunOnWorkerThread([&] { saved = image.save(screenshot); });
                std::printf("%s %s\n", saved ? "Screenshot saved to" : "Could not save a screenshot to",
                            qPrintable(screenshot));
                std::fflush(stdout);
                mainForm.close();
            });
        });
    }

    // The end of the desktop session (or a kill of the program) closes the window as the user
    // would, saving what a close saves.
    TTerminationRequests termination([&mainForm] { mainForm.close(); });

    mainForm.show();
    // From now on a later start brings this window to the front.
    if (!withoutSaving)
        instance.SetWindow(&mainForm);
    return app.exec();
}

} // namespace zembrix
