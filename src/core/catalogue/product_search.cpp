#include "core/catalogue/product_search.h"

#include "core/catalogue/ident_codes.h"
#include "core/text/string_routines.h"

#include <algorithm>
#include <iterator>

namespace zembrix {

namespace {

const QString StrokePlaceholder = QStringLiteral("    ");
const QString StrokeSplit = QStringLiteral("-    -");
// The other places a product with a stroke takes it, as `TypeWithStroke` writes it in.
const QString BlankStrokeSplit = QStringLiteral("- -");
const QString EllipsisStrokeSplit = QStringLiteral("-\u2026-");
// Between the two ident codes of a customer row's type code.
const QString IdentPairSeparator = QStringLiteral(" | ");
// The stroke pass ends the whole search when the reduced text begins with this.
const QString StrokeStopPrefix = QStringLiteral("PQRM125");
// Series whose type codes are never found without their separators.
const char* const ExcludedSeries[] = {"PLWX", "ZDQRN", "ZB-1/2-10"};

// The separators as one set of characters each, for the hot paths.
constexpr QStringView SearchSeparatorChars = u"-/ .,";
constexpr QStringView TypePatternSeparatorChars = u"- .,";

bool IsExcludedSeries(const QString& upperText) {
    return std::any_of(std::begin(ExcludedSeries), std::end(ExcludedSeries),
                       [&](const char* series) { return upperText.startsWith(QLatin1String(series)); });
}

// The text without any of the characters; the same as `ReplaceMany` with single-character
// patterns that have no case.
QString WithoutCharacters(const QString& text, QStringView characters) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!characters.contains(c))
            result.append(c);
    return result.size() == text.size() ? text : result;
}

QString TrimCharacters(const QString& text, QStringView characters) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && characters.contains(text[begin]))
        ++begin;
    while (end > begin && characters.contains(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The text with "." and "," swapped: every "." becomes "," when there is one, otherwise every
// "," becomes "."; empty when the text has neither.
QString DecimalTwin(const QString& text) {
    QString twin = text;
    if (text.contains(u'.'))
        return twin.replace(u'.', u',');
    if (text.contains(u','))
        return twin.replace(u',', u'.');
    return {};
}

TProductNode* FirstInOrder(TProductNode* a, TProductNode* b) {
    if (!a || !b)
        return a ? a : b;
    return b->OrderIndex < a->OrderIndex ? b : a;
}

bool IsAsciiLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// A text with its reduced form (letters and digits only) and where each kept character stands
// in the text, so that the stroke between a prefix and a suffix of the reduced form can be cut
// out of the text as it was written.
struct TReducedText {
    explicit TReducedText(const QString& text)
        : Text(text), Reduced(KeepLettersAndDigits(text, &Positions)) {}

    // The text between the characters that matched `prefix` at the start and `suffix` at the
    // end of the reduced form, trimmed of `separators`; nothing when the reduced form does not
    // begin with the prefix and end with the (non-empty) suffix.
    // With `atEnd`, the middle is all of the text after the prefix (and `suffix` is unused).
    std::optional<QString> Middle(const QString& prefix, const QString& suffix, QStringView separators,
                                  bool atEnd = false) const {
        if (!Reduced.startsWith(prefix) || (!atEnd && !HasSuffix(Reduced, suffix)) ||
            prefix.size() + (atEnd ? 1 : suffix.size()) > Reduced.size())
            return std::nullopt;
        const qsizetype begin = prefix.isEmpty() ? 0 : Positions[size_t(prefix.size() - 1)] + 1;
        const qsizetype end = atEnd ? Text.size() : Positions[size_t(Reduced.size() - suffix.size())];
        return TrimCharacters(Text.mid(begin, end - begin), separators);
    }

    // Positions is filled while Reduced is made, so it is declared (and built) first.
    QString Text;
    std::vector<qsizetype> Positions;
    QString Reduced;
};

// The row a customer key stands for: the row of its part number when it has no ident code 1,
// else the row whose type code is its ident code 1 (and " | " and ident code 2 when it has one).
TProductNode* KeyRow(const TProductSearchIndex& index, const TAddSearchKey& key) {
    if (key.Ident1.isEmpty())
        return index.ExactPartNo(key.PartNo);
    const QString type = key.Ident2.isEmpty() ? key.Ident1 : key.Ident1 + QStringLiteral(" | ") + key.Ident2;
    return index.TypeCodes().Exact(type.toUpper());
}

// The row of the first key (in list order) that equals the text, or begins with it, and
// finds a row.
TProductNode* FindByCustomerKey(const TProductSearchIndex& index, const std::vector<TAddSearchKey>& keys,
                                const QString& text, bool byPrefix) {
    for (const TAddSearchKey& key : keys) {
        const bool matches = byPrefix ? key.CustomerKey.startsWith(text) : key.CustomerKey == text;
        if (!matches)
            continue;
        if (TProductNode* node = KeyRow(index, key))
            return node;
    }
    return nullptr;
}

// The stroke row of a product row, when its type code has a place for a stroke: four blanks in
// any row; in a product with a stroke also the other places `TypeWithStroke` fills, in its order.
std::optional<TStrokeRow> MakeStrokeRow(TProductNode* node) {
    const TProductNodeData& data = node->Data;
    QString split;
    bool fourBlanks = false;
    bool atEnd = false;
    if (data.TypeCode.contains(StrokePlaceholder)) {
        split = StrokeSplit;
        fourBlanks = true;
    } else if (data.Kind != u"X") {
        return std::nullopt;
    } else if (data.TypeCode.contains(BlankStrokeSplit)) {
        split = BlankStrokeSplit;
    } else if (data.TypeCode.contains(EllipsisStrokeSplit)) {
        split = EllipsisStrokeSplit;
    } else if (data.TypeCode.endsWith(u'-') || data.TypeCode.endsWith(u'X')) {
        atEnd = true;
    } else {
        return std::nullopt;
    }
    // Upper-cased only for the rows that have a place for a stroke: most rows have none.
    const QString upperType = data.TypeCode.toUpper();
    const QString before = atEnd ? upperType : GetToken(upperType, split, 1);
    const QString after = atEnd ? QString() : GetToken(upperType, split, 2);
    return TStrokeRow{node,
                      WithoutCharacters(before, SearchSeparatorChars),
                      WithoutCharacters(after, SearchSeparatorChars),
                      WithoutCharacters(before, TypePatternSeparatorChars),
                      WithoutCharacters(after, TypePatternSeparatorChars),
                      fourBlanks,
                      atEnd};
}

} // namespace

// ---- Text routines -----------------------------------------------------------------------------

QString KeepLettersAndDigits(const QString& text, std::vector<qsizetype>* positions) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsAsciiLetterOrDigit(text[i]))
            continue;
        result.append(text[i]);
        if (positions)
            positions->push_back(i);
    }
    return result;
}

bool HasSuffix(const QString& text, const QString& suffix) {
    return !suffix.isEmpty() && EndsWith(text, suffix, false);
}

const QStringList& SearchSeparators() {
    static const QStringList separators{QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(" "),
                                        QStringLiteral("."), QStringLiteral(",")};
    return separators;
}

QString StripSearchText(const QString& text) {
    QString result = text.trimmed();
    for (const QChar mark : {QChar(u'\''), QChar(u'-'), QChar(u'"')})
        if (result.startsWith(mark))
            result.remove(0, 1);
    return result;
}

// ---- The index --------------------------------------------------------------------------------

void TSearchKeyIndex::Clear(qsizetype count) {
    entries_.clear();
    entries_.reserve(size_t(count));
    runs_.Clear();
    sortWidth_ = 0;
    sortAt_ = 0;
    finished_ = false;
}

void TSearchKeyIndex::Add(const QString& key, TProductNode* node) {
    if (key.isEmpty())
        return;
    std::array<quint64, 2> head{};
    for (qsizetype i = 0; i < std::min<qsizetype>(key.size(), 8); ++i)
        head[size_t(i / 4)] |= quint64(key[i].unicode()) << (16 * (3 - i % 4));
    entries_.push_back({key, node, head});
}

bool TSearchKeyIndex::FinishStep() {
    if (finished_)
        return true;
    // Ordinal order: equal heads (or a key of fewer than eight units) leave it to the texts.
    const auto less = [](const Entry& a, const Entry& b) {
        return a.Head != b.Head ? a.Head < b.Head : a.Key < b.Key;
    };
    constexpr size_t BlockSize = 4096;
    const size_t n = entries_.size();
    const auto at = [this](size_t i) { return entries_.begin() + std::ptrdiff_t(i); };
    if (sortWidth_ == 0) { // sort one block
        const size_t end = std::min(n, sortAt_ + BlockSize);
        std::sort(at(sortAt_), at(end), less);
        sortAt_ = end;
        if (sortAt_ >= n) {
            sortWidth_ = BlockSize;
            sortAt_ = 0;
        }
        return false;
    }
    if (sortWidth_ < n) { // merge two neighbouring sorted runs
        const size_t middle = std::min(n, sortAt_ + sortWidth_);
        const size_t end = std::min(n, middle + sortWidth_);
        std::inplace_merge(at(sortAt_), at(middle), at(end), less);
        sortAt_ = end;
        if (sortAt_ >= n) {
            sortWidth_ *= 2;
            sortAt_ = 0;
        }
        return false;
    }
    runs_.Clear();
    runs_.Reserve(n);
    const auto keyOf = [this](quint32 i) { return QStringView(entries_[i].Key); };
    for (size_t i = 0; i < n; ++i)
        if (i == 0 || entries_[i].Key != entries_[i - 1].Key)
            runs_.Insert(quint32(i), keyOf);
    finished_ = true;
    return true;
}

size_t TSearchKeyIndex::RunStart(QStringView key) const {
    const quint32 i = runs_.Find(key, [this](quint32 e) { return QStringView(entries_[e].Key); });
    return i == TExactTextIds::NoId ? entries_.size() : size_t(i);
}

TSearchKeyIndex::Iterator TSearchKeyIndex::LowerBound(const QString& prefix) const {
    return std::lower_bound(entries_.begin(), entries_.end(), prefix,
                            [](const Entry& entry, const QString& text) { return entry.Key < text; });
}

TProductNode* TSearchKeyIndex::Exact(const QString& key) const {
    return Exact(key, [](const TProductNode*) { return true; });
}

TProductNode* TSearchKeyIndex::Prefix(const QString& prefix) const {
    return Prefix(prefix, [](const TProductNode*) { return true; });
}

void TProductSearchIndex::Build(const TProductList& list) {
    list_ = &list;
    generation_ = list.Generation();
    for (TSearchKeyIndex& keys : keys_)
        keys.Clear();
    gathered_.fill(false);
    nextRow_.fill(0);
    strokeRows_.clear();
}

bool TProductSearchIndex::IsBuiltFor(const TProductList& list) const {
    return list_ == &list && generation_ == list.Generation();
}

void TProductSearchIndex::Step(Kind kind) const {
    if (gathered_[kind] || !list_)
        return;
    // Rows of one step: a few dozen microseconds of work.
    constexpr size_t SliceRows = 512;
    const TProductNodes& rows = list_->Rows();
    size_t& next = nextRow_[kind];
    if (next >= rows.size()) { // every row is in: sorting takes steps of its own
        if (kind == StrokeKeys || keys_[kind].FinishStep())
            gathered_[kind] = true;
        return;
    }
    if (kind != StrokeKeys && next == 0)
        keys_[kind].Clear(qsizetype(rows.size()));
    for (const size_t end = std::min(rows.size(), next + SliceRows); next < end; ++next) {
        TProductNode* node = rows[next].get();
        const TProductNodeData& data = node->Data;
        if (!data.IsProduct())
            continue;
        switch (kind) {
        case PartNoKeys:
            keys_[kind].Add(data.PartNo, node);
            break;
        case TypeKeys:
            keys_[kind].Add(data.TypeCode.toUpper(), node);
            break;
        case MatchKeys:
            keys_[kind].Add(WithoutCharacters(data.TypeCode.toUpper(), SearchSeparatorChars), node);
            break;
        case StrokeKeys:
            if (std::optional<TStrokeRow> row = MakeStrokeRow(node))
                strokeRows_.push_back(std::move(*row));
            break;
        case KindCount:
            break;
        }
    }
}

bool TProductSearchIndex::BuildSome(std::chrono::nanoseconds budget) {
    const QDeadlineTimer deadline(budget);
    do {
        const auto kind = std::find(gathered_.begin(), gathered_.end(), false);
        if (kind == gathered_.end() || !list_)
            return true;
        Step(Kind(kind - gathered_.begin()));
    } while (!deadline.hasExpired());
    return std::find(gathered_.begin(), gathered_.end(), false) == gathered_.end();
}

bool TProductSearchIndex::IsComplete() const {
    return list_ && std::find(gathered_.begin(), gathered_.end(), false) == gathered_.end();
}

const TSearchKeyIndex& TProductSearchIndex::Keys(Kind kind) const {
    while (!gathered_[kind] && list_)
        Step(kind);
    return keys_[kind];
}

TProductNode* TProductSearchIndex::ExactPartNo(const QString& partNo) const {
    if (!list_)
        return nullptr;
    TProductNode* best = nullptr;
    list_->ForEachRowWithPartNo(partNo, [&best](TProductNode* node) {
        if (node->Data.IsProduct() && (!best || node->OrderIndex < best->OrderIndex))
            best = node;
    });
    return best;
}

const TSearchKeyIndex& TProductSearchIndex::PartNos() const {
    return Keys(PartNoKeys);
}
const TSearchKeyIndex& TProductSearchIndex::TypeCodes() const {
    return Keys(TypeKeys);
}
const TSearchKeyIndex& TProductSearchIndex::MatchCodes() const {
    return Keys(MatchKeys);
}

const std::vector<TStrokeRow>& TProductSearchIndex::StrokeRows() const {
    while (!gathered_[StrokeKeys] && list_)
        Step(StrokeKeys);
    return strokeRows_;
}

// ---- Searching ---------------------------------------------------------------------------------

TSearchResult SearchProduct(const TProductSearchIndex& index, const TSearchRequest& request) {
    TSearchResult result;
    result.KeepIdentCodes = request.KeepIdentCodes;
    QString text = StripSearchText(request.Text);
    if (text.isEmpty())
        return result;
    const bool prefixes = request.Matching == TSearchMatching::Prefixes;
    const bool keys = request.FastTypeMode && request.Keys;

    if (ReadsAsInteger(text)) {
        if (TProductNode* node = index.ExactPartNo(text)) {
            result.Node = node;
            if (request.ShowHit) {
                if (!request.KeepIdentCodes) {
                    result.EditID1 = node->Data.TypeCode;
                    result.ClearEditID2 = true;
                }
                result.EditX = QString();
            }
            return result;
        }
        // A key equal to the text comes before a part number that merely begins with it.
        if (keys)
            result.Node = FindByCustomerKey(index, *request.Keys, text, false);
        if (!result.Node && !request.ShowHit && prefixes)
            result.Node = index.PartNos().Prefix(text);
        if (!result.Node && keys && prefixes)
            result.Node = FindByCustomerKey(index, *request.Keys, text, true);
        return result;
    }

    text = text.toUpper();
    const TReducedText reduced(text);

    // Type codes: exact (or the decimal twin) first, then the first one that begins with the
    // text. With the match-code option (ShowHit off) a row is compared by its match code,
    // except a row of two ident codes, which keeps its type code.
    const bool byMatchCode = !request.ShowHit && request.MatchCodeOption;
    const auto compared = [&](const QString& key, bool byPrefix) -> TProductNode* {
        if (key.isEmpty())
            return nullptr;
        const TSearchKeyIndex& types = index.TypeCodes();
        if (!byMatchCode)
            return byPrefix ? types.Prefix(key) : types.Exact(key);
        const TSearchKeyIndex& matchCodes = index.MatchCodes();
        const auto pair = [](const TProductNode* n) { return n->Data.TypeCode.contains(IdentPairSeparator); };
        const auto single = [&pair](const TProductNode* n) { return !pair(n); };
        return byPrefix ? FirstInOrder(types.Prefix(key, pair), matchCodes.Prefix(key, single))
                        : FirstInOrder(types.Exact(key, pair), matchCodes.Exact(key, single));
    };
    TProductNode* node = FirstInOrder(compared(text, false), compared(DecimalTwin(text), false));
    if (node) {
        result.Node = node;
        if (request.ShowHit)
            result.EditID1 = node->Data.TypeCode;
        return result;
    }
    if (!request.ShowHit && prefixes) {
        result.Node = compared(text, true);
        if (result.Node)
            return result;
    }

    // Match codes: the type code without its separators.
    if (!reduced.Reduced.isEmpty() && !IsExcludedSeries(text)) {
        if (TProductNode* hit = index.MatchCodes().Exact(reduced.Reduced)) {
            result.Node = hit;
            if (request.ShowHit && !text.startsWith(hit->Data.TypeCode.toUpper()))
                result.EditID1 = hit->Data.TypeCode;
            return result;
        }
    }

    // Strokes: the type code with a number in place of its placeholder. Every search looks for
    // them, also the search field's: the field shows the type with its stroke, and a search
    // that could not find that text again would lose the stroke.
    if (index.StrokeRows().empty())
        return result;
    if (reduced.Reduced.startsWith(StrokeStopPrefix)) {
        result.Stopped = true;
        return result;
    }
    QString stroke;
    for (const TStrokeRow& row : index.StrokeRows()) {
        if (result.Node && row.Node->OrderIndex >= result.Node->OrderIndex)
            continue;
        const std::optional<QString> middle =
            reduced.Middle(row.Prefix, row.Suffix, SearchSeparatorChars, row.AtEnd);
        if (middle && !middle->startsWith(u'0') && ReadsAsInteger(*middle)) {
            result.Node = row.Node;
            stroke = *middle;
        }
    }
    if (result.Node) {
        result.KeepIdentCodes = false;
        result.EditX = stroke;
        // The search field keeps what was typed into it; a shown hit writes the type.
        if (request.ShowHit)
            result.EditID1 = TypeWithStroke(result.Node->Data.TypeCode, stroke);
    }
    return result;
}

TProductNode* FindNodeByPartNoOrType(const TProductSearchIndex& index, const QString& text) {
    const QString stripped = StripSearchText(text);
    if (stripped.isEmpty())
        return nullptr;
    if (ReadsAsInteger(stripped))
        return index.ExactPartNo(stripped);
    return index.TypeCodes().Exact(stripped.toUpper());
}

TProductNode* FindNodeByTypePattern(const TProductSearchIndex& index, QString& text, bool matchCodeMode) {
    const QString upper = text.toUpper();
    if (upper.isEmpty() || IsExcludedSeries(upper))
        return nullptr;
    const TReducedText reduced(upper);
    if (reduced.Reduced.isEmpty())
        return nullptr;
    if (matchCodeMode) {
        // The type code without "-", " ", "." and "," equals the letters and digits: it is the
        // match code of a type code that has no "/".
        TProductNode* node = index.MatchCodes().Exact(
            reduced.Reduced, [](const TProductNode* n) { return !n->Data.TypeCode.contains(u'/'); });
        if (node)
            text = node->Data.TypeCode;
        return node;
    }
    TProductNode* best = nullptr;
    QString stroke;
    for (const TStrokeRow& row : index.StrokeRows()) {
        if (!row.FourBlanks || (best && row.Node->OrderIndex >= best->OrderIndex))
            continue;
        const std::optional<QString> middle =
            reduced.Middle(row.PatternPrefix, row.PatternSuffix, TypePatternSeparatorChars);
        if (middle && ReadInvariantNumber(*middle)) {
            best = row.Node;
            stroke = *middle;
        }
    }
    if (best)
        text = TypeWithStroke(best->Data.TypeCode, stroke);
    return best;
}

TProductNode* FindByDesignationPrefix(const TProductListModel& model, const QString& text) {
    if (text.isEmpty())
        return nullptr;
    for (int r = 0; r < model.rowCount(); ++r) {
        TProductNode* node = model.Node(model.index(r, 0));
        if (node && node->Data.Designation.startsWith(text, Qt::CaseInsensitive))
            return node;
    }
    return nullptr;
}

} // namespace zembrix
