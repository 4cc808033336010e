/*
 * Connects real Qt windows to the stored-placement functions and keeps windows within a monitor's
 * usable area. A placement passes between a widget and plain numbers, with frame margins added on
 * reading and taken off on restoring. The positioning routines go through the choice of the
 * nearest monitor, which reads the window's current frame, so a window must be moved before its
 * monitor is looked up. The last routines add the user's side, such as wait cursor and message
 * boxes, to overloads that report failure as text.
 */
#include "gui/services/window_utils.h"

#include "core/platform/wait_cursor.h"
#include "core/services/configurator_utils.h"
#include "core/services/xml_text.h"
#include "core/settings/window_placement.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/screen_fitting.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

namespace zembrix {

namespace {

// The gap on an axis is 0 where the rectangles overlap on it. QRect edges are the last pixels, so
// touching rectangles are 1 apart: right 99 and left 100.
double Distance(const QRect& a, const QRect& b) {
    const int dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()));
    const int dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()));
    return std::hypot(double(dx), double(dy));
}

} // namespace

WindowPlacement WidgetPlacedWindow::Placement() const {
    WindowPlacement placement;
    // Minimised is tested first, so a window that is both minimised and maximised is stored as 2.
    placement.ShowCmd = window_->isMinimized() ? 2 : window_->isMaximized() ? 3 : 1;
    placement.MinPosition = QPoint(-1, -1); // never set: the desktop chooses
    placement.MaxPosition = QPoint(-1, -1);
    const bool normal = !window_->isMinimized() && !window_->isMaximized();
    // A minimised or maximised window gives its restored rectangle, or its current one when Qt
    // knows none.
    const QRect client =
        normal || window_->normalGeometry().isEmpty() ? window_->geometry() : window_->normalGeometry();
    const QRect frame = client.marginsAdded(FrameMargins(window_));
    placement.NormalLeft = frame.left();
    placement.NormalTop = frame.top();
    // Not right(), which is one less: left 100 and width 800 store 900, and SetPlacement gets 800
    // back by subtraction.
    placement.NormalRight = frame.left() + frame.width();
    placement.NormalBottom = frame.top() + frame.height();
    return placement;
}

void WidgetPlacedWindow::SetPlacement(const WindowPlacement& placement) {
    const QMargins margins = FrameMargins(window_);
    const QSize frameSize(placement.NormalRight - placement.NormalLeft,
                          placement.NormalBottom - placement.NormalTop);
    // resize() counts without the frame, move() with it. A stored size no larger than the frame is
    // ignored, but the position still applies.
    const QSize clientSize = frameSize.shrunkBy(margins);
    if (clientSize.isValid() && !clientSize.isEmpty())
        window_->resize(clientSize);
    window_->move(placement.NormalLeft, placement.NormalTop);
    if (placement.ShowCmd == 3)
        window_->showMaximized();
    else if (placement.ShowCmd == 2)
        window_->showMinimized();
}

QSize WidgetPlacedWindow::Size() const {
    return window_->frameGeometry().size();
}

void WidgetPlacedWindow::MoveTo(QPoint topLeft) {
    window_->move(topLeft);
}

void WidgetPlacedWindow::ShowMaximized() {
    window_->showMaximized();
}

QSize WidgetPlacedWindow::PrimaryScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

QRect NearestWorkArea(const QRect& frame, const QList<MonitorArea>& monitors) {
    const MonitorArea* nearest = nullptr;
    qint64 bestOverlap = 0;
    double bestDistance = 0;
    QRect desktop;
    for (const MonitorArea& monitor : monitors) {
        if (monitor.geometry.isEmpty())
            continue;
        desktop = desktop.united(monitor.geometry);
        const QRect overlap = frame.intersected(monitor.geometry);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const double distance = Distance(frame, monitor.geometry);
        // Distance counts only while nothing overlaps, and ties keep the earlier monitor. A frame
        // at x 1800, 800 wide, overlaps a monitor ending at 1919 by 120 columns and its right
        // neighbour by 680, so at equal heights the neighbour wins.
        if (!nearest || area > bestOverlap || (area == 0 && bestOverlap == 0 && distance < bestDistance)) {
            nearest = &monitor;
            bestOverlap = area;
            bestDistance = distance;
        }
    }
    // Without a sized monitor this is an empty rectangle, on which the callers leave the window
    // alone.
    return nearest ? nearest->workArea : desktop;
}

QRect GetMonitorWorkArea(const QWidget* form) {
    QList<MonitorArea> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.append(MonitorArea{screen->geometry(), screen->availableGeometry()});
    return NearestWorkArea(form->frameGeometry(), monitors);
}

QRect GetWindowFrameRect(const QWidget* window) {
    return window->frameGeometry();
}

void KeepInsideWorkArea(QWidget* form) {
    const QRect area = GetMonitorWorkArea(form);
    if (!area.isEmpty())
        form->move(KeepInsideWorkArea(form->frameGeometry(), area).topLeft());
}

void PlaceBeside(QWidget* dialog, const QRect& anchor) {
    dialog->move(anchor.left() + dialog->width() / 2, anchor.top() + 80);
    KeepInsideWorkArea(dialog);
}

void FitInsideWorkArea(QWidget* form) {
    if (form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = GetMonitorWorkArea(form);
    if (area.isEmpty())
        return;
    const QRect fitted = FitIntoWorkArea(form->geometry(), FrameMargins(form), area);
    if (fitted != form->geometry())
        form->setGeometry(fitted);
}

void AppendMemoLine(QPlainTextEdit* memo, const QString& line) {
    memo->appendPlainText(line);
    // Read after the append, which may have raised the maximum.
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    memo->horizontalScrollBar()->setValue(memo->horizontalScrollBar()->minimum());
    memo->repaint();
}

bool ShellOpenFile(QWidget* parent, Launcher& launcher, const QString& path) {
    QString failure;
    {
        // The inner scope ends the wait cursor before the error box opens.
        const WaitCursor wait;
        failure = ShellOpenFile(launcher, path);
    }
    if (failure.isEmpty())
        return true;
    ReportError(parent, QString(), failure);
    return false;
}

QString FormatXmlUtf8(QWidget* parent, const QString& xml) {
    QString failure;
    const QString formatted = FormatXmlUtf8(xml, &failure);
    if (!failure.isEmpty())
        ReportMessage(parent, QStringLiteral("Exception"), failure);
    return formatted;
}

} // namespace zembrix
