#pragma once
// The fixed tables of QR Code symbols (Model 2) at error-correction level H: symbol sizes,
// codeword counts and block structure, alignment-pattern centres, format and version
// information, and the arithmetic of the Galois field GF(256) with its generator polynomials.
#include <array>
#include <cstdint>
#include <span>

namespace zembrix::qr {

inline constexpr int MinVersion = 1;
inline constexpr int MaxVersion = 40;
inline constexpr int MaskCount = 8;

constexpr bool IsValidVersion(int version) {
    return version >= MinVersion && version <= MaxVersion;
}

// Modules on a side: 21 for version 1, 177 for version 40.
constexpr int SymbolSize(int version) {
    return 4 * version + 17;
}

// Codeword counts of one version at level H.
struct BlockStructure {
    int totalCodewords; // data and error correction together, all blocks
    int ecPerBlock;     // error-correction codewords of every block
    int blockCount;     // blocks of both kinds
    int shortBlocks;    // blocks of the first kind; the second kind has one data codeword more
    int shortBlockData; // data codewords of a block of the first kind
    int DataCodewords() const { return totalCodewords - ecPerBlock * blockCount; }
};
BlockStructure BlocksOf(int version);

// Data codewords of the version and the data capacity in bits.
int DataCodewords(int version);
inline int DataCapacityBits(int version) {
    return 8 * DataCodewords(version);
}

// Bits of the character count in byte mode: 8 for versions 1 to 9, 16 from version 10.
constexpr int CharacterCountBits(int version) {
    return version <= 9 ? 8 : 16;
}

// The alignment-pattern centre coordinates of the version (none for version 1).
std::span<const std::uint8_t> AlignmentCentres(int version);

// The 15-bit format information of level H and the given mask, BCH-coded and masked with
// 101010000010010 as the standard prescribes.
std::uint32_t FormatBits(int mask);

// The 18-bit version information of versions 7 to 40 (BCH-coded version number).
std::uint32_t VersionBits(int version);

// GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1.
struct GaloisField {
    std::array<std::uint8_t, 256> antilog; // alpha^i for i = 0..255 (alpha^255 = 1)
    std::array<std::uint8_t, 256> log;     // log of 1..255; entry 0 unused
};
const GaloisField& Field();

// The generator polynomial of degree `degree` (7 to 30) as the alpha exponents of its
// coefficients from the second-highest term down to the constant term; the leading
// coefficient 1 is not stored.
std::span<const std::uint8_t> GeneratorExponents(int degree);

} // namespace zembrix::qr
