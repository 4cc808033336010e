#pragma once
// Where the detail panel's photo and symbol come from, in this order: an additional product's
// own picture file, the picture file of the chosen customer search key, the local picture
// archive, the maker's web site. The choice is a pure function of its inputs; the fetch then
// gives the picture's bytes and format, which the panel decodes and a file export writes
// unchanged.
#include "core/details/local_archive.h"
#include "core/services/http_client.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace zembrix {

// The four pictures of a product.
enum class ProductPicture {
    Photo,       // the panel's photo (`Image_SI0`)
    PhotoHiRes,  // the high-resolution photo panel
    Symbol,      // the panel's symbol (`Image_SYM`)
    SymbolHiRes, // the high-resolution symbol panel
};

// What the choice reads. The customer search key applies only while its panel is shown.
struct PictureInputs {
    bool HasRow = false; // a focused product row
    QString PartNo;
    QString Kind; // "A" additional product, "F" configurable, ...
    QString PictureId;
    QString SymbolId;
    QString WebBase; // W, ending with "/"
    bool HasPicArchive = false;
    QString AdditionalPicturesFolder; // data folder + "AdditionalPictures/"
    bool CustomerKeyPanelVisible = false;
    int CustomerKeyIndex = 0;    // the item chosen in the customer-key combo; 0 is no key
    QString CustomerPictureFile; // the chosen key's picture and symbol files ("%exedir%" expanded)
    QString CustomerSymbolFile;
    QString ProgramFolder;    // what "%exedir%" in a customer row's picture id stands for
    bool WritingFile = false; // the picture goes to a file for an export, not to the panel
    // Whether a file exists; QFileInfo::isFile unless a test gives another.
    std::function<bool(const QString&)> FileExists;
};

enum class PictureOrigin {
    Unchanged,    // nothing to do (no row for a symbol)
    NoConnection, // the design-time "no product" picture
    Clear,        // no picture
    File,         // `Path`
    Archive,      // `Path` is the member of the picture archive
    Web,          // `Path` is the address
};

struct PictureChoice {
    PictureOrigin Origin = PictureOrigin::Unchanged;
    QString Path;
    // The online address the copy-link commands are to get for this picture (`PhotoUrl`,
    // `PhotoHiResUrl`, `SymbolUrl`), set whatever the source; none when the addresses stay as
    // they are (a picture written to a file, or a symbol without a row).
    std::optional<QString> Address;
};

PictureChoice ChoosePictureSource(ProductPicture picture, const PictureInputs& inputs);

// The "no product" picture drawn into the room the photo has (`size`), so that showing it never
// widens the panel: a light frame crossed from corner to corner. Null for a room too small to
// draw in.
QImage NoConnectionPicture(QSize size);

// A fetched picture: the bytes as the source holds them and their format ("JPG", "PNG", "BMP").
// Empty with `Problem` when the source has no picture there or it cannot be decoded.
struct PictureBytes {
    PictureBytes() = default;
    PictureBytes(QByteArray bytes, QByteArray format, QString problem, QImage decoded = {})
        : Bytes(std::move(bytes)), Format(std::move(format)), Problem(std::move(problem)),
          Decoded(std::move(decoded)) {}

    QByteArray Bytes;
    QByteArray Format;
    QString Problem;
    // The picture as the fetch's check decoded it, so that showing it decodes nothing again
    // (null when it was not kept).
    QImage Decoded;
    bool IsEmpty() const { return Bytes.isEmpty(); }
    // The decoded picture; a null image when empty.
    QImage Decode() const;
};

// Where the fetch reads.
struct PictureSources {
    const LocalArchive& PicArchive;
    HttpTransport& Web; // pictures wait `kSearchTimeouts`
    QString UserAgent;
    // Asked while a web picture downloads on a worker: true ends the download (no picture).
    std::function<bool()> Abandoned;
};

// The picture of a choice. A web picture counts only when the answer is a complete 200 whose
// body decodes as JPEG; an archive member only when it decodes in the format its extension
// names; a file when it decodes in the format its content shows (JPEG, PNG or BMP, whatever its
// name says), or for content of no known kind in the format its extension names.
// Anything else (a missing file or member, a failed or refused request, a body that is no
// picture) gives an empty result, so the panel shows no picture rather than another product's.
PictureBytes FetchPicture(const PictureChoice& choice, const PictureSources& sources);

} // namespace zembrix
