#include "core/qr/qr_encoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

namespace zembrix::qr {

namespace {

constexpr std::uint32_t ByteModeIndicator = 0b0100;
constexpr std::uint32_t EciModeIndicator = 0b0111;
constexpr std::uint32_t Utf8Designator = 26;
constexpr int TerminatorBits = 4;
constexpr std::uint8_t PadCodeword1 = 236;
constexpr std::uint8_t PadCodeword2 = 17;
constexpr int TimingLine = 6;

bool IsSymbolSize(int size) {
    return size >= SymbolSize(MinVersion) && size <= SymbolSize(MaxVersion) && (size - 17) % 4 == 0;
}

int VersionOfSize(int size) {
    return IsSymbolSize(size) ? (size - 17) / 4 : 0;
}

// A growing sequence of bits, most significant bit of every byte first.
class BitBuffer {
public:
    void Append(std::uint32_t value, int bitCount) {
        for (int i = bitCount - 1; i >= 0; --i) {
            if ((size_ & 7) == 0)
                bytes_.push_back(0);
            if ((value >> i) & 1u)
                bytes_.back() = std::uint8_t(bytes_.back() | (0x80u >> (size_ & 7)));
            ++size_;
        }
    }
    void AppendZeros(int bitCount) { Append(0, bitCount); }
    int Size() const { return size_; }
    int ByteCount() const { return int(bytes_.size()); }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    int size_ = 0;
};

// Bits the payload needs in the version: the ECI header for UTF-8, mode, count and bytes, and
// for ISO 8859-1 texts the terminator as well. Capacities are whole bytes and those streams end
// four bits short of a byte boundary, so a text that fits always has room for its terminator.
int RequiredBits(const QrPayload& payload, int version) {
    const int header = payload.utf8 ? 4 + 8 + 4 : 4;
    const int terminator = payload.utf8 ? 0 : TerminatorBits;
    return header + CharacterCountBits(version) + 8 * int(payload.bytes.size()) + terminator;
}

bool Holds(const QrPayload& payload, int version) {
    // The count must fit its field before the bits are added up.
    return IsValidVersion(version) && payload.bytes.size() < (qsizetype(1) << CharacterCountBits(version)) &&
           RequiredBits(payload, version) <= DataCapacityBits(version);
}

// The remainder of the block's data polynomial times x^E divided by the generator of degree E.
// `remainder` holds what the division still adds to the next E positions.
void ReedSolomonRemainder(std::span<const std::uint8_t> data, std::span<const std::uint8_t> generator,
                          std::span<std::uint8_t> remainder) {
    const GaloisField& gf = Field();
    const std::size_t degree = generator.size();
    std::fill(remainder.begin(), remainder.end(), std::uint8_t(0));
    for (std::uint8_t codeword : data) {
        const std::uint8_t lead = codeword ^ remainder[0];
        std::copy(remainder.begin() + 1, remainder.end(), remainder.begin());
        remainder[degree - 1] = 0;
        if (lead == 0)
            continue;
        const int leadLog = gf.log[lead];
        for (std::size_t k = 0; k < degree; ++k)
            remainder[k] ^= gf.antilog[(generator[k] + leadLog) % 255];
    }
}

void FillSquare(QrMatrix& matrix, int left, int top, int side, std::uint8_t code) {
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            matrix.Set(x, y, code);
}

// The 7 x 7 finder pattern with its top-left corner at (left, top): dark outer ring, light
// ring, dark 3 x 3 centre. The light ring is already there from the corner square.
void DrawFinder(QrMatrix& matrix, int left, int top) {
    for (int i = 0; i < 7; ++i) {
        matrix.Set(left + i, top, DarkFunction);
        matrix.Set(left + i, top + 6, DarkFunction);
        matrix.Set(left, top + i, DarkFunction);
        matrix.Set(left + 6, top + i, DarkFunction);
    }
    FillSquare(matrix, left + 2, top + 2, 3, DarkFunction);
}

void DrawAlignment(QrMatrix& matrix, int centreX, int centreY) {
    FillSquare(matrix, centreX - 2, centreY - 2, 5, DarkFunction);
    FillSquare(matrix, centreX - 1, centreY - 1, 3, LightFunction);
    matrix.Set(centreX, centreY, DarkFunction);
}

template <int Mask> constexpr bool Condition(int x, int y) {
    if constexpr (Mask == 0)
        return (x + y) % 2 == 0;
    else if constexpr (Mask == 1)
        return y % 2 == 0;
    else if constexpr (Mask == 2)
        return x % 3 == 0;
    else if constexpr (Mask == 3)
        return (x + y) % 3 == 0;
    else if constexpr (Mask == 4)
        return (y / 2 + x / 3) % 2 == 0;
    else if constexpr (Mask == 5)
        return (x * y) % 2 + (x * y) % 3 == 0;
    else if constexpr (Mask == 6)
        return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    else
        return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
}

template <int Mask> void InvertDataCells(QrMatrix& matrix) {
    const int n = matrix.Size();
    std::uint8_t* cell = matrix.Codes().data();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x, ++cell)
            if (*cell <= DarkModule && Condition<Mask>(x, y))
                *cell ^= 1;
}

void InvertDataCells(QrMatrix& matrix, int mask) {
    using Inverter = void (*)(QrMatrix&);
    static constexpr std::array<Inverter, MaskCount> Inverters = {
        &InvertDataCells<0>, &InvertDataCells<1>, &InvertDataCells<2>, &InvertDataCells<3>,
        &InvertDataCells<4>, &InvertDataCells<5>, &InvertDataCells<6>, &InvertDataCells<7>};
    if (mask >= 0 && mask < MaskCount)
        Inverters[std::size_t(mask)](matrix);
}

// Gives a reserved cell the value of one information bit.
void PutInformationBit(QrMatrix& matrix, int x, int y, std::uint32_t bits, int i) {
    if (matrix.At(x, y) == ReservedModule)
        matrix.Set(x, y, std::uint8_t((bits >> i) & 1u));
}

// Both copies of the 15 format bits, bit 0 the least significant.
void WriteFormatInformation(QrMatrix& matrix, int mask) {
    const int n = matrix.Size();
    const std::uint32_t bits = FormatBits(mask);
    for (int i = 0; i <= 7; ++i)
        PutInformationBit(matrix, n - 1 - i, 8, bits, i);
    for (int i = 8; i <= 14; ++i)
        PutInformationBit(matrix, 8, n - 15 + i, bits, i);
    for (int i = 0; i <= 5; ++i)
        PutInformationBit(matrix, 8, i, bits, i);
    PutInformationBit(matrix, 8, 7, bits, 6);
    PutInformationBit(matrix, 8, 8, bits, 7);
    PutInformationBit(matrix, 7, 8, bits, 8);
    for (int i = 9; i <= 14; ++i)
        PutInformationBit(matrix, 14 - i, 8, bits, i);
}

// Both 6 x 3 blocks of the 18 version bits, from version 7.
void WriteVersionInformation(QrMatrix& matrix, int version) {
    if (version < 7)
        return;
    const int n = matrix.Size();
    const std::uint32_t bits = VersionBits(version);
    for (int i = 0; i < 18; ++i) {
        PutInformationBit(matrix, n - 11 + i % 3, i / 3, bits, i);
        PutInformationBit(matrix, i / 3, n - 11 + i % 3, bits, i);
    }
}

// The rules that follow a line cell by cell are one step on a small per-line state. Rows are
// walked left to right, columns top to bottom with one state per column, so that every pass reads
// the matrix in memory order. The steps are branch-free: the cells of a masked symbol are close
// to random.
template <typename State> int SumOverRowsAndColumns(const QrMatrix& matrix) {
    const int n = matrix.Size();
    const std::uint8_t* codes = matrix.Codes().data();
    int score = 0;
    for (int y = 0; y < n; ++y) {
        const std::uint8_t* row = codes + std::ptrdiff_t(y) * n;
        State state;
        for (int x = 0; x < n; ++x)
            score += state.Step(row[x]);
    }
    std::vector<State> columns(static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y) {
        const std::uint8_t* row = codes + std::ptrdiff_t(y) * n;
        for (int x = 0; x < n; ++x)
            score += columns[std::size_t(x)].Step(row[x]);
    }
    return score;
}

// Runs: a counter of equal neighbours that scores 3 when it reaches 3 and 1 at every further
// pair, so a run of L >= 4 equal codes scores L - 1.
struct RunState {
    std::uint8_t previous = 0xFF; // no code: the first cell has no neighbour
    std::uint8_t counter = 0;
    int Step(std::uint8_t code) {
        const unsigned next = (counter + 1u) & (0u - unsigned(code == previous));
        previous = code;
        counter = std::uint8_t(next);
        return int(next == 3) * 3 + int(next > 3);
    }
};

// Finder-like sequences: the last seven cells as bits (1 for code 1), counted while data cells
// (codes 0 and 1) follow each other; a function cell breaks the sequence.
struct FinderState {
    std::uint8_t window = 0;
    std::uint8_t dataCells = 0;
    int Step(std::uint8_t code) {
        constexpr std::uint8_t FinderLike = 0b1011101;
        window = std::uint8_t(((window << 1) | (code & 1u)) & 0x7Fu);
        dataCells = code <= DarkModule ? std::uint8_t(dataCells + 1) : std::uint8_t(0);
        return 40 * (dataCells >= 7 && window == FinderLike);
    }
};

} // namespace

QString PrepareText(const QString& text) {
    QString prepared = text;
    prepared.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    qsizetype first = 0;
    qsizetype last = prepared.size();
    while (first < last && prepared.at(first).unicode() <= 32)
        ++first;
    while (last > first && prepared.at(last - 1).unicode() <= 32)
        --last;
    return prepared.mid(first, last - first);
}

QrPayload MakePayload(const QString& text) {
    const QString prepared = PrepareText(text);
    const bool latin1 =
        std::all_of(prepared.cbegin(), prepared.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (latin1)
        return {prepared.toLatin1(), false};
    return {prepared.toUtf8(), true};
}

int ChooseVersion(const QrPayload& payload) {
    if (payload.IsEmpty())
        return 0;
    for (int version = MinVersion; version <= MaxVersion; ++version)
        if (Holds(payload, version))
            return version;
    return 0;
}

QrMatrix DrawFunctionPatterns(int version) {
    if (!IsValidVersion(version))
        return {};
    const int n = SymbolSize(version);
    QrMatrix matrix(n, LightModule);

    // Format reservations beside the finders, then version reservations from version 7.
    for (int i = 0; i <= 7; ++i) {
        matrix.Set(i, 8, ReservedModule);
        matrix.Set(8, i, ReservedModule);
        matrix.Set(n - 1 - i, 8, ReservedModule);
        matrix.Set(8, n - 1 - i, ReservedModule);
    }
    matrix.Set(8, 8, ReservedModule);
    if (version >= 7) {
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 5; ++j) {
                matrix.Set(j, n - 11 + i, ReservedModule);
                matrix.Set(n - 11 + i, j, ReservedModule);
            }
    }

    // Timing patterns in row 6 and column 6.
    for (int k = 0; k < n; ++k) {
        const std::uint8_t code = k % 2 == 0 ? DarkFunction : LightFunction;
        matrix.Set(k, TimingLine, code);
        matrix.Set(TimingLine, k, code);
    }

    // Alignment patterns at every pair of centres that does not overlap a finder.
    const auto centres = AlignmentCentres(version);
    for (int a : centres) {
        for (int b : centres) {
            const bool nearLeftOrTop = a <= 6 && b <= 6;
            const bool nearTopRight = a >= n - 7 && b <= 6;
            const bool nearBottomLeft = a <= 6 && b >= n - 7;
            if (nearLeftOrTop || nearTopRight || nearBottomLeft)
                continue;
            DrawAlignment(matrix, a, b);
        }
    }

    // The three corners: light 8 x 8 squares (finder plus separator) with the finders in them.
    FillSquare(matrix, 0, 0, 8, LightFunction);
    FillSquare(matrix, 0, n - 8, 8, LightFunction);
    FillSquare(matrix, n - 8, 0, 8, LightFunction);
    DrawFinder(matrix, 0, 0);
    DrawFinder(matrix, 0, n - 7);
    DrawFinder(matrix, n - 7, 0);

    // The dark module beside the lower-left finder.
    matrix.Set(8, n - 8, DarkFunction);
    return matrix;
}

std::vector<std::uint8_t> EncodeData(const QrPayload& payload, int version) {
    if (!Holds(payload, version))
        return {};
    const int capacity = DataCapacityBits(version);
    BitBuffer bits;
    if (payload.utf8) {
        bits.Append(EciModeIndicator, 4);
        bits.Append(Utf8Designator, 8);
    }
    bits.Append(ByteModeIndicator, 4);
    bits.Append(std::uint32_t(payload.bytes.size()), CharacterCountBits(version));
    for (char byte : payload.bytes)
        bits.Append(std::uint8_t(byte), 8);

    // Terminator as far as it fits, zeros up to the byte boundary, then alternating pad codewords.
    bits.AppendZeros(std::min(TerminatorBits, capacity - bits.Size()));
    bits.AppendZeros((8 - bits.Size() % 8) % 8);
    const int dataCodewords = DataCodewords(version);
    for (bool first = true; bits.ByteCount() < dataCodewords; first = !first)
        bits.Append(first ? PadCodeword1 : PadCodeword2, 8);
    return bits.TakeBytes();
}

std::vector<std::uint8_t> AddErrorCorrection(const std::vector<std::uint8_t>& data, int version) {
    if (!IsValidVersion(version) || int(data.size()) != DataCodewords(version))
        return {};
    const BlockStructure structure = BlocksOf(version);
    const auto generator = GeneratorExponents(structure.ecPerBlock);
    const std::size_t ec = std::size_t(structure.ecPerBlock);

    // Blocks of the first kind, then of the second kind, each taking the next data codewords.
    std::vector<std::span<const std::uint8_t>> blockData;
    std::vector<std::uint8_t> blockEc(std::size_t(structure.blockCount) * ec);
    std::size_t offset = 0;
    for (int block = 0; block < structure.blockCount; ++block) {
        const std::size_t length =
            std::size_t(structure.shortBlockData + (block >= structure.shortBlocks ? 1 : 0));
        blockData.emplace_back(data.data() + offset, length);
        ReedSolomonRemainder(blockData.back(), generator,
                             std::span(blockEc.data() + std::size_t(block) * ec, ec));
        offset += length;
    }

    // Interleaving: the r-th data codeword of every block, then the r-th error-correction codeword.
    std::vector<std::uint8_t> codewords;
    codewords.reserve(std::size_t(structure.totalCodewords));
    const std::size_t longest =
        std::size_t(structure.shortBlockData + (structure.shortBlocks < structure.blockCount ? 1 : 0));
    for (std::size_t r = 0; r < longest; ++r)
        for (const auto& block : blockData)
            if (r < block.size())
                codewords.push_back(block[r]);
    for (std::size_t r = 0; r < ec; ++r)
        for (int block = 0; block < structure.blockCount; ++block)
            codewords.push_back(blockEc[std::size_t(block) * ec + r]);
    return codewords;
}

void PlaceCodewords(const std::vector<std::uint8_t>& codewords, QrMatrix& matrix) {
    const int n = matrix.Size();
    const std::size_t bitCount = codewords.size() * 8;
    std::size_t bit = 0;
    bool upward = true;
    // Column pairs from the right edge leftward, the timing column jumped; in a pair the right
    // column first, rows in the current direction, which turns at every edge.
    for (int right = n - 1; right >= 1 && bit < bitCount; right -= 2) {
        if (right == TimingLine)
            right = TimingLine - 1;
        for (int step = 0; step < n && bit < bitCount; ++step) {
            const int y = upward ? n - 1 - step : step;
            for (int x = right; x >= right - 1 && bit < bitCount; --x) {
                if (matrix.At(x, y) != LightModule)
                    continue;
                const bool dark = (codewords[bit / 8] >> (7 - bit % 8)) & 1u;
                matrix.Set(x, y, dark ? DarkModule : LightModule);
                ++bit;
            }
        }
        upward = !upward;
    }
}

QrMatrix MaskedCopy(const QrMatrix& matrix, int mask) {
    QrMatrix copy = matrix;
    InvertDataCells(copy, mask);
    if (IsSymbolSize(copy.Size())) {
        WriteFormatInformation(copy, mask);
        WriteVersionInformation(copy, VersionOfSize(copy.Size()));
    }
    return copy;
}

int RunScore(const QrMatrix& matrix) {
    return SumOverRowsAndColumns<RunState>(matrix);
}

int BlockScore(const QrMatrix& matrix) {
    const int n = matrix.Size();
    const std::uint8_t* codes = matrix.Codes().data();
    int blocks = 0;
    for (int y = 0; y + 1 < n; ++y) {
        const std::uint8_t* row = codes + std::ptrdiff_t(y) * n;
        const std::uint8_t* below = row + n;
        for (int x = 0; x + 1 < n; ++x) {
            const std::uint8_t code = row[x];
            blocks += (row[x + 1] == code) & (below[x] == code) & (below[x + 1] == code);
        }
    }
    return 3 * blocks;
}

int FinderScore(const QrMatrix& matrix) {
    return SumOverRowsAndColumns<FinderState>(matrix);
}

int BalanceScore(int darkCount, int lightCount) {
    if (darkCount + lightCount <= 0)
        return 0;
    // Extended precision in this order: a plain double gives another truncation for some counts
    // (570 dark of 1000) and can change the chosen mask.
    const long double percent =
        static_cast<long double>(darkCount) / static_cast<long double>(darkCount + lightCount) * 100 - 50;
    const int t = static_cast<int>(percent);
    return static_cast<int>(static_cast<long double>(t) / 5 * 10);
}

int BalanceScore(const QrMatrix& matrix) {
    int dark = 0;
    int light = 0;
    for (std::uint8_t code : matrix.Codes()) {
        dark += code == DarkModule;
        light += code == LightModule;
    }
    return BalanceScore(dark, light);
}

int ScoreMatrix(const QrMatrix& matrix) {
    return RunScore(matrix) + BlockScore(matrix) + FinderScore(matrix) + BalanceScore(matrix);
}

int ApplyBestMask(QrMatrix& matrix) {
    int bestMask = 0;
    int bestScore = INT_MAX;
    QrMatrix best;
    for (int mask = 0; mask < MaskCount; ++mask) {
        QrMatrix copy = MaskedCopy(matrix, mask);
        const int score = ScoreMatrix(copy);
        if (score < bestScore) {
            bestScore = score;
            bestMask = mask;
            best = std::move(copy);
        }
    }
    matrix = std::move(best);
    return bestMask;
}

QrMatrix BuildUnmaskedSymbol(const QrPayload& payload, int version) {
    const std::vector<std::uint8_t> data = EncodeData(payload, version);
    if (data.empty())
        return {};
    QrMatrix matrix = DrawFunctionPatterns(version);
    PlaceCodewords(AddErrorCorrection(data, version), matrix);
    return matrix;
}

QrMatrix EncodeSymbol(const QrPayload& payload, int version, int mask) {
    QrMatrix matrix = BuildUnmaskedSymbol(payload, version);
    if (matrix.IsEmpty())
        return matrix;
    if (mask >= 0 && mask < MaskCount)
        matrix = MaskedCopy(matrix, mask);
    else
        ApplyBestMask(matrix);
    return matrix;
}

} // namespace zembrix::qr
