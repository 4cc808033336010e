#pragma once
// The quick-start buttons' commands: environment references and the shown product's
// placeholders expanded, and the road the command takes (a program with its arguments, a web
// page, or whatever the desktop opens).
#include <QString>
#include <QStringList>
#include <array>

namespace zembrix {

class SystemInfo;

// The values the placeholders stand for.
struct TQuickStartValues {
    QString CustomerNumberText;              // the text of `CBCustNo` (its last word is used)
    std::array<QString, 9> AddInfo;          // additional information 1 to 9 of the product
    QString AdditionalSearchKey;             // the customer key of the selected entry; empty without
    QString PartNo;                          // `LabelPartNo`
    QString TypeCode;                        // `LabelTypeCode`
    QString EditID1, EditID2;                // the search fields
    QString ProgramFolder;                   // the program file's folder
};

struct TQuickStartCommand {
    enum class Road { Program, Web, Shell };
    Road Kind = Road::Shell;
    QString Target;        // the program, the link or what the desktop opens
    QStringList Arguments; // a program's arguments
};

// Builds the command of a quick-start button. A command naming "IdentCodeTool" is a program:
// it is split as written (double quotes group, and are removed), and each argument then gets
// its references and placeholders in one pass, so a value never makes a new argument and is
// never expanded again. A command beginning "http" is a web page whose placeholder values are
// percent-encoded. Anything else is opened as it reads once expanded. Environment variables
// come before placeholders of the same name; values lose their control characters.
TQuickStartCommand BuildQuickStartCommand(const QString& command, const TQuickStartValues& values,
                                          const SystemInfo& system);

// Splits a command line as written: blanks separate arguments, double quotes group (and are
// dropped), an empty pair of quotes is an empty argument.
QStringList SplitCommandLine(const QString& commandLine);

} // namespace zembrix
