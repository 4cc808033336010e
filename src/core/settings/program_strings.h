#pragma once
// The program-string table: every text of the user interface in 67 languages, as blocks of
// equal length, one block per language in the order of the language combo. Entries 0 to 8 of
// a block are data (language name, designation and caption columns, sales organisation, site
// locale, service language, default customer number, an unused code, country-site host);
// entries 9 to 263 are interface texts by fixed index; entry 264 is "XXX".
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/text/text_lines.h"

namespace zembrix {

inline constexpr int LanguageCount = 67;
inline constexpr int ProgramStringsPerLanguage = 265;

// Indexes of the data entries.
namespace ProgramStringEntry {
inline constexpr int LanguageName = 0;
inline constexpr int Separator = 1;
inline constexpr int Columns = 2;
inline constexpr int SalesOrg = 3;
inline constexpr int SiteLocale = 4;
inline constexpr int ServiceLanguage = 5;
inline constexpr int DefaultCustomerNo = 6;
inline constexpr int LanguageCode = 7;
inline constexpr int CountrySiteHost = 8;
} // namespace ProgramStringEntry

class ProgramStringTable {
public:
    ProgramStringTable() = default;

    // Text by byte-order mark, cut at the first NUL, split at CR LF, lone CR and lone LF only.
    static ProgramStringTable FromBytes(const QByteArray& bytes);
    // The embedded resource "ProgramStrings" (the name compares without regard to case).
    // Empty when the program carries none.
    static ProgramStringTable FromResource();
    static QString ResourcePath();

    int LineCount() const { return int(spans_.size()); }
    // Line count div 67.
    int StringsPerLanguage() const { return LineCount() / LanguageCount; }
    // Every line (each a string of its own: for tests and tools).
    QStringList Lines() const;

    // Entry `index` of language `language`; empty when either lies outside the table.
    QString Entry(int language, int index) const;
    QString LanguageName(int language) const { return Entry(language, ProgramStringEntry::LanguageName); }
    // The 67 entry-0 texts, in block order.
    QStringList LanguageNames() const;
    // Entries 0 to count-1 of every language, block after block.
    QStringList LeadingEntries(int count) const;

private:
    // The table is read at every start and only a few hundred of its 17,755 entries are shown:
    // it keeps the text whole and where each line lies, and makes a string when one is asked for.
    QString text_;
    QList<TextLineSpan> spans_;
};

} // namespace zembrix
