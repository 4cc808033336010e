#include "core/details/archive_picture.h"

#include "core/text/string_routines.h"

namespace zembrix {

const char* PictureFormatForName(const QString& name) {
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

QString ArchivePictureMember(const QString& folder, const QString& name) {
    QString member = name.contains(u'/') ? folder + GetToken(name, QStringLiteral("/"), 2) : folder + name;
    member.replace(u'\\', u'/');
    return member;
}

QImage LoadPictureFromArchive(const LocalArchive& archive, const QString& name) {
    const char* format = PictureFormatForName(name);
    if (!format)
        return {};
    const std::optional<QByteArray> bytes = archive.Read(name);
    if (!bytes)
        return {};
    QImage image;
    if (!image.loadFromData(*bytes, format))
        return {};
    return image;
}

QImage LoadArchivePicture(const LocalArchive& archive, bool archiveOpen, const QString& folder,
                          const QString& name) {
    if (!archiveOpen || folder.isEmpty() || name.isEmpty())
        return {};
    return LoadPictureFromArchive(archive, ArchivePictureMember(folder, name));
}

TArchivePictureCache::TArchivePictureCache(qsizetype maxBytes) : cache_(maxBytes) {}

QImage TArchivePictureCache::Picture(const LocalArchive& archive, bool archiveOpen, const QString& folder,
                                     const QString& name) {
    if (!archiveOpen)
        return {};
    const QString key = folder + name;
    if (const QImage* cached = cache_.object(key))
        return *cached;
    QImage image = LoadArchivePicture(archive, archiveOpen, folder, name);
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    cache_.insert(key, new QImage(image), cost);
    return image;
}

QImage LoadListSymbol(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache) {
    if (!hasPicArchive || !HasCataloguePicture(row))
        return {};
    return cache.Picture(archive, hasPicArchive, QStringLiteral("si0\\"),
                         row.PictureId + QStringLiteral("_30x30-j.jpg"));
}

QImage LoadHoverPhoto(const TProductNodeData& row, const LocalArchive& archive, bool hasPicArchive,
                      TArchivePictureCache& cache) {
    if (!hasPicArchive || !HasCataloguePicture(row))
        return {};
    return cache.Picture(archive, hasPicArchive, QStringLiteral("pic\\"),
                         row.PictureId + QStringLiteral("_378x283-j.jpg"));
}

} // namespace zembrix
