#pragma once
// Message boxes a window opens on its own where the program's boxes should have gone to the
// report: while it lives, each is read and closed at once with `answer`, so a test of such a note
// sees the stray box instead of waiting on it.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace zembrix::test {

struct StrayBoxes {
    QStringList texts;
    QTimer watch;

    explicit StrayBoxes(QMessageBox::StandardButton answer = QMessageBox::Ok) {
        QObject::connect(&watch, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(answer);
            }
        });
        watch.start(10);
    }
};

} // namespace zembrix::test
