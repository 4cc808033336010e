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

QString LiteralAmpersands(const QString& text) {
    QString literal = text;
    return literal.replace(u'&', QStringLiteral("&&"));
}

QString WithoutControlCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (c.category() != QChar::Other_Control)
            kept += c;
    return kept;
}

QString OneLineTitle(const QString& text) {
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QString title = text;
    return title.replace(lineBreaks, QStringLiteral(" "));
}

} // namespace zembrix
