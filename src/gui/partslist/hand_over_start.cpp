/*
 * Writes bytes to a temp-folder file and launches a program on it; the function that writes ends
 * in the one that launches, so a failed start is reported the same way from both.
 */
#include "gui/partslist/hand_over_start.h"

#include "core/platform/hand_over_file.h"
#include "core/platform/launcher.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"

namespace zembrix {

bool HandOverFile(QWidget* parent, ProgramState& state, const QString& program, const QByteArray& bytes,
                  const std::function<QString(const QString& path)>& argument, const QString& startFailure) {
    QString error;
    const QString path = WriteHandOverFile(state.Folders.TempFolder, bytes, &error);
    if (path.isEmpty()) {
        ReportWarning(parent, QStringLiteral("Error"), error);
        return false;
    }
    return StartHandOver(parent, state, program, path, argument, startFailure);
}

bool StartHandOver(QWidget* parent, ProgramState& state, const QString& program, const QString& path,
                   const std::function<QString(const QString& path)>& argument, const QString& startFailure) {
    // With an empty program name the test stops here: `argument` is not called, nothing is
    // started, and the caller's text is shown as for a failed start.
    if (program.isEmpty() || !state.Launch->StartProgram(program, {argument(path)})) {
        ReportWarning(parent, QStringLiteral("Error"), startFailure);
        return false;
    }
    return true;
}

} // namespace zembrix
