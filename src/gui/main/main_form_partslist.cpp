// The main window's side of the parts lists (gui/partslist/parts_list_wiring.h): the wiring made
// with the window, its tool bar placed, the hooks that reach the window's own parts, showing a
// selected line's product, dropped ".ZB+" files, and the forwarders of the design's names.
#include "core/catalogue/result_list_rules.h"
#include "core/services/order_id.h"
#include "core/settings/value_table.h"
#include "gui/customer/search_key_dialog.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_docking.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_wiring.h"
#include "gui/search/search_panel.h"
#include "gui/settings/settings_dialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSlider>

namespace zembrix {

namespace PLC = PartsListColumns;

// Joins the parts lists to the window in both directions. Through the calls object the wiring
// reaches the settings dialog, the preview window and the window's actions; through
// state_.Hooks.PartsList the lists ask for the portal client, the offline configurator and
// material information. A line selected in the form comes back as a signal and is turned into a
// product search. The online panel, the search panel, the parts list panel and its splitter must
// exist first, and the other methods here rely on partsList_ made in this one.
void TMainForm::CreatePartsListControls() {
    PartsListWiring::Calls calls;
    // No placement is reported until the settings dialog exists, so the caller has to cope with an
    // empty optional.
    calls.Placement = [this]() -> std::optional<PartsListPlacement> {
        if (!settings_)
            return std::nullopt;
        return settings_->Values().Placement;
    };
    // Starts from the values the dialog holds, so only the placement differs when the whole set is
    // written back. The dialog is updated as well; otherwise its next use would still hold the old
    // placement.
    calls.ChoosePlacement = [this](PartsListPlacement placement) {
        TSettingsValues values = settings_->Values();
        values.Placement = placement;
        settings_->ShowValues(values);
        WriteSettingsValues(*state_.Settings, values);
    };
    calls.AlignCADPreviewWindow = [this] { AlignCADPreviewWindow(); };
    // A name without an action counts as shown: only an action that exists and is invisible gives
    // false.
    calls.ItemShown = [this](const QString& name) {
        const QAction* action = findChild<QAction*>(name);
        return !action || action->isVisible();
    };
    // A text that is empty, or whose label is not found, leaves the form's present caption alone.
    calls.ApplySearchKeyFormTexts = [this](const QList<TFormText>& texts) {
        for (const TFormText& t : texts)
            if (auto* label = addSearchKeyForm_ ? addSearchKeyForm_->findChild<QLabel*>(t.Control) : nullptr;
                label && !t.Text.isEmpty())
                label->setText(t.Text);
    };
    partsList_ = new PartsListWiring(state_, shown_, *onlinePanel_, {this, panelPartsList_, splitterPartsList_},
                                     std::move(calls), this);
    addToolBar(Qt::TopToolBarArea, partsList_->ToolBar());
    setAcceptDrops(true);
    connect(partsList_, &PartsListWiring::SearchFieldFocusRequested, searchPanel_,
            &SearchPanel::FocusSearchField);
    // PartListForm() is null until partsList_ is assigned, so this connection has to follow the
    // construction above.
    connect(PartListForm(), &TPartListForm::LineSelected, this, &TMainForm::PartsListLineSelected);
    partsList_->FillLanguageHooks(languageHooks_);

    // What the lists ask of the window's own parts: the data-portal client, the offline
    // configurator, the fields a delivery-date query shows, and QuickAdd's material information
    // on the road the offline switch chooses.
    TPartsListHooks& hooks = state_.Hooks.PartsList;
    hooks.RunEplanPortalHelper = [this](const QString& method, const QString& partsList) {
        RunEplanPortalHelper(method, method == QLatin1String("GetDXF"), partsList);
    };
    // Without the slider the zoom position keeps the default of the fields structure; an action
    // that does not exist counts as not shown.
    hooks.DeliveryDateFields = [this] {
        TDeliveryDateFields fields;
        if (const auto* zoom = findChild<QSlider*>(QStringLiteral("TrackBarZoom")))
            fields.ZoomPosition = zoom->value();
        fields.CustNoShown = custNoAction_ && custNoAction_->isVisible();
        fields.CountryShown = editCountryAction_ && editCountryAction_->isVisible();
        return fields;
    };
    hooks.OfflineConfigurator = [this]() -> TOfflineConfiguratorServer* {
        return OfflineSelected() ? &OfflineConfigurator() : nullptr;
    };
    // The offline switch is read at each request, so a change made after start takes effect; with
    // no hook set the request goes online.
    hooks.MaterialInfo = [this](const QString& id1, const QString& id2, bool* unanswered) {
        const bool offline = state_.Hooks.Search.OfflineSelected && state_.Hooks.Search.OfflineSelected();
        return searchPanel_->RequestMaterialInfo(QString(), id1, id2, offline, unanswered);
    };
}

TPartListForm* TMainForm::PartListForm() const {
    return partsList_ ? partsList_->Form() : nullptr;
}
void TMainForm::AddProductsToPartsList(int listNo, bool insertAfter, bool insertBefore) {
    partsList_->AddProductsToPartsList(listNo, insertAfter, insertBefore);
}
void TMainForm::ShowPartsListAtStart() { partsList_->ShowPartsListAtStart(); }
void TMainForm::SavePartsLists() { partsList_->SavePartsLists(); }

// Forgetting comes second because it concerns lists the first step may just have restored. It
// depends on its own flag and so also runs when no restore was pending.
void TMainForm::RestoreSessionState() {
    if (restorePending_)
        partsList_->RestoreSessionState();
    if (workingStateReadOnly_)
        PartListForm()->ForgetRestoredLists();
}

// ==== A selected line's product ===============================================================

void TMainForm::PartsListLineSelected(const PartsListLine& line) {
    shown_.ClearSelection();
    const QString id1 = line.Column(PLC::ColID1);
    const QString id2 = line.Column(PLC::ColID2);
    bool found = false;
    if (!id2.isEmpty()) {
        // Both codes are known, so they are resolved as one text: "AB" and "CD" become "AB|CD".
        found = ResolveIdentCodes(id1 + u'|' + id2);
    } else if (IsOrderId(id1)) {
        if (state_.Hooks.Search.ShowOrderIdButton)
            state_.Hooks.Search.ShowOrderIdButton(id1);
        // The search input reads the field, so the part number has to stand there before the call.
        // The line counts as found whatever the search brings.
        shown_.SetEditID1(line.Column(PLC::ColPartNo));
        ProcessSearchInput(false);
        found = true;
    } else {
        // Each attempt runs only if the one before failed: ident code, then a search for the same
        // text, then the type column.
        found = ResolveIdentCodes(id1) || SearchProduct(id1, true, false) ||
                SearchProduct(line.Column(PLC::ColType), false, false);
    }
    if (found) {
        // The searches may have written their own texts into the fields, so the line's stroke and
        // codes are set afterwards; for an order id this also replaces the part number put there
        // above. The details come last and are told to keep the codes.
        shown_.SetEditX(line.Column(PLC::ColStroke));
        shown_.SetEditID1(id1);
        shown_.SetEditID2(id2);
        ShowProductDetails(true);
    }
}

// ==== Dropped files ===========================================================================

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    // The paths are read out now because Qt keeps the event's data only while the event is
    // handled.
    PartListForm()->DropFilesLater(DroppedLocalFiles(*event));
}

} // namespace zembrix
