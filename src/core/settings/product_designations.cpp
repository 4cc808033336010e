/*
 * Looks up product designations in one flat list of strings that holds a block per language
 * column. The constructor indexes group ids and English texts by row; both kinds of lookup then
 * end in Designation, which turns row and column into a line. DesignationSourceOf decides which
 * lookup a result row gets, if any.
 */
#include "core/settings/product_designations.h"

namespace zembrix {

// The block length is taken from the member, as the parameter has already been moved from; this
// relies on productStrings_ being declared before blockLength_. 100 strings give blocks of 3, and
// the last 7 are never reached.
ProductDesignations::ProductDesignations(QStringList groupIds, QStringList productStrings)
    : productStrings_(std::move(productStrings)),
      blockLength_(int(productStrings_.size() / LanguageColumns)) {
    groupRows_.reserve(groupIds.size());
    // insert overwrites an existing key, so running backwards leaves the lowest row in place.
    for (int k = int(groupIds.size()) - 1; k >= 0; --k)
        groupRows_.insert(groupIds[k].toCaseFolded(), k); // the first row of a repeated id wins
    const int englishStart = (EnglishColumn - 1) * blockLength_;
    englishRows_.reserve(blockLength_);
    for (int j = blockLength_ - 1; j >= 0; --j)
        englishRows_.insert(productStrings_[englishStart + j], j); // the first row wins
}

int ProductDesignations::GroupRow(QStringView groupId) const {
    return groupRows_.value(groupId.toString().toCaseFolded(), -1);
}

QString ProductDesignations::Designation(int row, int column) const {
    if (row < 0 || column < 1 || column > LanguageColumns)
        return QStringLiteral("XXX");
    const qsizetype line = qsizetype(column - 1) * blockLength_ + row;
    if (row >= blockLength_ || line >= productStrings_.size())
        return QStringLiteral("XXX");
    return productStrings_[line];
}

QString ProductDesignations::TranslateEnglish(const QString& english, int column) const {
    const auto it = englishRows_.constFind(english);
    if (it == englishRows_.cend())
        return english;
    return Designation(*it, column);
}

DesignationSource DesignationSourceOf(QStringView kind, QStringView status, QStringView groupId) {
    // Status is tested first, so these rows keep their text even when their kind is "O".
    if (status == u"C" || status == u"Z")
        return DesignationSource::Keep;
    if (kind == u"O")
        return DesignationSource::PhasedOut;
    return groupId.isEmpty() ? DesignationSource::Keep : DesignationSource::Group;
}

std::optional<QString> RelabelledDesignation(const ProductDesignations& designations, int column,
                                             QStringView kind, QStringView status, QStringView groupId,
                                             const QString& english) {
    switch (DesignationSourceOf(kind, status, groupId)) {
    case DesignationSource::Group:
        // An unknown group id yields "XXX" here, not the row's old text.
        return designations.ForGroup(groupId, column);
    case DesignationSource::PhasedOut:
        return designations.TranslateEnglish(english, column);
    case DesignationSource::Keep:
        break;
    }
    return std::nullopt;
}

} // namespace zembrix
