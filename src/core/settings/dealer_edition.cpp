/*
 * Builds a TDealerEdition from a folder: ReadDealerFolder loads the picture and the raw texts,
 * ParseDealerTexts checks and assigns the texts, and BuiltInDealerEdition keeps the result for the
 * embedded folder. Both readers fill a local edition and move it to the caller's only after every
 * check has passed, so a failure leaves no mixture of old and new values.
 */
#include "core/settings/dealer_edition.h"

#include "core/platform/file_reading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zembrix {

namespace {

// "True" in any case, or a number other than 0; anything else is false.
bool BooleanText(const QString& text) {
    // "-1" counts as true; "yes", an empty text and a number too large for 64 bits count as false.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const qlonglong value = t.toLongLong(&number);
    return number && value != 0;
}

// Decimal digits only, 0 to 65535 (leading zeros allowed).
bool DealerKeyText(const QString& text, quint16& key) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    qint64 value = 0;
    // Checking digit by digit refuses signs, which a plain number conversion would accept. The
    // limit is tested after each digit, so a long text cannot overflow: "65536" reaches 6553 * 10
    // + 6 = 65536 and fails there. `key` is written only on success.
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 65535)
            return false;
    }
    key = quint16(value);
    return true;
}

} // namespace

bool ParseDealerTexts(const QByteArray& utf8, TDealerEdition& edition, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    TDealerEdition read;
    // The texts say nothing of the picture, so the caller's is carried over; otherwise the move at
    // the end would wipe the one ReadDealerFolder has just loaded.
    read.Picture = edition.Picture;
    bool keyGiven = false;
    const QStringList lines = QString::fromUtf8(utf8).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        // Only the first "=" separates, so a link may contain more of them. A line without "="
        // leaves `isNumber` false and fails below. When a number occurs twice, the later line
        // wins.
        const qsizetype equals = line.indexOf(u'=');
        bool isNumber = false;
        const int number = equals < 0 ? 0 : line.left(equals).trimmed().toInt(&isNumber);
        if (!isNumber)
            return fail(QStringLiteral("Dealer texts, line %1: \"number=text\" expected").arg(i + 1));
        const QString text = line.mid(equals + 1).trimmed();
        switch (number) {
        case 1000: read.Name = text; break;
        case 1001: read.LinkTemplate = text; break;
        case 1002: read.DownloadLink = text; break;
        case 1003: read.PictureHint = text; break;
        case 1004:
            if (!DealerKeyText(text, read.Key))
                return fail(QStringLiteral("Dealer texts, line %1: the dealer key must be a number from 0 to 65535")
                                .arg(i + 1));
            keyGiven = true;
            break;
        case 1005: read.CrossReferenceTool = BooleanText(text); break;
        default:
            return fail(QStringLiteral("Dealer texts, line %1: unknown text number %2 (1000 to 1005)")
                            .arg(i + 1)
                            .arg(number));
        }
    }
    // 0 is a valid key, so a missing one can be told only by the flag, not by the value of `Key`.
    if (read.Active() && !keyGiven)
        return fail(QStringLiteral("Dealer texts: the dealer key (1004) is missing"));
    edition = std::move(read);
    return true;
}

bool ReadDealerFolder(const QString& folder, TDealerEdition& edition, QString* error) {
    const QDir dir(folder);
    const QString textsPath = dir.filePath(QLatin1String(DealerTextsFile));
    // Without the texts file a picture in the folder is not looked at, and any earlier content of
    // `edition` is cleared.
    if (!QFileInfo::exists(textsPath)) {
        edition = TDealerEdition();
        return true;
    }
    QString reason;
    const std::optional<QByteArray> texts = ReadWholeFile(textsPath, LargestUserFile, &reason);
    if (!texts) {
        if (error)
            *error = QStringLiteral("Cannot read ") + textsPath + QStringLiteral(": ") + reason;
        return false;
    }
    TDealerEdition read;
    const QString picturePath = dir.filePath(QLatin1String(DealerPictureFile));
    // A missing picture is accepted and leaves `Picture` null; one that exists but does not decode
    // fails the whole folder.
    if (QFileInfo::exists(picturePath) && (read.Picture = ReadImageFile(picturePath, &reason)).isNull()) {
        if (error)
            *error = QStringLiteral("Cannot decode the dealer picture ") + picturePath +
                     QStringLiteral(": ") + reason;
        return false;
    }
    if (!ParseDealerTexts(*texts, read, error))
        return false;
    edition = std::move(read);
    return true;
}

// The folder is read on the first call only; later calls return the same object, which stays valid
// until the program ends.
const TDealerEdition& BuiltInDealerEdition() {
    // The build checked the folder; a resource that still fails to read counts as no branding.
    static const TDealerEdition edition = [] {
        TDealerEdition read;
        if (!ReadDealerFolder(QStringLiteral(":/dealer"), read, nullptr))
            read = TDealerEdition();
        return read;
    }();
    return edition;
}

} // namespace zembrix
