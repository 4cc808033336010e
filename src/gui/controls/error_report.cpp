#include "gui/controls/error_report.h"

#include "core/base/program_error.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace zembrix {

namespace {
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}
} // namespace

void ReportError(QWidget* parent, const QString& message) {
    if (Sink()) {
        Sink()(parent, message);
        return;
    }
    QMessageBox::critical(parent, QApplication::applicationName(), message);
}

void ReportWarning(QWidget* parent, const QString& caption, const QString& message) {
    if (Sink()) {
        Sink()(parent, message);
        return;
    }
    QMessageBox::warning(parent, caption, message);
}

void ReportInformation(QWidget* parent, const QString& caption, const QString& message) {
    if (Sink()) {
        Sink()(parent, message);
        return;
    }
    QMessageBox::information(parent, caption, message);
}

ChoiceSink& Choices() {
    static ChoiceSink sink;
    return sink;
}

int ReportErrorWithChoices(QWidget* parent, const QString& message, const QStringList& choices) {
    if (Sink()) {
        Sink()(parent, message);
        return Choices() ? Choices()(choices) : -1;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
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
    } catch (const std::exception& e) {
        ReportError(parent, ExceptionMessage(e));
    } catch (...) {
        ReportError(parent, QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

} // namespace zembrix
