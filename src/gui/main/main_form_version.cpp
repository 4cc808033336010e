// The main window's version check: the settings dialog's manual check, the background check of
// the first activation, the new-version dialog both show, and the restart after a self-update.
#include "core/base/program_version.h"
#include "core/platform/wait_cursor.h"
#include "core/services/version_check.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/main/main_form.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/version_thread.h"
#include "gui/settings/settings_dialog.h"

#include <QPointer>

namespace zembrix {

void TMainForm::CreateVersionCheck() {
    newVersionDialog_ = new TNewVersiondialog(state_, this);
    RegisterCaptionForm(QStringLiteral("TNewVersiondialog"), newVersionDialog_);
    connect(newVersionDialog_, &TNewVersiondialog::ProgramReplaced, this, [this](const QString& program) { RestartAfterClose(program, state_.System.Arguments()); });
    state_.Hooks.CheckForNewVersion = [this] { ButtonCheckforNewVersionClick(); };
}

QString TMainForm::VersionQueryAddress() const {
    return VersionQueryUrl(state_.Language.Fields.WebBase, state_.Services().SoftwareId);
}

void TMainForm::SetNewVersionDownloadLink() {
    newVersionDialog_->DownloadLink = NewVersionDownloadLink(
        state_.Language.Fields.WebBase, state_.Language.Fields.SiteLocale, state_.Services().DownloadId);
}

void TMainForm::ButtonCheckforNewVersionClick() {
    QWidget* parent = settings_->isVisible() ? static_cast<QWidget*>(settings_) : this;
    const auto inform = [parent](const QString& text) { ReportInformation(parent, QStringLiteral("Zembrix"), text); };
    if (!state_.System.InternetConnected()) {
        inform(QStringLiteral("Sorry, seems you are not connected to the internet."));
        settings_->OnlineVersion = QString::fromLatin1(UnknownVersion);
    } else {
        const WaitCursor wait;
        HttpClient client;
        settings_->OnlineVersion = GetOnlineVersion(VersionQueryAddress(), client);
    }
    if (settings_->OnlineVersion == QLatin1String(UnknownVersion))
        inform(QStringLiteral("Sorry, unable to check for new version online."));
    else if (IsNewerVersion(settings_->InstalledVersion, settings_->OnlineVersion))
        ShowNewVersionDialog();
    else
        inform(ProgramString(41) + QStringLiteral(" Zembrix V. ") + settings_->InstalledVersion);
}

void TMainForm::WMUserNewVersion() {
    if (settings_->OnlineVersion == QLatin1String(UnknownVersion) ||
        !IsNewerVersion(settings_->InstalledVersion, settings_->OnlineVersion))
        return;
    ShowNewVersionDialog();
}

bool TMainForm::SelfUpdateOffered() const {
    const auto* dealer = findChild<QWidget*>(QStringLiteral("ImageDealer"));
    const bool dealerMark = dealer && !dealer->isHidden();
    return !state_.Services().SelfUpdate.isEmpty() && !dealerMark &&
           IsFolderWritable(state_.System.ProgramFolder());
}

void TMainForm::ShowNewVersionDialog() {
    newVersionDialog_->ProgramFile = state_.System.ProgramFile();
    newVersionDialog_->RunningProgram = QCoreApplication::applicationFilePath();
    newVersionDialog_->SelfUpdateUrl = state_.Services().SelfUpdate;
    newVersionDialog_->Prepare(state_.System.ProgramFolder(), settings_->InstalledVersion, settings_->OnlineVersion,
                               SelfUpdateOffered());
    newVersionDialog_->show();
    newVersionDialog_->raise();
}

void TMainForm::StartVersionCheck() {
    SettingsStore& store = *state_.Settings;
    const double today = TodayAsDayNumber();
    if (!VersionCheckDue(ReadSetting(store, Setting::LastUpdateChecked), today))
        return;
    // Written at once, so a run that ends badly does not check again at every start.
    QString error;
    if (!WriteSettingNow(store, Setting::LastUpdateChecked, today, &error) && !error.isEmpty())
        ReportError(this, error);
    versionThread_ = std::make_unique<TGetVersionThread>(VersionQueryAddress(), versionTimeouts_);
    QPointer<TGetVersionThread> thread(versionThread_.get());
    connect(versionThread_.get(), &TGetVersionThread::VersionFound, this, [this, thread](const QString& version) {
        // An answer that arrives after the close was stopped is dropped.
        if (!thread || thread->Stopped())
            return;
        settings_->OnlineVersion = version;
        WMUserNewVersion();
    }, Qt::QueuedConnection);
    versionThread_->start();
}

void TMainForm::StopVersionCheck() {
    if (versionThread_)
        versionThread_->Stop();
}

void TMainForm::RestartAfterClose(const QString& programFile, const QStringList& arguments) {
    restartProgram_ = programFile;
    restartArguments_ = arguments;
    close();
}

void TMainForm::StartProgramAfterClose() {
    // After the normal close has saved everything.
    if (!restartProgram_.isEmpty())
        state_.Launch->StartProgram(std::exchange(restartProgram_, {}), std::exchange(restartArguments_, {}));
}

} // namespace zembrix
