// The parts-list window's QuickAdd: the dialog prepared and shown, then every pasted line
// resolved in the core and appended to the list the run holds, under the run guard.
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"
#include "gui/partslist/lines_from_results.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/quick_add_form.h"
#include "gui/services/window_utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include <utility>

namespace zembrix {

namespace PLC = PartsListColumns;

namespace {

// Sample lines from the catalogue's own rows: the first plain products and a configurable one.
TQuickAddExamples ExamplesOf(const ProgramState& state) {
    TQuickAddExamples examples;
    QStringList partNos, types;
    QString configurable;
    for (const auto& node : state.Products.Rows()) {
        const TProductNodeData& row = node->Data;
        if (!row.IsProduct() || row.Kind == u"A" || row.Kind == u"O")
            continue;
        if (row.Kind.isEmpty() && partNos.size() < 4) {
            partNos << row.PartNo;
            types << row.TypeCode;
        } else if (row.Kind == u"F" && configurable.isEmpty()) {
            configurable = row.TypeCode;
        }
        if (partNos.size() == 4 && !configurable.isEmpty())
            break;
    }
    if (partNos.size() == 4)
        examples.PartNos = partNos;
    if (types.size() >= 3)
        examples.Types = types.mid(0, 3);
    if (!configurable.isEmpty())
        examples.Ident1 = configurable;
    return examples;
}

} // namespace

TQuickAddForm* TPartListForm::QuickAddForm() {
    if (!quickAddForm_) {
        quickAddForm_ = new TQuickAddForm(this);
        const TQuickAddChoices choices = ReadQuickAddChoices(*state_.Settings);
        quickAddForm_->SetChoices(choices.FieldSeparatorTab, choices.Layout1);
        if (quickAddCaptions_)
            quickAddForm_->ApplyCaptions(*std::exchange(quickAddCaptions_, std::nullopt));
    }
    return quickAddForm_;
}

void TPartListForm::RunQuickAdd(TQuickAddPreset preset) {
    if (RefusedWhileRunning())
        return;
    TQuickAddForm* form = QuickAddForm();
    const TCustomerData& customer = state_.Customer;

    // 1. The boxes take the current list's captions; the dialog opens beside the list the user
    // sees (also when a quick action of the main window runs it while the list is hidden).
    form->SetColumnCaptions(captions_[PLC::ColQuantity], captions_[PLC::ColPartNo],
                            captions_[PLC::ColType] + QStringLiteral(" / ID"));
    form->SetCustomerLayout(!customer.AddSearchKeys.IsEmpty() && !customer.FastTypeMode,
                            customer.SearchKeyFile.BackColour, customer.SearchKeyFile.Legend);
    form->SetExamples(ExamplesOf(state_));
    form->ApplyPreset(preset);
    PlaceBeside(form, ShownPlace());
    form->RBChange();
    // 2. The clipboard's text as it stands; one of more lines than a run takes is refused with
    // the reason, the memo left empty for a smaller paste.
    const QString clipboard = QGuiApplication::clipboard()->text();
    const QString refusal = QuickAddTextRefusal(clipboard);
    if (!refusal.isEmpty())
        ReportInformation(this, form->windowTitle(), refusal);
    form->SetMemoText(refusal.isEmpty() ? clipboard : QString());
    // 3. Only "Add" goes on.
    const bool accepted = form->exec() == QDialog::Accepted;
    WriteSetting(*state_.Settings, Setting::FieldSeparatorTAB, form->SeparatorTab());
    WriteSetting(*state_.Settings, Setting::QuickAddRB1, form->Layout1());
    if (!accepted)
        return;

    // 4.-6. The run holds the current list; the panel, the hourglass, the monitor paused.
    const QStringList input = form->MemoLines();
    const int count = int(input.size());
    ListRunGuard::Run run = BeginListRun(CurrentListNumber(), quickAddButton_->text(), count);
    if (!run)
        return;
    const QString note = QuickAddLargeRunNote(count);
    if (!note.isEmpty())
        ReportInformation(this, windowTitle(), note);

    TQuickAddLineInputs inputs;
    inputs.Keys = &customer.AddSearchKeys;
    inputs.FastTypeMode = customer.FastTypeMode;
    inputs.KeyPanelShown = customer.Tree.SearchKeyPanelShown;
    inputs.KeyLegendColour = customer.SearchKeyFile.BackColour;
    inputs.ProtectedAddProducts = customer.AdditionalProducts.ProtectedAddProducts;
    inputs.AddInfo = [&customer](const TProductNodeData& row, int column) {
        return customer.AddInfo.GetAddInfoValue(row.PartNo, column);
    };
    inputs.GroupColour = AdditionalGroupColour(state_);
    const QString accessories = state_.ProgramString(19);
    if (!accessories.isEmpty())
        inputs.AccessoriesWord = accessories;
    inputs.CaptionColumn = state_.CatalogueInputs().CaptionColumn;
    TQuickAddResolver resolver(state_.SearchIndex(), state_.Catalogue, std::move(inputs));
    resolver.SetColumns(form->Columns());
    resolver.SetAccessories(form->RecommendedAccessories(), form->AllAccessories());
    resolver.SetMaterialInfo(state_.Hooks.PartsList.MaterialInfo);

    // 7. Line by line; Cancel counts before the next line, also when pressed during a request.
    for (int i = 1; i <= count; ++i) {
        const QString& line = input[i - 1];
        if (line.isEmpty())
            continue;
        if (!run.NextLine(i))
            break;
        AppendRunLines(run, resolver.LinesOf(line));
    }
    // 8. Leaving the scope ends the run on every path.
}

} // namespace zembrix
