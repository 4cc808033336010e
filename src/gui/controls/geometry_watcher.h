#pragma once
// Layout that follows another widget's place and size.
#include <functional>

class QObject;
class QWidget;

namespace zembrix {

// Calls `onChange` whenever `watched` is resized, moved or shown, for as long as `context` lives
// (the watch goes with it, so `onChange` may use what `context` owns).
void WatchGeometry(QWidget* watched, QObject* context, std::function<void()> onChange);

} // namespace zembrix
