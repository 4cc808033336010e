#pragma once
// The arithmetic of the photo panel: where the floating high-resolution photo and symbol panels
// go and how large they are, when the high-resolution photo follows a newly shown product, and
// the cache of pictures fetched from the web.
#include "core/details/product_pictures.h"

#include <QCache>
#include <QRect>
#include <QSize>
#include <optional>

namespace zembrix {

// The sizes of the main window's containers the floating panels are placed by.
struct TPhotoPanelFrame {
    int PanelTopWidth = 0;       // `PanelTop`
    // `PanelTop`'s place in the host the large photo floats in (left to right), and its height
    // (0: the host's): the large photo stands at its right edge and its picture is at most as high
    // as it, while the quick datasheet's lines below the picture may reach further down the host.
    int PanelTopLeft = 0;
    int PanelTopTop = 0;
    int PanelTopHeight = 0;
    int PanelSubTopWidth = 0;    // `PanelSubTop`
    int PanelSubTopHeight = 0;
    int PanelClientLeft = 0;     // `PanelClient`
    int PanelTopRightLeft = 0;   // `PanelTopRight`
    int PanelTopRightHeight = 0;
    int SplitterTopMinimum = 0;  // the least height of the top panel
    bool InputEnlarged = false;  // the search panel shows the second ident-code field
    int EditID2Height = 0;
};

// The high-resolution photo panel for a picture: picture + 30 wide, picture + 15 high; never
// wider than `PanelSubTop` - 5 (when that is exceeded), right-aligned 5 pixels inside `PanelTop`,
// at its top.
QRect PhotoHiResGeometry(QSize picture, const TPhotoPanelFrame& frame);
// The first quick-datasheet label's top inside the high-resolution photo panel.
inline int HiResLabelTop(QSize picture) {
    return picture.height() + 10;
}
// The high-resolution symbol panel: picture + 30 each way, centred on the left edge of
// `PanelTopRight`, half way down it (divisions truncate toward zero); moved left or right as far
// as needed to stand inside a `host` of that size, when one is given.
QRect SymbolHiResGeometry(QSize picture, const TPhotoPanelFrame& frame, QSize host = {});

// The size a large picture is drawn at: its own, or scaled down with its sides in proportion
// until its panel fits the host it floats in, which a picture larger than the window (a
// customer's own photo) would otherwise leave cut at the host's edges. Never scaled up.
// The photo: as wide as `PanelSubTop` - 5 allows its panel, as high as `PanelTop` (else the host)
// and as the host leaves it above `linesHeight` for the quick datasheet's lines below it (never
// lower than `LeastHiResPictureHeight` for them).
QSize PhotoHiResPictureSize(QSize picture, const TPhotoPanelFrame& frame, QSize host, int linesHeight = 0);
inline constexpr int LeastHiResPictureHeight = 40;
// The symbol: as wide as the host, as high as the host below the panel's top.
QSize SymbolHiResPictureSize(QSize picture, const TPhotoPanelFrame& frame, QSize host);

// What the high-resolution photo does after a new photo was loaded into the panel.
enum class THiResFollow {
    Nothing,
    Refill,              // picture refilled (the panel keeps its visibility), no quick datasheet
    RefillWithQuickData, // the same, with the quick datasheet
};
THiResFollow HiResFollowsPhoto(bool hiResVisible, bool hasPicArchive, const TPhotoPanelFrame& frame);

// Fetched pictures, kept at two depths: the bytes of up to `maxEntries` web pictures, and the
// last few pictures shown (from the web or the picture archive) decoded, so that showing a
// product again neither fetches nor decodes. Only complete pictures are kept: a failed fetch is
// asked again next time.
class TPictureCache {
public:
    explicit TPictureCache(int maxEntries = 200) : cache_(maxEntries) {}
    // The picture of a choice: a web address from the cache when it is there, else fetched.
    PictureBytes Fetch(const PictureChoice& choice, const PictureSources& sources);
    // The kept bytes of a web picture; none when they are not kept (or the choice is no web
    // picture). `Store` keeps those of a complete web picture, for a fetch made elsewhere.
    std::optional<PictureBytes> Stored(const PictureChoice& choice) const;
    void Store(const PictureChoice& choice, const PictureBytes& picture);
    // The decoded picture of a choice: one of the last few shown when it is among them, else
    // fetched and decoded. A null image when there is none.
    QImage FetchImage(const PictureChoice& choice, const PictureSources& sources);
    // The decoded picture of a choice when it is among the last few shown.
    std::optional<QImage> Kept(const PictureChoice& choice);
    // Keeps a decoded archive or web picture among the last few shown (others are not kept).
    void Keep(const PictureChoice& choice, const QImage& picture);
    void Clear();
    // The web pictures whose bytes are kept.
    qsizetype Count() const { return cache_.count(); }

private:
    QCache<QString, PictureBytes> cache_;
    struct DecodedPicture {
        PictureOrigin Origin = PictureOrigin::Clear;
        QString Path;
        QImage Image;
    };
    QList<DecodedPicture> decoded_; // the most recent first
};

} // namespace zembrix
