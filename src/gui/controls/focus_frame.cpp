/*
 * Lays a hidden child widget over a control and shows it between the control's FocusIn and
 * FocusOut events, which the child sees as the control's event filter. The control is the child's
 * parent, so the child goes when the control goes.
 */
#include "gui/controls/focus_frame.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace zembrix {

namespace {

// A see-through child over the whole control that the mouse passes through; shown while the
// control has the focus.
class FocusFrame final : public QWidget {
public:
    explicit FocusFrame(QWidget* control) : QWidget(control) {
        setObjectName(QStringLiteral("FocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            // The size is taken afresh at each FocusIn, and raising puts the frame above children
            // the control gained after it.
            setGeometry(control->rect());
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(control->rect());
            break;
        default:
            break;
        }
        // False passes the event on, so the control still handles it.
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        // The state and palette come from the control, since the frame itself never has the focus.
        option.initFrom(parentWidget());
        option.rect = rect();
        option.backgroundColor = parentWidget()->palette().color(parentWidget()->backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

} // namespace

void DrawFocusFrame(QWidget* control) {
    // The object name marks a control that has its frame: a second call adds nothing.
    if (control && !control->findChild<QWidget*>(QStringLiteral("FocusFrame"), Qt::FindDirectChildrenOnly))
        new FocusFrame(control);
}

} // namespace zembrix
