#include "gui/services/web_engine_loader.h"

#include "gui/controls/error_report.h"
#include "gui/services/web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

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

} // namespace

void PrepareApplicationForWebEngine() {
    // The engine's views share their OpenGL contexts with the application's; the attribute
    // counts only when set before the application is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString WebModuleFile() {
    if (!NamedFile().isEmpty())
        return NamedFile();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zembrix_web"));
}

void SetWebModuleFile(const QString& file) { NamedFile() = file; }

IWebEngine* LoadWebEngine(QString* error) {
    if (Loaded())
        return Loaded();
    // Never unloaded: the engine's threads and the profile live until the program ends.
    QLibrary library(WebModuleFile());
    const auto fail = [&](const QString& why) -> IWebEngine* {
        if (error)
            *error = why;
        return nullptr;
    };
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
