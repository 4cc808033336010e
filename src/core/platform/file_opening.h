#pragma once
// What the user is told when a saved file cannot be opened.
#include <QString>

namespace zembrix {

// No program opens the file: its name and the folder it stays in.
QString NoProgramOpensText(const QString& path);

} // namespace zembrix
