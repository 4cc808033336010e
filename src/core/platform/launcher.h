#pragma once
// Opens documents, links and folders with the desktop's default programs, and starts programs
// with an argument list. Never through a shell command line.
#include <QString>
#include <QStringList>

namespace zembrix {

class Launcher {
public:
    virtual ~Launcher() = default;
    // A web or mail address (a scheme of two or more letters).
    virtual bool OpenUrl(const QString& url) = 0;
    // A local document or folder.
    virtual bool OpenFile(const QString& path) = 0;
    // A program with its arguments, detached.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

class DesktopLauncher final : public Launcher {
public:
    bool OpenUrl(const QString& url) override;
    bool OpenFile(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
};

} // namespace zembrix
