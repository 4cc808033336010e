#pragma once
// Button texts that hold a character no installed font can draw: such a button shows an empty
// box where the character should be.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace zembrix::test {

inline QStringList UndrawableButtonTexts(const QWidget& root) {
    QStringList undrawable;
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        const QFontMetrics metrics(button->font());
        for (const char32_t c : button->text().toUcs4()) {
            if (c != u'\n' && !metrics.inFontUcs4(c)) {
                undrawable << button->objectName() + QStringLiteral(": ") + button->text();
                break;
            }
        }
    }
    return undrawable;
}

} // namespace zembrix::test
