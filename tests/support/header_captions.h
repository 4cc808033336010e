#pragma once
// What a header draws of a column's caption, against what it draws there with no control on it.
#include <QHeaderView>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QWidget>

namespace zembrix::test {

// Whether `header` draws the caption of `column` (`caption`, at the column's start in reading
// order) as it draws it with every control on it hidden: no control stands on it and the
// caption is not cut short before one.
inline bool CaptionDrawnWhole(QHeaderView& header, int column, const QString& caption) {
    QList<QWidget*> shown;
    for (QWidget* child : header.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child != header.viewport())
            shown << child;
    for (QWidget* child : shown)
        child->hide();
    const QImage alone = header.grab().toImage();
    for (QWidget* child : shown)
        child->show();
    const int width = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) +
                      header.fontMetrics().horizontalAdvance(caption) + 1;
    const int left = header.sectionViewportPosition(column);
    const QRect cell(header.isRightToLeft() ? left + header.sectionSize(column) - width : left, 0, width,
                     header.height());
    return header.grab().toImage().copy(cell) == alone.copy(cell);
}

} // namespace zembrix::test
