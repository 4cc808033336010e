#pragma once
// File dialogs answered as the user answers them: a name typed into the name field, then a click
// on one of its buttons; or a save dialog's folder and name, then a Yes to replace the file.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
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

// While it lives, a save dialog that shows as the active modal window gets the folder `folder`
// and the name `name`, and is accepted; Qt's question whether to replace that file is answered
// Yes.
class SaveDialogAnswer {
public:
    SaveDialogAnswer(const QString& folder, const QString& name) {
        QObject::connect(&poll_, &QTimer::timeout, [folder, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->setDirectory(folder);
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        poll_.start(20);
    }
    SaveDialogAnswer(const SaveDialogAnswer&) = delete;
    SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

private:
    QTimer poll_;
};

} // namespace zembrix::test
