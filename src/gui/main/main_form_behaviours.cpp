// The main window's small behaviours (gui/main/window_behaviours.h): their creation, the signals
// joined to the panels, and the window's names for them.
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/main/main_window_controls.h"
#include "gui/main/window_behaviours.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"
#include "gui/settings/settings_dialog.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace zembrix {

void TMainForm::CreateWindowBehaviours() {
    behaviours_ = new WindowBehaviours(state_, *this);
    connect(behaviours_, &WindowBehaviours::ListFocusRequested, resultListPanel_, &ResultListPanel::FocusList);
    connect(behaviours_, &WindowBehaviours::SearchFieldFocusRequested, searchPanel_, &SearchPanel::FocusSearchField);
    // The Return actions run after the key has reached its widget, unless an order id is
    // being typed.
    connect(behaviours_, &WindowBehaviours::ReturnPressed, this, [this] {
        if (!OrderIdPending())
            QueueQuickAction([this] { RunReturnActions(); });
    });
    connect(behaviours_, &WindowBehaviours::ButtonsWithTextToggleRequested, this, &TMainForm::ButtonsWithTextClick);
    connect(behaviours_, &WindowBehaviours::EscapePressed, this, [this] {
        if (state_.Hooks.CloseHiResPanels)
            state_.Hooks.CloseHiResPanels();
    });
    if (auto* documentation = findChild<QToolButton*>(QStringLiteral("BtnDocumentation"))) {
        QMenu* menu = documentation->menu();
        if (!menu) {
            menu = new QMenu(documentation);
            documentation->setMenu(menu);
            documentation->setPopupMode(QToolButton::MenuButtonPopup);
        }
        menu->addMenu(behaviours_->PdfMenu());
    }
    behaviours_->AddButtonsWithTextItems([this](const QString& button) { return detailPanel_->ControlMenu(button); });
    SetOwnerDrawnItemHeight(languageCB_);
}

void TMainForm::ArrangeTabOrder() {
    QWidget* list = findChild<QWidget*>(QStringLiteral("ProductList"));
    if (!list)
        return;
    // Tab walks from the search field through the window from its top: the search panel and
    // the history, the tool bars, the details, the tree and the list's own controls; the result
    // list comes last, since Tab in the list returns to the search field.
    // A stop's place: the panel it stands in, "ToolBars" standing for the window's tool bars
    // (in the order they were added, each bar's controls together).
    const QStringList panels = {QStringLiteral("PanelSearch"), QStringLiteral("PanelCustomer"),
                                QStringLiteral("ToolBars"),    QStringLiteral("PanelSingleSelect"),
                                QStringLiteral("PanelTree"),   QStringLiteral("PanelProductList")};
    const QList<QToolBar*> bars = findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    constexpr int BarsAtMost = 100;
    auto rank = [&](const QWidget* widget) {
        if (widget == list)
            return int(panels.size() + 1) * BarsAtMost;
        for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
            if (const qsizetype at = panels.indexOf(w->objectName()); at >= 0)
                return int(at) * BarsAtMost;
            if (const qsizetype bar = bars.indexOf(qobject_cast<const QToolBar*>(w)); bar >= 0)
                return int(panels.indexOf(QStringLiteral("ToolBars"))) * BarsAtMost + int(bar);
        }
        return int(panels.size()) * BarsAtMost; // anything else just before the list
    };
    // The stops in the order Tab reaches them now (the order they were made in), then sorted.
    QList<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && isAncestorOf(w))
            stops << w;
    std::stable_sort(stops.begin(), stops.end(),
                     [&rank](const QWidget* a, const QWidget* b) { return rank(a) < rank(b); });
    for (qsizetype i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
}

bool TMainForm::ShowPDFInBrowser() const {
    return behaviours_->ShowPDFInBrowser();
}

void TMainForm::ApplyShowPDFInStep() {
    behaviours_->ApplyShowPDFInStep();
}

void TMainForm::CheckBoxButtonsWithTextClick() {
    behaviours_->ApplyButtonsWithText(settings_->Values().ButtonsWithText);
}

void TMainForm::CheckBoxStayOnTopClick() {
    const bool on = settings_->Values().StayOnTop;
    WindowBehaviours::SetStayOnTop(this, on);
    WindowBehaviours::SetStayOnTop(PartListForm(), on);
}

} // namespace zembrix
