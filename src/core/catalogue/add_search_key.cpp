#include "core/catalogue/add_search_key.h"

namespace zembrix {

namespace {

// The row's type code equals ident code 1, followed by " | " and ident code 2 when the key has
// one; compared without building the joined text.
bool TypeCodeIsIdents(const QString& typeCode, const TAddSearchKey& key) {
    if (key.Ident2.isEmpty())
        return typeCode == key.Ident1;
    static const QString separator = QStringLiteral(" | ");
    const QStringView type(typeCode);
    return type.size() == key.Ident1.size() + separator.size() + key.Ident2.size() &&
           type.startsWith(key.Ident1) && type.mid(key.Ident1.size(), separator.size()) == separator &&
           type.endsWith(key.Ident2);
}

bool IsConfigurableOrStroke(const TProductNodeData& row) {
    return row.Kind == u"F" || row.Kind == u"X";
}

} // namespace

void TAddSearchKeyList::SetKeys(std::vector<TAddSearchKey> keys) {
    keys_ = std::move(keys);
    byPartNo_.clear();
    for (size_t i = 0; i < keys_.size(); ++i)
        byPartNo_[keys_[i].PartNo].push_back(i);
}

std::vector<const TAddSearchKey*> TAddSearchKeyList::KeysOf(const QString& partNo) const {
    std::vector<const TAddSearchKey*> keys;
    const auto it = byPartNo_.constFind(partNo);
    if (it != byPartNo_.constEnd())
        for (const size_t i : *it)
            keys.push_back(&keys_[i]);
    return keys;
}

template <typename Accept>
const TAddSearchKey* TAddSearchKeyList::FirstKeyOf(const TProductNodeData& row, Accept accept) const {
    const auto it = byPartNo_.constFind(row.PartNo);
    if (it == byPartNo_.constEnd())
        return nullptr;
    for (const size_t i : *it)
        if (accept(keys_[i]))
            return &keys_[i];
    return nullptr;
}

template <typename Accept>
bool TAddSearchKeyList::AnyKeyOf(const TProductNodeData& row, Accept accept) const {
    return FirstKeyOf(row, accept) != nullptr;
}

const TAddSearchKey* TAddSearchKeyList::FirstKeyMarking(const TProductNodeData& row) const {
    return FirstKeyOf(row, [&row](const TAddSearchKey& key) {
        return key.Ident1.isEmpty() || !IsConfigurableOrStroke(row) || TypeCodeIsIdents(row.TypeCode, key);
    });
}

bool TAddSearchKeyList::MarksRow(const TProductNodeData& row) const {
    return FirstKeyMarking(row) != nullptr;
}

bool TAddSearchKeyList::FilterAcceptsRow(const TProductNodeData& row) const {
    return AnyKeyOf(row, [&row](const TAddSearchKey& key) {
        return key.Ident1.isEmpty() || TypeCodeIsIdents(row.TypeCode, key);
    });
}

} // namespace zembrix
