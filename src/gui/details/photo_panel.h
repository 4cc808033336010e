#pragma once
// The shown product's photo and symbol (`Image_SI0`, `Image_SYM`, which the window places) and
// the two panels that float above the window when they are clicked: the high-resolution photo
// with the first quick-datasheet pairs (`PanelPhotoHiRes`) and the high-resolution symbol
// (`PanelSymHiRes`). Which source a picture comes from is decided in core/details; this panel
// fetches, shows and places. It also offers the download of the picture archive
// (`ButtonGetLocalPIC`) while the installation has none.
#include "core/details/photo_panel_layout.h"
#include "core/details/quick_datasheet.h"
#include "core/partslist/parts_list_workbook.h"
#include "core/partslist/workbook_fetch.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace zembrix {

class HttpTransport;
class ProgramState;
class ShownProduct;
struct TProductNodeData;

// The customer search key the pictures of a configurable row may come from.
struct TCustomerKeyPictures {
    bool PanelVisible = false; // `PanelAddSearchKey` is shown
    int KeyIndex = 0;          // the chosen item of `CustNoCB`; 0 is the first
    QString PictureFile;       // that key's files, "%exedir%" expanded
    QString SymbolFile;
};

class PhotoPanel : public QObject {
    Q_OBJECT
public:
    // `imageSI0` and `imageSYM` are the window's; the high-resolution photo floats in
    // `photoHost`, the symbol panel in `symbolHost` (the window gives its client area for both,
    // the frame says where `PanelTop` stands in it), the archive button sits in `buttonHost`'s
    // layout when it has one.
    PhotoPanel(ProgramState& state, ShownProduct& shown, QLabel* imageSI0, QLabel* imageSYM, QWidget* photoHost,
               QWidget* symbolHost, QWidget* buttonHost);
    ~PhotoPanel() override;

    // Pictures and the archive download go through these transports (tests give their own).
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    void SetArchiveTransport(std::unique_ptr<HttpTransport> transport);
    // The window's container sizes, read whenever a panel is placed.
    void SetFrameSource(std::function<TPhotoPanelFrame()> frame) { frame_ = std::move(frame); }
    // The customer key's pictures, read whenever a picture is chosen.
    void SetCustomerKeySource(std::function<TCustomerKeyPictures()> key) { customerKey_ = std::move(key); }

    // Shows the pictures of the focused product (none: the no-product picture); held while a
    // service call waits, so no second exchange starts inside it.
    void ShowProductPictures();

    // The loaders: each shows its picture of the row.
    void LoadProductPhoto(const TProductNodeData* row);
    void LoadProductSymbol(const TProductNodeData* row);
    // The large photo of a row; none when there is none (never another product's).
    std::optional<QImage> LoadPhotoHiRes(const TProductNodeData& row);
    // Gives the workbook export its pictures as their sources (the web's are fetched on the
    // export's worker). A configurable line's large photo is the picture of the line's own
    // customer key when that key names a readable file, else the catalogue's.
    void FillExportPictureSources(TExportPictureSources& sources);
    PictureChoice ExportPictureChoice(ProductPicture picture, const TProductNodeData& row,
                                      const QString& custPartNo) const;
    void LoadSymbolHiRes(const QString& symbolId);
    void ShowPhotoHiRes(bool show, bool withQuickData);
    void LayoutHiResLabels();
    void PlaceSymbolHiResPanel();

    // Clicks.
    void Image_SI0Click();
    void ImageSymClick();
    void PanelPhotoHiResClick();
    void ImageSymHiResClick();
    // Esc in the main window: the high-resolution symbol and photo panels close, each when shown.
    void CloseHiResPanels();

    // The pictures the copy commands copy: the drawing shown (`Image_SI0`), the high-resolution
    // photo, and the high-resolution symbol (its panel opened and closed again when it was not
    // shown; the small symbol when there is no large one; none without a symbol). Null: none.
    QImage ShownDrawing() const;
    QImage HighResolutionPhoto() const;
    QImage HighResolutionSymbol();
    void ButtonGetLocalPICClick();

    // The quick datasheet's first pairs, shown below the large photo.
    void ShowQuickDatasheetPairs(const QList<TQuickDatasheetRow>& rows);
    // The quick datasheet of the large photo could not be had: the message shows below the
    // picture (never in a box: it comes while the user may be typing in the search field), and
    // no further product asks for one until the large photo is closed.
    void ShowQuickDatasheetProblem(const QString& message);
    // The search field was cleared: from now on the large photo brings the quick datasheet.
    void ClearQuickDataSuppressed() { quickDataSuppressed_ = false; }
    bool QuickDataSuppressed() const { return quickDataSuppressed_; }

    // Shows or hides the archive download button: shown while there is no picture archive and
    // this release ships one to download.
    void UpdateGetLocalPicButton();
    // The hash a downloaded archive must have (the release's; tests give their own).
    void SetArchiveHash(quint32 hash) { archiveHash_ = hash; }

    // The online addresses the copy-link commands copy.
    const QString& PhotoUrl() const { return photoUrl_; }
    const QString& SymbolUrl() const { return symbolUrl_; }
    const QString& PhotoHiResUrl() const { return photoHiResUrl_; }
    // How many web pictures are kept.
    qsizetype CachedWebPictures() const { return pictureCache_.Count(); }

Q_SIGNALS:
    // The quick datasheet of a part number is wanted for the large photo.
    void QuickDatasheetRequested(const QString& partNo);
    // The large photo was closed: its quick datasheet is not wanted anymore.
    void PhotoHiResHidden();
    // The photo changed: the window lays out its photo panel.
    void PhotoShown();
    // The picture archive was downloaded: the program is to restart after the close's save.
    void RestartRequested();
    // A right click on a picture (`Image_SI0`, `Image_SYM`, `ImagePICHiRes`, `ImageSymHiRes`)
    // asks for its copy menu at `globalPosition`.
    void PictureMenuRequested(const QString& picture, const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one showing of the product's pictures fetches.
    struct TPicturesShowing {
        quint64 Number = 0; // of `showings_`
        const TProductNodeData* Row = nullptr;
        PictureChoice Photo, Symbol;
        bool LargePhoto = false, LargeSymbol = false; // the large panels open
        bool SameAs(const TPicturesShowing& other) const;
    };
    TPicturesShowing PicturesOf(const TProductNodeData* row) const;
    QSize NoProductRoom() const;
    PictureInputs Inputs(const TProductNodeData* row, bool writingFile) const;
    PictureBytes Fetch(const PictureChoice& choice);
    // The picture of a choice, decoded (null when there is none). The archive's and the web's
    // pictures do not change while the program runs: the last few shown are kept decoded, so
    // that showing a product again (a language switch shows it twice) reads and decodes nothing.
    // A file's, an archive member's or a web picture (a customer's photo may have millions of
    // pixels, a picture server may be slow) is read, downloaded and decoded on a worker while
    // the window goes on painting and taking input; none when the pictures were shown again
    // meanwhile (another product, or the same once more), whose pictures are then the ones shown.
    std::optional<QImage> FetchImage(const PictureChoice& choice);
    PictureSources Sources() const;
    TPhotoPanelFrame Frame() const;
    // The row whose details the panel shows (its pictures, its commands).
    const TProductNodeData* ShownRowData() const;
    void SetPhoto(const QImage& picture);
    void SetSymbol(const QImage& picture);
    void ShowHiResPicture(const QImage& picture, bool show);
    // Places the large photo's panel by the picture it holds, the quick datasheet's lines below
    // it and the window's containers.
    void PlacePhotoHiResPanel();
    // The lines below the large picture (the quick datasheet's failure, then its pairs), each
    // with its place in a panel that wide, counted from the first line's top.
    void ForEachHiResLine(int panelWidth, const std::function<void(QLabel*, QRect)>& line) const;
    // The height those lines take in a panel that wide.
    int HiResLinesHeight(int panelWidth) const;
    // The window's panels moved or changed size: the open floating panels are placed anew.
    void FollowWindowLayout();
    // Closes the large photo and forgets its quick datasheet's failure.
    void HidePhotoHiRes();
    void BuildPanels(QWidget* photoHost, QWidget* symbolHost, QWidget* buttonHost);

    ProgramState& state_;
    ShownProduct& shown_;
    QPointer<QLabel> imageSI0_;
    QPointer<QLabel> imageSYM_;
    std::unique_ptr<HttpTransport> transport_;
    std::unique_ptr<HttpTransport> archiveTransport_;
    std::function<TPhotoPanelFrame()> frame_;
    std::function<TCustomerKeyPictures()> customerKey_;
    TPictureCache pictureCache_;
    // Counts the showings of the product's pictures; a fetch on a worker ends when it changes.
    std::atomic<quint64> showings_ = 0;
    // The showing whose pictures are being fetched; none when no showing is under way.
    std::optional<TPicturesShowing> picturesUnderWay_;
    // A customer's own picture file read while a product's photo is shown: its large photo,
    // which follows the photo, is often the same file, read once per showing. Kept only while
    // the photo is shown (`LoadProductPhoto`): a later showing reads the file as it is then.
    struct TOwnFileRead {
        QString Path;
        QImage Image;
    };
    std::optional<TOwnFileRead> ownFileRead_;
    bool keepOwnFileRead_ = false;
    std::mutex webFetch_; // held by the worker that downloads through `transport_`
    bool quickDataSuppressed_ = true;
    quint32 archiveHash_ = 0;
    QString photoUrl_, symbolUrl_, photoHiResUrl_;

    QFrame* panelPhotoHiRes_ = nullptr;
    QLabel* imagePICHiRes_ = nullptr;
    std::array<QLabel*, 10> quickLabels_{}; // Label1 to Label10
    QLabel* quickDataProblem_ = nullptr;
    QFrame* panelSymHiRes_ = nullptr;
    QLabel* imageSymHiRes_ = nullptr;
    QPushButton* buttonGetLocalPIC_ = nullptr;
};

} // namespace zembrix
