#pragma once
// Menus opened from the keyboard, as on the desktop the program comes from: Shift+F10 opens the
// focused control's context menu as the menu key does, and a focused tool button with a
// drop-down opens that drop-down on Alt+Down, the menu key or Shift+F10 (Space still presses the
// button itself). An event filter on the application, so every window's controls answer alike.
#include <QObject>

namespace zembrix {

class KeyboardMenus : public QObject {
    Q_OBJECT
public:
    explicit KeyboardMenus(QObject* parent = nullptr);
    ~KeyboardMenus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zembrix
