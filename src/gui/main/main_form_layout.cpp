// The main window's containers: the top panel (search panel, details and photo) above the tree
// beside the result list, over the room of the integrated parts list; and the placement rules
// that run on a resize, a splitter move or new product details.
#include "core/settings/settings_dialog_values.h"
#include "core/settings/value_table.h"
#include "gui/controls/geometry_watcher.h"
#include "gui/controls/lnk_label.h"
#include "gui/controls/picture_label.h"
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/main/main_window_controls.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"
#include "gui/services/web_engine_loader.h"
#include "gui/tree/tree_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {

// Least and greatest height of the top panel, and the rule for a short result list.
constexpr int TopPanelMinimum = 132;
constexpr int TopPanelMaximum = 320;
constexpr int ShortListHeight = 15;
constexpr int DefaultTreeWidth = 220;
constexpr int SymbolWidth = 50;

QWidget* NewPanel(const QString& name, QWidget* parent = nullptr) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

template <typename Layout> Layout* TightLayout(QWidget* panel) {
    auto* layout = new Layout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

void TMainForm::BuildPanels() {
    auto* clientLayout = new QVBoxLayout(clientPanel_);
    clientLayout->setContentsMargins(4, 4, 4, 4);
    clientLayout->setSpacing(4);

    // The top panel above the lists: the search panel, then the product's details beside its
    // photo panel. The splitter keeps it between 132 and 320 high.
    splitterTop_ = new QSplitter(Qt::Vertical, clientPanel_);
    splitterTop_->setObjectName(QStringLiteral("SplitterTop"));
    splitterTop_->setChildrenCollapsible(false);
    clientLayout->addWidget(splitterTop_, 1);
    panelTop_ = NewPanel(QStringLiteral("PanelTop"));
    auto* topLayout = TightLayout<QVBoxLayout>(panelTop_);
    topLayout->setSpacing(4);
    searchPanel_ = new SearchPanel(state_, shown_, panelTop_);
    topLayout->addWidget(searchPanel_);
    panelSingleSelect_ = NewPanel(QStringLiteral("PanelSingleSelect"));
    panelSingleSelect_->setAutoFillBackground(true);
    QPalette white = panelSingleSelect_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panelSingleSelect_->setPalette(white);
    auto* singleLayout = TightLayout<QHBoxLayout>(panelSingleSelect_);
    singleLayout->setSpacing(1);
    panelSubTop_ = NewPanel(QStringLiteral("PanelSubTop"));
    detailPanel_ = new DetailPanel(state_, shown_);
    // The details, and at their right edge the 3D preview's button: it belongs to the details,
    // not to the photo panel, whose width the photo and the symbol fix.
    auto* subTopLayout = TightLayout<QHBoxLayout>(panelSubTop_);
    subTopLayout->addWidget(detailPanel_, 1);
    auto* photoPanel = new TPhotoPanel(SymbolWidth);
    photoPanel->setObjectName(QStringLiteral("PanelTopRight"));
    panelTopRight_ = photoPanel;
    auto* photoLayout = TightLayout<QHBoxLayout>(panelTopRight_);
    imageSYM_ = new QLabel(panelTopRight_);
    imageSYM_->setObjectName(QStringLiteral("Image_SYM"));
    imageSYM_->setFixedWidth(SymbolWidth);
    imageSYM_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The photo is drawn whole in the room the panel leaves it, its sides in proportion: a
    // photo wider than "MaxPhotoWidth", or one squeezed by a narrow window, is not stretched.
    imageSI0_ = new TPictureLabel(panelTopRight_);
    imageSI0_->setObjectName(QStringLiteral("Image_SI0"));
    imageSI0_->setMinimumSize(1, 1); // the picture's size never widens the window
    buttonCADPreview_ = new QToolButton(panelSubTop_);
    buttonCADPreview_->setObjectName(QStringLiteral("ButtonCADPreview"));
    buttonCADPreview_->setFixedWidth(26);
    buttonCADPreview_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    buttonCADPreview_->setToolTip(QStringLiteral("Click for 3D Preview"));
    // The web engine of the preview and of the configurator window is loaded ahead while the
    // pointer is on its way to their buttons.
    LoadWebModuleAheadFrom(buttonCADPreview_);
    LoadWebModuleAheadFrom(detailPanel_->ConfigureButton());
    subTopLayout->addWidget(buttonCADPreview_);
    photoLayout->addWidget(imageSYM_);
    photoLayout->addWidget(imageSI0_, 1);
    // The core range's star and product filter 9's label stand on the photo, at its left edge:
    // the star at its top, the label level with its bottom.
    detailPanel_->SetPhotoMarksHost(panelTopRight_);
    photoPanel->SetPreferredWidth(SymbolWidth);
    singleLayout->addWidget(panelSubTop_, 1);
    singleLayout->addWidget(panelTopRight_);
    topLayout->addWidget(panelSingleSelect_, 1);
    panelTop_->setMinimumHeight(TopPanelMinimum);
    panelTop_->setMaximumHeight(TopPanelMaximum);
    splitterTop_->addWidget(panelTop_);

    // Below it the tree beside the result list, above the room of the integrated parts list.
    splitterPartsList_ = new QSplitter(Qt::Vertical);
    splitterPartsList_->setObjectName(QStringLiteral("SplitterPartsList"));
    splitterVertikal_ = new QSplitter(Qt::Horizontal);
    splitterVertikal_->setObjectName(QStringLiteral("SplitterVertikal"));
    treePanel_ = new TreePanel(state_, shown_);
    resultListPanel_ = new ResultListPanel(state_, shown_);
    splitterVertikal_->addWidget(treePanel_);
    splitterVertikal_->addWidget(resultListPanel_);
    splitterVertikal_->setStretchFactor(0, 0);
    splitterVertikal_->setStretchFactor(1, 1);
    splitterVertikal_->setSizes({DefaultTreeWidth, 1000});
    panelPartsList_ = NewPanel(QStringLiteral("PanelPartsList"));
    panelPartsList_->hide();
    splitterPartsList_->addWidget(splitterVertikal_);
    splitterPartsList_->addWidget(panelPartsList_);
    splitterPartsList_->setStretchFactor(0, 1);
    splitterTop_->addWidget(splitterPartsList_);
    splitterTop_->setStretchFactor(0, 0);
    splitterTop_->setStretchFactor(1, 1);
    splitterTop_->setSizes({TopPanelMinimum, 1000});

    WatchGeometry(imageSI0_, this, [this] { PlacePhotoMarks(); });
    WatchGeometry(detailPanel_->Filter9Label(), this, [this] { PlacePhotoMarks(); });
    WatchGeometry(detailPanel_->StarLabel(), this, [this] { PlacePhotoMarks(); });
    WatchGeometry(resultListPanel_, this, [this] { LayoutFilterButtons(); });
    WatchGeometry(treePanel_, this, [this] { treePanel_->PlaceTreeSearchButton(GetScrollBarWidth()); });
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

int TMainForm::GetScrollBarWidth() const {
    return std::max(0, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void TMainForm::FormResize() {
    if (state_.StartingUp || !treePanel_)
        return;
    LayoutPhotoPanel();
    treePanel_->PlaceTreeSearchButton(GetScrollBarWidth());
    buttonCADPreview_->setText(QStringLiteral("►\n3D\n►"));
    LayoutXLengthPanel();
    LayoutOutdatedPanel();
    LayoutFilterButtons();
    if (state_.Hooks.FormResize)
        state_.Hooks.FormResize();
}

void TMainForm::LayoutPhotoPanel() {
    const QPixmap photo = imageSI0_->pixmap();
    if (!photo.isNull() && photo.height() > 0) {
        // A damaged or hand-edited value limits as the settings dialog shows it.
        const int maxPhotoWidth =
            FitMaxPhotoWidth(state_.Settings ? ReadSetting(*state_.Settings, Setting::MaxPhotoWidth)
                                             : SettingDefault<int>(Setting::MaxPhotoWidth));
        const int symbol = imageSYM_->isHidden() ? 0 : imageSYM_->maximumWidth();
        // As wide as the picture at the panel's height, but never wider than "MaxPhotoWidth".
        // (The 3D preview's button stands at the details' edge, so it takes no photo width.)
        const int width = photo.width() > maxPhotoWidth
                              ? maxPhotoWidth + symbol
                              : qRound(double(photo.width()) * panelTopRight_->height() / photo.height()) + symbol;
        static_cast<TPhotoPanel*>(panelTopRight_)->SetPreferredWidth(width);
    }
    // The photo gives way before the product's type code is cut: the details keep the width
    // their first row needs, as far as the window has it.
    const int spacing = std::max(0, panelSingleSelect_->layout()->spacing());
    const int beside = panelSingleSelect_->width() - spacing - buttonCADPreview_->width() -
                       detailPanel_->WholeIdentityWidth();
    static_cast<TPhotoPanel*>(panelTopRight_)->SetRoom(beside);
    PlacePhotoMarks();
    // A result list squeezed below 15 pixels takes them from the integrated parts list.
    if (resultListPanel_->height() < ShortListHeight && !panelPartsList_->isHidden()) {
        QList<int> sizes = splitterPartsList_->sizes();
        if (sizes.size() == 2 && sizes[1] > ShortListHeight) {
            sizes[0] += ShortListHeight;
            sizes[1] -= ShortListHeight;
            splitterPartsList_->setSizes(sizes);
        }
    }
}

void TMainForm::PlacePhotoMarks() {
    // At the photo's left edge (its right edge right to left, as the panel is mirrored): the star
    // at its top, filter 9's label level with its bottom, neither wider than the photo and the
    // label never higher than the photo leaves it below the star, so that neither covers the
    // other.
    const QRect photo = imageSI0_->geometry();
    const auto place = [&](QWidget* mark, int top, int height) {
        const int width = std::min(mark->sizeHint().width(), photo.width());
        const int x = mark->isRightToLeft() ? photo.right() + 1 - width : photo.left();
        const QRect where(x, top, width, std::max(0, height));
        if (mark->geometry() != where)
            mark->setGeometry(where);
        mark->raise();
    };
    int starBottom = photo.top();
    if (QLabel* star = detailPanel_ ? detailPanel_->StarLabel() : nullptr; star && !star->isHidden()) {
        const int height = std::min(star->sizeHint().height(), photo.height());
        place(star, photo.top(), height);
        starBottom += height;
    }
    TLnkLabel* label = detailPanel_ ? detailPanel_->Filter9Label() : nullptr;
    if (!label || label->isHidden())
        return;
    const int height = std::min(label->sizeHint().height(), photo.bottom() + 1 - starBottom);
    place(label, photo.bottom() + 1 - std::max(0, height), height);
}

void TMainForm::LayoutXLengthPanel() {
    searchPanel_->LayoutXLengthPanel();
}

void TMainForm::LayoutOutdatedPanel() {
    // The notice of the detail panel spans the details' row, less 20, left of the photo (which
    // stands beside the details, not in them). Only its greatest width is set: a least width
    // taken from the details' present width held them at it, so that the photo of a phased-out
    // or additional product never got more room than the one before had left it.
    auto* panel = findChild<QWidget*>(QStringLiteral("PanelOutdatedProducts"));
    if (panel && !panel->isHidden()) {
        panel->setSizePolicy(QSizePolicy::Expanding, panel->sizePolicy().verticalPolicy());
        panel->setMinimumWidth(1);
        panel->setMaximumWidth(std::max(1, panelSubTop_->width() - 20));
    }
}

void TMainForm::LayoutFilterButtons() {
    resultListPanel_->LayoutFilterButtons();
}

void TMainForm::SetTopSplitterMinSize() {
    // 132, and the second ident field while it shows; more when the search field and the rows
    // of the details need it, so that no row is drawn over another or cut off below.
    QLayout* top = panelTop_->layout();
    // The details keep the height their rows need; what else the top panel shows above them (the
    // multi-selection list) gives way first.
    panelSingleSelect_->setMinimumHeight(std::min(detailPanel_->LeastHeight(), TopPanelMaximum));
    int rows = 0;
    for (int i = 0; i < top->count(); ++i) {
        QLayoutItem* item = top->itemAt(i);
        if (item->isEmpty())
            continue;
        rows += (item->widget() == panelSingleSelect_ ? detailPanel_->LeastHeight()
                                                      : item->sizeHint().height()) +
                (rows > 0 ? top->spacing() : 0);
    }
    panelTop_->setMinimumHeight(
        std::min(TopPanelMaximum, std::max(TopPanelMinimum + searchPanel_->ExtraHeight(), rows)));
}

} // namespace zembrix
