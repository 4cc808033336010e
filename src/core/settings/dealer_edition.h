#pragma once
// The dealer edition: a build branded for a dealer carries six texts and a picture (the build
// option ZEMBRIX_DEALER_DIR names the folder they come from). The standard edition has none.
#include <QImage>
#include <QString>

namespace zembrix {

struct TDealerEdition {
    QString Name;                    // text 1000: the dealer's name; empty in the standard edition
    QString LinkTemplate;            // text 1001: the dealer link, "%1" part number, "%2" stroke, "%3" type code
    QString DownloadLink;            // text 1002: the new-version dialog's download page
    QString PictureHint;             // text 1003: the hint of the dealer picture
    quint16 Key = 0;                 // text 1004: the scrambling key of the dealer's customer files
    bool CrossReferenceTool = false; // text 1005: the cross-reference tool is shown
    QImage Picture;                  // the dealer picture

    bool Active() const { return !Name.isEmpty(); }
};

// The file names inside a dealer folder.
inline constexpr char DealerTextsFile[] = "dealer.txt";
inline constexpr char DealerPictureFile[] = "dealer.png";

// The texts of a dealer folder, UTF-8, one "number=text" a line (1000 to 1005; blanks around the
// number and "=" are not part of the text; empty lines and lines starting with "#" are skipped).
// A dealer name needs a key: 1004 holds decimal digits only, 0 to 65535. False with the reason in
// `error` on a malformed line, an unknown number or a bad key; `edition` is then unchanged.
bool ParseDealerTexts(const QByteArray& utf8, TDealerEdition& edition, QString* error);

// Reads a dealer folder: its texts and, when present, its picture. A folder without texts is the
// standard edition. False with the reason in `error` when the texts are malformed or the picture
// cannot be decoded.
bool ReadDealerFolder(const QString& folder, TDealerEdition& edition, QString* error);

// The edition this program was built as (the folder embedded at build time, else the standard
// edition).
const TDealerEdition& BuiltInDealerEdition();

} // namespace zembrix
