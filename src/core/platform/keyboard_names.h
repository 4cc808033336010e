#pragma once
// The keyboard layout's own names of keys, for menu shortcut texts. Tests put a fake in its
// place.
#include <QString>

namespace zembrix {

class KeyboardNames {
public:
    virtual ~KeyboardNames() = default;
    // The name of the left Ctrl key on the current keyboard layout ("Strg" on a German one).
    virtual QString CtrlKeyName() const = 0;
};

// The name by the language of the keyboard input locale (the input method's locale when a
// GUI application runs, else the system locale).
class DesktopKeyboardNames final : public KeyboardNames {
public:
    QString CtrlKeyName() const override;
};

// The Ctrl key's name on keyboards of a language ("de" gives "Strg"); "Ctrl" for the others.
QString CtrlKeyNameForLanguage(const QString& languageCode);

} // namespace zembrix
