#pragma once
// The hourglass for the length of a scope, restored on every path out of it, errors included.
#include <QCursor>
#include <QGuiApplication>

namespace zembrix {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace zembrix
