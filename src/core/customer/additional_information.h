#pragma once
// The additional-information columns 1 to 9, the additional messages and the customer-number
// list, read from the customer data folder at the first activation.
#include "core/catalogue/add_info.h"
#include "core/customer/customer_files.h"

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

namespace zembrix {

// Where the customer files come from, who reads them, and what day it is.
struct TCustomerSources {
    QString DataFolder;
    TCustomerCodes Codes;
    QDate Today;
    // An embedded resource of that name ("ADDITIONALINFORMATION1", "PRODUCTFILTER1", ...); none in
    // this build unless a packaging step embeds them.
    std::function<std::optional<QByteArray>(const QString& name)> Resource;
};

// What the loaders have to tell the user: expiry notices and errors, in the order they arose.
struct TLoadMessages {
    std::vector<TExpiryNotice> Notices;
    QStringList Errors;
};

// Loads column n (1 to 9) into `table` from the first of `dataFiles`
// (FindDataFiles("AdditionalInformation*.txt")) whose name begins with "AdditionalInformation" + n
// without regard to case.
// The column's scrambling flags go to `flags` (for the write-back). A failure ends this column
// with an error naming the file and the cause; the entries read so far stay.
void LoadAdditionalInformation(int n, const QStringList& dataFiles, const TCustomerSources& sources,
                               TAddInfoTable& table, TScrambleFlags& flags, TLoadMessages& messages);

// The first "AdditionalMessage*.txt": its messages into `table` (cleared when there is none).
void LoadAdditionalMessages(const TCustomerSources& sources, TAddInfoTable& table, TLoadMessages& messages);

// The lines of the first "Customers*.txt", as they stand; empty when there is none. A line longer
// than MaxCustomerLineLength is left out, and said in `errors` when given.
QStringList ReadCustomerNumberLines(const QString& dataFolder, QStringList* errors = nullptr);

} // namespace zembrix
