/*
 * Compares the lines selected in the current parts list in three ways: as products and as spare
 * parts, both through a link, and as CAD models through a hook. UpdateButtons is given the number
 * of selected lines and decides which commands show. The handlers of the two link kinds build the
 * link afresh from the present selection and pass it to LinkHandOver; when the selection does not
 * serve, the builder has already shown a warning and the handler just stops. The CAD button
 * follows a plan computed from the selection.
 */
#include "gui/partslist/list_runs_compare.h"

#include "core/text/user_text.h"
#include "gui/controls/tool_bar_items.h"

#include "core/catalogue/catalogue.h"
#include "core/details/alternatives.h"
#include "core/state/link_context.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"
#include "gui/details/link_hand_over.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

namespace {

// The tool bar wraps the button in an action of its own, and hiding the button has to go through
// that action. That is why UpdateButtons calls ShowOnToolBar here instead of setVisible, which is
// enough for the menu entry.
QToolButton* AddButton(QToolBar* bar, const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

// The send targets of the compare menus by image index: clipboard, Outlook, the browsers.
struct TSendItem {
    const char* Suffix;
    const char* Caption;
    int Target;
};
// The last number goes to SendLinkToTarget unchanged and is not the row's position: Edge is sixth
// but has 7. Rows may be reordered, but their numbers must stay with them.
constexpr TSendItem SendItems[] = {{"MenuItem", "&Copy", 0}, {"Outlook", "Outlook", 1}, {"FF", "Firefox", 2},
                                   {"CH", "Chrome", 3},       {"IE", "Internet Explorer", 4}, {"ED", "Edge", 7}};

} // namespace

TListCompareCommands::TListCompareCommands(ProgramState& state, TPartListForm& form, QToolBar* bar, QMenu* listMenu)
    : QObject(&form), state_(state), form_(form), links_(new LinkHandOver(state, &form)) {
    compare_ = AddButton(bar, "BtnPartslistCompare", QStringLiteral("Compare"), QStringLiteral("Compare selected"));
    connect(compare_, &QToolButton::clicked, this, &TListCompareCommands::BtnPartslistCompareClick);
    SendMenu(compare_, "PopupMenu_ProductCompare", "CopyProductCompareLink",
             &TListCompareCommands::CopyProductCompareLinkClick, &TListCompareCommands::MenuItemProductCompareClick);
    compareEntry_ = listMenu->addAction(QStringLiteral("Compare selected"), this,
                                        &TListCompareCommands::BtnPartslistCompareClick);
    compareEntry_->setObjectName(QStringLiteral("PartsListCompare"));

    cadCompare_ = AddButton(bar, "BtnCADComparePL", QStringLiteral("CAD compare"), QStringLiteral("CAD Compare"));
    connect(cadCompare_, &QToolButton::clicked, this, &TListCompareCommands::BtnCADComparePLClick);
    spcCompare_ = AddButton(bar, "BtnSPCCompare", QStringLiteral("Spare parts: Compare"),
                            QStringLiteral("Spare parts: Compare"));
    connect(spcCompare_, &QToolButton::clicked, this, &TListCompareCommands::BtnSPCCompareClick);
    SendMenu(spcCompare_, "PopupMenu_SPCCompare", "CopyLinkSPCCompare",
             &TListCompareCommands::CopyLinkSPCCompareClick, &TListCompareCommands::SPCCompareClick);

    // Comes last because it touches all three buttons and the menu entry. With 0 selected it hides
    // them without asking the view for its selection.
    UpdateButtons(0);
}

QMenu* TListCompareCommands::SendMenu(QToolButton* button, const char* menuName, const char* linkItem,
                                      void (TListCompareCommands::*copy)(),
                                      void (TListCompareCommands::*send)(int)) {
    auto* menu = new QMenu(button);
    menu->setObjectName(QString::fromLatin1(menuName));
    menu->addAction(QStringLiteral("Link"), this, copy)->setObjectName(QString::fromLatin1(linkItem));
    // The menu's name decides the item names: "PopupMenu_SPCCompare" contains "SPC", so its
    // Firefox item becomes "FFSPCCompare", while the product menu's is "FFProductCompare".
    const QString base = QString::fromLatin1(menuName).contains(QLatin1String("SPC")) ? QStringLiteral("SPCCompare")
                                                                                      : QStringLiteral("ProductCompare");
    for (const TSendItem& item : SendItems) {
        const int target = item.Target;
        QAction* action = menu->addAction(QString::fromLatin1(item.Caption), this, [this, send, target] {
            (this->*send)(target);
        });
        action->setObjectName(QString::fromLatin1(item.Suffix) + base);
        action->setData(target);
    }
    button->setMenu(menu);
    // Only the arrow opens the menu; a click on the button itself still emits clicked and opens
    // the comparison in the browser.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

// Refers to the list of the tab shown now. Callers fetch it anew each time, since after a tab
// switch a kept reference would belong to another list.
const QList<PartsListLine>& TListCompareCommands::Lines() const {
    return form_.List(form_.CurrentListNumber()).lines;
}

// One flag per row of the current view, matched with Lines() by index, so both must be read for
// the same tab and have the same row order.
QList<bool> TListCompareCommands::Selected() const {
    return form_.ListView(form_.CurrentListNumber())->SelectedFlags();
}

void TListCompareCommands::UpdateButtons(int selectedCount) {
    ShowOnToolBar(compare_, selectedCount > 1);
    compareEntry_->setVisible(selectedCount > 1);
    bool cad = false, spc = false;
    // The CAD and spare-parts buttons need exactly two lines, while the product comparison takes
    // two or more: with three selected only the latter stays.
    if (selectedCount == 2) {
        cad = state_.Hooks.PartsList.CadCompareOffered && state_.Hooks.PartsList.CadCompareOffered();
        const QList<bool> selected = Selected();
        int both = 0;
        for (qsizetype i = 0; i < selected.size(); ++i)
            if (selected.at(i) && state_.Catalogue.IsIdentCodeToolPartNo(Lines().at(i).Column(PartsListColumns::ColPartNo)))
                ++both;
        // Both lines have to pass the catalogue's test; if just one does, the count is 1 and the
        // button stays hidden.
        spc = both == 2;
    }
    ShowOnToolBar(cadCompare_, cad);
    ShowOnToolBar(spcCompare_, spc);
}

// ---- Product comparison ------------------------------------------------------------------------

QString TListCompareCommands::GetSelectedPartNos() const {
    // The qualifier is needed: inside the class the plain name means this member, which would hide
    // the free function.
    return zembrix::GetSelectedPartNos(Lines(), Selected());
}

// An empty result means that the warning has already been shown, so callers return without a
// message of their own. The link is built on each call, never reused from an earlier selection.
QString TListCompareCommands::BuildProductCompareLink() {
    const QStringList partNos = QualifyingPartNos(Lines(), Selected(), true);
    if (partNos.isEmpty()) {
        ReportWarning(&form_, NoCompareSelectionCaption(), NoCompareSelectionText());
        return {};
    }
    productCompareLink_ = zembrix::BuildProductCompareLink(LinkContextOf(state_), partNos);
    return productCompareLink_;
}

void TListCompareCommands::BtnPartslistCompareClick() {
    const QString link = BuildProductCompareLink();
    if (!link.isEmpty())
        links_->OpenLinkInBrowser(link);
}

void TListCompareCommands::CopyProductCompareLinkClick() {
    const QString link = BuildProductCompareLink();
    if (!link.isEmpty())
        links_->CopyTextToClipboard(link, true);
}

void TListCompareCommands::MenuItemProductCompareClick(int target) {
    const QString link = BuildProductCompareLink();
    if (link.isEmpty())
        return;
    const QString caption = ShownMenuText(compareEntry_->text()) + u' ' + GetSelectedPartNos();
    links_->SendLinkToTarget(caption, link, false, target, QString());
}

// ---- Spare-parts comparison ---------------------------------------------------------------------

bool TListCompareCommands::BuildSparePartsCompareLink() {
    const TSparePartsCompare built =
        zembrix::BuildSparePartsCompareLink(LinkContextOf(state_), Lines(), Selected(),
                                            state_.ProgramStringOr(221, QStringLiteral("Target product")),
                                            state_.ProgramStringOr(222, QStringLiteral("Original product")));
    // Link and caption are overwritten even when building fails, so the handlers may use them only
    // after this method returned true.
    spcLink_ = built.Link;
    spcCaption_ = built.Caption;
    if (!built.Built())
        ReportWarning(&form_, NoCompareSelectionCaption(), built.Problem);
    return built.Built();
}

void TListCompareCommands::BtnSPCCompareClick() {
    if (BuildSparePartsCompareLink())
        links_->OpenLinkInBrowser(spcLink_);
}

void TListCompareCommands::CopyLinkSPCCompareClick() {
    if (BuildSparePartsCompareLink())
        links_->CopyTextToClipboard(spcLink_, true);
}

void TListCompareCommands::SPCCompareClick(int target) {
    // The caption built with the link goes along as the last argument, which the product
    // comparison leaves empty; the tool tip serves as the heading caption.
    if (BuildSparePartsCompareLink())
        links_->SendLinkToTarget(spcCompare_->toolTip(), spcLink_, false, target, spcCaption_);
}

// ---- CAD ------------------------------------------------------------------------------

void TListCompareCommands::BtnCADComparePLClick() {
    const TListCadCompare plan = PlanListCadCompare(Lines(), Selected(), [this](const QString& partNo) {
        return state_.Products.GetBTNForPartNo(partNo);
    });
    switch (plan.Action) {
    case TListCadCompare::Step::Nothing:
        return;
    case TListCadCompare::Step::ConfigurableHint:
        ReportInformation(&form_, ConfigurableCompareHintCaption(), ConfigurableCompareHintText());
        return;
    case TListCadCompare::Step::Compare:
        // The stroke hint does not stop the comparison: once the message is closed, the same two
        // part numbers go to the hook. ConfigurableHint, by contrast, ends with its message.
        if (plan.StrokeHint)
            ReportInformation(&form_, StrokeHintCaption(), StrokeHintText(plan.PartNo1 + u'/' + plan.PartNo2));
        if (state_.Hooks.PartsList.RunCADCompare)
            state_.Hooks.PartsList.RunCADCompare(plan.PartNo1, plan.PartNo2);
        return;
    }
}

} // namespace zembrix
