#pragma once
// The copy commands of the main window: the product information sheet, the product table with
// its export dialog, the single identity and code texts, the link texts and the pictures. Each
// reads what the detail panel shows (`ProgramState::Details`, the search fields of
// `ShownProduct`) and writes through the program's one clipboard function; the texts are built
// in core/details.
#include "core/details/copy_texts.h"
#include "core/details/info_sheet.h"
#include "core/details/office_hand_over.h"
#include "core/details/product_table.h"
#include "gui/details/export_form_multi.h"

#include <QImage>
#include <QObject>
#include <functional>

class QWidget;

namespace zembrix {

class LinkHandOver;
class OnlinePanel;
class ProgramState;
class ShownProduct;
struct TQuickCommands;

class TCopyCommands : public QObject {
    Q_OBJECT
public:
    // `window` owns the dialog and the message boxes.
    TCopyCommands(ProgramState& state, ShownProduct& shown, LinkHandOver& links, OnlinePanel& online,
                  QWidget* window);
    ~TCopyCommands() override;

    // --- What the window tells the commands about its search fields.
    // The selection of `EditID1` followed by that of `EditID2` (when shown); empty: none.
    std::function<QString()> IdentSelections;
    // The high-resolution symbol: opens its panel and loads it, or gives what it shows (null:
    // none). Filled by the photo panel.
    std::function<QImage()> HighResolutionSymbol;
    // The drawing and the high-resolution photo shown (null: none). Filled by the photo panel.
    std::function<QImage()> ShownDrawing;
    std::function<QImage()> HighResolutionPhoto;
    // The symbol drawing's name of a part number (empty: none); raises when the service fails.
    std::function<QString(const QString& partNo)> SymbolDrawingName;

    // --- The sheet
    void PrepareHeaderForClipboard();
    void PrepareHTML_and_TXTStrings(const QString& pictureId, const QString& symbolId);

    // --- The product table (mode 0 clipboard, 1 dialog, 2 Word, 3 Outlook)
    void CopyProductTable(int mode, bool noDialog);
    // The buttons `BtnCopyAll`, `BtnCopyAllMulti` and `DMCopy`: a search field's selection, the
    // sheet or the table, with the dialog.
    void CopyAllClick();
    void CopyTableLineClick() { CopyProductTable(0, true); }
    void CopyOutlookTableLineClick() { CopyProductTable(3, false); }
    void OutlookCopyAllClick();
    // The alternatives' rows join the selection, then the copy with its dialog or the mail.
    void CopyA4Click();
    void CopyA4OutlookClick();
    TExportFormMulit& ExportForm();

    // --- Single texts
    TCopyValues Values() const;
    // The detail panel shows a product (an identity copy has something to copy).
    bool ProductShown() const;
    void CopyIdentity(TIdentityCommand command);
    void CopyTypeCodeShortToClipboardClick();
    void ID1CopyCodeClick();
    void CopyID1MatchCodeClick();
    void CopyIDforSAPClick();
    void CopySMCToClipboardClick(int tag);
    void CopyQuickDataSheetClick(int tag);
    void CopyAddInfo(int column, const QString& alternativeHint = {});
    // A link as plain text, not own.
    void CopyLinkText(const QString& link);
    void CopyLinkDataSheetClick();
    void CopyLinkAdd2BasketClick();
    void Copy_SymbolDXFClick();
    // The links the commands rebuild, stored in their labels first.
    QString RebuildDatasheetLink();
    QString RebuildAdd2BasketLink(bool publicShop);
    QString RebuildSparePartsLink();
    // The product page (`LabelSearch`), refreshed where there is a focused row.
    QString RebuildProductPageLink();

    // --- Pictures, as images
    void Copy_Drawing();
    void Copy_PhotoClick();
    void Copy_Sym();
    void CopyImage(const QImage& image);

    // Fills the commands of the clipboard, F-key and Return actions that these are.
    void FillQuickCommands(TQuickCommands& commands);

private:
    TInfoSheetInputs SheetInputs(const QString& pictureId, const QString& symbolId, const TExportBoxes& boxes);
    TProductTableInputs TableInputs(const TExportBoxes& boxes);
    // The table of several rows made ready for the clipboard and `office`, with the first failure
    // of the datasheet service; false when the user cancelled it.
    bool BuildTable(const TExportBoxes& boxes, const QList<const TProductNodeData*>& rows,
                    TOfficeTarget office, TOfficeHandOver& handOver, QString& quickDataFailure);
    // A table of this many rows or more is made on a worker: with every link column and its
    // documents for Word, 5,000 rows are some 200 ms of work (bench_product_table).
    static constexpr qsizetype TableOnWorkerRows = 2000;
    TExportFormSetup FormSetup(int rowCount, bool singleProduct) const;
    // 1 OK, 4 Word, 12 Outlook; 0 closed.
    int RunDialog(int rowCount, bool singleProduct);
    TLinkContext LinkContext() const;
    TLinkProduct ShownLinkProduct() const;
    void Copy(const TCopyText& text);

    ProgramState& state_;
    ShownProduct& shown_;
    LinkHandOver& links_;
    OnlinePanel& online_;
    QWidget* window_;
    TExportFormMulit* form_ = nullptr;
};

} // namespace zembrix
