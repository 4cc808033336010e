#pragma once
// The picture a control's parent shows under the control: its background and its own painting,
// without any sibling or child widget. Controls that paint off-screen lay it first so that their
// rounded corners and translucent parts show what lies behind them.
#include <QImage>

class QWidget;

namespace zembrix {

// Draws into target, whose (0, 0) is the widget's top-left corner, what widget's parent shows
// there; without a parent, the widget's own window colour.
void RenderParentBackground(const QWidget& widget, QImage& target);

} // namespace zembrix
