#pragma once
// The language-dependent addresses and codes that applying a language sets from the
// program-string table, and that links, services and exports read afterwards.
#include "core/settings/service_config.h"

#include <QString>

namespace zembrix {

class ProgramStringTable;

// The maker's public web site and its China site ("https://www." + host + "/").
inline constexpr const char* PublicWebSiteHost = "kavlo.example";
inline constexpr const char* ChinaWebSiteHost = "kavlo-china.example";
inline constexpr int ChinaLanguageIndex = 61;

struct LanguageFields {
    int LanguageIndex = -1;
    QString WebBase;           // site base of the language, ending with "/"
    QString SalesOrgCode;      // entry 3
    QString SiteLocale;        // entry 4, e.g. "de-ch_ch"
    QString LangPath;          // country "/" language of the site locale, e.g. "ch/de"
    QString ServiceLanguage;   // entry 5
    QString DefaultCustomerNo; // entry 6; emptied for external users of some countries
    QString CountrySiteUrl;    // "https://www." + entry 8
    bool LeftToRight = true;   // false for the two right-to-left languages
    int DesignationColumn = 1; // first number of entry 2: column 1..31 of the designations
    int CaptionColumn = 1;     // second number: column 1..26 of node and accessory captions
    bool ColumnsValid = true;  // entry 2 held two usable numbers
    int RegionIndex = 0;       // sales region 0..7 of the language
};

// The two numbers of entry 2 ("6,4"). A number that is missing, not an integer or outside its
// range (1..31, 1..26) falls back to column 1, and `valid` is cleared.
struct LanguageColumns {
    int Designation = 1;
    int Caption = 1;
    bool Valid = true;
};
LanguageColumns ParseLanguageColumns(const QString& entry2);

// The countries whose default customer number external users do not get.
bool IsNoDefaultCustomerCountry(QStringView country);

// The right-to-left languages (26 and 35).
bool IsRightToLeftLanguage(int languageIndex);

// Everything of a language that comes from its block. The web-site addresses take the scheme
// and host of `services.WebSite` when that is set.
LanguageFields ComputeLanguageFields(const ProgramStringTable& table, int languageIndex, bool isInternalUser,
                                     const ServiceConfig& services);

// The image of the browser button for the browser chosen in the settings dialog.
int BrowserButtonImage(int browserIndex);

} // namespace zembrix
