#pragma once
// The link and send menus of the detail panel's document buttons and of its online-search
// label: each sends its caption and link to the clipboard, a mail or a browser (the item's
// target), copies the bare link, and shows the link's QR code in its "QR-Code" sub-menu. Every
// link is read (or rebuilt) when the item runs, so a menu always serves the product shown.
#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zembrix {

class LinkHandOver;
class OnlinePanel;
class ProgramState;
class TCopyCommands;
class TQRMenus;

// The links the menus send, in the order of their menus.
enum class TLinkKind {
    DataSheet,
    RelDataSheet,
    UserManual,
    SpareParts,
    Accessories,
    Documentation,
    CAD,
    Add2Basket,
    ProductCompare,
    Search,          // the product page (`LabelSearch`)
    OnlineSearchFor, // the support portal's search (`LabelSearchSP`)
};

// The send targets of the items, by the prefix of their names (the target of
// `LinkHandOver::SendLinkToTarget`): Copy 0, Outlook 1, FF 2, CH 3, IE 4, ED 7.
struct TSendTarget {
    const char* Prefix;
    int Target;
};
inline constexpr TSendTarget SendTargets[] = {{"Copy", 0}, {"Outlook", 1}, {"FF", 2},
                                              {"CH", 3},   {"IE", 4},      {"ED", 7}};

class TLinkMenus : public QObject {
    Q_OBJECT
public:
    TLinkMenus(ProgramState& state, TCopyCommands& commands, OnlinePanel& online, LinkHandOver& links,
               TQRMenus& qr, QWidget* window);

    // Fills the menus of the panel's controls; `controlMenu` gives the menu of a button or a
    // label by its name (nullptr: the control is missing, its menu is left out).
    void Attach(const std::function<QMenu*(const QString& control)>& controlMenu);

    // The send command of a kind (`CopyDataSheet_Click`, …, `CopySearchClick`,
    // `CopyOnlineSearchForClick`): its caption and link to `target`.
    void SendLink(TLinkKind kind, int target);
    // The link a kind's commands use, rebuilt and stored in its label where the command does so.
    QString Link(TLinkKind kind);
    // The bare link as plain text, not own (`CopyLinkDataSheetClick`, …).
    void CopyLink(TLinkKind kind);

    // The item of that name in these menus; nullptr for another name.
    QAction* Item(const QString& name) const { return items_.value(name); }

private:
    QString Caption(TLinkKind kind) const;
    void AddItems(QMenu* menu, TLinkKind kind);
    QAction* NewItem(QMenu* menu, const QString& name, const std::function<void()>& run);
    void UpdateSearchCaptions();

    ProgramState& state_;
    TCopyCommands& commands_;
    OnlinePanel& online_;
    LinkHandOver& links_;
    TQRMenus& qr_;
    QWidget* window_;
    QHash<QString, QAction*> items_;
};

} // namespace zembrix
