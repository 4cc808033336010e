#pragma once
// The hourglass for the length of a scope, restored on every path out of it, errors included.
// The windows and the core's own waits on a service use this one type. Without a GUI
// application (a tool, a test without windows) it shows nothing.
#include <QCursor>
#include <QGuiApplication>

namespace zembrix {

class WaitCursor {
public:
    WaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

} // namespace zembrix
