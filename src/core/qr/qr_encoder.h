#pragma once
// The QR Code encoder: turns one text into the module matrix of a QR Code symbol (Model 2) in
// byte mode at error-correction level H. The steps follow the standard's order: choose the
// version, draw the function patterns, encode the data codewords, add the error correction,
// place the codewords, and apply the best of the eight masks with format and version information.
//
// The mask is chosen by our own scoring, which compares module codes rather than colours (a
// light function module differs from a light data module), so the matrix keeps each module's
// code beside its colour.
#include "core/qr/qr_tables.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace zembrix::qr {

// What a cell of the matrix holds.
enum ModuleCode : std::uint8_t {
    LightModule = 0,   // free cell; later a light data, remainder, format or version module
    DarkModule = 1,    // dark data, format or version module
    LightFunction = 2, // light module of a function pattern
    DarkFunction = 3,  // dark module of a function pattern
    ReservedModule = 4 // format or version cell, filled while masking
};

// A square matrix of module codes addressed (x, y): x the column from the left edge, y the row
// from the top edge.
class QrMatrix {
public:
    QrMatrix() = default;
    explicit QrMatrix(int size, std::uint8_t code = LightModule)
        : size_(size > 0 ? size : 0), codes_(std::size_t(size_) * std::size_t(size_), code) {}

    int Size() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }
    std::uint8_t At(int x, int y) const {
        return codes_[std::size_t(y) * std::size_t(size_) + std::size_t(x)];
    }
    void Set(int x, int y, std::uint8_t code) {
        codes_[std::size_t(y) * std::size_t(size_) + std::size_t(x)] = code;
    }
    // Codes 1 and 3 are dark; 0, 2 and 4 are light.
    bool IsDark(int x, int y) const { return (At(x, y) & 1) != 0; }
    // The codes row by row.
    const std::vector<std::uint8_t>& Codes() const { return codes_; }
    std::vector<std::uint8_t>& Codes() { return codes_; }

    bool operator==(const QrMatrix&) const = default;

private:
    int size_ = 0;
    std::vector<std::uint8_t> codes_;
};

// The bytes that a text becomes. A text whose code units are all at most U+00FF is its
// ISO 8859-1 bytes; any other text is UTF-8 and carries the ECI designator 26 in front.
struct QrPayload {
    QByteArray bytes;
    bool utf8 = false;
    bool IsEmpty() const { return bytes.isEmpty(); }
    bool operator==(const QrPayload&) const = default;
};

// Every CR LF becomes LF, then leading and trailing characters up to U+0020 are removed.
QString PrepareText(const QString& text);

// The payload of a text, after preparing it.
QrPayload MakePayload(const QString& text);

// The smallest version 1 to 40 that holds the payload; 0 for an empty payload or one that no
// version holds.
int ChooseVersion(const QrPayload& payload);

// A matrix of the version's size holding the function patterns (codes 2 and 3), the format and
// version reservations (code 4) and free cells (code 0). Empty for a version outside 1 to 40.
QrMatrix DrawFunctionPatterns(int version);

// The data codewords: mode, count, bytes, terminator and pad codewords. Empty when the version
// is outside 1 to 40 or cannot hold the payload.
std::vector<std::uint8_t> EncodeData(const QrPayload& payload, int version);

// The data codewords split into the version's blocks with their Reed-Solomon codewords,
// interleaved. Empty when the data does not have the version's number of data codewords.
std::vector<std::uint8_t> AddErrorCorrection(const std::vector<std::uint8_t>& data, int version);

// Writes the bits of the codewords into the free cells along the standard's zigzag path; cells
// the codewords do not reach (remainder bits) stay light.
void PlaceCodewords(const std::vector<std::uint8_t>& codewords, QrMatrix& matrix);

// A copy with the data cells (codes 0 and 1) inverted where the mask's condition holds and the
// format information of the mask (and from version 7 the version information) written into
// the reserved cells.
QrMatrix MaskedCopy(const QrMatrix& matrix, int mask);

// The rules of the mask scoring, each on cell codes as they stand.
// Runs in rows and columns: a run of L >= 4 equal codes scores L - 1.
int RunScore(const QrMatrix& matrix);
// 3 for every 2 x 2 square of equal codes, overlapping squares each counting.
int BlockScore(const QrMatrix& matrix);
// 40 for every seven consecutive cells 1 0 1 1 1 0 1 in a row or column.
int FinderScore(const QrMatrix& matrix);
// The balance of dark (code 1) and light (code 0) data cells: 2 x Trunc(dark share x 100 - 50).
int BalanceScore(int darkCount, int lightCount);
int BalanceScore(const QrMatrix& matrix);
// The sum of the four rules.
int ScoreMatrix(const QrMatrix& matrix);

// Replaces the matrix by its masked copy with the lowest score (the lower mask on equal scores)
// and returns that mask.
int ApplyBestMask(QrMatrix& matrix);

// The symbol before masking: function patterns and the placed codewords of the payload at the
// given version. Empty when the version is outside 1 to 40 or cannot hold the payload.
QrMatrix BuildUnmaskedSymbol(const QrPayload& payload, int version);

// The finished symbol (codes 0 to 3) of the payload at the given version, with the best mask, or
// with `mask` when it is 0 to 7. Empty when the version cannot hold the payload.
QrMatrix EncodeSymbol(const QrPayload& payload, int version, int mask = -1);

} // namespace zembrix::qr
