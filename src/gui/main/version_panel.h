#pragma once
// The version check of the main window: the settings dialog's manual check, the background
// check of the first activation on its own thread, and the new-version dialog both show. Built
// from the program state, the settings dialog (which keeps both version texts) and the window
// its messages belong to; a replaced program file is reported as a signal.
#include "core/services/http_client.h"

#include <QObject>
#include <memory>
#include <optional>

class QWidget;

namespace zembrix {

class ProgramState;
class TGetVersionThread;
class TNewVersiondialog;
class TSettings;

class VersionPanel : public QObject {
    Q_OBJECT
public:
    VersionPanel(ProgramState& state, TSettings& settings, QWidget& window);
    ~VersionPanel() override;

    TNewVersiondialog* Dialog() const { return dialog_; }
    TGetVersionThread* Thread() const { return thread_.get(); }
    // How long the background check may wait (set before it starts).
    void SetTimeouts(HttpTimeouts timeouts) { timeouts_ = timeouts; }
    // The dialog's download page: the site's installer page.
    void SetDownloadLink();
    // A dealer edition never updates itself.
    void SetDealerEdition(bool dealer) { dealerEdition_ = dealer; }

    // The manual check: asks the version service on a worker, with a Cancel box while it waits,
    // and shows the new-version dialog, or says why not (a cancelled check says nothing).
    void ButtonCheckforNewVersionClick();
    // The background check's answer is in the settings dialog: the new-version dialog when it
    // names a newer version, else nothing.
    void WMUserNewVersion();
    // The first activation's check, when the last one is more than two days old: the date is
    // stored at once, then the query runs on its own thread.
    void StartVersionCheck();
    // Ends a waiting background query; its answer is dropped.
    void StopVersionCheck();

Q_SIGNALS:
    // The self-update replaced the program file: the program should close normally and start it.
    void ProgramReplaced(const QString& programFile);

private:
    QString VersionQueryAddress() const;
    // The online version, or nothing when the user cancelled the wait.
    std::optional<QString> QueryVersionWithCancel(QWidget* parent);
    bool SelfUpdateOffered() const;
    void ShowNewVersionDialog();

    ProgramState& state_;
    TSettings& settings_;
    QWidget& window_;
    TNewVersiondialog* dialog_ = nullptr;
    std::unique_ptr<TGetVersionThread> thread_;
    HttpTimeouts timeouts_ = kServiceTimeouts;
    bool dealerEdition_ = false;
};

} // namespace zembrix
