/*
 * Hands links and files to the desktop's default programs and starts other programs detached, with
 * their arguments as a list. OpenFile waits briefly for xdg-open so that it can report a failed
 * opening; the two start methods report only whether the program started.
 */
#include "core/platform/launcher.h"
#include "core/platform/file_opening.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <chrono>

namespace zembrix {

namespace {
constexpr std::chrono::milliseconds OpenerWait{3000};
} // namespace

qsizetype ArgumentBytes(const QString& argument) {
    // Counted after encoding, because one character can take several bytes: in UTF-8 an "ä" counts
    // as 2.
    return QFile::encodeName(argument).size();
}

bool DesktopLauncher::OpenUrl(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

QString NoProgramOpensText(const QString& path) {
    const QFileInfo file(path);
    return QStringLiteral("No program opens \"%1\".\r\nThe file is in %2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

bool DesktopLauncher::OpenFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // The desktop's opener says by its exit status whether a program took the file (the
    // desktop services report success as soon as the opener starts). It usually ends at once;
    // one that keeps running (a program it waits for) has found a program. The window paints
    // while the short wait lasts.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // On the heap, because the process may outlast this call and destroying a running QProcess
    // kills its program.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that fails to start emits no finished signal, so without this the loop would run
    // until the timer ends it.
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(OpenerWait, &loop, &QEventLoop::quit);
    process->start();
    // A start can fail before the loop runs, and its quit would then be lost; the state check
    // skips the wait.
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // A process that never ran can still show a normal exit with code 0, so the error is checked
    // too; UnknownError is the value QProcess holds when no error occurred.
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                        process->error() == QProcess::UnknownError;
    delete process;
    return opened;
}

bool DesktopLauncher::StartProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool DesktopLauncher::StartProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                                  const ProgramEnvironment& environment) {
    // The environment is set on an object, which may go out of scope at once because a detached
    // program lives on without it.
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
