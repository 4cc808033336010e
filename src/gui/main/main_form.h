#pragma once
// The main window: owner of the program's shared state and the hub of its life cycle
// (creation, the first activation, closing and destruction).
#include "core/details/local_archives.h"
#include "core/platform/system_info.h"
#include "core/settings/settings_store.h"

#include <QMainWindow>
#include <memory>

namespace zembrix {

class TSplashScreen;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(SystemInfo& system, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Runs the creation steps; a failure is reported and skips the rest of creation, and the
    // first activation will then never run.
    void FormCreate();
    // Hands over the splash window; the first activation frees it.
    void SetSplash(std::unique_ptr<TSplashScreen> splash);

    SystemInfo& System() const { return system_; }
    SettingsStore& Settings() const { return *settingsStore_; }
    const LocalArchives& Archives() const { return archives_; }
    QWidget* ClientPanel() const { return clientPanel_; }
    TSplashScreen* Splash() const { return splash_.get(); }

    bool StartingUp() const { return startingUp_; }
    bool CreationFinished() const { return creationFinished_; }
    bool FirstActivationDone() const { return firstActivationDone_; }
    // True once the first activation got as far as restoring the working state: only then
    // does closing the window write the settings.
    bool SaveAtCloseAllowed() const { return saveAtCloseAllowed_; }
    const QString& InstallationId() const { return installationId_; }

Q_SIGNALS:
    // Emitted when the first activation has ended, whether it finished or failed.
    void FirstActivationEnded(bool finished);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The creation and first-activation steps, in order. Virtual so that tests can make a
    // step fail.
    virtual void CreateSteps();
    virtual void ActivationSteps();
    virtual void OpenLocalArchives();
    virtual void SaveSettings();

private:
    void FormActivate();
    void FreeSplash();
    void ShowClientPanel();

    SystemInfo& system_;
    std::unique_ptr<SettingsStore> settingsStore_;
    LocalArchives archives_;
    std::unique_ptr<TSplashScreen> splash_;
    QWidget* clientPanel_ = nullptr;

    QString installationId_;
    bool startingUp_ = false;
    bool creationFinished_ = false;
    bool activationQueued_ = false;
    bool firstActivationDone_ = false;
    bool restorePending_ = false;
    bool saveAtCloseAllowed_ = false;
    int previousZoom_ = 0;
};

} // namespace zembrix
