#pragma once
// HTML escaping: the one place where text is made safe to stand in HTML, as element content or
// as a quoted attribute value. Every builder of HTML uses these.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringView>

namespace zembrix {

// The text with "&", "<", ">", "\"" and "'" written as character references.
QString HtmlEscape(QStringView text);

// HtmlEscape, and every line break (CR LF, CR or LF) written as "<br>".
QString HtmlEscapeLines(QStringView text);

// The colour as HTML writes it: "#" and two upper-case hexadecimal digits each for red, green and
// blue ("#F3F3F3"). Every HTML table that paints cells uses this.
QString ColorToHtml(const QColor& colour);

// A complete HTML document around an HTML fragment given as UTF-8 bytes: it declares UTF-8, so
// a reader of the document decodes the fragment's bytes as they were meant. A fragment that is
// a body of its own or a whole document is merged into it: one <html>, one <head>, one <body>.
QByteArray HtmlDocument(const QByteArray& fragmentUtf8);

} // namespace zembrix
