#pragma once
// The main window's dialog keys: Tab and Shift+Tab between the search field and the result
// list, Ctrl+Tab and Ctrl+Shift+Tab through all the window's controls, Return and Enter for the
// Return actions, Esc for the hi-res panels. An event filter on
// the application that sees each press once, where it reaches the main window's own window
// (before any widget of it, however deeply nested the focused one is), like the quick-key filter.
#include <QObject>
#include <functional>

class QWindow;

namespace zembrix {

class DialogKeyFilter : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<QWindow*()> Window; // the window whose keys count
        std::function<bool()> Tab;        // Tab or Shift+Tab; true when consumed
        // Ctrl+Tab, or Ctrl+Shift+Tab (backward); true when consumed
        std::function<bool(bool backward)> WalkControls;
        std::function<void()> Return;     // Return or Enter, once per press (never consumed)
        std::function<void()> Escape;     // Esc (never consumed)
    };
    explicit DialogKeyFilter(Handlers handlers, QObject* parent = nullptr);
    ~DialogKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
};

} // namespace zembrix
