/*
 * Checks the scrambling of customer files at two levels: bytes walked with a 16-bit key, and the
 * text form that packs six bits into a character. Known rows pin both directions of both levels,
 * so that a change made alike in scrambling and unscrambling still fails; the round trips then
 * widen the range of keys and lengths. The later methods cover the Windows-1252 step in front of
 * the scrambling, the decoding of malformed text, and the line offsets that are added to a key.
 * The methods share no state and can run in any order.
 */
#include "core/catalogue/customer_file_scrambling.h"
#include "core/text/windows1252.h"

#include <QTest>
#include <limits>

using namespace zembrix::scrambling;

class TestCustomerFileScrambling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected values were worked out independently of this code from the key walk and the
    // group encoding; the keys and bytes include 0xFFFF and 0xFF, where a walk in signed int arithmetic
    // overflows (this suite runs under UndefinedBehaviorSanitizer).
    void knownValues_data() {
        QTest::addColumn<QByteArray>("plain");
        // The key is held as int, because a quint16 column would need a cast in each row; the
        // checks narrow it.
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << 1234 << QByteArray() << QString();
        // Key 0 is not the identity: the first byte stays 61, but the walk has moved on by the
        // second, where 62 becomes F2.
        QTest::newRow("abc, key 0") << QByteArray("abc") << 0 << QByteArray::fromHex("61f21b") << "hJ/G";
        QTest::newRow("all ones, key FFFF")
            << QByteArray(5, '\xFF') << 0xFFFF << QByteArray::fromHex("00756ed766") << "AUnbXbG";
        // With zero bytes as input the output shows what the key walk contributes; its first byte,
        // 80, is the high byte of the key.
        QTest::newRow("zeros, key 8000")
            << QByteArray(4, '\0') << 0x8000 << QByteArray::fromHex("800fa00b") << "A+AoLA";
        // The first byte can be checked by hand: 1234 is 0x04D2, and 'H' (0x48) XOR the high byte
        // 0x04 gives 0x4C.
        QTest::newRow("twelve bytes")
            << QByteArray("Hello, world") << 1234 << QByteArray::fromHex("4ccf8f9c924725104a22ccc0")
            << "M98jcK5RlAhSiwMw";
    }
    void knownValues() {
        QFETCH(QByteArray, plain);
        QFETCH(int, key);
        QFETCH(QByteArray, scrambled);
        QFETCH(QString, text);
        QCOMPARE(ScrambleBytes(plain, quint16(key)), scrambled);
        QCOMPARE(UnscrambleBytes(scrambled, quint16(key)), plain);
        QCOMPARE(EncodeText(scrambled), text);
        QCOMPARE(DecodeText(text), scrambled);
        // Latin-1 and Windows-1252 agree except for the bytes 80 to 9F, so a row with such a byte
        // would pass the byte checks and yet not fit this line.
        QCOMPARE(ScrambleText(QString::fromLatin1(plain), quint16(key)), text);
        QCOMPARE(DescrambleText(text, quint16(key)), QString::fromLatin1(plain));
    }

    // The low six bits come first: "abc" is "hJ2Y" here, where standard Base64 gives "YWJj".
    void encodeText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The three bytes form the number 0x636261, first byte lowest. Cut into six-bit groups
        // from the low end it gives 33, 9, 54, 24, which are h, J, 2 and Y in the Base64 alphabet.
        QTest::newRow("abc") << QByteArray("abc") << "hJ2Y";
        QTest::newRow("one byte") << QByteArray("a") << "hB";
        // Sixteen bits need three characters: 0x6261 gives 33, 9 and 6, and the last character
        // holds just the top four bits.
        QTest::newRow("two bytes") << QByteArray("ab") << "hJG";
        QTest::newRow("zero byte") << QByteArray(1, '\0') << "AA";
        QTest::newRow("high bytes") << QByteArray(3, '\xFF') << "////";
    }
    void encodeText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(EncodeText(bytes), text);
        QCOMPARE(DecodeText(text), bytes);
    }

    void encodedLengthsHaveNoPadding() {
        for (int n = 0; n <= 10; ++n) {
            const QString text = EncodeText(QByteArray(n, '\xFE'));
            const int tail = n % 3;
            // A tail of one byte takes two characters and a tail of two takes three. For n = 5
            // that is 4 + 3 = 7, for n = 10 it is 12 + 2 = 14.
            QCOMPARE(text.size(), 4 * (n / 3) + (tail ? tail + 1 : 0));
            QVERIFY(!text.contains(QLatin1Char('=')));
        }
    }

    void roundTrips() {
        const QByteArray source = QByteArray::fromHex("00ff7f80fe01");
        for (int key : {0, 1, 1234, 0x7FFF, 0x8000, 0xFFFF}) {
            // Lengths 0 to 5 cover the empty input, a tail of one or two bytes, a whole group, and
            // a whole group followed by either tail.
            for (int n = 0; n <= 5; ++n) {
                const QByteArray bytes = source.left(n);
                const QByteArray scrambled = ScrambleBytes(bytes, quint16(key));
                QCOMPARE(scrambled.size(), n);
                QCOMPARE(UnscrambleBytes(scrambled, quint16(key)), bytes);
                QCOMPARE(DecodeText(EncodeText(scrambled)), scrambled);
                const QString text = zembrix::FromWindows1252(bytes);
                QCOMPARE(DescrambleText(ScrambleText(text, quint16(key)), quint16(key)), text);
            }
        }
    }

    // Text is scrambled as its Windows-1252 bytes: "ü" is the byte FC, "€" the byte 80.
    void windows1252Bytes() {
        // Starts as false so that the check below passes only if the call sets it; the test of the
        // missing character starts with true for the same reason.
        bool lossless = false;
        const QString scrambled = ScrambleText(QString::fromUtf16(u"Müller"), 4711, &lossless);
        QVERIFY(lossless);
        // The first two characters, f (31) and d (29), give the byte 31 + 64 = 0x5F, which is 'M'
        // (0x4D) XOR 0x12, the high byte of 4711 (0x1267).
        QCOMPARE(scrambled, QStringLiteral("fdlpOZ6l"));
        // The byte is written as an escape, which ends at the 'l'. A following letter from a to f
        // would be read as part of the escape.
        QCOMPARE(UnscrambleBytes(DecodeText(scrambled), 4711), QByteArray("M\xFCller"));
        QCOMPARE(DescrambleText(scrambled, 4711), QString::fromUtf16(u"Müller"));

        const QString euro = ScrambleText(QString::fromUtf16(u"5 €"), 99, &lossless);
        QVERIFY(lossless);
        QCOMPARE(UnscrambleBytes(DecodeText(euro), 99), QByteArray("5 \x80"));
        QCOMPARE(DescrambleText(euro, 99), QString::fromUtf16(u"5 €"));
    }

    void missingCharacterIsReported() {
        bool lossless = true;
        const QString scrambled = ScrambleText(QString::fromUtf16(u"a\u4E2Db"), 7, &lossless);
        QVERIFY(!lossless);
        // The character without a Windows-1252 code becomes one '?', so its neighbours keep their
        // places and only the flag tells of the loss.
        QCOMPARE(DescrambleText(scrambled, 7), QStringLiteral("a?b"));
    }

    void malformedText() {
        // A character outside the alphabet counts as index 0 ("A").
        QCOMPARE(DecodeText(u"h*2Y"), DecodeText(u"hA2Y"));
        QCOMPARE(DecodeText(u"h\u00E42Y"), DecodeText(u"hA2Y"));
        // Both characters count as index 0 and together form a two-character tail, which gives one
        // zero byte. Padding is therefore not skipped.
        QCOMPARE(DecodeText(u"=="), QByteArray(1, '\0'));
        // A one-character tail carries no byte.
        QCOMPARE(DecodeText(u"hJ2Yx"), QByteArray("abc"));
        QCOMPARE(DecodeText(u"x"), QByteArray());
    }

    void rowKeyOffset_data() {
        QTest::addColumn<int>("n");
        // The offset is 64 bits wide because the smallest qint32 leads to 2147483650, more than a
        // qint32 can hold.
        QTest::addColumn<qint64>("offset");
        QTest::newRow("0") << 0 << qint64(0);
        QTest::newRow("1") << 1 << qint64(0);
        QTest::newRow("9") << 9 << qint64(0);
        QTest::newRow("10") << 10 << qint64(9);
        QTest::newRow("18") << 18 << qint64(9);
        QTest::newRow("19") << 19 << qint64(18);
        QTest::newRow("1000") << 1000 << qint64(999);
        // Negative rows follow another rule than positive ones: the amount plus its repeated digit
        // sum. So -9 gives 9 + 9 = 18, -10 gives 10 + 1 = 11, and the minimum gives 2147483648 +
        // 2.
        QTest::newRow("-1") << -1 << qint64(2);
        QTest::newRow("-9") << -9 << qint64(18);
        QTest::newRow("-10") << -10 << qint64(11);
        QTest::newRow("max") << std::numeric_limits<qint32>::max() << qint64(2147483646);
        QTest::newRow("min") << std::numeric_limits<qint32>::min() << qint64(2147483650);
    }
    void rowKeyOffset() {
        QFETCH(int, n);
        QFETCH(qint64, offset);
        QCOMPARE(RowKeyOffset(n), offset);
        // For positive n the table is checked against a closed form, n - 1 rounded down to a
        // multiple of nine: 19 gives 9 * (18 / 9) = 18. It does not hold for zero's negative
        // neighbours, hence the condition.
        if (n >= 1)
            QCOMPARE(RowKeyOffset(n), 9 * ((qint64(n) - 1) / 9));
    }

    void nameValueLineKeys() {
        QCOMPARE(NameValueLineKey(5000, 10), NameValueLineKey(5000, 18));
        QCOMPARE(NameValueLineKey(5000, 10) - NameValueLineKey(5000, 9), 9);
        // The sum wraps at 16 bits: 65535 + 9 = 65544, less 65536 is 8.
        QCOMPARE(NameValueLineKey(0xFFFF, 10), quint16(8));
        // The offset is added before the wrap, in 64 bits. As 2147483648 is a multiple of 65536,
        // the key comes to 1 + 2 = 3.
        QCOMPARE(NameValueLineKey(1, std::numeric_limits<qint32>::min()),
                 quint16((1 + 2147483650LL) % 65536));
    }
};

// No application object is created, so a test added here must not need an event loop.
QTEST_APPLESS_MAIN(TestCustomerFileScrambling)
#include "tst_customer_file_scrambling.moc"
