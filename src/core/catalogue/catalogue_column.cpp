#include "core/catalogue/catalogue_column.h"

#include "core/text/text_lines.h"

#include <bit>
#include <cstring>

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

TCatalogueColumn::TCatalogueColumn(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 1;
    text_.reserve(size);
    starts_.reserve(size_t(lines.size()) + 1);
    for (const QString& line : lines)
        Append(line);
}

TCatalogueColumn TCatalogueColumn::FromBytes(const QByteArray& bytes) {
    TCatalogueColumn column;
    QString text = DecodeText(bytes);
    const qsizetype n = text.size();
    if (n == 0)
        return column;
    // The line breaks become single NULs, in place: CR LF shrinks to one unit. Runs without a
    // line break move only once a CR LF has shrunk the text before them.
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    column.starts_.reserve(size_t(n / 8) + 2);
    column.starts_.push_back(0);
    qsizetype in = 0, out = 0;
    bool lineOpen = false;
    while (in < n) {
        qsizetype end = in;
        while (end < n && (data[end] > u'\r' || (data[end] != u'\r' && data[end] != u'\n')))
            ++end;
        if (out != in)
            std::memmove(data + out, data + in, size_t(end - in) * sizeof(char16_t));
        out += end - in;
        lineOpen = end > in;
        if (end == n)
            break;
        in = end + (data[end] == u'\r' && end + 1 < n && data[end + 1] == u'\n' ? 2 : 1);
        data[out++] = u'\0';
        column.starts_.push_back(quint32(out));
        lineOpen = false;
    }
    if (lineOpen) { // the last line has no line break
        text.resize(out);
        text.append(QChar(u'\0'));
        column.starts_.push_back(quint32(out + 1));
    } else {
        text.resize(out);
    }
    column.text_ = std::move(text);
    return column;
}

const QStringList& TCatalogueColumn::Lines() const {
    if (!lines_) {
        lines_.emplace();
        lines_->reserve(Count());
        for (qsizetype i = 0; i < Count(); ++i)
            lines_->append(Line(i));
    }
    return *lines_;
}

QString TCatalogueColumn::Line(qsizetype i) const {
    if (i < 0 || i >= Count())
        return QString();
    const quint32 begin = starts_[size_t(i)];
    const qsizetype size = qsizetype(starts_[size_t(i) + 1] - begin - 1);
    // A string that points into the column's text and holds a reference to it: no copy, and
    // the text lives as long as any of its lines. The NUL after each line keeps it terminated.
    QString::DataPointer& whole = const_cast<QString&>(text_).data_ptr();
    if (!whole.d_ptr())
        return View(i).toString();
    whole.d_ptr()->ref();
    return QString(QString::DataPointer(whole.d_ptr(), whole.data() + begin, size));
}

qsizetype TCatalogueColumn::IndexOf(QStringView value) const {
    if (!indexed_)
        BuildIndex();
    const quint32 id = index_.Find(value, [this](quint32 line) { return View(line); });
    return id == TCaseFoldedTextIds::NoId ? -1 : qsizetype(id);
}

void TCatalogueColumn::Append(QStringView line) {
    if (starts_.empty())
        starts_.push_back(0);
    lines_.reset();
    text_.append(line);
    text_.append(QChar(u'\0'));
    starts_.push_back(quint32(text_.size()));
    if (indexed_) // an equal earlier line keeps its place
        index_.Insert(quint32(Count() - 1), [this](quint32 l) { return View(l); });
}

void TCatalogueColumn::Clear() {
    lines_.reset();
    text_.clear();
    starts_.clear();
    starts_.shrink_to_fit();
    index_.Clear();
    indexed_ = false;
}

size_t TCatalogueColumn::MemoryUsed() const {
    return size_t(text_.capacity()) * sizeof(QChar) + starts_.capacity() * sizeof(quint32) +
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
