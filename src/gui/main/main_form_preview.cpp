// The 3D preview window of the shown product (gui/services/cad_preview.h): made with the main
// window, shown and hidden by its button, docked at the main window's right edge.
#include "core/partslist/parts_list_placement.h"
#include "core/tools/browser_features.h"
#include "gui/controls/screen_fitting.h"
#include "gui/main/main_form.h"
#include "gui/services/cad_preview.h"
#include "gui/services/window_utils.h"

#include <QGuiApplication>
#include <QToolButton>

namespace zembrix {

void TMainForm::CreateCadPreview() {
    cadPreview_ = new TFormCADPreview(state_, shown_, this);
    buttonCADPreview_->setText(CadPreviewButtonCaption(false));
    connect(buttonCADPreview_, &QToolButton::clicked, this, &TMainForm::ButtonCADPreviewClick);
    connect(cadPreview_, &TFormCADPreview::VisibilityChanged, this,
            [this](bool shown) { buttonCADPreview_->setText(CadPreviewButtonCaption(shown)); });
    connect(cadPreview_, &TFormCADPreview::AlignRequested, this, &TMainForm::AlignCADPreviewWindow);
}

void TMainForm::RestoreCadPreviewPlacement() {
    cadPreview_->RestorePlacement(*state_.Settings, geometry().topLeft());
}

void TMainForm::SaveCadPreviewPlacement() {
    cadPreview_->SavePlacement(*state_.Settings);
}

void TMainForm::ButtonCADPreviewClick() {
    if (cadPreview_->isVisible()) {
        cadPreview_->hide();
        return;
    }
    if (!cadPreview_->PrepareBrowser())
        return;
    SetPreviewInputFeature(*state_.Registry, state_.System.ProgramFile(), nullptr);
    cadPreview_->show();
    // Wholly inside the work area, no larger than it: a size given on a larger screen (or at a
    // smaller scale) is bounded by this one; shown for the first time, once its frame is known.
    FitInsideWorkArea(cadPreview_);
    RefitOnceFramed(cadPreview_);
    if (cadPreview_->isMinimized())
        cadPreview_->showNormal();
    AlignCADPreviewWindow();
    cadPreview_->ButtonUpdatePreviewClick();
}

void TMainForm::AlignCADPreviewWindow() {
    // Where the window system places windows itself, the preview stays where it is put.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    if (!cadPreview_->isVisible() || !cadPreview_->Docked())
        return;
    cadPreview_->PlaceDocked(GetWindowFrameRect(this), GetMonitorWorkArea(this));
}

} // namespace zembrix
