#pragma once
// What the customer data files share: where they are found in the data folder, the expiry
// notice, the scrambling flags of a file and the keys that read its scrambled values.
#include "core/customer/customer_ini.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zembrix {

// The names (without folder) of the files in `folder` that match `mask` ("*" and "?" wildcards,
// compared without regard to case), in name order without regard to case, so the first match
// does not depend on the file system. Folders are left out.
QStringList FindDataFiles(const QString& folder, const QString& mask);
// The name of the file in `folder` whose name is `name` without regard to case; empty when none.
QString FindDataFile(const QString& folder, const QString& name);
// `folder` + `name` with one "/" between them.
QString DataFilePath(const QString& folder, const QString& name);

// The information box of an expired file.
struct TExpiryNotice {
    QString Title;
    QString Text;
};
// When `dateText` is a "dd-mm-yyyy" date before `today`: the title, and the message (or the file
// name + " is expired"), two line breaks, then the folder + the file name. An empty date gives no
// notice; a text that is no date gives one naming the file and the text. The file is loaded in
// every case.
std::optional<TExpiryNotice> ExpiryNotice(const QString& fileName, const QString& dateText,
                                          const QString& message, const QString& title,
                                          const QString& dataFolder, const QDate& today);
// The same with the "Settings" keys "ExpirationDate", "ExpirationMessage", "ExpirationTitle".
std::optional<TExpiryNotice> ExpiryNoticeOf(const TCustomerIni& ini, const QString& fileName,
                                            const QString& dataFolder, const QDate& today);

// Adds to `errors` what the reader says of the lines of `fileName` it left out for being longer
// than MaxCustomerLineLength (their numbers from 1, the first few named); nothing for none.
void SayLongLinesLeftOut(const QList<qsizetype>& lines, const QString& fileName, QStringList& errors);

// The two fixed keys: A for files every user reads, B for the maker's internal users.
inline constexpr quint16 CustomerKeyA = 4817;
inline constexpr quint16 CustomerKeyB = 7362;

// Who reads: the user's codes, whether the user is internal, and the dealer edition with its key.
struct TCustomerCodes {
    quint16 UserCode = 0;
    quint16 DomainCode = 0;
    bool IsInternalUser = false;
    bool DealerEdition = false;
    quint16 DealerKey = 0;
};

// The scrambling flags of a file's "Settings" section as they stand.
struct TScrambleFlags {
    bool Crypted = false;
    bool CryptedX = false;
    bool FCrypted = false;
    bool FCryptedX = false;
    bool ECryptedX = false;
    bool DCrypted = false;
    bool DCryptedX = false;

    static TScrambleFlags Read(const TCustomerIni& ini);
    bool Any() const {
        return Crypted || CryptedX || FCrypted || FCryptedX || ECryptedX || DCrypted || DCryptedX;
    }
    // "FCrypted" counts for internal users only; "FCryptedX" for internal users and the dealer edition.
    bool FCryptedCounts(const TCustomerCodes& codes) const { return FCrypted && codes.IsInternalUser; }
    bool FCryptedXCounts(const TCustomerCodes& codes) const {
        return FCryptedX && (codes.IsInternalUser || codes.DealerEdition);
    }
};

// The key that reads (and writes) the value of a name-value line of an additional-information
// file: the first mode that counts, in the priority of the readers. `partNo` is the line's name.
// Empty optional: the value is plain (no mode counts, or the name is not an integer in an "X"
// mode). `unreadable` is set when flags are present but none counts for this user.
struct TCellKey {
    std::optional<quint16> Key;
    bool Unreadable = false;
};
TCellKey CellKey(const TScrambleFlags& flags, const TCustomerCodes& codes, const QString& partNo);

// The value of a name-value line `line` whose first "=" stands at 0-based `eq`, descrambled by
// the file's mode.
QString DescrambleInfoCell(qsizetype eq, const QString& partNo, const QString& line,
                           const TScrambleFlags& flags, const TCustomerCodes& codes);

// The key of whole product lines (additional products): "CryptedX" (user code), the counted
// "FCryptedX" (internal users only: key B), "ECryptedX" (key A), "DCryptedX" (domain code); none:
// the lines are plain.
std::optional<quint16> ProductLineKey(const TScrambleFlags& flags, const TCustomerCodes& codes);

} // namespace zembrix
