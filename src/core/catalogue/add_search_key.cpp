/*
 * Finds customer search keys by part number, ident text, type code or key name, and decides which
 * product rows they mark or let through a filter. SetKeys takes over the list and rebuilds four
 * hash indexes that hold positions in keys_, so a lookup need not scan the whole list. Texts must
 * match exactly, case included. Returned pointers lead into keys_, so they must not be used after
 * the next SetKeys.
 */
#include "core/catalogue/add_search_key.h"

#include <algorithm>

namespace zembrix {

namespace {

// The row's type code equals ident code 1, followed by " | " and ident code 2 when the key has
// one; compared without building the joined text.
bool TypeCodeIsIdents(const QString& typeCode, const TAddSearchKey& key) {
    if (key.Ident2.isEmpty())
        return typeCode == key.Ident1;
    static const QString separator = QStringLiteral(" | ");
    const QStringView type(typeCode);
    // The length check makes the three parts cover the whole text: for "A" and "B" it demands 5
    // characters, so "A | xB" fails although its start, separator and end all fit.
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
    byIdent1_.clear();
    byIdents_.clear();
    byName_.clear();
    // Each index keeps the first key of a text.
    const auto keepFirst = [](QHash<QString, size_t>& index, const QString& text, size_t i) {
        if (!index.contains(text))
            index.insert(text, i);
    };
    for (size_t i = 0; i < keys_.size(); ++i) {
        const TAddSearchKey& key = keys_[i];
        // Positions are added in ascending order; FirstKeyOf relies on this to return the earliest
        // key in the list.
        byPartNo_[key.PartNo].push_back(i);
        keepFirst(byIdent1_, key.Ident1, i);
        if (!key.Ident2.isEmpty())
            keepFirst(byIdents_, key.Ident1 + QStringLiteral(" | ") + key.Ident2, i);
        keepFirst(byName_, key.CustomerKey, i);
    }
}

const TAddSearchKey* TAddSearchKeyList::First(const QHash<QString, size_t>& index,
                                              const QString& text) const {
    const auto it = index.constFind(text);
    return it == index.constEnd() ? nullptr : &keys_[*it];
}

const TAddSearchKey* TAddSearchKeyList::FirstKeyWithIdent1(const QString& ident1) const {
    return First(byIdent1_, ident1);
}

const TAddSearchKey* TAddSearchKeyList::FirstKeyOfType(const QString& typeCode) const {
    const TAddSearchKey* byIdent1 = First(byIdent1_, typeCode);
    const TAddSearchKey* byIdents = First(byIdents_, typeCode);
    if (!byIdent1 || !byIdents)
        return byIdent1 ? byIdent1 : byIdents;
    // Both pointers lead into the same vector, so the lower address is the lower position: of keys
    // 2 and 5, key 2 wins.
    return std::min(byIdent1, byIdents); // the earlier in list order
}

const TAddSearchKey* TAddSearchKeyList::FirstKeyNamed(const QString& customerKey) const {
    return First(byName_, customerKey);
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
        // Only rows of kind F or X must also match by type code; for other kinds, any key of the
        // part number is enough.
        return key.Ident1.isEmpty() || !IsConfigurableOrStroke(row) || TypeCodeIsIdents(row.TypeCode, key);
    });
}

bool TAddSearchKeyList::MarksRow(const TProductNodeData& row) const {
    return FirstKeyMarking(row) != nullptr;
}

// Stricter than MarksRow, since the row's kind plays no part: a row of another kind whose type
// code differs from the key's idents can be marked yet filtered out.
bool TAddSearchKeyList::FilterAcceptsRow(const TProductNodeData& row) const {
    return AnyKeyOf(row, [&row](const TAddSearchKey& key) {
        return key.Ident1.isEmpty() || TypeCodeIsIdents(row.TypeCode, key);
    });
}

} // namespace zembrix
