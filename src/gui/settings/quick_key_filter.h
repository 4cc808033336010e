#pragma once
// The keys F1 to F12 anywhere in the program, and Return in the main window: an event filter on
// the application that sees each key event once, where it reaches its window (a key no widget
// accepts is seen again at every parent widget, so widgets are not watched). It never swallows
// a key. An F-key acts on its release and on every auto-repeated press (a held key repeats its
// action), never with Alt (Alt+F4 closes the window); Return or Enter once per press.
#include <QObject>
#include <QPointer>
#include <functional>

class QWindow;

namespace zembrix {

class QuickKeyFilter : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int n)> FKey;        // F-key n (1..12)
        std::function<QWindow*()> ReturnWindow; // the window whose Return counts
        std::function<void()> Return;           // Return or Enter pressed there
    };
    explicit QuickKeyFilter(Handlers handlers, QObject* parent = nullptr);
    ~QuickKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
};

} // namespace zembrix
