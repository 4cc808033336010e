#pragma once
// The customer's own search keys ("AdditionalSearchkey*.txt") and the tests of a result row
// against them. The keys are held in list order with an index by part number, so that a test
// looks only at the keys of the row's own part number, and indexes of the first key of each
// ident code and customer key.
#include "core/catalogue/product_node_data.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

namespace zembrix {

// One customer search key: the key line's text before "=" and its ten ";"-separated fields;
// each empty unless set, so an initializer names only the fields it sets.
struct TAddSearchKey {
    QString PartNo{};                 // field 1
    QString CustomerKey{};            // the text before "="
    QString Ident1{};                 // field 2
    QString Ident2{};                 // field 3
    QString DocLink{};                // field 4
    QString Picture{};                // field 5
    QString Symbol{};                 // field 6
    std::array<QString, 4> AddInfo{}; // fields 7 to 10
    QString Extra{};                  // a further text that nothing fills
};

class TAddSearchKeyList {
public:
    // Replaces the keys (in list order) and indexes them by part number.
    void SetKeys(std::vector<TAddSearchKey> keys);
    const std::vector<TAddSearchKey>& Keys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }
    // The keys of a part number (exact), in list order.
    std::vector<const TAddSearchKey*> KeysOf(const QString& partNo) const;
    // The first key (list order) whose ident code 1 is `ident1` (exact), or nullptr.
    const TAddSearchKey* FirstKeyWithIdent1(const QString& ident1) const;
    // The first key (list order) whose ident codes are the type code of a key row: ident code 1
    // alone, or ident code 1, " | " and ident code 2 of a key that has both; or nullptr.
    const TAddSearchKey* FirstKeyOfType(const QString& typeCode) const;
    // The first key (list order) named `customerKey` (exact), or nullptr.
    const TAddSearchKey* FirstKeyNamed(const QString& customerKey) const;

    // The rule of the customer-key tree node and of the key colour in the result list: some key
    // has the row's part number and either no ident code 1, or the row is neither of kind "F"
    // nor "X", or the row's type code is the key's ident codes (ident code 1, and " | " and
    // ident code 2 when there is one).
    bool MarksRow(const TProductNodeData& row) const;
    // The first key (list order) by which that rule marks the row, or nullptr.
    const TAddSearchKey* FirstKeyMarking(const TProductNodeData& row) const;
    // The rule of the key filter button: some key has the row's part number and either no ident
    // code 1 or the row's type code is the key's ident codes, whatever the row's kind.
    bool FilterAcceptsRow(const TProductNodeData& row) const;

private:
    template <typename Accept>
    const TAddSearchKey* FirstKeyOf(const TProductNodeData& row, Accept accept) const;
    template <typename Accept> bool AnyKeyOf(const TProductNodeData& row, Accept accept) const;

    std::vector<TAddSearchKey> keys_;
    const TAddSearchKey* First(const QHash<QString, size_t>& index, const QString& text) const;

    QHash<QString, std::vector<size_t>> byPartNo_; // exact part number -> keys in list order
    // The first key of each text: ident code 1; the joined ident codes of a key with two; the
    // customer key. A file of many thousand keys is looked up once per row, not key by key.
    QHash<QString, size_t> byIdent1_, byIdents_, byName_;
};

} // namespace zembrix
