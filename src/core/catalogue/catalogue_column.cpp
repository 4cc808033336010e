#include "core/catalogue/catalogue_column.h"

#include "core/text/text_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zembrix {

namespace {

constexpr quint64 HashMultiplier = 0x9E3779B97F4A7C15ull;
constexpr quint64 FinalMultiplier = 0xBF58476D1CE4E5B9ull;

quint64 Absorb(quint64 h, quint64 word) {
    return std::rotl((h ^ word) * HashMultiplier, 27);
}

size_t Finish(quint64 h, size_t units) {
    h ^= units;
    h ^= h >> 31;
    h *= FinalMultiplier;
    h ^= h >> 29;
    return size_t(h);
}

// Takes UTF-16 units four at a time, as `HashText` reads them straight from the text.
class TUnitHasher {
public:
    void Add(char16_t unit) {
        word_ |= quint64(unit) << (16 * filled_);
        ++units_;
        if (++filled_ == 4) {
            h_ = Absorb(h_, word_);
            word_ = 0;
            filled_ = 0;
        }
    }
    size_t Result() const { return Finish(filled_ ? Absorb(h_, word_) : h_, units_); }

private:
    quint64 h_ = 0;
    quint64 word_ = 0;
    int filled_ = 0;
    size_t units_ = 0;
};

} // namespace

size_t HashText(QStringView text) noexcept {
    const char16_t* p = text.utf16();
    const size_t units = size_t(text.size());
    quint64 h = 0;
    size_t n = units;
    for (; n >= 4; n -= 4, p += 4) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        h = Absorb(h, word);
    }
    if (n > 0) {
        quint64 word = 0;
        for (size_t k = 0; k < n; ++k)
            word |= quint64(p[k]) << (16 * k);
        h = Absorb(h, word);
    }
    return Finish(h, units);
}

size_t HashCaseFolded(QStringView text) noexcept {
    TUnitHasher hasher;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) { // the common case: ASCII folds to lower case
            hasher.Add(char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            hasher.Add(QChar::highSurrogate(c));
            hasher.Add(QChar::lowSurrogate(c));
        } else {
            hasher.Add(char16_t(c));
        }
    }
    return hasher.Result();
}

// --- TCatalogueColumn --------------------------------------------------------------------------

namespace {

// Lines per mark, as a shift: about 64 units between marks for lines of `averageUnits` (their
// NUL counted), at most 16 lines; one mark per line when the lines are long.
int ShiftForLines(double averageUnits) {
    int shift = 0;
    while (shift < 4 && double(2 << shift) * averageUnits <= 64.0)
        ++shift;
    return shift;
}

// The average units of a line, judged by the first few thousand units.
template <class Unit> double AverageLineUnits(const Unit* text, qsizetype n) {
    const qsizetype sample = std::min<qsizetype>(n, 4096);
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < sample; ++i)
        breaks += text[i] == Unit('\n') || (text[i] == Unit('\r') && (i + 1 >= n || text[i + 1] != Unit('\n')));
    return breaks == 0 ? double(n) + 1.0 : double(sample) / double(breaks);
}

// The units from `p` to the NUL that ends its line, looking at eight units at a time (four
// without SSE2) while `end` (one past the column's last NUL) leaves room.
qsizetype LengthToNul(const char16_t* p, const char16_t* end) {
    const char16_t* q = p;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - q >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const unsigned nuls = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(units, zero)));
        if (nuls != 0)
            return (q - p) + qsizetype(std::countr_zero(nuls) / 2);
        q += 8;
    }
#endif
    while (end - q >= 4) {
        quint64 word;
        std::memcpy(&word, q, sizeof word);
        if ((word - 0x0001000100010001ull) & ~word & 0x8000800080008000ull)
            break;
        q += 4;
    }
    while (*q != u'\0')
        ++q;
    return q - p;
}

// What splitting met when it cannot split as asked: a NUL inside a line while lines are found
// by their NULs.
constexpr qsizetype NulInLine = -1;

// True when none of the eight ASCII bytes of `word` is below 14 (line breaks, NUL and the other
// control units that need a look). A lane below 14 may also mark the lanes above it through the
// borrow; such a word merely takes the unit-by-unit road.
bool OrdinaryBytes(quint64 word) {
    return ((word - 0x0E0E0E0E0E0E0E0Eull) & 0x8080808080808080ull) == 0;
}
// The same for four UTF-16 units: none below 14.
bool OrdinaryUnits(quint64 word) {
    return ((word - 0x000E000E000E000Eull) & ~word & 0x8000800080008000ull) == 0;
}

// True when every byte is ASCII, looking at eight bytes at a time.
bool AllAscii(const uchar* p, qsizetype n) {
    quint64 any = 0;
    qsizetype i = 0;
    for (; n - i >= 8; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < n; ++i)
        any |= p[i];
    return (any & 0x8080808080808080ull) == 0;
}

// Copies `n` units of text to `out`, each line break (CR LF, CR, LF) becoming a NUL and a NUL
// closing a last line without one; marks the start of every (1 << shift)-th line after the
// first. Returns the units written and adds the lines to `count`, or `NulInLine`. Bytes are
// ASCII. `out` may be the text itself (never more is written than read, but the last NUL):
// runs of ordinary units are moved a word at a time.
template <class Unit>
qsizetype SplitIntoLines(const Unit* in, qsizetype n, char16_t* out, int shift, std::vector<quint32>& marks,
                         qsizetype& count) {
    const qsizetype mask = (qsizetype(1) << shift) - 1;
    qsizetype o = 0;
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < n) {
        if constexpr (sizeof(Unit) == 1) {
            for (quint64 word; n - i >= 8; i += 8, o += 8) {
                std::memcpy(&word, in + i, sizeof word);
                if (!OrdinaryBytes(word))
                    break;
                for (int k = 0; k < 8; ++k)
                    out[o + k] = char16_t(uchar(word >> (8 * k)));
            }
        } else {
            for (quint64 word; n - i >= 4; i += 4, o += 4) {
                std::memcpy(&word, in + i, sizeof word);
                if (!OrdinaryUnits(word))
                    break;
                std::memcpy(out + o, &word, sizeof word);
            }
        }
        if (i >= n)
            break;
        const Unit c = in[i++];
        if (c > Unit('\r')) {
            out[o++] = char16_t(c);
            continue;
        }
        if (c != Unit('\r') && c != Unit('\n')) {
            if (c == Unit(0) && shift > 0)
                return NulInLine;
            out[o++] = char16_t(c);
            continue;
        }
        if (c == Unit('\r') && i < n && in[i] == Unit('\n'))
            ++i;
        out[o++] = u'\0';
        if ((++count & mask) == 0)
            marks.push_back(quint32(o));
        lineStart = o;
    }
    if (o > lineStart) { // the last line has no line break
        out[o++] = u'\0';
        if ((++count & mask) == 0)
            marks.push_back(quint32(o));
    }
    return o;
}

} // namespace

// Builds a column's text and marks from decoded or raw text.
class TColumnBuilder {
public:
    // Splits `n` ASCII bytes or UTF-16 units into the column.
    template <class Unit> static void Split(TCatalogueColumn& column, const Unit* in, qsizetype n) {
        if (n == 0)
            return;
        QString text(n + 1, Qt::Uninitialized); // room for the NUL of a last line without a break
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        qsizetype written = Split(column, in, n, out, ShiftForLines(AverageLineUnits(in, n)));
        if (written == NulInLine)
            written = Split(column, in, n, out, 0); // a mark per line: a NUL in a line is kept
        Keep(column, std::move(text), written);
    }

    // Splits decoded text where it stands: no second copy of a column's text is made.
    static void SplitInPlace(TCatalogueColumn& column, QString text) {
        const qsizetype n = text.size();
        if (n == 0)
            return;
        // A NUL inside a line needs a mark per line; known before the text is changed.
        const int shift = text.contains(QChar(u'\0')) ? 0 : ShiftForLines(AverageLineUnits(text.utf16(), n));
        text.reserve(n + 1); // room for the NUL of a last line without a break
        char16_t* units = reinterpret_cast<char16_t*>(text.data());
        const qsizetype written = Split(column, units, n, units, shift);
        Keep(column, std::move(text), written);
    }

private:
    template <class Unit>
    static qsizetype Split(TCatalogueColumn& column, const Unit* in, qsizetype n, char16_t* out, int shift) {
        column.shift_ = shift;
        column.count_ = 0;
        column.marks_.clear();
        column.marks_.reserve(size_t(n >> (shift + 2)) + 2);
        column.marks_.push_back(0);
        const qsizetype written = SplitIntoLines(in, n, out, shift, column.marks_, column.count_);
        if (written < 0) {
            column.marks_.clear();
            column.count_ = 0;
        }
        return written;
    }

    static void Keep(TCatalogueColumn& column, QString text, qsizetype written) {
        text.resize(written);
        if (text.capacity() - written > 64)
            text.squeeze();
        column.text_ = std::move(text);
        column.marks_.shrink_to_fit();
    }
};

TCatalogueColumn::TCatalogueColumn(const QStringList& lines) {
    qsizetype size = 0;
    bool hasNul = false;
    for (const QString& line : lines) {
        size += line.size() + 1;
        hasNul = hasNul || line.contains(QChar(u'\0'));
    }
    shift_ = hasNul || lines.isEmpty() ? 0 : ShiftForLines(double(size) / double(lines.size()));
    text_.reserve(size);
    marks_.reserve(size_t(lines.size() >> shift_) + 2);
    for (const QString& line : lines)
        Append(line);
}

TCatalogueColumn TCatalogueColumn::FromBytes(const QByteArray& bytes) {
    TCatalogueColumn column;
    const bool utf8Bom = bytes.startsWith("\xEF\xBB\xBF");
    const bool utf16Bom = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (utf16Bom && bytes[0] == '\xFF' && std::endian::native == std::endian::little) {
        // UTF-16 LE on a little-endian machine: the units are read as they stand.
        TColumnBuilder::Split(column, reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
        return column;
    }
    // ASCII reads the same as UTF-8 and as 8-bit text: widened and split in one pass.
    const qsizetype skip = utf8Bom ? 3 : 0;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData()) + skip;
    if (!utf16Bom && AllAscii(raw, bytes.size() - skip)) {
        TColumnBuilder::Split(column, raw, bytes.size() - skip);
        return column;
    }
    TColumnBuilder::SplitInPlace(column, DecodeText(bytes));
    return column;
}

const QStringList& TCatalogueColumn::Lines() const {
    if (!lines_) {
        lines_ = std::make_unique<QStringList>();
        lines_->reserve(Count());
        for (qsizetype i = 0; i < Count(); ++i)
            lines_->append(Line(i));
    }
    return *lines_;
}

QStringView TCatalogueColumn::SparseView(qsizetype i, Cursor& cursor) const {
    const size_t k = size_t(i) >> shift_;
    qsizetype line = qsizetype(k) << shift_;
    quint32 start = marks_[k];
    if (cursor.Line == i)
        return QStringView(Units() + cursor.Start, cursor.Length);
    if (cursor.Line >= line && cursor.Line < i) { // reading on from the last line found
        line = cursor.Line + 1;
        start = cursor.Start + quint32(cursor.Length) + 1;
    }
    const char16_t* units = Units();
    const char16_t* end = units + text_.size();
    for (; line < i; ++line)
        start += quint32(LengthToNul(units + start, end)) + 1;
    cursor.Line = i;
    cursor.Start = start;
    cursor.Length = LengthToNul(units + start, end);
    return QStringView(units + start, cursor.Length);
}

QString TCatalogueColumn::Line(qsizetype i, Cursor& cursor) const {
    if (i < 0 || i >= Count())
        return QString();
    const QStringView line = View(i, cursor);
    // A string that points into the column's text and holds a reference to it: no copy, and
    // the text lives as long as any of its lines. The NUL after each line keeps it terminated.
    QArrayData* text = TextData();
    if (!text)
        return line.toString();
    text->ref();
    return SharedLine(line);
}

qsizetype TCatalogueColumn::IndexOf(QStringView value) const {
    if (!indexed_)
        BuildIndex();
    const quint32 id = index_.Find(value, [this](quint32 line) { return View(line); });
    return id == TCaseFoldedTextIds::NoId ? -1 : qsizetype(id);
}

void TCatalogueColumn::Append(QStringView line) {
    if (marks_.empty())
        marks_.push_back(0);
    lines_.reset();
    if (shift_ > 0 && line.contains(QChar(u'\0'))) {
        // Its NUL would end the line early when passed: every line gets its mark instead.
        std::vector<quint32> marks{0};
        marks.reserve(size_t(count_) + 2);
        for (qsizetype i = 0; i < count_; ++i) {
            const QStringView view = View(i);
            marks.push_back(quint32(view.utf16() - Units() + view.size() + 1));
        }
        marks_ = std::move(marks);
        shift_ = 0;
        cursor_ = Cursor();
    }
    text_.append(line);
    text_.append(QChar(u'\0'));
    if ((++count_ & ((qsizetype(1) << shift_) - 1)) == 0)
        marks_.push_back(quint32(text_.size()));
    if (indexed_) // an equal earlier line keeps its place
        index_.Insert(quint32(count_ - 1), [this](quint32 l) { return View(l); });
}

void TCatalogueColumn::Clear() {
    lines_.reset();
    text_.clear();
    marks_.clear();
    marks_.shrink_to_fit();
    count_ = 0;
    shift_ = 0;
    cursor_ = Cursor();
    index_.Clear();
    indexed_ = false;
}

size_t TCatalogueColumn::MemoryUsed() const {
    return size_t(text_.capacity()) * sizeof(QChar) + marks_.capacity() * sizeof(quint32) +
           index_.MemoryUsed();
}

void TCatalogueColumn::BuildIndex() const {
    index_.Clear();
    index_.Reserve(size_t(Count()));
    const auto keyOf = [this](quint32 line) { return View(line); };
    for (qsizetype i = 0; i < Count(); ++i)
        index_.Insert(quint32(i), keyOf); // the first of several equal lines wins
    indexed_ = true;
}

} // namespace zembrix
