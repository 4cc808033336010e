/*
 * Puts the keyboard's own name for the Ctrl key into Qt's shortcut texts. InstallShortcutKeyNames
 * reads that name once and hands it to a translator, whose answer for Qt's "Ctrl" lookup comes
 * from LocalizedShortCutText.
 */
#include "core/settings/menu_shortcut_texts.h"

#include "core/platform/keyboard_names.h"

#include <QCoreApplication>
#include <cstring>

namespace zembrix {

QString LocalizedShortCutText(const QString& shortcutText, const QString& ctrlKeyName) {
    const qsizetype at = shortcutText.indexOf(QLatin1String("Ctrl"));
    if (at < 0 || ctrlKeyName.isEmpty())
        return shortcutText;
    QString text = shortcutText;
    // The 4 is the length of "Ctrl": with "Strg", "Ctrl+S" becomes "Strg+S".
    text.replace(at, 4, ctrlKeyName);
    return text;
}

ShortcutKeyNameTranslator::ShortcutKeyNameTranslator(QString ctrlKeyName, QObject* parent)
    : QTranslator(parent), ctrlKeyName_(std::move(ctrlKeyName)) {}

QString ShortcutKeyNameTranslator::translate(const char* context, const char* sourceText, const char*,
                                             int) const {
    // Qt asks for the modifier names one by one; only the Ctrl part changes.
    if (context && sourceText && std::strcmp(context, "QShortcut") == 0 &&
        std::strcmp(sourceText, "Ctrl") == 0)
        return LocalizedShortCutText(QStringLiteral("Ctrl"), ctrlKeyName_);
    // A null string means "no translation here", so Qt goes on to the other translators and
    // finally the source text.
    return {};
}

ShortcutKeyNameTranslator* InstallShortcutKeyNames(QCoreApplication& app, const KeyboardNames& keyboard) {
    const QString name = keyboard.CtrlKeyName();
    if (name.isEmpty() || name == QLatin1String("Ctrl"))
        return nullptr;
    // The name is copied in, so a later keyboard change does not reach this translator.
    auto* translator = new ShortcutKeyNameTranslator(name, &app);
    app.installTranslator(translator);
    return translator;
}

} // namespace zembrix
