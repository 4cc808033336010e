// Additional-information columns, additional messages and the customer-number list.
#include "core/customer/additional_information.h"
#include "core/customer/customer_text_file.h"
#include "core/customer/embedded_columns.h"
#include "core/platform/file_reading.h"

#include "core/partslist/colour_text.h"
#include "core/text/text_lines.h"

#include <QFile>
#include <QFileInfo>

namespace zembrix {

namespace {

// Reads customer data files into the caller's table or list: the numbered additional-information
// columns, the additional messages and the customer-number lines. Each loader picks one file by
// name, and the two that fill the table take their entries through ReadEntries, differing in the
// function that fills an entry's value. For a column the scrambling flags have to be read before
// the entries, because they decide the key that turns each stored text into its value. Expiry
// notices and errors are collected for the caller, who can go on to the next file.
const QString Settings = QStringLiteral("Settings");

// The first entry of the list whose name begins with the prefix, without regard to case as the
// file names are (a file written on Windows may be named "ADDITIONALINFORMATION2.TXT").
QString FirstWithPrefix(const QStringList& names, const QString& prefix) {
    // The order of the list decides between several matches. FindDataFiles sorts by name, so
    // "AdditionalInformation2.txt" is taken before "AdditionalInformation2_b.txt".
    for (const QString& name : names)
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return name;
    return {};
}

// Every line of "Additional_Information" with a "=" after its first character: an entry keyed by
// the text before it, its value filled by `fill`.
template <typename Fill>
void ReadEntries(const TCustomerIni& ini, QHash<QString, TAddInfo>& items, Fill fill) {
    // Whole lines are read instead of single keys, so that `fill` gets all the text after the
    // first "=". The line "4711=a=b" gives the part number "4711" and leaves "a=b" for the value;
    // "=a" has no name and is skipped.
    for (const QString& line : ini.SectionLines(QStringLiteral("Additional_Information"))) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 1)
            continue;
        TAddInfo entry;
        entry.PartNo = line.left(eq);
        fill(entry, eq, line);
        // The hash key is case-folded, so a lookup has to fold its part number too, while PartNo
        // keeps the spelling of the file. Of two lines whose names differ only in case, the later
        // one replaces the earlier.
        items.insert(entry.PartNo.toCaseFolded(), entry);
    }
}

} // namespace

// Looks in the Qt resources under ":/customer/", so "ADDITIONALINFORMATION1" is sought as
// ":/customer/ADDITIONALINFORMATION1". An empty optional means that there is no such resource,
// which sends a column loader on to the data folder.
std::optional<QByteArray> EmbeddedCustomerResource(const QString& name) {
    const QString path = QStringLiteral(":/customer/") + name;
    if (!QFile::exists(path))
        return std::nullopt;
    return ReadFileBytes(path);
}

void LoadAdditionalInformation(int n, const QStringList& dataFiles, const TCustomerSources& sources,
                               TAddInfoTable& table, TScrambleFlags& flags, TLoadMessages& messages) {
    // Columns are numbered from 1 but stored from 0; a number outside 1 to 9 would index past the
    // table.
    if (n < 1 || n > 9)
        return;
    TAddInfoColumn& column = table.Columns[size_t(n - 1)];
    const QString digit = QString::number(n);

    // The source: an embedded column first, else the first file of the column's name.
    std::optional<QByteArray> resource;
    if (sources.Resource)
        resource = sources.Resource(QStringLiteral("ADDITIONALINFORMATION") + digit);
    QString fileName = FirstWithPrefix(dataFiles, QStringLiteral("AdditionalInformation") + digit);
    // Only column 1 may have a file without a digit. The exact name "AdditionalInformation.txt"
    // goes before names such as "AdditionalInformation.en.txt", which the prefix with its dot
    // finds.
    if (fileName.isEmpty() && n == 1) {
        fileName = FindDataFile(sources.DataFolder, QStringLiteral("AdditionalInformation.txt"));
        if (fileName.isEmpty())
            fileName = FirstWithPrefix(dataFiles, QStringLiteral("AdditionalInformation."));
    }
    // Having no source is not an error: the entries are emptied and nothing is said to the user.
    if (!resource && fileName.isEmpty()) {
        column.Items.clear();
        return;
    }
    // Reached only with an embedded resource and no matching file. The name made up here still
    // serves in the notices and errors and as the column's FileName.
    if (fileName.isEmpty())
        fileName = QStringLiteral("AdditionalInformation") + digit + QStringLiteral(".txt");
    column.FileName = fileName;

    try {
        TCustomerIni ini;
        if (resource) {
            ini = TCustomerIni::FromBytes(*resource);
        } else {
            QString error;
            // Thrown so that a file that cannot be loaded ends in the handler below like any other
            // failure, before the column is marked as shown.
            if (!ini.Load(DataFilePath(sources.DataFolder, fileName), &error))
                throw EProgramError(error);
        }
        SayLongLinesLeftOut(ini.LongLinesLeftOut(), fileName, messages.Errors);
        if (auto notice = ExpiryNoticeOf(ini, fileName, sources.DataFolder, sources.Today))
            messages.Notices.push_back(*notice);

        // Set before the entries are read, so a failure further down leaves the column visible
        // with what was read so far.
        column.Shown = true;
        column.OnClipboard = !ini.ReadBool(Settings, QStringLiteral("NotShowOnClipboard"), false);
        flags = TScrambleFlags::Read(ini);
        const TCustomerCodes& codes = sources.Codes;
        // Values that are scrambled for a certain user or group stay off the clipboard, whatever
        // the file's own setting says. "ECryptedX" is not in this list, because its key is the one
        // for files every user reads.
        if (flags.Crypted || flags.DCrypted || flags.CryptedX || flags.DCryptedX ||
            flags.FCryptedCounts(codes) || flags.FCryptedXCounts(codes))
            column.OnClipboard = false;
        column.EmptyValue = ini.ReadString(Settings, QStringLiteral("EmptyValueAdditionalInformation"));
        if (n == 4) {
            table.AlternativesInAddInfo4 = ini.ReadBool(Settings, QStringLiteral("ShowAlternatives"), false);
            // Has to come after the check above, since it takes that decision back for column 4
            // when it shows alternatives. An internal user with "FCryptedX" gets the column on the
            // clipboard again; a dealer edition whose user is not internal does not.
            if (table.AlternativesInAddInfo4 &&
                ((flags.FCryptedXCounts(codes) && codes.IsInternalUser) || flags.ECryptedX))
                column.OnClipboard = true;
        }
        // A colour that is none is said and the column is read on in white: its caption and
        // values are not lost to a typing slip in one setting.
        try {
            // Only a conversion error is caught here; any other exception goes to the outer
            // handler and ends the column.
            column.Color = ini.ReadColour(Settings, QStringLiteral("Color"), 0x00FFFFFF);
        } catch (const EConvertError& failure) {
            column.Color = 0x00FFFFFF;
            messages.Errors.append(QStringLiteral("Point Overflow in ") + fileName +
                                   QStringLiteral(": Color: ") + ExceptionMessage(failure) +
                                   QStringLiteral("; the column is shown without its colour"));
        }
        column.AllowEdit = ini.ReadBool(Settings, QStringLiteral("AllowEdit"), false);
        column.AlignLeft = ini.ReadBool(Settings, QStringLiteral("ColumnAlignmentLeft"), false);
        column.Caption = ini.ReadString(Settings, QStringLiteral("AdditionalInformationDescription"));
        // Only a present and true "ShowFilter" shows the filter panel.
        column.ShowFilter = ini.HasKey(Settings, QStringLiteral("ShowFilter")) &&
                            ini.ReadBool(Settings, QStringLiteral("ShowFilter"), false);

        // The values are descrambled while loading, so the table holds readable text. The part
        // number is handed on because in the "X" modes it is part of the key.
        ReadEntries(ini, column.Items, [&](TAddInfo& entry, qsizetype eq, const QString& line) {
            entry.Value = DescrambleInfoCell(eq, entry.PartNo, line, flags, codes);
        });
    } catch (const std::exception& failure) {
        messages.Errors.append(QStringLiteral("Point Overflow in ") + fileName + QStringLiteral(": ") +
                               ExceptionMessage(failure));
    }
}

void LoadAdditionalMessages(const TCustomerSources& sources, TAddInfoTable& table, TLoadMessages& messages) {
    const QStringList names = FindDataFiles(sources.DataFolder, QStringLiteral("AdditionalMessage*.txt"));
    // Cleared before the search, so neither a missing file nor one that fails to load leaves old
    // messages behind.
    table.AddMessageItems.clear();
    if (names.isEmpty())
        return;
    TCustomerIni ini;
    QString error;
    if (!ini.Load(DataFilePath(sources.DataFolder, names.first()), &error)) {
        messages.Errors.append(error);
        return;
    }
    SayLongLinesLeftOut(ini.LongLinesLeftOut(), names.first(), messages.Errors);
    if (auto notice = ExpiryNoticeOf(ini, names.first(), sources.DataFolder, sources.Today))
        messages.Notices.push_back(*notice);
    table.AddMessageDefaultLink = ini.ReadString(Settings, QStringLiteral("DocumentLink"));
    // Set only once the file has loaded.
    table.HasAddMessages = true;
    ReadEntries(ini, table.AddMessageItems, [](TAddInfo& entry, qsizetype eq, const QString& line) {
        // The line "4711=Call us;info.pdf;x" gives the value "Call us" and the link "info.pdf";
        // further fields are ignored. Without a semicolon the link is empty.
        const QString rest = line.mid(eq + 1);
        entry.Value = rest.section(u';', 0, 0).trimmed();
        entry.Link = rest.section(u';', 1, 1).trimmed();
    });
}

QStringList ReadCustomerNumberLines(const QString& dataFolder, QStringList* errors) {
    const QStringList names = FindDataFiles(dataFolder, QStringLiteral("Customers*.txt"));
    if (names.isEmpty())
        return {};
    const std::optional<QByteArray> bytes =
        ReadWholeFile(DataFilePath(dataFolder, names.first()), LargestUserFile);
    if (!bytes)
        return {};
    QStringList lines = SplitLines(DecodeCustomerText(*bytes));
    QList<qsizetype> longLines;
    qsizetype kept = 0;
    // Moves the lines to be kept to the front in their order. With a, LONG, b the third step swaps
    // places 1 and 2, giving a, b, LONG with `kept` at 2, and the resize cuts off the rest. `kept`
    // never passes `i`, so no unread line is moved.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > MaxCustomerLineLength)
            longLines.append(i + 1);
        else
            lines.swapItemsAt(kept++, i);
    }
    lines.resize(kept);
    if (errors)
        SayLongLinesLeftOut(longLines, names.first(), *errors);
    return lines;
}

} // namespace zembrix
