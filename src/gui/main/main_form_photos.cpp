// The main window's photo panel: its creation around the window's photo and symbol, the sizes
// of the containers it places its floating panels by, the customer key's pictures, the quick
// datasheet under the large photo, and the restart after a downloaded picture archive.
#include "core/controls/link_target.h"
#include "gui/controls/error_report.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/details/copy_commands.h"
#include "gui/details/copy_menus.h"
#include "gui/details/detail_panel.h"
#include "gui/details/online_panel.h"
#include "gui/details/photo_panel.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"

#include <QCoreApplication>
#include <QLabel>

namespace zembrix {

void TMainForm::CreatePhotoPanel() {
    // The large photo and the large symbol float in the client area, above the top panel and the
    // lists below it: the large photo's quick-datasheet lines reach below the top panel.
    photoPanel_ =
        new PhotoPanel(state_, shown_, imageSI0_, imageSYM_, clientPanel_, clientPanel_, panelSubTop_);
    photoPanel_->SetFrameSource([this] {
        TPhotoPanelFrame frame;
        frame.PanelTopWidth = panelTop_->width();
        const QPoint topInClient = panelTop_->mapTo(clientPanel_, QPoint(0, 0));
        frame.PanelTopLeft = panelTop_->isRightToLeft()
                                 ? clientPanel_->width() - topInClient.x() - panelTop_->width()
                                 : topInClient.x();
        frame.PanelTopTop = topInClient.y();
        frame.PanelTopHeight = panelTop_->height();
        frame.PanelSubTopWidth = panelSubTop_->width();
        frame.PanelSubTopHeight = panelSubTop_->height();
        // Places as the window lays them out left to right; the panels placed by them are
        // mirrored in a right-to-left window.
        const auto leftToRightX = [](const QWidget* widget) {
            const QWidget* parent = widget->parentWidget();
            return widget->isRightToLeft() && parent ? parent->width() - widget->x() - widget->width()
                                                     : widget->x();
        };
        frame.PanelClientLeft = leftToRightX(panelSingleSelect_);
        frame.PanelTopRightLeft = leftToRightX(panelTopRight_);
        frame.PanelTopRightHeight = panelTopRight_->height();
        frame.EditID2Height = searchPanel_->ExtraHeight();
        frame.InputEnlarged = frame.EditID2Height > 0;
        frame.SplitterTopMinimum = panelTop_->minimumHeight() - frame.EditID2Height;
        return frame;
    });
    photoPanel_->SetCustomerKeySource([this] {
        TCustomerKeyPictures key;
        key.PanelVisible = customerKeyPanel_ && customerKeyPanel_->isVisibleTo(this);
        const int index = customerKeyPanel_ ? customerKeyPanel_->SelectedKey() : -1;
        const auto& keys = state_.Customer.AddSearchKeys.Keys();
        if (index >= 0 && index < int(keys.size())) {
            key.KeyIndex = index;
            key.PictureFile = ExpandLocalFilePath(keys[size_t(index)].Picture, state_.Folders.ProgramFolder);
            key.SymbolFile = ExpandLocalFilePath(keys[size_t(index)].Symbol, state_.Folders.ProgramFolder);
        }
        return key;
    });
    // The quick datasheet of the product shown before goes first; the pictures may ask for
    // this product's.
    connect(detailPanel_, &DetailPanel::PicturesChanged, onlinePanel_, [this] {
        const TProductNode* row = Shown().ShownRow();
        onlinePanel_->ShowingProduct(row ? row->Data.PartNo : QString());
    });
    connect(detailPanel_, &DetailPanel::PicturesChanged, photoPanel_, &PhotoPanel::ShowProductPictures);
    state_.Hooks.CloseHiResPanels = [this] { photoPanel_->CloseHiResPanels(); };
    // A right click on a picture opens its copy menu; the link items copy the loaded addresses.
    copyMenus_->PhotoUrl = [this] { return PhotoUrl(); };
    copyMenus_->PhotoHiResUrl = [this] { return PhotoHiResUrl(); };
    copyMenus_->SymbolUrl = [this] { return SymbolUrl(); };
    connect(photoPanel_, &PhotoPanel::PictureMenuRequested, copyMenus_, &TCopyMenus::PictureMenu);
    copyCommands_->ShownDrawing = [this] { return photoPanel_->ShownDrawing(); };
    copyCommands_->HighResolutionPhoto = [this] { return photoPanel_->HighResolutionPhoto(); };
    copyCommands_->HighResolutionSymbol = [this] { return photoPanel_->HighResolutionSymbol(); };
    state_.Hooks.Actions[QuickCommand::CopyDrawing] = [this] { copyCommands_->Copy_Drawing(); };
    state_.Hooks.Actions[QuickCommand::CopyPhoto] = [this] {
        ShowPhotoHiRes(false, false);
        copyCommands_->Copy_PhotoClick();
    };
    state_.Hooks.Actions[QuickCommand::CopySymbol] = [this] { copyCommands_->Copy_Sym(); };
    photoPanel_->FillExportPictureSources(state_.Hooks.PartsList.ExportPictureSources);
    connect(photoPanel_, &PhotoPanel::PhotoShown, this, [this] {
        LayoutPhotoPanel();
        LayoutOutdatedPanel();
    });
    connect(onlinePanel_, &OnlinePanel::QuickDatasheetPairsChanged, photoPanel_,
            &PhotoPanel::ShowQuickDatasheetPairs);
    // The large photo asks for its quick datasheet when it opens and for every product shown
    // while it stays, typing in the search field included, on a worker while the window takes
    // input: a failure shows in the large photo.
    connect(photoPanel_, &PhotoPanel::QuickDatasheetRequested, this, [this](const QString& partNo) {
        try {
            onlinePanel_->ShowQuickDatasheetAside(partNo);
        } catch (const std::exception& e) {
            photoPanel_->ShowQuickDatasheetProblem(ExceptionMessage(e));
        }
    });
    connect(photoPanel_, &PhotoPanel::PhotoHiResHidden, onlinePanel_, &OnlinePanel::EndQuickDatasheetAside);
    connect(photoPanel_, &PhotoPanel::RestartRequested, this,
            [this] { RestartAfterClose(state_.System.ProgramFile(), state_.System.Arguments()); });
}

void TMainForm::ShowPhotoHiRes(bool show, bool withQuickData) {
    photoPanel_->ShowPhotoHiRes(show, withQuickData);
}
QString TMainForm::PhotoUrl() const {
    return photoPanel_->PhotoUrl();
}
QString TMainForm::SymbolUrl() const {
    return photoPanel_->SymbolUrl();
}
QString TMainForm::PhotoHiResUrl() const {
    return photoPanel_->PhotoHiResUrl();
}

} // namespace zembrix
