/*
 * Puts an event filter on a button that writes a freshly composed tooltip each time Qt asks for
 * one, ahead of the button's own handling.
 */
#include "gui/partslist/button_hints.h"

#include <QEvent>
#include <QWidget>

namespace zembrix {

namespace {

class HintComposer : public QObject {
public:
    HintComposer(QWidget* button, TPartsListButton kind, std::function<QString(TPartsListButton)> compose)
        : QObject(button), kind_(kind), compose_(std::move(compose)) {}

    // Returns false so that the event goes on to the button, which then shows the text just set.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            static_cast<QWidget*>(watched)->setToolTip(compose_(kind_));
        return false;
    }

private:
    TPartsListButton kind_;
    std::function<QString(TPartsListButton)> compose_;
};

} // namespace

void ComposeHintAtShowTime(QWidget* button, TPartsListButton kind,
                           std::function<QString(TPartsListButton)> compose) {
    button->installEventFilter(new HintComposer(button, kind, std::move(compose)));
}

} // namespace zembrix
