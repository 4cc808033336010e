#include "core/catalogue/product_node_data.h"

#include <array>
#include <mutex>
#include <set>

namespace zembrix {

namespace {

// The shared copies of the short codes. The one-letter ASCII codes, which most rows have, are
// made at once and read without a lock; the others are added on their first use. A copy is
// never removed or changed, so that a code read on any thread stays valid.
struct TCodePool {
    TCodePool() {
        for (size_t c = 1; c < Letters.size(); ++c)
            Letters[c] = QString(QChar(char16_t(c)));
    }
    std::array<QString, 128> Letters;
    std::mutex Lock;
    std::set<QString> Others;
};

TCodePool& CodePool() {
    static TCodePool* pool = new TCodePool; // lives until the program ends: rows read it at exit
    return *pool;
}

} // namespace

quintptr TCodeText::Bits(const QString& text) {
    if (text.isEmpty())
        return 0;
    if (text.size() > PooledLength)
        return quintptr(new QString(text)) | 1;
    TCodePool& pool = CodePool();
    const char16_t first = text.front().unicode();
    if (text.size() == 1 && first > 0 && first < pool.Letters.size())
        return quintptr(&pool.Letters[first]);
    const std::lock_guard lock(pool.Lock);
    auto it = pool.Others.find(text);
    if (it == pool.Others.end())
        it = pool.Others.insert(QString(text.constData(), text.size())).first; // its own copy
    return quintptr(&*it);
}

} // namespace zembrix
