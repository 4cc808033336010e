// The customer-key panel.
#include "gui/customer/customer_key_panel.h"

#include "core/catalogue/result_list_rules.h"
#include "core/customer/search_keys.h"
#include "gui/controls/worker_run.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace zembrix {

namespace {

// The width that draws the cells of an item (its text cut at "|") whole: up to the end of its
// last part, and at least to the line after the cell of its last part.
int ThreeColumnItemWidth(const QString& text, int column1, int column2, const QFontMetrics& metrics) {
    const QStringList parts = text.split(u'|');
    const int starts[3] = {2, column1 + 2, column2 + 2};
    const int last = std::min(int(parts.size()), 3) - 1;
    int width = starts[last] + metrics.horizontalAdvance(parts[last].trimmed()) + 2;
    if (last < 2)
        width = std::max(width, last == 0 ? column1 + 1 : column2 + 1);
    return width;
}

// Draws an item in three cells: the text cut at "|", each part clipped to its cell, a line at the
// right end of the first two.
class ThreeColumnDelegate : public QStyledItemDelegate {
public:
    ThreeColumnDelegate(int column1, int column2, QObject* parent)
        : QStyledItemDelegate(parent), column1_(column1), column2_(column2) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QStringList parts = index.data().toString().split(u'|');
        const QRect r = option.rect;
        const QRect cells[3] = {
            QRect(QPoint(r.left() + 2, r.top()), QPoint(r.left() + column1_ - 2, r.bottom())),
            QRect(QPoint(r.left() + column1_ + 2, r.top()), QPoint(r.left() + column2_ - 2, r.bottom())),
            QRect(QPoint(r.left() + column2_ + 2, r.top()), QPoint(r.left() + column2_ + 2000, r.bottom()))};
        for (int i = 0; i < 3; ++i) {
            painter->save();
            painter->setClipRect(cells[i]);
            painter->drawText(cells[i], Qt::AlignLeft | Qt::AlignVCenter, parts.value(i).trimmed());
            painter->restore();
        }
        painter->drawLine(r.left() + column1_, r.top(), r.left() + column1_, r.bottom());
        painter->drawLine(r.left() + column2_, r.top(), r.left() + column2_, r.bottom());
    }
    // Every item is 22 pixels high (the list takes the first item's size for all of them).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }
    static constexpr int ItemHeight = 22;

private:
    int column1_;
    int column2_;
};

constexpr int MinimumComboWidth = 250;

// The room of the key file's texts on the screen of `widget`: a fifth of its width for the legend
// and for the documentation caption, a third of it for the key combo. A legend, caption or key of
// thousands of characters made the window wider than any screen, with the key list and the add
// button out of reach.
int ScreenShare(const QWidget* widget, int parts) {
    const QScreen* screen = widget->screen();
    return (screen ? screen->availableGeometry().width() : 1024) / parts;
}

// `text` cut with "…" to the room `widget` gives it; the whole text goes into its tip when cut.
void SetFittedText(QWidget* widget, const QString& text, int room) {
    const QString fitted = widget->fontMetrics().elidedText(text, Qt::ElideRight, room);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(fitted);
    else if (auto* button = qobject_cast<QToolButton*>(widget))
        button->setText(fitted);
    widget->setToolTip(fitted == text ? QString() : text);
}

// The key list drops down below the combo. A combo that pops its list up over itself (the other
// way a style may choose) measures the text of every item at each opening to size the list,
// which for tens of thousands of keys held the window for a third of a second; the list's width
// here comes from the keys measured on a worker (ShowKeys).
class DropDownListStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

CustomerKeyPanel::CustomerKeyPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelAddSearchKey"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    legendSmall_ = new QLabel(this);
    legendSmall_->setObjectName(QStringLiteral("LabelCustNoLegendSmall"));
    legendSmall_->setFixedWidth(6);
    legendSmall_->setAutoFillBackground(true);
    legend_ = new QLabel(this);
    legend_->setObjectName(QStringLiteral("LabelCustNoLegend"));
    legend_->setAutoFillBackground(true);
    custNoCB_ = new QComboBox(this);
    custNoCB_->setObjectName(QStringLiteral("CustNoCB"));
    custNoCB_->setMinimumWidth(MinimumComboWidth);
    custNoCB_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    custNoCB_->installEventFilter(this);
    auto* dropDown = new DropDownListStyle;
    dropDown->setParent(this); // made after the combo, so deleted after it
    custNoCB_->setStyle(dropDown);
    documentation_ = new QToolButton(this);
    documentation_->setObjectName(QStringLiteral("BtnAdditionalSearchDocumentation"));
    documentation_->hide();
    auto* documentationMenu = new QMenu(documentation_);
    documentationMenu->setObjectName(QStringLiteral("PopupMenuAdditionalSearchDocumentation"));
    copyLink_ = documentationMenu->addAction(QString());
    copyLink_->setObjectName(QStringLiteral("Copy_AdditionalSearchLink"));
    connect(copyLink_, &QAction::triggered, this, &CustomerKeyPanel::CopyLinkRequested);
    documentation_->setMenu(documentationMenu);
    documentation_->setPopupMode(QToolButton::MenuButtonPopup);
    addKey_ = new QToolButton(this);
    addKey_->setObjectName(QStringLiteral("BtnAddToAddSearchKey"));
    addKey_->setText(QStringLiteral("+"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{legendSmall_, legend_, custNoCB_, documentation_, addKey_})
        layout->addWidget(w);
    layout->addStretch(1);
    hide();

    connect(custNoCB_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Q_EMIT KeyChosen(index);
    });
    connect(documentation_, &QToolButton::clicked, this,
            [this] { Q_EMIT DocumentationRequested(SelectedKey()); });
    connect(addKey_, &QToolButton::clicked, this, &CustomerKeyPanel::AddKeyRequested);
}

void CustomerKeyPanel::TakeFilterButton(QWidget* button) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(custNoCB_) + 1, button);
}

void CustomerKeyPanel::SetCopyLinkCaption(const QString& caption) {
    copyLink_->setText(caption);
}

void CustomerKeyPanel::ShowKeys(const TSearchKeyFile& file, const std::vector<TAddSearchKey>& keys) {
    auto paint = [](QLabel* label, quint32 bgr) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, ColorFromBgr(bgr));
        label->setPalette(palette);
        label->setFixedHeight(22);
    };
    paint(legendSmall_, file.Colour);
    paint(legend_, file.BackColour);
    SetFittedText(legend_, file.Legend, ScreenShare(this, 5));
    SetFittedText(documentation_, file.Documentation, ScreenShare(this, 5));
    documentation_->setVisible(!file.Documentation.isEmpty());
    custNoCB_->clear();
    QStringList items;
    items.reserve(qsizetype(keys.size()));
    for (const TAddSearchKey& key : keys)
        items.append(SearchKeyComboItem(key));
    QAbstractItemView* list = custNoCB_->view();
    const int column1 = file.ColumnWidth1;
    const int column2 = file.ColumnWidth1 + file.ColumnWidth2;
    // The widths of tens of thousands of keys take their time to measure: they are measured on
    // a worker while the window paints (the start holds every command meanwhile), and the combo
    // takes its width from them rather than measuring every item again when first shown.
    const QFont listFont = list->font();
    const QFont comboFont = custNoCB_->font();
    int listWidth = 0;
    int textWidth = 0;
    RunOnWorkerThread([&] {
        const QFontMetrics listMetrics(listFont);
        const QFontMetrics comboMetrics(comboFont);
        for (const QString& item : items) {
            listWidth = std::max(listWidth, ThreeColumnItemWidth(item, column1, column2, listMetrics));
            textWidth = std::max(textWidth, comboMetrics.horizontalAdvance(item));
        }
    });
    custNoCB_->addItems(items);
    custNoCB_->setItemDelegate(new ThreeColumnDelegate(column1, column2, custNoCB_));
    // All items are alike in size: the list lays them out without measuring each one, which
    // for tens of thousands of keys held the window for seconds at every opening of the list.
    if (auto* listView = qobject_cast<QListView*>(list))
        listView->setUniformItemSizes(true);
    // The list opens as wide as its widest item's cells (a combo's list is otherwise only as
    // wide as the items' whole texts, which cuts the ident codes at the combo's edge).
    // Never wider than the screen: its cells cut a longer key with "…".
    list->setMinimumWidth(
        std::min(ScreenShare(this, 1),
                 listWidth + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list) +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)));
    // The combo is as wide as its widest item, as a combo that measured them would be, up to a
    // third of the screen.
    QStyleOptionComboBox option;
    option.initFrom(custNoCB_);
    const QSize contents(textWidth, std::max(QFontMetrics(comboFont).height(), 14) + 2);
    custNoCB_->setMinimumWidth(std::max(
        MinimumComboWidth, std::min(ScreenShare(this, 3),
                                    custNoCB_->style()
                                        ->sizeFromContents(QStyle::CT_ComboBox, &option, contents, custNoCB_)
                                        .width())));
    custNoCB_->setPlaceholderText(file.Legend);
    ShowKeyChoice(-1, Qt::white);
    show();
}

int CustomerKeyPanel::SelectedKey() const {
    return custNoCB_->currentIndex();
}

void CustomerKeyPanel::SelectKey(int index) {
    custNoCB_->setCurrentIndex(index);
}

void CustomerKeyPanel::ShowKeyChoice(int index, const QColor& colour) {
    custNoCB_->setCurrentIndex(index); // an index out of range selects nothing
    SetComboColour(colour);
}

void CustomerKeyPanel::SetComboColour(const QColor& colour) {
    QPalette palette = custNoCB_->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    custNoCB_->setPalette(palette);
}

bool CustomerKeyPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == custNoCB_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return takes the selected item; with none there is nothing to take.
            if (custNoCB_->currentIndex() >= 0)
                Q_EMIT KeyChosen(custNoCB_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zembrix
