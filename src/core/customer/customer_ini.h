#pragma once
// The reader of the customer data files: ini text held in memory. A line "[name]" opens a
// section; lines are trimmed; empty lines and lines whose first character is ";" are skipped; a
// name-value line loses the blanks around its first "=". A section's lines come back in file
// order with duplicates kept (a section that appears twice gives the lines of both); a key's
// value is its first occurrence. Section and key names compare without regard to case. A line
// longer than MaxCustomerLineLength is left out (its reader says so).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace zembrix {

// The longest line a customer file gives. A longer one (a file whose line ends were lost, a
// damaged scrambled value) would put hundreds of thousands of characters into a label, a list
// cell, a parts-list line and every copy, each of which held the window for a second or more
// whenever it was laid out or drawn.
inline constexpr qsizetype MaxCustomerLineLength = 10000;

class TCustomerIni {
public:
    TCustomerIni() = default;
    // Lines of text as a customer file holds them (already decoded).
    static TCustomerIni FromLines(const QStringList& lines);
    // Text in the encoding CustomerFileEncoding finds (customer_text_file.h).
    static TCustomerIni FromBytes(const QByteArray& bytes);
    // Reads the file; false with a message naming the file and the reason when it cannot be read.
    bool Load(const QString& path, QString* error);

    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // An integer flag: 0 false, any other number true; the default when missing or not a number.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // A decimal integer; the default when missing or not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // A colour name or number (0x00BBGGRR); the default when missing. A value that is neither
    // raises EConvertError.
    quint32 ReadColour(const QString& section, const QString& key, quint32 defaultValue) const;
    // The same, with the default also for a value that does not parse.
    quint32 ReadColourOr(const QString& section, const QString& key, quint32 defaultValue) const;
    // The section's lines in file order (name-value lines with the blanks around "=" removed).
    QStringList SectionLines(const QString& section) const;
    // The numbers (from 1) of the lines left out for being longer than MaxCustomerLineLength.
    const QList<qsizetype>& LongLinesLeftOut() const { return longLines_; }

private:
    struct Section {
        QStringList lines;
        QHash<QString, QString> values; // case-folded key -> first value
    };
    const Section* Find(const QString& section) const;
    QHash<QString, Section> sections_; // case-folded name
    QList<qsizetype> longLines_;
};

} // namespace zembrix
