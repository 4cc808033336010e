#pragma once
// Whether a dialog's texts fit: labels, buttons, check boxes and group titles as wide as their
// texts need, and no two shown controls drawn over each other.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStyle>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zembrix::test {

// The texts of `dialog` that are cut: a label or a button narrower than its text.
inline QStringList CutTexts(const QWidget& dialog) {
    QStringList cut;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!label->wordWrap() && !label->text().isEmpty() && label->textFormat() != Qt::RichText &&
                label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                cut << w->objectName() + u'=' + label->text();
        } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
            // A push button's size hint keeps a minimum width of the style's: its text and
            // margins are what must fit.
            const QStyle* style = push->style();
            const int needed = push->fontMetrics().horizontalAdvance(push->text()) +
                               2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                                    style->pixelMetric(QStyle::PM_DefaultFrameWidth));
            if (!push->text().isEmpty() && needed > push->width())
                cut << w->objectName() + u'=' + push->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                cut << w->objectName() + u'=' + button->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            if (group->fontMetrics().horizontalAdvance(group->title()) > group->width())
                cut << w->objectName() + u'=' + group->title();
        }
    }
    return cut;
}

// The pairs of shown controls of `dialog` that overlap (a control and what it contains do not
// count; panels and group boxes are containers, not controls).
inline QStringList OverlappingControls(const QWidget& dialog) {
    QList<const QWidget*> controls;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->size().isEmpty())
            continue;
        if (qobject_cast<const QGroupBox*>(w) || w->metaObject()->className() == QByteArrayLiteral("QWidget"))
            continue;
        // Only the outermost of nested controls (a list's viewport, a combo's line edit).
        bool inside = false;
        for (const QWidget* p = w->parentWidget(); p && p != &dialog && !inside; p = p->parentWidget())
            inside = !qobject_cast<const QGroupBox*>(p) && p->metaObject()->className() != QByteArrayLiteral("QWidget");
        if (!inside)
            controls << w;
    }
    QStringList overlaps;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect a(controls[i]->mapTo(&dialog, QPoint(0, 0)), controls[i]->size());
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect b(controls[j]->mapTo(&dialog, QPoint(0, 0)), controls[j]->size());
            if (a.intersects(b))
                overlaps << controls[i]->objectName() + u'/' + controls[j]->objectName();
        }
    }
    return overlaps;
}

} // namespace zembrix::test
