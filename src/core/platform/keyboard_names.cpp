/*
 * Chooses the Ctrl key's label by language: DesktopKeyboardNames finds the current input language
 * and CtrlKeyNameForLanguage maps its code.
 */
#include "core/platform/keyboard_names.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

namespace zembrix {

QString CtrlKeyNameForLanguage(const QString& languageCode) {
    // German keyboards label the key "Strg" (Steuerung); the others keep "Ctrl".
    if (languageCode.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Strg");
    return QStringLiteral("Ctrl");
}

QString DesktopKeyboardNames::CtrlKeyName() const {
    QLocale locale = QLocale::system();
    // Without a GUI application, or any application, the cast gives null and the system locale
    // stands.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        locale = QGuiApplication::inputMethod()->locale();
    return CtrlKeyNameForLanguage(QLocale::languageToCode(locale.language()));
}

} // namespace zembrix
