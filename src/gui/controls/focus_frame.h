#pragma once
// The keyboard focus of a control that draws none of its own (a label the keyboard reaches): a
// focus frame along its edges while it has the focus, drawn by the style over what the control
// draws. The control keeps its size and its look otherwise.
class QWidget;

namespace zembrix {

void DrawFocusFrame(QWidget* control);

} // namespace zembrix
