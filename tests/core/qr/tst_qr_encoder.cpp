/*
 * Compares the encoder with libqrencode cell by cell and checks its own rules for text, version,
 * scoring and mask against worked values. A text passes through MakePayload, which trims and
 * converts it, ChooseVersion, EncodeData and BuildUnmaskedSymbol; MaskedCopy or ApplyBestMask then
 * completes the matrix, and EncodeSymbol runs the steps from payload to finished symbol in one
 * call. Cells hold codes: 0 and 1 are light and dark data, 2 and 3 light and dark function cells,
 * 4 a cell reserved for format or version bits. The scoring tests skip the encoder and draw small
 * matrices by hand.
 */
#include "core/qr/qr_encoder.h"

#include <QTest>

#include <qrencode.h>

// Encodes with a forced mask (0 to 7), the library's own choice (-1) or no mask at all (-2);
// exported by libqrencode but not declared in its header.
extern "C" QRcode* QRcode_encodeMask(QRinput* input, int mask);

using namespace zembrix;
using namespace zembrix::qr;

namespace {

// A text of `length` ISO 8859-1 characters (33 to 255, so nothing is trimmed) that differs
// from version to version.
QString Latin1Text(int length, unsigned seed) {
    // The generator is deterministic, so a failing version fails again with the same text.
    // Unsigned arithmetic wraps by definition, so the multiplications may overflow.
    QString text;
    unsigned state = seed * 2654435761u + 12345u;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        // The upper half of the state is used because the low bits of such a generator repeat
        // after a short period. The remainder is 0 to 222, which gives 33 to 255.
        text += QChar(ushort(33 + (state >> 16) % 223));
    }
    return text;
}

// The most bytes a version holds in byte mode (with the ECI header for UTF-8).
int ByteCapacity(int version, bool utf8) {
    // Four bits of mode, or 4 + 8 bits of ECI header before them. Version 1 holds 72 bits and has
    // an 8-bit count: (72 - 4 - 8) / 8 = 7 bytes, and (72 - 16 - 8) / 8 = 6 for UTF-8. The
    // division drops bits that do not make a whole byte.
    const int header = utf8 ? 16 : 4;
    return (DataCapacityBits(version) - header - CharacterCountBits(version)) / 8;
}

// libqrencode's symbol of the same bytes at the same version, level H.
struct Reference {
    // Owned by this object and freed in the destructor. Copying is deleted because two owners
    // would free the same symbol twice. It may be null after construction, so FirstDifference
    // tests it before IsDark reads through it.
    QRcode* code = nullptr;
    Reference(const QrPayload& payload, int version, int mask) {
        QRinput* input = QRinput_new2(version, QR_ECLEVEL_H);
        // The ECI header must be appended before the bytes, since libqrencode writes the segments
        // in the order in which they were added.
        if (payload.utf8)
            QRinput_appendECIheader(input, 26);
        QRinput_append(input, QR_MODE_8, int(payload.bytes.size()),
                       reinterpret_cast<const unsigned char*>(payload.bytes.constData()));
        code = QRcode_encodeMask(input, mask);
        QRinput_free(input);
    }
    ~Reference() { QRcode_free(code); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    // The lowest bit of a libqrencode cell is its colour; the higher bits describe what kind of
    // cell it is, so they are masked off. Rows follow one another without padding.
    bool IsDark(int x, int y) const { return code->data[y * code->width + x] & 1; }
};

// Empty when the two agree on every cell (cells of code 4 skipped when asked), else where
// they first differ.
QString FirstDifference(const QrMatrix& ours, const Reference& reference, bool skipReserved) {
    // A missing symbol and a different size are reported first, so the loop below never reads
    // beyond the smaller matrix.
    if (!reference.code)
        return QStringLiteral("libqrencode made no symbol");
    if (reference.code->width != ours.Size())
        return QStringLiteral("size %1, libqrencode %2").arg(ours.Size()).arg(reference.code->width);
    for (int y = 0; y < ours.Size(); ++y)
        for (int x = 0; x < ours.Size(); ++x) {
            // Before masking, our format and version cells hold only the reserved code and have no
            // colour to compare.
            if (skipReserved && ours.At(x, y) == ReservedModule)
                continue;
            // Compares colour only. That a cell is also of the right kind, data or function, is
            // not seen here.
            if (ours.IsDark(x, y) != reference.IsDark(x, y))
                return QStringLiteral("cell (%1, %2) code %3").arg(x).arg(y).arg(ours.At(x, y));
        }
    return {};
}

// A matrix of function codes in a checkerboard (no runs, blocks or data cells), with the rows
// given as digits written over its top rows ('.' keeps the background).
QrMatrix HandMade(int size, const QStringList& rows) {
    // In the checkerboard no two neighbours share a code, and function codes do not count for the
    // scores, so a score other than 0 comes from the digits written over it. The rows must fit
    // into the size. An empty string leaves its row as background, which is how a test reaches
    // lower rows.
    QrMatrix matrix(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            matrix.Set(x, y, (x + y) % 2 == 0 ? LightFunction : DarkFunction);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != u'.')
                matrix.Set(x, y, std::uint8_t(rows[y][x].digitValue()));
    return matrix;
}

// Swaps columns and rows, so that a rule tested on rows can be tested on columns with the same
// picture.
QrMatrix Transposed(const QrMatrix& matrix) {
    QrMatrix result(matrix.Size());
    for (int y = 0; y < matrix.Size(); ++y)
        for (int x = 0; x < matrix.Size(); ++x)
            result.Set(y, x, matrix.At(x, y));
    return result;
}

// Takes numbers so that zero bytes can be part of the expected value; a QByteArray made from a
// plain string literal would end at the first one.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes += char(v);
    return bytes;
}

} // namespace

class TestQrEncoder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The limits are those of level H, where version 1 takes 7 bytes. From version 10 the count
    // field has 16 bits instead of 8, which costs one more byte. Version 0 means that there is
    // nothing to encode or that no version is large enough.
    void versionChoice_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("version");
        const auto a = [](int n) { return QString(n, u'a'); };
        QTest::newRow("7 characters") << a(7) << 1;
        QTest::newRow("8 characters") << a(8) << 2;
        QTest::newRow("14 characters") << a(14) << 2;
        QTest::newRow("98 characters") << a(98) << 9;
        QTest::newRow("99 characters, 16-bit count") << a(99) << 10;
        QTest::newRow("119 characters") << a(119) << 10;
        QTest::newRow("1273 characters") << a(1273) << 40;
        QTest::newRow("1274 characters") << a(1274) << 0;
        // 70000 does not fit into the 16-bit count field, so the length has to be refused rather
        // than cut to its low 16 bits, which would look like a text of 4464 bytes.
        QTest::newRow("more than a 16-bit count") << a(70000) << 0;
        QTest::newRow("blank") << QString() << 0;
        QTest::newRow("only blanks and controls") << QStringLiteral(" \t\r\n\x01 ") << 0;
        // CR LF shrinks to one byte, which leaves 7 and so version 1. A CR on its own is kept, and
        // the 8 bytes of the next row need version 2.
        QTest::newRow("CR LF counts once") << QStringLiteral("abc\r\ndef") << 1;
        QTest::newRow("CR alone counts") << QStringLiteral("abcd\refg") << 2;
        QTest::newRow("trimmed") << QStringLiteral("\t  abcdefg  \r\n") << 1;
        QTest::newRow("UTF-8 with ECI, 6 bytes") << QStringLiteral("€€") << 1;
        QTest::newRow("UTF-8 with ECI, 7 bytes") << QStringLiteral("€€a") << 2;
        // 424 euro signs of three bytes make 1272, the UTF-8 limit of version 40; one more letter
        // and nothing fits.
        QTest::newRow("UTF-8 with ECI, 1272 bytes") << QString(424, QChar(0x20AC)) << 40;
        QTest::newRow("UTF-8 with ECI, 1273 bytes") << QString(424, QChar(0x20AC)) + u'a' << 0;
    }
    void versionChoice() {
        QFETCH(QString, text);
        QFETCH(int, version);
        QCOMPARE(ChooseVersion(MakePayload(text)), version);
    }

    void payloadBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("CR LF becomes LF") << QStringLiteral("a\r\nb") << QByteArray("a\nb") << false;
        // Control characters go from both ends just like blanks, but the blank between x and y is
        // content and stays.
        QTest::newRow("blanks trimmed") << QStringLiteral(" \x02x y\x1F ") << QByteArray("x y") << false;
        QTest::newRow("Latin-1 as one byte") << QStringLiteral("Müller") << QByteArray("M\xFCller") << false;
        // One character beyond U+00FF is enough to switch the payload to UTF-8. An umlaut alone
        // does not, as ISO 8859-1 holds it in one byte.
        QTest::newRow("euro as UTF-8") << QStringLiteral("5 €") << QByteArray("5 \xE2\x82\xAC") << true;
        QTest::newRow("surrogate pair as UTF-8")
            << QString::fromUtf16(u"x\U0001F600") << QByteArray("x\xF0\x9F\x98\x80") << true;
    }
    void payloadBytes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QrPayload payload = MakePayload(text);
        QCOMPARE(payload.bytes, bytes);
        QCOMPARE(payload.utf8, utf8);
    }

    void dataCodewords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("codewords");
        // Mode 0100, count 3, the bytes, terminator, then pad codewords 236 and 17.
        QTest::newRow("ISO 8859-1") << QStringLiteral("a\r\nb")
                                    << Bytes({0x40, 0x36, 0x10, 0xA6, 0x20, 0xEC, 0x11, 0xEC, 0x11});
        // ECI 0111 00011010, mode 0100, count 3, the UTF-8 bytes, terminator, zeros to the byte
        // boundary, pad.
        QTest::newRow("UTF-8 behind ECI 26")
            << QStringLiteral("€") << Bytes({0x71, 0xA4, 0x03, 0xE2, 0x82, 0xAC, 0x00, 0xEC, 0x11});
        // Exactly full: no room for the terminator.
        QTest::newRow("UTF-8 filling version 1")
            << QStringLiteral("€€") << Bytes({0x71, 0xA4, 0x06, 0xE2, 0x82, 0xAC, 0xE2, 0x82, 0xAC});
    }
    // Version 1 at level H has 9 data codewords, and EncodeData fills them all. In the first row 4
    // + 8 + 24 bits and the 4 of the terminator make 40 bits, five codewords, so four pad
    // codewords follow. The 4-bit mode shifts the text by half a byte, which is why 0x61 appears
    // as the end of 0x36 and the start of 0x10.
    void dataCodewords() {
        QFETCH(QString, text);
        QFETCH(QByteArray, codewords);
        const std::vector<std::uint8_t> data = EncodeData(MakePayload(text), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())), codewords);
    }

    // Eight bytes are one more than version 1 takes. The result is empty instead of a cut text.
    // Version 0, which ChooseVersion returns on failure, also gives an empty matrix, so callers
    // can chain the two calls and test the end result.
    void payloadTooLongForVersionEncodesNothing() {
        const QrPayload payload = MakePayload(QString(8, u'a'));
        QVERIFY(EncodeData(payload, 1).empty());
        QVERIFY(BuildUnmaskedSymbol(payload, 1).IsEmpty());
        QVERIFY(EncodeSymbol(payload, 0).IsEmpty());
        QVERIFY(EncodeSymbol(payload, 41).IsEmpty());
        QVERIFY(!EncodeSymbol(payload, 40).IsEmpty());
    }

    // Every version with every forced mask: the finished matrix (format and version cells
    // included) equals libqrencode's, and before masking it equals libqrencode's unmasked frame
    // outside the format and version cells.
    void matchesLibqrencodeForEveryVersionAndMask() {
        for (int version = MinVersion; version <= MaxVersion; ++version) {
            // One byte more than the previous version holds is the least that makes ChooseVersion
            // arrive at this version.
            const int shortest = version == 1 ? 1 : ByteCapacity(version - 1, false) + 1;
            // Leaves 0 to 3 bytes free, depending on the version, so full symbols and symbols with
            // pad codewords both occur: version 4 is filled to its last byte and version 3 stops
            // three bytes short.
            const int length = std::max(shortest, ByteCapacity(version, false) - version % 4);
            const QrPayload payload = MakePayload(Latin1Text(length, unsigned(version)));
            QCOMPARE(payload.bytes.size(), length);
            QCOMPARE(ChooseVersion(payload), version);

            const QrMatrix unmasked = BuildUnmaskedSymbol(payload, version);
            QCOMPARE(unmasked.Size(), SymbolSize(version));
            // Comparing before any mask is applied separates the two kinds of error: a difference
            // here lies in the codewords or their placement, one that first shows below lies in
            // the mask or in the format and version bits.
            QVERIFY2(FirstDifference(unmasked, Reference(payload, version, -2), true).isEmpty(),
                     qPrintable(QStringLiteral("version %1 unmasked: %2")
                                    .arg(version)
                                    .arg(FirstDifference(unmasked, Reference(payload, version, -2), true))));
            for (int mask = 0; mask < MaskCount; ++mask) {
                // MaskedCopy leaves unmasked as it was, so each mask starts from the same matrix
                // and masks do not pile up. It also fills the reserved cells, so none are skipped
                // in this comparison.
                const QrMatrix masked = MaskedCopy(unmasked, mask);
                const QString difference = FirstDifference(masked, Reference(payload, version, mask), false);
                QVERIFY2(
                    difference.isEmpty(),
                    qPrintable(
                        QStringLiteral("version %1 mask %2: %3").arg(version).arg(mask).arg(difference)));
            }
        }
    }

    void utf8WithEciMatchesLibqrencode_data() {
        QTest::addColumn<QString>("text");
        // libqrencode's own version estimate reserves a few bits more for the ECI header than the
        // stream needs, so these texts stay clear of a version's last bytes.
        QTest::newRow("version 1") << QStringLiteral("1€");
        QTest::newRow("version 7")
            << QStringLiteral("Preis: 12 € / Stück – Größe ≥ 3 mm, 温度 %1").arg(QString(20, u'x'));
        // The last character lies outside the basic plane: two UTF-16 units that become four UTF-8
        // bytes, so the payload has 400 * 3 + 4 = 1204 bytes.
        QTest::newRow("version 40") << QString(400, QChar(0x20AC)) + QString::fromUtf16(u"\U0001F600");
    }
    void utf8WithEciMatchesLibqrencode() {
        QFETCH(QString, text);
        const QrPayload payload = MakePayload(text);
        QVERIFY(payload.utf8);
        const int version = ChooseVersion(payload);
        QVERIFY(version > 0);
        const QrMatrix unmasked = BuildUnmaskedSymbol(payload, version);
        for (int mask = 0; mask < MaskCount; ++mask) {
            const QString difference =
                FirstDifference(MaskedCopy(unmasked, mask), Reference(payload, version, mask), false);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("mask %1: %2").arg(mask).arg(difference)));
        }
    }

    // A requested version above the needed one: more pad codewords, still the standard's symbol.
    void largerVersionThanNeededMatchesLibqrencode() {
        const QrPayload payload = MakePayload(QStringLiteral("https://example.com/p/8000123"));
        // The mask is fixed on both sides so that the choice of a mask plays no part. The 29 bytes
        // need 4 + 16 + 232 + 4 bits, 32 codewords; what version 10 holds beyond that is padding.
        const QrMatrix symbol = EncodeSymbol(payload, 10, 3);
        QVERIFY(FirstDifference(symbol, Reference(payload, 10, 3), false).isEmpty());
    }

    // 30 format cells in every version; from version 7 the two 6 x 3 version blocks as well;
    // the free cells hold the codewords and the standard's remainder bits.
    void functionPatternsReserveFormatAndVersionCells() {
        for (int version = MinVersion; version <= MaxVersion; ++version) {
            const QrMatrix matrix = DrawFunctionPatterns(version);
            const auto& codes = matrix.Codes();
            const auto reserved = std::count(codes.begin(), codes.end(), ReservedModule);
            const auto free = std::count(codes.begin(), codes.end(), LightModule);
            QCOMPARE(int(reserved), version >= 7 ? 30 + 36 : 30);
            // Free cells that are not needed for the 8 bits of each codeword. Version 2 has 359
            // free cells and 44 codewords: 359 - 352 = 7.
            const int remainder = int(free) - 8 * BlocksOf(version).totalCodewords;
            const int expected = version == 1    ? 0
                                 : version <= 6  ? 7
                                 : version <= 13 ? 0
                                 : version <= 20 ? 3
                                 : version <= 27 ? 4
                                 : version <= 34 ? 3
                                                 : 0;
            QCOMPARE(remainder, expected);
        }
        // Column 0, eleven rows above the lower edge, is the corner of the lower left version
        // block. Version 6 with 41 rows still uses that cell for data; version 7 with 45 rows
        // reserves it.
        QCOMPARE(DrawFunctionPatterns(6).At(0, 41 - 11), std::uint8_t(LightModule));
        QCOMPARE(DrawFunctionPatterns(7).At(0, 45 - 11), std::uint8_t(ReservedModule));
        QVERIFY(DrawFunctionPatterns(0).IsEmpty());
    }

    void finishedSymbolHoldsNoReservedCell() {
        const QrMatrix symbol = EncodeSymbol(MakePayload(Latin1Text(200, 1)), 12);
        const auto& codes = symbol.Codes();
        // The reserved code is the one above DarkFunction, so a cell that the format or version
        // bits missed would show up here.
        QVERIFY(std::none_of(codes.begin(), codes.end(), [](std::uint8_t c) { return c > DarkFunction; }));
    }

    // A run of four or more equal data codes scores its length less one, so 4 gives 3 and 9 gives
    // 8, while 3 gives nothing. Each 2 x 2 square of one data code scores 3, also when squares
    // overlap. The pattern 1011101 scores 40 and needs no light cells around it.
    void lineRules_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("finders");
        QTest::newRow("background") << QStringList() << 0 << 0 << 0;
        QTest::newRow("run of 3") << QStringList{"111"} << 0 << 0 << 0;
        QTest::newRow("run of 4") << QStringList{"1111"} << 3 << 0 << 0;
        QTest::newRow("run of 5") << QStringList{"00000"} << 4 << 0 << 0;
        QTest::newRow("run of 9") << QStringList{"111111111"} << 8 << 0 << 0;
        QTest::newRow("two runs") << QStringList{"1111.0000"} << 6 << 0 << 0;
        // The codes are compared, not the colours: the five cells are all light, but only three
        // are data, which is too short for a run.
        QTest::newRow("light data beside light function") << QStringList{"00022"} << 0 << 0 << 0;
        QTest::newRow("dark data beside dark function") << QStringList{"11133"} << 0 << 0 << 0;
        QTest::newRow("2x2 block") << QStringList{"00", "00"} << 0 << 3 << 0;
        QTest::newRow("overlapping blocks") << QStringList{"111", "111"} << 0 << 6 << 0;
        QTest::newRow("block of mixed kinds") << QStringList{"00", "22"} << 0 << 0 << 0;
        QTest::newRow("finder-like") << QStringList{"1011101"} << 0 << 0 << 40;
        QTest::newRow("finder-like without light margin") << QStringList{"110111011"} << 0 << 0 << 40;
        QTest::newRow("finder-like in function codes") << QStringList{"3233323"} << 0 << 0 << 0;
        QTest::newRow("finder-like broken by a function cell") << QStringList{"1012101"} << 0 << 0 << 0;
    }
    void lineRules() {
        QFETCH(QStringList, rows);
        QFETCH(int, runs);
        QFETCH(int, blocks);
        QFETCH(int, finders);
        const QrMatrix matrix = HandMade(9, rows);
        QCOMPARE(RunScore(matrix), runs);
        QCOMPARE(BlockScore(matrix), blocks);
        QCOMPARE(FinderScore(matrix), finders);
        // Columns score as rows do.
        const QrMatrix transposed = Transposed(matrix);
        // The block rule is left out here because a 2 x 2 square stays one when rows and columns
        // are swapped.
        QCOMPARE(RunScore(transposed), runs);
        QCOMPARE(FinderScore(transposed), finders);
        QCOMPARE(ScoreMatrix(matrix), runs + blocks + finders + BalanceScore(matrix));
    }

    // The score is twice the distance of the dark share from 50 percent, so 570 of 1000 gives 2 *
    // 7 = 14. It keeps its sign, so a symbol with more light than dark cells gets a lower total. A
    // symbol without data cells scores 0 instead of dividing by zero.
    void balance_data() {
        QTest::addColumn<int>("dark");
        QTest::addColumn<int>("light");
        QTest::addColumn<int>("score");
        QTest::newRow("even") << 500 << 500 << 0;
        QTest::newRow("all light") << 0 << 10 << -100;
        QTest::newRow("all dark") << 10 << 0 << 100;
        // Extended precision: a plain double gives 12, -40 and 14.
        QTest::newRow("570 of 1000") << 570 << 430 << 14;
        QTest::newRow("3 of 10") << 3 << 7 << -38;
        QTest::newRow("29 of 50") << 29 << 21 << 16;
        QTest::newRow("no data cells") << 0 << 0 << 0;
    }
    void balance() {
        QFETCH(int, dark);
        QFETCH(int, light);
        QFETCH(int, score);
        QCOMPARE(BalanceScore(dark, light), score);
    }

    void balanceCountsOnlyDataCells() {
        // One dark and three light data cells among function cells: 25 % dark.
        const QrMatrix matrix = HandMade(9, {"1.0", "...", "0.0"});
        QCOMPARE(BalanceScore(matrix), -50);
    }

    // One dark data cell at (1, 2): masks 1, 3 and 6 turn it light and score lowest together.
    void equalScoresGoToTheLowerMask() {
        // The third row, y = 2, has its dark cell at x = 1. As the only data cell it decides the
        // balance alone: -100 when light, 100 when dark. Masks 1, 3 and 6 invert it because y is
        // even, x + y is divisible by 3, and the sum for mask 6 is 2.
        QrMatrix matrix = HandMade(21, {"", "", ".1"});
        QCOMPARE(ScoreMatrix(MaskedCopy(matrix, 1)), ScoreMatrix(MaskedCopy(matrix, 3)));
        QCOMPARE(ScoreMatrix(MaskedCopy(matrix, 1)), ScoreMatrix(MaskedCopy(matrix, 6)));
        QVERIFY(ScoreMatrix(MaskedCopy(matrix, 1)) < ScoreMatrix(MaskedCopy(matrix, 0)));
        QCOMPARE(ApplyBestMask(matrix), 1);
        // ApplyBestMask changes the matrix it is given and returns the number of the mask.
        QCOMPARE(matrix.At(1, 2), std::uint8_t(LightModule));

        // With no data cell all masks score alike, and the first one, 0, is kept.
        QrMatrix noData = HandMade(21, {});
        QCOMPARE(ApplyBestMask(noData), 0);
    }

    void chosenMaskHasTheLowestScore() {
        for (int version : {1, 5, 7, 22}) {
            const QrPayload payload =
                MakePayload(Latin1Text(ByteCapacity(version, false), unsigned(100 + version)));
            const QrMatrix unmasked = BuildUnmaskedSymbol(payload, version);
            QrMatrix chosen = unmasked;
            const int mask = ApplyBestMask(chosen);
            QCOMPARE(chosen, MaskedCopy(unmasked, mask));
            // Without a mask argument EncodeSymbol must come to the same symbol as the separate
            // steps.
            QCOMPARE(EncodeSymbol(payload, version), chosen);
            const int best = ScoreMatrix(chosen);
            for (int other = 0; other < MaskCount; ++other) {
                const int score = ScoreMatrix(MaskedCopy(unmasked, other));
                // A lower mask must be strictly worse, since on a tie it would have been chosen
                // itself; a higher one may be equal.
                QVERIFY(other < mask ? score > best : score >= best);
            }
        }
    }
};

// Runs without an application object: the encoder tests are plain computation and need no event
// loop.
QTEST_APPLESS_MAIN(TestQrEncoder)
#include "tst_qr_encoder.moc"
