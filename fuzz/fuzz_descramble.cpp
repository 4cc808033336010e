// Any scrambled value descrambles without a fault; the first two bytes choose the key. Byte
// strings survive scrambling and the text encoding unchanged.
#include "core/catalogue/customer_file_scrambling.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zembrix::scrambling;
    if (size < 2)
        return 0;
    const quint16 key = quint16(data[0] | (data[1] << 8));
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));

    const QString scrambledText = QString::fromUtf8(rest);
    const QByteArray decoded = DecodeText(scrambledText);
    if (decoded.size() > scrambledText.size())
        std::abort();
    const QString text = DescrambleText(scrambledText, key);
    if (text.size() != decoded.size())
        std::abort();

    const QByteArray scrambled = ScrambleBytes(rest, key);
    if (UnscrambleBytes(scrambled, key) != rest || DecodeText(EncodeText(scrambled)) != scrambled)
        std::abort();
    if (RowKeyOffset(qint32(quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(key))) < 0)
        std::abort();
    return 0;
}
