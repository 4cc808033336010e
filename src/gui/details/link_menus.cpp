/*
 * Builds the send, copy and QR-code menus for each kind of link from one table, and runs their
 * commands. `Attach` walks the table and fills a menu per row; the items keep only their kind and
 * target, and ask for link and caption when triggered. Links come from the detail state, the copy
 * commands or the online panel, and sends leave through `LinkHandOver`. The product comparison
 * takes its own path to the online panel, and the two search kinds depend on whether a product is
 * shown.
 */
#include "gui/details/link_menus.h"

#include "core/state/program_state.h"
#include "core/text/user_text.h"
#include "gui/details/copy_commands.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"
#include "gui/details/qr_menus.h"

#include <QAction>
#include <QMenu>

namespace zembrix {

namespace {

// One link menu: the kind's name in its items' names, the control that opens it, the program
// string of its send caption, whether the send carries the sheet's header, its copy-link item
// and its QR-code sub-menu (parent, picture, copy item; none without a parent).
struct TLinkMenuRow {
    TLinkKind Kind;
    const char* Name;
    // Null means that no control of the panel opens the menu; `Attach` then creates one owned by
    // the window.
    const char* Control;
    // The rows with 0 never have it looked up: `Caption` answers both search kinds itself, and
    // `SendLink` hands the comparison over before asking for a caption.
    int CaptionString;
    bool WithHeader;
    const char* CopyLinkItem;
    const char* QRParent;
    const char* QRPicture;
};

// `Attach` fills the menus in this order. Each `TLinkKind` value needs a row here, because `RowOf`
// gives no sign when one is absent.
constexpr TLinkMenuRow LinkMenuRows[] = {
    {TLinkKind::DataSheet, "DataSheet", "BtnDataSheet", 18, false, "CopyLinkDataSheet", "QRCodeDataSheetMain",
     "QRCodeDataSheet"},
    {TLinkKind::RelDataSheet, "RelDataSheet", "BtnRelDataSheet", 216, true, "CopyLinkRelDataSheet",
     "QRCodeRelDataSheetMain", ""},
    {TLinkKind::UserManual, "UserManual", "BtnUserManual", 29, true, "CopyLinkManual", "QRUserManualMain",
     "QRUserManual"},
    {TLinkKind::SpareParts, "SpareParts", "BtnSpareParts", 24, true, "CopyLinkSpareParts", "QRCodeSparePartsMain",
     "QRSpareParts"},
    {TLinkKind::Accessories, "Accessories", "BtnAccessories", 19, true, "CopyLinkAccessories", "QRAccessoriesMain",
     "QRAccessories"},
    {TLinkKind::Documentation, "Documentation", "BtnDocumentation", 17, true, "CopyLinkDocumentation",
     "QRDocumentationMain", "QRDocumentation"},
    {TLinkKind::CAD, "CAD", "BtnCAD", 20, true, "CopyLinkCAD", "QRCADMain", "QRCAD"},
    {TLinkKind::Add2Basket, "Add2Basket", "BtnAdd2Basket", 25, true, "CopyLinkAdd2Basket", nullptr, nullptr},
    {TLinkKind::ProductCompare, "ProductCompare", "BtnCompareMulti", 0, false, "CopyLinkProductCompare",
     "QRCompareMultiMain", "QRCompareMulti"},
    {TLinkKind::OnlineSearchFor, "OnlineSearchFor", "LabelSearchSP", 0, true, nullptr, nullptr, nullptr},
    {TLinkKind::Search, "Search", nullptr, 0, true, nullptr, nullptr, nullptr},
};

const TLinkMenuRow& RowOf(TLinkKind kind) {
    for (const TLinkMenuRow& row : LinkMenuRows)
        if (row.Kind == kind)
            return row;
    // Reached only by a kind without a row, which would then take the names, caption and header
    // choice of the data sheet.
    return LinkMenuRows[0];
}

// Joins prefix and kind: "Outlook" and "CAD" give "OutlookCAD". The comparison's copy item is the
// exception, named "MenuItemProductCompare", while its other items follow the rule, as in
// "FFProductCompare".
QString SendItemName(const TLinkMenuRow& row, const TSendTarget& target) {
    if (row.Kind == TLinkKind::ProductCompare && QLatin1String(target.Prefix) == QLatin1String("Copy"))
        return QStringLiteral("MenuItemProductCompare");
    return QLatin1String(target.Prefix) + QLatin1String(row.Name);
}

} // namespace

TLinkMenus::TLinkMenus(ProgramState& state, TCopyCommands& commands, OnlinePanel& online, LinkHandOver& links,
                       TQRMenus& qr, QWidget* window)
    : QObject(window), state_(state), commands_(commands), online_(online), links_(links), qr_(qr),
      window_(window) {}

// The name serves as caption key, object name and key in `items_`, so it must be unique across all
// these menus: a second item of the same name would replace the first in `Item`. Using `this` as
// the connection's context ends the connection when this object goes.
QAction* TLinkMenus::NewItem(QMenu* menu, const QString& name, const std::function<void()>& run) {
    QAction* item = menu->addAction(state_.Language.Captions.Text(name));
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, run);
    items_.insert(name, item);
    return item;
}

void TLinkMenus::Attach(const std::function<QMenu*(const QString& control)>& controlMenu) {
    for (const TLinkMenuRow& row : LinkMenuRows) {
        QMenu* menu = nullptr;
        if (row.Control) {
            menu = controlMenu ? controlMenu(QLatin1String(row.Control)) : nullptr;
        } else {
            // The product page's sends have no control of the panel: the window hosts the menu.
            menu = new QMenu(window_);
            menu->setObjectName(QStringLiteral("PopupMenu") + QLatin1String(row.Name));
        }
        if (menu)
            AddItems(menu, row.Kind);
    }
}

void TLinkMenus::AddItems(QMenu* menu, TLinkKind kind) {
    const TLinkMenuRow& row = RowOf(kind);
    // A menu that already holds items keeps them; the separator sets the new group apart.
    if (!menu->isEmpty())
        menu->addSeparator();
    for (const TSendTarget& target : SendTargets) {
        // The support portal's search has no Edge item.
        if (kind == TLinkKind::OnlineSearchFor && target.Target == 7)
            continue;
        // Kind and target are captured by value because the item runs long after this loop has
        // ended. The link is not captured, so it is fetched afresh on each click.
        NewItem(menu, SendItemName(row, target), [this, kind, t = target.Target] { SendLink(kind, t); });
    }
    if (row.CopyLinkItem)
        NewItem(menu, QLatin1String(row.CopyLinkItem), [this, kind] { CopyLink(kind); });
    if (row.QRParent) {
        // The QR menu gets functions rather than finished links. `pictureLink` stays empty except
        // for the comparison, where parent and picture encode different links.
        std::function<QString()> parentLink = [this, kind] { return Link(kind); };
        std::function<QString()> pictureLink;
        if (kind == TLinkKind::ProductCompare) {
            // The parent encodes the site's search for the selection; its picture then the
            // comparison of the same part numbers, which the menu shows and copies.
            parentLink = [this] { return online_.BuildSpecificSearchLink(); };
            pictureLink = [this] { return online_.BuildProductCompareLink(); };
        }
        const QString copyName = QStringLiteral("QRCopy") + QLatin1String(row.Name);
        qr_.AddQRCodeMenu(menu, QLatin1String(row.QRParent), QLatin1String(row.QRPicture), copyName,
                          std::move(parentLink), std::move(pictureLink));
    }
    // The captions of these two kinds change with the product and the typed text, so they are
    // renewed each time the menu is about to open.
    if (kind == TLinkKind::Search || kind == TLinkKind::OnlineSearchFor)
        connect(menu, &QMenu::aboutToShow, this, &TLinkMenus::UpdateSearchCaptions);
}

// The search items' captions follow the product shown (the detail panel composes them).
void TLinkMenus::UpdateSearchCaptions() {
    const TDetailCaptions& c = state_.Details.Captions;
    // With no product shown the search items offer the online search of the typed text, which
    // the search button opens then, and say so.
    const bool product = commands_.ProductShown();
    const QString typedSearch = state_.Details.Links.LabelSearchSP.Caption;
    // Composed here from the label's caption: "abc" becomes "abc -> Edge". An empty caption stays
    // empty, so the loop below skips it instead of showing a bare arrow.
    const QString edge = typedSearch.isEmpty() ? QString() : typedSearch + QStringLiteral(" -> Edge");
    // The table holds pointers to the captions and to the local `edge`, valid because it is used
    // only within this call.
    const std::pair<const char*, const QString*> captions[] = {
        {"CopySearch", product ? &c.CopySearch : &c.CopyOnlineSearchFor},
        {"OutlookSearch", product ? &c.OutlookSearch : &c.OutlookOnlineSearchFor},
        {"FFSearch", product ? &c.FFSearch : &c.FFOnlineSearchFor},
        {"CHSearch", product ? &c.CHSearch : &c.CHOnlineSearchFor},
        {"IESearch", product ? &c.IESearch : &c.IEOnlineSearchFor},
        {"EDSearch", product ? &c.EDSearch : &edge},
        {"CopyOnlineSearchFor", &c.CopyOnlineSearchFor},
        {"OutlookOnlineSearchFor", &c.OutlookOnlineSearchFor},
        {"FFOnlineSearchFor", &c.FFOnlineSearchFor},
        {"CHOnlineSearchFor", &c.CHOnlineSearchFor},
        {"IEOnlineSearchFor", &c.IEOnlineSearchFor}};
    // An item that was never created is skipped, and an empty caption leaves the item's former
    // text in place.
    for (const auto& [name, caption] : captions)
        if (QAction* item = Item(QLatin1String(name)); item && !caption->isEmpty())
            item->setText(LiteralAmpersands(*caption)); // they hold the text typed
}

QString TLinkMenus::Caption(TLinkKind kind) const {
    switch (kind) {
    case TLinkKind::Search:
        // Has to test the same condition as `Link` does for this kind, or the caption would
        // describe a different link from the one sent.
        if (!commands_.ProductShown())
            return state_.Details.Links.LabelSearchSP.Caption;
        return state_.Language.Captions.Text(QStringLiteral("EditID1"), TextRole::TextHint);
    case TLinkKind::OnlineSearchFor:
        return state_.Details.Links.LabelSearchSP.Caption;
    default:
        return state_.ProgramString(RowOf(kind).CaptionString);
    }
}

// Some kinds only read the link stored in their label; data sheet, spare parts, basket, comparison
// and the shown product's page are rebuilt through a command on every call. Calling this is
// therefore not a plain read.
QString TLinkMenus::Link(TLinkKind kind) {
    const TDetailLinks& links = state_.Details.Links;
    switch (kind) {
    case TLinkKind::DataSheet:
        return commands_.RebuildDatasheetLink();
    case TLinkKind::RelDataSheet:
        return links.LnkLabelRelDatasheet.Link;
    case TLinkKind::UserManual:
        return links.LnkLabelManual.Link;
    case TLinkKind::SpareParts:
        return commands_.RebuildSparePartsLink();
    case TLinkKind::Accessories:
        return links.LnkLabelAccessories.Link;
    case TLinkKind::Documentation:
        return links.LnkLabelDocumentation.Link;
    case TLinkKind::CAD:
        return links.LnkLabelCAD.Link;
    case TLinkKind::Add2Basket:
        return commands_.RebuildAdd2BasketLink(false);
    case TLinkKind::ProductCompare:
        return online_.BuildProductCompareLink();
    case TLinkKind::Search:
        // No product: the page of the product shown before is no search of the typed text.
        if (!commands_.ProductShown())
            return links.LabelSearchSP.Link;
        return commands_.RebuildProductPageLink();
    case TLinkKind::OnlineSearchFor:
        return links.LabelSearchSP.Link;
    }
    // Only a value outside the enumeration gets here. The switch has no default, so a compiler can
    // warn when a new kind lacks its case.
    return {};
}

void TLinkMenus::SendLink(TLinkKind kind, int target) {
    if (kind == TLinkKind::ProductCompare) {
        online_.MenuItemProductCompareClick(target); // its caption names the compared part numbers
        return;
    }
    // Fetched in its own statement, as C++ leaves the order of call arguments open; any rebuilding
    // is thus finished before `Caption` reads the state.
    const QString link = Link(kind);
    links_.SendLinkToTarget(Caption(kind), link, RowOf(kind).WithHeader, target, QString());
}

void TLinkMenus::CopyLink(TLinkKind kind) {
    switch (kind) {
    case TLinkKind::DataSheet:
        commands_.CopyLinkDataSheetClick();
        return;
    // Does not go through `Link`, which would give the basket link that the send items use.
    case TLinkKind::Add2Basket:
        commands_.CopyLinkAdd2BasketClick(); // the public shop's basket
        return;
    default:
        commands_.CopyLinkText(Link(kind));
    }
}

} // namespace zembrix
