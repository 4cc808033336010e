#include "core/details/product_pictures.h"

#include "core/controls/link_target.h"
#include "core/details/archive_picture.h"
#include "core/platform/file_reading.h"
#include "core/services/downloads.h"
#include "core/services/url_coding.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace zembrix {

namespace {

// The web picture of an id, encoded as the link builders encode it.
QString CatalogUrl(const PictureInputs& in, const QString& id, const char* size) {
    return in.WebBase + QStringLiteral("media/catalog/") + UrlEncode(id) + QLatin1String(size);
}

bool Exists(const PictureInputs& in, const QString& path) {
    if (path.isEmpty())
        return false;
    return in.FileExists ? in.FileExists(path) : QFileInfo(path).isFile();
}

// An additional product's own file: the ".jpg" wins over the ".png". Its name is compared
// without regard to case, as the names of the customer's other files are ("4711.JPG").
PictureChoice AdditionalFile(const PictureInputs& in, const QString& suffix) {
    for (const char* extension : {".jpg", ".png"}) {
        const QString name = in.PartNo + suffix + QLatin1String(extension);
        const QString found =
            in.FileExists ? name : FindFileNameIgnoringCase(in.AdditionalPicturesFolder, name);
        if (!found.isEmpty() && Exists(in, in.AdditionalPicturesFolder + found))
            return {PictureOrigin::File, in.AdditionalPicturesFolder + found, {}};
    }
    return {PictureOrigin::Clear, {}, {}};
}

bool CustomerKeyApplies(const PictureInputs& in) {
    return in.CustomerKeyPanelVisible && in.Kind == u"F" && in.CustomerKeyIndex > 0;
}

// The archive member, else the web address.
PictureChoice ArchiveOrWeb(const PictureInputs& in, const char* folder, const QString& id,
                           const char* memberSize, const QString& url) {
    if (in.HasPicArchive)
        return {PictureOrigin::Archive,
                ArchivePictureMember(QLatin1String(folder), id + QLatin1String(memberSize)),
                {}};
    return {PictureOrigin::Web, url, {}};
}

PictureChoice ChoosePhoto(const PictureInputs& in) {
    if (!in.HasRow)
        return {PictureOrigin::NoConnection, {}, {}};
    if (in.Kind == u"A")
        return AdditionalFile(in, {});
    if (CustomerKeyApplies(in) && Exists(in, in.CustomerPictureFile))
        return {PictureOrigin::File, in.CustomerPictureFile, {}};
    if (in.PictureId.isEmpty())
        return {PictureOrigin::Clear, {}, {}};
    return ArchiveOrWeb(in, "pic\\", in.PictureId, "_378x283-j.jpg",
                        CatalogUrl(in, in.PictureId, "_168x126-j.jpg"));
}

PictureChoice ChoosePhotoHiRes(const PictureInputs& in) {
    if (!in.HasRow)
        return {PictureOrigin::Clear, {}, QString()};
    if (in.Kind == u"A") {
        // The large photo of an additional product is its own picture file; it has no address.
        PictureChoice choice = AdditionalFile(in, {});
        choice.Address = QString();
        return choice;
    }
    if (in.CustomerKeyPanelVisible && in.Kind == u"F") {
        // A customer key's row carries the key's picture file in its picture id.
        const QString file = ExpandLocalFilePath(in.PictureId, in.ProgramFolder);
        if (Exists(in, file))
            return {PictureOrigin::File, file, QString()};
    }
    if (in.PictureId.isEmpty())
        return {PictureOrigin::Clear, {}, QString()};
    const QString url = CatalogUrl(in, in.PictureId, "_540x625-j.jpg");
    PictureChoice choice = ArchiveOrWeb(in, "pic\\", in.PictureId, "_378x283-j.jpg", url);
    choice.Address = url;
    return choice;
}

PictureChoice ChooseSymbol(const PictureInputs& in) {
    if (!in.HasRow)
        return {PictureOrigin::Unchanged, {}, {}};
    if (in.Kind == u"A")
        return AdditionalFile(in, QStringLiteral("_SYM"));
    if (CustomerKeyApplies(in) && Exists(in, in.CustomerSymbolFile))
        return {PictureOrigin::File, in.CustomerSymbolFile, {}};
    if (in.SymbolId.isEmpty())
        return {PictureOrigin::Clear, {}, {}};
    return ArchiveOrWeb(in, "sy1\\", in.SymbolId, "_90x67-j.jpg",
                        CatalogUrl(in, in.SymbolId, "_90x67-j.jpg"));
}

PictureChoice ChooseSymbolHiRes(const PictureInputs& in) {
    if (in.SymbolId.isEmpty())
        return {PictureOrigin::Clear, {}, QString()};
    const QString url = CatalogUrl(in, in.SymbolId, "_378x283-j.jpg");
    PictureChoice choice = ArchiveOrWeb(in, "sym\\", in.SymbolId, "_378x283-j.jpg", url);
    choice.Address = url;
    return choice;
}

// The picture in exactly that format: a body of another kind (a PNG sent as a JPEG, an error
// page) is no picture.
QImage DecodeAs(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

PictureBytes Decodable(QByteArray bytes, const char* format, const QString& where) {
    PictureBytes result;
    if (!format) {
        result.Problem = QStringLiteral("\"%1\" is no picture of a known kind.").arg(where);
        return result;
    }
    QImage decoded = DecodeAs(bytes, format);
    if (decoded.isNull()) {
        result.Problem = QStringLiteral("\"%1\" cannot be read as a picture.").arg(where);
        return result;
    }
    result.Bytes = std::move(bytes);
    result.Format = format;
    result.Decoded = std::move(decoded);
    return result;
}

} // namespace

PictureChoice ChoosePictureSource(ProductPicture picture, const PictureInputs& inputs) {
    PictureChoice choice;
    switch (picture) {
    case ProductPicture::Photo:
        choice = ChoosePhoto(inputs);
        if (inputs.HasRow)
            choice.Address = CatalogUrl(inputs, inputs.PictureId, "_168x126-j.jpg");
        break;
    case ProductPicture::PhotoHiRes:
        choice = ChoosePhotoHiRes(inputs);
        break;
    case ProductPicture::Symbol:
        choice = ChooseSymbol(inputs);
        if (inputs.HasRow)
            choice.Address = CatalogUrl(inputs, inputs.SymbolId, "_378x283-j.jpg");
        break;
    case ProductPicture::SymbolHiRes:
        choice = ChooseSymbolHiRes(inputs);
        break;
    }
    // A picture written to a file for an export leaves the panel's addresses alone.
    if (inputs.WritingFile)
        choice.Address.reset();
    return choice;
}

QImage PictureBytes::Decode() const {
    if (IsEmpty())
        return {};
    return Decoded.isNull() ? DecodeAs(Bytes, Format.constData()) : Decoded;
}

PictureBytes FetchPicture(const PictureChoice& choice, const PictureSources& sources) {
    switch (choice.Origin) {
    case PictureOrigin::File: {
        // A picture the customer's files name: a pipe or a device there is no picture.
        QString reason;
        std::optional<QByteArray> bytes = ReadWholeFile(choice.Path, LargestUserFile, &reason);
        if (!bytes)
            return {{}, {}, QStringLiteral("Cannot read \"%1\": %2").arg(choice.Path, reason)};
        // The customer's file is decoded as what it holds: a PNG saved under a ".jpg" name is a
        // PNG. Only bytes of no known kind go by the name.
        const char* format = PictureFormatOfContent(*bytes);
        return Decodable(std::move(*bytes), format ? format : PictureFormatForName(choice.Path), choice.Path);
    }
    case PictureOrigin::Archive: {
        std::optional<QByteArray> member = sources.PicArchive.Read(choice.Path);
        if (!member)
            return {{}, {}, QStringLiteral("The picture archive has no \"%1\".").arg(choice.Path)};
        return Decodable(std::move(*member), PictureFormatForName(choice.Path), choice.Path);
    }
    case PictureOrigin::Web: {
        DownloadOutcome outcome =
            DownloadToStream(sources.Web, choice.Path, sources.UserAgent, sources.Abandoned);
        if (!outcome.Ok)
            return {{}, {}, outcome.Problem};
        return Decodable(std::move(outcome.Body), "JPG", choice.Path);
    }
    case PictureOrigin::Unchanged:
    case PictureOrigin::NoConnection:
    case PictureOrigin::Clear:
        break;
    }
    return {};
}

QImage NoConnectionPicture(QSize size) {
    constexpr int smallest = 8;
    if (size.width() < smallest || size.height() < smallest)
        return {};
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&picture);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    const QRect frame = picture.rect().adjusted(0, 0, -1, -1);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft(), frame.bottomRight());
    painter.drawLine(frame.bottomLeft(), frame.topRight());
    return picture;
}

} // namespace zembrix
