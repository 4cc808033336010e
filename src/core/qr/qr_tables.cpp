/*
 * Supplies the numbers that shape a level H symbol, partly from typed-in arrays and partly by
 * calculation. The field tables and generator exponents are computed at compile time, the field
 * first because the generators multiply through it. Format and version words are worked out on
 * request by constexpr functions, which static_assert also checks against known values. An
 * out-of-range version or degree yields zeros or an empty span instead of an array access. The
 * tables are constants, so returned spans and references stay valid for the whole run and calls
 * need no order.
 */
#include "core/qr/qr_tables.h"

namespace zembrix::qr {

namespace {

// Total codewords of every version (the same at every error-correction level).
constexpr std::array<std::uint16_t, MaxVersion + 1> TotalCodewords = {
    0,    26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,
    581,  655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828,
    1921, 2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};

// Level H: error-correction codewords per block and the number of blocks.
constexpr std::array<std::uint8_t, MaxVersion + 1> EcCodewordsPerBlock = {
    0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
    30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
constexpr std::array<std::uint8_t, MaxVersion + 1> ErrorCorrectionBlocks = {
    0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
    25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81};

// Alignment-pattern centre coordinates per version; unused places are 0.
constexpr std::array<std::array<std::uint8_t, 7>, MaxVersion + 1> AlignmentTable = {{
    {},
    {},
    {6, 18},
    {6, 22},
    {6, 26},
    {6, 30},
    {6, 34},
    {6, 22, 38},
    {6, 24, 42},
    {6, 26, 46},
    {6, 28, 50},
    {6, 30, 54},
    {6, 32, 58},
    {6, 34, 62},
    {6, 26, 46, 66},
    {6, 26, 48, 70},
    {6, 26, 50, 74},
    {6, 30, 54, 78},
    {6, 30, 56, 82},
    {6, 30, 58, 86},
    {6, 34, 62, 90},
    {6, 28, 50, 72, 94},
    {6, 26, 50, 74, 98},
    {6, 30, 54, 78, 102},
    {6, 28, 54, 80, 106},
    {6, 32, 58, 84, 110},
    {6, 30, 58, 86, 114},
    {6, 34, 62, 90, 118},
    {6, 26, 50, 74, 98, 122},
    {6, 30, 54, 78, 102, 126},
    {6, 26, 52, 78, 104, 130},
    {6, 30, 56, 82, 108, 134},
    {6, 34, 60, 86, 112, 138},
    {6, 30, 58, 86, 114, 142},
    {6, 34, 62, 90, 118, 146},
    {6, 30, 54, 78, 102, 126, 150},
    {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158},
    {6, 32, 58, 84, 110, 136, 162},
    {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
}};

// Counting non-zero entries gives the length because the zeros are padding and no real centre lies
// at 0. Version 7 holds 6, 22, 38 and four zeros, so the count is 3.
constexpr int AlignmentCount(int version) {
    int count = 0;
    for (std::uint8_t c : AlignmentTable[version])
        count += c != 0;
    return count;
}

// Remainder of `data` (already shifted left by the generator's degree) divided by the BCH
// generator `generator` of degree `degree`.
constexpr std::uint32_t BchRemainder(std::uint32_t data, std::uint32_t generator, int degree) {
    // Long division over GF(2): each set bit from the top down is cancelled by the generator
    // aligned under it, until only bits below the degree remain.
    for (int bit = 31; bit >= degree; --bit)
        if (data & (1u << bit))
            data ^= generator << (bit - degree);
    return data;
}

constexpr std::uint32_t LevelHIndicator = 0b10;

constexpr std::uint32_t MakeFormatBits(int mask) {
    // The level occupies the two bits above the three mask bits, so the mask must be 0 to 7. Mask
    // 0 gives data 10000 binary; shifted by 10 it is 0x4000 with remainder 0x29B, and 0x429B xor
    // 0x5412 is 0x1689.
    const std::uint32_t data = (LevelHIndicator << 3) | std::uint32_t(mask);
    return ((data << 10) | BchRemainder(data << 10, 0x537, 10)) ^ 0x5412;
}

constexpr std::uint32_t MakeVersionBits(int version) {
    // Version 7 shifts to 0x7000, and its remainder 0xC94 fills the twelve freed low bits, giving
    // 0x07C94.
    const std::uint32_t data = std::uint32_t(version);
    return (data << 12) | BchRemainder(data << 12, 0x1F25, 12);
}

// The standard's format strings of level H, masks 0 and 7, and its first and last version strings.
static_assert(MakeFormatBits(0) == 0b001011010001001);
static_assert(MakeFormatBits(7) == 0b000100000111011);
static_assert(MakeVersionBits(7) == 0x07C94);
static_assert(MakeVersionBits(40) == 0x28C69);

constexpr GaloisField MakeField() {
    GaloisField field{};
    unsigned value = 1;
    // Stops at exponent 254 because alpha^255 is 1 again: another round would overwrite log[1] = 0
    // with 255.
    for (int i = 0; i < 255; ++i) {
        field.antilog[i] = std::uint8_t(value);
        field.log[value] = std::uint8_t(i);
        value <<= 1;
        if (value & 0x100)
            value ^= 0x11D; // 285: x^8 + x^4 + x^3 + x^2 + 1
    }
    field.antilog[255] = 1;
    return field;
}

constexpr GaloisField FieldTables = MakeField();

constexpr int MaxGeneratorDegree = 30;
using GeneratorTable = std::array<std::array<std::uint8_t, MaxGeneratorDegree>, MaxGeneratorDegree + 1>;

// Generator polynomial of degree E: (x - alpha^0)(x - alpha^1)...(x - alpha^(E-1)).
constexpr GeneratorTable MakeGenerators() {
    GeneratorTable table{};
    const auto multiply = [](int a, int b) -> std::uint8_t {
        if (a == 0 || b == 0)
            return 0;
        // Adding logarithms multiplies the values; the sum can reach 508, so it is reduced modulo
        // 255, the period of alpha. Zero has no logarithm and is handled before.
        return FieldTables.antilog[(FieldTables.log[a] + FieldTables.log[b]) % 255];
    };
    for (int degree = 1; degree <= MaxGeneratorDegree; ++degree) {
        std::array<std::uint8_t, MaxGeneratorDegree + 1> coefficients{}; // highest term first
        coefficients[0] = 1;
        for (int i = 0; i < degree; ++i) {
            const std::uint8_t root = FieldTables.antilog[i];
            // Runs downwards so that coefficients[j - 1] still holds its value from before this
            // factor. For degree 2 the coefficients go from 1, 1 to 1, 3, 2, stored as exponents
            // 25 and 1.
            for (int j = i + 1; j >= 1; --j)
                coefficients[j] = std::uint8_t(coefficients[j] ^ multiply(coefficients[j - 1], root));
        }
        for (int j = 0; j < degree; ++j)
            table[degree][j] = FieldTables.log[coefficients[j + 1]];
    }
    return table;
}

constexpr GeneratorTable Generators = MakeGenerators();

// The generator of degree 7 of the standard: alpha exponents 87, 229, 146, 149, 238, 102, 21.
static_assert(Generators[7][0] == 87 && Generators[7][6] == 21);

} // namespace

BlockStructure BlocksOf(int version) {
    if (!IsValidVersion(version))
        return {};
    const int total = TotalCodewords[version];
    const int blocks = ErrorCorrectionBlocks[version];
    const int ec = EcCodewordsPerBlock[version];
    // Blocks differ by at most one codeword. Version 5 has 134 codewords in 4 blocks: 33 each with
    // 2 left over, so 2 short blocks carry 33 - 22 = 11 data codewords and the other 2 carry 12.
    const int shortBlockTotal = total / blocks;
    return {total, ec, blocks, blocks - total % blocks, shortBlockTotal - ec};
}

int DataCodewords(int version) {
    return IsValidVersion(version) ? BlocksOf(version).DataCodewords() : 0;
}

std::span<const std::uint8_t> AlignmentCentres(int version) {
    if (!IsValidVersion(version))
        return {};
    return std::span<const std::uint8_t>(AlignmentTable[version].data(), AlignmentCount(version));
}

std::uint32_t FormatBits(int mask) {
    // Keeps the low three bits, so mask 8 acts as 0 and cannot spill into the level bits.
    return MakeFormatBits(mask & 7);
}

std::uint32_t VersionBits(int version) {
    // Versions 1 to 6 get a coded value too; 0 marks an invalid version only.
    return IsValidVersion(version) ? MakeVersionBits(version) : 0;
}

const GaloisField& Field() {
    return FieldTables;
}

std::span<const std::uint8_t> GeneratorExponents(int degree) {
    if (degree < 1 || degree > MaxGeneratorDegree)
        return {};
    // Rows are 30 entries wide, so the span is cut to the degree to leave out the unused zeros.
    return std::span<const std::uint8_t>(Generators[degree].data(), std::size_t(degree));
}

} // namespace zembrix::qr
