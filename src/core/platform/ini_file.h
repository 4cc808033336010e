#pragma once
// A plain Windows-style ini reader for installation files. Section and key names compare
// without regard to case; a value is the text after the first "=" with the blanks around it
// trimmed. There are no escapes, no quotes and no lists: "\" and "," are ordinary characters,
// so folder paths and descriptions come through as written.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace zembrix {

class IniFile {
public:
    IniFile() = default;

    // The file's text by byte-order mark; without one, UTF-8 when the bytes are valid UTF-8,
    // else Windows-1252. False (with `error`) when the file exists but cannot be read; a
    // missing file gives an empty ini and true.
    bool Load(const QString& path, QString* error = nullptr);
    static IniFile FromBytes(const QByteArray& bytes);
    static IniFile FromText(QStringView text);

    // The value, or `defaultValue` when the section or key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A decimal integer (leading "+"/"-" allowed, "0x" hexadecimal too); the default when the
    // value is missing or not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // True when the value is a non-zero integer; the default when missing or not a number.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

private:
    struct Section {
        QHash<QString, QString> values; // by case-folded key; the first occurrence wins
    };
    QHash<QString, Section> sections_; // by case-folded section name
};

// Decodes text by byte-order mark; without one, UTF-8 when valid, else Windows-1252.
QString DecodeInstallationText(const QByteArray& bytes);

} // namespace zembrix
