#include "core/services/ident_code_check.h"

namespace zembrix {

namespace {
// Positions 0 to 30: the ten digits, then the capital letters without A, E, I, O and U.
constexpr QStringView IdentCodeAlphabet = u"0123456789BCDFGHJKLMNPQRSTVWXYZ";
constexpr qsizetype IdentCodeLength = 11;
} // namespace

int CheckIdentCode(const QString& text) {
    const QString code = text.trimmed().toUpper();
    if (code.size() != IdentCodeLength)
        return -1;
    // Character i (from 0) weighs 2^i.
    int sum = 0;
    for (qsizetype i = 0; i < IdentCodeLength - 1; ++i) {
        const qsizetype position = IdentCodeAlphabet.indexOf(code[i]);
        if (position < 0)
            return -2;
        sum += int(position) << i;
    }
    return code[IdentCodeLength - 1] == IdentCodeAlphabet[sum % IdentCodeAlphabet.size()] ? 0 : -3;
}

} // namespace zembrix
