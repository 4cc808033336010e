#pragma once
// The embedded catalogue: every column the program reads, loaded in the two steps of start-up,
// and the small lookups on them. Each lookup goes through a hashed index, never a scan.
#include "core/base/program_error.h"
#include "core/catalogue/catalogue_column.h"
#include "core/catalogue/catalogue_fixed_data.h"

#include <QByteArray>
#include <QHash>
#include <array>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

namespace zembrix {

// A catalogue that cannot be read: a missing column.
class ECatalogueError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// A folder of catalogue columns, one file per column named after it: the embedded resources
// (":/catalogue") or a folder on disk. Column names compare without regard to case.
class TCatalogueFolder {
public:
    explicit TCatalogueFolder(QString path);
    const QString& Path() const { return path_; }
    // The column's bytes; nothing when the folder has no such column or it cannot be read.
    std::optional<QByteArray> Read(const QString& name) const;
    // The column's bytes for a later read: nothing when the folder has no such column or it
    // cannot be read now. An embedded column is left in the program as it is stored (compressed)
    // until the reader is called; a column on disk is read now and only its decoding waits.
    std::optional<std::function<QByteArray()>> ReadLater(const QString& name) const;

private:
    QString path_;
    QHash<QString, QString> files_; // case-folded column name -> file name
};

// The folder of the catalogue embedded in the program.
QString EmbeddedCatalogueFolder();

// Stroke limits of one part number.
struct TXLengthInfo {
    QString PartNo;
    QString Min; // "." decimal
    QString Max;
    QString Unit;
};

// The product ranges of the settings value "ProductRange": 2 world-wide, 3 to 10 one region.
enum class TProductRange {
    World = 2,
    DACH = 3,
    EMEA = 4,
    GCN = 5,
    IN = 6,
    NAM = 7,
    NAS = 8,
    SAM = 9,
    SEA = 10
};

// A column whose text is decoded on its first use, for the columns the start does not read:
// the catalogue checks at loading that the column is there (so that a missing one is reported
// when it is today) and keeps the means to read it. Reads as a TCatalogueColumn; a column
// assigned whole is used as it is.
class TDeferredColumn {
public:
    TDeferredColumn() = default;
    TDeferredColumn& operator=(TCatalogueColumn column) {
        column_ = std::move(column);
        source_ = nullptr;
        return *this;
    }
    // Keeps the reader of the column's bytes; the column is decoded at its first use.
    void Defer(std::function<QByteArray()> source) {
        column_.Clear();
        source_ = std::move(source);
    }

    const TCatalogueColumn& Column() const {
        if (source_) [[unlikely]]
            Decode();
        return column_;
    }
    operator const TCatalogueColumn&() const { return Column(); }
    // True once the column's text has been decoded (or was given whole).
    bool IsDecoded() const { return !source_; }

    const QStringList& Lines() const { return Column().Lines(); }
    qsizetype Count() const { return Column().Count(); }
    bool IsEmpty() const { return Column().IsEmpty(); }
    QString Line(qsizetype i) const { return Column().Line(i); }
    QStringView View(qsizetype i) const { return Column().View(i); }
    qsizetype IndexOf(QStringView value) const { return Column().IndexOf(value); }
    bool Contains(QStringView value) const { return Column().Contains(value); }
    // The bytes the decoded column holds; nothing before its first use.
    size_t MemoryUsed() const { return column_.MemoryUsed(); }

private:
    void Decode() const;

    mutable TCatalogueColumn column_;
    mutable std::function<QByteArray()> source_;
};

class TCatalogue {
public:
    // --- Loaded while the main window is created -------------------------------------------
    TCatalogueColumn PartNoList; // "PARTNO_": header, then one part number per article
    // "ARTICLES_" + RangeRegionNames[i]; each decoded on its first use, as the start reads one
    // region's list at most.
    std::array<TDeferredColumn, RegionCount> RegionArticles;

    // --- Loaded on the first activation --------------------------------------------------
    TCatalogueColumn AccArticleLinks; // "AccDataArticleIDtoLink"
    TCatalogueColumn BnnIdList; // "BNN_ID": product-group ids, line k = row k of every designation block
    TCatalogueColumn TypeList;  // "TYPE_"
    TCatalogueColumn PackingUnitList;                // "PACKINGUNIT_"
    TCatalogueColumn SortTypeList;                   // "SORTTYPE_"
    TCatalogueColumn BtnList;                        // "BTN_"
    TCatalogueColumn PicList;                        // "PIC_"
    TCatalogueColumn SymList;                        // "SYM_"
    TCatalogueColumn GroupIdList;                    // "XYNO_"
    TCatalogueColumn TreeNodes;                      // "TREENODES_": id;parent;flag
    TCatalogueColumn ShopNodeIds;                    // "ZunNodeID"
    TCatalogueColumn NodePics;                       // "NodePIC"
    TCatalogueColumn NodeNames;                      // "NodeNames": 26 captions per tree node
    std::array<TCatalogueColumn, 5> TreeNodeColumns; // "TreeNode1" to "TreeNode5", no header
    TCatalogueColumn DrillTemplatePartNos;           // "PartNoDrillTemplate"
    TCatalogueColumn IdentCodeToolPartNos;           // "PartNoIDCodeTool"
    TCatalogueColumn RelDatasheetPartNos;            // "RelDataSheet"
    TCatalogueColumn OutdatedCadPartNos;             // "OUTDATED_CAD"
    TCatalogueColumn PriceUsers;                     // "PRICEUSERS": needed once at start-up, then cleared
    TCatalogueColumn AppPortalPartNos;               // "PartNo_Tovrane"
    // "LFP_" + RegionNames[i]; each decoded on its first use (the start reads the user's region's).
    std::array<TDeferredColumn, RegionCount> CoreRangeLists;
    // The accessory columns and the phased-out products are decoded on their first use.
    TDeferredColumn AccLinkArticles;        // "AccDataLinkToAccArticleIDListZB": group,partno,partno...
    TDeferredColumn AccGroupIds;            // "AccGroupID"
    TDeferredColumn AccTexts;               // "AccTXT": 26 captions per accessory group
    TCatalogueColumn TwoLineIdentCodes;     // "ZweiZeiligerIDCode" and the two fixed part numbers
    TCatalogueColumn IdentCodeStarts;       // "LBStartIDCode" and the five fixed beginnings
    TCatalogueColumn ProductStrings;        // designations: 31 blocks of equal length
    TDeferredColumn OutdatedProducts;       // "OUTDATEDPRODUCTS": partno;type;English designation
    std::vector<TXLengthInfo> XLengthInfos; // from "X_PARTNO", "VALMIN", "VALMAX", "UNITID"

    // Loads "PARTNO_" and the eight "ARTICLES_" lists (decoded on first use). Throws ECatalogueError
    // for a missing column.
    void LoadStartColumns(const TCatalogueFolder& folder);
    // Loads every other column in start-up order; the deferred ones are only checked and decoded
    // on their first use. Throws ECatalogueError for a missing column.
    void LoadRemainingColumns(const TCatalogueFolder& folder);
    // The columns of LoadStartColumns, moved from a catalogue that loaded them.
    void TakeStartColumns(TCatalogue&& loaded);
    // The columns of LoadRemainingColumns, moved from a catalogue that loaded them; this
    // catalogue's start columns stay.
    void TakeRemainingColumns(TCatalogue&& loaded);
    // Decodes the deferred columns now.
    void DecodeDeferredColumns() const;
    // Both steps and the deferred columns: the whole catalogue in memory.
    void LoadAll(const TCatalogueFolder& folder);

    // Number of articles: the lines of "PARTNO_" after its header.
    qsizetype ArticleCount() const { return PartNoList.Count() > 0 ? PartNoList.Count() - 1 : 0; }
    // Lines per designation block: line count of "ProductStrings" / 31.
    qsizetype DesignationBlockLength() const;

    // The designation of a product group in designation block `block` (1 to 31); "XXX" when
    // the group id is not in "BNN_ID".
    QString Designation(const QString& groupId, int block) const;
    // A phased-out product's English designation in designation block `block`: the first row of
    // the English block with exactly this text gives the row; unchanged when there is none.
    QString TranslateOutdatedDesignation(const QString& englishDesignation, int block) const;

    // The caption of an accessory group in caption column `captionColumn` (1 to 26); "Error"
    // when the group id is unknown or its caption line does not exist.
    QString GetAccessoryGroupCaption(const QString& groupId, int captionColumn) const;

    bool IsIdentCodeToolPartNo(const QString& partNo) const { return IdentCodeToolPartNos.Contains(partNo); }
    // True when a phased-out product has exactly this part number (case-sensitive).
    bool IsOutdatedPartNo(const QString& partNo) const;
    // The stroke limits of a part number; nullptr when it has none.
    const TXLengthInfo* FindXLengthInfo(const QString& partNo) const;

    // Which lines of "PARTNO_" the region's list "ARTICLES_" + RangeRegionNames[region] names
    // (exact text; line 0, the header, included): one flag per line, built on first use.
    const std::vector<bool>& RegionMembership(int region) const;

    // The bytes the catalogue holds: every column with its marks and indexes, the stroke limits
    // and the catalogue's own indexes.
    size_t MemoryUsed() const;

private:
    // Every column decoded on its first use.
    std::vector<const TDeferredColumn*> DeferredColumns() const;

    // "UNITID", "VALMAX", "VALMIN", "X_PARTNO": the texts of XLengthInfos share them.
    std::array<TCatalogueColumn, 4> strokeColumns_;
    mutable TExactTextIds outdatedPartNos_; // lines of "OUTDATEDPRODUCTS" by their part number
    mutable bool outdatedIndexed_ = false;
    mutable TExactTextIds englishDesignationRows_; // rows of the English block by their text
    mutable bool englishIndexed_ = false;
    TExactTextIds xLengthIndex_; // entries of XLengthInfos by part number
    mutable std::array<std::vector<bool>, RegionCount> regionMembership_;
};

// A catalogue's columns loaded ahead on a worker thread, so that they are decoded while the
// window is being made. Each of the two steps is taken where the start loads it, and throws
// there what loading it in place would throw.
class TCatalogueLoadAhead {
public:
    // Starts loading both steps from the folder at `folderPath`.
    explicit TCatalogueLoadAhead(QString folderPath);
    // Waits for the worker.
    ~TCatalogueLoadAhead();
    TCatalogueLoadAhead(const TCatalogueLoadAhead&) = delete;
    TCatalogueLoadAhead& operator=(const TCatalogueLoadAhead&) = delete;

    const QString& FolderPath() const { return folderPath_; }
    // Waits for the start columns and moves them into `catalogue`. Once only.
    void TakeStartColumns(TCatalogue& catalogue);
    // Waits for the remaining columns and moves them into `catalogue`. Once only.
    void TakeRemainingColumns(TCatalogue& catalogue);

private:
    QString folderPath_;
    std::promise<TCatalogue> startPromise_;
    std::promise<TCatalogue> remainingPromise_;
    std::future<TCatalogue> start_ = startPromise_.get_future();
    std::future<TCatalogue> remaining_ = remainingPromise_.get_future();
    std::thread worker_;
};

} // namespace zembrix
