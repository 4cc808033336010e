#include "gui/resultlist/result_list_view.h"

#include "core/controls/mark_colour.h"
#include "gui/controls/eliding_header.h"
#include "gui/controls/item_text_direction.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zembrix {

namespace {

// The hover photo's panel: a click on it (`ImageAccPhotoClick`) hides it.
class THoverPhotoLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        hide();
    }
};

// The header of the result list. Its captions are elided to their columns. The colour code's
// column is only a few pixels wide, about as wide as the grip of its right border, so that a
// press on it started a resize and the click that shows the colour legend hardly ever came. A
// press on the column itself is a click on it; its border is dragged from the column right of it.
class TProductListHeader final : public TElidingHeader {
public:
    explicit TProductListHeader(QWidget* parent) : TElidingHeader(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        colourCodePressed_ = event->button() == Qt::LeftButton && OnColourCode(event);
        if (colourCodePressed_)
            event->accept();
        else
            QHeaderView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (colourCodePressed_ || (event->buttons() == Qt::NoButton && OnColourCode(event))) {
            unsetCursor(); // no resize cursor where a press clicks
            event->accept();
            return;
        }
        QHeaderView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!std::exchange(colourCodePressed_, false)) {
            QHeaderView::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        if (!OnColourCode(event))
            return;
        // As the header's own click: the sort by the column, reversed by a second click.
        const bool again =
            sortIndicatorSection() == ColColourCode && sortIndicatorOrder() == Qt::AscendingOrder;
        setSortIndicator(ColColourCode, again ? Qt::DescendingOrder : Qt::AscendingOrder);
        Q_EMIT sectionClicked(ColColourCode);
    }

private:
    bool OnColourCode(const QMouseEvent* event) const {
        return logicalIndexAt(event->position().toPoint()) == ColColourCode;
    }
    bool colourCodePressed_ = false;
};

const TProductNode* NodeOf(const QModelIndex& index) {
    return static_cast<const TProductNode*>(index.data(TProductListModel::NodeRole).value<void*>());
}

} // namespace

int FilterButtonWidth(const QFontMetrics& metrics, const QString& caption) {
    return metrics.horizontalAdvance(caption) + 5;
}

// --- TProductListDelegate ----------------------------------------------------------------------

TProductListDelegate::TProductListDelegate(TProductListView* view) : QStyledItemDelegate(view), view_(view) {}

QSize TProductListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(view_->RowHeight());
    return size;
}

void TProductListDelegate::ForEachMark(
    const TProductNodeData& row, const QFontMetrics& metrics,
    const std::function<void(int filter, int offset, int width)>& mark) const {
    // The star's area at the cell's end, each loaded filter's badge area before it, in the order
    // of their buttons; only the marks the row carries are handed on.
    const TResultListState& state = view_->Model()->State();
    const int starWidth = view_->StarAreaWidth();
    if (row.Status == u"A")
        mark(-1, starWidth, starWidth);
    int offset = starWidth;
    for (size_t n = 0; n < state.ProductFilters.size(); ++n) {
        const TProductFilterInfo& filter = state.ProductFilters[n];
        if (!filter.Loaded)
            continue;
        const int width = FilterButtonWidth(metrics, filter.Caption);
        offset += width;
        if (row.InFilterList[n])
            mark(int(n), offset, width);
    }
}

int TProductListDelegate::MarksWidth(const TProductNodeData& row, const QFontMetrics& metrics) const {
    // The row's farthest drawn mark bounds its text.
    int reserved = 0;
    ForEachMark(row, metrics,
                [&reserved](int, int offset, int) { reserved = std::max(reserved, offset - 1); });
    return reserved;
}

void TProductListDelegate::ElideBeforeMarks(QStyleOptionViewItem& opt, const QStyleOptionViewItem& cell,
                                            const TProductNodeData& row, const QStyle* style) const {
    const int marks = MarksWidth(row, QFontMetrics(opt.font));
    if (marks <= 0 || opt.text.isEmpty())
        return;
    // The style draws the text inside its text rectangle, a margin in from either side; the
    // marks stand at the cell's end (its left end in a window laid out right to left).
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const int endGap = cell.direction == Qt::RightToLeft ? textRect.left() - cell.rect.left()
                                                         : cell.rect.right() - textRect.right();
    const int overlap = marks + MarksTextGap - endGap - margin;
    const int room = textRect.width() - 2 * margin - std::max(overlap, 0);
    if (opt.fontMetrics.horizontalAdvance(opt.text) > room)
        opt.text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, std::max(room, 0));
}

void TProductListDelegate::PaintGroupCaptionPart(QPainter* painter, QStyleOptionViewItem& opt,
                                                 const QStyleOptionViewItem& cell, const QModelIndex& index,
                                                 const QStyle* style) const {
    // A group row's caption is its type text; its other cells are empty. The caption starts in
    // the type cell and runs on over the empty cells that follow it in reading order, to the
    // row's end, where it is cut with "…": each cell draws the part that falls into it.
    const QString caption = index.siblingAtColumn(ColType).data().toString();
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, cell.widget);
    painter->save();
    painter->setPen(QColor(0xE2, 0xE2, 0xE2));
    painter->drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
    painter->restore();
    const QRect typeCell = view_->visualRect(index.siblingAtColumn(ColType));
    if (typeCell.isEmpty() || caption.isEmpty())
        return;
    QStyleOptionViewItem typeOpt = opt;
    typeOpt.rect = typeCell;
    typeOpt.text = caption;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &typeOpt, cell.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const int rowEnd = view_->viewport()->width();
    const bool leftToRight = cell.direction != Qt::RightToLeft;
    const QRect run = leftToRight
                          ? QRect(text.left() + margin, cell.rect.top(), rowEnd - text.left() - 2 * margin,
                                  cell.rect.height())
                          : QRect(margin, cell.rect.top(), text.right() + 1 - 2 * margin, cell.rect.height());
    if (run.width() <= 0 || !run.intersects(cell.rect))
        return;
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(run,
                      Qt::AlignVCenter | (leftToRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::TextSingleLine,
                      opt.fontMetrics.elidedText(caption, Qt::ElideRight, run.width()));
    painter->restore();
}

void TProductListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const TProductNode* node = NodeOf(index);
    if (!node) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TProductNodeData& row = node->Data;
    const int column = index.column();

    // The colour code keeps its colour in selected rows too.
    if (column == ColColourCode) {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        return;
    }

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    DrawTextInItsOwnDirection(opt);
    if (row.IsGroupRow) {
        opt.font.setBold(true);
        opt.fontMetrics = QFontMetrics(opt.font);
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (row.IsGroupRow && column != ColSymbol) {
        PaintGroupCaptionPart(painter, opt, option, index, style);
        return;
    }
    if (column == ColType)
        ElideBeforeMarks(opt, option, row, style);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // Horizontal and vertical grid lines.
    painter->save();
    painter->setPen(QColor(0xE2, 0xE2, 0xE2));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();

    if (column == ColSymbol) {
        const QImage symbol = view_->ListSymbol(row);
        if (!symbol.isNull()) {
            const int side = option.rect.height();
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(QRect(option.rect.left(), option.rect.top(), side, side), symbol);
            painter->restore();
        }
        return;
    }

    if (column == ColType) {
        // The star of the core range and the badges of the product filters stand right-aligned
        // in the order of their buttons.
        const TResultListState& state = view_->Model()->State();
        // Right to left the cell is mirrored, so each mark stays under its button.
        const auto inReadingOrder = [&option](QRect rect) {
            if (option.direction == Qt::RightToLeft)
                rect.moveLeft(option.rect.left() + option.rect.right() - rect.right());
            return rect;
        };
        // On a selected row a mark in a colour near the highlight's takes the highlighted text's
        // colour; elsewhere, and wherever it stands out, it keeps its own.
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const auto readable = [&](const QColor& mark) {
            return selected ? MarkColourOn(mark, option.palette.color(group, QPalette::Highlight),
                                           option.palette.color(group, QPalette::HighlightedText))
                            : mark;
        };
        painter->save();
        painter->setFont(opt.font);
        ForEachMark(row, QFontMetrics(opt.font), [&](int filter, int offset, int width) {
            if (filter < 0) {
                painter->setPen(readable(ColorFromBgr(ResultColours::CodeCoreRange)));
                painter->drawText(
                    inReadingOrder(QRect(option.rect.right() - offset + 2, option.rect.top() + 2, width,
                                         option.rect.height() - 2)),
                    Qt::AlignLeft | Qt::AlignTop, QStringLiteral("★"));
                return;
            }
            const TProductFilterInfo& info = state.ProductFilters[size_t(filter)];
            painter->setPen(readable(info.FontColor));
            painter->drawText(inReadingOrder(QRect(option.rect.right() + 2 - offset, option.rect.top(), width,
                                                   option.rect.height())),
                              Qt::AlignLeft | Qt::AlignTop, info.Caption);
        });
        painter->restore();
    }
}

// --- TColourLegend -----------------------------------------------------------------------------

TColourLegend::TColourLegend(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelHintColorCodes"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    labelStandard_ = AddRow("LabelStandard", ResultColours::CodeCoreRange, ResultColours::CoreRange);
    labelCatalogue_ = AddRow("LabelCatalogue", ResultColours::CodeCatalogue, ResultColours::NoHighlight);
    labelXStroke_ = AddRow("LabelXStroke", ResultColours::CodeStroke, ResultColours::Stroke);
    labelKonfigurierbar_ =
        AddRow("LabelKonfigurierbar", ResultColours::CodeConfigurable, ResultColours::Configurable);
    labelZubehoer_ = AddRow("LabelZubehoer", ResultColours::CodeGroupRow, ResultColours::GroupRow);
    labelOutdated_ =
        AddRow("LabelOutdatedProductLegend", ResultColours::CodeOutdated, ResultColours::Outdated);
    outdatedRow_ = labelOutdated_->parentWidget();
    outdatedRow_->hide();
    SetCaptions(Captions());
    hide();
}

QLabel* TColourLegend::AddRow(const char* name, quint32 code, quint32 background) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* box = new QLabel(row);
    box->setObjectName(QLatin1String(name) + QStringLiteral("Small"));
    box->setFixedSize(10, 22);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorFromBgr(code).name()));
    auto* label = new QLabel(row);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(200, 22);
    label->setAutoFillBackground(true);
    label->setStyleSheet(
        QStringLiteral("background-color: %1; color: black;").arg(ColorFromBgr(background).name()));
    layout->addWidget(box);
    layout->addWidget(label, 1);
    this->layout()->addWidget(row);
    return label;
}

void TColourLegend::SetCaptions(const Captions& captions) {
    const auto caption = [](const QString& text) { return u' ' + text; };
    labelStandard_->setText(caption(captions.CoreRange));
    labelCatalogue_->setText(caption(captions.Catalogue));
    labelXStroke_->setText(caption(captions.Stroke));
    labelKonfigurierbar_->setText(caption(captions.Configurable));
    labelZubehoer_->setText(caption(captions.Accessory));
    labelOutdated_->setText(caption(captions.Outdated));
    adjustSize();
}

void TColourLegend::SetAdditionalGroups(const std::array<QString, 10>& captions,
                                        const std::array<quint32, 10>& fontColours,
                                        const std::array<quint32, 10>& backColours) {
    for (size_t n = 0; n < captions.size(); ++n) {
        const QString suffix = n == 0 ? QString() : QString::number(n + 1);
        if (!groupRows_[n]) {
            auto* row = new QWidget(this);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* box = new QLabel(row);
            box->setObjectName(QStringLiteral("LabelAddProductLegendSmall") + suffix);
            box->setFixedSize(10, 22);
            auto* label = new QLabel(row);
            label->setObjectName(QStringLiteral("LabelAddProductLegend") + suffix);
            label->setMinimumSize(200, 22);
            layout->addWidget(box);
            layout->addWidget(label, 1);
            this->layout()->addWidget(row);
            groupRows_[n] = row;
        }
        auto* box = groupRows_[n]->findChild<QLabel*>(QStringLiteral("LabelAddProductLegendSmall") + suffix);
        auto* label = groupRows_[n]->findChild<QLabel*>(QStringLiteral("LabelAddProductLegend") + suffix);
        box->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorFromBgr(backColours[n]).name()));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(ColorFromBgr(fontColours[n]).name()));
        label->setText(u' ' + captions[n]);
        groupRows_[n]->setVisible(!captions[n].isEmpty());
    }
    adjustSize();
}

void TColourLegend::SetOutdatedCaption(const QString& caption) {
    labelOutdated_->setText(u' ' + caption);
}

void TColourLegend::SetOutdatedShown(bool shown) {
    outdatedRow_->setVisible(shown);
    adjustSize();
}

void TColourLegend::ShowAt(int globalY) {
    adjustSize();
    QWidget* host = parentWidget();
    const int y = host ? host->mapFromGlobal(QPoint(0, globalY)).y() : globalY;
    const int top =
        host ? std::clamp(y - height() / 2, 0, std::max(0, host->height() - height())) : y - height() / 2;
    move(0, top);
    show();
    raise();
}

void TColourLegend::mousePressEvent(QMouseEvent* event) {
    // A click on the legend or any of its labels hides it.
    hide();
    event->accept();
}

// --- TProductListView --------------------------------------------------------------------------

TProductListView::TProductListView(QWidget* parent) : QTreeView(parent) {
    setObjectName(QStringLiteral("ProductList"));
    setHeader(new TProductListHeader(this));
    setItemDelegate(new TProductListDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(true);
    setTreePosition(ColType); // the type column carries the tree lines
    setMouseTracking(true);
    setSortingEnabled(true);
    setExpandsOnDoubleClick(false);
    setAlternatingRowColors(false);
    header()->setSectionsMovable(true);
    header()->setSortIndicatorShown(true);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(6);
    header()->setHighlightSections(false);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        ScrollToMiddle(currentIndex());
        Q_EMIT HeaderClicked(column, QCursor::pos());
    });
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // The colour code stays between 6 and 20 pixels wide.
        if (column == ColColourCode && (size < 6 || size > 20))
            header()->resizeSection(column, std::clamp(size, 6, 20));
        Q_EMIT ColumnsMoved();
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        TProductNode* node = model_ ? model_->Node(index) : nullptr;
        if (!node)
            return;
        Q_EMIT RowExpanding(node);
        ScrollExpandedIntoView(model_->IndexOf(node, 0));
    });
}

void TProductListView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    // A changed header text lays out every row of the view anew, for nothing: the header shows
    // its texts itself and the rows do not depend on them. A language switch changes all of
    // them, which cost a layout of every row in the frame after it.
    // The slot is Qt's own; where a Qt version has it no more, the rows are laid out as before.
    if (model && metaObject()->indexOfSlot("_q_headerDataChanged()") >= 0)
        disconnect(model, SIGNAL(headerDataChanged(Qt::Orientation, int, int)), this,
                   SLOT(_q_headerDataChanged()));
    model_ = qobject_cast<TProductListModel*>(model);
    header()->setSectionResizeMode(ColSymbol, QHeaderView::Fixed);
}

void TProductListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QList<int>& roles) {
    // More rows than any screen shows, among the top-level rows (whose heights are uniform and
    // whose children stay): only their texts changed. Assistive tools are told as Qt tells them.
    constexpr int ManyRows = 256;
    if (topLeft.isValid() && !topLeft.parent().isValid() && bottomRight.row() - topLeft.row() >= ManyRows &&
        !QAccessible::isActive()) {
        viewport()->update();
        return;
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

void TProductListView::SetPictureArchive(const LocalArchive* archive, bool open) {
    archive_ = archive;
    picArchiveOpen_ = open;
    pictures_.Clear();
    setColumnHidden(ColSymbol, !HasPicArchive());
}

QImage TProductListView::ListSymbol(const TProductNodeData& row) const {
    if (!HasPicArchive())
        return {};
    return LoadListSymbol(row, *archive_, picArchiveOpen_, pictures_);
}

TProductNode* TProductListView::FocusedNode() const {
    return model_ ? model_->Node(currentIndex()) : nullptr;
}

int TProductListView::SelectedCount() const {
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

void TProductListView::ScrollExpandedIntoView(const QModelIndex& row) {
    const int children = row.isValid() && isExpanded(row) ? model()->rowCount(row) : 0;
    if (children == 0)
        return;
    // Its last row in view; then the row itself, at the top where its rows are more than the
    // list shows. Only vertically, as ScrollToMiddle.
    const int horizontal = horizontalScrollBar()->value();
    scrollTo(model()->index(children - 1, 0, row), QAbstractItemView::EnsureVisible);
    scrollTo(row, QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(horizontal);
}

void TProductListView::ScrollToMiddle(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // Only vertically: centring would also move the columns sideways.
    const int horizontal = horizontalScrollBar()->value();
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    horizontalScrollBar()->setValue(horizontal);
}

void TProductListView::ApplyZoom(int position, int rowHeight) {
    QFont listFont = font();
    listFont.setPointSize(position);
    setFont(listFont);
    header()->setFont(listFont);
    header()->setFixedHeight(rowHeight);
    rowHeight_ = rowHeight;
    header()->resizeSection(ColSymbol, std::min(rowHeight, 300));
    pictures_.Clear();
    doItemsLayout();
}

int TProductListView::StarAreaWidth() const {
    return FilterButtonWidth(fontMetrics(), QStringLiteral("★"));
}

void TProductListView::FitPartNoColumn() {
    if (!model_)
        return;
    // The row of the longest part number: digits are of one width in the list's fonts.
    QModelIndex longest;
    qsizetype length = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, ColPartNo);
        if (const qsizetype shown = index.data().toString().size(); shown > length) {
            length = shown;
            longest = index;
        }
    }
    if (longest.isValid())
        setColumnWidth(ColPartNo, std::max(columnWidth(ColPartNo), sizeHintForIndex(longest).width()));
}

void TProductListView::AutoFitColumns(int filterButtonsWidth) {
    if (!model_)
        return;
    for (int column = ColPartNo; column < ResultColumnCount; ++column)
        if (!isColumnHidden(column) && column != ColSymbol)
            resizeColumnToContents(column);
    // Every column but the type column is at least as wide as its header's text; the type
    // column widens by the room of the filter buttons instead.
    const QFontMetrics metrics(window()->font());
    for (int column = ColPartNo; column < ResultColumnCount; ++column) {
        const QString caption = model_->headerData(column, Qt::Horizontal).toString();
        if (caption.isEmpty() || isColumnHidden(column))
            continue;
        const int least = metrics.horizontalAdvance(caption) + 20;
        if (columnWidth(column) < least)
            setColumnWidth(column, least);
    }
    setColumnWidth(ColType, columnWidth(ColType) + filterButtonsWidth);
}

void TProductListView::HideHoverPhoto() {
    if (panelDetails_)
        panelDetails_->hide();
}

bool TProductListView::event(QEvent* event) {
    // Tab goes to the search field rather than through the list's neighbours.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Q_EMIT TabPressed();
            return true;
        }
    }
    return QTreeView::event(event);
}

void TProductListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        QTreeView::keyPressEvent(event);
        if (SelectedCount() < 10000)
            Q_EMIT ListClicked();
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 126 &&
        SelectedCount() == 1) {
        // Typing into the list starts a new search in the search field.
        Q_EMIT PrintableKeyTyped(text.at(0));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Asterisk) {
        ExpandWithBuiltRows(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TProductListView::ExpandWithBuiltRows(const QModelIndex& row) {
    if (!model_ || !row.isValid())
        return;
    // Qt's own walk for the key also opens every accessory row below, which builds that
    // accessory's accessories in turn, and opens those: accessories are articles with
    // accessories of their own, often of each other, so the walk never ended. Only the row
    // itself has its rows built here; below it, the rows that have rows already are opened.
    const QModelIndex first = row.siblingAtColumn(0);
    expand(first);
    QList<QPersistentModelIndex> pending{first};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int r = 0; parent.isValid() && r < model_->rowCount(parent); ++r) {
            const QModelIndex child = model_->index(r, 0, parent);
            if (model_->rowCount(child) == 0)
                continue;
            expand(child);
            pending.append(child);
        }
    }
}

void TProductListView::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !currentIndex().isValid())
        return;
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        Q_EMIT ListClicked();
        return;
    }
    // The keys that move further show the row they moved to as well, as the arrows do (the
    // details would otherwise go on naming the row left); with Shift they can select as many
    // rows as Ctrl+A, and are handled as it is.
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End) &&
        SelectedCount() < 10000)
        Q_EMIT ListClicked();
}

void TProductListView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0)
            Q_EMIT ZoomStepRequested(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QTreeView::wheelEvent(event);
}

void TProductListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const QModelIndex row = index.siblingAtColumn(0);
    const bool wasExpanded = row.isValid() && isExpanded(row);
    QTreeView::mousePressEvent(event);
    pressExpanded_ = row.isValid() && isExpanded(row) != wasExpanded;
    if (pressExpanded_)
        Q_EMIT ExpandButtonClicked();
}

void TProductListView::focusInEvent(QFocusEvent* event) {
    // The focus makes no row the focused one: with none focused (a search without a hit) the
    // details keep what they show, the search typed and its online link, when the list takes
    // the focus (a language switch, a search field handing over). The item view would focus the
    // first row. The arrow keys still start at the first row.
    if (currentIndex().isValid()) {
        QTreeView::focusInEvent(event);
        return;
    }
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TProductListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT ListClicked();
}

void TProductListView::mouseMoveEvent(QMouseEvent* event) {
    QTreeView::mouseMoveEvent(event);
    UpdateHoverPhoto(event->position().toPoint());
}

void TProductListView::leaveEvent(QEvent* event) {
    QTreeView::leaveEvent(event);
    HideHoverPhoto();
}

void TProductListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A new focused row brings itself into view vertically only: the columns stay where the
    // user put them.
    const int left = horizontalScrollBar()->value();
    QTreeView::currentChanged(current, previous);
    horizontalScrollBar()->setValue(left);
    Q_EMIT FocusedRowChanged();
}

void TProductListView::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    HideHoverPhoto();
    Q_EMIT ColumnsMoved();
}

void TProductListView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    QTreeView::drawBranches(painter, rect, index);
    const TProductNode* node = NodeOf(index);
    if (!node || !node->Data.IsAccessoryRow)
        return;
    // Accessory rows carry a light bar for every second level, so their depth shows.
    const int level = node->Level() + 1;
    for (int k = 2; k <= level; k += 2)
        painter->fillRect(QRect(rect.left() + k * 8 - 2, rect.top(), 4, rect.height()),
                          ColorFromBgr(ResultColours::GroupRow));
}

void TProductListView::UpdateHoverPhoto(const QPoint& pos) {
    HideHoverPhoto();
    if (!HasPicArchive())
        return;
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || index.column() != ColSymbol)
        return;
    const TProductNodeData* row = model_ ? model_->Data(index) : nullptr;
    if (!row)
        return;
    const QImage photo = LoadHoverPhoto(*row, *archive_, picArchiveOpen_, pictures_);
    if (photo.isNull())
        return;
    QWidget* host = window();
    if (!panelDetails_ || panelDetails_->parentWidget() != host) {
        delete panelDetails_;
        panelDetails_ = new THoverPhotoLabel(host);
        panelDetails_->setObjectName(QStringLiteral("PanelDetails"));
        panelDetails_->setFrameShape(QFrame::Box);
    }
    panelDetails_->setPixmap(QPixmap::fromImage(photo));
    panelDetails_->resize(photo.size() + QSize(2, 2));
    // Beside the symbol column, just below the row, or above it when there is no room below.
    const QRect cell = visualRect(index);
    const QPoint columnLeft = viewport()->mapTo(host, QPoint(columnViewportPosition(ColSymbol), cell.top()));
    const QPoint rowBottom = viewport()->mapTo(host, cell.bottomLeft());
    const int left = columnLeft.x() + cell.height() + 18;
    int top = rowBottom.y() + 1;
    if (top + panelDetails_->height() > host->height())
        top = columnLeft.y() - panelDetails_->height();
    panelDetails_->move(std::min(left, std::max(0, host->width() - panelDetails_->width())),
                        std::max(0, top));
    panelDetails_->show();
    panelDetails_->raise();
}

} // namespace zembrix
