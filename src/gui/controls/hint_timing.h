#pragma once
// The program's hint timing: a hint shows at once and hides after five seconds, for every
// window of the program.
class QApplication;
class QObject;
class QStyle;

namespace zembrix {

inline constexpr int HintPause = 0;        // ms before a hint shows
inline constexpr int HintHidePause = 5000; // ms a hint stays

// The application's style with the hint pause, and the filter that shows each hint for
// HintHidePause. Call once, after the QApplication is made.
void InstallHintTiming(QApplication& app);

// The program style's answer to a hint-timing style hint (for tests).
int HintStyleHint(int styleHint);

// The filter alone (for tests): shows a widget's hint for HintHidePause.
QObject* NewHintTimingFilter(QObject* parent);

} // namespace zembrix
