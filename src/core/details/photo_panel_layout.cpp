/*
 * Computes size and place of the enlarged photo and symbol, decides whether the enlarged photo
 * follows the small one, and keeps fetched pictures. The picture-size functions come before the
 * geometry functions: the margins they subtract are those the geometry adds around the picture.
 * TPictureCache works on two levels, the bytes of web pictures and a few decoded images;
 * FetchImage tries the decoded ones, then the bytes, and only then fetches.
 */
#include "core/details/photo_panel_layout.h"

#include <algorithm>

namespace zembrix {

// The right edge lies 5 left of the top panel's. A picture of 400 x 300 with PanelSubTopWidth 380
// wants 430, more than 385, and gets 375; with the top panel at 0 and 800 wide, left is 800 - 375
// - 5 = 420 and the height 315.
QRect PhotoHiResGeometry(QSize picture, const TPhotoPanelFrame& frame) {
    int width = picture.width() + 30;
    const int height = picture.height() + 15;
    if (frame.PanelSubTopWidth + 5 < width)
        width = frame.PanelSubTopWidth - 5;
    // A PanelSubTopWidth below 5 would otherwise give a negative width.
    width = std::max(width, 0);
    return {frame.PanelTopLeft + frame.PanelTopWidth - width - 5, frame.PanelTopTop, width, height};
}

QRect SymbolHiResGeometry(QSize picture, const TPhotoPanelFrame& frame, QSize host) {
    const int width = picture.width() + 30;
    const int height = picture.height() + 30;
    // Centred on the left edge of the top right panel.
    int left = frame.PanelClientLeft + frame.PanelTopRightLeft - width / 2;
    // An invalid host size means no limit. The outer max wins, so a picture wider than the host
    // starts at 0 and is cut on the right.
    if (host.isValid())
        left = std::max(0, std::min(left, host.width() - width));
    return {left, frame.PanelTopRightHeight / 2, width, height};
}

namespace {

// `picture` scaled down, its sides in proportion, to fit `room`; a side of no room is not limited.
QSize FittedInto(QSize picture, QSize room) {
    const int width = room.width() > 0 ? room.width() : picture.width();
    const int height = room.height() > 0 ? room.height() : picture.height();
    // Pictures are never enlarged, and an empty one is returned before its sides are used for
    // scaling.
    if (picture.isEmpty() || (picture.width() <= width && picture.height() <= height))
        return picture;
    // Scaling can round the short side to 0: 1000 x 2 into 100 x 100 gives 100 x 0, raised here to
    // 100 x 1.
    return picture.scaled(width, height, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

QSize PhotoHiResPictureSize(QSize picture, const TPhotoPanelFrame& frame, QSize host, int linesHeight) {
    int height = (frame.PanelTopHeight > 0 ? frame.PanelTopHeight : host.height()) - 15;
    // Leaves room for the lines below the picture, but not at the price of less than
    // LeastHiResPictureHeight; the outer min still keeps the panel's limit.
    if (linesHeight > 0 && host.height() > 0)
        height = std::min(
            height, std::max(LeastHiResPictureHeight, host.height() - frame.PanelTopTop - linesHeight - 15));
    return FittedInto(picture, QSize(frame.PanelSubTopWidth - 5 - 30, height));
}

QSize SymbolHiResPictureSize(QSize picture, const TPhotoPanelFrame& frame, QSize host) {
    // The symbol starts at half of PanelTopRightHeight, so that part of the host's height is not
    // available to it.
    return FittedInto(picture, QSize(host.width() - 30, host.height() - frame.PanelTopRightHeight / 2 - 30));
}

THiResFollow HiResFollowsPhoto(bool hiResVisible, bool hasPicArchive, const TPhotoPanelFrame& frame) {
    if (hiResVisible)
        return THiResFollow::RefillWithQuickData;
    // With the second ident-code field shown the top panel is higher by that field.
    const int limit = frame.SplitterTopMinimum + (frame.InputEnlarged ? frame.EditID2Height : 0);
    if (frame.PanelSubTopHeight > limit)
        return THiResFollow::RefillWithQuickData;
    return hasPicArchive ? THiResFollow::Refill : THiResFollow::Nothing;
}

PictureBytes TPictureCache::Fetch(const PictureChoice& choice, const PictureSources& sources) {
    if (std::optional<PictureBytes> kept = Stored(choice))
        return *kept;
    PictureBytes picture = FetchPicture(choice, sources);
    Store(choice, picture);
    return picture;
}

std::optional<PictureBytes> TPictureCache::Stored(const PictureChoice& choice) const {
    if (choice.Origin != PictureOrigin::Web)
        return std::nullopt;
    if (const PictureBytes* kept = cache_.object(choice.Path))
        return *kept;
    return std::nullopt;
}

void TPictureCache::Store(const PictureChoice& choice, const PictureBytes& picture) {
    // An empty picture is not stored, so the next call tries to fetch it again.
    if (choice.Origin != PictureOrigin::Web || picture.IsEmpty())
        return;
    // The cache keeps the bytes only: decoded pictures of many products would take far more
    // memory than they save.
    auto* kept = new PictureBytes(picture);
    kept->Decoded = QImage();
    cache_.insert(choice.Path, kept);
}

QImage TPictureCache::FetchImage(const PictureChoice& choice, const PictureSources& sources) {
    if (std::optional<QImage> kept = Kept(choice))
        return *kept;
    QImage picture = Fetch(choice, sources).Decode();
    Keep(choice, picture);
    return picture;
}

namespace {
bool KeptDecoded(PictureOrigin origin) {
    return origin == PictureOrigin::Archive || origin == PictureOrigin::Web;
}
} // namespace

// A hit moves to the front, which keeps `decoded_` ordered by last use and is why this lookup is
// not const.
std::optional<QImage> TPictureCache::Kept(const PictureChoice& choice) {
    if (KeptDecoded(choice.Origin))
        for (qsizetype i = 0; i < decoded_.size(); ++i)
            if (decoded_[i].Origin == choice.Origin && decoded_[i].Path == choice.Path) {
                decoded_.move(i, 0);
                return decoded_.first().Image;
            }
    return std::nullopt;
}

void TPictureCache::Keep(const PictureChoice& choice, const QImage& picture) {
    if (!KeptDecoded(choice.Origin) || picture.isNull())
        return;
    constexpr qsizetype kept = 4; // photo, large photo, symbol, large symbol
    // Adds without looking for the same picture; call it only after Kept has found nothing, as
    // FetchImage does, or it is held twice.
    decoded_.prepend({choice.Origin, choice.Path, picture});
    // One picture is added per call, so removing one, the longest unused, is enough.
    if (decoded_.size() > kept)
        decoded_.removeLast();
}

// Both levels must go, as FetchImage would otherwise still answer from the decoded images.
void TPictureCache::Clear() {
    cache_.clear();
    decoded_.clear();
}

} // namespace zembrix
