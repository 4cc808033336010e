#pragma once
// The new-version dialog: the installed and the newest version, the way to update by hand
// (download page, program folder) and, where the program may replace itself, the self-update.
// Made once by the main window, shown without blocking it, on top of it.
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace zembrix {

class HttpTransport;
class ProgramState;

class TNewVersiondialog final : public QDialog {
    Q_OBJECT
public:
    // Links and the folder open through the state's launcher.
    explicit TNewVersiondialog(ProgramState& state, QWidget* parent = nullptr);

    // What the dialog shows and works on.
    QString DownloadLink;   // the download page `Label_Sharepoint` opens
    QString ProgramFile;    // the program file the self-update replaces
    QString RunningProgram; // the program running now (the new one must be of its kind)
    QString SelfUpdateUrl;  // where the self-update downloads the new program
    // The transport of the self-update's download (default: a client with a long time-out).
    std::function<std::unique_ptr<HttpTransport>()> MakeTransport;

    // Fills the dialog for one check: `autoUpdate` shows the self-update button in place of the
    // manual steps, else the manual steps are shown.
    void Prepare(const QString& programFolder, const QString& installed, const QString& online, bool autoUpdate);
    // The download page's link label takes `caption` and `link` (a dealer edition's page).
    void SetDownloadPage(const QString& caption, const QString& link);
    // Whether the manual steps (download page, program folder) are part of the dialog.
    bool ManualStepsShown() const;

    void BtnAutoUpdateClick();
    void Button3Click();
    void Label_my_File_LocationClick();
    void Label_SharepointClick();

Q_SIGNALS:
    // The program file was replaced by the new one; the program should close normally and start
    // it.
    void ProgramReplaced(const QString& programFile);

private:
    void HideAutoUpdate();

    ProgramState& state_;
    QString programFolder_;
    QString onlineVersion_; // what the self-update's download must say it is
    QLabel* labelVAlt_ = nullptr;
    QLabel* labelVNeu_ = nullptr;
    QLabel* labelMyFileLocation_ = nullptr;
    QLabel* labelSharepoint_ = nullptr;
    QPushButton* btnAutoUpdate_ = nullptr;
    QWidget* manualSteps_ = nullptr;
};

} // namespace zembrix
