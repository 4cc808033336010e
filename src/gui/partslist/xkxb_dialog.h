#pragma once
// TxKXBImportExport: the instructions for the catalogue-exchange basket, in two steps (export)
// or three (import), with one OK button. Only OK accepts; the close box does not.
#include "core/partslist/other_forms_captions.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zembrix {

class TxKXBImportExport : public QDialog {
    Q_OBJECT
public:
    explicit TxKXBImportExport(QWidget* parent = nullptr);

    // The texts of the language shown.
    void ApplyCaptions(const TOtherFormsCaptions& captions);
    // Prepares the export's two steps or the import's three.
    void PrepareExport();
    void PrepareImport();
    // Shows it modally beside `anchor`, a place on the screen (`PlaceBeside`); true when OK
    // closed it.
    bool Ask(const QRect& anchor);
    bool Accepted() const { return accepted_; }

    void ButtonOKClick();

private:
    QString Text(const char* name) const;

    QGroupBox* group_ = nullptr;
    QLabel* stepText_[3]{};
    QLabel* stepNumber3_ = nullptr;
    QPushButton* ok_ = nullptr;
    TOtherFormsCaptions captions_;
    bool accepted_ = false;
};

} // namespace zembrix
