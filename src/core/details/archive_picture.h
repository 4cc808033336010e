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

// The member `folder` + `name` stands for: a name with "/" contributes its second "/"-separated
// piece; every "\" becomes "/".
QString ArchivePictureMember(const QString& folder, const QString& name);

// The picture member `name` of the archive (its extension chooses the decoder: ".jpg", ".jpeg",
// ".png", ".bmp"); a null image when it is missing, undecodable or of another kind.
QImage LoadPictureFromArchive(const LocalArchive& archive, const QString& name);

// `folder` + `name` ("pic\", "sy1\", "sym\", "si0\" + a file name) from the open picture
// archive; a name with "/" contributes its second "/"-separated piece. A null image when the
// archive is closed, either text is empty, or the member cannot be loaded.
QImage LoadArchivePicture(const LocalArchive& archive, bool archiveOpen, const QString& folder,
                          const QString& name);

// Decoded archive pictures by member, misses included, within a memory budget.
class TArchivePictureCache {
public:
    explicit TArchivePictureCache(qsizetype maxBytes = 64 * 1024 * 1024);
    QImage Picture(const LocalArchive& archive, bool archiveOpen, const QString& folder, const QString& name);
    void Clear() { cache_.clear(); }
    qsizetype Count() const { return cache_.count(); }

private:
    QCache<QString, QImage> cache_;
};

// Rows of the customer's own tree nodes and above carry no catalogue picture.
inline bool HasCataloguePicture(const TProductNodeData& row) {
    return !row.PictureId.isEmpty() && row.TreeIds[0] < 8500;
}

// The row's small symbol ("si0\" + picture id + "_30x30-j.jpg"); a null image when the row has
// none or it cannot be loaded, never another row's picture.
QImage LoadListSymbol(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache);
// The photo shown over the symbol column ("pic\" + picture id + "_378x283-j.jpg"); null when none.
QImage LoadHoverPhoto(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache);

} // namespace zembrix
