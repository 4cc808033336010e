#include "gui/main/version_panel.h"

#include "core/services/version_check.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/version_thread.h"
#include "gui/settings/settings_dialog.h"

#include <QDialog>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>

namespace zembrix {

VersionPanel::VersionPanel(ProgramState& state, TSettings& settings, QWidget& window)
    : QObject(&window), state_(state), settings_(settings), window_(window) {
    dialog_ = new TNewVersiondialog(state_, &window);
    connect(dialog_, &TNewVersiondialog::ProgramReplaced, this, &VersionPanel::ProgramReplaced);
}

VersionPanel::~VersionPanel() {
    StopVersionCheck();
}

QString VersionPanel::VersionQueryAddress() const {
    return VersionQueryUrl(state_.Language.Fields.WebBase, state_.Services().SoftwareId);
}

void VersionPanel::SetDownloadLink() {
    dialog_->DownloadLink = NewVersionDownloadLink(state_.Language.Fields.WebBase, state_.Language.Fields.SiteLocale,
                                                   state_.Services().DownloadId);
}

void VersionPanel::ButtonCheckforNewVersionClick() {
    QWidget* parent = settings_.isVisible() ? static_cast<QWidget*>(&settings_) : &window_;
    const auto inform = [parent](const QString& text) { ReportInformation(parent, QStringLiteral("Zembrix"), text); };
    if (!state_.System.InternetConnected()) {
        inform(QStringLiteral("Sorry, seems you are not connected to the internet."));
        settings_.OnlineVersion = QString::fromLatin1(UnknownVersion);
    } else {
        const std::optional<QString> version = QueryVersionWithCancel(parent);
        if (!version)
            return; // cancelled: nothing to say
        settings_.OnlineVersion = *version;
    }
    if (settings_.OnlineVersion == QLatin1String(UnknownVersion))
        inform(QStringLiteral("Sorry, unable to check for new version online."));
    else if (IsNewerVersion(settings_.InstalledVersion, settings_.OnlineVersion))
        ShowNewVersionDialog();
    else
        inform(state_.ProgramString(41) + QStringLiteral(" Zembrix V. ") + settings_.InstalledVersion);
}

std::optional<QString> VersionPanel::QueryVersionWithCancel(QWidget* parent) {
    // The query runs on a worker; meanwhile a small modal box with Cancel keeps the window
    // painting and gives the user a way out before the query's own deadline.
    TGetVersionThread thread(VersionQueryAddress(), kServiceTimeouts);
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("VersionCheckProgress"));
    progress.setWindowTitle(QStringLiteral("Zembrix"));
    progress.setLabelText(state_.ProgramString(39));
    const QString cancel = state_.ProgramString(119);
    progress.setCancelButtonText(cancel.isEmpty() ? QStringLiteral("Cancel") : cancel);
    progress.setRange(0, 0);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    std::optional<QString> answer;
    QEventLoop loop;
    connect(&thread, &TGetVersionThread::VersionFound, &loop, [&answer, &loop](const QString& version) {
        answer = version;
        loop.quit();
    }, Qt::QueuedConnection);
    connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    thread.start();
    progress.show();
    loop.exec();
    thread.Stop();
    return answer;
}

void VersionPanel::WMUserNewVersion() {
    if (settings_.OnlineVersion == QLatin1String(UnknownVersion) ||
        !IsNewerVersion(settings_.InstalledVersion, settings_.OnlineVersion))
        return;
    ShowNewVersionDialog();
}

bool VersionPanel::SelfUpdateOffered() const {
    const QString folder = state_.System.ProgramFolder();
    return !state_.Services().SelfUpdate.isEmpty() && !dealerEdition_ && IsFolderWritable(folder) &&
           !IsPackageManaged(folder);
}

void VersionPanel::ShowNewVersionDialog() {
    dialog_->ProgramFile = state_.System.ProgramFile();
    dialog_->RunningProgram = QCoreApplication::applicationFilePath();
    dialog_->SelfUpdateUrl = state_.Services().SelfUpdate;
    dialog_->Prepare(state_.System.ProgramFolder(), settings_.InstalledVersion, settings_.OnlineVersion,
                     SelfUpdateOffered());
    // Opened while the settings dialog is open (its check, or the background check's answer), the
    // dialog belongs to that one while it is open, so that it takes input; it returns to the
    // window when that one closes. Another modal window (a message, the wait box of a service
    // call, which is deleted at the call's end with whatever it holds) keeps it blocked until it
    // goes, but never owns it.
    if (QDialog* modalDialog = settings_.isVisible() ? &settings_ : nullptr;
        modalDialog && dialog_->parentWidget() != modalDialog) {
        QWidget* home = dialog_->parentWidget();
        dialog_->setParent(modalDialog, dialog_->windowFlags());
        connect(
            modalDialog, &QDialog::finished, dialog_,
            [dialog = dialog_, home] {
                const bool open = !dialog->isHidden();
                dialog->setParent(home, dialog->windowFlags());
                if (open)
                    dialog->show();
            },
            Qt::SingleShotConnection);
    }
    dialog_->show();
    dialog_->raise();
}

void VersionPanel::StartVersionCheck() {
    SettingsStore& store = *state_.Settings;
    const double today = TodayAsDayNumber();
    if (!VersionCheckDue(ReadSetting(store, Setting::LastUpdateChecked), today))
        return;
    // Written at once, so a run that ends badly does not check again at every start.
    QString error;
    // Settings that cannot be written at all were reported at start.
    if (!WriteSettingNow(store, Setting::LastUpdateChecked, today, &error) && !error.isEmpty() &&
        store.WriteProblem().isEmpty())
        ReportError(&window_, error);
    thread_ = std::make_unique<TGetVersionThread>(VersionQueryAddress(), timeouts_);
    QPointer<TGetVersionThread> thread(thread_.get());
    connect(thread_.get(), &TGetVersionThread::VersionFound, this, [this, thread](const QString& version) {
        // An answer that arrives after the close was stopped is dropped.
        if (!thread || thread->Stopped())
            return;
        settings_.OnlineVersion = version;
        WMUserNewVersion();
    }, Qt::QueuedConnection);
    thread_->start();
}

void VersionPanel::StopVersionCheck() {
    if (thread_)
        thread_->Stop();
}

} // namespace zembrix
