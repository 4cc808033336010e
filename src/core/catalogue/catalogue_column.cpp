#include "core/catalogue/catalogue_column.h"

#include "core/text/text_lines.h"

namespace zembrix {

TCatalogueColumn TCatalogueColumn::FromBytes(const QByteArray& bytes) { return TCatalogueColumn(DecodeLines(bytes)); }

qsizetype TCatalogueColumn::IndexOf(QStringView value) const {
    if (!indexed_)
        BuildIndex();
    return index_.value(Key(value), -1);
}

void TCatalogueColumn::Append(const QString& line) {
    lines_.append(line);
    if (indexed_ && !index_.contains(Key(line)))
        index_.insert(Key(line), lines_.size() - 1);
}

void TCatalogueColumn::Clear() {
    lines_.clear();
    index_.clear();
    indexed_ = false;
}

void TCatalogueColumn::BuildIndex() const {
    index_.clear();
    index_.reserve(lines_.size());
    // Walking backwards lets the first of several equal lines win.
    for (qsizetype i = lines_.size() - 1; i >= 0; --i)
        index_.insert(Key(lines_.at(i)), i);
    indexed_ = true;
}

} // namespace zembrix
