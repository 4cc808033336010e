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

QByteArray HtmlDocument(const QByteArray& fragmentUtf8) {
    return QByteArrayLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>") +
           fragmentUtf8 + QByteArrayLiteral("</body></html>\r\n");
}

QString ColorToHtml(const QColor& colour) {
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace zembrix
