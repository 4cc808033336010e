#pragma once
// Text the user typed or pasted, shown inside the program's own captions.
#include <QList>
#include <QString>
#include <QStringList>

namespace zembrix {

// The text between Unicode isolates (FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE) when it
// holds a right-to-left or directional formatting character, so that it cannot reorder the
// caption around it; any other text unchanged. For captions and the shown text of links only,
// never for a link's address.
QString IsolateUserText(const QString& text);

// The lines of a text from a service or a file as a cell or a label shows them (the lines end at
// LF or CR LF, and stand joined by LF): a line that opens an embedding, an override or an isolate
// without closing it gets it closed at its end (POP DIRECTIONAL FORMATTING, POP DIRECTIONAL
// ISOLATE). A cell or a label lays out its lines as one paragraph, where such a run would also
// reverse or reorder the lines after it. Every other line is kept as it is, so a right-to-left
// line is drawn as before and no character is added that the font may lack.
QString CloseDirectionalRunsPerLine(const QString& text);

// The text as a menu item, a button or a check box draws it whole: each "&" doubled, so that
// none marks the next character as the item's shortcut (drawn underlined, the "&" not drawn).
// For a caption that holds a text of the user's, a list's name or a catalogue text.
QString LiteralAmpersands(const QString& text);

// The text a menu item's caption shows, for a list that draws the caption itself: "&&" is one
// "&", and a single "&" (which marks the shortcut) is not drawn.
QString ShownMenuText(const QString& caption);

// The text as a search field takes it, typed or pasted: without control characters (category
// Cc: C0, DEL and C1), which draw as boxes, and without the invisible format characters
// (category Cf: soft hyphen, zero-width space and joiners, directional marks, word joiner, byte
// order mark) that a text copied from a mail or a PDF carries between the characters of a part
// number; with them the field would show exactly the part number and find nothing. Full-width
// forms become ASCII (`FoldFullWidthForms`).
QString SearchFieldText(const QString& text);

// The text with the full-width forms of the ASCII characters (U+FF01 to U+FF5E, as East Asian
// input methods and documents write digits, letters and dashes) and the ideographic space
// (U+3000) as the ASCII characters they stand for; every other character unchanged.
QString FoldFullWidthForms(const QString& text);

// The text as a message box shows it safely: each control character (C0, DEL, C1) but the tab
// and the line breaks, and each directional mark, embedding, override or isolate, as its escape
// ("\x00", "\x1B", "\u202E"), and a lone surrogate as U+FFFD. Such characters in a quoted server
// answer or file text would draw as boxes, cut the message short or reorder it.
QString VisibleControlCharacters(const QString& text);

// A window's title made of a text that may hold line breaks, such as a button's hint (its caption
// and a note on a line below). A title bar has one line and draws a line break as a box: the
// lines stand side by side, one blank between them.
QString OneLineTitle(const QString& text);

// The names of a message's subjects (lines, products): all of them up to `shown`, else the first
// `shown` and how many more ("1, 2, 3 and 299,997 more"), so that a message about a long list
// keeps its point within what a message box shows.
QString FewNamed(const QStringList& names, qsizetype shown = 10);
QString FewNamed(const QList<int>& numbers, qsizetype shown = 10);

} // namespace zembrix
