#include "core/partslist/parts_list_ordering.h"

#include "core/catalogue/ident_codes.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace zembrix {

using namespace PartsListColumns;

namespace {

std::optional<qint32> FitsInt32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

char16_t AsciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// Text order without regard to the case of the letters A to Z; other characters by code.
int CompareAsciiCaseInsensitive(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = AsciiUpper(a[i].unicode());
        const char16_t cb = AsciiUpper(b[i].unicode());
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameIdent(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<qint32> PartsListInteger(const QString& text) {
    if (!ReadsAsInteger(text))
        return std::nullopt;
    return text.toInt();
}

void MoveItem(PartsListRows rows, int fromIndex, int toIndex) {
    const int count = int(rows.lines.size());
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex > count)
        return;
    rows.lines.insert(toIndex, rows.lines[fromIndex]);
    rows.selected.insert(toIndex, rows.selected[fromIndex]);
    const int removeAt = fromIndex >= toIndex ? fromIndex + 1 : fromIndex;
    rows.lines.removeAt(removeAt);
    rows.selected.removeAt(removeAt);
}

namespace {

// Puts the lines (and their flags) into the order `order` gives, a list of old indexes.
void Reorder(PartsListRows rows, const std::vector<qsizetype>& order) {
    QList<PartsListLine> lines;
    QList<bool> selected;
    lines.reserve(qsizetype(order.size()));
    selected.reserve(qsizetype(order.size()));
    for (qsizetype i : order) {
        lines.append(std::move(rows.lines[i]));
        selected.append(rows.selected[i]);
    }
    rows.lines = std::move(lines);
    rows.selected = std::move(selected);
}

// One pass of "to the top": each selected line after the first, in list order, moved before
// line 0. The moved lines end at the top in reverse order, followed by line 0 and the lines not
// moved. False when none moved.
bool GatherSelectedFirst(PartsListRows rows) {
    const qsizetype count = rows.lines.size();
    std::vector<qsizetype> order;
    order.reserve(size_t(count));
    for (qsizetype i = count - 1; i >= 1; --i)
        if (rows.selected[i])
            order.push_back(i);
    if (order.empty())
        return false;
    order.push_back(0);
    for (qsizetype i = 1; i < count; ++i)
        if (!rows.selected[i])
            order.push_back(i);
    Reorder(rows, order);
    return true;
}

// One pass of "to the bottom": each selected line before the last, from the end backwards,
// moved behind the last line. The lines not moved stay in their order, the last line follows,
// then the moved lines from the lowest to the highest. False when none moved.
bool GatherSelectedLast(PartsListRows rows) {
    const qsizetype count = rows.lines.size();
    if (count < 2)
        return false;
    std::vector<qsizetype> order;
    order.reserve(size_t(count));
    for (qsizetype i = 0; i + 1 < count; ++i)
        if (!rows.selected[i])
            order.push_back(i);
    if (qsizetype(order.size()) == count - 1)
        return false;
    order.push_back(count - 1);
    for (qsizetype i = count - 2; i >= 0; --i)
        if (rows.selected[i])
            order.push_back(i);
    Reorder(rows, order);
    return true;
}

} // namespace

// The moves give the order of MoveItem applied line by line as the list's commands describe it,
// but in one pass over the list: moved one at a time, the selected lines of a list of tens of
// thousands shifted the whole list for each of them and held the window for minutes.

bool MoveSelectedUp(PartsListRows rows) {
    // MoveItem(i, i - 1) exchanges lines i - 1 and i.
    bool moved = false;
    const qsizetype count = rows.lines.size();
    for (qsizetype i = 1; i < count; ++i) {
        if (rows.selected[i]) {
            rows.lines.swapItemsAt(i - 1, i);
            rows.selected.swapItemsAt(i - 1, i);
            moved = true;
        }
    }
    return moved;
}

bool MoveSelectedDown(PartsListRows rows) {
    // MoveItem(i, i + 2) exchanges lines i and i + 1.
    bool moved = false;
    for (qsizetype i = rows.lines.size() - 2; i >= 0; --i) {
        if (rows.selected[i]) {
            rows.lines.swapItemsAt(i, i + 1);
            rows.selected.swapItemsAt(i, i + 1);
            moved = true;
        }
    }
    return moved;
}

bool MoveSelectedFirst(PartsListRows rows) {
    // The first pass gathers the selected lines at the top in reverse order, the second
    // restores their order.
    const bool moved = GatherSelectedFirst(rows);
    return GatherSelectedFirst(rows) || moved;
}

bool MoveSelectedLast(PartsListRows rows) {
    const bool moved = GatherSelectedLast(rows);
    return GatherSelectedLast(rows) || moved;
}

int TPartsListSortState::Click(int column) {
    FSortColumn = column;
    FSortDescending = column == FPrevSortColumn ? !FSortDescending : false;
    const int cleared = FPrevSortColumn;
    FPrevSortColumn = FSortColumn;
    return cleared;
}

namespace {

// What a line's cell sorts by, made once per line: the integer it reads as, or its text (held
// by the line, which outlives the sort) with its first four characters in the text order packed
// into one number, and the line's place before the sort.
struct TSortKey {
    bool isNumber;
    qint32 number;
    quint64 head;
    const QChar* text;
    qsizetype size;
    qsizetype index;
};

TSortKey MakeSortKey(const QString& cell, qsizetype index) {
    if (const std::optional<qint32> number = PartsListInteger(cell))
        return {true, *number, 0, nullptr, 0, index};
    // A text shorter than four characters is filled with zeros, which order it before its longer
    // texts as the full comparison does; equal heads fall back to that comparison.
    quint64 head = 0;
    for (qsizetype i = 0; i < 4; ++i)
        head = head << 16 | (i < cell.size() ? AsciiUpper(cell[i].unicode()) : 0);
    return {false, 0, head, cell.constData(), cell.size(), index};
}

// Two keys of a column: integers by value before every text, texts by their case-insensitive
// ASCII order. Negative, zero or positive.
int CompareSortKeys(const TSortKey& a, const TSortKey& b) {
    if (a.isNumber && b.isNumber)
        return a.number == b.number ? 0 : (a.number < b.number ? -1 : 1);
    if (a.isNumber)
        return -1;
    if (b.isNumber)
        return 1;
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    return CompareAsciiCaseInsensitive(QStringView(a.text, a.size), QStringView(b.text, b.size));
}

// Puts the lines and their flags into the order `keys` give, in place: each cycle of the
// permutation is followed once, each line's bytes moved once into the place its predecessor left,
// so that no second list of all the lines is made. A line may be moved in memory as bytes (see
// its type information).
void ApplyOrder(PartsListRows rows, const std::vector<TSortKey>& keys) {
    static_assert(QTypeInfo<PartsListLine>::isRelocatable);
    const qsizetype count = qsizetype(keys.size());
    PartsListLine* lines = rows.lines.data();
    bool* selected = rows.selected.data();
    const auto relocate = [](void* to, const void* from) { std::memcpy(to, from, sizeof(PartsListLine)); };
    std::vector<bool> placed(size_t(count), false);
    alignas(PartsListLine) unsigned char first[sizeof(PartsListLine)];
    for (qsizetype start = 0; start < count; ++start) {
        if (placed[size_t(start)] || keys[size_t(start)].index == start)
            continue;
        // Position `at` takes the line from keys[at].index, which in turn takes its own.
        relocate(first, lines + start);
        const bool firstSelected = selected[start];
        qsizetype at = start;
        for (qsizetype from = keys[size_t(at)].index; from != start; from = keys[size_t(at)].index) {
            relocate(lines + at, lines + from);
            selected[at] = selected[from];
            placed[size_t(at)] = true;
            at = from;
        }
        relocate(lines + at, first);
        selected[at] = firstSelected;
        placed[size_t(at)] = true;
    }
}

} // namespace

void SortPartsList(PartsListRows rows, int column, bool descending) {
    if (column < 0 || column >= PartsListColumnCount)
        return;
    const auto col = PartsListColumn(column);
    // Each cell is read once, not at each of its comparisons, and the sort moves small keys
    // side by side rather than reaching into the lines: a list of hundreds of thousands of lines
    // sorts at once. Read through the constant list, so that no line is copied.
    const QList<PartsListLine>& lines = rows.lines;
    std::vector<TSortKey> keys;
    keys.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys.push_back(MakeSortKey(lines[i].Column(col), i));
    std::stable_sort(keys.begin(), keys.end(), [descending](const TSortKey& x, const TSortKey& y) {
        const int c = CompareSortKeys(x, y);
        return descending ? c > 0 : c < 0;
    });
    ApplyOrder(rows, keys);
}

TConsolidateResult ConsolidateSameItems(PartsListRows rows, bool onlyPacked) {
    TConsolidateResult result;
    const qsizetype count = rows.lines.size();
    // Each line with an ident code 1 is linked to the next line of the same two ident codes (case
    // folded), so that a line is compared only with the later lines of its pair, not with every
    // later line: a list of tens of thousands of lines is merged at once. Lines are merged in the
    // list's order, each remaining line taking in the later ones of its pair.
    std::vector<qsizetype> next(count, -1);
    {
        QHash<std::pair<QString, QString>, qsizetype> following;
        for (qsizetype i = count - 1; i >= 0; --i) {
            const PartsListLine& line = rows.lines[i];
            if (line.Column(ColID1).isEmpty())
                continue;
            const std::pair<QString, QString> pair{line.Column(ColID1).toCaseFolded(),
                                                   line.Column(ColID2).toCaseFolded()};
            next[i] = following.value(pair, -1);
            following.insert(pair, i);
        }
    }
    std::vector<bool> merged(count, false);
    for (qsizetype i = 0; i < count; ++i) {
        PartsListLine& a = rows.lines[i];
        if (merged[i] || a.Column(ColID1).isEmpty() || (onlyPacked && a.Column(ColPU) == QLatin1String("1")))
            continue;
        // Merged lines are unlinked, so later lines of the pair skip them.
        for (qsizetype before = i, j = next[i]; j >= 0; j = next[j]) {
            const PartsListLine& b = rows.lines[j];
            if (!SameIdent(a.Column(ColID1), b.Column(ColID1)) ||
                !SameIdent(a.Column(ColID2), b.Column(ColID2))) {
                before = j;
                continue;
            }
            const std::optional<qint32> qa = PartsListInteger(a.caption);
            const std::optional<qint32> qb = PartsListInteger(b.caption);
            const std::optional<qint32> sum = qa && qb ? FitsInt32(qint64(*qa) + *qb) : std::nullopt;
            if (!sum) {
                result.skipped.append(b.Column(ColID2).isEmpty()
                                          ? b.Column(ColID1)
                                          : b.Column(ColID1) + QStringLiteral(" | ") + b.Column(ColID2));
                before = j;
                continue;
            }
            a.caption = QString::number(*sum);
            merged[j] = true;
            next[before] = next[j];
            ++result.merged;
        }
    }
    if (result.merged == 0)
        return result;
    QList<PartsListLine> lines;
    QList<bool> selected;
    lines.reserve(count - result.merged);
    selected.reserve(count - result.merged);
    for (qsizetype i = 0; i < count; ++i) {
        if (merged[i])
            continue;
        lines.append(std::move(rows.lines[i]));
        selected.append(rows.selected[i]);
    }
    rows.lines = std::move(lines);
    rows.selected = std::move(selected);
    return result;
}

int RoundUpToPackagingUnits(QList<PartsListLine>& lines) {
    int changed = 0;
    for (PartsListLine& line : lines) {
        const std::optional<qint32> q = PartsListInteger(line.caption);
        const std::optional<qint32> p = PartsListInteger(line.Column(ColPU));
        if (!q || !p || *p < 1)
            continue;
        // Integer division truncates toward zero, as the quantity rule has it.
        const std::optional<qint32> rounded = FitsInt32(qint64(*p) * ((qint64(*q) + *p - 1) / *p));
        if (!rounded)
            continue;
        const QString text = QString::number(*rounded);
        if (text != line.caption) {
            line.caption = text;
            ++changed;
        }
    }
    return changed;
}

std::optional<qint32> MultiplyFactor(const QString& text) {
    return PartsListInteger(text);
}

int MultiplySelectedQuantities(PartsListRows rows, qint32 factor) {
    int changed = 0;
    for (qsizetype i = 0; i < rows.lines.size(); ++i) {
        if (!rows.selected[i])
            continue;
        const std::optional<qint32> q = PartsListInteger(rows.lines[i].caption);
        const std::optional<qint32> product = q ? FitsInt32(qint64(*q) * factor) : std::nullopt;
        if (!product)
            continue;
        rows.lines[i].caption = QString::number(*product);
        ++changed;
    }
    return changed;
}

int DeleteSelectedLines(PartsListRows rows, QList<PartsListLine>* dropped) {
    const qsizetype first = rows.selected.indexOf(true);
    if (first < 0)
        return -1;
    const qsizetype count = std::min(rows.lines.size(), rows.selected.size());
    const qsizetype deleted = rows.selected.first(count).count(true);
    if (dropped && deleted > rows.lines.size() / 2) {
        // Most lines go: the kept ones move into a list of their own, and the old list goes to
        // the caller whole.
        QList<PartsListLine> kept;
        kept.reserve(rows.lines.size() - deleted);
        for (qsizetype i = 0; i < rows.lines.size(); ++i)
            if (i >= count || !rows.selected[i])
                kept.append(std::move(rows.lines[i]));
        *dropped = std::exchange(rows.lines, std::move(kept));
    } else {
        // The kept lines close up in one pass: removed one by one, every line below each
        // deleted one moved up again. A deleted line goes to the caller before its place is
        // taken.
        if (dropped)
            dropped->reserve(dropped->size() + deleted);
        qsizetype kept = first;
        for (qsizetype i = first; i < rows.lines.size(); ++i) {
            if (i < count && rows.selected[i]) {
                if (dropped)
                    dropped->append(std::move(rows.lines[i]));
                continue;
            }
            if (i != kept)
                rows.lines[kept] = std::move(rows.lines[i]);
            ++kept;
        }
        rows.lines.resize(kept);
    }
    rows.selected = QList<bool>(rows.lines.size(), false);
    if (rows.lines.isEmpty())
        return -1;
    return int(std::min<qsizetype>(first, rows.lines.size() - 1));
}

} // namespace zembrix
