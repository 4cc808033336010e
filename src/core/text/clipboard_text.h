#pragma once
// The text the clipboard monitor takes from the clipboard: how much of it is read, and how it is
// cleaned before it is looked up. The QuickAdd dialog and the local CAD hand-over clean their
// texts the same way.
#include <QString>

namespace zembrix {

// The clipboard text the monitor reads: empty when the text is shorter than 1 or longer than
// 398 UTF-16 units (its terminated block would be under 4 or over 799 bytes); else the text cut
// at its first NUL.
QString ClipboardTextToRead(const QString& clipboardText);

// When the first TAB stands within the first five characters, everything up to and including
// it is dropped (a short prefix column such as a position number); then only the characters 32
// to 127, TAB, LF and CR remain, in their order.
QString CleanClipboardText(const QString& text);

// The text as the clipboard monitor looks it up: cleaned, every white-space character removed,
// trimmed, every "(" and ")" removed. Customer keys are compared in this form too.
QString ClipboardSearchText(const QString& raw);

} // namespace zembrix
