// Any stored token text deciphers or is reported as damaged; what deciphers enciphers back to
// a token that deciphers to the same text.
#include "core/settings/token_protection.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zembrix;
    static const QString passPhrase = TokenPassPhrase();
    const QString cipher = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<QString> plain = DecryptString(cipher, passPhrase, &error);
    if (!plain) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (DecryptString(EncryptString(*plain, passPhrase), passPhrase) != plain)
        std::abort();
    return 0;
}
