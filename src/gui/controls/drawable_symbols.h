#pragma once
// Symbols in captions that the installed fonts may lack: where no font can draw such a symbol,
// the text shows a stand-in of like shape instead of the empty box the font would draw. Only
// what is drawn changes; the captions and stored texts keep their own characters.
#include <QFont>
#include <QString>

namespace zembrix {

// `text` with each symbol that `font` (and the fonts it falls back on) cannot draw replaced by
// its stand-in; unchanged when every character can be drawn.
QString DrawableSymbols(const QString& text, const QFont& font);

} // namespace zembrix
