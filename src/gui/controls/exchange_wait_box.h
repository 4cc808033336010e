#pragma once
// The box a long service call shows: it names the server the program waits for and offers
// Cancel, which ends the call. Application-modal, so the windows behind it take no input while
// the call waits, as before the box showed.
#include "core/services/exchange_wait_notice.h"

namespace zembrix {

// Installs the box as the wait notice of every service call of the GUI thread.
void InstallExchangeWaitBox();

} // namespace zembrix
