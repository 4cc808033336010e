#pragma once
// One catalogue column: the lines of one embedded text resource, with a hashed index for
// lookups by value that ignore case.
#include <QString>
#include <QStringList>
#include <unordered_map>

namespace zembrix {

// Hashing and comparing texts without regard to case (by case folding), usable with any text
// view so that a lookup needs no folded copy.
struct CaseFoldedHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept;
};
struct CaseFoldedEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};

class TCatalogueColumn {
public:
    TCatalogueColumn() = default;
    explicit TCatalogueColumn(QStringList lines) : lines_(std::move(lines)) {}

    // Decodes a resource by its byte-order mark (UTF-8, UTF-16; none: 8-bit text) and splits it
    // at CR LF, CR or LF. A final line break adds no empty line.
    static TCatalogueColumn FromBytes(const QByteArray& bytes);

    const QStringList& Lines() const { return lines_; }
    qsizetype Count() const { return lines_.size(); }
    bool IsEmpty() const { return lines_.isEmpty(); }
    // Line i, or the empty text when there is no such line.
    QString Line(qsizetype i) const { return i >= 0 && i < lines_.size() ? lines_.at(i) : QString(); }

    // The first line equal to `value` without regard to case, or -1. The index is built on the
    // first lookup and kept; the GUI thread is the only user.
    qsizetype IndexOf(QStringView value) const;
    bool Contains(QStringView value) const { return IndexOf(value) >= 0; }

    void Append(const QString& line);
    void Clear();

private:
    void BuildIndex() const;

    QStringList lines_;
    mutable std::unordered_map<QString, qsizetype, CaseFoldedHash, CaseFoldedEqual> index_;
    mutable bool indexed_ = false;
};

} // namespace zembrix
