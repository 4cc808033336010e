/*
 * Tells the user how to install the missing CAD part-data manager and lets them point the program
 * at an existing installation. The constructor lays out the steps and connects two link labels and
 * the button to the methods below. Choosing a folder checks it for "CadStatus.ini", reads the
 * version from that file and writes version and folder to the registry object in the program
 * state. Nothing in the running program is switched over, which is why the success message asks
 * for a restart.
 */
#include "gui/tools/pdm_not_found_form.h"

#include "core/platform/ini_file.h"
#include "core/state/program_state.h"
#include "core/tools/cad_installation.h"
#include "core/tools/tool_paths.h"
#include "gui/controls/error_report.h"
#include "gui/controls/lnk_label.h"
#include "gui/controls/screen_fitting.h"
#include "gui/controls/titled_message_box.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {
QLabel* Bold(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

TPDMNotFoundForm::TPDMNotFoundForm(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TPDMNotFoundForm"));
    setWindowTitle(QStringLiteral("No valid installation of PartDataManager found."));
    // The steps stand in an area that scrolls where the screen has no room for them.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this));
    layout->addWidget(Bold(QStringLiteral("There was no installation of the Kavlo PARTdataManager found on your computer"), this));
    layout->addWidget(Bold(QStringLiteral("Please proceed as following"), this));
    // The first step is a row of its own, so that the clickable label continues the sentence; the
    // stretch at its end keeps the two together on the left.
    auto* step1 = new QHBoxLayout;
    step1->addWidget(new QLabel(QStringLiteral("1. Download the latest ZIP file from the "), this));
    auto* ftp = new TLnkLabel(this);
    ftp->setObjectName(QStringLiteral("Label_FTPServer"));
    ftp->setText(QStringLiteral("Kavlo FTP server"));
    ftp->SetWindowLook();
    step1->addWidget(ftp);
    step1->addStretch(1);
    layout->addLayout(step1);
    layout->addWidget(new QLabel(
        QStringLiteral("2. Unpack the ZIP files and run kavlo_offline_*.msi to install. (Admin rights required)"), this));
    layout->addWidget(new QLabel(QStringLiteral("The *.cab files must be in the same folder as the *.msi for installation."), this));
    layout->addWidget(new QLabel(QStringLiteral("3. Restart Zembrix after the installation is finished."), this));
    auto* find = new TLnkLabel(this);
    find->setObjectName(QStringLiteral("LabelFindPDMInstallation"));
    find->setText(QStringLiteral("Click here to manually select the path to PARTdataManager"));
    find->SetWindowLook();
    layout->addWidget(find);
    auto* close = new QPushButton(QStringLiteral("OK"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // Ties the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(close, &QPushButton::clicked, this, &TPDMNotFoundForm::BtnCloseClick);
    connect(ftp, &TLnkLabel::OnClick, this, &TPDMNotFoundForm::Label_FTPServerClick);
    connect(find, &TLnkLabel::OnClick, this, &TPDMNotFoundForm::LabelFindPDMInstallationClick);
}

void TPDMNotFoundForm::BtnCloseClick() {
    // Only hides the form, as it is not set to be deleted on closing; the same object can be shown
    // again.
    close();
}

QString TPDMNotFoundForm::DownloadFolderLink() const {
    // The two parts are joined without a separator, so FileServer has to end in a slash.
    return state_.Services().FileServer +
           QStringLiteral("Public/RIRIDUZAD/SOFTWARE_SERVICE/CAD_Tools/Kavlo_PARTdataManager/");
}

void TPDMNotFoundForm::Label_FTPServerClick() {
    state_.Launch->OpenUrl(DownloadFolderLink());
}

void TPDMNotFoundForm::LabelFindPDMInstallationClick() {
    // Qt's own dialog, so its title and the button's label show as given.
    QFileDialog dialog(this, QStringLiteral("Select your PARTdataManager Directory (containing subfolders \\eula, "
                                            "\\software and \\data)"));
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The directory mode makes the dialog return a folder; this option also keeps plain files out
    // of the list.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choose this directory"));
    // Its long title is cut by the window manager unless the dialog is as wide as it needs.
    WidenToTitle(&dialog);
    // Cancelling skips all the checks and goes straight to the close at the end. The empty test
    // protects the call to first() below.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString folder = dialog.selectedFiles().first();
        // This file is the only proof asked for that the folder holds an installation; the
        // subfolders named in the dialog's title are not looked for.
        const QString status = JoinToolPath(folder, QStringLiteral("CadStatus.ini"));
        IniFile ini;
        // Shared by the two steps that can fail with a text of their own, loading the file and
        // writing the values; each shows it only after its own failure.
        QString error;
        // Tested before loading, so that a wrong folder gets a message naming that folder, while a
        // file that exists but cannot be read shows the loader's error.
        if (!QFileInfo(status).isFile()) {
            ReportWarning(this, QStringLiteral("Error"),
                          QStringLiteral("The file >CadStatus.ini< cannot be found in the directory ") + folder);
        } else if (!ini.Load(status, &error)) {
            ReportWarning(this, QStringLiteral("Error"), error);
        } else {
            // A version left empty names none, as a missing one: recorded empty, the installation
            // would be written under the main key and never found at the next start.
            QString version = ini.ReadString(QStringLiteral("CadSetup"), QStringLiteral("Version")).trimmed();
            // The value was trimmed before this test, so a version of blanks only also becomes
            // "2022", while " 2023 " is recorded as "2023".
            if (version.isEmpty())
                version = QStringLiteral("2022");
            // Both values in one write (the registry's file is written on a worker while the
            // windows paint).
            if (state_.Registry->WriteTexts(CadInstallationValues(version, folder), &error))
                ReportInformation(this, QStringLiteral("Information"),
                                  QStringLiteral("Sucessfully connected PARTdataManager with Zembrix. Please restart "
                                                 "Zembrix to finalize."));
            else
                ReportWarning(this, QStringLiteral("Error"), error);
        }
    }
    // Closes this form, not the folder dialog, and does so after a warning too: to try another
    // folder the user has to open the form again.
    close();
}

} // namespace zembrix
