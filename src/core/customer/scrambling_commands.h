#pragma once
// The four commands with which the maker's staff scramble a customer data file: the file's data
// entries are rewritten scrambled, and the flag that tells the readers which key to use goes
// into its "Settings" section.
#include "core/customer/customer_text_file.h"

#include <QString>

namespace zembrix {

enum class TScrambleCommand {
    ForEverybody, // "ECryptedX=1", key A
    Internal,     // "FCryptedX=1", key B (value lines: the dealer key in the dealer edition)
    UserDomain,   // "DCryptedX=1", a typed domain code
    SingleUser,   // "CryptedX=1", a typed user code
};

// The flag line a command writes.
QString ScrambleFlagLine(TScrambleCommand command);

struct TScrambleCommandResult {
    bool Ok = false;
    QString Message; // what went wrong, naming the file and, where one is at fault, the line
};

// Scrambles the file in place. `valueKey` is the base key of name-value lines: key A, key B (or
// the dealer key), or the typed code; whole lines of products use key A, key B or the typed code.
// The data entries of the last "[Additional_Information]" or "[Additional_Products]" section are
// rewritten (products: whole lines; otherwise name "=" scrambled value with the line's key; a line
// without "=" is scrambled whole by the typed-code commands and kept by the others); comments,
// empty lines and other sections stay byte for byte. Nothing is saved when the file already
// carries a scrambling flag, has no data section, a name is not an integer, or a character would
// be lost in the 8-bit form.
TScrambleCommandResult ScrambleCustomerFile(const QString& path, TScrambleCommand command, quint16 valueKey,
                                            const TFileWriter& writer = WriteFileAtomically);

} // namespace zembrix
