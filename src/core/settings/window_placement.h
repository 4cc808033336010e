#pragma once
// The stored placement of a window (the configurator window keeps it under the prefix
// "VKOrgBrowser_MainFForm"): eleven values named prefix + suffix in a settings store. Length,
// flags and show command are texts; the eight positions are integers. A value of another kind
// counts as absent.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace zembrix {

class SettingsStore;

struct WindowPlacement {
    int Length = 44;
    int Flags = 0;
    int ShowCmd = 1; // shown normally
    QPoint MinPosition;
    QPoint MaxPosition;
    int NormalLeft = 0;
    int NormalTop = 0;
    int NormalRight = 0;
    int NormalBottom = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The window whose placement is kept; the GUI adapts a real window to it.
class PlacedWindow {
public:
    virtual ~PlacedWindow() = default;
    virtual WindowPlacement Placement() const = 0;
    virtual void SetPlacement(const WindowPlacement& placement) = 0;
    virtual QSize Size() const = 0;
    // Moves without resizing, redrawing or activating.
    virtual void MoveTo(QPoint topLeft) = 0;
    virtual void ShowMaximized() = 0;
    virtual QSize PrimaryScreenSize() const = 0;
};

// An integer value; the default when it is missing or not stored as an integer.
int ReadRegIntegerDef(const SettingsStore& store, const QString& name, int defaultValue);

// A text value up to its first NUL character; the empty text for an empty stored value of
// another kind; the default when it is missing or of another kind.
QString ReadRegStringDef(const SettingsStore& store, const QString& name, const QString& defaultValue);

// Applies the stored placement (when the stored length is not 0). When no length is stored at
// all: centres the window on the primary screen if `centre`, then maximises it if `maximise`.
// Nothing happens without a window.
void RestoreWindowPlacement(const SettingsStore& store, const QString& prefix, PlacedWindow* window,
                            bool centre, bool maximise);

// `frame` moved (never resized) so that it lies inside `workArea`: first right, then bottom,
// then left, then top, so a frame larger than the area ends at the area's left and top edges.
QRect KeepInsideWorkArea(const QRect& frame, const QRect& workArea);

// The main window's stored rectangle as its four values, which may be anything a file holds.
struct StoredWindowRect {
    int Left = 100;
    int Top = 100;
    int Width = 720;
    int Height = 640;
};
// The value table's defaults of "WindowPositionLeft", "WindowPositionTop", "WindowWidth" and
// "WindowHeight".
StoredWindowRect DefaultStoredWindowRect();
// Each value out of range takes its default: a position beyond ±32767, a size below 100 or
// beyond 32767. The result can be made a QRect without overflow.
StoredWindowRect UsableStoredWindowRect(const StoredWindowRect& stored, const StoredWindowRect& defaults);
// A client rectangle whose window (the client with `frame` around it) fits `workArea`: the
// size cut to the area, then the window moved inside it.
QRect FitIntoWorkArea(const QRect& client, const QMargins& frame, const QRect& workArea);

// Stores the window's placement at once (show command always 1). Write failures are ignored:
// the placement is a convenience. Nothing happens without a window.
void SaveWindowPlacement(SettingsStore& store, const QString& prefix, const PlacedWindow* window);

} // namespace zembrix
