#pragma once
// Handing a file to an outside tool: the file is written completely to a new hand-over file in
// the temp folder, then the tool is started with one argument naming it.
#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace zembrix {

class ProgramState;

// Writes `bytes`, then starts `program` with `argument(path)` as its only argument. A failed
// write names the file and the reason and starts nothing; a failed start (or no program)
// shows `startFailure` in a warning box titled "Error". True when the tool was started.
bool HandOverFile(QWidget* parent, ProgramState& state, const QString& program, const QByteArray& bytes,
                  const std::function<QString(const QString& path)>& argument, const QString& startFailure);

// Starts `program` with `argument(path)` for a hand-over file written already, as HandOverFile
// does after its write.
bool StartHandOver(QWidget* parent, ProgramState& state, const QString& program, const QString& path,
                   const std::function<QString(const QString& path)>& argument, const QString& startFailure);

} // namespace zembrix
