#include "gui/services/web_engine_loader.h"

#include "gui/controls/error_report.h"
#include "gui/services/web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>
#include <QWidget>
#include <thread>
#include <unistd.h>

// QtGui's global share context, the one Qt::AA_ShareOpenGLContexts makes when the application
// is made. Both functions are exported by QtGui.
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zembrix {
namespace {

QString& NamedFile() {
    static QString file;
    return file;
}

IWebEngine*& Loaded() {
    static IWebEngine* engine = nullptr;
    return engine;
}

// The context Qt::AA_ShareOpenGLContexts would make with the application, made at the web
// engine's first use instead: the attribute loads the system's OpenGL driver at every start, for
// two rarely used windows. It belongs to the GUI thread wherever it is made.
QOpenGLContext* NewShareContext() {
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    QThread* gui = QCoreApplication::instance()->thread();
    context->moveToThread(gui);
    // Its share group too, which the context's end deletes later, on the group's thread.
    if (QOpenGLContextGroup* group = context->shareGroup())
        group->moveToThread(gui);
    return context;
}

// The load ahead (`LoadWebModuleAhead`): a worker that makes the shared context and maps the
// module while the user is still on their way to the command.
std::thread& AheadWorker() {
    // Joined at the latest when the program's statics end (a thread left running would end
    // the program there).
    static struct Worker {
        std::thread thread;
        ~Worker() {
            if (thread.joinable())
                thread.join();
        }
    } worker;
    return worker.thread;
}

void WaitForLoadAhead() {
    if (AheadWorker().joinable())
        AheadWorker().join();
}

void DeleteShareContextAtEnd() {
    static bool added = false;
    if (added)
        return;
    added = true;
    // Deleted as the application ends, after the engine's own contexts (routines run in the
    // reverse order of their adding); a load ahead still under way ends first.
    qAddPostRoutine([] {
        WaitForLoadAhead();
        QOpenGLContext* shared = qt_gl_global_share_context();
        qt_gl_set_global_share_context(nullptr);
        delete shared;
    });
}

void MakeGlobalShareContext() {
    if (qt_gl_global_share_context() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    qt_gl_set_global_share_context(NewShareContext());
    DeleteShareContextAtEnd();
}

// The engine's sandbox does not run for the root user, and the engine then ends the whole
// program as it starts. Unless the sandbox was switched off by the engine's own switches, the
// module is not loaded for that user.
bool SandboxRefusesThisUser() {
    if (::geteuid() != 0)
        return false;
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (!disabled.isEmpty() && disabled != "0")
        return false;
    const QStringList flags =
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(u' ', Qt::SkipEmptyParts);
    const QString noSandbox = QStringLiteral("--no-sandbox");
    return !flags.contains(noSandbox) && !QCoreApplication::arguments().contains(noSandbox);
}

} // namespace

QString WebModuleFile() {
    if (!NamedFile().isEmpty())
        return NamedFile();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zembrix_web"));
}

void SetWebModuleFile(const QString& file) { NamedFile() = file; }

IWebEngine* LoadWebEngine(QString* error) {
    if (Loaded())
        return Loaded();
    const auto fail = [&](const QString& why) -> IWebEngine* {
        if (error)
            *error = why;
        return nullptr;
    };
    if (SandboxRefusesThisUser())
        return fail(QStringLiteral(
            "the web engine does not run for the root user with its sandbox: start Zembrix as "
            "another user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run the engine without it"));
    // What a load ahead has begun is finished first (the rest of its time, at most).
    WaitForLoadAhead();
    // Never unloaded: the engine's threads and the profile live until the program ends.
    MakeGlobalShareContext();
    QLibrary library(WebModuleFile());
    if (!library.load())
        return fail(library.errorString());
    const auto entry = reinterpret_cast<WebEngineEntry>(library.resolve(WebEngineEntryName));
    IWebEngine* engine = entry ? entry(WebEngineInterfaceVersion) : nullptr;
    if (!engine)
        library.unload();
    if (!entry)
        return fail(QStringLiteral("%1 has no entry \"%2\"").arg(library.fileName(), QLatin1String(WebEngineEntryName)));
    if (!engine)
        return fail(QStringLiteral("%1 was built for another version of the program").arg(library.fileName()));
    Loaded() = engine;
    return engine;
}

void LoadWebModuleAhead() {
    static bool begun = false;
    if (begun || Loaded() || SandboxRefusesThisUser() ||
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || qt_gl_global_share_context())
        return;
    // A platform that makes OpenGL contexts on the GUI thread only gets its context at the first
    // use, with the module.
    if (!QOpenGLContext::supportsThreadedOpenGL())
        return;
    begun = true;
    DeleteShareContextAtEnd();
    const QString file = WebModuleFile();
    // The engine's library checks at its load that the shared context is there: it is made first.
    // Nothing on the GUI thread reads that context before the engine's first page is made.
    AheadWorker() = std::thread([file] {
        qt_gl_set_global_share_context(NewShareContext());
        // Mapped only: a failure is met again, and reported, at the first use.
        QLibrary(file).load();
    });
}

namespace {

// Starts the load ahead when the pointer first comes onto the widget, or the widget first takes
// the keyboard's focus.
class LoadAheadTrigger final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
            watched->removeEventFilter(this);
            LoadWebModuleAhead();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void LoadWebModuleAheadFrom(QWidget* widget) {
    widget->installEventFilter(new LoadAheadTrigger(widget));
}

IWebEngine* WebEngineOrReport(QWidget* parent) {
    QString why;
    IWebEngine* engine = LoadWebEngine(&why);
    if (!engine)
        ReportError(parent, QStringLiteral("The configurator and the 3D preview are not available: the web module "
                                           "cannot be loaded (%1).")
                                .arg(why));
    return engine;
}

} // namespace zembrix
