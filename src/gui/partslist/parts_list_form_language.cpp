// The parts-list window in a language: the texts of its controls, menus and line dialog, the
// lists' column captions and the lines' designations.
#include "core/services/exchange_guard.h"
#include "gui/controls/drawable_symbols.h"
#include "gui/controls/smart_tabs.h"
#include "gui/controls/worker_run.h"
#include "gui/partslist/parts_list_edit_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_hand_overs.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/partslist/quick_add_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <optional>

namespace zembrix {

namespace {

// A control's caption or hint; a text the language does not give leaves the control's own. A
// symbol of a caption that the fonts lack is shown as its stand-in (menu items are drawn in the
// menus' font), as in the main window.
void ShowText(QObject* control, TextRole role, const QString& text) {
    if (text.isEmpty() || !control)
        return;
    if (auto* action = qobject_cast<QAction*>(control)) {
        if (role == TextRole::Hint)
            action->setToolTip(text);
        else
            action->setText(DrawableSymbols(text, QApplication::font("QMenu")));
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        if (role == TextRole::Hint)
            widget->setToolTip(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(DrawableSymbols(text, button->font()));
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(DrawableSymbols(text, label->font()));
    }
}

} // namespace

void TPartListForm::ApplyOtherFormsCaptions(
    const TOtherFormsCaptions& captions,
    const std::function<std::optional<TRowDesignations>(const QString&)>& designations) {
    for (const TFormText& t : captions.Of(TOtherForm::PartListForm)) {
        if (t.Text.isEmpty())
            continue;
        if (t.Control == u"PartListForm")
            partsListLabel_ = t.Text;
        else if (t.Control == u"SmartTabs.RenameCaption")
            smartTabs_->RenameCaption = t.Text;
        else if (t.Control == u"SmartTabs.RenamePrompt")
            smartTabs_->RenamePrompt = t.Text;
        else if (t.Control == u"DialogConsolidateSameItems.Verification")
            consolidateVerification_ = t.Text;
        else if (t.Role == TextRole::Caption && (t.Control == u"BtnSPCCompare" || t.Control == u"Add2Kelmora"))
            continue; // "Target product" and "Original product" name the spare-parts comparison's
                      // two lines; the buttons show what they do (below)
        else
            ShowText(findChild<QObject*>(t.Control), t.Role, t.Text);
    }
    // The tool buttons the language gives only a hint show that hint (its first line) as their
    // text; the drawing tool's button keeps the tool's name.
    for (const char* name : {"Cut", "DelAll", "Copy_Image", "BtnPartslistCompare", "BtnConsolidate",
                             "BtnRoundPackagingUnits", "ExcelRun", "BtnAddPartslistToOnlineBasket",
                             "BtnCADComparePL", "BtnSPCCompare", "DownloadAllDatasheets",
                             "ButtonDeliveryDatePartsList", "Export_To_xKXB", "Import_From_xKXB", "ButtonAutoFit",
                             "SortFirst", "BtnSortUp", "BtnSortDown", "SortLast"})
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(name)); button && !button->toolTip().isEmpty())
            button->setText(button->toolTip().section(u'\r', 0, 0).section(u'\n', 0, 0));
    if (quickAddForm_)
        quickAddForm_->ApplyCaptions(captions);
    else
        quickAddCaptions_ = captions;
    handOvers_->ApplyCaptions(captions);
    if (auto* sapStar = findChild<QAction*>(QStringLiteral("PartListCopyForSAPStar")))
        sapStar->setVisible(captions.SapStarVisible);
    // The load and save buttons as wide as their captions and a margin.
    for (const char* name : {"ButtonLoadPL", "ButtonSavePL"})
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 30);

    const std::pair<TPartsListEditForm::Edit, const char*> labels[] = {
        {TPartsListEditForm::EditPTN, "LabelEditPTN"}, {TPartsListEditForm::EditTYP, "LabelEditTYP"},
        {TPartsListEditForm::EditDES, "LabelEditDES"}, {TPartsListEditForm::EditRemarks, "LabelEdiRemarks"}};
    for (const auto& [edit, name] : labels) {
        const QString text = captions.Text(TOtherForm::EditForm, QString::fromLatin1(name));
        if (!text.isEmpty())
            editForm_->SetLabelCaption(edit, text);
    }

    PartsListCaptions columns = captions.ListColumns;
    for (int c = 0; c < PartsListColumnCount; ++c)
        if (columns[c].isEmpty())
            columns[c] = captions_[c];
    SetColumnCaptions(columns);
    RelabelLines(designations);
}

void TPartListForm::RelabelLines(
    const std::function<std::optional<TRowDesignations>(const QString&)>& designations) {
    std::array<QList<PartsListLine>, PartsListCount> relabelled;
    std::array<QList<PartsListLine>*, PartsListCount> lines{};
    qsizetype total = 0;
    for (int n = 1; n <= PartsListCount; ++n) {
        relabelled[size_t(n - 1)] = lists_.lists[n - 1].lines;
        lines[size_t(n - 1)] = &relabelled[size_t(n - 1)];
        total += relabelled[size_t(n - 1)].size();
    }
    const bool onWorker = total >= RelabelOnWorkerLines;
    // Lists of many thousand lines take a good part of a second, to relabel and to free: copies
    // of their lines are relabelled on a worker while the windows paint, their controls disabled
    // and the guarded handlers held, as during the start, so that nothing changes the lists or
    // the rows the designations come from meanwhile; the old lines are freed on a worker too.
    QList<QWidget*> controls;
    if (onWorker)
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                controls += WindowControls(window);
    std::optional<ExchangeGuard::Hold> heldBack;
    if (onWorker)
        heldBack.emplace();
    const DisabledWhile disabled(controls);
    if (onWorker)
        RunOnWorkerThread([&] { RelabelLineDesignations(lines, designations); });
    else
        RelabelLineDesignations(lines, designations);
    for (int n = 1; n <= PartsListCount; ++n) {
        std::swap(lists_.lists[n - 1].lines, relabelled[size_t(n - 1)]);
        ShowLines(n);
    }
    if (onWorker)
        RunOnWorkerThread([&] { relabelled = {}; });
}

} // namespace zembrix
