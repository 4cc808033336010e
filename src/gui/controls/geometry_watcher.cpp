/*
 * An event filter owned by the context object runs the callback when the watched widget is
 * resized, moved or shown. With a null widget or context nothing is watched.
 */
#include "gui/controls/geometry_watcher.h"

#include <QEvent>
#include <QWidget>

namespace zembrix {

namespace {

class TGeometryWatcher final : public QObject {
public:
    TGeometryWatcher(QWidget* watched, QObject* context, std::function<void()> onChange)
        : QObject(context), onChange_(std::move(onChange)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A filter runs before the widget's own handler; at a Resize or Move the widget already
        // has its new geometry.
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show)
            onChange_();
        return false;
    }

private:
    std::function<void()> onChange_;
};

} // namespace

void WatchGeometry(QWidget* watched, QObject* context, std::function<void()> onChange) {
    if (watched && context)
        new TGeometryWatcher(watched, context, std::move(onChange));
}

} // namespace zembrix
