#pragma once
// The box a long service call shows: it names the server the program waits for and offers
// Cancel, which ends the call. Application-modal, so the windows behind it take no input while
// the call waits, as before the box showed. The keys typed while the call held the window, and
// those typed while the box stands (Escape apart, which cancels), go to the window they were
// typed into once the box has gone, in the order typed. While another program has the keyboard
// the box does not show (it would take that program's keys); the call waits held until the user
// is back.
#include "core/services/exchange_wait_notice.h"

class QWidget;

namespace zembrix {

// Installs the box as the wait notice of every service call of the GUI thread.
void InstallExchangeWaitBox();

// The keys typed while the box of another wait stands (a box that nothing ends early, Escape
// included) are kept the same way and go to the window they were typed into once it has gone.
// Made before the box shows over the window that has the keyboard, `Shown` once it has shown;
// its end, after the box has gone, gives the keys back.
class KeysKeptBehindBox {
public:
    explicit KeysKeptBehindBox(QWidget* box);
    ~KeysKeptBehindBox();
    KeysKeptBehindBox(const KeysKeptBehindBox&) = delete;
    KeysKeptBehindBox& operator=(const KeysKeptBehindBox&) = delete;
    void Shown(QWidget* box);
};

// Keys typed while a wait held the window are still to be given to their window (they come one
// at each turn of the event loop).
bool KeptKeysPending();

} // namespace zembrix
