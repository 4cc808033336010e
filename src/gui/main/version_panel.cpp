#include "gui/main/version_panel.h"

#include "core/platform/wait_cursor.h"
#include "core/services/version_check.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/version_thread.h"
#include "gui/settings/settings_dialog.h"

#include <QCoreApplication>
#include <QPointer>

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
        const WaitCursor wait;
        HttpClient client;
        settings_.OnlineVersion = GetOnlineVersion(VersionQueryAddress(), client);
    }
    if (settings_.OnlineVersion == QLatin1String(UnknownVersion))
        inform(QStringLiteral("Sorry, unable to check for new version online."));
    else if (IsNewerVersion(settings_.InstalledVersion, settings_.OnlineVersion))
        ShowNewVersionDialog();
    else
        inform(state_.ProgramString(41) + QStringLiteral(" Zembrix V. ") + settings_.InstalledVersion);
}

void VersionPanel::WMUserNewVersion() {
    if (settings_.OnlineVersion == QLatin1String(UnknownVersion) ||
        !IsNewerVersion(settings_.InstalledVersion, settings_.OnlineVersion))
        return;
    ShowNewVersionDialog();
}

bool VersionPanel::SelfUpdateOffered() const {
    return !state_.Services().SelfUpdate.isEmpty() && !dealerEdition_ &&
           IsFolderWritable(state_.System.ProgramFolder());
}

void VersionPanel::ShowNewVersionDialog() {
    dialog_->ProgramFile = state_.System.ProgramFile();
    dialog_->RunningProgram = QCoreApplication::applicationFilePath();
    dialog_->SelfUpdateUrl = state_.Services().SelfUpdate;
    dialog_->Prepare(state_.System.ProgramFolder(), settings_.InstalledVersion, settings_.OnlineVersion,
                     SelfUpdateOffered());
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
