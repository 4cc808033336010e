/*
 * Folds a file's bytes into a 32-bit number in blocks of 64 KiB; the outer function tries the tail
 * first and turns failure into 0.
 */
#include "core/catalogue/data_file_hash.h"

#include <QFile>

namespace zembrix {

namespace {
constexpr qint64 BlockSize = 65536;
}

std::optional<quint32> FileTailHash(const QString& fileName, bool tail) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (tail && file.size() > BlockSize && !file.seek(file.size() - BlockSize))
        return std::nullopt;
    quint32 h = 5381;
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), BlockSize);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        // A first byte of 65 turns 5381 into 344384 xor 5381 xor 65 = 349188.
        for (qint64 i = 0; i < n; ++i)
            h = ((h & 0x1FFFFFFu) << 6) ^ h ^ quint32(static_cast<unsigned char>(block[i]));
    }
    return h;
}

quint32 DataFileHash(const QString& fileName) {
    if (QFile(fileName).size() == 0)
        return 0; // read no byte at all
    std::optional<quint32> h = FileTailHash(fileName, true);
    // A file of up to 65,536 bytes yields the same value again.
    if (h && *h < 10000)
        h = FileTailHash(fileName, false);
    return h.value_or(0);
}

} // namespace zembrix
