#pragma once
// The keys F1 to F12 anywhere in the program: an event filter on the application that sees each
// key event once, where it reaches its window (a key no widget accepts is seen again at every
// parent widget, so widgets are not watched). It never swallows a key. An F-key acts on its
// release and on every auto-repeated press (a held key repeats its action), never with Alt
// (Alt+F4 closes the window). Return belongs to the main window's dialog keys.
#include <QObject>
#include <functional>

namespace zembrix {

class QuickKeyFilter : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int n)> FKey; // F-key n (1..12)
    };
    explicit QuickKeyFilter(Handlers handlers, QObject* parent = nullptr);
    ~QuickKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
};

} // namespace zembrix
