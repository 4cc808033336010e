#pragma once
// The dialog shown when no CAD part-data manager was found: how to install one, where to get
// it, and a way to point the program at an installation by hand (recorded for the next start).
#include <QDialog>

class QLabel;
class QPushButton;

namespace zembrix {

class ProgramState;
class TLnkLabel;

class TPDMNotFoundForm : public QDialog {
    Q_OBJECT
public:
    TPDMNotFoundForm(ProgramState& state, QWidget* parent);

    void BtnCloseClick();
    // Opens the manager's download folder on the public file server.
    void Label_FTPServerClick();
    // Asks for the installation's folder; one holding "CadStatus.ini" is recorded in the
    // current user's hive. Closes the dialog in every case.
    void LabelFindPDMInstallationClick();

    // The download folder's address.
    QString DownloadFolderLink() const;

private:
    ProgramState& state_;
};

} // namespace zembrix
