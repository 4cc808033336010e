#pragma once
// The one application object of the benchmark run, made by the first benchmark that needs an
// event loop or windows (on the offscreen platform unless another is named) and kept to the end.
#include <QApplication>
#include <memory>

namespace zembrix::bench {

// Never destroyed: from the exit handlers, Qt's own global statics that the destruction of its
// windows reads may already be gone.
inline QApplication& BenchApplication() {
    static QApplication* const app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zembrix_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv).release();
    }();
    return *app;
}

} // namespace zembrix::bench
