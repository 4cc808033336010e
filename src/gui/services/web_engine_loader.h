#pragma once
// Loads the web module (gui/services/web_engine.h) at the first use of the configurator window
// or the 3D preview and keeps it loaded until the program ends.
#include <QString>

class QWidget;

namespace zembrix {

class IWebEngine;

// The module's file: "zembrix_web" (with the platform's prefix and suffix) beside the program,
// unless another was named.
QString WebModuleFile();
// Names the module's file (tests: the one of the build); an empty text restores the default.
// Has no effect once the module is loaded.
void SetWebModuleFile(const QString& file);

// The web engine, loaded at the first call. Just before, the OpenGL context its views share
// theirs with is made: nothing makes it at start, so a run that never opens a web window loads
// no OpenGL driver. nullptr when the module cannot be loaded, or for the root user unless the
// engine's sandbox is switched off (QTWEBENGINE_DISABLE_SANDBOX, --no-sandbox); `error` then
// says why. A failed load is tried again at the next call.
IWebEngine* LoadWebEngine(QString* error = nullptr);
// Begins the first load on a worker thread, ahead of the first use: the OpenGL context the
// engine's views share theirs with is made and the module's libraries are mapped there, so that
// the first use keeps on the GUI thread only what must run there (the engine's start and the
// page). Once per run; nothing when the module is loaded already or would be refused.
void LoadWebModuleAhead();
// Calls `LoadWebModuleAhead` when the pointer first comes onto `widget` (a command that opens
// a web window) or it first takes the keyboard's focus.
void LoadWebModuleAheadFrom(QWidget* widget);
// The same; when the module cannot be loaded, one error box says so and the result is nullptr.
IWebEngine* WebEngineOrReport(QWidget* parent);

} // namespace zembrix
