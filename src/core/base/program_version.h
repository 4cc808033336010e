#pragma once
#include <QString>

namespace zembrix {

// The program's version as "major.minor", the minor part with at least two digits
// (2025 and 2 give "2025.02"). The numbers come from the build.
QString GetFileVersionText();

// The same formatting for any pair of numbers.
QString FormatVersionText(int major, int minor);

} // namespace zembrix
