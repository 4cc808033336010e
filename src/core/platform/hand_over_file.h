#pragma once
// The files the program hands to outside tools: a new "tmpXXXXXX.tmp" in the temp folder,
// created exclusively (never an existing file), written completely before the tool starts and
// left there for the tool to read.
#include <QByteArray>
#include <QString>

namespace zembrix {

// Writes `bytes` to a new hand-over file in `folder`; its full path (native separators), or
// empty with `error` naming the file (or the folder when none could be made) and the reason.
// A file that could not be written completely is removed.
QString WriteHandOverFile(const QString& folder, const QByteArray& bytes, QString* error);

} // namespace zembrix
