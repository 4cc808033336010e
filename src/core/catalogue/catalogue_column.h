#pragma once
// One catalogue column: the decoded text of one embedded resource with marks to find its
// lines, and a hashed index for lookups by value that ignore case. A line is handed out as a
// QString that shares the column's text, so that a row record built from the catalogue copies
// no text; changing such a string copies it first, as for any shared QString.
//
// The hash tables of the catalogue live here too: the program's own hash of a text (the same in
// every process, unlike Qt's seeded one) and a table of ids keyed by the text each id stands
// for, so that an index holds no copy of its keys.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zembrix {

// The program's hash of a text: the same value in every run, whatever QT_HASH_SEED says.
size_t HashText(QStringView text) noexcept;
// The same over the case-folded text: equal for texts that compare equal without regard to case.
size_t HashCaseFolded(QStringView text) noexcept;

// Hashing and comparing texts without regard to case (by case folding), usable with any text
// view so that a lookup needs no folded copy.
struct CaseFoldedHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept { return HashCaseFolded(text); }
};
struct CaseFoldedEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};
// The same for exact comparison.
struct ExactHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept { return HashText(text); }
};
struct ExactEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

// An open-addressing table of ids (0 to 2^32 - 2), each standing for a text that the caller
// gives on demand (`keyOf(id)` returns a QStringView). The first id added with a key keeps it.
template <class Hash, class Equal> class TTextIdTable {
public:
    static constexpr quint32 NoId = 0xFFFFFFFFu;

    void Clear() {
        slots_.clear();
        count_ = 0;
    }
    // Makes room for `count` ids without growing.
    void Reserve(size_t count) {
        if (count * 2 > slots_.size())
            Rehash(count);
    }
    bool IsEmpty() const { return count_ == 0; }
    size_t Count() const { return count_; }
    size_t MemoryUsed() const { return slots_.capacity() * sizeof(Slot); }

    // Adds the id under its key unless the key is present; returns the id the key stands for.
    template <class KeyOf> quint32 Insert(quint32 id, KeyOf&& keyOf) {
        return InsertHashed(id, Hash()(keyOf(id)), keyOf);
    }

    // The hash a key is placed by, for InsertHashed and Prefetch.
    static size_t HashOf(QStringView key) noexcept { return Hash()(key); }
    // Asks the processor to fetch the slot a key of this hash is looked for first: a caller that
    // adds many keys in a row hides the wait for a table larger than the caches.
    void Prefetch(size_t hash) const noexcept {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }
    // Insert with the key's hash (HashOf) computed beforehand.
    template <class KeyOf> quint32 InsertHashed(quint32 id, size_t hash, KeyOf&& keyOf) {
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(count_ + 1);
        const QStringView key = keyOf(id);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.Id == NoId) {
                slot = {quint32(hash), id};
                ++count_;
                return id;
            }
            if (slot.Tag == quint32(hash) && Equal()(keyOf(slot.Id), key))
                return slot.Id;
        }
    }

    // The id whose key equals `key`, or NoId.
    template <class KeyOf> quint32 Find(QStringView key, KeyOf&& keyOf) const {
        if (count_ == 0)
            return NoId;
        const size_t hash = Hash()(key);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.Id == NoId)
                return NoId;
            if (slot.Tag == quint32(hash) && Equal()(keyOf(slot.Id), key))
                return slot.Id;
        }
    }

private:
    struct Slot {
        quint32 Tag = 0; // low bits of the key's hash: most mismatches need no text comparison
        quint32 Id = NoId;
    };

    void Rehash(size_t count) {
        size_t size = 16;
        while (size < count * 2)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        // The tags keep enough of the hash to place every id anew without its key, as long as
        // the table stays below 2^32 slots.
        for (const Slot& slot : old) {
            if (slot.Id == NoId)
                continue;
            size_t i = slot.Tag & mask;
            while (slots_[i].Id != NoId)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

using TExactTextIds = TTextIdTable<ExactHash, ExactEqual>;
using TCaseFoldedTextIds = TTextIdTable<CaseFoldedHash, CaseFoldedEqual>;

class TCatalogueColumn {
public:
    // Where the last line found by passing NULs stands (see text_ below): reading lines in order
    // passes each NUL once. The column keeps one for View and Line; a reader keeps its own.
    struct Cursor {
        qsizetype Line = -1;
        quint32 Start = 0;
        qsizetype Length = 0;
    };

    TCatalogueColumn() = default;
    explicit TCatalogueColumn(const QStringList& lines);
    // A copy shares the text and leaves the list of Lines() to be made again on its first use.
    TCatalogueColumn(const TCatalogueColumn& other)
        : text_(other.text_), marks_(other.marks_), count_(other.count_), shift_(other.shift_),
          cursor_(other.cursor_), index_(other.index_), indexed_(other.indexed_) {}
    TCatalogueColumn& operator=(const TCatalogueColumn& other) {
        if (this != &other)
            *this = TCatalogueColumn(other);
        return *this;
    }
    // A column moved from is empty, its count included.
    TCatalogueColumn(TCatalogueColumn&& other) noexcept { *this = std::move(other); }
    TCatalogueColumn& operator=(TCatalogueColumn&& other) noexcept {
        if (this != &other) {
            text_ = std::move(other.text_);
            marks_ = std::move(other.marks_);
            count_ = std::exchange(other.count_, 0);
            shift_ = std::exchange(other.shift_, 0);
            cursor_ = std::exchange(other.cursor_, Cursor());
            index_ = std::move(other.index_);
            indexed_ = std::exchange(other.indexed_, false);
            lines_ = std::move(other.lines_);
            other.text_.clear();
            other.marks_.clear();
            other.index_.Clear();
            other.lines_.reset();
        }
        return *this;
    }

    // Decodes a resource by its byte-order mark (UTF-8, UTF-16; none: 8-bit text) and splits it
    // at CR LF, CR or LF. A final line break adds no empty line.
    static TCatalogueColumn FromBytes(const QByteArray& bytes);

    // Every line, as a list (tests and the few callers that want one): made on the first call
    // and kept until the column changes, its strings sharing the column's text.
    const QStringList& Lines() const;
    qsizetype Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Line i, sharing the column's text, or the empty text when there is no such line.
    QString Line(qsizetype i) const { return Line(i, cursor_); }
    // Line i as a view into the column's text; empty when there is no such line. Valid while
    // the column is neither changed nor destroyed.
    QStringView View(qsizetype i) const { return View(i, cursor_); }
    // The same through a cursor of the caller's: threads that each have their own read one
    // column at once, as long as nothing changes it and nobody uses the column's own cursor
    // (View, Line, IndexOf) meanwhile.
    QString Line(qsizetype i, Cursor& cursor) const;
    QStringView View(qsizetype i, Cursor& cursor) const {
        if (i < 0 || i >= count_)
            return {};
        if (shift_ == 0) { // a mark per line: the next one gives the length
            const quint32 begin = marks_[size_t(i)];
            return QStringView(Units() + begin, qsizetype(marks_[size_t(i) + 1] - begin - 1));
        }
        return SparseView(i, cursor);
    }

    // The first line equal to `value` without regard to case, or -1. The index is built on the
    // first lookup and kept. Like View, which moves the column's cursor, one thread at a time.
    qsizetype IndexOf(QStringView value) const;
    bool Contains(QStringView value) const { return IndexOf(value) >= 0; }

    void Append(QStringView line);
    void Clear();

    // The bytes the column holds: its text, the line marks and its index.
    size_t MemoryUsed() const;

private:
    friend class TColumnBuilder;
    friend class TColumnReader;

    // The shared block of the column's text; nullptr while it has none.
    QArrayData* TextData() const { return const_cast<QString&>(text_).data_ptr().d_ptr(); }
    // A line of the text as a string sharing it, whose reference the caller has taken.
    QString SharedLine(QStringView line) const {
        return QString(QString::DataPointer(const_cast<QString&>(text_).data_ptr().d_ptr(),
                                            const_cast<char16_t*>(line.utf16()), line.size()));
    }

    const char16_t* Units() const { return reinterpret_cast<const char16_t*>(text_.constData()); }
    QStringView SparseView(qsizetype i, Cursor& cursor) const;
    void BuildIndex() const;

    // Every line followed by a NUL, so that each line handed out is terminated as a QString
    // is. Lines are found through marks: marks_[k] is where line k << shift_ begins. With
    // shift_ 0 every line has its mark and one more follows the last NUL; otherwise a line is
    // found by passing the NULs after the nearest mark before it (short lines, few units to
    // pass), and the last line found is remembered in a cursor, so that reading the lines in
    // order passes each NUL once. A column whose lines hold NULs of their own marks every line.
    QString text_;
    std::vector<quint32> marks_;
    qsizetype count_ = 0;
    int shift_ = 0;
    mutable Cursor cursor_;
    mutable TCaseFoldedTextIds index_;
    mutable bool indexed_ = false;
    mutable std::unique_ptr<QStringList> lines_; // made by Lines()
};

// One column read through a cursor of its own (see TCatalogueColumn::View with a cursor), for
// one thread while other threads read the column through readers of theirs. The reader takes
// references to the column's text a thousand at a time and gives back the ones it did not hand
// out when it ends: the lines of one column that several threads share cost no contended atomic
// operation each. A reader ends before its column changes or ends.
class TColumnReader {
public:
    explicit TColumnReader(const TCatalogueColumn& column) : column_(&column) {}
    TColumnReader(TColumnReader&& other) noexcept
        : column_(other.column_), cursor_(other.cursor_), text_(other.text_), credit_(std::exchange(other.credit_, 0)) {}
    TColumnReader(const TColumnReader&) = delete;
    TColumnReader& operator=(const TColumnReader&) = delete;
    TColumnReader& operator=(TColumnReader&&) = delete;
    ~TColumnReader() {
        if (credit_ > 0)
            text_->ref_.fetchAndSubOrdered(credit_);
    }

    QStringView View(qsizetype i) { return column_->View(i, cursor_); }
    QString Line(qsizetype i) {
        if (i < 0 || i >= column_->Count() || !column_->TextData())
            return column_->Line(i, cursor_);
        if (credit_ == 0) {
            text_ = column_->TextData();
            text_->ref_.fetchAndAddOrdered(CreditBatch);
            credit_ = CreditBatch;
        }
        --credit_;
        return column_->SharedLine(column_->View(i, cursor_));
    }

private:
    static constexpr int CreditBatch = 1024;

    const TCatalogueColumn* column_;
    TCatalogueColumn::Cursor cursor_;
    QArrayData* text_ = nullptr; // whose references are held
    int credit_ = 0;             // references held and not handed out
};

} // namespace zembrix
