#pragma once
// The hash that tells whether the copy of the picture archive in the application-data folder is
// the one that ships with the program.
#include <QString>
#include <optional>

namespace zembrix {

// h := 5381, then for every byte b: h := ((h and 0x1FFFFFF) shl 6) xor h xor b (32 bits).
// With `tail` only the last 65,536 bytes are hashed (a shorter file whole). Nothing when the
// file cannot be opened or read.
std::optional<quint32> FileTailHash(const QString& fileName, bool tail);

// The tail hash; when it is below 10000 the hash of the whole file. 0 on failure or for an
// empty file.
quint32 DataFileHash(const QString& fileName);

} // namespace zembrix
