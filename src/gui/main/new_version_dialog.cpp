#include "gui/main/new_version_dialog.h"

#include "core/platform/launcher.h"
#include "core/state/program_state.h"
#include "core/platform/wait_cursor.h"
#include "core/services/version_check.h"
#include "gui/controls/error_report.h"

#include <QLabel>
#include <QPushButton>

namespace zembrix {

namespace {

constexpr int DialogWidth = 470;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width = 200) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, width, 20);
    return label;
}

// A label that acts on a click: underlined, hand cursor.
class ClickLabel final : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        click_();
    }

private:
    std::function<void()> click_;
};

} // namespace

TNewVersiondialog::TNewVersiondialog(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("NewVersiondialog"));
    setWindowTitle(QStringLiteral("New version available"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    setFixedSize(DialogWidth, DesignHeight);

    AddLabel(this, "Label_Add_Info", QStringLiteral("There is a new version available for download"), 12, 10, 440);
    AddLabel(this, "InstVers", QStringLiteral("Installed version:"), 12, 40, 130);
    labelVAlt_ = AddLabel(this, "LabelVAlt", {}, 150, 40, 300);
    AddLabel(this, "NewVers", QStringLiteral("New version: "), 12, 62, 130);
    labelVNeu_ = AddLabel(this, "LabelVNeu", {}, 150, 62, 300);

    btnAutoUpdate_ = new QPushButton(QStringLiteral("Update now"), this);
    btnAutoUpdate_->setObjectName(QStringLiteral("BtnAutoUpdate"));
    btnAutoUpdate_->setGeometry(12, 100, 200, 30);
    connect(btnAutoUpdate_, &QPushButton::clicked, this, &TNewVersiondialog::BtnAutoUpdateClick);

    // The manual way, below the self-update's height.
    AddLabel(this, "Label6", QStringLiteral("Please proceed as following"), 12, 175, 440);
    AddLabel(this, "Label2", QStringLiteral("1. Download new version from"), 12, 200, 440);
    labelSharepoint_ = new ClickLabel(this, [this] { Label_SharepointClick(); });
    labelSharepoint_->setObjectName(QStringLiteral("Label_Sharepoint"));
    labelSharepoint_->setText(QStringLiteral("Download page"));
    labelSharepoint_->setGeometry(30, 220, 420, 20);
    AddLabel(this, "Label3", QStringLiteral("2. and replace here"), 12, 245, 440);
    labelMyFileLocation_ = new ClickLabel(this, [this] { Label_my_File_LocationClick(); });
    labelMyFileLocation_->setObjectName(QStringLiteral("Label_my_File_Location"));
    labelMyFileLocation_->setGeometry(30, 265, 420, 20);
    AddLabel(this, "Label5", QStringLiteral("Please close Zembrix before you replace the program file."), 12, 290, 440);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Button3"));
    close->setGeometry(DialogWidth - 100, 100, 88, 30);
    connect(close, &QPushButton::clicked, this, &TNewVersiondialog::Button3Click);
}

void TNewVersiondialog::Prepare(const QString& programFolder, const QString& installed, const QString& online,
                                bool autoUpdate) {
    programFolder_ = programFolder;
    onlineVersion_ = online;
    btnAutoUpdate_->setVisible(autoUpdate);
    setFixedSize(DialogWidth, autoUpdate ? AutoUpdateHeight : DesignHeight);
    labelMyFileLocation_->setText(programFolder);
    labelVAlt_->setText(QStringLiteral("Zembrix V. ") + installed);
    labelVNeu_->setText(QStringLiteral("Zembrix V. ") + online);
}

void TNewVersiondialog::SetDownloadPage(const QString& caption, const QString& link) {
    labelSharepoint_->setText(caption);
    DownloadLink = link;
}

void TNewVersiondialog::HideAutoUpdate() {
    btnAutoUpdate_->hide();
    setFixedSize(DialogWidth, DesignHeight);
}

void TNewVersiondialog::BtnAutoUpdateClick() {
    TSelfUpdateResult result;
    {
        const WaitCursor wait;
        std::unique_ptr<HttpTransport> transport =
            MakeTransport ? MakeTransport()
                          : std::make_unique<HttpClient>(HttpTimeouts{std::chrono::seconds(15), std::chrono::minutes(10)});
        result = SelfUpdateProgram(ProgramFile, RunningProgram, SelfUpdateUrl, onlineVersion_, *transport);
    }
    if (!result.Ok) {
        // The manual steps are the way left.
        HideAutoUpdate();
        ReportError(this, result.Message);
        return;
    }
    hide();
    Q_EMIT ProgramReplaced(ProgramFile);
}

void TNewVersiondialog::Button3Click() { close(); }

void TNewVersiondialog::Label_my_File_LocationClick() {
    if (!programFolder_.isEmpty())
        state_.Launch->OpenFile(programFolder_);
}

void TNewVersiondialog::Label_SharepointClick() {
    if (!DownloadLink.isEmpty())
        state_.Launch->OpenUrl(DownloadLink);
}

} // namespace zembrix
