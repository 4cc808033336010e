/*
 * Hands the form's current parts list to outside programs as an XML file, a CAD job file,
 * clipboard text or a hook call, and reads clipboard text back into the list. The two file routes
 * work alike: they take a snapshot of the lines, build the file at once or on a worker behind the
 * form's run panel, and start the program if a path came back. The import appends line by line
 * under the same kind of run. One method turns the tools found installed into visible buttons and
 * entries and connects the clicks that depend on them.
 */
#include "gui/partslist/parts_list_hand_overs.h"

#include "core/base/program_error.h"
#include "core/catalogue/product_search.h"
#include "core/partslist/compare_links.h"
#include "core/partslist/exchange_text.h"
#include "core/partslist/kelmora_xml.h"
#include "core/platform/hand_over_file.h"
#include "core/platform/wait_cursor.h"
#include "core/services/fetch_gate.h"
#include "core/services/http_client.h"
#include "core/settings/quick_actions.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/tools/cad_basket_job.h"
#include "core/tools/installed_tools.h"
#include "gui/controls/error_report.h"
#include "gui/partslist/hand_over_start.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/xkxb_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <atomic>

namespace zembrix {

namespace PLC = PartsListColumns;

namespace {

// A hand-over of this many lines or more is built and written on a worker.
constexpr qsizetype HandOverOnWorkerLines = 2000;

} // namespace

TPartsListHandOvers::TPartsListHandOvers(ProgramState& state, TPartListForm& form)
    : QObject(&form), state_(state), form_(form), transport_(std::make_unique<HttpClient>()) {
    xkxb_ = new TxKXBImportExport(&form);
    popupMenuKelmora_ = new QMenu(&form);
    popupMenuKelmora_->setObjectName(QStringLiteral("PopupMenuKelmora"));
    popupMenuKelmora_->addAction(QStringLiteral("Kelmora Starter"), this, &TPartsListHandOvers::Kelmora5Starter1Click)
        ->setObjectName(QStringLiteral("Kelmora5Starter1"));
    popupMenuKelmora_
        ->addAction(QStringLiteral("Kelmora Professional"), this, &TPartsListHandOvers::Kelmora5Professional1Click)
        ->setObjectName(QStringLiteral("Kelmora5Professional1"));

    // Both quick actions go through the same handlers as the buttons. The stored lambdas hold a
    // bare `this`, so they must not be called once this object is gone.
    TQuickCommands& actions = state_.Hooks.Actions;
    actions[QuickCommand::PartsListVorbix] = [this] { VorbixClick(); };
    actions[QuickCommand::PartsListKelmora] = [this] { PopupMenuKelmoraClick(); };
}

// Defaulted here and not in the header, where HttpTransport is merely declared: deleting through
// the unique_ptr needs the complete type.
TPartsListHandOvers::~TPartsListHandOvers() = default;

// A CAD job keeps a reference to the held transport while it runs, so it must not be replaced
// during one. It must not be null either: VorbixClick dereferences it even when no line needs a
// request.
void TPartsListHandOvers::SetTransport(std::unique_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
}

// Buttons start hidden, and the closing UpdateVisibility shows those whose tool is there. The
// Kelmora and CAD buttons get no click connection here, because theirs depends on the editions and
// the portal client found.
void TPartsListHandOvers::AddToolButtons(QToolBar* bar) {
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(text);
        b->setAutoRaise(true);
        QAction* action = bar->addWidget(b);
        // The action is named after its button, so "BtnVorbix" gives "BtnVorbixAction".
        action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        action->setVisible(false);
        // Kept because later showing and hiding needs the action that belongs to a button.
        buttonActions_.insert(b, action);
        return b;
    };
    add2Kelmora_ = button("Add2Kelmora", QStringLiteral("Kelmora"));
    exportXkxb_ = button("Export_To_xKXB", QStringLiteral("Transfer parts list to xKXB basket"));
    connect(exportXkxb_, &QToolButton::clicked, this, &TPartsListHandOvers::Export_To_xKXBClick);
    importXkxb_ = button("Import_From_xKXB", QStringLiteral("Insert items from xKXB basket"));
    connect(importXkxb_, &QToolButton::clicked, this, &TPartsListHandOvers::Import_From_xKXBClick);
    btnVorbix_ = button("BtnVorbix", QStringLiteral("CAD"));
    // The CAD basket tool and the data-portal client's two commands, for the whole list.
    cadMultiMenu_ = new QMenu(btnVorbix_);
    cadMultiMenu_->setObjectName(QStringLiteral("PopupMenuCADMultiPL"));
    menuItemCadMulti_ =
        cadMultiMenu_->addAction(CadBasketCommandCaption(), this, &TPartsListHandOvers::VorbixClick);
    menuItemCadMulti_->setObjectName(QStringLiteral("MenuItemCADMultiPL"));
    eplanItems_[0] = cadMultiMenu_->addAction(EplanBasketCommandCaption(), this,
                                              &TPartsListHandOvers::MenuItemEPLANBasketPLClick);
    eplanItems_[0]->setObjectName(QStringLiteral("MenuItemEPLANBasketPL"));
    eplanItems_[1] = cadMultiMenu_->addAction(EplanDxfCommandCaption(), this,
                                              &TPartsListHandOvers::MenuItemEPLANDXFPLClick);
    eplanItems_[1]->setObjectName(QStringLiteral("MenuItemEPLANDXFPL"));
    UpdateVisibility();
}

void TPartsListHandOvers::AddMenuItems(QMenu* menu) {
    menu->addSeparator();
    add2KelmoraItem_ = menu->addAction(QStringLiteral("Kelmora"), this, &TPartsListHandOvers::Add2KelmoraClick);
    add2KelmoraItem_->setObjectName(QStringLiteral("PartsListAddToKelmora"));
    add2KelmoraItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    add2KelmoraItem_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut's context is the widget that holds the action, so the form must hold it too:
    // Ctrl+F then works with the focus anywhere in the window, not just in the menu.
    form_.addAction(add2KelmoraItem_);
    mnuCad_ = menu->addAction(QStringLiteral("CAD"), this, &TPartsListHandOvers::VorbixClick);
    mnuCad_->setObjectName(QStringLiteral("MNUCAD"));
    UpdateVisibility();
}

// The pointer is kept, not a copy: the edition menu writes the chosen program into this object,
// which therefore has to outlive its use here.
void TPartsListHandOvers::SetInstalledTools(TInstalledTools* tools) {
    tools_ = tools;
    UpdateVisibility();
}

// May run at any stage and as often as wanted: buttons and entries not made yet are skipped, and
// with no tools set the Kelmora and exchange ones stay hidden. That is why the set-up methods can
// come in any order.
void TPartsListHandOvers::UpdateVisibility() {
    const bool kelmora = tools_ && (tools_->HasKelmoraPro || tools_->HasKelmoraStarter);
    const bool both = tools_ && tools_->HasKelmoraPro && tools_->HasKelmoraStarter;
    const bool exchange = tools_ && tools_->HasCatalogueExchangeServer;
    const TToolVisibility visible = tools_ ? ToolVisibility(*tools_) : TToolVisibility{};
    const bool vorbix = visible.MenuItemCADMulti;
    // A tool bar's widget is shown and hidden through its action.
    auto show = [this](QToolButton* button, bool visible) {
        // A button not created yet is null and has no entry in the hash, so the lookup gives null
        // and nothing happens.
        if (QAction* action = buttonActions_.value(button))
            action->setVisible(visible);
    };
    show(add2Kelmora_, kelmora);
    show(exportXkxb_, exchange);
    show(importXkxb_, exchange);
    // The CAD button: with the data-portal client its menu of the basket tool and the two
    // portal commands; without it the basket tool at once.
    show(btnVorbix_, visible.CadMulti);
    if (btnVorbix_) {
        // Drops the connections to this object before a new one is made. Without it a second call
        // would connect the click again, and one press would run the job twice.
        btnVorbix_->disconnect(this);
        menuItemCadMulti_->setVisible(vorbix);
        for (QAction* item : eplanItems_)
            item->setVisible(visible.EplanItems);
        if (visible.CadMultiHasMenu) {
            // With InstantPopup a press opens the menu, so no click is connected in this branch;
            // VorbixClick is reached through the menu's own entry.
            btnVorbix_->setMenu(cadMultiMenu_);
            cadMultiMenu_->menuAction()->setVisible(true);
            btnVorbix_->setPopupMode(QToolButton::InstantPopup);
        } else {
            btnVorbix_->setMenu(nullptr);
            cadMultiMenu_->menuAction()->setVisible(false);
            btnVorbix_->setPopupMode(QToolButton::DelayedPopup);
            connect(btnVorbix_, &QToolButton::clicked, this, &TPartsListHandOvers::VorbixClick);
        }
    }
    if (add2KelmoraItem_)
        add2KelmoraItem_->setVisible(kelmora);
    // The edition menu only while there are two editions to choose from.
    popupMenuKelmora_->menuAction()->setVisible(both);
    for (QAction* item : popupMenuKelmora_->actions())
        item->setVisible(both);
    if (mnuCad_)
        mnuCad_->setVisible(vorbix);
    if (add2Kelmora_) {
        // One edition: the button starts it; both: it offers the edition menu.
        add2Kelmora_->disconnect(this);
        if (both)
            connect(add2Kelmora_, &QToolButton::clicked, this, &TPartsListHandOvers::PopupMenuKelmoraClick);
        else
            connect(add2Kelmora_, &QToolButton::clicked, this, &TPartsListHandOvers::Add2KelmoraClick);
    }
}

void TPartsListHandOvers::ApplyCaptions(const TOtherFormsCaptions& captions) {
    xkxb_->ApplyCaptions(captions);
}

// Entry n belongs to additional-info column n, counted from 0. The exchange text and the CAD job
// don't use this array; they ask for column 1 alone.
std::array<bool, 9> TPartsListHandOvers::AddInfoOnClipboard() const {
    std::array<bool, 9> allowed{};
    for (size_t n = 0; n < 9; ++n)
        allowed[n] = state_.Customer.AddInfo.Columns[n].OnClipboard;
    return allowed;
}

// ---- Drawing tool --------------------------------------------------------------------------

void TPartsListHandOvers::Add2KelmoraClick() {
    // The number is taken once, so that the lines, the tab name and the run all mean the same list
    // even if another tab is shown while the worker is busy.
    const int n = form_.CurrentListNumber();
    // The lines as they are now (shared, not copied), read by the worker below.
    const QList<PartsListLine> lines = form_.List(n).lines;
    if (lines.isEmpty())
        return;
    const PartsListCaptions captions = form_.ColumnCaptions();
    const std::array<bool, 9> onClipboard = AddInfoOnClipboard();
    const QString listName = form_.TabName(n);
    const QString folder = state_.Folders.TempFolder;
    // Atomic because the worker counts up while the run's panel reads; the cancel flag crosses the
    // threads the other way.
    std::atomic_int done{0};
    std::atomic_bool cancelled{false};
    QString path, error;
    // Everything is captured by reference, path and error included, so the worker has to be
    // finished before this method returns.
    const auto write = [&] {
        QList<TKelmoraItem> items;
        items.reserve(lines.size());
        for (const PartsListLine& line : lines) {
            if (cancelled)
                return;
            items << KelmoraItemOfLine(line, captions, onClipboard);
            ++done;
        }
        // The lines are done here but the document is not: a Cancel during this call is caught by
        // the next test, which leaves the path empty. One that comes during the writing is dealt
        // with in WriteOnWorker, which removes the file.
        const QByteArray xml = BuildKelmoraXml(items, listName);
        if (!cancelled)
            path = WriteHandOverFile(folder, xml, &error);
    };
    // 1999 lines are written right here, 2000 go to the worker.
    if (lines.size() < HandOverOnWorkerLines) {
        write();
    } else {
        // A long list's document is built and written on a worker: the window paints, the run's
        // panel counts the lines and its Cancel starts nothing.
        const QString header = add2KelmoraItem_ ? add2KelmoraItem_->text() : QStringLiteral("Kelmora");
        if (!WriteOnWorker(
                n, header, lines.size(), done, write, [&] { cancelled = true; }, path))
            return;
    }
    // An empty path is the sign of a failed write, with the reason in `error`. A refused or
    // cancelled run has already returned above and shows no warning.
    if (path.isEmpty()) {
        ReportWarning(&form_, QStringLiteral("Error"), error);
        return;
    }
    StartHandOver(
        &form_, state_, tools_ ? tools_->KelmoraProgram : QString(), path,
        [](const QString& file) { return file; }, QStringLiteral("Couldn't start Kelmora"));
}

void TPartsListHandOvers::PopupMenuKelmoraClick() {
    popupMenuKelmora_->popup(QCursor::pos());
}

void TPartsListHandOvers::Kelmora5Starter1Click() {
    // The choice is stored in the shared tools object, so a later start by the shortcut or the
    // menu entry uses the same edition again.
    if (tools_)
        tools_->KelmoraProgram = tools_->KelmoraStarterProgram;
    Add2KelmoraClick();
}

void TPartsListHandOvers::Kelmora5Professional1Click() {
    if (tools_)
        tools_->KelmoraProgram = tools_->KelmoraProProgram;
    Add2KelmoraClick();
}

// ---- Catalogue-exchange basket -------------------------------------------------------------

void TPartsListHandOvers::Export_To_xKXBClick() {
    const QList<PartsListLine>& lines = form_.List(form_.CurrentListNumber()).lines;
    if (lines.isEmpty())
        return;
    // The clipboard is filled before the dialog opens, so the text is ready to paste while the
    // dialog is up. `lines` refers to the form's own list and is not read after this.
    state_.Clipboard.CopyTextToClipboard(BuildExchangeText(lines, state_.Customer.AddInfo.Columns[1].OnClipboard),
                                         true);
    xkxb_->PrepareExport();
    xkxb_->Ask(form_.ShownPlace());
}

void TPartsListHandOvers::Import_From_xKXBClick() {
    // Another run holds the lists: no import starts beside it.
    if (form_.ListsLocked()) {
        QApplication::beep();
        return;
    }
    xkxb_->PrepareImport();
    if (!xkxb_->Ask(form_.ShownPlace()))
        return;
    // Read after the dialog was accepted, so what counts is the clipboard at that moment, not at
    // the click. Unreadable text ends here, before a run begins and with the list untouched.
    const TExchangeImport read = ReadExchangeText(QApplication::clipboard()->text());
    if (!read.Error.isEmpty()) {
        ReportWarning(&form_, QStringLiteral("Error"), read.Error);
        return;
    }
    // A run over the current list: it keeps writing there whatever tab is shown, and the other
    // changes of the lists wait until it ends or is cancelled.
    ListRunGuard::Run run = form_.BeginListRun(form_.CurrentListNumber(), xkxb_->windowTitle(), int(read.Items.size()));
    if (!run)
        return;
    const ShownProduct* shown = form_.Shown();
    for (qsizetype i = 0; i < read.Items.size(); ++i) {
        const TExchangeItem& item = read.Items[i];
        // The run counts from 1, the items from 0. On Cancel the lines appended so far stay, and
        // leaving the scope ends the run.
        if (!run.NextLine(int(i + 1)))
            return;
        try {
            // Comes first because it shows the product: the second code and the info labels read
            // below are those of the product just shown. With no function set, the item counts as
            // not found.
            const TProductNodeData* row = ShowExchangeItem ? ShowExchangeItem(item.PartNo, item.Id1, item.Id2) : nullptr;
            // A protected additional product is never handed out: it counts as not found.
            if (row && row->Kind == u"A" && state_.Customer.AdditionalProducts.ProtectedAddProducts)
                row = nullptr;
            // The position the new line will take, read anew for each item as the list grows: with
            // 10 lines held it is 10, for the next item 11. The held list is asked, since the user
            // may have changed the tab.
            const int index = int(form_.List(run.HeldList()).lines.size());
            PartsListLine line;
            if (row) {
                TExchangeShown values;
                values.EditID2Visible = state_.Details.Ident.EditID2Visible;
                values.EditID2 = shown ? shown->EditID2() : item.Id2;
                for (size_t n = 0; n < 9; ++n) {
                    // A label hidden or without text contributes an empty value, even if its
                    // Helper is filled.
                    const TAddInfoLabelState& label = state_.Details.AddInfo[n];
                    values.AddInfo[n] = label.Shown && !label.Text.isEmpty() ? label.Helper : QString();
                }
                line = ExchangeProductLine(*row, item, values, index);
            } else {
                // An item not found still gets a line, so nothing read from the basket drops out
                // silently.
                line = ExchangeMissLine(item, index);
            }
            form_.AppendRunLines(run, {line});
        } catch (const std::exception& e) {
            // The lines imported so far stay; the user learns where and why it stopped.
            run.End();
            // The run has ended before the message, so the lists are free while the user reads it.
            // Part number and message go into one `arg` call, so a "%3" inside a part number is
            // not taken for a place to fill.
            ReportError(&form_, QStringLiteral("The import stopped at clipboard line %1 (part number \"%2\"): %3")
                                    .arg(item.LineNo)
                                    .arg(item.PartNo, ExceptionMessage(e)));
            return;
        }
    }
}

// ---- Data-portal client -----------------------------------------------------------------------

void TPartsListHandOvers::MenuItemEPLANBasketPLClick() {
    // The hook may be unset; the command then does nothing.
    if (state_.Hooks.PartsList.RunEplanPortalHelper)
        state_.Hooks.PartsList.RunEplanPortalHelper(QStringLiteral("AddToBasket"),
                                                    EplanPartsList(form_.List(form_.CurrentListNumber()).lines));
}

void TPartsListHandOvers::MenuItemEPLANDXFPLClick() {
    if (state_.Hooks.PartsList.RunEplanPortalHelper)
        state_.Hooks.PartsList.RunEplanPortalHelper(QStringLiteral("GetDXF"),
                                                    EplanPartsList(form_.List(form_.CurrentListNumber()).lines));
}

// `path` is a reference to the caller's variable, filled by `write` during the run, so its value
// counts after the work and not at the call.
bool TPartsListHandOvers::WriteOnWorker(int list, const QString& header, qsizetype lines,
                                        const std::atomic_int& done, const std::function<void()>& write,
                                        const std::function<void()>& cancel, const QString& path) {
    ListRunGuard::Run run = form_.BeginListRun(list, header, int(lines));
    if (!run)
        return false;
    if (RunListWorkOnWorker(run, done, write, cancel))
        return true;
    // Reached after a cancelled run. The path is filled if Cancel came too late to stop the
    // writing, and that file must not stay behind.
    if (!path.isEmpty())
        QFile::remove(path);
    return false;
}

// ---- CAD basket tool -----------------------------------------------------------------------

void TPartsListHandOvers::VorbixClick() {
    // Resolves the part numbers here, then builds and writes the job at once or on a worker, and
    // at last starts the tool.
    const int n = form_.CurrentListNumber();
    // The lines as they are now (shared, not copied), read by the worker below.
    const QList<PartsListLine> lines = form_.List(n).lines;
    if (lines.isEmpty())
        return;
    // The catalogue's row of each part number, looked up here (one hash lookup each): the
    // worker reads their kinds alone.
    QHash<QString, const TProductNodeData*> rows;
    bool asks = false; // a configurable line: a request to the catalogue's service
    for (const PartsListLine& line : lines) {
        const QString& partNo = line.Column(PLC::ColPartNo);
        auto found = rows.constFind(partNo);
        if (found == rows.cend()) {
            const TProductNode* node = FindNodeByPartNoOrType(state_.SearchIndex(), partNo);
            // Group rows and protected additional products count as not in the catalogue.
            const bool held =
                node && !node->Data.IsGroupRow &&
                !(node->Data.Kind == u"A" && state_.Customer.AdditionalProducts.ProtectedAddProducts);
            // A miss is stored as null, so a part number repeated on 50 lines is searched once
            // whether found or not. The pointers lead into the catalogue's rows, which must stay
            // in place until the job is built.
            found = rows.insert(partNo, held ? &node->Data : nullptr);
        }
        // One configurable line is enough: a list of three lines with one of kind "F" goes to the
        // worker, because its request may take a while.
        asks = asks || (*found && (*found)->Kind == u"F");
    }
    // Copied before the work starts, so the worker does not read these from the program's state
    // while the window goes on.
    const QString webBase = state_.Language.Fields.WebBase;
    const QString userAgent = state_.UserAgentText;
    const QString folder = state_.Folders.TempFolder;
    const bool addInfo2 = state_.Customer.AddInfo.Columns[1].OnClipboard;
    TExportFetchGate gate;
    // Requests pass through the gate, which lets Cancel end one that is being waited for instead
    // of taking effect after its answer.
    TGatedTransport web(*transport_, gate);
    std::atomic_int done{0};
    TCadListJobCalls calls;
    calls.FindRow = [&rows, &done](const QString& text) {
        ++done; // asked once for every line, in order
        return rows.value(text);
    };
    calls.QueryParameters = [&](const PartsListLine& line) {
        return QueryListLineCadParameters(web, webBase, userAgent, line);
    };
    TCadJob job;
    QString path, error;
    const auto write = [&] {
        job = BuildCadJob(CadJobBlocksOfList(lines, calls, addInfo2));
        // After a Cancel no file is written, whatever blocks were built until then.
        if (!gate.Cancelled())
            path = WriteCadBasketJob(folder, job.Bytes, &error);
    };
    try {
        if (!asks && lines.size() < HandOverOnWorkerLines) {
            WaitCursor wait;
            write();
        } else {
            // The service's answers are awaited and the job written on a worker: the window
            // paints, the run's panel counts the lines and its Cancel ends the request under way,
            // writes no file and starts nothing.
            const QString header = menuItemCadMulti_ ? menuItemCadMulti_->text() : QStringLiteral("CAD");
            if (!WriteOnWorker(
                    n, header, lines.size(), done, write, [&] { gate.Cancel(); }, path))
                return;
        }
    } catch (const std::exception& e) {
        // No answer from the service: its message; no job is written and nothing starts.
        ReportError(&form_, ExceptionMessage(e));
        return;
    }
    if (path.isEmpty()) {
        ReportWarning(&form_, QStringLiteral("Error"), error);
        return;
    }
    // Told before the start, but it does not stop it: the job goes to the tool without what was
    // lost.
    if (const QString lost = CadJobLossWarning(job); !lost.isEmpty())
        ReportWarning(&form_, QStringLiteral("Warning"), lost);
    StartHandOver(
        &form_, state_, tools_ ? tools_->Cad.VorbixProgram : QString(), path,
        [](const QString& file) { return CadBasketArguments(file).constFirst(); },
        QStringLiteral("Couldn't start Vorbix.exe"));
}

} // namespace zembrix
