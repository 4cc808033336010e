/*
 * Checks the token cipher against an independent route: iconv makes the UTF-16LE bytes, openssl
 * derives the key and encrypts, and EncryptString has to give the same Base64 text. DecryptString
 * then has to return the text it came from, or an empty optional and an error that names the stage
 * at which a damaged token failed. The last test takes a token through a settings file in the
 * temporary directory, as a store writes it and a second store reads it. Both tools are needed, so
 * without them the whole class is skipped.
 */
#include "core/settings/settings_store.h"
#include "core/settings/token_protection.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

namespace {

const QString Iconv = QStringLiteral("iconv");
const QString OpenSsl = QStringLiteral("openssl");

// UTF-16LE bytes as iconv makes them (no byte-order mark).
QByteArray IconvUtf16Le(const QString& text) {
    const test::ToolResult r = test::RunTool(
        Iconv,
        {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("UTF-16LE")},
        text.toUtf8());
    // The marker text keeps a failed run from looking like the encoding of an empty string.
    return r.ok ? r.out : QByteArray("iconv failed");
}

// The AES key in hex: the first 16 bytes of openssl's SHA-256 over the UTF-16LE pass phrase.
QString OpenSslKeyHex(const QString& passPhrase) {
    const test::ToolResult r =
        test::RunTool(OpenSsl, {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-binary")},
                      IconvUtf16Le(passPhrase));
    // A SHA-256 digest has 32 bytes. Half of it, 16 bytes, becomes the 32 hex digits that openssl
    // expects as a 128-bit key.
    return r.ok && r.out.size() == 32 ? QString::fromLatin1(r.out.left(16).toHex()) : QString();
}

// openssl's AES-128-CBC (zero IV, PKCS #7) over raw bytes, as one Base64 line.
QString OpenSslEncrypt(const QByteArray& plain, const QString& passPhrase) {
    // With -K the key is taken as given, so openssl derives nothing from a password and puts no
    // salt header before the cipher. The IV is 32 hex digits for 16 zero bytes. -A keeps the
    // Base64 on one line, where -a alone would break it after 64 characters.
    const test::ToolResult r =
        test::RunTool(OpenSsl,
                      {QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"),
                       OpenSslKeyHex(passPhrase), QStringLiteral("-iv"), QString(32, QLatin1Char('0')),
                       QStringLiteral("-a"), QStringLiteral("-A")},
                      plain);
    // On failure the tool's own message becomes the expected value, so it shows up in the failed
    // comparison.
    return r.ok ? QString::fromLatin1(r.out).trimmed()
                : QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(r.err);
}

} // namespace

class TestTokenProtection : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() {
        // A skip in initTestCase makes Qt Test leave out all the test functions, not just this
        // one.
        if (!test::HaveTool(OpenSsl) || !test::HaveTool(Iconv))
            QSKIP("openssl or iconv is not installed");
    }

    // The key is derived from this phrase, so a changed phrase would leave tokens stored earlier
    // undecipherable. The letter outside ASCII is given by its UTF-8 bytes, so the source file's
    // encoding plays no part.
    void passPhrase() { QCOMPARE(TokenPassPhrase(), QString::fromUtf8("7\xC3\xA4p!3_kzw")); }

    // The same bytes as the command-line tools give, and both read back here.
    void agreesWithOpenSsl_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("passPhrase");
        QTest::newRow("one character") << "x" << TokenPassPhrase();
        // Seven characters are 14 bytes and fill one block with 2 bytes of padding; eight are
        // exactly 16 bytes, and PKCS #7 then adds a whole block.
        QTest::newRow("seven characters") << "abcdefg" << TokenPassPhrase();
        QTest::newRow("eight characters") << "abcdefgh" << TokenPassPhrase();
        // 36 characters are 72 bytes, padded to 80, which makes 108 Base64 characters: long enough
        // to show a line break if one were put in.
        QTest::newRow("token") << "pat_4f9c2e7a1b5d8e3f6a0c9b2d7e4f1a8c" << TokenPassPhrase();
        QTest::newRow("non-ASCII and surrogate pair")
            << QString::fromUtf16(u"Grüße € \U0001F600") << TokenPassPhrase();
        // The phrase has a letter outside ASCII, so a key made from its UTF-8 bytes instead of
        // UTF-16LE would differ.
        QTest::newRow("other pass phrase") << "secret" << QString::fromUtf16(u"Paßwort");
    }
    void agreesWithOpenSsl() {
        QFETCH(QString, text);
        QFETCH(QString, passPhrase);
        const QString expected = OpenSslEncrypt(IconvUtf16Le(text), passPhrase);
        const QString cipher = EncryptString(text, passPhrase);
        QCOMPARE(cipher, expected);
        QVERIFY(!cipher.contains(QLatin1Char('\n')));
        QCOMPARE(EncryptString(text, passPhrase), cipher); // zero IV: always the same
        QString error;
        QCOMPARE(DecryptString(cipher, passPhrase, &error), std::optional<QString>(text));
        QVERIFY(error.isEmpty());
    }

    void lengths() {
        // One block of 16 bytes gives 24 Base64 characters; two blocks, 32 bytes, give 44.
        QCOMPARE(EncryptString(QStringLiteral("abcdefg"), TokenPassPhrase()).size(), 24);
        QCOMPARE(EncryptString(QStringLiteral("abcdefgh"), TokenPassPhrase()).size(), 44);
    }

    void emptyText() {
        // Padding alone would turn an empty text into one full block. Empty stays empty in both
        // directions instead, and reading it back is a success, not an empty optional.
        QCOMPARE(EncryptString(QString(), TokenPassPhrase()), QString());
        QCOMPARE(DecryptString(QString(), TokenPassPhrase()), std::optional<QString>(QString()));
    }

    void damagedTokens_data() {
        const QString good = EncryptString(QStringLiteral("abcdefgh"), TokenPassPhrase()); // two blocks
        QTest::addColumn<QString>("cipher");
        QTest::addColumn<QString>("passPhrase");
        QTest::addColumn<QString>("reason"); // a word of the error text
        const QString phrase = TokenPassPhrase();
        QTest::newRow("not Base64") << "not Base64!" << phrase << "Base64";
        QTest::newRow("line break inside") << good.left(20) + "\n" + good.mid(20) << phrase << "Base64";
        QTest::newRow("blank at the end") << good + " " << phrase << "Base64";
        // The 44th character is the padding sign, so 43 good characters remain and the last one is
        // replaced.
        QTest::newRow("letter beyond Latin-1") << good.left(43) + QChar(0x4E2D) << phrase << "Base64";
        // The first block holds all of the text but no padding. It deciphers to bytes ending in
        // 0x00, the high byte of the last letter, which is not a valid padding length.
        QTest::newRow("last block cut off")
            << QString::fromLatin1(QByteArray::fromBase64(good.toLatin1()).left(16).toBase64()) << phrase
            << "decipher";
        // Valid Base64, but 20 bytes are not a multiple of the 16-byte block.
        QTest::newRow("not whole blocks")
            << QString::fromLatin1(QByteArray(20, 'x').toBase64()) << phrase << "decipher";
        QTest::newRow("wrong pass phrase") << good << QStringLiteral("7ap!3_kzw") << "decipher";
        // Three raw bytes are padded and deciphered without trouble, but they cannot be split into
        // two-byte UTF-16 units, so the failure comes after the deciphering.
        QTest::newRow("odd byte count") << OpenSslEncrypt("abc", phrase) << phrase << "odd";
    }
    void damagedTokens() {
        QFETCH(QString, cipher);
        QFETCH(QString, passPhrase);
        QFETCH(QString, reason);
        QString error;
        QCOMPARE(DecryptString(cipher, passPhrase, &error), std::nullopt);
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // Start-up reads the stored token; a damaged one is no token and a message, not an exception.
    void storedToken() {
        const QString path = dir.filePath(QStringLiteral("Zembrix.ini"));
        {
            // The inner scope ends the first store, so the second one can get the token only from
            // the saved file.
            SettingsStore store(path);
            WriteStoredToken(store, QStringLiteral("pat-123"));
            QVERIFY(store.Save());
        }
        SettingsStore store(path);
        // The value under the key must be the cipher, not the plain token.
        QVERIFY(store.ReadString(QStringLiteral("EPlanPAT")) != QStringLiteral("pat-123"));
        QString error;
        QCOMPARE(ReadStoredToken(store, &error), QStringLiteral("pat-123"));
        QVERIFY(error.isEmpty());

        WriteStoredToken(store, QString()); // an empty token keeps what is stored
        QCOMPARE(ReadStoredToken(store), QStringLiteral("pat-123"));

        // The exclamation mark is not a Base64 character, so decoding already fails.
        store.WriteString(QStringLiteral("EPlanPAT"), QStringLiteral("damaged!"));
        QCOMPARE(ReadStoredToken(store, &error), QString());
        QVERIFY(!error.isEmpty());

        store.WriteString(QStringLiteral("EPlanPAT"), QString());
        // The message from the damaged token is still in the variable and would fail the check
        // below.
        error.clear();
        QCOMPARE(ReadStoredToken(store, &error), QString());
        QVERIFY(error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTokenProtection)
#include "tst_token_protection.moc"
