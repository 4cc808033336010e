#pragma once
// Menu shortcut texts with the keyboard's own name for the Ctrl key ("Strg+S" on a German
// keyboard). Qt builds every shortcut text through its translation of the word "Ctrl"; a
// translator that answers that one word with the keyboard's name changes exactly the Ctrl
// part of every menu's shortcut text, and nothing else.
#include <QString>
#include <QTranslator>

class QCoreApplication;

namespace zembrix {

class KeyboardNames;

// The shortcut text with its first "Ctrl" (case-sensitive) replaced by `ctrlKeyName`; a text
// without Ctrl, or an empty name, leaves it unchanged.
QString LocalizedShortCutText(const QString& shortcutText, const QString& ctrlKeyName);

class ShortcutKeyNameTranslator final : public QTranslator {
public:
    explicit ShortcutKeyNameTranslator(QString ctrlKeyName, QObject* parent = nullptr);
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
    const QString& CtrlKeyName() const { return ctrlKeyName_; }

private:
    QString ctrlKeyName_;
};

// Installs the translator for the whole run (owned by the application object). Nothing is
// installed when the keyboard calls the key "Ctrl" anyway.
ShortcutKeyNameTranslator* InstallShortcutKeyNames(QCoreApplication& app, const KeyboardNames& keyboard);

} // namespace zembrix
