#pragma once
// The automation tool buttons and their menus: clipboard monitoring with the reactions to a hit
// and the automatic actions (`BtnClipBrdMonitoring`, `PopupMenuActionOnClipboard`), the Return
// actions (`ButtonActionOnReturn`, `PopupMenuActionOnReturn`) and the F-key actions
// (`ToolButton7`, `PopupMenuActionOnF`). The menu items are QActions named as the program's
// design names them, so the language switch labels them; each action runs its command through
// the hooks of `ProgramHooks::Actions`, and an item whose command is not built is disabled.
#include "core/settings/quick_actions.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;

namespace zembrix {

class ProgramState;
class SettingsStore;

// What the F-key action menus offer besides the fixed items; the main window gives it when the
// menus are built.
struct TFKeyMenuChoices {
    QStringList Languages;                                     // the entries of `LanguageCB`
    QList<QPair<int, QString>> QuickStarts;                    // visible quick-start buttons: number, hint
    // The basket targets the settings dialog shows, with their captions there.
    bool OspShown = false, OlsShown = false, CpqShown = false;
    QString OspCaption, OlsCaption, CpqCaption;
};

class AutomationPanel : public QWidget {
    Q_OBJECT
public:
    explicit AutomationPanel(ProgramState& state, QWidget* parent = nullptr);

    // --- Settings
    // At creation: the check marks of the clipboard and Return menus, then the parents' marks.
    void ReadSettings(const SettingsStore& store);
    // At the first activation: monitoring and Return actions on or off, and the buttons' images.
    void ReadActivationSettings(const SettingsStore& store);
    // At close: every check mark and the F-key choices.
    void SaveSettings(SettingsStore& store) const;
    void SaveFKeyActions(SettingsStore& store) const;

    // --- Clipboard menu
    // The parents' check marks follow their children.
    void ActionOnClipboard();
    // The images of the monitoring and Return buttons.
    void UpdateAutomationButtons();
    bool Checked(const QString& item) const;
    void SetChecked(const QString& item, bool checked);
    // Runs the automatic actions whose items are checked, in their order. What an action raises
    // ends the run and is raised to the caller.
    void RunClipboardActions();

    // --- Return
    // Runs the checked Return actions in their order, unless Return actions are off. What an
    // action raises ends the sequence and is raised to the caller.
    void RunReturnActions();

    // --- F-keys
    // Each F-key's action menu holds its action items `FKeyAction`<tag> in the sub-menus of
    // their groups (`FKeyProduct`, `FKeyPartsList`, `FKeyOpen`, `FKeyCopy`, `FKeyQuickStart`,
    // `FKeySettings`) and, last, the no-action item `FKeyNoAction`.
    // At the first activation: the twelve action menus from the stored tags.
    void BuildFKeyMenus(const SettingsStore& store, const TFKeyMenuChoices& choices);
    // The action menus again in the captions of the language shown, the choices kept.
    void RelabelFKeyMenus(const TFKeyMenuChoices& choices);
    // Click handler of the action items (nullptr: only the captions of the F-keys).
    void SetFMenuCaptions(QAction* sender = nullptr);
    // Runs F-key n's action (1..12); a failure is dropped.
    void RunFKeyAction(int n);
    // The tag chosen for F-key n (200: none).
    int FKeyTag(int n) const;
    // The action item of F-key n with `tag`, or nullptr (its menu's items are made first).
    QAction* FKeyItem(int n, int tag);

    // The delivery-date items of the clipboard and Return actions take the delivery-date
    // button's caption ("Shipping date [United States]").
    void SetDeliveryDateCaption(const QString& caption);

    QMenu* PopupMenuActionOnClipboard() const { return menuClipboard_; }
    QMenu* PopupMenuActionOnReturn() const { return menuReturn_; }
    QMenu* PopupMenuActionOnF() const { return menuF_; }

private:
    QAction* AddItem(QMenu* menu, const QString& name, bool checkable = true);
    QMenu* AddSubMenu(QMenu* menu, const QString& name);
    void BuildClipboardMenu();
    void BuildReturnMenu();
    // The entries every F-key action menu shows, with the captions of each tag.
    void BuildFKeyMenuLayout(const TFKeyMenuChoices& choices);
    // F-key n's action menu, empty until it is first opened.
    void BuildFKeyActionMenu(int n);
    void FillFKeyActionMenu(int n);
    QAction* AddFKeyMenuItem(int n, QMenu* parent, const QString& caption, int tag);
    // Commands whose hook is empty are disabled (their check marks stay).
    void UpdateAvailability();
    bool Available(int tag) const;
    void RunCommand(QuickCommand command) const;
    QString Caption(const QString& target, bool hint = false) const;

    ProgramState& state_;
    QToolButton* btnClipBrdMonitoring_ = nullptr;
    QToolButton* buttonActionOnReturn_ = nullptr;
    QToolButton* toolButton7_ = nullptr;
    QMenu* menuClipboard_ = nullptr;
    QMenu* menuReturn_ = nullptr;
    QMenu* menuF_ = nullptr;
    QHash<QString, QAction*> items_; // the clipboard and Return items by name
    QAction* atAddto_ = nullptr;
    QAction* doDirectlyOpen_ = nullptr;
    QAction* cbCopyBack_ = nullptr;
    QAction* retCopyToClip_ = nullptr;

    struct FKey {
        QAction* Item = nullptr;       // `F1` .. `F12`
        QPointer<QMenu> Menu;          // its action menu
        QActionGroup* Group = nullptr; // the action items and the no-action item, one chosen;
                                       // made when the menu is filled
        int Tag = NoFKeyAction;
        bool NoActionChosen = false;       // the no-action item was chosen (its caption is shown)
        QHash<int, QAction*> Items;        // action items by tag, once the menu is filled
    };
    std::array<FKey, FKeyCount> fkeys_;
    struct FKeyMenuEntry {
        enum Kind { Group, Item, Separator } What;
        QString Caption;
        int Tag;
        QString Name; // a group's: the object name of its sub-menu
    };
    std::vector<FKeyMenuEntry> fkeyLayout_;
    QHash<int, QPair<QString, QString>> fkeyCaptions_; // group and item caption by tag
    QString noActionCaption_;
};

} // namespace zembrix
