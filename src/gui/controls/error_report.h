#pragma once
// Where the error boxes of user actions and of start-up go. By default a modal message box;
// tests replace the sink to record the texts instead.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zembrix {

using ErrorSink = std::function<void(QWidget* parent, const QString& message)>;

// The boxes fit the screen both ways: a message of more than a few lines, or with a word longer
// than a line (one quoting what a server answered), shows its beginning (`BriefMessage`) and the
// whole text under "Show Details...".
void ReportError(QWidget* parent, const QString& message);
// The same error box under a caption of its own.
void ReportError(QWidget* parent, const QString& caption, const QString& message);
// The message unchanged when it is a few lines of words; otherwise its first lines, with every
// word longer than a line cut short and marked "…", followed by "...".
QString BriefMessage(const QString& message);
// A warning box with its own caption; through the sink (the message alone) when one is installed.
void ReportWarning(QWidget* parent, const QString& caption, const QString& message);
// An information box with its own caption; through the sink (the message alone) when one is installed.
// `staysOnTop`: above every other window (a notice at start, over the splash).
void ReportInformation(QWidget* parent, const QString& caption, const QString& message, bool staysOnTop = false);
// A box without icon under its own caption; through the sink (the message alone) when one is installed.
void ReportMessage(QWidget* parent, const QString& caption, const QString& message);
// Installs a sink and returns the previous one; an empty sink restores the message box.
ErrorSink SetErrorSink(ErrorSink sink);

// An error box with a button per choice; the index of the one chosen, -1 when the box was
// closed. Through the error sink when one is installed: the message goes there and the choice
// sink (when installed) answers, else -1.
int ReportErrorWithChoices(QWidget* parent, const QString& message, const QStringList& choices);
using ChoiceSink = std::function<int(const QStringList& choices)>;
ChoiceSink SetChoiceSink(ChoiceSink sink);

// The two buttons of a question box: the first says yes.
enum class QuestionButtons { YesNo, OkCancel };

// A question box with the two buttons under its own caption, the texts shown as plain text; true
// when Yes or OK was chosen. With `verified` the box has a tick box (`verification`), and
// `verified` tells whether it was ticked when the answer was yes. Through the error sink when one
// is installed: the question goes there and the choice sink, asked with the buttons' texts ("Yes"
// and "No", or "OK" and "Cancel") and, with a tick box, the verification text, answers: yes at
// index 0, yes with the box ticked at index 2, anything else (or no choice sink) no.
bool AskQuestion(QWidget* parent, const QString& caption, const QString& question, QuestionButtons buttons,
                 const QString& verification = {}, bool* verified = nullptr);

// Runs `action`; any exception is reported through ReportError. True when it finished.
bool RunReported(QWidget* parent, const std::function<void()>& action);

} // namespace zembrix
