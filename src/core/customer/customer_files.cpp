// Finding customer data files, their expiry notice, and the keys of their scrambled values.
#include "core/customer/customer_files.h"

#include "core/catalogue/customer_file_scrambling.h"
#include "core/platform/file_reading.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace zembrix {

// Finds customer files in the data folder, words the notices about them and works out the keys of
// their scrambled values. A loader takes a name from FindDataFiles or FindDataFile, joins it to
// the folder with DataFilePath and, after loading, asks ExpiryNoticeOf and SayLongLinesLeftOut
// what to tell the user. The flags from TScrambleFlags::Read, together with the reader's codes,
// then go to CellKey for name-value lines or to ProductLineKey for whole product lines. Nothing
// here keeps state between calls.
QStringList FindDataFiles(const QString& folder, const QString& mask) {
    if (folder.isEmpty())
        return {};
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
                                         mask, QRegularExpression::UnanchoredWildcardConversion),
                                     QRegularExpression::CaseInsensitiveOption);
    // The wildcard is converted without anchors and anchored here, so the mask has to cover the
    // whole name. Otherwise "Customers*.txt" would also find "OldCustomers.txt.bak".
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(pattern.pattern()),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (anchored.match(name).hasMatch())
            names.append(name);
    // Names that differ only in case, possible on some file systems, are put in order by the exact
    // comparison. Without it their order, and so the first match, would be left to chance.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString FindDataFile(const QString& folder, const QString& name) {
    return FindFileNameIgnoringCase(folder, name);
}

QString DataFilePath(const QString& folder, const QString& name) {
    // An empty folder gives the bare name, not a path from the root. A folder ending in a
    // backslash counts as complete too.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

std::optional<TExpiryNotice> ExpiryNotice(const QString& fileName, const QString& dateText,
                                          const QString& message, const QString& title,
                                          const QString& dataFolder, const QDate& today) {
    if (dateText.isEmpty())
        return std::nullopt;
    static const QRegularExpression datePattern(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{1,4})$"));
    const QRegularExpressionMatch match = datePattern.match(dateText.trimmed());
    // The text is day, month, year, while QDate wants the year first: "31-12-2024" becomes
    // QDate(2024, 12, 31). "31-02-2024" fits the pattern but is no valid date, so it gets the same
    // notice as text that does not fit at all.
    const QDate date = match.hasMatch()
                           ? QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt())
                           : QDate();
    if (!date.isValid()) {
        // Said once, when the file is read; the file is used as if it had no date.
        TExpiryNotice notice;
        notice.Title = QStringLiteral("Please note");
        notice.Text = QStringLiteral("The expiration date \"%1\" of %2 is not a date of the form dd-mm-yyyy; "
                                     "the file is used without one.")
                          .arg(dateText, fileName) +
                      QStringLiteral("\r\n\r\n") + DataFilePath(dataFolder, fileName);
        return notice;
    }
    // The expiration date itself still counts as valid: a file dated 31-12-2024 is first reported
    // on 1 January 2025.
    if (!(today > date))
        return std::nullopt;
    TExpiryNotice notice;
    notice.Title = title;
    notice.Text = (message.isEmpty() ? fileName + QStringLiteral(" is expired") : message) +
                  QStringLiteral("\r\n\r\n") + DataFilePath(dataFolder, fileName);
    return notice;
}

std::optional<TExpiryNotice> ExpiryNoticeOf(const TCustomerIni& ini, const QString& fileName,
                                            const QString& dataFolder, const QDate& today) {
    const QString settings = QStringLiteral("Settings");
    // Only the title has a default here; an empty message is replaced by the file name in
    // ExpiryNotice.
    return ExpiryNotice(
        fileName, ini.ReadString(settings, QStringLiteral("ExpirationDate")),
        ini.ReadString(settings, QStringLiteral("ExpirationMessage")),
        ini.ReadString(settings, QStringLiteral("ExpirationTitle"), QStringLiteral("Information")),
        dataFolder, today);
}

void SayLongLinesLeftOut(const QList<qsizetype>& lines, const QString& fileName, QStringList& errors) {
    if (lines.isEmpty())
        return;
    // Keeps the message short for a badly damaged file. Seven lines left out are reported as "7
    // lines", with five numbers and then the ellipsis.
    constexpr qsizetype named = 5;
    QStringList numbers;
    for (qsizetype i = 0; i < std::min(lines.size(), named); ++i)
        numbers << QString::number(lines[i]);
    if (lines.size() > named)
        numbers << QStringLiteral("…");
    errors << QStringLiteral("%1: %2 of more than %3 characters left out (%4); the file may be damaged")
                  .arg(fileName, lines.size() == 1 ? QStringLiteral("a line")
                                                   : QStringLiteral("%1 lines").arg(lines.size()))
                  .arg(MaxCustomerLineLength)
                  .arg((lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
                       numbers.join(QStringLiteral(", ")));
}

TScrambleFlags TScrambleFlags::Read(const TCustomerIni& ini) {
    const QString s = QStringLiteral("Settings");
    TScrambleFlags f;
    // A missing key reads as false. The flags are taken as written; whether one counts for this
    // reader is decided later with the codes.
    f.Crypted = ini.ReadBool(s, QStringLiteral("Crypted"), false);
    f.CryptedX = ini.ReadBool(s, QStringLiteral("CryptedX"), false);
    f.FCrypted = ini.ReadBool(s, QStringLiteral("FCrypted"), false);
    f.FCryptedX = ini.ReadBool(s, QStringLiteral("FCryptedX"), false);
    f.ECryptedX = ini.ReadBool(s, QStringLiteral("ECryptedX"), false);
    f.DCrypted = ini.ReadBool(s, QStringLiteral("DCrypted"), false);
    f.DCryptedX = ini.ReadBool(s, QStringLiteral("DCryptedX"), false);
    return f;
}

TCellKey CellKey(const TScrambleFlags& flags, const TCustomerCodes& codes, const QString& partNo) {
    TCellKey result;
    // No key and not unreadable: the value is plain text.
    if (!flags.Any())
        return result;
    bool isInteger = false;
    // The test applies to all modes, even those whose key does not use the number. "12A" fails it,
    // and so does "3000000000", which does not fit into 32 bits; "0012" passes as 12.
    const qint32 name = partNo.toInt(&isInteger);
    if (!isInteger)
        return result; // such a line was never scrambled
    // Makes a key of the line's own from the base key and the part number, so a value copied to
    // another part number cannot be expected to read correctly there.
    auto rowKey = [name](quint16 base) { return scrambling::NameValueLineKey(base, name); };
    // The dealer edition knows only the two "X" modes here and returns before the user and domain
    // codes are looked at. Any other flag makes the value unreadable for it.
    if (codes.DealerEdition) {
        if (flags.ECryptedX)
            result.Key = rowKey(CustomerKeyA);
        else if (flags.FCryptedXCounts(codes))
            result.Key = rowKey(codes.DealerKey);
        else
            result.Unreadable = true;
        return result;
    }
    // The order is the priority when several flags are set: with "Crypted" and "DCryptedX" both
    // true the user code is used as it is. Writing back has to use the same order, or the value
    // could not be read again.
    if (flags.Crypted)
        result.Key = codes.UserCode;
    else if (flags.CryptedX)
        result.Key = rowKey(codes.UserCode);
    else if (flags.FCryptedCounts(codes))
        result.Key = CustomerKeyB;
    else if (flags.FCryptedXCounts(codes))
        result.Key = rowKey(CustomerKeyB);
    else if (flags.ECryptedX)
        result.Key = rowKey(CustomerKeyA);
    else if (flags.DCrypted)
        result.Key = codes.DomainCode;
    else if (flags.DCryptedX)
        result.Key = rowKey(codes.DomainCode);
    else
        result.Unreadable = true;
    return result;
}

QString DescrambleInfoCell(qsizetype eq, const QString& partNo, const QString& line,
                           const TScrambleFlags& flags, const TCustomerCodes& codes) {
    const QString raw = line.mid(eq + 1);
    const TCellKey key = CellKey(flags, codes, partNo);
    // Without a key the text is returned as it stands in the file, also when CellKey calls it
    // unreadable.
    return key.Key ? scrambling::DescrambleText(raw, *key.Key) : raw;
}

std::optional<quint16> ProductLineKey(const TScrambleFlags& flags, const TCustomerCodes& codes) {
    // The keys are used as they are, not mixed with a part number. "Crypted", "FCrypted" and
    // "DCrypted" play no part for product lines, and "FCryptedX" needs an internal user; the
    // dealer edition alone is not enough.
    if (flags.CryptedX)
        return codes.UserCode;
    if (flags.FCryptedX && codes.IsInternalUser)
        return CustomerKeyB;
    if (flags.ECryptedX)
        return CustomerKeyA;
    if (flags.DCryptedX)
        return codes.DomainCode;
    return std::nullopt;
}

} // namespace zembrix
