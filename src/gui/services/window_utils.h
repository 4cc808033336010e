#pragma once
// The window side of the configurator window's small routines: a real window as the placed
// window of the stored-placement functions, the work area of the monitor nearest to a window,
// keeping a window inside it, the debug log's line append, and the message-box and wait-cursor
// wrappers of opening a file and formatting XML.
#include "core/settings/window_placement.h"

#include <QList>
#include <QRect>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace zembrix {

class Launcher;

// A top-level widget as the window whose placement is stored. The rectangles are the window's
// frame; right and bottom lie one past the last pixel, as the stored values count them.
class WidgetPlacedWindow final : public PlacedWindow {
public:
    explicit WidgetPlacedWindow(QWidget* window) : window_(window) {}
    WindowPlacement Placement() const override;
    void SetPlacement(const WindowPlacement& placement) override;
    QSize Size() const override;
    void MoveTo(QPoint topLeft) override;
    void ShowMaximized() override;
    QSize PrimaryScreenSize() const override;

private:
    QWidget* window_;
};

// One monitor: its whole area and its work area (without task bars and docks).
struct MonitorArea {
    QRect geometry;
    QRect workArea;
};

// The work area of the monitor nearest to `frame`: the one it overlaps most, else the one it is
// closest to. The desktop bounds (the union of all monitors) when the list is empty or no
// monitor has a size.
QRect NearestWorkArea(const QRect& frame, const QList<MonitorArea>& monitors);

// The work area of the monitor nearest to the window, from the screens the desktop has.
QRect GetMonitorWorkArea(const QWidget* form);

// The window's frame as the window manager drew it (known once the window is mapped; before,
// the window's own rectangle).
QRect GetWindowFrameRect(const QWidget* window);

// Moves the window (never resizing it) inside `GetMonitorWorkArea` of itself.
void KeepInsideWorkArea(QWidget* form);
// Moves the dialog to half its width right of `anchor`'s left edge and 80 pixels below its top
// (screen coordinates), kept inside the work area of the monitor it then stands on.
void PlaceBeside(QWidget* dialog, const QRect& anchor);
// Cuts the window's size to `GetMonitorWorkArea` of itself, its frame taken into account, and
// moves it inside that area. A maximised or full-screen window is left as it is.
void FitInsideWorkArea(QWidget* form);

// Appends a line to the memo and brings it into view: scrolled to the last line and fully to
// the left, repainted at once.
void AppendMemoLine(QPlainTextEdit* memo, const QString& line);

// Opens a file with the program the desktop associates with it, under the wait cursor; on
// failure a message box with the platform's error text, an empty caption and the error icon.
// True when the file was handed over.
bool ShellOpenFile(QWidget* parent, Launcher& launcher, const QString& path);

// The XML re-indented with a UTF-8 declaration; when it cannot be read, a message box with
// "Error while formatting XML: " + the text, the caption "Exception" and an OK button, and the
// empty text.
QString FormatXmlUtf8(QWidget* parent, const QString& xml);

} // namespace zembrix
