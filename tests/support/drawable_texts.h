#pragma once
// Texts that hold a character no installed font can draw: a button, a menu item or a list line
// with such a text shows an empty box where the character should be.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace zembrix::test {

// Whether every character of `text` is drawn by `font` or the fonts it falls back on.
inline bool Drawable(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4())
        if (c != u'\n' && c != u'\t' && !metrics.inFontUcs4(c))
            return false;
    return true;
}

// The texts of `texts` (by name) that `font` cannot draw whole, as "name: text".
inline QStringList UndrawableTexts(const QMap<QString, QString>& texts, const QFont& font) {
    QStringList undrawable;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (!Drawable(it.value(), font))
            undrawable << it.key() + QStringLiteral(": ") + it.value();
    return undrawable;
}

inline QStringList UndrawableButtonTexts(const QWidget& root) {
    QStringList undrawable;
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
        undrawable << UndrawableTexts({{button->objectName(), button->text()}}, button->font());
    return undrawable;
}

} // namespace zembrix::test
