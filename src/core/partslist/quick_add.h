#pragma once
// QuickAdd: pasted text (a column of a spreadsheet, an order, a mail) becomes parts-list lines.
// Each input line is read by the chosen layout of columns and separator, resolved against the
// catalogue (part number, type code, match code, stroke pattern, ident codes through the
// material-information service, customer key), and gives its line, optionally followed by the
// product's accessories; a line that names nothing gives a grey line holding what was read.
// The dialog and the run over all lines are the parts-list window's; one line is resolved here.
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_search.h"
#include "core/partslist/parts_list_adding.h"
#include "core/partslist/parts_list_line.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace zembrix {

// The three layouts of the dialog: `RB1`, `RB2` and `RB_CustPartNo`.
enum class TQuickAddLayout { QuantityPartNoType, PartNoQuantityType, CustomerKey };

// The columns an input line holds: the chosen layout with its checked boxes, and the separator.
struct TQuickAddColumns {
    TQuickAddLayout Layout = TQuickAddLayout::QuantityPartNoType;
    QString Separator = QStringLiteral("\t");
    bool Quantity = true; // `QA_No`, `QA_No2` or `QC_No`
    bool PartNo = true;   // `QA_PartNo`, `QA_PartNo2`; the customer layout reads a key instead
    bool Type = true;     // `QA_Type`, `QA_Type2`
    bool operator==(const TQuickAddColumns&) const = default;
};

// What one input line said.
struct TQuickAddEntry {
    QString Quantity = QStringLiteral("1");
    QString PartNo;
    QString Type; // type code or ident code 1
    QString Id2;  // ident code 2
    QString CustomerKey; // the customer layout's key as read
    bool TypeRead = false;
    bool operator==(const TQuickAddEntry&) const = default;
};

// The quantity field: white space removed; empty stays empty; not an integer: cut before its
// first ".", then before its first ","; still not an integer: "1".
QString QuickAddReadQuantity(const QString& field);
// The part-number field: white space removed, leading zeros trimmed.
QString QuickAddReadPartNo(const QString& field);
// One input line read by the columns. In the customer layout the first key whose customer key
// equals the field supplies part number and ident codes.
TQuickAddEntry QuickAddReadLine(const QString& line, const TQuickAddColumns& columns,
                                const TAddSearchKeyList* keys);

// The first-line rule of the dialog's memo: which boxes a pasted first line unchecks.
struct TQuickAddFirstLine {
    bool UncheckQuantityAndType = false; // an integer: part numbers only
    bool UncheckQuantityAndPartNo = false; // anything else: type codes only
};
// Nothing when the line holds the separator (compared without regard to case).
TQuickAddFirstLine QuickAddFirstLineRule(const QString& firstLine, const QString& separator);

// What the lines take from outside the catalogue.
struct TQuickAddLineInputs {
    const TAddSearchKeyList* Keys = nullptr;
    bool FastTypeMode = false;
    // The customer search-key panel is shown: column "CustPartNo" and the key legend's colour.
    bool KeyPanelShown = false;
    quint32 KeyLegendColour = 0;
    // The additional products are protected: rows of kind "A" are never handed out.
    bool ProtectedAddProducts = false;
    // Additional information `column` (1..9) of a row where that column is loaded, else empty.
    std::function<QString(const TProductNodeData& row, int column)> AddInfo;
    // The group colour of an additional product (by its first tree id).
    std::function<quint32(const TProductNodeData& row)> GroupColour;
    // The word for accessories (program string 19) in an additional product's accessory remark.
    QString AccessoriesWord = QStringLiteral("Accessories");
    // The caption column of the accessory groups (1..26).
    int CaptionColumn = 4;
};

// The line of a found product (`QuickAddAppendItem`): `typed` and `id2Read` as read from the
// input line. Its "DelTime" stays empty: the shipping date shown belongs to another product.
PartsListLine QuickAddItemLine(const TProductNodeData& row, const QString& quantity, const QString& typed,
                               const QString& id2Read, const QString& remark, const TCatalogue& catalogue,
                               const TQuickAddLineInputs& inputs);
// The grey line of an entry nothing was found for.
PartsListLine QuickAddNotFoundLine(const TQuickAddEntry& entry);

// The material-information answer for ident codes 1 and 2 ("ERROR" on a failure); sets
// `unanswered` when no answer came at all.
using TQuickAddMaterialInfo = std::function<QString(const QString& id1, const QString& id2, bool* unanswered)>;

// Resolves the lines of one run: the search index and catalogue, the accessory options, and the
// material-information service, which is asked no more in this run once it did not answer.
class TQuickAddResolver {
public:
    TQuickAddResolver(const TProductSearchIndex& index, const TCatalogue& catalogue, TQuickAddLineInputs inputs);

    void SetColumns(const TQuickAddColumns& columns) { columns_ = columns; }
    void SetAccessories(bool recommended, bool all) {
        recommendedAccessories_ = recommended;
        allAccessories_ = all;
    }
    // An empty function: ident codes are not asked of any service.
    void SetMaterialInfo(TQuickAddMaterialInfo materialInfo) { materialInfo_ = std::move(materialInfo); }

    // The lines one input line gives (its own, then its accessories); none for an empty line.
    QList<PartsListLine> LinesOf(const QString& inputLine);

    // The product `entry` names, running the cascade when a type was read and the part number
    // found nothing (the type text may become the catalogue's type code). Nullptr when none
    // (a protected additional product counts as none).
    const TProductNodeData* Resolve(TQuickAddEntry& entry);
    // The service was asked and did not answer: not asked again in this run.
    bool MaterialInfoSilenced() const { return materialInfoSilenced_; }
    int MaterialInfoRequests() const { return materialInfoRequests_; }

private:
    const TProductNodeData* Usable(const TProductNode* node) const;
    const TProductNodeData* Find(const QString& text) const;
    void AppendAccessories(QList<PartsListLine>& lines, const TProductNodeData& parent, const QString& quantity);

    const TProductSearchIndex& index_;
    const TCatalogue& catalogue_;
    TQuickAddLineInputs inputs_;
    TQuickAddColumns columns_;
    bool recommendedAccessories_ = false;
    bool allAccessories_ = false;
    TQuickAddMaterialInfo materialInfo_;
    bool materialInfoSilenced_ = false;
    int materialInfoRequests_ = 0;
};

// The presets of the quick actions: part number only, type code only, both; quantity never.
enum class TQuickAddPreset { None, PartNo, Type, PartNoType };
// The column boxes of both orders as a preset leaves them (the customer layout is untouched).
struct TQuickAddBoxes {
    // Index 0: layout `RB1`, 1: `RB2`.
    std::array<bool, 2> Quantity{true, true};
    std::array<bool, 2> PartNo{true, true};
    std::array<bool, 2> Type{true, true};
    bool operator==(const TQuickAddBoxes&) const = default;
};
TQuickAddBoxes QuickAddPresetBoxes(TQuickAddPreset preset, TQuickAddBoxes boxes);

// The note before a run of more than 1000 lines; empty for fewer.
QString QuickAddLargeRunNote(int lineCount);

// The most lines one QuickAdd takes: as many as a parts list holds. A text of more lines (a whole
// sheet or a log copied by mistake) would hold the window for seconds while the memo takes it;
// so would very long lines, which no column of a parts list uses, or a text of many megabytes.
inline constexpr int QuickAddMaxLines = 65536;
inline constexpr int QuickAddMaxLineLength = 10000;
inline constexpr qsizetype QuickAddMaxTextLength = 10'000'000;
// The lines of `text` as the memo counts them ("\r\n", "\r", "\n" and U+2029 each end one; an
// empty last line is not counted), stopping once more than QuickAddMaxLines were seen.
int QuickAddLineCount(const QString& text);
// Why `text` is not taken into the memo (too long, a line too long, too many lines); empty when
// it is.
QString QuickAddTextRefusal(const QString& text);

} // namespace zembrix
