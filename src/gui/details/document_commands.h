#pragma once
// The shown product's documents: datasheet, reliability datasheet, documentation and the
// operating instructions from the local archives or online, the two save-as downloads, the
// accessories, spare-parts and show-online pages. The names, links and downloads are computed
// in core; this adds the dialogs, the wait cursor and the messages.
#include "core/services/pdh_media_assets.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace zembrix {

class HttpTransport;
class LinkHandOver;
class ProgramState;
class ShownProduct;
class TFormOpInstr;
struct TLinkContext;

// The save dialog: the chosen file, or empty when cancelled.
using SaveFileDialog = std::function<QString(QWidget* parent, const QString& folder, const QString& proposedName,
                                             const QString& filter)>;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    DocumentCommands(ProgramState& state, ShownProduct& shown, LinkHandOver& links, QWidget* window);
    ~DocumentCommands() override;

    // Downloads and the document list go through this transport (tests give their own).
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    // The save dialog (tests give their own).
    void SetSaveDialog(SaveFileDialog dialog) { saveDialog_ = std::move(dialog); }
    // The PDF viewer chosen now (`MNUShowPDFInBrowser` checked); without it, the stored choice.
    std::function<bool()> ShowPDFInBrowser;

    void BtnDataSheetClick();
    void BtnRelDataSheetClick();
    void BtnDocumentationClick();
    void DownloadDatasheetClick();
    void DownloadRelDatasheetClick();
    void BtnAccessoriesClick();
    void BtnSparePartsClick();
    void BtnShowOnlineClick();
    // The documentation files of a part number from the product-data service; raises on failure.
    // Each command keeps its own list: a second command run while the first one's box stands (an
    // F-key's) leaves the first one's list as it was.
    std::unique_ptr<TPdhMediaAssets> LoadMediaAssets(const QString& partNo);
    // The user manual: the operating-instructions dialog with the archive, else the manual page.
    void BtnUserClick();
    void ButtonOpInstrLocalClick();
    TFormOpInstr& FormOpInstr();

    // The user's own folder the archive documents are written to; asked once.
    QString DocumentsFolder();
    // The link the documentation button opened last (`LnkLabelDocumentation`'s while it opens).
    const QString& LastOpened() const { return lastOpened_; }
    // The most documents of the service's list that open without a question first.
    static constexpr int ManyDocuments = 10;

private:
    TLinkContext LinkContext() const;
    // Writes an archive member to the documents folder and opens it; false when nothing opened.
    bool OpenArchiveDocument(const QString& kind, const QString& member);
    // Runs a write of a document on a worker with the window's input held while the disk takes
    // it (a longer wait behind a box).
    void HoldWhileSaving(const std::function<void()>& write);
    // Writes the archive's member into `folder` (ExtractArchiveDocument) with the window held
    // while the disk takes it.
    QString ExtractHeld(const QString& folder, const QString& kind, const QString& member, QString* problem);
    void OpenLink(const QString& link);
    void OpenDocumentationOnline(const QString& partNo);
    // Opens a saved document; says where it is when no program opens it.
    void OpenSaved(const QString& path);
    QString ChooseSaveFile(const QString& proposedName, const QString& filter);
    void SaveDatasheet(const QString& link, const QString& file);

    ProgramState& state_;
    ShownProduct& shown_;
    LinkHandOver& links_;
    QPointer<QWidget> window_;
    std::unique_ptr<HttpTransport> transport_;
    SaveFileDialog saveDialog_;
    QString documentsFolder_;
    QString lastOpened_;
    QPointer<TFormOpInstr> formOpInstr_;
};

} // namespace zembrix
