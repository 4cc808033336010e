#pragma once
// The record behind every row of the result list, and the node that carries it in the list's
// tree (top-level rows, accessory rows below an expanded article).
#include <QString>
#include <array>
#include <memory>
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

struct TProductNodeData {
    QString AccessoryLinks; // ","-separated 0-based lines of the accessory relations; non-empty: expandable
    QString PartNo;
    QString TypeCode; // customer search-key rows: ident code 1 [" | " ident code 2]
    QString PackingUnit;
    QString PictureId; // additional products: their own link
    QString SymbolId;
    QString Kind;    // "", "F", "X", "XQJ"; "A" additional, "O" phased-out, "T" customer key
    QString GroupId; // product-group id, key into "BNN_ID"
    QString Status;  // "BTN_" letter or "W"; "A" core range; "C"/"Z" additional; "Y" phased-out
    QString Designation;
    TRareText EnglishDesignation;       // phased-out rows: their text as listed, translated at each language switch
    TRareText DatasheetLink;            // additional products only
    QString CatalogPdf;                 // catalogue PDF name, or an additional product's documentation link
    TAddInfoTexts AddInfo;              // additional-information columns 1 to 9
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

// A row of the result list. Top-level rows are owned by the product list, child rows by their
// parent. A row whose `AccessoryLinks` is set can be expanded even before it has children: the
// expansion builds them.
struct TProductNode {
    TProductNodeData Data;
    TProductNode* Parent = nullptr;
    std::vector<std::unique_ptr<TProductNode>> Children;
    bool Visible = true; // top-level rows: shown by the current filters
    int Row = -1;        // position among the rows shown beside it (kept by the model)
    // Top-level rows: position in the list's current order, hidden rows included (the build
    // order, then kept by the model as it sorts). Searches take the first row in this order.
    int OrderIndex = -1;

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

using TProductNodes = std::vector<std::unique_ptr<TProductNode>>;

} // namespace zembrix
