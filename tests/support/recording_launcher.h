#pragma once
// A Launcher that opens nothing and records every call, in order, as "url:<address>",
// "file:<path>" or "program:<program> <arguments>" (and "env:NAME=value" per variable given), optionally into a log the test shares with
// other recorders (such as a control's click event).
#include "core/platform/launcher.h"

#include <QStringList>

namespace zembrix::test {

class RecordingLauncher final : public Launcher {
public:
    RecordingLauncher() : log_(calls) {}
    explicit RecordingLauncher(QStringList& sharedLog) : log_(sharedLog) {}

    bool OpenUrl(const QString& url) override { return Record(QStringLiteral("url:") + url); }
    bool OpenFile(const QString& path) override { return Record(QStringLiteral("file:") + path); }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return Record((QStringList{QStringLiteral("program:") + program} + arguments).join(u' '));
    }
    // Records the call as StartProgram does, then each variable as "env:NAME=value".
    bool StartProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                     const ProgramEnvironment& environment) override {
        const bool started = StartProgram(program, arguments);
        for (const auto& [name, value] : environment)
            log_ << QStringLiteral("env:") + name + u'=' + value;
        return started;
    }

    QStringList calls;
    // What every call answers.
    bool answer = true;

private:
    bool Record(const QString& call) {
        log_ << call;
        return answer;
    }

    QStringList& log_;
};

} // namespace zembrix::test
