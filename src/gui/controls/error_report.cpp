#include "gui/controls/error_report.h"

#include "core/base/program_error.h"
#include "core/services/http_client.h"
#include "core/text/user_text.h"
#include "gui/controls/titled_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace zembrix {

namespace {
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}
// A message is shown as the characters it holds: an answer a server sent, quoted in it, may be an
// HTML page, whose tags the box would otherwise take as its own markup, showing the page's text
// laid out instead of what came (or fetching the pictures it names).
void ShowAsPlainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

// A message box that fits the screen both ways whatever the message: a long one (an answer a
// server sent, quoted) shows its beginning, and the whole text under "Show Details...".
// A quoted answer's control characters are shown as escapes, as in every box (`VisibleControlCharacters`).
void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
             bool staysOnTop = false) {
    const QString message = VisibleControlCharacters(text);
    TTitledMessageBox box(icon, caption, message, QMessageBox::Ok, parent);
    ShowAsPlainText(box);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, staysOnTop);
    const QString brief = BriefMessage(message);
    if (brief != message) {
        box.setText(brief);
        box.setDetailedText(message);
    }
    box.exec();
}

// Every message starts here: a wait box kept up between the service calls of a run goes, as
// the message of the run takes its place. True when the installed sink took the message.
bool TakenBySink(QWidget* parent, const QString& message) {
    DismissExchangeWaitNotice();
    if (!Sink())
        return false;
    Sink()(parent, message);
    return true;
}

} // namespace

QString BriefMessage(const QString& message) {
    // The box breaks its lines at blanks, so a sentence of any length fits its width; only a word
    // longer than a line (an address, a quoted answer) is cut, and marked where it was cut.
    constexpr qsizetype MaxLines = 12;
    constexpr qsizetype MaxWordLength = 80;
    constexpr qsizetype MaxLength = 600;
    const QString cutMark = QStringLiteral("\u2026");
    const QStringList lines = message.split(QLatin1Char('\n'));
    bool cut = lines.size() > MaxLines;
    QStringList kept;
    qsizetype length = 0;
    for (const QString& line : lines.mid(0, MaxLines)) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words)
            if (word.size() > MaxWordLength) {
                word = word.left(MaxWordLength) + cutMark;
                cut = true;
            }
        QString shown = words.join(QLatin1Char(' '));
        if (length + shown.size() > MaxLength) {
            // The room left, up to its last blank: no word is cut here.
            shown = shown.left(qMax<qsizetype>(0, MaxLength - length));
            const qsizetype blank = shown.lastIndexOf(QLatin1Char(' '));
            if (blank > 0)
                shown = shown.left(blank);
            kept.append(shown);
            cut = true;
            break;
        }
        length += shown.size();
        kept.append(shown);
    }
    if (!cut)
        return message;
    return kept.join(QLatin1Char('\n')) + QStringLiteral("...");
}

void ReportError(QWidget* parent, const QString& message) {
    if (TakenBySink(parent, message))
        return;
    ShowBox(parent, QMessageBox::Critical, QApplication::applicationName(), message);
}

void ReportError(QWidget* parent, const QString& caption, const QString& message) {
    if (TakenBySink(parent, message))
        return;
    ShowBox(parent, QMessageBox::Critical, caption, message);
}

void ReportWarning(QWidget* parent, const QString& caption, const QString& message) {
    if (TakenBySink(parent, message))
        return;
    ShowBox(parent, QMessageBox::Warning, caption, message);
}

void ReportInformation(QWidget* parent, const QString& caption, const QString& message, bool staysOnTop) {
    if (TakenBySink(parent, message))
        return;
    ShowBox(parent, QMessageBox::Information, caption, message, staysOnTop);
}

void ReportMessage(QWidget* parent, const QString& caption, const QString& message) {
    if (TakenBySink(parent, message))
        return;
    ShowBox(parent, QMessageBox::NoIcon, caption, message);
}

ChoiceSink& Choices() {
    static ChoiceSink sink;
    return sink;
}

int ReportErrorWithChoices(QWidget* parent, const QString& message, const QStringList& choices) {
    if (TakenBySink(parent, message))
        return Choices() ? Choices()(choices) : -1;
    TTitledMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                          VisibleControlCharacters(message), QMessageBox::NoButton, parent);
    ShowAsPlainText(box);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

bool AskQuestion(QWidget* parent, const QString& caption, const QString& question, QuestionButtons buttons,
                 const QString& verification, bool* verified) {
    const bool yesNo = buttons == QuestionButtons::YesNo;
    if (verified)
        *verified = false;
    if (TakenBySink(parent, question)) {
        QStringList choices = yesNo ? QStringList{QStringLiteral("Yes"), QStringLiteral("No")}
                                    : QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")};
        if (verified)
            choices << verification;
        const int chosen = Choices() ? Choices()(choices) : 1;
        if (verified)
            *verified = chosen == 2;
        return chosen == 0 || (verified && chosen == 2);
    }
    const QMessageBox::StandardButton yes = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
    TTitledMessageBox box(QMessageBox::Question, caption, VisibleControlCharacters(question),
                          yes | (yesNo ? QMessageBox::No : QMessageBox::Cancel), parent);
    ShowAsPlainText(box);
    QCheckBox* tick = nullptr;
    if (verified) {
        // A tick box's text is always plain.
        tick = new QCheckBox(VisibleControlCharacters(verification), &box);
        box.setCheckBox(tick);
    }
    const bool answeredYes = box.exec() == yes;
    if (verified)
        *verified = answeredYes && tick->isChecked();
    return answeredYes;
}

ChoiceSink SetChoiceSink(ChoiceSink sink) {
    return std::exchange(Choices(), std::move(sink));
}

ErrorSink SetErrorSink(ErrorSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

bool RunReported(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EHttpCancelled&) {
        // The user cancelled a service call in its wait notice: nothing to report.
    } catch (const std::exception& e) {
        ReportError(parent, ExceptionMessage(e));
    } catch (...) {
        ReportError(parent, QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

} // namespace zembrix
