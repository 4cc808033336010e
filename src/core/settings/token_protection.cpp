/*
 * Keeps an access token in the settings as enciphered Base64 text and reads it back. Writing goes
 * from text to UTF-16LE bytes, through RunCipher and into Base64; reading takes the same steps
 * backwards, checking each one. Both directions must agree on the byte order, key derivation and
 * pass phrase, or tokens already stored can no longer be read. A cipher library that cannot be set
 * up throws EProgramError, while unusable stored data is reported through an empty optional and an
 * error text.
 */
#include "core/settings/token_protection.h"

#include "core/base/program_error.h"
#include "core/settings/value_table.h"
#include "core/settings/settings_store.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <memory>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace zembrix {

namespace {

// Must match the cipher chosen in RunCipher: AES-128 reads exactly 16 key bytes through a bare
// pointer, with no length passed along.
constexpr int KeySize = 16;
constexpr int BlockSize = 16;

// The byte order is fixed so that the key and the stored text do not depend on the machine. Each
// UTF-16 unit gives two bytes: "aB" becomes 61 00 42 00.
QByteArray Utf16LeBytes(const QString& text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

// The halved size would silently drop an odd last byte, so DecryptString rejects such data first.
QString FromUtf16LeBytes(const QByteArray& bytes) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    return text;
}

// The AES-128 key: the first 16 bytes of SHA-256 over the pass phrase's UTF-16LE bytes.
std::array<unsigned char, KeySize> DeriveAesKey(const QString& passPhrase) {
    const QByteArray bytes = Utf16LeBytes(passPhrase);
    unsigned char hash[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), hash);
    std::array<unsigned char, KeySize> key{};
    std::copy(hash, hash + KeySize, key.begin());
    return key;
}

// Lets the context be freed on every way out of RunCipher, including the throws.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// AES-128-CBC with a zero initialisation vector and PKCS #7 padding, either way.
// False when the data do not decipher (wrong length or padding).
bool RunCipher(bool encrypt, const QString& passPhrase, const QByteArray& in, QByteArray& out) {
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw EProgramError(QStringLiteral("The cipher library could not be started."));
    const auto key = DeriveAesKey(passPhrase);
    const unsigned char iv[BlockSize] = {};
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        throw EProgramError(QStringLiteral("The cipher library could not be started."));
    // Padding adds 1 to 16 bytes when enciphering, so one extra block is enough room: 4 bytes in
    // become 16, and 16 become 32. The real length is set at the end.
    out.resize(in.size() + BlockSize);
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    // The update writes the blocks it can complete and the final call appends the rest behind
    // them. When deciphering, the final call is where a partial block or bad padding shows up.
    if (EVP_CipherUpdate(context.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), outBytes + written, &finalWritten) != 1) {
        // Blocks deciphered before the failure must not reach the caller.
        out.clear();
        return false;
    }
    out.resize(qsizetype(written) + finalWritten);
    return true;
}

void SetError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

} // namespace

QString TokenPassPhrase() {
    return QStringLiteral("7\u00E4p!3_kzw");
}

// Empty text stays empty instead of becoming a block of padding, and DecryptString mirrors this.
// Other text grows: two characters are 4 bytes, 16 once padded, and 24 in Base64.
QString EncryptString(const QString& text, const QString& passPhrase) {
    if (text.isEmpty())
        return {};
    QByteArray cipher;
    if (!RunCipher(true, passPhrase, Utf16LeBytes(text), cipher))
        throw EProgramError(QStringLiteral("The text could not be enciphered."));
    return QString::fromLatin1(cipher.toBase64());
}

// An empty input is a success holding an empty string; only data that cannot be turned back gives
// nullopt.
std::optional<QString> DecryptString(const QString& cipherText, const QString& passPhrase, QString* error) {
    if (cipherText.isEmpty())
        return QString();
    // Every character must belong to the Base64 alphabet: QByteArray skips strangers unless told.
    // (a character beyond Latin-1 becomes "?", which is no Base64 character either).
    const auto decoded =
        QByteArray::fromBase64Encoding(cipherText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        SetError(error, QStringLiteral("The stored token is not valid Base64."));
        return std::nullopt;
    }
    QByteArray plain;
    if (!RunCipher(false, passPhrase, *decoded, plain)) {
        SetError(error,
                 QStringLiteral("The stored token does not decipher under the program's pass phrase."));
        return std::nullopt;
    }
    // RunCipher checks the padding but not the content, so it can succeed with a length that is no
    // whole number of UTF-16 units.
    if (plain.size() % 2 != 0) {
        SetError(error, QStringLiteral("The stored token deciphers to an odd number of bytes."));
        return std::nullopt;
    }
    return FromUtf16LeBytes(plain);
}

// Nothing stored and an unreadable token both return an empty string; only the error text tells
// them apart. It is not cleared on success, so pass in an empty one.
QString ReadStoredToken(const SettingsStore& settings, QString* error) {
    return DecryptString(ReadSetting(settings, Setting::EPlanPAT), TokenPassPhrase(), error)
        .value_or(QString());
}

// An empty token writes nothing, so this call cannot erase a stored one.
void WriteStoredToken(SettingsStore& settings, const QString& token) {
    if (!token.isEmpty())
        WriteSetting(settings, Setting::EPlanPAT, EncryptString(token, TokenPassPhrase()));
}

} // namespace zembrix
