#pragma once
// Protection of the stored data-portal access token: a text enciphered under a pass phrase
// and kept as Base64. The layout is that of the values users' settings already hold:
// UTF-16LE text, AES-128-CBC with sixteen zero bytes as initialisation vector and PKCS #7
// padding, the key the first 16 bytes of SHA-256 over the pass phrase's UTF-16LE bytes,
// standard Base64 with "=" padding and no line breaks.
#include <QString>
#include <optional>

namespace zembrix {

class SettingsStore;

// The program's fixed pass phrase for the stored token.
QString TokenPassPhrase();

// The empty text for an empty input, else the Base64 cipher text. The same input always gives
// the same output. Throws EProgramError only when the cipher library itself fails.
QString EncryptString(const QString& text, const QString& passPhrase);

// The empty text for an empty input, else the plain text; nullopt (with `error` telling why)
// when the text is not Base64 of the standard alphabet, does not decipher under the pass
// phrase, or deciphers to an odd number of bytes.
std::optional<QString> DecryptString(const QString& cipherText, const QString& passPhrase,
                                     QString* error = nullptr);

// The token stored as "EPlanPAT", deciphered; empty when none is stored. A stored value that
// does not decipher counts as no token: the result is empty and `error` says why, so start-up
// goes on and the user can be told.
QString ReadStoredToken(const SettingsStore& settings, QString* error = nullptr);

// Stores the token enciphered as "EPlanPAT" (written with the store's next save). An empty
// token writes nothing, so an earlier stored value stays.
void WriteStoredToken(SettingsStore& settings, const QString& token);

} // namespace zembrix
