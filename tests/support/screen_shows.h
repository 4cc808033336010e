#pragma once
// What the screen shows of a widget: under a window manager, whether another window lies over it.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace zembrix::test {

// Whether the screen shows `widget` at its place: what the screen has there against what the
// widget draws. False while another window lies over any of it.
inline bool ScreenShows(QWidget* widget) {
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QImage screen = widget->screen()
                              ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return screen == drawn.scaled(screen.size());
}

} // namespace zembrix::test
