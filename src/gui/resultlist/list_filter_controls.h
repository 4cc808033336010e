#pragma once
// The filters that stand on the header line of the result list: the core-range button, the nine
// product-filter buttons, the customer-key filter button, and the column filters of the type,
// designation and additional-information columns, each a small panel with an off image, an on
// image and an edit.
#include "core/catalogue/product_tree.h"

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>

class QLineEdit;
class QToolButton;
class QWidget;

namespace zembrix {

class TrkGlassButton;
class TProductListView;

// One column filter: `Panel`, its two images and its edit. The filter is on exactly while its
// on image is shown.
struct TColumnFilterControls {
    QWidget* Panel = nullptr;
    QToolButton* ImageOn = nullptr;
    QToolButton* ImageOff = nullptr;
    QLineEdit* Edit = nullptr;
    int OnWidth = 122; // the panel's width while on; 22 while off

    bool IsOn() const;
    // Shows the on or the off image, the edit while on, and gives the panel its width.
    void SetOn(bool on);
};
inline constexpr int ColumnFilterOffWidth = 22;

struct TListFilterControls {
    TrkGlassButton* BtnFilterCoreRange = nullptr;
    std::array<TrkGlassButton*, ProductFilterCount> BtnFilterProductList{};
    // Placed by the customer-key panel, whose end may come before the list's.
    QPointer<TrkGlassButton> BtnFilterByAddSearchKey;
    TColumnFilterControls Type;                   // PanelFilterType, ImageFilterTypeON/OFF, FilterByType
    TColumnFilterControls Designation;            // PanelFilterDesignation, ..., FilterByDesignation
    std::array<TColumnFilterControls, 9> AddInfo; // PanelFilterAddInfo1..9, FilterAddInfoON1..9, ...

    // The customer-key filter down or up, with the funnel of a filter that is on or off.
    void SetKeyFilterDown(bool down) const;
};
inline constexpr QSize KeyFilterButtonSize(24, 22);

// Makes every control on the header of `list`, and the key filter button (hidden, as are the
// product filter buttons and the additional-information filters), which the customer-key panel
// takes into its row.
TListFilterControls CreateListFilterControls(TProductListView* list);

// The state of the controls as filters of the rows: a column filter counts while it is on and,
// for an additional-information column, while that column is shown.
TListFilters ReadListFilters(const TListFilterControls& controls, const std::array<bool, 9>& addInfoShown,
                             const TAddSearchKeyList* keys);

// The product-filter buttons show what the filter files set.
void ShowProductFilterButtons(const TListFilterControls& controls,
                              const std::array<TProductFilterInfo, ProductFilterCount>& filters);

// Places the buttons and panels on the header line of `list`: the
// core-range button right-aligned 1 pixel left of column 1's right edge, the product-filter
// buttons one after the other to its left, the type filter 2 pixels left of them, the
// designation filter 2 pixels left of column 3's right edge, additional-information filter i
// 2 pixels left of column i + 4's right edge. Every one is `height` high.
void LayoutListFilterControls(const TListFilterControls& controls, const TProductListView& list, int height,
                              const std::array<bool, 9>& addInfoShown);

// The least width of the type column: its caption's room (`captionRoom`) at its start, the
// core-range and product-filter buttons over its end and the type filter's switch before them. A
// narrower column put the farthest buttons beyond the list's edge, where no click reaches them,
// or the switch over the caption, which no column then named.
int LeastTypeColumnWidth(const TListFilterControls& controls, int captionRoom);

// The zoom: font size `pointSize` for the buttons.
void ZoomListFilterControls(const TListFilterControls& controls, int pointSize);

// The images of a column filter that is off and on, `size` pixels square.
QPixmap FilterImage(bool on, int size);

} // namespace zembrix
