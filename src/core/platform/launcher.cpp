#include "core/platform/launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zembrix {

bool DesktopLauncher::OpenUrl(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

bool DesktopLauncher::OpenFile(const QString& path) {
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopLauncher::StartProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool DesktopLauncher::StartProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                                  const ProgramEnvironment& environment) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(arguments);
    return process.startDetached();
}

} // namespace zembrix
