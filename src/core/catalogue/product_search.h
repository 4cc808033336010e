#pragma once
// The search engine of the result list: which row a text names (a part number, a type code,
// a type code without separators, a type code with a stroke in place of its placeholder, or a
// customer key). Exact look-ups go through hash indexes of the rows, prefix look-ups through
// the same keys in sorted order; a key that several rows share finds the row that stands first
// in the list's current order. Group and accessory rows are never hits.
//
// Moving the selection, the filters and the detail panel is the main window's business: it
// asks `SearchProduct` below and applies the answer.
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_model.h"
#include "core/text/string_routines.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace zembrix {

// ---- Text routines -----------------------------------------------------------------------------

// The general text routines (`ReplaceText`, `ReplaceMany`) are in
// core/text/string_routines.h.

// Only "0" to "9", "A" to "Z" and "a" to "z" of the text; `positions`, when given, gets where
// each kept character stands in the text.
QString KeepLettersAndDigits(const QString& text, std::vector<qsizetype>* positions = nullptr);

// True when the text ends with `suffix`; an empty suffix never counts.
bool HasSuffix(const QString& text, const QString& suffix);

// The separators the search passes ignore: "-", "/", " ", ".", ",".
const QStringList& SearchSeparators();

// The text trimmed of blanks, then without one leading "'", one leading "-" and one leading
// double quote, in this order.
QString StripSearchText(const QString& text);

// ---- The index --------------------------------------------------------------------------------

// One key per row, looked up exactly through a hash or by prefix in sorted order. Empty keys
// are left out.
class TSearchKeyIndex {
public:
    // Empties the index and makes room for `count` keys.
    void Clear(qsizetype count = 0);
    void Add(const QString& key, TProductNode* node);
    // Sorts and hashes what was added, in bounded steps (a few thousand keys sorted or merged, or
    // the hash made); true when done. Done before the first look-up.
    bool FinishStep();

    // The row with exactly this key that stands first in the list's current order.
    TProductNode* Exact(const QString& key) const;
    // The row whose key begins with `prefix` that stands first in the current order.
    TProductNode* Prefix(const QString& prefix) const;
    // The same among the rows that `accept` takes.
    template <class Accept> TProductNode* Exact(const QString& key, Accept&& accept) const;
    template <class Accept> TProductNode* Prefix(const QString& prefix, Accept&& accept) const;

private:
    struct Entry {
        QString Key;
        TProductNode* Node;
        // The key's first eight UTF-16 units, four to a number, high unit first: most
        // comparisons of the sort end on these.
        std::array<quint64, 2> Head;
    };
    using Iterator = std::vector<Entry>::const_iterator;
    Iterator LowerBound(const QString& prefix) const;
    // The first entry of the run of entries with exactly this key, or entries_.size().
    size_t RunStart(QStringView key) const;

    std::vector<Entry> entries_; // sorted by key, ordinal
    TExactTextIds runs_;         // the first entry of each key's run, by key
    // Where `FinishStep` stands: sorting blocks (width 0), then merging pairs of sorted runs
    // of this width, from entry `sortAt_` on.
    size_t sortWidth_ = 0;
    size_t sortAt_ = 0;
    bool finished_ = false;
};

// A row whose type code holds the stroke placeholder (four blanks), or a product with a stroke
// (kind "X") whose type code takes its stroke in another place `TypeWithStroke` writes it (in
// "- -" or "-…-", or at the end), with the parts around that place as the stroke look-ups
// compare them.
struct TStrokeRow {
    TProductNode* Node = nullptr;
    QString Prefix;        // before the first "-    -", upper-cased, without the five separators
    QString Suffix;        // after it, up to the next one, likewise
    QString PatternPrefix; // the same without the four type-pattern separators
    QString PatternSuffix;
    bool FourBlanks = true; // the placeholder is four blanks (else the type-pattern look-up skips it)
    bool AtEnd = false;     // the stroke follows the whole type code: no suffix
};

// The search keys of every product row of a product list. Each kind of key is gathered on its
// first look-up after `Build` (so that start-up pays only for the searches it makes); the
// rows' order positions say which of several rows of one key comes first. Built again
// whenever the list's rows are replaced. The GUI thread is the only user.
class TProductSearchIndex {
public:
    void Build(const TProductList& list);
    // True when built for these rows of this list.
    bool IsBuiltFor(const TProductList& list) const;
    // Gathers what no search has asked for yet (part numbers, type codes, match codes, stroke
    // rows, in this order) in steps of bounded work (rows gathered, keys sorted or merged)
    // until `budget` is spent, at least one step. True when nothing is left. The idle loop
    // calls this after `Build` so that no first search has to wait; a search that comes first
    // still gathers the rest of what it needs.
    bool BuildSome(std::chrono::nanoseconds budget);
    // True when every kind of key is gathered for the rows it was built for.
    bool IsComplete() const;

    const TSearchKeyIndex& PartNos() const;
    // The row with exactly this part number that stands first in the list's current order, as
    // `PartNos().Exact` finds it; answered by the list's own index, so that it waits for no
    // gathering or sorting of keys.
    TProductNode* ExactPartNo(const QString& partNo) const;
    // Type codes upper-cased.
    const TSearchKeyIndex& TypeCodes() const;
    // Match codes: type codes upper-cased, without the five separators.
    const TSearchKeyIndex& MatchCodes() const;
    const std::vector<TStrokeRow>& StrokeRows() const;

private:
    enum Kind { PartNoKeys, TypeKeys, MatchKeys, StrokeKeys, KindCount };
    const TSearchKeyIndex& Keys(Kind kind) const;
    // One bounded step of gathering a kind: the next rows, or once they are all in, the sort.
    void Step(Kind kind) const;

    const TProductList* list_ = nullptr;
    quint64 generation_ = 0;
    mutable std::array<TSearchKeyIndex, StrokeKeys> keys_;
    mutable std::array<bool, KindCount> gathered_{};
    mutable std::array<size_t, KindCount> nextRow_{};
    mutable std::vector<TStrokeRow> strokeRows_;
};

// ---- Searching ---------------------------------------------------------------------------------

// Whether a search may also take a row that merely begins with the text. Texts the user typed
// (and their match-code retry) may; every identifier the program made itself (a stored part
// number, a service's answer, a hand-back) must match exactly, so that a number missing from
// the catalogue never selects a neighbour.
enum class TSearchMatching { Prefixes, ExactOnly };

struct TSearchRequest {
    QString Text;
    // True: the search shows the hit itself (clipboard, history, parts list); false: the caller
    // does (search field, ident codes, start-up, configurator).
    bool ShowHit = false;
    bool KeepIdentCodes = false;
    TSearchMatching Matching = TSearchMatching::ExactOnly;
    bool MatchCodeOption = false; // settings value "Matchcode"
    // The customer search keys, searched in fast-type mode only.
    const std::vector<TAddSearchKey>* Keys = nullptr;
    bool FastTypeMode = false;
};

struct TSearchResult {
    TProductNode* Node = nullptr; // the hit, or none
    // The stroke pass met its stop prefix: the search ends with nothing found and changes
    // nothing at all.
    bool Stopped = false;
    bool KeepIdentCodes = false; // as asked; cleared by a stroke hit
    // What the search fields get on a hit (unset: unchanged).
    std::optional<QString> EditID1;
    bool ClearEditID2 = false;
    std::optional<QString> EditX;
};

// Finds the row a text names, in this order of passes (the first pass with a hit wins):
// - a text that reads as an integer: exact part number; in fast-type mode an exact customer
//   key; with prefixes and ShowHit off the first part number that begins with it; in fast-type
//   mode with prefixes the first key that begins with it. Nothing else.
// - any other text, upper-cased: exact type code (or its decimal twin, "." and "," swapped);
//   with prefixes and ShowHit off the first type code that begins with it; exact match code
//   (not for the series "PLWX", "ZDQRN", "ZB-1/2-10"); the stroke pass (a hit sets the stroke
//   field, and with ShowHit the search field).
// A text that is empty after `StripSearchText` finds nothing.
TSearchResult SearchProduct(const TProductSearchIndex& index, const TSearchRequest& request);

// The row of a part number (a text that reads as an integer) or of a type code (any other
// text, compared upper-cased); exact only. Nothing is selected.
TProductNode* FindNodeByPartNoOrType(const TProductSearchIndex& index, const QString& text);

// The row of a type code typed without separators (`matchCodeMode`) or with a stroke in place
// of the placeholder; on a hit `text` becomes the row's type code, with the stroke written in.
TProductNode* FindNodeByTypePattern(const TProductSearchIndex& index, QString& text, bool matchCodeMode);

// The first row the model shows (top-level, in its order) whose designation begins with the
// text, both upper-cased; none for an empty text.
TProductNode* FindByDesignationPrefix(const TProductListModel& model, const QString& text);

// ---- Template definitions -----------------------------------------------------------------------

template <class Accept> TProductNode* TSearchKeyIndex::Exact(const QString& key, Accept&& accept) const {
    TProductNode* best = nullptr;
    for (size_t i = RunStart(key); i < entries_.size() && entries_[i].Key == key; ++i) {
        TProductNode* node = entries_[i].Node;
        if ((!best || node->OrderIndex < best->OrderIndex) && accept(node))
            best = node;
    }
    return best;
}

template <class Accept> TProductNode* TSearchKeyIndex::Prefix(const QString& prefix, Accept&& accept) const {
    TProductNode* best = nullptr;
    for (auto it = LowerBound(prefix); it != entries_.end() && it->Key.startsWith(prefix); ++it)
        if ((!best || it->Node->OrderIndex < best->OrderIndex) && accept(it->Node))
            best = it->Node;
    return best;
}

} // namespace zembrix
