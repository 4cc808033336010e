#include "gui/controls/titled_message_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>

namespace zembrix {

int TitleFittingWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and the three buttons, each about a square of the bar's height, and the margins.
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * bar + 2 * metrics.averageCharWidth() + 16;
}

bool TTitledMessageBox::event(QEvent* event) {
    // The box fixes its size whenever it is shown or laid out anew; the title's width is added after.
    const bool result = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
        // Never wider than the screen: a title that long is cut there as any window's would be.
        int needed = TitleFittingWidth(windowTitle());
        if (const QScreen* shown = screen())
            needed = std::min(needed, shown->availableGeometry().width());
        if (width() < needed)
            setFixedWidth(needed);
    }
    return result;
}

} // namespace zembrix
