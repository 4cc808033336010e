#pragma once
// HTML escaping: the one place where text is made safe to stand in HTML, as element content or
// as a quoted attribute value. Every builder of HTML uses these.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zembrix {

// The text with "&", "<", ">", "\"" and "'" written as character references.
QString HtmlEscape(QStringView text);

// HtmlEscape, and every line break (CR LF, CR or LF) written as "<br>".
QString HtmlEscapeLines(QStringView text);

// A complete HTML document around an HTML fragment given as UTF-8 bytes: it declares UTF-8, so
// a reader of the document decodes the fragment's bytes as they were meant.
QByteArray HtmlDocument(const QByteArray& fragmentUtf8);

} // namespace zembrix
