/*
 * Carries out the list-wide actions of the parts-list window: basket hand-over, configuration
 * check, delivery dates and mass download. The last three open a Run, which claims the current
 * list on the window's shared guard, fixes the line count and ends the work when its scope is
 * left. Their loops call NextLine before each row, where painting and Cancel get their turn, do
 * the slow work on values taken from the line, and look the row up again before writing to it. The
 * basket hand-over opens no Run and works on a copy of the lines.
 */
#include "gui/partslist/list_runs.h"

#include "core/platform/wait_cursor.h"
#include "core/platform/wait_with_messages.h"
#include "core/services/http_client.h"
#include "core/services/service_requests.h"
#include "core/state/link_context.h"
#include "core/state/program_state.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/titled_message_box.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace PLC = PartsListColumns;

// One run on the window's run guard: the list it holds, the progress panel while it lasts; on
// every way out the guard hides the panel, enables the delivery-date button and restores the
// cursor. Lines are reached by row in the held list; a row that no longer exists is skipped.
class TListRuns::Run {
public:
    // Claims whichever list is current at this moment, so `count` has to come from that same list.
    // When the guard already has a run, run_ comes back empty and operator bool gives false.
    Run(TListRuns& runs, const QString& header, int count)
        : form_(runs.form_), run_(form_.BeginListRun(form_.CurrentListNumber(), header, count)), count_(count) {}

    explicit operator bool() const { return bool(run_); }
    int ListNumber() const { return run_.HeldList(); }
    int Count() const { return count_; }
    bool IsCancelled() const { return run_.IsCancelled(); }
    void Show(int processed) { run_.ShowProgress(processed); }
    // Lets the window paint and take clicks; false once Cancel was pressed (or the window
    // closed) or the line is gone.
    bool NextLine(int row) { return run_.NextLine(row + 1) && Line(row); }
    // Looks the row up anew on each call and gives null for a refused run or a row outside the
    // list. Events served during a wait could change the list, so a pointer from here must not be
    // kept across NextLine or a service call.
    PartsListLine* Line(int row) {
        if (!run_)
            return nullptr;
        QList<PartsListLine>& lines = form_.RunLines(run_);
        return row >= 0 && row < lines.size() ? &lines[row] : nullptr;
    }
    void Changed(int row) { form_.RunLineChanged(run_, row); }

private:
    TPartListForm& form_;
    ListRunGuard::Run run_;
    const int count_;
};

TListRuns::TListRuns(ProgramState& state, TPartListForm& form, QToolBar* bar, QToolBar* bottomBar)
    : QObject(&form), state_(state), form_(form) {
    massDownload_ = new QToolButton(bar);
    massDownload_->setObjectName(QStringLiteral("DownloadAllDatasheets"));
    massDownload_->setText(QStringLiteral("Download"));
    massDownload_->setToolTip(QStringLiteral("Datasheet -> Download\r\nReliability datasheet -> Download"));
    massDownload_->setAutoRaise(true);
    massDownload_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(massDownload_);
    menu->setObjectName(QStringLiteral("PopupMenuMassDownload"));
    const std::pair<const char*, const char*> items[] = {
        {"MassDownloadDataSheet", "Datasheet"},
        {"MassDownloadRelDataSheet", "Reliability datasheet"},
        {"MassDownloadData_and_RelDataSheet", "Datasheet + Reliability datasheet"},
        {"DownloadPhoto", "Photo [jpg]"},
        {"DownloadLineDrawing", "Line drawing [jpg]"},
        {"DownloadSymbol", "Symbol [jpg]"},
        {"MassDownload_Images", "Photo [jpg] + Line drawing [jpg] + Symbol [jpg]"}};
    // A menu item's tag is its place in the table, 1 to 7: "DownloadPhoto" is fourth and gets 4.
    // MassDownloadKindsOfTag turns the number into kinds, so inserting or moving a row changes
    // what the items after it download.
    int tag = 0;
    for (const auto& [name, caption] : items) {
        const int t = ++tag;
        QAction* action = menu->addAction(QString::fromLatin1(caption), this, [this, t] { MassDownloadClick(t); });
        action->setObjectName(QString::fromLatin1(name));
        action->setData(t);
    }
    massDownload_->setMenu(menu);
    bar->addWidget(massDownload_);

    deliveryDate_ = new QToolButton(bar);
    deliveryDate_->setObjectName(QStringLiteral("ButtonDeliveryDatePartsList"));
    deliveryDate_->setText(QStringLiteral("Delivery date"));
    deliveryDate_->setToolTip(QStringLiteral("Delivery date"));
    deliveryDate_->setAutoRaise(true);
    connect(deliveryDate_, &QToolButton::clicked, this, &TListRuns::ButtonDeliveryDatePartsListClick);
    bar->addWidget(deliveryDate_);

    icCheck_ = new QToolButton(bottomBar);
    icCheck_->setObjectName(QStringLiteral("ButtonICCheck"));
    icCheck_->setText(QStringLiteral("IC Check"));
    icCheck_->setToolTip(QStringLiteral("Deep rules check of IC products"));
    connect(icCheck_, &QToolButton::clicked, this, &TListRuns::ButtonICCheckClick);
    bottomBar->addWidget(icCheck_);

    form_.RunGuard().SetDeliveryDateButton(deliveryDate_);
}

TListRuns::~TListRuns() = default;

// Takes ownership and destroys the previous transport, so no run may still be using a reference
// that Transport() gave out. After a null pointer the next Transport() call creates the default
// client.
void TListRuns::SetTransport(std::unique_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
}

HttpTransport& TListRuns::Transport() {
    if (!transport_)
        transport_ = std::make_unique<HttpClient>();
    return *transport_;
}

bool TListRuns::Running() const {
    return form_.ListsLocked();
}

// ---- Basket hand-over --------------------------------------------------------------------------

void TListRuns::BtnAddPartslistToOnlineBasketClick() {
    if (Running())
        return;
    const int listNumber = form_.CurrentListNumber();
    // A copy, since the dialog below runs its own event loop, in which the list could change: the
    // basket gets the lines as they were at the click.
    const QList<PartsListLine> lines = form_.List(listNumber).lines;
    const TShopChoice shop = ShopChoiceOf(state_.Language.Shop);
    const QString basketCaption = state_.ProgramStringOr(25, QStringLiteral("Add to Online Basket"));
    const QString title = ListBasketTitle(shop, int(lines.size()),
                                          state_.Language.Captions.Text(QStringLiteral("TSettings.RB_CPQ")),
                                          state_.Identity.WindowsUserName, basketCaption, form_.TabName(listNumber));
    // Above the limit nothing is handed over, not even a first part; a list of exactly
    // OspBasketLimit lines still passes.
    if (shop.UseOSP && lines.size() > OspBasketLimit) {
        ReportWarning(&form_, OspLimitCaption(), OspLimitText());
        return;
    }
    if (lines.isEmpty())
        return;
    // The rounding is asked for this hand-over alone; the main window's basket never rounds.
    bool roundUp = false;
    if (shop.UseOSP || shop.UseCPQ) {
        TTitledMessageBox box(QMessageBox::NoIcon, basketCaption, title, QMessageBox::NoButton, &form_);
        box.setObjectName(QStringLiteral("BasketRoundUpDialog"));
        box.setInformativeText(RoundUpQuestionText());
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        auto* check = new QCheckBox(QStringLiteral("Roundup Quantity to Packaging Unit"));
        check->setObjectName(QStringLiteral("BasketRoundUp"));
        if (const QAction* adjust = form_.findChild<QAction*>(QStringLiteral("AdjusttoPackagingUnits")))
            check->setText(adjust->text());
        // The box takes ownership of the check box, so its state has to be read while the box is
        // in scope.
        box.setCheckBox(check);
        box.exec();
        if (box.clickedButton() != ok)
            return;
        roundUp = check->isChecked();
    }
    if (!state_.Hooks.PartsList.HandOverBasketLines)
        return;
    RunReported(&form_, [&] {
        state_.Hooks.PartsList.HandOverBasketLines(form_.TabName(listNumber), ListBasketLines(lines, roundUp));
    });
}

// ---- Configuration check ---------------------------------------------------------------------------

void TListRuns::ButtonICCheckClick() {
    if (Running() || form_.List(form_.CurrentListNumber()).lines.isEmpty())
        return;
    Run run(*this, icCheck_->text(), int(form_.List(form_.CurrentListNumber()).lines.size()));
    if (!run)
        return;
    run.Show(1);
    for (int i = 0; i < run.Count(); ++i)
        if (PartsListLine* line = run.Line(i)) {
            line->Column(PLC::ColRemarks).clear();
            run.Changed(i);
        }
    TOfflineConfiguratorServer* offline =
        state_.Hooks.PartsList.OfflineConfigurator ? state_.Hooks.PartsList.OfflineConfigurator() : nullptr;
    // Chosen once before the loop, so one run does not mix offline and online checks. A missing
    // hook or a null server means online.
    const TLineConfigCheck check =
        offline ? OfflineLineConfigCheck(*offline, offlineCallXml_, state_.Language.Fields.LangPath)
                : OnlineLineConfigCheck(Transport(), SilentCheckAddress(state_.Language.Fields.WebBase));
    for (int i = 0; i < run.Count(); ++i) {
        // False on Cancel and also when the row has gone, so the line dereferenced next exists.
        if (!run.NextLine(i))
            break;
        // The check waits for its answer: it works on a copy, written back to the line it
        // started on when that still exists.
        PartsListLine checked = *run.Line(i);
        const QString kind = state_.Products.GetBTNForPartNo(checked.Column(PLC::ColPartNo));
        if (kind == QLatin1String("F"))
            run.Show(i + 1);
        // Only a cancel is caught here. Another exception leaves the method, and the unwinding
        // destroys `run`, which ends the run on the guard.
        try {
            CheckLineConfiguration(checked, kind, check);
        } catch (const EHttpCancelled&) {
            break; // Cancel in the wait box ends the run as the panel's Cancel does
        }
        if (PartsListLine* line = run.Line(i)) {
            // Just these four columns are copied back; a change the check makes to another column
            // of the copy is lost.
            for (PartsListColumn c : {PLC::ColPartNo, PLC::ColID1, PLC::ColID2, PLC::ColRemarks})
                line->Column(c) = checked.Column(c);
            run.Changed(i);
        }
    }
}

// ---- Delivery dates ----------------------------------------------------------------------------------

void TListRuns::ButtonDeliveryDatePartsListClick() {
    if (Running() || form_.List(form_.CurrentListNumber()).lines.isEmpty())
        return;
    const TPartsListHooks& hooks = state_.Hooks.PartsList;
    // Tested before the run begins, so without the hook no panel appears and the existing dates
    // are not cleared.
    if (!hooks.DeliveryDateText)
        return;
    Run run(*this, deliveryDate_->toolTip(), int(form_.List(form_.CurrentListNumber()).lines.size()));
    if (!run)
        return;
    // Off while the run lasts; every end of the run enables it again.
    deliveryDate_->setEnabled(false);
    // Read once, so the whole run uses the same settings; without the hook a default
    // TDeliveryDateFields applies.
    const TDeliveryDateFields fields = hooks.DeliveryDateFields ? hooks.DeliveryDateFields() : TDeliveryDateFields{};
    form_.ListView(run.ListNumber())
        ->setColumnWidth(PLC::ColDelTime, DeliveryDateColumnWidth(fields.ZoomPosition, fields.CustNoShown));
    // Old dates are cleared first, so a date standing after a Cancel or a failure was fetched by
    // this run.
    for (int i = 0; i < run.Count(); ++i)
        if (PartsListLine* line = run.Line(i)) {
            line->Column(PLC::ColDelTime).clear();
            run.Changed(i);
        }
    for (int i = 0; i < run.Count(); ++i) {
        if (!run.NextLine(i))
            break;
        run.Show(i + 1);
        const TDeliveryDateQuery query = DeliveryDateQueryOfLine(*run.Line(i));
        QString text;
        // A failure of the service ends the run with its message; the panel goes and the
        // button comes back.
        if (!RunReported(&form_, [&] {
                text = hooks.DeliveryDateText(query,
                                              DeliveryDateSkipPrice(i, fields.CountryShown, fields.CustNoShown));
            }))
            break;
        // Reached only when the call succeeded; after a failure the loop has already ended and
        // this line's cell stays empty.
        if (PartsListLine* line = run.Line(i)) {
            line->Column(PLC::ColDelTime) = text;
            run.Changed(i);
        }
    }
}

// ---- Mass download -----------------------------------------------------------------------------------

QString TListRuns::PickFolder() {
    if (pickFolder_)
        return pickFolder_();
    // The tool tip holds two lines, while a window title has room for one.
    QFileDialog dialog(&form_, OneLineTitle(massDownload_->toolTip()));
    dialog.setObjectName(QStringLiteral("MassDownloadFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void TListRuns::MassDownloadClick(int tag) {
    const int kinds = MassDownloadKindsOfTag(tag);
    if (Running() || kinds == 0 || form_.List(form_.CurrentListNumber()).lines.isEmpty())
        return;
    const int listNumber = form_.CurrentListNumber();
    QString folder = PickFolder();
    // A cancelled picker does nothing.
    if (folder.isEmpty())
        return;
    // The folder passed on ends in a slash: "D:/parts" becomes "D:/parts/", while "D:/" stays as
    // it is.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The user may have switched tabs while the picker was open. Run claims the current list but
    // the count below is taken from listNumber, so the two must agree; after a switch the click is
    // dropped.
    if (form_.CurrentListNumber() != listNumber)
        return;
    TMassDownloadInputs in;
    in.Links = LinkContextOf(state_);
    in.DatasheetArchiveOpen = state_.Archives.HasDatArchive;
    in.PictureArchiveOpen = state_.Archives.HasPicArchive;
    in.PictureId = [this](const QString& partNo) { return state_.Products.GetPICForPartNo(partNo); };
    in.SymbolId = [this](const QString& partNo) { return state_.Products.GetSYMForPartNo(partNo); };
    in.IsOutdated = [this](const QString& partNo) { return state_.Catalogue.IsOutdatedPartNo(partNo); };
    QStringList notSaved;
    {
        // The enclosing block bounds the run, so the panel is gone before the warning below comes
        // up. The run can be refused although Running() was false above, as another may have
        // started while the picker was open.
        Run run(*this, massDownload_->toolTip(), int(form_.List(listNumber).lines.size()));
        if (!run)
            return;
        // Cancel in a download's wait box ends the run as the panel's Cancel does.
        bool cancelledInBox = false;
        // cancelledInBox is tested here as well because the break further down leaves only the
        // inner loop.
        for (int i = 0; i < run.Count() && !cancelledInBox; ++i) {
            if (!run.NextLine(i))
                break;
            run.Show(i + 1);
            const QList<TMassDownloadItem> items = MassDownloadItems(*run.Line(i), kinds, in);
            for (const TMassDownloadItem& item : items) {
                const QString problem = SaveMassDownloadItem(item, folder, state_.Archives, Transport(),
                                                             state_.UserAgentText, &cancelledInBox);
                if (cancelledInBox)
                    break;
                // A failed file is noted and the next one is tried. After a cancel in the wait box
                // the break above comes first, so that file is not listed.
                if (!problem.isEmpty())
                    notSaved << item.FileName + QStringLiteral(": ") + problem;
                // The pause follows online files alone, whether saved or not: at the default 1000
                // ms, three of them add about three seconds.
                if (item.From == TMassDownloadItem::Source::Online)
                    WaitWithMessages(downloadPause_);
                // Cancel may have been clicked during the pause. This skips the line's remaining
                // files, and NextLine then ends the outer loop.
                if (run.IsCancelled())
                    break;
            }
        }
    }
    if (!notSaved.isEmpty())
        ReportWarning(&form_, QStringLiteral("Download"),
                      QStringLiteral("These files were not saved:\n") + notSaved.join(u'\n'));
    // Also reached after a Cancel, with whatever was saved until then.
    state_.Launch->OpenFile(folder);
}

} // namespace zembrix
