#include "core/text/html_text.h"

namespace zembrix {

QString HtmlEscape(QStringView text) {
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            result += QLatin1String("&amp;");
            break;
        case u'<':
            result += QLatin1String("&lt;");
            break;
        case u'>':
            result += QLatin1String("&gt;");
            break;
        case u'"':
            result += QLatin1String("&quot;");
            break;
        case u'\'':
            result += QLatin1String("&#39;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString HtmlEscapeLines(QStringView text) {
    QString result = HtmlEscape(text);
    result.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    result.replace(u'\r', QLatin1String("<br>"));
    result.replace(u'\n', QLatin1String("<br>"));
    return result;
}

namespace {

// Where the start tag `<name` begins in `lower` (the HTML in lower case) from `from` on: the
// name followed by ">", "/" or a blank, so that "<b" never finds "<body>"; -1 when there is none.
qsizetype FindStartTag(const QByteArray& lower, const char* name, qsizetype from = 0) {
    const QByteArray open = QByteArray("<") + name;
    for (qsizetype at = lower.indexOf(open, from); at >= 0; at = lower.indexOf(open, at + 1)) {
        const qsizetype next = at + open.size();
        if (next >= lower.size())
            return -1;
        const char c = lower[next];
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return at;
    }
    return -1;
}

// The end of the tag that starts at `at` (just past its ">"); -1 when it is not closed.
qsizetype TagEnd(const QByteArray& lower, qsizetype at) {
    const qsizetype close = lower.indexOf('>', at);
    return close < 0 ? -1 : close + 1;
}

} // namespace

QByteArray HtmlDocument(const QByteArray& fragmentUtf8) {
    // A builder may hand over its HTML inside a body of its own ("<body>...</body>") or as a
    // complete document. A second <html> or <body> inside the body is no longer one document:
    // a parser reports it as misplaced and drops it, and what it held (the head's styles) is
    // lost. Such HTML gives its head to the document's head and its body, with whatever stands
    // after its end, to the document's body.
    QByteArray head;
    QByteArray body = fragmentUtf8;
    const QByteArray lower = fragmentUtf8.toLower();
    const qsizetype bodyTag = FindStartTag(lower, "body");
    const qsizetype bodyStart = bodyTag < 0 ? -1 : TagEnd(lower, bodyTag);
    if (bodyStart >= 0) {
        if (const qsizetype headTag = FindStartTag(lower.left(bodyTag), "head"); headTag >= 0) {
            const qsizetype headStart = TagEnd(lower, headTag);
            const qsizetype headEnd = lower.indexOf("</head>", headStart);
            if (headStart >= 0 && headEnd >= headStart && headEnd < bodyTag)
                head = fragmentUtf8.mid(headStart, headEnd - headStart);
        }
        qsizetype bodyEnd = lower.lastIndexOf("</body>");
        QByteArray after;
        if (bodyEnd < bodyStart) {
            bodyEnd = fragmentUtf8.size();
        } else {
            after = fragmentUtf8.mid(bodyEnd + 7);
            const QByteArray afterLower = after.trimmed().toLower();
            if (afterLower.startsWith("</html>"))
                after = after.trimmed().mid(7);
        }
        body = fragmentUtf8.mid(bodyStart, bodyEnd - bodyStart) + after;
    }
    return QByteArrayLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">") + head +
           QByteArrayLiteral("</head><body>") + body + QByteArrayLiteral("</body></html>\r\n");
}

QString ColorToHtml(const QColor& colour) {
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace zembrix
