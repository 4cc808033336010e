#include "gui/main/main_form.h"

#include "core/catalogue/result_list_model.h"
#include "core/settings/value_table.h"
#include "gui/main/error_report.h"
#include "gui/main/splash.h"

#include <QCloseEvent>
#include <exception>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zembrix {

TMainForm::TMainForm(SystemInfo& system, QWidget* parent) : QMainWindow(parent), system_(system) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zembrix"));
    clientPanel_ = new QWidget(this);
    clientPanel_->setObjectName(QStringLiteral("ClientPanel"));
    clientPanel_->setLayout(new QVBoxLayout);
    clientPanel_->hide(); // shown when the first activation is done
    setCentralWidget(clientPanel_);

    // --- Catalogue and result list
    BuildResultListArea();
    // --- end of catalogue and result list
}

TMainForm::~TMainForm() {
    // --- Catalogue and result list: the rows go before the widgets that show them
    productListModel_->SetProductList(nullptr);
    // --- end of catalogue and result list
}

void TMainForm::SetSplash(std::unique_ptr<TSplashScreen> splash) { splash_ = std::move(splash); }

void TMainForm::FormCreate() {
    startingUp_ = true;
    creationFinished_ = RunReported(this, [this] { CreateSteps(); });
    if (!creationFinished_) {
        // The first activation never runs on a half-made window; nothing is saved at close.
        FreeSplash();
        ShowClientPanel();
    }
}

void TMainForm::CreateSteps() {
    // --- Catalogue and result list: the part-number and region columns
    LoadStartCatalogueColumns();
    // --- end of catalogue and result list

    settingsStore_ = std::make_unique<SettingsStore>(system_.SettingsFilePath());

    // The installation id is made once and written at once, so that a failed start never
    // gives a second id.
    QString error;
    QRandomGenerator random(QRandomGenerator::securelySeeded());
    installationId_ = EnsureInstallationId(*settingsStore_, random, &error);
    if (!error.isEmpty())
        ReportError(this, error);

    const SettingsStore& store = *settingsStore_;
    resize(store.ReadInteger(QStringLiteral("WindowWidth"), 720), store.ReadInteger(QStringLiteral("WindowHeight"), 640));

    // --- Catalogue and result list: the column widths
    ReadResultListWidths();
    // --- end of catalogue and result list
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation is queued after the first show rather than waiting for the window
    // manager, which may never activate the window (no window manager, offscreen platform).
    if (startingUp_ && creationFinished_ && !activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
    }
}

void TMainForm::FormActivate() {
    if (!startingUp_)
        return;
    startingUp_ = false;
    restorePending_ = true;
    previousZoom_ = 0;
    bool finished = false;
    try {
        ActivationSteps();
        finished = true;
    } catch (...) {
        // Free the stay-on-top splash before the error box so it cannot cover it, and show the
        // window's content on every path.
        FreeSplash();
        ShowClientPanel();
        const std::exception_ptr failure = std::current_exception();
        RunReported(this, [failure] { std::rethrow_exception(failure); });
    }
    firstActivationDone_ = true;
    Q_EMIT FirstActivationEnded(finished);
}

void TMainForm::ActivationSteps() {
    const SettingsStore& store = *settingsStore_;
    move(store.ReadInteger(QStringLiteral("WindowPositionLeft"), 100),
         store.ReadInteger(QStringLiteral("WindowPositionTop"), 100));

    OpenLocalArchives();

    // --- Catalogue and result list: the remaining columns, the rows, the last search, the
    // zoom and the column positions
    LoadRemainingCatalogueColumns();
    BuildProductList();
    if (LastSearchHook)
        LastSearchHook();
    ApplyResultListLayout();
    // --- end of catalogue and result list

    // From here on the working state has been restored, and closing the window saves.
    restorePending_ = false;
    saveAtCloseAllowed_ = true;

    ShowClientPanel();
    FreeSplash();
}

void TMainForm::OpenLocalArchives() {
    QStringList problems;
    const QString folder = system_.ProgramFolder();
    archives_.OpenAll(folder, folder + LocalArchives::PicName, &problems);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (saveAtCloseAllowed_)
        RunReported(this, [this] { SaveSettings(); });
    QMainWindow::closeEvent(event);
}

void TMainForm::SaveSettings() {
    SettingsStore& store = *settingsStore_;
    const QRect frame = frameGeometry();
    store.WriteInteger(QStringLiteral("WindowPositionLeft"), frame.left());
    store.WriteInteger(QStringLiteral("WindowPositionTop"), frame.top());
    store.WriteInteger(QStringLiteral("WindowWidth"), width());
    store.WriteInteger(QStringLiteral("WindowHeight"), height());
    store.WriteString(QStringLiteral("ExePath"), system_.ProgramFolder());
    // --- Catalogue and result list
    SaveResultListSettings();
    // --- end of catalogue and result list

    // Every value is written in one file replacement; a failure is reported once.
    QString error;
    if (!store.Save(&error))
        ReportError(this, error);
}

void TMainForm::FreeSplash() { splash_.reset(); }

void TMainForm::ShowClientPanel() { clientPanel_->show(); }

} // namespace zembrix
