#include "core/text/user_text.h"
#include <QList>
#include <QRegularExpression>

namespace zembrix {

namespace {

bool ChangesDirection(char32_t c) {
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString IsolateUserText(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (ChangesDirection(c))
            return QChar(0x2068) + text + QChar(0x2069);
    return text;
}

QString CloseDirectionalRunsPerLine(const QString& text) {
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (QString& line : lines) {
        // The runs the line leaves open, innermost last: true for an isolate. A PDF closes the
        // innermost embedding or override unless an isolate is open inside it; a PDI closes the
        // innermost isolate and whatever is open inside it.
        QList<bool> open;
        for (const QChar c : line) {
            switch (c.unicode()) {
            case 0x202A: // LRE
            case 0x202B: // RLE
            case 0x202D: // LRO
            case 0x202E: // RLO
                open.append(false);
                break;
            case 0x202C: // PDF
                if (!open.isEmpty() && !open.last())
                    open.removeLast();
                break;
            case 0x2066: // LRI
            case 0x2067: // RLI
            case 0x2068: // FSI
                open.append(true);
                break;
            case 0x2069: // PDI
                if (open.contains(true)) {
                    while (!open.takeLast()) {
                    }
                }
                break;
            default:
                break;
            }
        }
        while (!open.isEmpty())
            line += open.takeLast() ? QChar(0x2069) : QChar(0x202C);
    }
    return lines.join(u'\n');
}

QString LiteralAmpersands(const QString& text) {
    QString literal = text;
    return literal.replace(u'&', QStringLiteral("&&"));
}

QString ShownMenuText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

QString FoldFullWidthForms(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return folded;
}

QString SearchFieldText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : FoldFullWidthForms(text))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            kept += c;
    return kept;
}

namespace {

// A character that draws as a box or as nothing, or moves the text around it: a control
// character (C0, DEL, C1) and the directional marks, embeddings, overrides and isolates.
bool IsInvisibleControl(char16_t c) {
    return QChar::category(char32_t(c)) == QChar::Other_Control || c == 0x061C || c == 0x200E ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString VisibleControlCharacters(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            shown += QChar(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown += text[i];
            shown += text[++i];
        } else if (QChar::isSurrogate(c)) {
            shown += QChar(QChar::ReplacementCharacter);
        } else if (IsInvisibleControl(c)) {
            const QString hex = QString::number(int(c), 16).toUpper();
            shown += c <= 0xFF ? QStringLiteral("\\x") + hex.rightJustified(2, u'0')
                               : QStringLiteral("\\u") + hex.rightJustified(4, u'0');
        } else {
            shown += QChar(c);
        }
    }
    return shown;
}

namespace {

// The first `shown` of `count` names, each made by `name` from its index, and how many more.
template <typename Name> QString FirstNamed(qsizetype count, qsizetype shown, Name name) {
    QStringList names;
    for (qsizetype i = 0; i < count && i < shown; ++i)
        names << name(i);
    QString text = names.join(QStringLiteral(", "));
    if (count > shown)
        text += QStringLiteral(" and %L1 more").arg(count - shown);
    return text;
}

} // namespace

QString FewNamed(const QStringList& names, qsizetype shown) {
    return FirstNamed(names.size(), shown, [&names](qsizetype i) { return names[i]; });
}

QString FewNamed(const QList<int>& numbers, qsizetype shown) {
    return FirstNamed(numbers.size(), shown, [&numbers](qsizetype i) { return QString::number(numbers[i]); });
}

QString OneLineTitle(const QString& text) {
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QString title = text;
    return title.replace(lineBreaks, QStringLiteral(" "));
}

} // namespace zembrix
