#pragma once
// The program's application object. With ZEMBRIX_STALL_MS set it runs the stall watch
// (core/platform/stall_watch.h) for its whole life and names, for each input event the user
// gives, the command it starts: the receiving widget's object name, or for a menu the name of
// its action. Unset, it is a plain QApplication but for one check of a flag per event.
#include <QApplication>

namespace zembrix {

class WatchedApplication : public QApplication {
    Q_OBJECT
public:
    WatchedApplication(int& argc, char** argv);
    ~WatchedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// The name of the command an input event to `receiver` starts: for a menu its action under
// the mouse (or its active action), for an action or a tool button with an unnamed widget the
// action's name (or text); else the object name, or the class inside the nearest named parent.
QString CommandName(QObject* receiver, const QEvent* event);

} // namespace zembrix
