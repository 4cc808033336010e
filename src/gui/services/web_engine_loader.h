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
// The same; when the module cannot be loaded, one error box says so and the result is nullptr.
IWebEngine* WebEngineOrReport(QWidget* parent);

} // namespace zembrix
