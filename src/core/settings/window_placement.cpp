/*
 * Carries a window's placement to and from a settings store, and fits a stored rectangle into a
 * given work area. The two readers check the stored kind, so SaveWindowPlacement must write each
 * value in the kind that RestoreWindowPlacement reads: texts for length, flags and show command,
 * integers for the positions. The length also decides whether a placement counts as stored. The
 * rectangle functions touch no store: UsableStoredWindowRect bounds raw values, and
 * FitIntoWorkArea cuts the size, then leaves the move to KeepInsideWorkArea.
 */
#include "core/settings/window_placement.h"

#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include <QMargins>
#include <algorithm>

namespace zembrix {

namespace {

int ToIntOrZero(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

int ReadRegIntegerDef(const SettingsStore& store, const QString& name, int defaultValue) {
    const std::optional<SettingsStore::Value> value = store.Stored(name);
    if (!value || value->kind != SettingsStore::StoredKind::Integer)
        return defaultValue;
    return value->number;
}

QString ReadRegStringDef(const SettingsStore& store, const QString& name, const QString& defaultValue) {
    const std::optional<SettingsStore::Value> value = store.Stored(name);
    if (!value)
        return defaultValue;
    if (value->kind == SettingsStore::StoredKind::Text) {
        // The characters "44", a NUL and "x" come back as "44".
        const qsizetype nul = value->text.indexOf(QChar(u'\0'));
        return nul < 0 ? value->text : value->text.left(nul);
    }
    if (value->kind == SettingsStore::StoredKind::Binary && value->bytes.isEmpty())
        return QString();
    return defaultValue;
}

void RestoreWindowPlacement(const SettingsStore& store, const QString& prefix, PlacedWindow* window,
                            bool centre, bool maximise) {
    if (!window)
        return;
    const auto name = [&prefix](const char* suffix) { return prefix + QLatin1String(suffix); };

    WindowPlacement placement;
    const QString lengthText = ReadRegStringDef(store, name("_wpLen"), QString());
    bool found = false;
    // A failed parse sets Length to 0 in place of the struct's 44, so SetPlacement is skipped;
    // `found` tells that case from a stored "0".
    placement.Length = lengthText.trimmed().toInt(&found);
    placement.Flags = ToIntOrZero(ReadRegStringDef(store, name("_wpFlags"), QString()));
    placement.ShowCmd = ToIntOrZero(ReadRegStringDef(store, name("_wpShowCmd"), QString()));
    // Each position falls back to 0 on its own; with a non-zero length the placement is applied
    // all the same.
    placement.MinPosition = QPoint(ReadRegIntegerDef(store, name("_wpMinPoX"), 0),
                                   ReadRegIntegerDef(store, name("_wpMinPoY"), 0));
    placement.MaxPosition = QPoint(ReadRegIntegerDef(store, name("_wpMaxPoX"), 0),
                                   ReadRegIntegerDef(store, name("_wpMaxPoY"), 0));
    placement.NormalLeft = ReadRegIntegerDef(store, name("_wpNorPoL"), 0);
    placement.NormalRight = ReadRegIntegerDef(store, name("_wpNorPoR"), 0);
    placement.NormalTop = ReadRegIntegerDef(store, name("_wpNorPoT"), 0);
    placement.NormalBottom = ReadRegIntegerDef(store, name("_wpNorPoB"), 0);
    if (placement.Length != 0)
        window->SetPlacement(placement);

    // A stored "0" applies nothing but still ends here, without centring or maximising; an empty
    // or unreadable length goes on to both.
    if (found)
        return;
    if (centre) {
        const QSize screen = window->PrimaryScreenSize();
        const QSize size = window->Size();
        // A 720 by 640 window on a 1920 by 1080 screen goes to (600, 220); one larger than the
        // screen gets a negative corner.
        window->MoveTo(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    }
    if (maximise)
        window->ShowMaximized();
}

QRect KeepInsideWorkArea(const QRect& frame, const QRect& workArea) {
    int left = frame.x();
    int top = frame.y();
    // The edge is exclusive, one past the last pixel, unlike QRect::right(). With an area from 0
    // to 1920, a frame 400 wide at 1800 moves to 1520 and ends exactly at the edge.
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    if (left + frame.width() > areaRight)
        left = areaRight - frame.width();
    if (top + frame.height() > areaBottom)
        top = areaBottom - frame.height();
    if (left < workArea.x())
        left = workArea.x();
    if (top < workArea.y())
        top = workArea.y();
    return QRect(QPoint(left, top), frame.size());
}

StoredWindowRect DefaultStoredWindowRect() {
    return {SettingDefault<int>(Setting::WindowPositionLeft), SettingDefault<int>(Setting::WindowPositionTop),
            SettingDefault<int>(Setting::WindowWidth), SettingDefault<int>(Setting::WindowHeight)};
}

// Values are judged one by one, so a bad width does not discard a good position. The defaults are
// passed on unchecked.
StoredWindowRect UsableStoredWindowRect(const StoredWindowRect& stored, const StoredWindowRect& defaults) {
    constexpr int Far = 32767;
    constexpr int LeastSize = 100;
    const auto position = [](int value, int fallback) {
        // The limits themselves are accepted: 32767 stays, 32768 takes the fallback.
        return value < -Far || value > Far ? fallback : value;
    };
    const auto size = [](int value, int fallback) {
        return value < LeastSize || value > Far ? fallback : value;
    };
    return {position(stored.Left, defaults.Left), position(stored.Top, defaults.Top),
            size(stored.Width, defaults.Width), size(stored.Height, defaults.Height)};
}

QRect FitIntoWorkArea(const QRect& client, const QMargins& frame, const QRect& workArea) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // The floor of 1 keeps the client size positive when the margins alone fill the area; the
    // window is then larger than the area and lines up with its left and top edges.
    const QSize size(std::max(1, std::min(client.width(), workArea.width() - frameWidth)),
                     std::max(1, std::min(client.height(), workArea.height() - frameHeight)));
    // With margins of 31 above and 8 elsewhere, a 720 by 640 client at (100, 100) gives a 736 by
    // 679 window at (92, 69). In a 1920 by 700 area it moves up to 21, which puts the client at
    // (100, 52).
    const QRect window(client.left() - frame.left(), client.top() - frame.top(), size.width() + frameWidth,
                       size.height() + frameHeight);
    const QRect inside = KeepInsideWorkArea(window, workArea);
    return QRect(inside.left() + frame.left(), inside.top() + frame.top(), size.width(), size.height());
}

void SaveWindowPlacement(SettingsStore& store, const QString& prefix, const PlacedWindow* window) {
    if (!window)
        return;
    const WindowPlacement placement = window->Placement();
    const auto name = [&prefix](const char* suffix) { return prefix + QLatin1String(suffix); };
    // Needs a name to live until the function returns and span all the writes below; an unnamed
    // temporary would end before the first.
    SettingsStore::NowWritesTogether together(store);
    store.WriteStringNow(name("_wpLen"), QString::number(placement.Length));
    store.WriteStringNow(name("_wpFlags"), QString::number(placement.Flags));
    // The window's own ShowCmd is dropped, so a later restore passes 1 whatever state the window
    // was saved in.
    store.WriteStringNow(name("_wpShowCmd"), QStringLiteral("1"));
    store.WriteIntegerNow(name("_wpMinPoX"), placement.MinPosition.x());
    store.WriteIntegerNow(name("_wpMinPoY"), placement.MinPosition.y());
    store.WriteIntegerNow(name("_wpMaxPoX"), placement.MaxPosition.x());
    store.WriteIntegerNow(name("_wpMaxPoY"), placement.MaxPosition.y());
    store.WriteIntegerNow(name("_wpNorPoL"), placement.NormalLeft);
    store.WriteIntegerNow(name("_wpNorPoR"), placement.NormalRight);
    store.WriteIntegerNow(name("_wpNorPoT"), placement.NormalTop);
    store.WriteIntegerNow(name("_wpNorPoB"), placement.NormalBottom);
}

} // namespace zembrix
