// Product filters, visible part numbers, additional products and extra tree nodes.
#include "core/customer/product_files.h"

#include "core/catalogue/customer_file_scrambling.h"
#include "core/text/string_routines.h"

#include <QHash>

namespace zembrix {

namespace {

// Turns the customer's ini files into product filters, a set of visible part numbers, additional
// product rows and extra tree nodes. The loaders read through ReadIni and collect errors and
// notices in the caller's TLoadMessages, so a missing or unreadable file yields an empty result
// instead of stopping the load. Additional products stay text lines until Rows splits them into
// row data. Extra tree nodes take two steps: ReadExtraTreeNodes builds the nodes with their part
// numbers, then AddExtraTreeNodes writes the node ids into product rows that must already exist.
const QString Settings = QStringLiteral("Settings");

// Reads a customer file of the data folder; an unreadable file is reported and gives nullopt.
std::optional<TCustomerIni> ReadIni(const QString& dataFolder, const QString& name, TLoadMessages& messages) {
    TCustomerIni ini;
    QString error;
    if (!ini.Load(DataFilePath(dataFolder, name), &error)) {
        messages.Errors.append(error);
        return std::nullopt;
    }
    // Over-long lines are reported as errors, but the rest of the file is still used.
    SayLongLinesLeftOut(ini.LongLinesLeftOut(), name, messages.Errors);
    return ini;
}

// The set holds case-folded text, so a part number must be folded before it is looked up here.
// Duplicate lines fall together.
QSet<QString> FoldedLines(const QStringList& lines) {
    QSet<QString> set;
    for (const QString& line : lines)
        set.insert(line.toCaseFolded());
    return set;
}

TProductFilterFile ReadFilter(int n, const TCustomerIni& ini, const QString& fileName) {
    TProductFilterFile filter;
    TProductFilterInfo& info = filter.Info;
    info.Loaded = true;
    info.Caption =
        ini.ReadString(Settings, QStringLiteral("FilterDescriptionShort"), QStringLiteral("ERROR"));
    info.ShowInTree = ini.ReadBool(Settings, QStringLiteral("ShowInTree"), true);
    info.AllowEdit = ini.ReadBool(Settings, QStringLiteral("AllowEdit"), false);
    // Each text falls back on the one before, so the order of these reads matters: with only a
    // short description given, the long one and the hint repeat it, and with none given all three
    // read "ERROR".
    info.LongDescription = ini.ReadString(Settings, QStringLiteral("FilterDescriptionLong"), info.Caption);
    info.Hint = ini.ReadString(Settings, QStringLiteral("FilterHint"), info.LongDescription);
    // ReadColourOr keeps a mistyped colour from ending the load with an exception. The default is
    // red FF, green FF and blue 80, a light yellow.
    info.FontColor = ColorFromBgr(ini.ReadColourOr(Settings, QStringLiteral("Color"), 0x0080FFFF));
    info.BackColor = ColorFromBgr(ini.ReadColourOr(Settings, QStringLiteral("ColorBack"), 0x00000000));
    filter.Members = FoldedLines(ini.SectionLines(QStringLiteral("PartNumbers")));
    filter.FileName = fileName;
    // Only filter 9 reads these fields. A built-in filter comes without a file name and so gets no
    // label text.
    if (n == 9) {
        filter.ShowDescriptionOnImage =
            ini.ReadBool(Settings, QStringLiteral("FilterShowDescriptionOnImage"), false);
        filter.Link = ini.ReadString(Settings, QStringLiteral("FilterLink"));
        if (!fileName.isEmpty())
            filter.LabelText = info.Caption + u' ' + info.LongDescription + u' ';
    }
    return filter;
}

} // namespace

std::optional<TProductFilterFile> LoadProductFilter(int n, const QStringList& dataFiles,
                                                    const TCustomerSources& sources,
                                                    TLoadMessages& messages) {
    if (n < 1 || n > 9)
        return std::nullopt;
    const QString digit = QString::number(n);
    if (sources.Resource) {
        // A built-in filter wins: the data files are then not read, and no expiry notice is made.
        if (const std::optional<QByteArray> bytes = sources.Resource(QStringLiteral("PRODUCTFILTER") + digit))
            return ReadFilter(n, TCustomerIni::FromBytes(*bytes), QString());
    }
    std::optional<TProductFilterFile> result;
    // Every file with a matching name is read and may add its own errors and notices; the last one
    // that can be read gives the filter. An unreadable file leaves an earlier result standing.
    for (const QString& name : dataFiles) {
        if (!name.startsWith(QStringLiteral("ProductFilter") + digit, Qt::CaseInsensitive))
            continue;
        if (const std::optional<TCustomerIni> ini = ReadIni(sources.DataFolder, name, messages)) {
            if (auto notice = ExpiryNoticeOf(*ini, name, sources.DataFolder, sources.Today))
                messages.Notices.push_back(*notice);
            result = ReadFilter(n, *ini, name);
        }
    }
    return result;
}

// Callers must keep two results apart: nothing when the file is absent or unreadable, and an empty
// set when it was read but lists no part number, which hides every product.
std::optional<QSet<QString>> LoadVisiblePartNumbers(const QString& dataFolder, TLoadMessages& messages) {
    const QString name = FindDataFile(dataFolder, QStringLiteral("PartNumbers.txt"));
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<TCustomerIni> ini = ReadIni(dataFolder, name, messages);
    if (!ini)
        return std::nullopt;
    QSet<QString> visible = FoldedLines(ini->SectionLines(QStringLiteral("VisiblePartNumbers")));
    if (visible.isEmpty()) {
        // The file limits the range to nothing: said, or the list stands empty unexplained.
        TExpiryNotice notice;
        notice.Title = QStringLiteral("Please note");
        notice.Text = QStringLiteral("%1 lists no part number in a section [VisiblePartNumbers]; no product "
                                     "is shown.")
                          .arg(name) +
                      QStringLiteral("\r\n\r\n") + DataFilePath(dataFolder, name);
        messages.Notices.push_back(notice);
    }
    return visible;
}

TAdditionalProducts LoadAdditionalProducts(const TCustomerSources& sources, TLoadMessages& messages) {
    TAdditionalProducts products;
    const QStringList names = FindDataFiles(sources.DataFolder, QStringLiteral("AdditionalProducts*.txt"));
    if (names.isEmpty())
        return products;
    // Only the first file found is used; further matches are ignored.
    const std::optional<TCustomerIni> read = ReadIni(sources.DataFolder, names.first(), messages);
    if (!read)
        return products;
    const TCustomerIni& ini = *read;
    if (auto notice = ExpiryNoticeOf(ini, names.first(), sources.DataFolder, sources.Today))
        messages.Notices.push_back(*notice);
    // Set only once the file has been read, so the early returns above leave it at its default.
    products.Loaded = true;
    const TScrambleFlags flags = TScrambleFlags::Read(ini);
    const TCustomerCodes& codes = sources.Codes;
    // The third flag counts only for an internal user; either of the first two is enough alone.
    products.ProtectedAddProducts =
        flags.CryptedX || flags.DCryptedX || (flags.FCryptedX && codes.IsInternalUser);
    products.ShowInTree = ini.ReadBool(Settings, QStringLiteral("ShowInTree"), true);
    // Compared as text, so only "1" switches it on, whereas ReadBool would also take "2" as true.
    products.SortOnTop = ini.ReadString(Settings, QStringLiteral("SortOnTop"), QStringLiteral("0")) == u"1";
    for (int g = 1; g <= 10; ++g) {
        // Group 1 uses the bare key "Description", groups 2 to 10 use "Description2" to
        // "Description10". Group g is stored at index g - 1.
        const QString suffix = g == 1 ? QString() : QString::number(g);
        products.Captions[size_t(g - 1)] =
            ini.ReadString(Settings, QStringLiteral("Description") + suffix,
                           g == 1 ? QStringLiteral("!!Description Missing") : QString());
        products.BackColours[size_t(g - 1)] =
            ini.ReadColourOr(Settings, QStringLiteral("ColorBack") + suffix, 0x00A8A800);
        products.FontColours[size_t(g - 1)] =
            ini.ReadColourOr(Settings, QStringLiteral("ColorFont") + suffix, 0x00FFFF44);
    }
    // One key serves all lines of the file; without a key they are taken as they stand.
    const std::optional<quint16> key = ProductLineKey(flags, codes);
    for (const QString& line : ini.SectionLines(QStringLiteral("Additional_Products")))
        products.Lines.append(key ? scrambling::DescrambleText(line, *key) : line);
    return products;
}

std::vector<TProductNodeData> TAdditionalProducts::Rows(const QString& status, int sortBase,
                                                        const TAddInfoTable* addInfo) const {
    std::vector<TProductNodeData> rows;
    rows.reserve(size_t(Lines.size()));
    const QString sep = QStringLiteral(";");
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const QString& line = Lines[i];
        // Blanks around a field (typed after a ";") are no part of it.
        auto field = [&line, &sep](int n) { return GetToken(line, sep, n).trimmed(); };
        TProductNodeData row;
        row.PartNo = field(1);
        row.TypeCode = field(2);
        row.Designation = field(3);
        row.Status = status;
        row.PackingUnit = QStringLiteral("1");
        // Keeps the rows in file order: with a sortBase of 1000 the third line gets 1002.
        row.SortKey = qint32(sortBase + i);
        row.Kind = field(9);
        if (row.Kind.isEmpty())
            row.Kind = QStringLiteral("A");
        row.CatalogPdf = field(4);
        // The fourth field serves as both catalogue PDF and picture, as the eighth below serves as
        // both group and accessory links.
        row.PictureId = row.CatalogPdf;
        // A group outside 1 to 10 (or not a number) files the row under group 1.
        bool isInteger = false;
        const int group = field(5).toInt(&isInteger);
        // Groups 1 to 10 become the ids 9000 to 9009, so "3" gives 9002, while "12" or "abc" gives
        // 9000.
        row.TreeIds[0] = 8999 + (isInteger && group >= 1 && group <= 10 ? group : 1);
        row.DatasheetLink = field(6);
        row.SymbolId = field(7);
        row.GroupId = field(8);
        row.AccessoryLinks = row.GroupId;
        if (addInfo)
            for (int n = 1; n <= 9; ++n)
                row.AddInfo.Set(size_t(n - 1), addInfo->GetAddInfoValue(row.PartNo, n));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first line of [TreeNodes] is the caption of the root, and each later line "1.2=Caption" is a
// node placed by its outline number. NodeLines and Captions grow together, one entry for each line
// handled, so an index means the same line in both.
TExtraTreeNodes ReadExtraTreeNodes(const TCustomerIni& ini, TLoadMessages& messages) {
    TExtraTreeNodes nodes;
    nodes.Loaded = true;
    nodes.Colour = ini.ReadColourOr(Settings, QStringLiteral("Color"), 0x00FF901E);
    const QStringList lines = ini.SectionLines(QStringLiteral("TreeNodes"));
    // An entry reads "id;parent;X", where the X marks a node with children. The root is made even
    // when the section is empty, with an empty caption.
    nodes.NodeLines.append(QStringLiteral("8000;0;X"));
    nodes.Captions.append(lines.value(0));

    // The parts of a key, or none when it is not one to six numbers.
    auto parts = [](const QString& key) {
        // An empty key or "1..2" splits into an empty part, which is no number, so such a key
        // gives no parts.
        const QStringList split = key.split(u'.');
        if (split.size() > 6)
            return QStringList();
        for (const QString& part : split) {
            bool isInteger = false;
            part.toInt(&isInteger);
            if (!isInteger)
                return QStringList();
        }
        return split;
    };
    QHash<QString, qint32> idOfKey; // outline number -> node id
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The count left out includes the current line. Were the limit 100, a section of 103
        // lines, caption included, would stop at i = 101 and report 2.
        if (i > MaxExtraTreeNodes) {
            messages.Errors.append(
                QStringLiteral("AdditionalTreeNodes.txt: only %1 extra tree nodes are shown; "
                               "the %2 further lines are left out")
                    .arg(MaxExtraTreeNodes)
                    .arg(lines.size() - i));
            break;
        }
        const QString& line = lines[i];
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        const QStringList keyParts = parts(key);
        // The id follows the line's position, so a faulty line uses up its number too and the ids
        // of later nodes do not shift.
        const qint32 id = ExtraTreeNodeRoot + qint32(i);
        qint32 parent = -1;
        if (keyParts.size() == 1)
            parent = ExtraTreeNodeRoot;
        else if (!keyParts.isEmpty())
            parent = idOfKey.value(keyParts.mid(0, keyParts.size() - 1).join(u'.'), -1);
        // The placeholder keeps both lists in step with the lines. A faulty line is not entered in
        // idOfKey, so nodes below it become errors as well unless another line supplied that key.
        if (eq < 0 || parent < 0) {
            nodes.NodeLines.append(QStringLiteral("0;0;"));
            nodes.Captions.append(QStringLiteral("ERROR"));
            continue;
        }
        // When a number appears twice, later children hang under the later node.
        idOfKey.insert(keyParts.join(u'.'), id);
        bool hasChildren = false;
        if (i + 1 < lines.size()) {
            const QString next = lines[i + 1];
            const qsizetype nextEq = next.indexOf(u'=');
            // Only the next line is examined, and only its depth: "1=Pumps" followed by
            // "1.1=Small" compares 2 parts with 1 and marks the first as a parent.
            hasChildren = (nextEq < 0 ? next : next.left(nextEq)).split(u'.').size() > keyParts.size();
        }
        nodes.NodeLines.append(QStringLiteral("%1;%2;%3").arg(id).arg(parent).arg(hasChildren ? u"X" : u""));
        nodes.Captions.append(line.mid(eq + 1));
        // The part numbers of node "1.2" are the lines of the section [1.2]. Without that section
        // the node is kept with an empty list.
        nodes.Members.emplace_back(id, ini.SectionLines(key));
    }
    return nodes;
}

TExtraTreeNodes LoadExtraTreeNodes(const QString& dataFolder, TLoadMessages& messages) {
    const QString name = FindDataFile(dataFolder, QStringLiteral("AdditionalTreeNodes.txt"));
    if (name.isEmpty())
        return {};
    const std::optional<TCustomerIni> ini = ReadIni(dataFolder, name, messages);
    if (!ini)
        return {};
    return ReadExtraTreeNodes(*ini, messages);
}

void AddExtraTreeNodes(const TExtraTreeNodes& nodes, TProductNodes& rows) {
    if (nodes.Members.empty())
        return;
    // The first row of a part number receives the node ids, and further rows with the same number
    // stay unchanged. The pointers are borrowed from rows, which keeps ownership. Part numbers are
    // compared exactly here, case included.
    QHash<QString, TProductNode*> firstRow;
    for (const auto& node : rows)
        if (!firstRow.contains(node->Data.PartNo))
            firstRow.insert(node->Data.PartNo, node.get());
    for (const auto& [id, partNos] : nodes.Members) {
        for (const QString& partNo : partNos) {
            TProductNode* row = firstRow.value(partNo);
            // A part number that has no product row is passed over.
            if (!row)
                continue;
            std::array<qint32, 10>& ids = row->Data.TreeIds;
            // A zero marks a free slot. Slots 5 to 8 are filled first and slot 9 takes whatever
            // comes after, so with these free at the start a part listed in six nodes keeps the
            // first four and the sixth.
            size_t slot = 9;
            for (size_t s = 5; s < 9; ++s)
                if (ids[s] == 0) {
                    slot = s;
                    break;
                }
            ids[slot] = id;
        }
    }
}

} // namespace zembrix
