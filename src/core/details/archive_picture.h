#pragma once
// Pictures from the local picture archive, decoded once and kept: the small symbol of a result
// row and the photo shown while the mouse rests on it.
#include "core/catalogue/product_node_data.h"
#include "core/details/local_archive.h"

#include <QCache>
#include <QImage>

namespace zembrix {

// The decoder of a picture file by its extension (compared without regard to case): "JPG" for
// ".jpg" and ".jpeg", "PNG" for ".png", "BMP" for ".bmp"; none for anything else.
const char* PictureFormatForName(const QString& name);
// The decoder of picture bytes by their signature: "JPG", "PNG" or "BMP"; none for anything else.
const char* PictureFormatOfContent(const QByteArray& bytes);

// The member `folder` + `name` stands for: a name with "/" contributes its second "/"-separated
// piece; every "\" becomes "/".
QString ArchivePictureMember(const QString& folder, const QString& name);

// How a picture read while a window paints is held small: a member of more than `MaxBytes` or a
// picture of more than `MaxPixels` is none, and a larger picture than `Bound` is decoded scaled
// down to fit it. Without limits the member is read and decoded whole.
struct TPictureLimits {
    qint64 MaxBytes = LocalArchive::LargestMember;
    qint64 MaxPixels = 0; // 0: any
    QSize Bound;          // invalid: the picture's own size
};

// The picture member `name` of the archive (its extension chooses the decoder: ".jpg", ".jpeg",
// ".png", ".bmp"); a null image when it is missing, undecodable, of another kind or beyond
// `limits`.
QImage LoadPictureFromArchive(const LocalArchive& archive, const QString& name,
                              const TPictureLimits& limits = {});

// `folder` + `name` ("pic\", "sy1\", "sym\", "si0\" + a file name) from the open picture
// archive; a name with "/" contributes its second "/"-separated piece. A null image when the
// archive is closed, either text is empty, or the member cannot be loaded.
QImage LoadArchivePicture(const LocalArchive& archive, bool archiveOpen, const QString& folder,
                          const QString& name, const TPictureLimits& limits = {});

// Decoded archive pictures by member, misses included, within a memory budget.
class TArchivePictureCache {
public:
    explicit TArchivePictureCache(qsizetype maxBytes = 64 * 1024 * 1024);
    QImage Picture(const LocalArchive& archive, bool archiveOpen, const QString& folder, const QString& name,
                   const TPictureLimits& limits = {});
    void Clear() { cache_.clear(); }
    qsizetype Count() const { return cache_.count(); }

private:
    QCache<QString, QImage> cache_;
};

// Rows of the customer's own tree nodes and above carry no catalogue picture.
inline bool HasCataloguePicture(const TProductNodeData& row) {
    return !row.PictureId.isEmpty() && row.TreeIds[0] < 8500;
}

// The list's pictures are read and decoded while it paints, once each: an archive member of
// more than 4 MB or a picture of more than 4096 x 4096 pixels is none, and a picture larger
// than its place is decoded scaled down to it (so that each one is kept within the budget).
inline constexpr qint64 LargestListPictureBytes = 4 * 1024 * 1024;
inline constexpr qint64 LargestListPicturePixels = qint64(4096) * 4096;

// The row's small symbol ("si0\" + picture id + "_30x30-j.jpg") within 64 x 64 pixels; a null
// image when the row has none or it cannot be loaded, never another row's picture.
QImage LoadListSymbol(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache);
// The photo shown over the symbol column ("pic\" + picture id + "_378x283-j.jpg") within 378 x 283
// pixels; null when none.
QImage LoadHoverPhoto(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache);

} // namespace zembrix
