/*
 * Builds the pop-up menus that copy texts, links and pictures from the detail panel, and decides
 * when a click on a label opens one. The constructor creates the menus once and files each menu
 * and item under its object name; later code finds them by that name, so the names must match
 * exactly. Just before a menu opens, its aboutToShow handler refreshes captions and visibility
 * from the current state. A chosen item then mostly calls `TCopyCommands`, while double clicks and
 * some alternatives write to the clipboard directly. Single and double clicks on a label are told
 * apart by a timer and a record of the last double click.
 */
#include "gui/details/copy_menus.h"

#include "core/details/copy_texts.h"
#include "core/services/exchange_guard.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/text/user_text.h"
#include "gui/details/copy_commands.h"
#include "gui/details/online_panel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace zembrix {

namespace {

// The labels and their menus.
QString MenuOfLabel(const QString& label) {
    // An empty result means the label has no menu; `LabelClick` relies on that to ignore the
    // click.
    if (label == u"LabelPartNo")
        return QStringLiteral("PopupMenuCopyPartNo");
    if (label == u"LabelTypeCode")
        return QStringLiteral("PopupMenuCopyTypeCode");
    if (label == u"LabelDESCRIPTION")
        return QStringLiteral("PopupMenuCopyDescription");
    // Column 1 is matched by its full name because its menu carries no number, unlike those of
    // columns 2 to 9.
    if (label == u"Label_Add_Info1")
        return QStringLiteral("PopupMenuCopyAddInfo");
    if (label.startsWith(u"Label_Add_Info")) {
        // The prefix is 14 characters long, so "Label_Add_Info4" leaves "4" and gives column 4. A
        // rest that is no number becomes 0 and is turned down by the range check below.
        const int column = label.mid(14).toInt();
        if (column >= 2 && column <= 9)
            return QStringLiteral("PopupMenuCopyAddInfo%1").arg(column);
    }
    return {};
}

// Must give the same names in the constructor and in `PopupMenuCopyAddInfoPopup`, which finds the
// items again through them. Column 1 has no number: 1 gives "MenuItemCopyAddInfo", 4 gives
// "MenuItemCopyAddInfo4".
QString AddInfoItemName(int column) {
    return column == 1 ? QStringLiteral("MenuItemCopyAddInfo") : QStringLiteral("MenuItemCopyAddInfo%1").arg(column);
}

} // namespace

TCopyMenus::TCopyMenus(ProgramState& state, ShownProduct& shown, TCopyCommands& commands, OnlinePanel& online,
                       QWidget* window)
    : QObject(window), state_(state), shown_(shown), commands_(commands), online_(online), window_(window) {
    using I = TIdentityCommand;
    // Makes the handler of an identity item. The command is captured by value, since the handler
    // runs long after the constructor has returned.
    const auto identity = [this](I command) { return [this, command] { commands_.CopyIdentity(command); }; };

    QMenu* partNo = NewMenu(QStringLiteral("PopupMenuCopyPartNo"));
    NewItem(partNo, QStringLiteral("CopyPartNoToClipboard"), identity(I::PartNo));
    NewItem(partNo, QStringLiteral("CopyPartNoandTypeToClipboard"), identity(I::PartNoAndType));
    NewItem(partNo, QStringLiteral("CopyPartNoandTypeAndRestToClipboard"), identity(I::PartNoAndTypeAndRest));
    connect(partNo, &QMenu::aboutToShow, this, &TCopyMenus::PopupMenuCopyPartNoPopup);

    QMenu* type = NewMenu(QStringLiteral("PopupMenuCopyTypeCode"));
    NewItem(type, QStringLiteral("CopyTypeCodeToClipboard"), identity(I::TypeCode));
    NewItem(type, QStringLiteral("CopyTypeCodeShortToClipboard"),
            [this] { commands_.CopyTypeCodeShortToClipboardClick(); });
    NewItem(type, QStringLiteral("CopyTypeAndPartNoToClipboard"), identity(I::TypeAndPartNo));
    NewItem(type, QStringLiteral("CopyTypeAndPartNoAndRestToClipboard"), identity(I::TypeAndPartNoAndRest));
    // The ident codes as typed, as a match code (internal users) and in lines for SAP (internal users).
    type->addSeparator();
    NewItem(type, QStringLiteral("ID1CopyCode"), [this] { commands_.ID1CopyCodeClick(); });
    NewItem(type, QStringLiteral("CopyID1MatchCode"), [this] { commands_.CopyID1MatchCodeClick(); });
    NewItem(type, QStringLiteral("CopyIDforSAP"), [this] { commands_.CopyIDforSAPClick(); });
    connect(type, &QMenu::aboutToShow, this, &TCopyMenus::PopupMenuCopyTypeCodePopup);

    QMenu* description = NewMenu(QStringLiteral("PopupMenuCopyDescription"));
    NewItem(description, QStringLiteral("CopyDescriptionToClipboard"), [this] { commands_.CopySMCToClipboardClick(1); });
    // `tag` is captured by value, so each item keeps its own number. Tag 1 is the item above,
    // which has a name of its own.
    for (int tag = 2; tag <= 5; ++tag)
        NewItem(description, QStringLiteral("CopySMC%1").arg(tag), [this, tag] { commands_.CopySMCToClipboardClick(tag); });
    NewItem(description, QStringLiteral("CopyDescrAndPartNoAndTypeToClipboard"), identity(I::DescrAndPartNoAndType));
    NewItem(description, QStringLiteral("CopyDescrAndTypeAndPartNoToClipboard"), identity(I::DescrAndTypeAndPartNo));
    connect(description, &QMenu::aboutToShow, this, &TCopyMenus::PopupMenuCopyDescriptionPopup);

    for (int column = 1; column <= 9; ++column) {
        QMenu* menu = NewMenu(column == 1 ? QStringLiteral("PopupMenuCopyAddInfo")
                                          : QStringLiteral("PopupMenuCopyAddInfo%1").arg(column));
        // Created without a handler, because the handler needs the finished item: it reads the
        // tooltip at the moment of the click.
        QAction* item = NewItem(menu, AddInfoItemName(column), {});
        connect(item, &QAction::triggered, this,
                [this, column, item] { commands_.CopyAddInfo(column, item->toolTip()); });
        // aboutToShow does not tell which menu is opening, so each connection brings its column
        // along.
        connect(menu, &QMenu::aboutToShow, this, [this, column] { PopupMenuCopyAddInfoPopup(column); });
    }
    // Has to follow the loop, which creates the menu looked up here, and precede the separator
    // below, so that the submenu stands above the two copy items.
    AddAlternativesSubMenu(Menu(QStringLiteral("PopupMenuCopyAddInfo4")));
    // Column 4's products: the alternatives' rows join the selection, then the copy with its
    // dialog or into a new mail.
    QMenu* column4 = Menu(QStringLiteral("PopupMenuCopyAddInfo4"));
    column4->addSeparator();
    NewItem(column4, QStringLiteral("CopyA4"), [this] { commands_.CopyA4Click(); });
    NewItem(column4, QStringLiteral("CopyA4O"), [this] { commands_.CopyA4OutlookClick(); });

    QMenu* quick = NewMenu(QStringLiteral("PopupMenuCopyQuickDataSheet"));
    for (int tag = 1; tag <= 5; ++tag)
        NewItem(quick, QStringLiteral("CopyQuickDataSheet%1").arg(tag),
                [this, tag] { commands_.CopyQuickDataSheetClick(tag); });
    // Tag 0 stands for all entries, 1 to 5 for a single one.
    NewItem(quick, QStringLiteral("CopyQuickDataSheetAll"), [this] { commands_.CopyQuickDataSheetClick(0); });
    connect(quick, &QMenu::aboutToShow, this, &TCopyMenus::PopupMenuCopyQuickDataSheetPopup);

    // The picture menus; their links are the addresses the photo panel loaded the pictures from.
    const auto copyLink = [this](const std::function<QString()>& link) {
        // Keeps a reference to the function object passed in, not a copy: a function assigned
        // after construction is the one called, and the object must live as long as the menu item.
        // While it is empty, the click does nothing.
        return [this, &link] {
            if (link)
                commands_.CopyLinkText(link());
        };
    };
    QMenu* drawing = NewMenu(QStringLiteral("PopupMenuCopyDrawing"));
    NewItem(drawing, QStringLiteral("CopyItemDrawing"), [this] { commands_.Copy_Drawing(); });
    NewItem(drawing, QStringLiteral("CopyItemDrawingLink"), copyLink(PhotoUrl));
    QMenu* photo = NewMenu(QStringLiteral("PopupMenuCopyPhoto"));
    NewItem(photo, QStringLiteral("Copy_Photo"), [this] { commands_.Copy_PhotoClick(); });
    NewItem(photo, QStringLiteral("CopyLinkPhoto"), copyLink(PhotoHiResUrl));
    QMenu* symbol = NewMenu(QStringLiteral("PopupMenuCopySymbol"));
    NewItem(symbol, QStringLiteral("Copy_Symbol"), [this] { commands_.Copy_Sym(); });
    NewItem(symbol, QStringLiteral("Copy_SymbolPhoto"), copyLink(SymbolUrl));
    NewItem(symbol, QStringLiteral("Copy_SymbolDXF"), [this] { commands_.Copy_SymbolDXFClick(); });
    // One handler serves the three picture menus; it sets the link items of all of them whichever
    // is opening.
    for (QMenu* menu : {drawing, photo, symbol})
        connect(menu, &QMenu::aboutToShow, this, &TCopyMenus::PopupMenuCopyPicturePopup);

    clickTimer_ = new QTimer(this);
    clickTimer_->setSingleShot(true);
    // The pending label is emptied as it is handed over, so no later timeout can open the same
    // menu again.
    connect(clickTimer_, &QTimer::timeout, this,
            [this] { PopupLabelMenu(std::exchange(pendingLabel_, QString()), pendingPosition_); });
}

// Hangs the online panel's menu of alternatives into column 4's menu and connects its items. Those
// items must exist by now: one added later would get no copy handler here. Without either menu
// nothing is added, so `CopySub` may be absent.
void TCopyMenus::AddAlternativesSubMenu(QMenu* menu) {
    QMenu* alternatives = online_.AlternativesMenu();
    if (!menu || !alternatives)
        return;
    // The alternatives' menu is the column menu's `CopySub`: each item copies its alternative.
    alternatives->setTitle(state_.Language.Captions.Text(QStringLiteral("CopySub")));
    // addMenu does not take ownership; it returns the action that stands for the submenu, and
    // hiding that action hides the whole submenu.
    QAction* sub = menu->addMenu(alternatives);
    sub->setObjectName(QStringLiteral("CopySub"));
    // Hidden until `PopupMenuCopyAddInfoPopup` finds that column 4 lists alternatives.
    sub->setVisible(false);
    items_.insert(QStringLiteral("CopySub"), sub);
    for (QAction* item : alternatives->actions()) {
        // The alternatives' items are not entered in `items_`. One of them shares the name
        // "MenuItemCopyAddInfo4" with column 4's own item, and a lookup by that name must keep
        // finding the latter.
        const QString name = item->objectName();
        if (name == u"MenuItemCopyAddInfo4" || name.startsWith(u"MenuItemCopyAlternative")) {
            // The type of the alternative, not as the program's own write.
            connect(item, &QAction::triggered, this, [this, item] { commands_.CopyAddInfo(4, item->toolTip()); });
        } else if (name.startsWith(u"MenuItemCopyPNAlternative")) {
            connect(item, &QAction::triggered, this,
                    [this, item] { state_.Clipboard.CopyTextToClipboard(item->data().toString(), true); });
        } else if (name.startsWith(u"MenuItemCopyAllAlternative")) {
            // Part number and type of the alternative, as the item's caption shows them.
            const QString k = name.right(1);
            // The last character is the alternative's number. The first alternative's type sits in
            // an item named differently: "1" leads to "MenuItemCopyAddInfo4", "3" to
            // "MenuItemCopyAlternative3".
            const QString typeItem = k == u"1" ? QStringLiteral("MenuItemCopyAddInfo4")
                                               : QStringLiteral("MenuItemCopyAlternative") + k;
            // The two items are looked up when clicked, and their data and tooltip are read then,
            // so the copy follows whatever alternative they hold at that time. If either is
            // missing, nothing is copied.
            connect(item, &QAction::triggered, this, [this, alternatives, k, typeItem] {
                auto* partNo = alternatives->findChild<QAction*>(QStringLiteral("MenuItemCopyPNAlternative") + k);
                auto* type = alternatives->findChild<QAction*>(typeItem);
                if (partNo && type)
                    state_.Clipboard.CopyTextToClipboard(partNo->data().toString() + u' ' + type->toolTip(), true);
            });
        }
    }
}

// The window is the parent and deletes the menu; `menus_` only refers to it. A name used twice
// would replace the earlier entry.
QMenu* TCopyMenus::NewMenu(const QString& name) {
    auto* menu = new QMenu(window_);
    menu->setObjectName(name);
    menus_.insert(name, menu);
    return menu;
}

// The name serves as caption key, object name and key in `items_`, so it must be unique across all
// menus. An empty `run` leaves the item unconnected for the caller to do.
QAction* TCopyMenus::NewItem(QMenu* menu, const QString& name, const std::function<void()>& run) {
    QAction* item = menu->addAction(state_.Language.Captions.Text(name));
    item->setObjectName(name);
    if (run)
        connect(item, &QAction::triggered, this, run);
    items_.insert(name, item);
    return item;
}

QString TCopyMenus::CopyCaption() const { return state_.ProgramString(28); }

// Returns the item so that callers can set its visibility in the same statement. The name must
// belong to an item made in the constructor, as the result of the lookup is used without a check.
QAction* TCopyMenus::SetPreview(const QString& name, const QString& caption) {
    // The previews hold product texts: an "&" in them is drawn, not taken as a mnemonic.
    QAction* item = Item(name);
    item->setText(LiteralAmpersands(caption));
    return item;
}

// --- Label clicks -----------------------------------------------------------------------------

void TCopyMenus::PopupLabelMenu(const QString& label, const QPoint& globalPosition) {
    // Label and position are captured by value, because the lambda may run after this call has
    // returned; the menu is looked up only then.
    ExchangeGuard::RunWhenIdle(this, [this, label, globalPosition] {
        if (QMenu* menu = Menu(MenuOfLabel(label)))
            menu->popup(globalPosition);
    });
}

// A single click must wait, since it may be the first half of a double click. With an interval of
// 400 ms, a double click after 250 ms stops the timer before it fires, and the release 50 ms later
// is ignored because 50 is below 400.
void TCopyMenus::LabelClick(const QString& label, const QPoint& globalPosition) {
    // The release that ends a double click opens nothing.
    if ((doubleClicked_.isValid() && doubleClicked_.elapsed() < QApplication::doubleClickInterval()) ||
        MenuOfLabel(label).isEmpty())
        return;
    pendingLabel_ = label;
    pendingPosition_ = globalPosition;
    // Starting a running timer restarts it, so a click on another label within the interval
    // replaces the first and only the last one opens its menu.
    clickTimer_->start(QApplication::doubleClickInterval());
}

// Copies the label's text straight away, without a menu. Labels other than the three named below
// give an empty text and leave the clipboard as it is, yet their waiting single click is still
// cancelled.
void TCopyMenus::LabelDblClickToCopy(const QString& label) {
    clickTimer_->stop();
    pendingLabel_.clear();
    // Read by `LabelClick` to recognise the release that follows this double click.
    doubleClicked_.start();
    const DetailPanelState& d = state_.Details;
    const QString text = label == u"LabelPartNo"     ? d.LabelPartNo
                         : label == u"LabelTypeCode" ? d.LabelTypeCode
                         : label == u"LabelDESCRIPTION" ? d.LabelDESCRIPTION
                                                       : QString();
    if (!text.isEmpty())
        state_.Clipboard.CopyTextToClipboard(text, true);
}

// --- Pop-up handlers --------------------------------------------------------------------------

void TCopyMenus::PopupMenuCopyPartNoPopup() {
    // Read once per opening, so all previews of the menu describe the same product.
    const TCopyValues v = commands_.Values();
    const QString c = CopyCaption();
    SetPreview(QStringLiteral("CopyPartNoToClipboard"), IdentityPreview(TIdentityCommand::PartNo, v, c));
    SetPreview(QStringLiteral("CopyPartNoandTypeToClipboard"),
               IdentityPreview(TIdentityCommand::PartNoAndType, v, c));
    SetPreview(QStringLiteral("CopyPartNoandTypeAndRestToClipboard"),
               IdentityPreview(TIdentityCommand::PartNoAndTypeAndRest, v, c));
}

void TCopyMenus::PopupMenuCopyTypeCodePopup() {
    const TCopyValues v = commands_.Values();
    const QString c = CopyCaption();
    SetPreview(QStringLiteral("CopyTypeCodeToClipboard"), IdentityPreview(TIdentityCommand::TypeCode, v, c));
    SetPreview(QStringLiteral("CopyTypeCodeShortToClipboard"), CopyPreview(c, TypeCodeShort(v)));
    SetPreview(QStringLiteral("CopyTypeAndPartNoToClipboard"),
               IdentityPreview(TIdentityCommand::TypeAndPartNo, v, c));
    SetPreview(QStringLiteral("CopyTypeAndPartNoAndRestToClipboard"),
               IdentityPreview(TIdentityCommand::TypeAndPartNoAndRest, v, c));
    const TDetailCaptions& captions = state_.Details.Captions;
    const bool internal = state_.IsInternalUser();
    // Without an ident code the three code items are hidden; the match code and SAP items need an
    // internal user as well.
    const bool identCode = !v.ID1.isEmpty();
    SetPreview(QStringLiteral("ID1CopyCode"), captions.ID1CopyCode)
        ->setVisible(identCode && !captions.ID1CopyCode.isEmpty());
    SetPreview(QStringLiteral("CopyID1MatchCode"), captions.CopyID1MatchCode)
        ->setVisible(internal && identCode && !captions.CopyID1MatchCode.isEmpty());
    // Holds no product text, so it is set directly and an "&" in the caption still marks a
    // mnemonic.
    Item(QStringLiteral("CopyIDforSAP"))->setText(c + QStringLiteral(" -> SAP"));
    Item(QStringLiteral("CopyIDforSAP"))->setVisible(internal && identCode);
}

void TCopyMenus::PopupMenuCopyDescriptionPopup() {
    const TCopyValues v = commands_.Values();
    const QString c = CopyCaption();
    const TDesignationMenu menu = DesignationMenuCaptions(v.D, c);
    SetPreview(QStringLiteral("CopyDescriptionToClipboard"), menu.First);
    // `Parts` starts with the second designation: tag 2 reads index 0 and tag 5 index 3. Empty
    // parts are hidden, while the first item stays visible in any case.
    for (int tag = 2; tag <= 5; ++tag)
        SetPreview(QStringLiteral("CopySMC%1").arg(tag), menu.Parts[size_t(tag - 2)])
            ->setVisible(!menu.Parts[size_t(tag - 2)].isEmpty());
    SetPreview(QStringLiteral("CopyDescrAndPartNoAndTypeToClipboard"),
               IdentityPreview(TIdentityCommand::DescrAndPartNoAndType, v, c));
    SetPreview(QStringLiteral("CopyDescrAndTypeAndPartNoToClipboard"),
               IdentityPreview(TIdentityCommand::DescrAndTypeAndPartNo, v, c));
}

void TCopyMenus::PopupMenuCopyAddInfoPopup(int column) {
    // Guards the item lookup and the index `column - 1` further down.
    if (column < 1 || column > 9)
        return;
    if (column == 4) {
        // The copy of the selection, and its mail while the details have not hidden it (a mail
        // takes the sheet of the product alone, so it is not offered beside alternatives).
        Item(QStringLiteral("CopyA4"))->setText(CopyCaption());
        Item(QStringLiteral("CopyA4O"))->setText(CopyCaption() + QStringLiteral(" -> Outlook"));
        Item(QStringLiteral("CopyA4O"))->setVisible(state_.Details.Controls.CopyA4O.Visible);
        // Column 4 listing alternatives offers them through `CopySub`, in place of its value.
        const bool alternatives = state_.Customer.AddInfo.AlternativesInAddInfo4;
        // Checked for null because `AddAlternativesSubMenu` adds nothing when the online panel has
        // no menu.
        if (QAction* sub = Item(QStringLiteral("CopySub")))
            sub->setVisible(alternatives);
        Item(AddInfoItemName(4))->setVisible(!alternatives);
        // Column 4's own item is hidden now, so its preview need not be refreshed.
        if (alternatives)
            return;
    }
    SetPreview(AddInfoItemName(column),
               CopyPreview(CopyCaption(), state_.Details.AddInfo[size_t(column - 1)].Text));
}

void TCopyMenus::PopupMenuCopyQuickDataSheetPopup() {
    // `Items` counts from 0, so entry n reads index n - 1. Entries with an empty caption are
    // hidden, and so is the item for all of them when `All` is empty.
    const TQuickDataSheetMenu menu = QuickDataSheetMenuCaptions(online_.QuickDatasheetRows(), CopyCaption());
    for (int n = 1; n <= 5; ++n)
        SetPreview(QStringLiteral("CopyQuickDataSheet%1").arg(n), menu.Items[size_t(n - 1)])
            ->setVisible(!menu.Items[size_t(n - 1)].isEmpty());
    QAction* all = Item(QStringLiteral("CopyQuickDataSheetAll"));
    all->setText(menu.All);
    all->setVisible(!menu.All.isEmpty());
}

void TCopyMenus::PopupMenuCopyPicturePopup() {
    const TProductNode* node = shown_.ShownRow();
    // With no row shown, the link items keep the visibility of the last opening.
    if (!node)
        return;
    const bool links = node->Data.Kind != u"A"; // additional products have no online pictures
    for (const char* name : {"CopyItemDrawingLink", "CopyLinkPhoto", "Copy_SymbolPhoto"})
        Item(QLatin1String(name))->setVisible(links);
}

// Any picture name other than the two tested gets the symbol menu. Opening it emits aboutToShow,
// which sets the link items first.
void TCopyMenus::PictureMenu(const QString& picture, const QPoint& globalPosition) {
    const QString menu = picture == u"Image_SI0"       ? QStringLiteral("PopupMenuCopyDrawing")
                         : picture == u"ImagePICHiRes" ? QStringLiteral("PopupMenuCopyPhoto")
                                                       : QStringLiteral("PopupMenuCopySymbol");
    Menu(menu)->popup(globalPosition);
}

} // namespace zembrix
