/*
 * Builds the new-version dialog and carries out what its buttons and links start. Prepare fills
 * the labels and chooses between the self-update button and the manual steps, while the public
 * fields supply the paths, link and transport that the click handlers read later. The update
 * button runs SelfUpdateProgram, whose result leaves the offer standing, falls back to the manual
 * steps, or hides the dialog and emits ProgramReplaced. The two link labels go through the
 * launcher in the shared program state.
 */
#include "gui/main/new_version_dialog.h"

#include "core/platform/launcher.h"
#include "core/platform/wait_cursor.h"
#include "core/services/version_check.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"
#include "gui/controls/focus_frame.h"
#include "gui/controls/screen_fitting.h"
#include "gui/controls/worker_run.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A label that acts on a click: underlined, hand cursor. Tab reaches it like the buttons (a focus
// frame shows it has the keyboard), and Space or Return then does what a click does.
class ClickLabel final : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline;"));
        setFocusPolicy(Qt::StrongFocus);
        DrawFocusFrame(this);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        click_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key repeats its press event; only the first press acts, so one long press
            // opens one page or folder.
            if (!event->isAutoRepeat())
                click_();
            // Repeats are accepted too: passed on, Return would reach the QDialog, which presses
            // its default button.
            event->accept();
            break;
        default:
            QLabel::keyPressEvent(event);
        }
    }

private:
    std::function<void()> click_;
};

} // namespace

// The dialog keeps a reference to the state, not a copy, so the state must outlive it.
TNewVersiondialog::TNewVersiondialog(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("NewVersiondialog"));
    setWindowTitle(QStringLiteral("New version available"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);

    // The versions, then the self-update beside Close, then the manual steps; the dialog takes
    // the size its texts need, as far as the screen has room, and loses the manual steps' room
    // while the self-update is offered.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this));
    // The dialog follows the layout's size hint, so showing or hiding the manual steps resizes it
    // without further code.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->addWidget(AddLabel(this, "Label_Add_Info", QStringLiteral("There is a new version available for download")));
    auto* versions = new QGridLayout;
    versions->setHorizontalSpacing(8);
    versions->addWidget(AddLabel(this, "InstVers", QStringLiteral("Installed version:")), 0, 0);
    labelVAlt_ = AddLabel(this, "LabelVAlt", {});
    versions->addWidget(labelVAlt_, 0, 1);
    versions->addWidget(AddLabel(this, "NewVers", QStringLiteral("New version: ")), 1, 0);
    labelVNeu_ = AddLabel(this, "LabelVNeu", {});
    versions->addWidget(labelVNeu_, 1, 1);
    // The version labels start empty, so the columns reserve their room: with the spacing and side
    // margins the layout is at least 12 + 130 + 8 + 300 + 12 = 462 pixels wide.
    versions->setColumnMinimumWidth(0, 130);
    versions->setColumnMinimumWidth(1, 300);
    layout->addLayout(versions);
    layout->addSpacing(12);

    btnAutoUpdate_ = new QPushButton(QStringLiteral("Update now"), this);
    btnAutoUpdate_->setObjectName(QStringLiteral("BtnAutoUpdate"));
    btnAutoUpdate_->setMinimumSize(200, 30);
    connect(btnAutoUpdate_, &QPushButton::clicked, this, &TNewVersiondialog::BtnAutoUpdateClick);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Button3"));
    close->setMinimumSize(88, 30);
    connect(close, &QPushButton::clicked, this, &TNewVersiondialog::Button3Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAutoUpdate_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The manual way.
    manualSteps_ = new QWidget(this);
    manualSteps_->setObjectName(QStringLiteral("PanelManualSteps"));
    auto* manual = new QGridLayout(manualSteps_);
    manual->setContentsMargins(0, 20, 0, 0);
    // The step texts span both columns and the links sit in column 1, which indents them by at
    // least 18 pixels.
    manual->setColumnMinimumWidth(0, 18);
    manual->addWidget(AddLabel(manualSteps_, "Label6", QStringLiteral("Please proceed as following")), 0, 0, 1, 2);
    manual->addWidget(AddLabel(manualSteps_, "Label2", QStringLiteral("1. Download new version from")), 1, 0, 1, 2);
    labelSharepoint_ = new ClickLabel(manualSteps_, [this] { Label_SharepointClick(); });
    labelSharepoint_->setObjectName(QStringLiteral("Label_Sharepoint"));
    labelSharepoint_->setText(QStringLiteral("Download page"));
    manual->addWidget(labelSharepoint_, 2, 1);
    manual->addWidget(AddLabel(manualSteps_, "Label3", QStringLiteral("2. and replace here")), 3, 0, 1, 2);
    labelMyFileLocation_ = new ClickLabel(manualSteps_, [this] { Label_my_File_LocationClick(); });
    labelMyFileLocation_->setObjectName(QStringLiteral("Label_my_File_Location"));
    manual->addWidget(labelMyFileLocation_, 4, 1);
    manual->addWidget(
        AddLabel(manualSteps_, "Label5", QStringLiteral("Please close Zembrix before you replace the program file.")), 5,
        0, 1, 2);
    layout->addWidget(manualSteps_);
}

bool TNewVersiondialog::ManualStepsShown() const {
    // Asks for the explicit hidden flag rather than isVisible(), which would be false for as long
    // as the dialog itself is not shown.
    return !manualSteps_->isHidden();
}

// Leaves ProgramFile, RunningProgram, SelfUpdateUrl and DownloadLink alone; those are set
// separately. With installed "2.1", online "2.2" and autoUpdate false, the labels read "Zembrix V.
// 2.1" and "Zembrix V. 2.2" and the manual steps show without the button. A new call with
// autoUpdate true brings back a button that a failed update had hidden.
void TNewVersiondialog::Prepare(const QString& programFolder, const QString& installed, const QString& online,
                                bool autoUpdate) {
    programFolder_ = programFolder;
    onlineVersion_ = online;
    btnAutoUpdate_->setVisible(autoUpdate);
    manualSteps_->setVisible(!autoUpdate);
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
    manualSteps_->show();
}

void TNewVersiondialog::BtnAutoUpdateClick() {
    TSelfUpdateResult result;
    {
        // The block ends the wait cursor and frees the transport before any error is reported; the
        // result is declared outside it to survive.
        const WaitCursor wait;
        std::unique_ptr<HttpTransport> transport =
            MakeTransport ? MakeTransport()
                          : std::make_unique<HttpClient>(HttpTimeouts{std::chrono::seconds(15), std::chrono::minutes(10)});
        // The new program is synced on a worker while the windows paint.
        TSelfUpdateOptions options;
        options.Writes = HeldWriteRunner(
            QStringLiteral("Saving \"%1\"…").arg(QDir::toNativeSeparators(ProgramFile)), this);
        result = SelfUpdateProgram(ProgramFile, RunningProgram, SelfUpdateUrl, onlineVersion_, *transport,
                                   options);
    }
    // Tested before Ok, so that a cancel neither takes the update button away nor reports an
    // error.
    if (result.Cancelled)
        return; // the offer stands as it was
    if (!result.Ok) {
        // The manual steps are the way left.
        HideAutoUpdate();
        ReportError(this, result.Message);
        return;
    }
    // Hidden before the signal, because its receiver is expected to close the program and start
    // ProgramFile.
    hide();
    Q_EMIT ProgramReplaced(ProgramFile);
}

// The constructor does not set WA_DeleteOnClose, so closing merely hides the dialog and it can be
// prepared and shown again.
void TNewVersiondialog::Button3Click() { close(); }

void TNewVersiondialog::Label_my_File_LocationClick() {
    // The folder is empty until Prepare has supplied one; a click then does nothing.
    if (!programFolder_.isEmpty())
        state_.Launch->OpenFile(programFolder_);
}

void TNewVersiondialog::Label_SharepointClick() {
    if (!DownloadLink.isEmpty())
        state_.Launch->OpenUrl(DownloadLink);
}

} // namespace zembrix
