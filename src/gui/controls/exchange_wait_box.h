#pragma once
// The box a long service call shows: it names the server the program waits for and offers
// Cancel, which ends the call. Application-modal, so the windows behind it take no input while
// the call waits, as before the box showed. The keys typed while the call held the window, and
// those typed while the box stands (Escape apart, which cancels), go to the window they were
// typed into once the box has gone, in the order typed. While another program has the keyboard
// the box does not show (it would take that program's keys); the call waits held until the user
// is back.
#include "core/services/exchange_wait_notice.h"

namespace zembrix {

// Installs the box as the wait notice of every service call of the GUI thread.
void InstallExchangeWaitBox();

// Keys typed while a wait held the window are still to be given to their window (they come one
// at each turn of the event loop).
bool KeptKeysPending();

} // namespace zembrix
