#pragma once
// The search history's button `ButtonHistory` with its list menu `PopupMenuHistory` and the
// delete item `MnuDeleteHistory`, and the history timer `TimerHistory`: the product shown for
// its delay is recorded (newest first). What a chosen entry searches is the window's business:
// the panel reports the entry.
#include "core/customer/search_history.h"

#include <QWidget>

class QTimer;
class QToolButton;

namespace zembrix {

class ProgramState;
class TPopupMenu;

class SearchHistoryPanel : public QWidget {
    Q_OBJECT
public:
    // `menuOwner` is the window the list menu belongs to.
    SearchHistoryPanel(ProgramState& state, QWidget* menuOwner, QWidget* parent = nullptr);

    // The product shown changed: the timer counts its delay anew.
    void RestartHistoryTimer();
    // A tick of the timer with what the window shows now.
    void TimerHistoryTimer(const THistoryShown& shown);
    void RebuildHistoryMenu();
    void ButtonHistoryClick();
    void MnuDeleteHistoryClick();
    // The entry the menu chose: the menu is closed.
    void EntryChosen() const;

    TPopupMenu* PopupMenuHistory() const { return popupMenu_; }
    QTimer* TimerHistory() const { return timer_; }

Q_SIGNALS:
    // The timer ran out: the window answers with `TimerHistoryTimer` and what it shows.
    void TimerElapsed();
    void HistoryEntryChosen(int entry);

private:
    ProgramState& state_;
    QToolButton* button_ = nullptr;
    TPopupMenu* popupMenu_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace zembrix
