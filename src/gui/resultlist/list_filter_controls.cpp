#include "gui/resultlist/list_filter_controls.h"

#include "gui/controls/glass_button.h"
#include "gui/resultlist/result_list_view.h"

#include <QHBoxLayout>

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>

namespace zembrix {

namespace {

constexpr int AddInfoFilterOnWidth = 82;

QToolButton* NewImage(QWidget* parent, const QString& name, bool on) {
    auto* image = new QToolButton(parent);
    image->setObjectName(name);
    image->setAutoRaise(true);
    // A stop of the Tab key (Space switches the filter), not taken by a click: the mouse leaves
    // the focus where it was, and the edit of a filter switched on takes it.
    image->setFocusPolicy(Qt::TabFocus);
    image->setIcon(QIcon(FilterImage(on, 16)));
    image->setIconSize(QSize(14, 14));
    image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    image->setFixedWidth(ColumnFilterOffWidth - 2);
    return image;
}

TColumnFilterControls NewColumnFilter(QWidget* host, const QString& panelName, const QString& onName,
                                      const QString& offName, const QString& editName, int onWidth) {
    TColumnFilterControls filter;
    filter.OnWidth = onWidth;
    filter.Panel = new QWidget(host);
    filter.Panel->setObjectName(panelName);
    filter.Panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(filter.Panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    filter.ImageOff = NewImage(filter.Panel, offName, false);
    filter.ImageOn = NewImage(filter.Panel, onName, true);
    filter.Edit = new QLineEdit(filter.Panel);
    filter.Edit->setObjectName(editName);
    filter.Edit->setFrame(false);
    filter.Edit->setClearButtonEnabled(false);
    layout->addWidget(filter.ImageOff);
    layout->addWidget(filter.ImageOn);
    layout->addWidget(filter.Edit, 1);
    filter.SetOn(false);
    return filter;
}

TrkGlassButton* NewFilterButton(QWidget* host, const QString& name, const QString& caption) {
    auto* button = new TrkGlassButton(host);
    button->setObjectName(name);
    button->SetFlat(false);
    button->SetSingleBorder(true);
    // The strength the program's glass buttons are tinted with: without it the body stays
    // untinted, so the filter's back colour, the latched colour and the focus tint of a filter
    // that allows editing would never show.
    button->SetGlossyLevel(37);
    // Glossy: the alternative look of a filter shown in the product tree draws a body only on a
    // glossy button; without it such a filter (the files' default) drew its caption on nothing,
    // its back colour and its down state never shown.
    button->SetGlossy(true);
    button->SetCaption(caption);
    // A stop of the Tab key, so that a filter is switched from the keyboard too (Return).
    button->SetTabStop(true);
    return button;
}

// A colour between two others: `weight` percent of `b`.
QColor Mix(const QColor& a, const QColor& b, int weight) {
    const auto channel = [weight](int x, int y) { return (x * (100 - weight) + y * weight) / 100; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The header line in reading order: x counts from the header's left edge left to right, and
// from its right edge right to left, so the controls follow the columns in either direction.
struct ReadingLine {
    const QHeaderView& Header;
    bool Mirrored;

    // The start of a result column in reading order (its left edge left to right).
    int ColumnStart(int column) const { return ColumnEnd(column) - Header.sectionSize(column); }
    // The end of a result column in reading order (its right edge left to right).
    int ColumnEnd(int column) const {
        const int left =
            Header.viewport()->mapTo(&Header, QPoint(Header.sectionViewportPosition(column), 0)).x();
        return Mirrored ? Header.width() - left : left + Header.sectionSize(column);
    }
    // Places a widget that ends at `end` in reading order.
    void PlaceEndingAt(QWidget* widget, int end, int top, int width, int height) const {
        const int left = Mirrored ? Header.width() - end : end - width;
        widget->setGeometry(left, top, width, height);
        widget->raise();
    }
};

} // namespace

bool TColumnFilterControls::IsOn() const {
    return !ImageOn->isHidden();
}

void TColumnFilterControls::SetOn(bool on) {
    ImageOn->setVisible(on);
    ImageOff->setVisible(!on);
    Edit->setVisible(on);
    Panel->resize(on ? OnWidth : ColumnFilterOffWidth, Panel->height());
}

TListFilterControls CreateListFilterControls(TProductListView* list) {
    QWidget* host = list->header(); // the header clips them to the list's columns
    TListFilterControls controls;
    controls.Type =
        NewColumnFilter(host, QStringLiteral("PanelFilterType"), QStringLiteral("ImageFilterTypeON"),
                        QStringLiteral("ImageFilterTypeOFF"), QStringLiteral("FilterByType"), 122);
    controls.Designation = NewColumnFilter(
        host, QStringLiteral("PanelFilterDesignation"), QStringLiteral("ImageFilterDesignationON"),
        QStringLiteral("ImageFilterDesignationOFF"), QStringLiteral("FilterByDesignation"), 122);
    for (int i = 1; i <= 9; ++i) {
        TColumnFilterControls& filter = controls.AddInfo[size_t(i - 1)];
        filter = NewColumnFilter(host, QStringLiteral("PanelFilterAddInfo%1").arg(i),
                                 QStringLiteral("FilterAddInfoON%1").arg(i),
                                 QStringLiteral("FilterAddInfoOFF%1").arg(i),
                                 QStringLiteral("EditFilterAddInfo%1").arg(i), AddInfoFilterOnWidth);
        filter.ImageOn->setProperty("tag", i);
        filter.ImageOff->setProperty("tag", i);
        filter.Panel->hide(); // shown by the column's file when it asks for a filter
    }

    controls.BtnFilterCoreRange =
        NewFilterButton(host, QStringLiteral("BtnFilterCoreRange"), QStringLiteral("★"));
    controls.BtnFilterCoreRange->SetFontColor(ColorFromBgr(ResultColours::CodeCoreRange));
    controls.BtnFilterCoreRange->SetColor(Qt::white);
    controls.BtnFilterCoreRange->SetColorDown(ColorFromBgr(ResultColours::CoreRange).darker(115));
    for (int n = 1; n <= ProductFilterCount; ++n) {
        TrkGlassButton* button =
            NewFilterButton(host, QStringLiteral("BtnFilterProductList%1").arg(n), QStringLiteral("ERROR"));
        button->hide();
        controls.BtnFilterProductList[size_t(n - 1)] = button;
    }
    // The customer-key filter stands in the customer-key panel (which takes it into its row):
    // a funnel, drawn as the column filters' off image while up and as their on image while down.
    TrkGlassButton* keyFilter = NewFilterButton(host, QStringLiteral("BtnFilterByAddSearchKey"), QString());
    auto* funnels = new ImageList(16, 16, keyFilter);
    funnels->Add(FilterImage(false, 16).toImage());
    funnels->Add(FilterImage(true, 16).toImage());
    keyFilter->SetImages(funnels);
    keyFilter->SetImageIndex(0);
    keyFilter->setFixedSize(KeyFilterButtonSize);
    keyFilter->hide(); // shown with the keys
    controls.BtnFilterByAddSearchKey = keyFilter;
    return controls;
}

void TListFilterControls::SetKeyFilterDown(bool down) const {
    if (!BtnFilterByAddSearchKey)
        return;
    BtnFilterByAddSearchKey->SetDown(down);
    BtnFilterByAddSearchKey->SetImageIndex(down ? 1 : 0);
}

TListFilters ReadListFilters(const TListFilterControls& controls, const std::array<bool, 9>& addInfoShown,
                             const TAddSearchKeyList* keys) {
    TListFilters filters;
    if (controls.Type.IsOn())
        filters.Type.emplace(controls.Type.Edit->text());
    if (controls.Designation.IsOn())
        filters.Designation.emplace(controls.Designation.Edit->text());
    for (size_t i = 0; i < controls.AddInfo.size(); ++i)
        if (addInfoShown[i] && controls.AddInfo[i].IsOn())
            filters.AddInfo[i].emplace(controls.AddInfo[i].Edit->text());
    filters.CoreRange = controls.BtnFilterCoreRange->Down();
    for (size_t n = 0; n < controls.BtnFilterProductList.size(); ++n)
        filters.ProductFilters[n] = controls.BtnFilterProductList[n]->Down();
    filters.ByAddSearchKey = controls.BtnFilterByAddSearchKey && controls.BtnFilterByAddSearchKey->Down();
    filters.Keys = keys;
    return filters;
}

void ShowProductFilterButtons(const TListFilterControls& controls,
                              const std::array<TProductFilterInfo, ProductFilterCount>& filters) {
    for (size_t n = 0; n < filters.size(); ++n) {
        const TProductFilterInfo& filter = filters[n];
        TrkGlassButton* button = controls.BtnFilterProductList[n];
        button->SetCaption(filter.Caption);
        button->setToolTip(filter.Hint);
        if (filter.FontColor.isValid())
            button->SetFontColor(filter.FontColor);
        if (filter.BackColor.isValid()) {
            button->SetColor(filter.BackColor);
            button->SetColorDown(
                Mix(filter.BackColor, filter.FontColor.isValid() ? filter.FontColor : Qt::white, 45));
        }
        button->SetAltRender(filter.ShowInTree);
        button->SetAltFocus(filter.AllowEdit);
        button->setVisible(filter.Loaded);
    }
}

int LeastTypeColumnWidth(const TListFilterControls& controls, int captionRoom) {
    int width = captionRoom +
                FilterButtonWidth(QFontMetrics(controls.BtnFilterCoreRange->font()),
                                  controls.BtnFilterCoreRange->Caption()) +
                ColumnFilterOffWidth + 3; // the button 1 pixel in from the end, the switch 2 before them
    for (const TrkGlassButton* button : controls.BtnFilterProductList)
        if (!button->isHidden())
            width += FilterButtonWidth(QFontMetrics(button->font()), button->Caption());
    return width;
}

void LayoutListFilterControls(const TListFilterControls& controls, const TProductListView& list, int height,
                              const std::array<bool, 9>& addInfoShown) {
    const QHeaderView& header = *list.header();
    const ReadingLine line{header, header.isRightToLeft()};
    const int top = 0;
    const QFontMetrics metrics(controls.BtnFilterCoreRange->font());

    // The core-range button, then the product-filter buttons leftwards, each as wide as its
    // caption; a hidden button takes no room.
    int right = line.ColumnEnd(ColType) - 1;
    const int coreWidth = FilterButtonWidth(metrics, controls.BtnFilterCoreRange->Caption());
    line.PlaceEndingAt(controls.BtnFilterCoreRange, right, top, coreWidth, height);
    right -= coreWidth;
    for (TrkGlassButton* button : controls.BtnFilterProductList) {
        if (button->isHidden())
            continue;
        const int width = FilterButtonWidth(QFontMetrics(button->font()), button->Caption());
        line.PlaceEndingAt(button, right, top, width, height);
        right -= width;
    }

    const auto placePanel = [&line, top, height](const TColumnFilterControls& filter, int panelEnd) {
        line.PlaceEndingAt(filter.Panel, panelEnd, top, filter.IsOn() ? filter.OnWidth : ColumnFilterOffWidth,
                           height);
    };
    // The type filter's switch stands at its panel's start: a panel switched on in a column that
    // the product-filter buttons leave too little room begins at the column's start, over those
    // buttons, rather than before it, where the switch would be out of reach.
    const int typeWidth = controls.Type.IsOn() ? controls.Type.OnWidth : ColumnFilterOffWidth;
    placePanel(controls.Type, std::max(right - 2, line.ColumnStart(ColType) + typeWidth));
    placePanel(controls.Designation, line.ColumnEnd(ColDesignation) - 2);
    for (size_t i = 0; i < controls.AddInfo.size(); ++i)
        if (addInfoShown[i] && !controls.AddInfo[i].Panel->isHidden())
            placePanel(controls.AddInfo[i], line.ColumnEnd(ColAddInfo1 + int(i)) - 2);
}

void ZoomListFilterControls(const TListFilterControls& controls, int pointSize) {
    const auto zoom = [pointSize](QWidget* widget) {
        QFont font = widget->font();
        font.setPointSize(std::max(1, pointSize));
        widget->setFont(font);
    };
    zoom(controls.BtnFilterCoreRange);
    for (TrkGlassButton* button : controls.BtnFilterProductList)
        zoom(button);
    zoom(controls.Type.Edit);
    zoom(controls.Designation.Edit);
    for (const TColumnFilterControls& filter : controls.AddInfo)
        zoom(filter.Edit);
}

QPixmap FilterImage(bool on, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A funnel: a wide top narrowing to a short stem.
    QPainterPath funnel;
    funnel.moveTo(s * 0.08, s * 0.12);
    funnel.lineTo(s * 0.92, s * 0.12);
    funnel.lineTo(s * 0.58, s * 0.52);
    funnel.lineTo(s * 0.58, s * 0.90);
    funnel.lineTo(s * 0.42, s * 0.78);
    funnel.lineTo(s * 0.42, s * 0.52);
    funnel.closeSubpath();
    if (on) {
        painter.setPen(QPen(QColor(0x00, 0x5A, 0x9E), 1.2));
        painter.setBrush(QColor(0x00, 0x91, 0xDC));
    } else {
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(funnel);
    return pixmap;
}

} // namespace zembrix
