#include "core/catalogue/catalogue.h"

#include "core/catalogue/catalogue_fixed_data.h"
#include "core/text/string_routines.h"

#include <QDir>
#include <QFile>

namespace zembrix {

// --- TCatalogueFolder ------------------------------------------------------------------------

TCatalogueFolder::TCatalogueFolder(QString path) : path_(std::move(path)) {
    const QDir dir(path_);
    for (const QString& name : dir.entryList(QDir::Files))
        files_.insert(name.toCaseFolded(), name);
}

bool TCatalogueFolder::Contains(const QString& name) const {
    return files_.contains(name.toCaseFolded());
}

std::optional<QByteArray> TCatalogueFolder::Read(const QString& name) const {
    const auto it = files_.constFind(name.toCaseFolded());
    if (it == files_.constEnd())
        return std::nullopt;
    QFile file(path_ + u'/' + it.value());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString EmbeddedCatalogueFolder() {
    return QStringLiteral(":/catalogue");
}

// --- Loading ---------------------------------------------------------------------------------

namespace {

TCatalogueColumn Load(const TCatalogueFolder& folder, const QString& name) {
    std::optional<QByteArray> bytes = folder.Read(name);
    if (!bytes)
        throw ECatalogueError(
            QStringLiteral("The catalogue column \"%1\" is missing in \"%2\".").arg(name, folder.Path()));
    return TCatalogueColumn::FromBytes(*bytes);
}

TCatalogueColumn Load(const TCatalogueFolder& folder, const char* name) {
    return Load(folder, QString::fromLatin1(name));
}

} // namespace

void TCatalogue::LoadStartColumns(const TCatalogueFolder& folder) {
    PartNoList = Load(folder, "PARTNO_");
    for (int i = 0; i < RegionCount; ++i)
        RegionArticles[i] = Load(folder, QStringLiteral("ARTICLES_") + QLatin1String(RangeRegionNames[i]));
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
        CoreRangeLists[i] = Load(folder, QStringLiteral("LFP_") + QLatin1String(RegionNames[i]));
    AccLinkArticles = Load(folder, "AccDataLinkToAccArticleIDListZB");
    AccGroupIds = Load(folder, "AccGroupID");
    AccTexts = Load(folder, "AccTXT");
    TwoLineIdentCodes = Load(folder, "ZweiZeiligerIDCode");
    for (const char* partNo : TwoLineIdentCodeFixedPartNos)
        TwoLineIdentCodes.Append(QString::fromLatin1(partNo));
    IdentCodeStarts = Load(folder, "LBStartIDCode");
    for (const char* start : IdentCodeStartsAppended)
        IdentCodeStarts.Append(QString::fromLatin1(start));
    ProductStrings = Load(folder, "ProductStrings");
    OutdatedProducts = Load(folder, "OUTDATEDPRODUCTS");
    outdatedPartNos_.clear();
    outdatedIndexed_ = false;
    englishDesignationRows_.clear();
    englishIndexed_ = false;

    // The four stroke-limit columns become one record per article line; the header line
    // ("partnoAsString", ...) names no part number and is left out.
    const TCatalogueColumn units = Load(folder, "UNITID");
    const TCatalogueColumn maxima = Load(folder, "VALMAX");
    const TCatalogueColumn minima = Load(folder, "VALMIN");
    const TCatalogueColumn partNos = Load(folder, "X_PARTNO");
    XLengthInfos.clear();
    xLengthIndex_.clear();
    XLengthInfos.reserve(std::max<qsizetype>(0, partNos.Count() - 1));
    for (qsizetype i = 1; i < partNos.Count(); ++i)
        XLengthInfos.push_back({partNos.Line(i), minima.Line(i), maxima.Line(i), units.Line(i)});
    for (qsizetype i = qsizetype(XLengthInfos.size()) - 1; i >= 0; --i) // backwards: the first entry wins
        xLengthIndex_.insert(XLengthInfos[i].PartNo, i);
}

void TCatalogue::LoadAll(const TCatalogueFolder& folder) {
    LoadStartColumns(folder);
    LoadRemainingColumns(folder);
}

// --- Lookups ---------------------------------------------------------------------------------

qsizetype TCatalogue::DesignationBlockLength() const {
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
    if (!englishIndexed_) {
        englishDesignationRows_.clear();
        const qsizetype first = (EnglishDesignationBlock - 1) * blockLength;
        for (qsizetype row = blockLength - 1; row >= 0; --row) // backwards: the first row wins
            englishDesignationRows_.insert(ProductStrings.Line(first + row), row);
        englishIndexed_ = true;
    }
    const auto it = englishDesignationRows_.constFind(englishDesignation);
    if (it == englishDesignationRows_.constEnd())
        return englishDesignation;
    return ProductStrings.Line((block - 1) * blockLength + it.value());
}

QString TCatalogue::GetAccessoryGroupCaption(const QString& groupId, int captionColumn) const {
    const qsizetype g = AccGroupIds.IndexOf(groupId);
    // Line 0 of the group column is its header; a caption column outside 1..26 belongs to
    // another group.
    if (g < 1 || captionColumn < 1 || captionColumn > CaptionLanguageCount)
        return QStringLiteral("Error");
    const qsizetype line = (g - 1) * CaptionLanguageCount + captionColumn;
    if (line >= AccTexts.Count())
        return QStringLiteral("Error");
    return AccTexts.Line(line);
}

bool TCatalogue::IsOutdatedPartNo(const QString& partNo) const {
    if (!outdatedIndexed_) {
        outdatedPartNos_.reserve(OutdatedProducts.Count());
        for (const QString& line : OutdatedProducts.Lines())
            outdatedPartNos_.insert(GetToken(line, QStringLiteral(";"), 1));
        outdatedIndexed_ = true;
    }
    return outdatedPartNos_.contains(partNo);
}

const TXLengthInfo* TCatalogue::FindXLengthInfo(const QString& partNo) const {
    const auto it = xLengthIndex_.constFind(partNo);
    return it == xLengthIndex_.constEnd() ? nullptr : &XLengthInfos[it.value()];
}

std::optional<QStringList> TCatalogue::LoadResourceIni(const TCatalogueFolder& folder, const QString& name) {
    std::optional<QByteArray> bytes = folder.Read(name);
    if (!bytes)
        return std::nullopt;
    return TCatalogueColumn::FromBytes(*bytes).Lines();
}

} // namespace zembrix
