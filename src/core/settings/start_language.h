#pragma once
// The language the program starts in: a stored override, or the Windows language
// abbreviation of the user's locale; with it the default product range and the campaign id
// whose suffixes are appended to web links for the whole run.
#include <QString>

namespace zembrix {

class SettingsStore;

struct StartLanguage {
    int Index = 10;              // language index 0..66
    int DefaultProductRange = 4; // 2 world-wide, 3 DACH, 4 EMEA, 5 GCN, 6 IN, 7 NAM, 8 NAS, 9 SAM, 10 SEA
};

// The language and default product range for an abbreviated Windows language name such as
// "DEU", "ENU" or "FRC". Unknown names give English (GB) with range 4.
StartLanguage LanguageFromAbbreviation(const QString& abbreviation);

// With "OverwriteLanguage2018_03" set: "OverwriteLanguageIndex" (default 6; an index outside
// the table gives 6 too) and range 2. Otherwise LanguageFromAbbreviation.
StartLanguage ChooseStartLanguage(const SettingsStore& store, const QString& abbreviation);

// The campaign id of a language index (16 lower-case hexadecimal digits); empty for 65, 66
// and anything outside 0..64.
QString CampaignIdOf(int languageIndex);

struct Campaign {
    QString Id;
    QString SuffixQuery; // "?zbcid=" + id
    QString SuffixAmp;   // "&zbcid=" + id
};
Campaign CampaignOf(int languageIndex);

// The four Spanish variants whose feedback button shows the Spanish support contact.
bool IsSpanishSupportLanguage(int languageIndex);

} // namespace zembrix
