#pragma once
// The operating-instructions dialog (`TFormOpInstr`): the shown product's user documents of the
// local archive by language, a chosen one opened as PDF, or the online documentation page.
#include "core/catalogue/catalogue_column.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPushButton;

namespace zembrix {

class TFormOpInstr : public QDialog {
    Q_OBJECT
public:
    explicit TFormOpInstr(QWidget* parent = nullptr);

    // The documents of one opening: the product's lines of the file list, split into their
    // fields (OpInstrPartLines).
    void SetDocuments(QList<QStringList> partLines);
    void FillOpInstrLanguages();
    void FillOpInstrDocuments(const QString& code);
    // Selects the entry of a language and lists its documents.
    void SelectLanguage(const QString& code);
    // The captions of the three buttons.
    void SetCaptions(const QString& showPdf, const QString& close, const QString& showOnline);

    // The archive members of the listed rows, in row order.
    const QStringList& ListedFiles() const { return listedFiles_; }
    // How many pixels the list's tab stops are apart.
    int TabStopWidth() const;

Q_SIGNALS:
    // A document was chosen: its member of the operating-instructions archive.
    void PdfRequested(const QString& member);
    // The product's online documentation page is wanted.
    void OnlineRequested();

private:
    // Lists the documents of the language the combo names (the user's pick or edit).
    void ComboBoxLanguageChange();
    void ButtonShowPDFClick();
    void ButtonShowOnlineClick();
    void ButtonCloseClick();

    QList<QStringList> partLines_;
    QStringList listedFiles_;
    QComboBox* comboBoxLanguage_ = nullptr;
    QListWidget* listBoxDescriptions_ = nullptr;
    QPushButton* buttonShowPDF_ = nullptr;
    QPushButton* buttonShowOnline_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
};

} // namespace zembrix
