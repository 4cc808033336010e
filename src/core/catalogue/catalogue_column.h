#pragma once
// One catalogue column: the lines of one embedded text resource, with a hashed index for
// lookups by value that ignore case.
#include <QHash>
#include <QString>
#include <QStringList>

namespace zembrix {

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

    // The key under which a value is indexed.
    static QString Key(QStringView value) { return value.toString().toCaseFolded(); }

private:
    void BuildIndex() const;

    QStringList lines_;
    mutable QHash<QString, qsizetype> index_;
    mutable bool indexed_ = false;
};

} // namespace zembrix
