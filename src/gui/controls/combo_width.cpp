#include "gui/controls/combo_width.h"

#include <QComboBox>
#include <QStyle>

namespace zembrix {

void FitComboWidth(QComboBox* combo) {
    if (!combo)
        return;
    const QFontMetrics metrics(combo->window()->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    int width = widest + 24;
    if (combo->count() > combo->maxVisibleItems())
        width += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    const int current = std::max(combo->width(), combo->minimumWidth());
    if (width > current)
        combo->setMinimumWidth(width);
}

} // namespace zembrix
