/*
 * Records a product in the search history once it has stayed on show for the delay, and offers the
 * recorded entries as a menu. The timer's tick goes out as a signal, the window answers through
 * TimerHistoryTimer, and the recorder in the program state decides whether the wait restarts, goes
 * on or ends with a new entry. The history list and the flag for the open menu live in
 * ProgramState, so the panel holds only widgets. After a recording the timer rests until
 * RestartHistoryTimer or a deletion starts it again.
 */
#include "gui/customer/search_history_panel.h"

#include "core/services/exchange_guard.h"
#include "core/state/program_state.h"
#include "core/text/user_text.h"
#include "gui/controls/popup_menu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

namespace zembrix {

namespace {
constexpr int HistoryDelayMs = 3000;
constexpr int HistoryVisibleLines = 30;
} // namespace

SearchHistoryPanel::SearchHistoryPanel(ProgramState& state, QWidget* menuOwner, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("PanelHistory"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("ButtonHistory"));
    button_->setText(QStringLiteral("&History"));
    button_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* deleteHistory = new QAction(QStringLiteral("History - Delete"), button_);
    deleteHistory->setObjectName(QStringLiteral("MnuDeleteHistory"));
    button_->addAction(deleteHistory);
    layout->addWidget(button_);

    popupMenu_ = new TPopupMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenuHistory"));
    popupMenu_->SetDisplayMode(TPopupMenu::ListMode);
    popupMenu_->SetOwnerControl(menuOwner);
    popupMenu_->SetVisibleLines(HistoryVisibleLines);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("TimerHistory"));
    // Only the interval is set here. No tick comes until RestartHistoryTimer or
    // MnuDeleteHistoryClick starts the timer.
    timer_->setInterval(HistoryDelayMs);
    // A tick during a service call waits until the call has returned.
    connect(timer_, &QTimer::timeout, this,
            [this] { ExchangeGuard::RunWhenIdle(this, [this] { Q_EMIT TimerElapsed(); }); });
    connect(button_, &QToolButton::clicked, this, &SearchHistoryPanel::ButtonHistoryClick);
    connect(deleteHistory, &QAction::triggered, this, &SearchHistoryPanel::MnuDeleteHistoryClick);
}

void SearchHistoryPanel::RestartHistoryTimer() {
    state_.Customer.History.HistoryMenuOpen = false;
    // Starting a running timer begins its wait again, so a product replaced after 2900 ms does not
    // pass its time on to the next one.
    timer_->start(HistoryDelayMs);
}

void SearchHistoryPanel::TimerHistoryTimer(const THistoryShown& shown) {
    switch (state_.Customer.History.TimerHistoryTimer(shown, state_.Customer.HistoryList)) {
    case THistoryRecorder::TTick::Restart:
        timer_->start(HistoryDelayMs);
        break;
    case THistoryRecorder::TTick::Recorded:
        RebuildHistoryMenu();
        // The timer repeats by itself, so without this stop it would go on asking every 3000 ms
        // about a product already recorded.
        timer_->stop();
        break;
    case THistoryRecorder::TTick::KeepRunning:
        break;
    }
}

void SearchHistoryPanel::RebuildHistoryMenu() {
    popupMenu_->clear();
    const THistoryList& history = state_.Customer.HistoryList;
    const QStringList captions = history.MenuCaptions();
    for (int k = 0; k < captions.size(); ++k) {
        // The menu position and the index in the history list are separate numbers, so the list
        // translates one into the other. Each action keeps its index by value, which is why the
        // menu must be rebuilt whenever a recording changes the list.
        const int entry = history.EntryOfMenuItem(k);
        QAction* action = popupMenu_->addAction(LiteralAmpersands(captions[k]));
        action->setData(entry);
        connect(action, &QAction::triggered, this, [this, entry] { Q_EMIT HistoryEntryChosen(entry); });
    }
}

void SearchHistoryPanel::ButtonHistoryClick() {
    popupMenu_->Popup(button_->mapToGlobal(QPoint(0, button_->height())));
    state_.Customer.History.HistoryMenuOpen = true;
}

void SearchHistoryPanel::EntryChosen() const {
    state_.Customer.History.HistoryMenuOpen = false;
}

void SearchHistoryPanel::MnuDeleteHistoryClick() {
    timer_->stop();
    state_.Customer.HistoryList.Clear();
    popupMenu_->clear();
    // The product on show gets a full new delay after the deletion, and the recorder is then asked
    // about it again.
    timer_->start(HistoryDelayMs);
}

} // namespace zembrix
