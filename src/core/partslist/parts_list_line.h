#pragma once
// The plain model of one parts list: its lines in list order and the widths of its columns.
// A line is a caption (column 0, the quantity) and twenty sub-items (columns 1 to 20), and owns
// one TOnlineLinks record; copying a line copies its record.
#include <QList>
#include <QString>
#include <array>

namespace zembrix {

// Columns of a parts-list line, in the fixed order every stored list and export uses.
// The caption is column 0; sub-item k holds column k + 1. The names live in a namespace of
// their own, apart from the result list's columns of the same names: code of the parts lists
// alone says `using namespace PartsListColumns;`, code that sees both qualifies them.
namespace PartsListColumns {
enum PartsListColumn : int {
    ColQuantity = 0,
    ColPartNo,
    ColType,
    ColDesignation,
    ColID1,
    ColID2,
    ColStroke,
    ColRemarks,
    ColDelTime,
    ColAddInfo,
    ColAddInfo2,
    ColCustPartNo,
    ColPU,
    ColAddInfo3,
    ColAddInfo4,
    ColAddInfo5,
    ColAddInfo6,
    ColAddInfo7,
    ColAddInfo8,
    ColAddInfo9,
    ColLineNo, // "#"
};
} // namespace PartsListColumns
using PartsListColumns::PartsListColumn;

// Columns "AddInfo" to "AddInfo9": additional information 1 to 9.
inline constexpr PartsListColumn AddInfoColumns[9] = {
    PartsListColumns::ColAddInfo,  PartsListColumns::ColAddInfo2, PartsListColumns::ColAddInfo3,
    PartsListColumns::ColAddInfo4, PartsListColumns::ColAddInfo5, PartsListColumns::ColAddInfo6,
    PartsListColumns::ColAddInfo7, PartsListColumns::ColAddInfo8, PartsListColumns::ColAddInfo9};

inline constexpr int PartsListColumnCount = 21;
inline constexpr int PartsListSubItemCount = PartsListColumnCount - 1;

// The sub-item index of a column other than the caption.
constexpr int SubItemOf(PartsListColumn column) {
    return int(column) - 1;
}

// The record every line owns.
struct TOnlineLinks {
    QString Link;              // own product link of a line that is not a plain catalogue article
    quint8 IsCustom = 0;       // 1: not a plain catalogue article
    quint32 Colour = 0xFFFFFF; // background colour, 0x00BBGGRR or a system colour
    bool operator==(const TOnlineLinks&) const = default;
};

struct PartsListLine {
    QString caption; // column 0, the quantity
    std::array<QString, PartsListSubItemCount> subItems;
    TOnlineLinks onlineLinks;

    QString& Column(PartsListColumn column) {
        return column == PartsListColumns::ColQuantity ? caption : subItems[SubItemOf(column)];
    }
    const QString& Column(PartsListColumn column) const {
        return column == PartsListColumns::ColQuantity ? caption : subItems[SubItemOf(column)];
    }
    bool operator==(const PartsListLine&) const = default;
};

struct PartsListContent {
    QList<PartsListLine> lines;
    std::array<int, PartsListColumnCount> columnWidths{}; // pixels, columns 0 to 20
    bool operator==(const PartsListContent&) const = default;
};

} // namespace zembrix

// A line is strings and plain numbers, each of which may move in memory as bytes: lists of lines
// (and the sort, which moves each line once into its place) move theirs so.
Q_DECLARE_TYPEINFO(zembrix::PartsListLine, Q_RELOCATABLE_TYPE);
