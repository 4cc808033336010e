// Customer search keys: reading, the result list's questions, and the dialog's write-back.
#include "core/customer/search_keys.h"

#include "core/catalogue/customer_file_scrambling.h"

namespace zembrix {

namespace {

// Reads customer search keys from their file, answers the result list's questions about them and
// writes the dialog's edits back. LoadSearchKeys finds and loads the file, ReadSearchKeyFile takes
// the settings and sorts the key lines, and ParseSearchKeyLine splits each into a key. The three
// Write functions share one course: load the text file, check that the new text can be stored,
// change the lines in memory, save through the given writer. A refusal on the way returns before
// the save, so the file is left as it was.
const QString Settings = QStringLiteral("Settings");
const QString KeySection = QStringLiteral("Additional_SearchKey");

bool HasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

TWriteResult Refused(const QString& path, const QString& why) {
    return {false, path + QStringLiteral(": ") + why};
}

// Why a line longer than the readers take (MaxCustomerLineLength) is refused before anything is
// written: it would be left out at the next start, with the edit that seemed saved.
QString TooLongToRead(const QString& line) {
    return QStringLiteral(
               "the line would be %1 characters long; a line of more than %2 characters is not read")
        .arg(line.size())
        .arg(MaxCustomerLineLength);
}

// The name of a name-value line (text before the first "=", trimmed); empty without "=".
QString LineName(const QString& line) {
    // A line without "=" yields an empty name and so never matches a part number or selected key
    // that is not empty.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

} // namespace

// Expects a line with "=": without one, the whole text would become both the key and field 1,
// which is why ReadSearchKeyFile passes only lines that have it. Missing fields at the end come
// out empty. "K1=100;A;;doc" gives key K1, part number 100, ident 1 A, an empty ident 2 and link
// doc.
TAddSearchKey ParseSearchKeyLine(const QString& line) {
    TAddSearchKey key;
    const qsizetype eq = line.indexOf(u'=');
    key.CustomerKey = line.left(eq);
    const QStringList fields = line.mid(eq + 1).split(u';');
    // Blanks around a field (typed after a ";") are no part of it.
    auto field = [&fields](int n) { return fields.value(n - 1).trimmed(); };
    key.PartNo = field(1);
    key.Ident1 = field(2);
    key.Ident2 = field(3);
    key.DocLink = field(4);
    key.Picture = field(5);
    key.Symbol = field(6);
    for (int i = 0; i < 4; ++i)
        key.AddInfo[size_t(i)] = field(7 + i);
    // Done after the split, so that the restored ";" cannot be taken for a field separator.
    key.AddInfo[3].replace(u'|', u';');
    return key;
}

// Ident 2 is tested first, so a key with ident 2 alone still keeps the empty place of ident 1
// between the bars.
QString SearchKeyComboItem(const TAddSearchKey& key) {
    if (!key.Ident2.isEmpty())
        return key.CustomerKey + QStringLiteral(" | ") + key.Ident1 + QStringLiteral(" | ") + key.Ident2;
    if (!key.Ident1.isEmpty())
        return key.CustomerKey + QStringLiteral(" | ") + key.Ident1;
    return key.CustomerKey;
}

TSearchKeyFile ReadSearchKeyFile(const TCustomerIni& ini) {
    TSearchKeyFile file;
    file.Loaded = true;
    file.Legend = ini.ReadString(Settings, QStringLiteral("AdditionalSearchDescription"));
    file.FastTypeMode = ini.ReadBool(Settings, QStringLiteral("ShowFastType"), false);
    file.ShowInTree = ini.ReadBool(Settings, QStringLiteral("ShowInTree"), true);
    file.Documentation = ini.ReadString(Settings, QStringLiteral("Documentation"));
    file.Colour = ini.ReadColourOr(Settings, QStringLiteral("Color"), 0x0000FFFF);
    file.BackColour = ini.ReadColourOr(Settings, QStringLiteral("BackColor"), 0x00CEFFFF);
    file.ColumnWidth1 = ini.ReadInteger(Settings, QStringLiteral("ColumnWidth1"), 150);
    file.ColumnWidth2 = ini.ReadInteger(Settings, QStringLiteral("ColumnWidth2"), 250);
    QStringList lines;
    for (const QString& line : ini.SectionLines(KeySection))
        if (line.contains(u'='))
            lines.append(line);
    // Whole lines are compared, so lines with the same key are ordered by their fields. The stable
    // sort leaves lines that differ only in case in file order, which keeps the order of keys the
    // same on every start.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& line : lines) {
        TAddSearchKey key = ParseSearchKeyLine(line);
        file.ComboItems.append(SearchKeyComboItem(key));
        if (file.FastTypeMode && !key.Ident2.isEmpty())
            file.TwoLinePartNos.append(key.PartNo);
        // The move comes last because the combo item and the two-line list above still read the
        // key. One combo item and one key per line keep both lists aligned by index.
        file.Keys.push_back(std::move(key));
    }
    return file;
}

// Without a matching file, or when loading fails, the result is a default one with `Loaded` false;
// only the failed load leaves an error message. Long lines left out are reported, but the
// remaining keys are still used.
TSearchKeyFile LoadSearchKeys(const TCustomerSources& sources, TLoadMessages& messages) {
    const QStringList names = FindDataFiles(sources.DataFolder, QStringLiteral("AdditionalSearchkey*.txt"));
    if (names.isEmpty())
        return {};
    TCustomerIni ini;
    QString error;
    if (!ini.Load(DataFilePath(sources.DataFolder, names.first()), &error)) {
        messages.Errors.append(error);
        return {};
    }
    SayLongLinesLeftOut(ini.LongLinesLeftOut(), names.first(), messages.Errors);
    if (auto notice = ExpiryNoticeOf(ini, names.first(), sources.DataFolder, sources.Today))
        messages.Notices.push_back(*notice);
    TSearchKeyFile file = ReadSearchKeyFile(ini);
    file.FileName = names.first();
    return file;
}

// Looks the key up by the row's type code, not by its part number; the result is empty when no key
// has that type code.
QString TCustomerKeys::CustomerKeyForRow(const TProductNodeData& row) const {
    const TAddSearchKey* key = keys_.FirstKeyOfType(row.TypeCode);
    return key ? key->CustomerKey : QString();
}

QString TCustomerKeys::PartNoForCustomerKey(const QString& text) const {
    const TAddSearchKey* key = keys_.FirstKeyNamed(text);
    return key ? key->PartNo : QString();
}

// Only articles of kind F or X get key rows. Rows are appended to `keyRows`, so what the caller
// has collected there before stays.
void AppendCustomerKeyRows(const TProductNodeData& article, const TAddSearchKeyList& keys, bool fastTypeMode,
                           std::vector<TProductNodeData>& keyRows) {
    if (article.Kind != u"F" && article.Kind != u"X")
        return;
    for (const TAddSearchKey* found : keys.KeysOf(article.PartNo)) {
        const TAddSearchKey& key = *found;
        // Ident 1 is the start of the row's type code, so a key without it has nothing to show as
        // a row.
        if (key.Ident1.isEmpty())
            continue;
        // Starts as a copy of the article, so whatever the key does not set below is the article's
        // own.
        TProductNodeData row = article;
        row.TypeCode = key.Ident2.isEmpty() ? key.Ident1 : key.Ident1 + QStringLiteral(" | ") + key.Ident2;
        // The catalogue status without the core-range mark.
        row.Status = article.Kind.isEmpty() ? QStringLiteral("W") : article.Kind;
        // All four texts are replaced, even by empty ones, unlike the picture, which stays the
        // article's when the key names none.
        for (size_t n = 0; n < 4; ++n)
            row.AddInfo[n] = key.AddInfo[n];
        // Changes only the copy; the article's own kind, which the status above is taken from, is
        // untouched.
        if (fastTypeMode)
            row.Kind = QStringLiteral("T");
        if (!key.Picture.isEmpty())
            row.PictureId = key.Picture;
        keyRows.push_back(std::move(row));
    }
}

// Field 10 keeps its ";" here although the line stores "|", because ParseSearchKeyLine turns it
// back on reading. The fields are not checked here; that is the work of SearchKeyLine.
TAddSearchKey SearchKeyOfEdit(const TSearchKeyEdit& edit) {
    TAddSearchKey key;
    key.CustomerKey = edit.Key.trimmed();
    key.PartNo = edit.Fields[0];
    key.Ident1 = edit.Fields[1];
    key.Ident2 = edit.Fields[2];
    key.DocLink = edit.Fields[3];
    key.Picture = edit.Fields[4];
    key.Symbol = edit.Fields[5];
    for (size_t i = 0; i < 4; ++i)
        key.AddInfo[i] = edit.Fields[6 + i];
    return key;
}

// Builds the line in the order ParseSearchKeyLine splits it. `why` is written without a null
// check, so the caller must pass a string; it is set only on a refusal.
std::optional<QString> SearchKeyLine(const TSearchKeyEdit& edit, QString* why) {
    const auto refuse = [why](const QString& reason) {
        *why = reason;
        return std::nullopt;
    };
    const auto named = [](const QString& caption, const QString& otherwise) {
        return caption.trimmed().isEmpty() ? otherwise
                                           : QStringLiteral("the field \"%1\"").arg(caption.trimmed());
    };
    const QString key = edit.Key.trimmed();
    // Each of these would make the line read back as something else: a "=" would end the key
    // early, a leading "[" looks like a section header, a leading ";" like a comment, and a line
    // break would split the entry in two.
    if (key.isEmpty() || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') ||
        HasLineBreak(key))
        return refuse(QStringLiteral("%1 (\"%2\") cannot be written (empty, or holding \"=\", a line "
                                     "break, or beginning with \"[\" or \";\")")
                          .arg(named(edit.KeyCaption, QStringLiteral("the key")), key));
    const auto fieldName = [&edit, &named](size_t i) {
        return named(edit.Captions[i], QStringLiteral("field %1").arg(i + 1));
    };
    QString line = key + u'=';
    for (size_t i = 0; i < edit.Fields.size(); ++i) {
        QString field = edit.Fields[i];
        if (HasLineBreak(field))
            return refuse(QStringLiteral("%1 holds a line break").arg(fieldName(i)));
        // Index 9 is field 10, the only one where ";" is allowed, as it can be stored as "|". In
        // an earlier field a ";" would push every following field one place on: "A;B" as ident 1
        // would read back as ident 1 A and ident 2 B.
        if (i == 9)
            field.replace(u';', u'|');
        else if (field.contains(u';'))
            return refuse(QStringLiteral("%1 (\"%2\") holds \";\"").arg(fieldName(i), field));
        line += (i ? QStringLiteral(";") : QString()) + field;
    }
    // Measured on the finished line, since key, "=" and separators count too. A line of exactly
    // the limit still passes.
    if (line.size() > MaxCustomerLineLength)
        return refuse(TooLongToRead(line));
    return line;
}

// The new line is built and checked before the file is opened, so an edit that cannot be written
// never touches it. The edit may carry a changed key: the old line is found by `selectedKey`, and
// the whole line is replaced.
TWriteResult WriteSearchKeyLine(const QString& path, const TSearchKeyEdit& edit, const QString& selectedKey,
                                const TFileWriter& writer) {
    QString why;
    const std::optional<QString> keyLine = SearchKeyLine(edit, &why);
    if (!keyLine)
        return Refused(path, why);
    const QString& line = *keyLine;
    TCustomerTextFile file;
    QString error;
    if (!file.Load(path, &error))
        return {false, error};
    if (!file.CanEncode(line))
        return Refused(path, QStringLiteral("the file's encoding cannot hold \"%1\"").arg(line));
    // Stays -1 when no key is selected or its line is gone, which leads to adding the line.
    qsizetype target = -1;
    if (!selectedKey.isEmpty())
        for (const qsizetype i : file.SectionBody(KeySection))
            if (LineName(file.Lines[i]) == selectedKey) {
                // The first matching line is taken, so further lines with the same key stay as
                // they are.
                target = i;
                break;
            }
    if (target >= 0)
        file.Lines[target] = line;
    else
        file.AppendToSection(KeySection, line);
    if (!file.Save(path, &error, writer))
        return {false, error};
    return {true, {}};
}

// Makes the file agree with `member` whatever it held before: adding a listed number adds no
// second line, and removing an unlisted one changes no line. The file is saved in these cases too.
TWriteResult WriteFilterMembership(const QString& path, const QString& partNo, bool member,
                                   const TFileWriter& writer) {
    TCustomerTextFile file;
    QString error;
    if (!file.Load(path, &error))
        return {false, error};
    if (!file.CanEncode(partNo))
        return Refused(path, QStringLiteral("the file's encoding cannot hold \"%1\"").arg(partNo));
    const QString section = QStringLiteral("PartNumbers");
    const QList<qsizetype> body = file.SectionBody(section);
    bool present = false;
    // From the end, so that a removal leaves the indexes before it as they were.
    for (auto i = body.crbegin(); i != body.crend(); ++i) {
        // Case and blanks around the line are ignored in the comparison, so an entry typed as
        // "ab1" counts as "AB1".
        if (file.Lines[*i].trimmed().compare(partNo, Qt::CaseInsensitive) != 0)
            continue;
        if (member)
            present = true;
        else
            file.RemoveLine(*i);
    }
    if (member && !present)
        file.AppendToSection(section, partNo);
    if (!file.Save(path, &error, writer))
        return {false, error};
    return {true, {}};
}

// The value is stored the way the file's flags demand, and the checks on length and encoding are
// made on that stored form, not on the typed value.
TWriteResult WriteAddInfoValue(const QString& path, const QString& partNo, const QString& value,
                               const TCustomerCodes& codes, const TFileWriter& writer) {
    if (HasLineBreak(value))
        return Refused(path, QStringLiteral("the value holds a line break"));
    TCustomerTextFile file;
    QString error;
    if (!file.Load(path, &error))
        return {false, error};
    // Read from the lines just loaded, so that the new value is scrambled in the same mode as the
    // entries beside it.
    const TScrambleFlags flags = TScrambleFlags::Read(TCustomerIni::FromLines(file.Lines));
    const TCellKey key = CellKey(flags, codes, partNo);
    if (key.Unreadable)
        return Refused(path,
                       QStringLiteral("the file is scrambled for other users; this user cannot write it"));
    QString stored = value;
    // Without a key the value is stored in plain text. With one, a character that has no 8-bit
    // form would be lost for good, so the value is refused instead.
    if (key.Key) {
        bool lossless = true;
        stored = scrambling::ScrambleText(value, *key.Key, &lossless);
        if (!lossless)
            return Refused(path, QStringLiteral("\"%1\" has a character without an 8-bit form").arg(value));
    }
    const QString line = partNo + u'=' + stored;
    if (line.size() > MaxCustomerLineLength)
        return Refused(path, TooLongToRead(line));
    if (!file.CanEncode(line))
        return Refused(path, QStringLiteral("the file's encoding cannot hold \"%1\"").arg(line));
    const QString section = QStringLiteral("Additional_Information");
    bool replaced = false;
    // No break here: when the part number is listed more than once, every line gets the value, so
    // no old value is left for a reader to find. The name must match exactly, case included.
    for (const qsizetype i : file.SectionBody(section))
        if (LineName(file.Lines[i]) == partNo) {
            file.Lines[i] = line;
            replaced = true;
        }
    if (!replaced)
        file.AppendToSection(section, line);
    if (!file.Save(path, &error, writer))
        return {false, error};
    return {true, {}};
}

} // namespace zembrix
