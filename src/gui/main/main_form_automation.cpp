// Clipboard monitoring and the quick actions of F1 to F12 and Return: the automation panel, the
// clipboard monitor and the key filter, joined to the search, the detail panel and the window.
#include "core/catalogue/result_list_rules.h"
#include "core/identification/clipboard_monitor.h"
#include "core/services/exchange_guard.h"
#include "core/settings/value_table.h"
#include "core/text/clipboard_text.h"
#include "gui/controls/error_report.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/search/search_panel.h"
#include "gui/settings/quick_key_filter.h"
#include "gui/tree/tree_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace zembrix {

namespace {
QString ClipboardTextNow() {
    return ClipboardTextToRead(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}
} // namespace

void TMainForm::CreateAutomation() {
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("ToolBarAutomation"));
    bar->setMovable(false);
    automationPanel_ = new AutomationPanel(state_, bar);
    bar->addWidget(automationPanel_);
    // The delivery-date caption (with the country or the customer number) reaches the action
    // menus' twins. The parts-list window's delivery-date button keeps its own hint, the plain
    // shipping-date text its captions give it: it asks for every line of a list, not for the
    // product shown.
    connect(detailPanel_, &DetailPanel::DeliveryDateCaptionChanged, this, [this](const QString& caption) {
        if (!caption.isEmpty())
            automationPanel_->SetDeliveryDateCaption(caption);
    });

    // Runs free once the first automatic actions have run: each tick allows the next run.
    timerTriggerClipboard_ = new QTimer(this);
    timerTriggerClipboard_->setObjectName(QStringLiteral("TimerTriggerClipboard"));
    timerTriggerClipboard_->setInterval(1000);

    TClipboardMonitorHooks hooks;
    hooks.Ignored = [this] { return ClipboardIgnored(); };
    hooks.ReadText = &ClipboardTextNow;
    hooks.LookUp = [this](const QString& raw) { return WMClipboardUpdate(raw); };
    hooks.RunActions = [this] { RunReported(this, [this] { automationPanel_->RunClipboardActions(); }); };
    hooks.StartTriggerTimer = [this] { timerTriggerClipboard_->start(); };
    clipboardMonitor_ = new TClipboardMonitor(std::move(hooks), this);
    connect(timerTriggerClipboard_, &QTimer::timeout, clipboardMonitor_,
            &TClipboardMonitor::TimerTriggerClipboardTimer);
    connect(&state_.Clipboard, &ProgramClipboard::ForeignChange, clipboardMonitor_,
            &TClipboardMonitor::ForeignChange);
    connect(&state_.Clipboard, &ProgramClipboard::OwnChange, clipboardMonitor_,
            [this] { clipboardMonitor_->OwnChange(ClipboardTextNow()); });
    // The product focused when the text came is focused again when the look-up left none.
    connect(clipboardMonitor_, &TClipboardMonitor::RunEnded, this, [this] {
        if (!shown_.Selection().currentIndex().isValid() && clipboardFocusOnEntry_.isValid())
            shown_.Selection().setCurrentIndex(clipboardFocusOnEntry_, QItemSelectionModel::ClearAndSelect |
                                                                           QItemSelectionModel::Rows);
        clipboardFocusOnEntry_ = QPersistentModelIndex();
    });

    QuickKeyFilter::Handlers keys;
    keys.FKey = [this](int n) { QueueQuickAction([this, n] { RunFKeyAction(n); }); };
    quickKeyFilter_ = new QuickKeyFilter(std::move(keys), this);

    languageHooks_.SetFMenuCaptions = [this] { automationPanel_->RelabelFKeyMenus(FKeyMenuChoices()); };
    TQuickCommands& actions = state_.Hooks.Actions;
    actions.QuickStart = [this](int number) {
        if (number >= 1 && number <= speedButtons_.size() && speedButtonActions_.value(number - 1) &&
            speedButtonActions_[number - 1]->isVisible())
            speedButtons_[number - 1]->click();
    };
    actions.SelectLanguage = [this](int index) {
        if (index == languageCB_->currentIndex() || index < 0 || index >= languageCB_->count())
            return;
        languageCB_->setCurrentIndex(index);
        LanguageCB_Change();
        ShowProductDetails(false);
    };
    // The commands whose parts exist; the others stay disabled until theirs are built.
    actions[QuickCommand::DeliveryDate] = [this] { BtnDeliveryDateClick(); };
    actions[QuickCommand::AddToBasket] = [this] { BtnAdd2BasketClick(); };
    actions[QuickCommand::AddToPartsList] = [this] {
        AddProductsToPartsList(PartListForm()->CurrentListNumber(), false, false);
    };
    // Return belongs to the parts-list window while one of its lists, editors or tabs has
    // the keyboard.
    state_.Hooks.PartsListEditing = [this] {
        const QWidget* focus = QApplication::focusWidget();
        return PartListForm() && focus && PartListForm()->isAncestorOf(focus);
    };
}

void TMainForm::QueueQuickAction(std::function<void()> action) {
    // Out of the key's delivery, and never inside a waiting service call; none while a run
    // holds the parts lists.
    QTimer::singleShot(0, this, [this, action = std::move(action)] {
        ExchangeGuard::RunWhenIdle(this, [this, action] {
            if (!PartListForm() || !PartListForm()->ListsLocked())
                action();
        });
    });
}

TFKeyMenuChoices TMainForm::FKeyMenuChoices() const {
    TFKeyMenuChoices choices;
    for (int i = 0; i < languageCB_->count(); ++i)
        choices.Languages << languageCB_->itemText(i);
    for (int i = 0; i < speedButtons_.size(); ++i)
        if (speedButtonActions_.value(i) && speedButtonActions_[i]->isVisible())
            choices.QuickStarts.append({i + 1, speedButtons_[i]->toolTip()});
    // The basket targets as the settings dialog offers them.
    const auto offer = [this](const char* name, bool& shown, QString& caption) {
        const QAbstractButton* radio = OfferedBasketTarget(name);
        shown = radio != nullptr;
        caption = radio ? radio->text() : QString();
    };
    offer("RB_OSP", choices.OspShown, choices.OspCaption);
    offer("RB_OLS", choices.OlsShown, choices.OlsCaption);
    offer("RB_CPQ", choices.CpqShown, choices.CpqCaption);
    return choices;
}

bool TMainForm::ClipboardIgnored() const {
    return QGuiApplication::modalWindow() != nullptr ||
           !automationPanel_->Checked(QStringLiteral("ClipboardMonitoringOnOff")) ||
           state_.ClipboardMonitorPaused;
}

bool TMainForm::WMClipboardUpdate(const QString& raw) {
    clipboardFocusOnEntry_ = shown_.Selection().currentIndex();
    TClipboardKeyHooks keys;
    keys.Keys = &state_.Customer.AddSearchKeys;
    keys.SelectKey = [this](int index) { customerKeyPanel_->SelectKey(index); };
    keys.KeyChanged = [this](int index) { CustNoCBChange(index); };
    const bool found = searchPanel_->LookUpClipboardText(raw, keys);
    if (found)
        PresentClipboardHit();
    return found;
}

void TMainForm::PresentClipboardHit() {
    const AutomationPanel& menu = *automationPanel_;
    if (menu.Checked(QStringLiteral("MNU_WindowFlash")))
        QApplication::alert(this, 0);
    const bool withFocus = menu.Checked(QStringLiteral("MNU_BringToFront"));
    if (withFocus || menu.Checked(QStringLiteral("MNU_BringToFrontNotFocused"))) {
        // Out of the task bar as it was (a maximised window stays maximised); raised, never
        // made to stay on top.
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        if (isHidden())
            show();
        raise();
        if (withFocus)
            activateWindow();
    }
    const TProductNode* focused = shown_.FocusedRow();
    const DetailPanelState& details = state_.Details;
    if (menu.Checked(QStringLiteral("MNU_ShowMessageWhenPhasedOut")) &&
        details.Controls.PanelOutdatedProducts.Visible &&
        details.Notice.FontColour == ResultColours::CodeOutdated && focused && focused->Data.Kind != u"A") {
        const QString caption =
            state_.Language.Captions.Text(QStringLiteral("LnkLabelEPLAN"), TextRole::Carrier);
        ReportWarning(this, caption,
                      caption + QStringLiteral("\r\n") + details.LabelDESCRIPTION + u' ' +
                          details.LabelPartNo + u' ' + shown_.EditID1());
    }
    // The found product alone selected, in the single-product view.
    if (TProductNode* row = shown_.FocusedRow())
        shown_.Select(row, false);
    LeaveMultiSelection();
    SetTopSplitterMinSize();
}

void TMainForm::RunReturnActions() {
    // Return belongs to a parts list being edited and to the product tree.
    if (state_.Hooks.PartsListEditing && state_.Hooks.PartsListEditing())
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && treePanel_->isAncestorOf(focus))
        return;
    RunReported(this, [this] { automationPanel_->RunReturnActions(); });
}

void TMainForm::RunFKeyAction(int n) {
    automationPanel_->RunFKeyAction(n);
}

} // namespace zembrix
