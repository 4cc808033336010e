#pragma once
// The record behind every row of the result list, and the node that carries it in the list's
// tree (top-level rows, accessory rows below an expanded article).
#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace zembrix {

// The nine additional-information texts of a row (columns 1 to 9, indexed 0 to 8). Most rows
// have none; they then take no room beyond one pointer.
class TAddInfoTexts {
public:
    TAddInfoTexts() = default;
    TAddInfoTexts(const TAddInfoTexts& other)
        : texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr) {}
    TAddInfoTexts& operator=(const TAddInfoTexts& other) {
        texts_ = other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr;
        return *this;
    }
    TAddInfoTexts(TAddInfoTexts&&) noexcept = default;
    TAddInfoTexts& operator=(TAddInfoTexts&&) noexcept = default;

    const QString& operator[](size_t n) const { return texts_ ? (*texts_)[n] : Empty(); }
    QString& operator[](size_t n) {
        if (!texts_)
            texts_ = std::make_unique<Texts>();
        return (*texts_)[n];
    }
    // Sets text n; an empty text on a row without texts takes no room.
    void Set(size_t n, const QString& text) {
        if (texts_ || !text.isEmpty())
            (*this)[n] = text;
    }
    static constexpr size_t size() { return 9; }

private:
    using Texts = std::array<QString, 9>;
    static const QString& Empty() {
        static const QString empty;
        return empty;
    }
    std::unique_ptr<Texts> texts_;
};

// A text that few rows have (the English text of phased-out rows, the datasheet link of
// additional products): one pointer in the row, the text on the heap only when it is not empty.
// Reads as a const QString& and is set from one, so that it is used like a QString member.
class TRareText {
public:
    TRareText() = default;
    TRareText(const TRareText& other) { *this = other.Get(); }
    TRareText& operator=(const TRareText& other) {
        if (this != &other)
            *this = other.Get();
        return *this;
    }
    TRareText(TRareText&&) noexcept = default;
    TRareText& operator=(TRareText&&) noexcept = default;
    TRareText& operator=(const QString& text) {
        if (text.isEmpty())
            text_.reset();
        else if (text_)
            *text_ = text;
        else
            text_ = std::make_unique<QString>(text);
        return *this;
    }

    const QString& Get() const { return text_ ? *text_ : Empty(); }
    operator const QString&() const { return Get(); }
    bool isEmpty() const { return !text_; }
    friend bool operator==(const TRareText& a, const QString& b) { return a.Get() == b; }
    friend bool operator==(const QString& a, const TRareText& b) { return a == b.Get(); }

private:
    static const QString& Empty() {
        static const QString empty;
        return empty;
    }
    std::unique_ptr<QString> text_;
};

// A row's short code (its kind and its status: none to three letters, a handful of values in a
// whole list): one pointer in the row to a copy of the code kept once for the program, so that
// rows with the same code share it and the code costs a row no string of its own. Codes longer
// than PooledLength are held by the row itself, so that no file fills the shared copies. Reads
// as a const QString& and compares like one.
class TCodeText {
public:
    static constexpr qsizetype PooledLength = 4;

    TCodeText() = default;
    explicit TCodeText(const QString& text) : bits_(Bits(text)) {}
    TCodeText(const TCodeText& other) : bits_(other.IsOwned() ? Bits(other.Get()) : other.bits_) {}
    TCodeText(TCodeText&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    TCodeText& operator=(const TCodeText& other) {
        if (this != &other)
            Replace(other.IsOwned() ? Bits(other.Get()) : other.bits_);
        return *this;
    }
    TCodeText& operator=(TCodeText&& other) noexcept {
        if (this != &other)
            Replace(std::exchange(other.bits_, 0));
        return *this;
    }
    TCodeText& operator=(const QString& text) {
        Replace(Bits(text));
        return *this;
    }
    ~TCodeText() { Replace(0); }

    const QString& Get() const {
        return bits_ ? *reinterpret_cast<const QString*>(bits_ & ~quintptr(1)) : Empty();
    }
    operator const QString&() const { return Get(); }
    bool isEmpty() const { return bits_ == 0; }
    qsizetype size() const { return Get().size(); }
    void clear() { Replace(0); }

    friend bool operator==(const TCodeText& a, const TCodeText& b) {
        // Equal shared codes are one copy; the other cases compare their texts.
        return a.bits_ == b.bits_ || a.Get() == b.Get();
    }
    friend bool operator==(const TCodeText& a, const QString& b) { return a.Get() == b; }
    friend bool operator==(const TCodeText& a, QStringView b) { return QStringView(a.Get()) == b; }
    friend bool operator==(const TCodeText& a, const char16_t* b) {
        return QStringView(a.Get()) == QStringView(b);
    }

private:
    // 0: empty; otherwise the address of the text, its lowest bit set when the row owns it.
    static quintptr Bits(const QString& text);
    bool IsOwned() const { return bits_ & 1; }
    void Replace(quintptr bits) {
        if (IsOwned())
            delete reinterpret_cast<QString*>(bits_ & ~quintptr(1));
        bits_ = bits;
    }
    static const QString& Empty() {
        static const QString empty;
        return empty;
    }
    quintptr bits_ = 0;
};

struct TProductNodeData {
    QString AccessoryLinks; // ","-separated 0-based lines of the accessory relations; non-empty: expandable
    QString PartNo;
    QString TypeCode; // customer search-key rows: ident code 1 [" | " ident code 2]
    QString PackingUnit;
    QString PictureId; // additional products: their own link
    QString SymbolId;
    QString GroupId; // product-group id, key into "BNN_ID"
    QString Designation;
    TRareText EnglishDesignation;       // phased-out rows: their text as listed, translated at each language switch
    TRareText DatasheetLink;            // additional products only
    QString CatalogPdf;                 // catalogue PDF name, or an additional product's documentation link
    TAddInfoTexts AddInfo;              // additional-information columns 1 to 9
    TCodeText Kind;   // "", "F", "X", "XQJ"; "A" additional, "O" phased-out, "T" customer key
    TCodeText Status; // "BTN_" letter or "W"; "A" core range; "C"/"Z" additional; "Y" phased-out
    // The small members last, together, so that they leave no gaps.
    qint32 SortKey = 0;
    std::array<qint32, 10> TreeIds{};   // product-tree node ids, 0 = none
    std::array<bool, 9> InFilterList{}; // member of product filter 1 to 9
    bool IsGroupRow = false;            // accessory-group header row
    bool IsAccessoryRow = false;        // accessory row under an article

    // Group and accessory rows are not products: search, copy, export and counting skip them.
    bool IsProduct() const { return !IsGroupRow && !IsAccessoryRow; }
    // Rows of the customer's additional-products file.
    bool IsAdditionalProduct() const { return Status == u"C" || Status == u"Z"; }
    bool IsOutdatedProduct() const { return Kind == u"O"; }
};

struct TProductNode;
using TProductNodes = std::vector<std::unique_ptr<TProductNode>>;

// The rows below a row: one pointer in the row, as almost every row has none. Used like the
// vector of rows it holds.
class TChildRows {
public:
    using value_type = std::unique_ptr<TProductNode>;

    TChildRows() = default;
    TChildRows(TChildRows&&) noexcept = default;
    TChildRows& operator=(TChildRows&&) noexcept;
    TChildRows& operator=(TProductNodes rows);
    ~TChildRows();
    // The rows, taken out of the row.
    operator TProductNodes() &&;

    bool empty() const { return !rows_ || rows_->empty(); }
    size_t size() const { return rows_ ? rows_->size() : 0; }
    value_type* begin() { return rows_ ? rows_->data() : nullptr; }
    value_type* end() { return begin() + size(); }
    const value_type* begin() const { return rows_ ? rows_->data() : nullptr; }
    const value_type* end() const { return begin() + size(); }
    value_type& operator[](size_t i) { return (*rows_)[i]; }
    const value_type& operator[](size_t i) const { return (*rows_)[i]; }
    value_type& front() { return rows_->front(); }
    const value_type& front() const { return rows_->front(); }
    void push_back(value_type row);
    void clear();

private:
    std::unique_ptr<TProductNodes> rows_;
};

// A row of the result list. Top-level rows are owned by the product list, child rows by their
// parent. A row whose `AccessoryLinks` is set can be expanded even before it has children: the
// expansion builds them.
struct TProductNode {
    TProductNodeData Data;
    TProductNode* Parent = nullptr;
    TChildRows Children;
    int Row = -1; // position among the rows shown beside it (kept by the model)
    // Top-level rows: position in the list's current order, hidden rows included (the build
    // order, then kept by the model as it sorts). Searches take the first row in this order.
    int OrderIndex = -1;
    bool Visible = true; // top-level rows: shown by the current filters

    // Rows are made by the ten thousand and live as long as their list: they come from blocks
    // of rows (no heap block and no allocator header each; rows made together lie together).
    static void* operator new(size_t size);
    static void operator delete(void* slot, size_t size);

    bool CanExpand() const { return !Children.empty() || !Data.AccessoryLinks.isEmpty(); }
    // 0 for top-level rows.
    int Level() const {
        int level = 0;
        for (const TProductNode* p = Parent; p; p = p->Parent)
            ++level;
        return level;
    }
};

inline TChildRows& TChildRows::operator=(TChildRows&&) noexcept = default;
inline TChildRows& TChildRows::operator=(TProductNodes rows) {
    if (rows.empty())
        rows_.reset();
    else
        rows_ = std::make_unique<TProductNodes>(std::move(rows));
    return *this;
}
inline TChildRows::~TChildRows() = default;
inline TChildRows::operator TProductNodes() && {
    TProductNodes rows;
    if (rows_)
        rows.swap(*rows_);
    rows_.reset();
    return rows;
}
inline void TChildRows::push_back(value_type row) {
    if (!rows_)
        rows_ = std::make_unique<TProductNodes>();
    rows_->push_back(std::move(row));
}
inline void TChildRows::clear() {
    rows_.reset();
}

} // namespace zembrix
