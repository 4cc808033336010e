#pragma once
// The hash that tells a good copy of a data archive from a stale or broken one. Plain C++ so
// that the build can compute the release value of the archive it ships with the same code.
#include <cstdint>
#include <optional>
#include <string>

namespace zembrix {

// h := (((h and $1FFFFFF) shl 6) xor h xor b), 32-bit unsigned.
constexpr std::uint32_t UpdateFileHash(std::uint32_t h, unsigned char b) {
    return ((h & 0x1FFFFFFu) << 6) ^ h ^ b;
}

struct FileHashResult {
    std::uint32_t Hash = 5381;
    std::uint64_t BytesRead = 0;
};

// Starts at 5381 and hashes the file from its start, or with `tail` its last 65,536 bytes
// (a shorter file from its start). Nothing when the file cannot be opened or read, or is no
// plain file (a pipe, a device).
std::optional<FileHashResult> FileTailHash(const std::string& path, bool tail);

// The tail hash; when that is below 10000, the hash of the whole file. 0 when the file cannot
// be read or holds no byte.
std::uint32_t DataFileHash(const std::string& path);

} // namespace zembrix
