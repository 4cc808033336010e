// The main window's version check (gui/main/version_panel.h): its creation and the window's names
// for it, and the restart after a self-update, which waits for the normal close.
#include "gui/main/main_form.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/version_panel.h"

namespace zembrix {

void TMainForm::CreateVersionCheck() {
    versionPanel_ = new VersionPanel(state_, *settings_, *this);
    RegisterCaptionForm(QStringLiteral("TNewVersiondialog"), versionPanel_->Dialog());
    connect(versionPanel_, &VersionPanel::ProgramReplaced, this,
            [this](const QString& program) { RestartAfterClose(program, state_.System.Arguments()); });
    state_.Hooks.CheckForNewVersion = [this] { ButtonCheckforNewVersionClick(); };
}

TNewVersiondialog* TMainForm::NewVersionDialog() const {
    return versionPanel_->Dialog();
}

TGetVersionThread* TMainForm::VersionThread() const {
    return versionPanel_->Thread();
}

void TMainForm::SetVersionCheckTimeouts(HttpTimeouts timeouts) {
    versionPanel_->SetTimeouts(timeouts);
}

void TMainForm::SetNewVersionDownloadLink() {
    versionPanel_->SetDownloadLink();
}

void TMainForm::ButtonCheckforNewVersionClick() {
    versionPanel_->ButtonCheckforNewVersionClick();
}

void TMainForm::WMUserNewVersion() {
    versionPanel_->WMUserNewVersion();
}

void TMainForm::StartVersionCheck() {
    versionPanel_->StartVersionCheck();
}

void TMainForm::StopVersionCheck() {
    if (versionPanel_)
        versionPanel_->StopVersionCheck();
}

void TMainForm::RestartAfterClose(const QString& programFile, const QStringList& arguments) {
    restartProgram_ = programFile;
    restartArguments_ = arguments;
    close();
}

void TMainForm::StartProgramAfterClose() {
    // After the normal close has saved everything and let go of the settings.
    if (!restartProgram_.isEmpty())
        state_.Launch->StartProgram(std::exchange(restartProgram_, {}), std::exchange(restartArguments_, {}));
}

} // namespace zembrix
