#pragma once
// The check character of a product key: the 11-character code printed on products, ten
// characters of a 31-character alphabet (the digits and the capital consonants) and one
// check character derived from them.
#include <QString>

namespace zembrix {

// The text trimmed and upper-cased, then: 0 a valid product key; -1 not 11 characters long;
// -2 a character outside the alphabet; -3 a wrong check character.
int CheckIdentCode(const QString& text);

} // namespace zembrix
