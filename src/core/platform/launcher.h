#pragma once
// Opens documents, links and folders with the desktop's default programs, and starts programs
// with an argument list. Never through a shell command line.
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

namespace zembrix {

// Environment variables given to one started program only: name and value, in order; a name
// that this process has too takes the value given here.
using ProgramEnvironment = QList<QPair<QString, QString>>;

// The most bytes one argument of a started program may hold (Linux takes at most 32 pages of
// 4 KiB for one argument, its closing NUL included): a longer one makes the start fail,
// whatever the program.
inline constexpr qsizetype kMaxArgumentBytes = 32 * 4096 - 1;
// The bytes `argument` takes on a program's command line (in the file-name encoding).
qsizetype ArgumentBytes(const QString& argument);

class Launcher {
public:
    virtual ~Launcher() = default;
    // A web or mail address (a scheme of two or more letters).
    virtual bool OpenUrl(const QString& url) = 0;
    // A local document or folder; false when it is not there or no program opens it.
    virtual bool OpenFile(const QString& path) = 0;
    // A program with its arguments, detached.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // The same with `environment` added for that program only; this process's own
    // environment stays as it is. A launcher that cannot pass an environment starts nothing.
    virtual bool StartProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                             const ProgramEnvironment& environment) {
        return environment.isEmpty() && StartProgram(program, arguments);
    }
};

class DesktopLauncher final : public Launcher {
public:
    bool OpenUrl(const QString& url) override;
    bool OpenFile(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    bool StartProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                     const ProgramEnvironment& environment) override;
};

} // namespace zembrix
