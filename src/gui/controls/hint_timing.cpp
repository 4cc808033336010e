/*
 * Times tool tips through two hooks on the application: a proxy style that answers the wake-up
 * delay, and an event filter that shows a widget's own tip with a set duration.
 */
#include "gui/controls/hint_timing.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace zembrix {

namespace {

class HintStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class HintTimingFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Item views and widgets without a hint of their own keep Qt's handling (cell hints,
        // header hints).
        if (!widget || widget->toolTip().isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        // The empty rectangle names no area whose leaving would hide the hint. The duration is
        // passed because Qt otherwise derives it from the text's length.
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), HintHidePause);
        // Consumed, or QWidget's own handling would show the text again with Qt's duration.
        return true;
    }
};

} // namespace

int HintStyleHint(int styleHint) {
    const HintStyle style;
    return style.styleHint(QStyle::StyleHint(styleHint), nullptr, nullptr, nullptr);
}

QObject* NewHintTimingFilter(QObject* parent) {
    return new HintTimingFilter(parent);
}

void InstallHintTiming(QApplication& app) {
    // QApplication takes ownership of the style; the filter belongs to the application as its
    // child.
    QApplication::setStyle(new HintStyle);
    app.installEventFilter(NewHintTimingFilter(&app));
}

} // namespace zembrix
