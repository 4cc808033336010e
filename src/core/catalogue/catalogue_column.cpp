#include "core/catalogue/catalogue_column.h"

#include "core/text/text_lines.h"

namespace zembrix {

size_t CaseFoldedHash::operator()(QStringView text) const noexcept {
    // FNV-1a over the case-folded code points.
    size_t h = 14695981039346656037ull;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        h = (h ^ size_t(QChar::toCaseFolded(c))) * 1099511628211ull;
    }
    return h;
}

TCatalogueColumn TCatalogueColumn::FromBytes(const QByteArray& bytes) {
    return TCatalogueColumn(DecodeLines(bytes));
}

qsizetype TCatalogueColumn::IndexOf(QStringView value) const {
    if (!indexed_)
        BuildIndex();
    const auto it = index_.find(value);
    return it == index_.end() ? -1 : it->second;
}

void TCatalogueColumn::Append(const QString& line) {
    lines_.append(line);
    if (indexed_)
        index_.try_emplace(line, lines_.size() - 1); // an equal earlier line keeps its place
}

void TCatalogueColumn::Clear() {
    lines_.clear();
    index_.clear();
    indexed_ = false;
}

void TCatalogueColumn::BuildIndex() const {
    index_.clear();
    index_.reserve(size_t(lines_.size()));
    for (qsizetype i = 0; i < lines_.size(); ++i)
        index_.try_emplace(lines_.at(i), i); // the first of several equal lines wins
    indexed_ = true;
}

} // namespace zembrix
