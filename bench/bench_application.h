#pragma once
// The one application object of the benchmark run, made by the first benchmark that needs an
// event loop or windows (on the offscreen platform unless another is named) and kept to the end.
#include <QApplication>
#include <memory>

namespace zembrix::bench {

inline QApplication& BenchApplication() {
    static const std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zembrix_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

} // namespace zembrix::bench
