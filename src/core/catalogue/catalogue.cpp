/*
 * Reads the catalogue from a folder of column files and answers lookups on it. TCatalogueFolder
 * finds the files, the Load and LoadLater helpers turn their bytes into columns or stored readers,
 * and a missing column ends loading with ECatalogueError. Loading has two steps, start columns and
 * then the rest, run either in place or on the worker of TCatalogueLoadAhead, which hands each
 * result over through a promise. The lookups join columns by line number, so the line order of
 * related columns must match. Several indexes are built at the first lookup and hold only line
 * numbers, so loading their columns again must reset them.
 */
#include "core/catalogue/catalogue.h"

#include "core/catalogue/product_list.h"

#include "core/catalogue/catalogue_fixed_data.h"
#include "core/platform/file_reading.h"
#include "core/text/string_routines.h"
#include "core/text/text_lines.h"

#include <QDir>
#include <QResource>

namespace zembrix {

// --- TCatalogueFolder ------------------------------------------------------------------------

TCatalogueFolder::TCatalogueFolder(QString path) : path_(std::move(path)) {
    // The folder is listed once, here; a file added later is not found. The map keeps the real
    // file name beside the folded one, because resource paths and many file systems distinguish
    // case when the file is opened.
    const QDir dir(path_);
    for (const QString& name : dir.entryList(QDir::Files))
        files_.insert(name.toCaseFolded(), name);
}

std::optional<QByteArray> TCatalogueFolder::Read(const QString& name) const {
    const auto it = files_.constFind(name.toCaseFolded());
    if (it == files_.constEnd())
        return std::nullopt;
    return ReadFileBytes(path_ + u'/' + it.value());
}

std::optional<std::function<QByteArray()>> TCatalogueFolder::ReadLater(const QString& name) const {
    const auto it = files_.constFind(name.toCaseFolded());
    if (it == files_.constEnd())
        return std::nullopt;
    const QString path = path_ + u'/' + it.value();
    // A leading ":" marks a Qt resource path.
    if (path.startsWith(u':')) {
        // Embedded: the resource stays where the program holds it until it is read; it cannot
        // go away while the program runs.
        if (!QResource(path).isValid())
            return std::nullopt;
        // The reader has no way to report a failure, so a failed read gives empty bytes and thus
        // an empty column.
        return [path] { return ReadFileBytes(path).value_or(QByteArray()); };
    }
    // A file on disk could change or vanish before its first use, so its bytes are taken now and a
    // failure still shows at loading.
    std::optional<QByteArray> bytes = Read(name);
    if (!bytes)
        return std::nullopt;
    return [bytes = std::move(*bytes)] { return bytes; };
}

QString EmbeddedCatalogueFolder() {
    return QStringLiteral(":/catalogue");
}

// --- Loading ---------------------------------------------------------------------------------

namespace {

// Returns the error instead of throwing it, so that the throw stays visible in the callers.
ECatalogueError MissingColumn(const TCatalogueFolder& folder, const QString& name) {
    return ECatalogueError(
        QStringLiteral("The catalogue column \"%1\" is missing in \"%2\".").arg(name, folder.Path()));
}

TCatalogueColumn Load(const TCatalogueFolder& folder, const QString& name) {
    std::optional<QByteArray> bytes = folder.Read(name);
    if (!bytes)
        throw MissingColumn(folder, name);
    return TCatalogueColumn::FromBytes(*bytes);
}

TCatalogueColumn Load(const TCatalogueFolder& folder, const char* name) {
    return Load(folder, QString::fromLatin1(name));
}

// Reports a missing column at once, as Load does, although the text is decoded later.
void LoadLater(TDeferredColumn& column, const TCatalogueFolder& folder, const QString& name) {
    auto source = folder.ReadLater(name);
    if (!source)
        throw MissingColumn(folder, name);
    column.Defer(std::move(*source));
}

void LoadLater(TDeferredColumn& column, const TCatalogueFolder& folder, const char* name) {
    LoadLater(column, folder, QString::fromLatin1(name));
}

} // namespace

// Column() calls this only while a reader is set. Moving the reader out first marks the column as
// decoded, and the bytes it may hold are released when this returns.
void TDeferredColumn::Decode() const {
    const std::function<QByteArray()> source = std::exchange(source_, nullptr);
    column_ = TCatalogueColumn::FromBytes(source());
}

// "PARTNO_" is decoded at once because the article count depends on it. The region memberships are
// derived from the columns replaced here, so they are emptied and built again on demand.
void TCatalogue::LoadStartColumns(const TCatalogueFolder& folder) {
    PartNoList = Load(folder, "PARTNO_");
    for (int i = 0; i < RegionCount; ++i)
        LoadLater(RegionArticles[i], folder, QStringLiteral("ARTICLES_") + QLatin1String(RangeRegionNames[i]));
    for (auto& membership : regionMembership_)
        membership = {};
}

void TCatalogue::TakeStartColumns(TCatalogue&& loaded) {
    PartNoList = std::move(loaded.PartNoList);
    RegionArticles = std::move(loaded.RegionArticles);
    // The memberships come from these two alone: any already built go with them.
    regionMembership_ = std::move(loaded.regionMembership_);
}

// Works by a detour: this catalogue's start columns go into `loaded`, then `loaded` replaces the
// whole object. Without the first move, the assignment would overwrite the part numbers and region
// lists with the ones in `loaded`. A new member is carried over by itself, unless it belongs to
// the start step; then TakeStartColumns must move it too.
void TCatalogue::TakeRemainingColumns(TCatalogue&& loaded) {
    loaded.TakeStartColumns(std::move(*this));
    *this = std::move(loaded);
}

void TCatalogue::LoadRemainingColumns(const TCatalogueFolder& folder) {
    AccArticleLinks = Load(folder, "AccDataArticleIDtoLink");
    BnnIdList = Load(folder, "BNN_ID");
    TypeList = Load(folder, "TYPE_");
    PackingUnitList = Load(folder, "PACKINGUNIT_");
    SortTypeList = Load(folder, "SORTTYPE_");
    BtnList = Load(folder, "BTN_");
    PicList = Load(folder, "PIC_");
    SymList = Load(folder, "SYM_");
    GroupIdList = Load(folder, "XYNO_");
    TreeNodes = Load(folder, "TREENODES_");
    ShopNodeIds = Load(folder, "ZunNodeID");
    NodePics = Load(folder, "NodePIC");
    NodeNames = Load(folder, "NodeNames");
    for (int i = 0; i < 5; ++i)
        TreeNodeColumns[i] = Load(folder, QStringLiteral("TreeNode%1").arg(i + 1));
    DrillTemplatePartNos = Load(folder, "PartNoDrillTemplate");
    IdentCodeToolPartNos = Load(folder, "PartNoIDCodeTool");
    RelDatasheetPartNos = Load(folder, "RelDataSheet");
    OutdatedCadPartNos = Load(folder, "OUTDATED_CAD");
    PriceUsers = Load(folder, "PRICEUSERS");
    AppPortalPartNos = Load(folder, "PartNo_Tovrane");
    for (int i = 0; i < RegionCount; ++i)
        LoadLater(CoreRangeLists[i], folder, QStringLiteral("LFP_") + QLatin1String(RegionNames[i]));
    LoadLater(AccLinkArticles, folder, "AccDataLinkToAccArticleIDListZB");
    LoadLater(AccGroupIds, folder, "AccGroupID");
    LoadLater(AccTexts, folder, "AccTXT");
    TwoLineIdentCodes = Load(folder, "ZweiZeiligerIDCode");
    // Appended after the load, since Load replaces the whole column.
    for (const char* partNo : TwoLineIdentCodeFixedPartNos)
        TwoLineIdentCodes.Append(QString::fromLatin1(partNo));
    IdentCodeStarts = Load(folder, "LBStartIDCode");
    for (const char* start : IdentCodeStartsAppended)
        IdentCodeStarts.Append(QString::fromLatin1(start));
    ProductStrings = Load(folder, "ProductStrings");
    LoadLater(OutdatedProducts, folder, "OUTDATEDPRODUCTS");
    // Both indexes hold line numbers of the columns just replaced. Clearing them and their flags
    // makes the next lookup build them afresh; IsOutdatedPartNo relies on this, as it does not
    // clear its index itself.
    outdatedPartNos_.Clear();
    outdatedIndexed_ = false;
    englishDesignationRows_.Clear();
    englishIndexed_ = false;

    // The four stroke-limit columns become one record per article line; the header line
    // ("partnoAsString", ...) names no part number and is left out.
    strokeColumns_ = {Load(folder, "UNITID"), Load(folder, "VALMAX"), Load(folder, "VALMIN"),
                      Load(folder, "X_PARTNO")};
    // The names follow the order of the loads above, whereas the records below are filled in the
    // order part number, minimum, maximum, unit. Changing one order means changing the other.
    const auto& [units, maxima, minima, partNos] = strokeColumns_;
    XLengthInfos.clear();
    xLengthIndex_.Clear();
    // An empty column gives 0 - 1 = -1, which would become a huge size when converted to unsigned;
    // the lower bound of 0 prevents that.
    XLengthInfos.reserve(std::max<qsizetype>(0, partNos.Count() - 1));
    for (qsizetype i = 1; i < partNos.Count(); ++i)
        XLengthInfos.push_back({partNos.Line(i), minima.Line(i), maxima.Line(i), units.Line(i)});
    // Indexed only once the records are complete, because the index stores positions and reads
    // each part number back from XLengthInfos.
    xLengthIndex_.Reserve(XLengthInfos.size());
    for (size_t i = 0; i < XLengthInfos.size(); ++i) // the first entry of a part number wins
        xLengthIndex_.Insert(quint32(i), [this](quint32 e) { return QStringView(XLengthInfos[e].PartNo); });
}

// The one list of deferred columns, used for decoding and for the memory count; a new deferred
// column must be added here. With eight regions it has 4 + 8 + 8 = 20 entries. The pointers refer
// to members of this object and must not outlive it.
std::vector<const TDeferredColumn*> TCatalogue::DeferredColumns() const {
    std::vector<const TDeferredColumn*> columns{&AccLinkArticles, &AccGroupIds, &AccTexts, &OutdatedProducts};
    for (const auto* lists : {&RegionArticles, &CoreRangeLists})
        for (const TDeferredColumn& column : *lists)
            columns.push_back(&column);
    return columns;
}

void TCatalogue::DecodeDeferredColumns() const {
    // Column() is called for its effect alone: it decodes a column that still has its reader.
    for (const TDeferredColumn* column : DeferredColumns())
        column->Column();
}

void TCatalogue::LoadAll(const TCatalogueFolder& folder) {
    LoadStartColumns(folder);
    LoadRemainingColumns(folder);
    DecodeDeferredColumns();
}

// --- Loading ahead ---------------------------------------------------------------------------

TCatalogueLoadAhead::TCatalogueLoadAhead(QString folderPath) : folderPath_(std::move(folderPath)) {
    // Started in the constructor body, when the path, promises and futures that the thread uses
    // through `this` already exist.
    worker_ = std::thread([this] {
        // A failed start step fails both: the remaining columns are never asked for then.
        try {
            const TCatalogueFolder folder(folderPath_);
            TCatalogue start;
            start.LoadStartColumns(folder);
            // Read before the move, which leaves `start` without its columns.
            const qsizetype articles = start.ArticleCount();
            startPromise_.set_value(std::move(start));
            // The rows' memory, for every article (the most a build of the catalogue makes),
            // is put in place from now on: the first activation then asks for its range's rows.
            PrepareRowMemory(articles);
            // The start promise is already fulfilled here, and setting it again would throw, so a
            // failure of this step goes to the second promise alone.
            try {
                TCatalogue remaining;
                remaining.LoadRemainingColumns(folder);
                remainingPromise_.set_value(std::move(remaining));
            } catch (...) {
                remainingPromise_.set_exception(std::current_exception());
            }
        } catch (...) {
            startPromise_.set_exception(std::current_exception());
            remainingPromise_.set_exception(std::current_exception());
        }
    });
}

TCatalogueLoadAhead::~TCatalogueLoadAhead() {
    // The thread uses this object's members, and destroying a std::thread that is still joinable
    // ends the program. The wait lasts until both steps are done, even if nobody takes them.
    worker_.join();
}

void TCatalogueLoadAhead::TakeStartColumns(TCatalogue& catalogue) {
    // get() rethrows a failure of the worker in the calling thread and leaves the future empty,
    // hence the single call.
    catalogue.TakeStartColumns(start_.get());
}

void TCatalogueLoadAhead::TakeRemainingColumns(TCatalogue& catalogue) {
    catalogue.TakeRemainingColumns(remaining_.get());
}

// --- Lookups ---------------------------------------------------------------------------------

qsizetype TCatalogue::DesignationBlockLength() const {
    // Whole-number division: 3110 lines in 31 blocks give 100 per block, and the last 10 lines
    // belong to no block.
    return ProductStrings.Count() / DesignationLanguageCount;
}

QString TCatalogue::Designation(const QString& groupId, int block) const {
    const qsizetype k = BnnIdList.IndexOf(groupId);
    const qsizetype blockLength = DesignationBlockLength();
    // A group beyond the designation blocks has no designation of its own either.
    if (k < 0 || k >= blockLength)
        return QStringLiteral("XXX");
    return ProductStrings.Line((block - 1) * blockLength + k);
}

QString TCatalogue::TranslateOutdatedDesignation(const QString& englishDesignation, int block) const {
    const qsizetype blockLength = DesignationBlockLength();
    const qsizetype first = (EnglishDesignationBlock - 1) * blockLength;
    const auto englishRow = [&](quint32 row) { return ProductStrings.View(first + row); };
    if (!englishIndexed_) {
        englishDesignationRows_.Clear();
        englishDesignationRows_.Reserve(size_t(blockLength));
        for (qsizetype row = 0; row < blockLength; ++row) // the first row of a text wins
            englishDesignationRows_.Insert(quint32(row), englishRow);
        englishIndexed_ = true;
    }
    const quint32 row = englishDesignationRows_.Find(englishDesignation, englishRow);
    if (row == TExactTextIds::NoId)
        return englishDesignation;
    return ProductStrings.Line((block - 1) * blockLength + row);
}

QString TCatalogue::GetAccessoryGroupCaption(const QString& groupId, int captionColumn) const {
    const qsizetype g = AccGroupIds.IndexOf(groupId);
    // Line 0 of the group column is its header; a caption column outside 1..26 belongs to
    // another group.
    if (g < 1 || captionColumn < 1 || captionColumn > CaptionLanguageCount)
        return QStringLiteral("Error");
    const qsizetype line = (g - 1) * CaptionLanguageCount + captionColumn;
    // The caption column may be shorter than the group column calls for.
    if (line >= AccTexts.Count())
        return QStringLiteral("Error");
    return AccTexts.Line(line);
}

bool TCatalogue::IsOutdatedPartNo(const QString& partNo) const {
    // The part number is the line up to its first ";" (the whole line when it has none).
    const auto partNoOf = [this](quint32 i) {
        // A line "123;T;Name" yields "123". Building and searching the index must use this same
        // function, as the index stores only line numbers and gets the texts through it.
        const QStringView line = OutdatedProducts.View(i);
        const qsizetype end = line.indexOf(u';');
        return end < 0 ? line : line.left(end);
    };
    if (!outdatedIndexed_) {
        outdatedPartNos_.Reserve(size_t(OutdatedProducts.Count()));
        for (qsizetype i = 0; i < OutdatedProducts.Count(); ++i)
            outdatedPartNos_.Insert(quint32(i), partNoOf);
        outdatedIndexed_ = true;
    }
    return outdatedPartNos_.Find(partNo, partNoOf) != TExactTextIds::NoId;
}

// The pointer leads into XLengthInfos and is valid only until the stroke limits are loaded or
// replaced again.
const TXLengthInfo* TCatalogue::FindXLengthInfo(const QString& partNo) const {
    const quint32 i =
        xLengthIndex_.Find(partNo, [this](quint32 e) { return QStringView(XLengthInfos[e].PartNo); });
    return i == TExactTextIds::NoId ? nullptr : &XLengthInfos[i];
}

const std::vector<bool>& TCatalogue::RegionMembership(int region) const {
    // An empty vector means "not built yet". That is unambiguous because a filled "PARTNO_" always
    // gives at least one flag; with an empty one there is nothing to build. `region` is used as an
    // array index unchecked.
    std::vector<bool>& membership = regionMembership_[size_t(region)];
    if (!membership.empty() || PartNoList.IsEmpty())
        return membership;
    // The region's part numbers by their lines, then one pass over "PARTNO_": every line whose
    // text the list names is a member, duplicates too.
    const TCatalogueColumn& list = RegionArticles[size_t(region)];
    const auto listLine = [&list](quint32 i) { return list.View(i); };
    TExactTextIds members;
    members.Reserve(size_t(list.Count()));
    for (qsizetype i = 0; i < list.Count(); ++i)
        members.Insert(quint32(i), listLine);
    // The flags start as false and run parallel to "PARTNO_", header included, so flag r belongs
    // to line r.
    membership.resize(size_t(PartNoList.Count()));
    for (qsizetype r = 0; r < PartNoList.Count(); ++r)
        membership[size_t(r)] = members.Find(PartNoList.View(r), listLine) != TExactTextIds::NoId;
    return membership;
}

size_t TCatalogue::MemoryUsed() const {
    size_t bytes = 0;
    const auto add = [&bytes](const TCatalogueColumn& column) { bytes += column.MemoryUsed(); };
    add(PartNoList);
    // Asked directly and not through `add`, whose parameter would convert the deferred column and
    // thereby decode it just to measure it.
    for (const TDeferredColumn* column : DeferredColumns())
        bytes += column->MemoryUsed();
    for (const TCatalogueColumn* column :
         {&AccArticleLinks, &BnnIdList, &TypeList, &PackingUnitList, &SortTypeList, &BtnList, &PicList, &SymList,
          &GroupIdList, &TreeNodes, &ShopNodeIds, &NodePics, &NodeNames, &DrillTemplatePartNos,
          &IdentCodeToolPartNos, &RelDatasheetPartNos, &OutdatedCadPartNos, &PriceUsers, &AppPortalPartNos,
          &TwoLineIdentCodes, &IdentCodeStarts, &ProductStrings})
        add(*column);
    for (const TCatalogueColumn& column : TreeNodeColumns)
        add(column);
    for (const TCatalogueColumn& column : strokeColumns_)
        add(column);
    // Counts the records alone; their texts share the stroke columns added above.
    bytes += XLengthInfos.capacity() * sizeof(TXLengthInfo);
    return bytes + outdatedPartNos_.MemoryUsed() + englishDesignationRows_.MemoryUsed() +
           xLengthIndex_.MemoryUsed();
}

} // namespace zembrix
