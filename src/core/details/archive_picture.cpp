/*
 * Reads pictures from a local archive, decodes them within size limits and keeps the results in a
 * cache. LoadListSymbol and LoadHoverPhoto build the member name from a row's picture id and ask
 * the cache, which on a miss goes through LoadArchivePicture to LoadPictureFromArchive. Failures
 * of any kind come back as a null image, not as an error.
 */
#include "core/details/archive_picture.h"

#include "core/text/string_routines.h"

#include <QBuffer>
#include <QImageReader>

namespace zembrix {

const char* PictureFormatForName(const QString& name) {
    // The last dot counts, so "a.b.JPG" is taken as ".jpg"; a name without a dot has no decoder.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    if (extension == u".jpg" || extension == u".jpeg")
        return "JPG";
    if (extension == u".png")
        return "PNG";
    if (extension == u".bmp")
        return "BMP";
    return nullptr;
}

const char* PictureFormatOfContent(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "JPG";
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return "PNG";
    // A bitmap's file header is 14 bytes long, so two matching letters alone are not enough;
    // something must follow the header.
    if (bytes.startsWith("BM") && bytes.size() > 14)
        return "BMP";
    return nullptr;
}

QString ArchivePictureMember(const QString& folder, const QString& name) {
    // With the folder "pic\" the name "x/y.jpg" gives "pic/y.jpg": the piece before the slash is
    // dropped, and so is anything after a second one.
    QString member = name.contains(u'/') ? folder + GetToken(name, QStringLiteral("/"), 2) : folder + name;
    member.replace(u'\\', u'/');
    return member;
}

QImage LoadPictureFromArchive(const LocalArchive& archive, const QString& name,
                              const TPictureLimits& limits) {
    const char* format = PictureFormatForName(name);
    if (!format)
        return {};
    const std::optional<QByteArray> bytes = archive.Read(name, limits.MaxBytes);
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The size is asked for before decoding, so an oversized picture is refused before memory for
    // its pixels is needed.
    const QSize size = reader.size();
    // Under a pixel limit a picture of unknown size is refused too. Widening to 64 bits before
    // multiplying keeps large dimensions from overflowing an int.
    if (limits.MaxPixels > 0 && (!size.isValid() || qint64(size.width()) * size.height() > limits.MaxPixels))
        return {};
    // Pictures are only scaled down. A picture of 10000 x 10 fitted into 64 x 64 would get height
    // 0, which expandedTo raises to 1.
    if (limits.Bound.isValid() && size.isValid() &&
        (size.width() > limits.Bound.width() || size.height() > limits.Bound.height()))
        reader.setScaledSize(size.scaled(limits.Bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QImage LoadArchivePicture(const LocalArchive& archive, bool archiveOpen, const QString& folder,
                          const QString& name, const TPictureLimits& limits) {
    if (!archiveOpen || folder.isEmpty() || name.isEmpty())
        return {};
    return LoadPictureFromArchive(archive, ArchivePictureMember(folder, name), limits);
}

TArchivePictureCache::TArchivePictureCache(qsizetype maxBytes) : cache_(maxBytes) {}

QImage TArchivePictureCache::Picture(const LocalArchive& archive, bool archiveOpen, const QString& folder,
                                     const QString& name, const TPictureLimits& limits) {
    if (!archiveOpen)
        return {};
    // Neither the limits nor the archive are part of the key: the first request fixes the size
    // kept for a picture, and entries stay valid for one archive only until Clear is called.
    const QString key = folder + name;
    if (const QImage* cached = cache_.object(key))
        return *cached;
    QImage image = LoadArchivePicture(archive, archiveOpen, folder, name, limits);
    // A null image has no bytes, so a miss is charged 1 and still counts against the budget.
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    // QCache owns the inserted copy and deletes it at once if its cost exceeds the budget, so the
    // local image is returned and not the cached pointer.
    cache_.insert(key, new QImage(image), cost);
    return image;
}

QImage LoadListSymbol(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache) {
    if (!hasPicArchive || !HasCataloguePicture(row))
        return {};
    return cache.Picture(archive, hasPicArchive, QStringLiteral("si0\\"),
                         row.PictureId + QStringLiteral("_30x30-j.jpg"),
                         {LargestListPictureBytes, LargestListPicturePixels, QSize(64, 64)});
}

QImage LoadHoverPhoto(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache) {
    if (!hasPicArchive || !HasCataloguePicture(row))
        return {};
    return cache.Picture(archive, hasPicArchive, QStringLiteral("pic\\"),
                         row.PictureId + QStringLiteral("_378x283-j.jpg"),
                         {LargestListPictureBytes, LargestListPicturePixels, QSize(378, 283)});
}

} // namespace zembrix
