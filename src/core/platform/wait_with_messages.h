// A wait that keeps the program responsive.
#pragma once

namespace zembrix {

// Returns after `milliseconds`, handling every event that arrives meanwhile (the windows keep
// painting and answering). Returns at once for 0 or less, and early once the application quits:
// a quit requested during the wait ends it, and a wait started after the quit does not begin.
void WaitWithMessages(int milliseconds);

} // namespace zembrix
