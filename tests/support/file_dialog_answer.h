#pragma once
// A file dialog answered as the user answers it: a name typed into its name field, then a click
// on one of its buttons.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zembrix::test {

// While it lives, the first file dialog that shows as the active modal window gets `typed` in
// its name field and a click on its button drawn as `button` ("&Open", "Choose this directory").
class FileDialogAnswer {
public:
    FileDialogAnswer(const QString& typed, const QString& button) {
        QObject::connect(&poll_, &QTimer::timeout, [this, typed, button] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (answered_ || !dialog || !dialog->isVisible())
                return;
            answered_ = true;
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            for (QPushButton* shown : dialog->findChildren<QPushButton*>())
                if (shown->text() == button && shown->isEnabled())
                    QTest::mouseClick(shown, Qt::LeftButton);
        });
        poll_.start(20);
    }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    bool Answered() const { return answered_; }

private:
    QTimer poll_;
    bool answered_ = false;
};

} // namespace zembrix::test
