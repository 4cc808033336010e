#pragma once
// Line colours as the exports write them: the stored colour (0x00BBGGRR, or a system colour
// 0xFF000000 + index) as RGB, and the strong legend colour of a pale line colour.
#include <QColor>

namespace zembrix {

// The colour as red, green and blue. A system colour is the desktop's default for its index
// (the button face is #F0F0F0), so a file shows the same colour wherever it is made.
QColor ExportColour(quint32 colour);

// The legend colour of a line colour: core range $FCF8F2 -> $DC9100, stroke $F0F7FF -> $0096FF,
// configurable $F7FFF0 -> $3C9600, outdated $F3EBFF -> $1900D0; any other colour is itself.
quint32 LegendColourOf(quint32 colour);

} // namespace zembrix
