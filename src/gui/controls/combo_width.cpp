#include "gui/controls/combo_width.h"

#include "gui/controls/worker_run.h"

#include <QComboBox>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace zembrix {

void FitComboWidth(QComboBox* combo) {
    if (!combo)
        return;
    // A box of many entries holds them in a list model, whose texts are taken as they stand;
    // otherwise each item's text is asked of the box.
    QStringList texts;
    if (const auto* list = qobject_cast<const QStringListModel*>(combo->model());
        list && combo->modelColumn() == 0 && !combo->rootModelIndex().isValid()) {
        texts = list->stringList();
    } else {
        texts.reserve(combo->count());
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
    }
    const QFont font = combo->window()->font();
    int widest = 0;
    RunOnWorkerThread([&texts, &font, &widest] {
        const QFontMetrics metrics(font);
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
    });
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QSize contents(widest, QFontMetrics(font).height());
    int width = std::max(
        widest + 24, combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width());
    if (combo->count() > combo->maxVisibleItems())
        width += combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    // Never wider than half the screen: an item of thousands of characters made the window wider
    // than any screen, its controls out of reach; its list shows such an item cut at the end.
    if (const QScreen* screen = combo->screen())
        width = std::min(width, screen->availableGeometry().width() / 2);
    const int current = std::max(combo->width(), combo->minimumWidth());
    if (width > current)
        combo->setMinimumWidth(width);
}

} // namespace zembrix
