#pragma once
// Product-group designations in the 31 designation languages, and the rule by which a result
// row takes the designation of a language: catalogue rows by their product-group id,
// phased-out rows by translating their English designation, additional (customer) products
// never (their group-id field holds accessory ids, not a product group).
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace zembrix {

class ProductDesignations {
public:
    static constexpr int LanguageColumns = 31;
    static constexpr int EnglishColumn = 6;

    ProductDesignations() = default;
    // `groupIds`: the distinct product-group ids, line k is row k of every block.
    // `productStrings`: 31 blocks of equal length (line count div 31), block b (1..31) holds
    // row k at line (b - 1) * length + k.
    ProductDesignations(QStringList groupIds, QStringList productStrings);

    int BlockLength() const { return blockLength_; }
    // The row of a product-group id (compared without regard to case), or -1.
    int GroupRow(QStringView groupId) const;
    // Row `row` of designation column `column` (1..31); "XXX" when there is no such line.
    QString Designation(int row, int column) const;
    // The designation of a product group, "XXX" for an unknown group id.
    QString ForGroup(QStringView groupId, int column) const { return Designation(GroupRow(groupId), column); }
    // An English designation in column `column`: the first row of the English block holding
    // exactly this text gives the translation; a text the English block lacks stays as it is.
    QString TranslateEnglish(const QString& english, int column) const;

private:
    QStringList productStrings_;
    int blockLength_ = 0;
    QHash<QString, int> groupRows_;   // case-folded group id -> row
    QHash<QString, int> englishRows_; // English text -> first row
};

// Where a row's designation comes from at a language switch.
enum class DesignationSource {
    Keep,      // additional products, rows without a product group
    Group,     // catalogue rows: the group id's designation
    PhasedOut, // phased-out rows: their English designation translated
};
DesignationSource DesignationSourceOf(QStringView kind, QStringView status, QStringView groupId);

// The designation a row shows in column `column` after a switch, or nothing when it keeps its
// text. `english` is the row's English designation, read only for phased-out rows.
std::optional<QString> RelabelledDesignation(const ProductDesignations& designations, int column,
                                             QStringView kind, QStringView status, QStringView groupId,
                                             const QString& english);

// Relabels every row of a range whose elements have the text fields Kind, Status, GroupId and
// Designation (such as the result-list record); `englishOf(row)` gives a phased-out row's
// English designation.
template <class Rows, class EnglishOf>
void RelabelDesignations(Rows& rows, const ProductDesignations& designations, int column,
                         EnglishOf&& englishOf) {
    for (auto& row : rows) {
        const DesignationSource source = DesignationSourceOf(row.Kind, row.Status, row.GroupId);
        if (source == DesignationSource::Group)
            row.Designation = designations.ForGroup(row.GroupId, column);
        else if (source == DesignationSource::PhasedOut)
            row.Designation = designations.TranslateEnglish(englishOf(row), column);
    }
}

} // namespace zembrix
