/*
 * Derives the addresses, codes and column numbers of one language from its block of program
 * strings. ComputeLanguageFields reads the entries and hands the column pair, the country check
 * and the writing direction to the small functions before it. Nothing is kept between calls, so
 * the same table, language, user kind and services give the same fields.
 */
#include "core/settings/language_fields.h"

#include "core/platform/user_identity.h"
#include "core/settings/installation.h"
#include "core/settings/program_strings.h"
#include "core/text/string_routines.h"

namespace zembrix {

LanguageColumns ParseLanguageColumns(const QString& entry2) {
    LanguageColumns columns;
    // Valid is cleared here and not set again, so one bad number marks the pair while the good one
    // is still used: "6,40" gives designation 6, caption 1 and Valid false.
    const auto read = [&columns](const QString& token, int maximum) {
        bool ok = false;
        const int value = token.trimmed().toInt(&ok);
        if (ok && value >= 1 && value <= maximum)
            return value;
        columns.Valid = false;
        return 1;
    };
    const QString comma = QStringLiteral(",");
    columns.Designation = read(GetToken(entry2, comma, 1), 31);
    columns.Caption = read(GetToken(entry2, comma, 2), 26);
    return columns;
}

// The comparison is case-sensitive, so the country must arrive in lower case.
bool IsNoDefaultCustomerCountry(QStringView country) {
    static const char* const countries[] = {"bg", "in", "mx", "pe", "il", "kr", "th"};
    for (const char* c : countries)
        if (country == QLatin1String(c))
            return true;
    return false;
}

bool IsRightToLeftLanguage(int languageIndex) {
    return languageIndex == 26 || languageIndex == 35;
}

LanguageFields ComputeLanguageFields(const ProgramStringTable& table, int languageIndex, bool isInternalUser,
                                     const ServiceConfig& services) {
    namespace E = ProgramStringEntry;
    LanguageFields f;
    f.LanguageIndex = languageIndex;
    const QLatin1String host(languageIndex == ChinaLanguageIndex ? ChinaWebSiteHost : PublicWebSiteHost);
    f.WebBase = ReplaceWebSiteHost(QStringLiteral("https://www.") + host + u'/', services.WebSite);

    f.SalesOrgCode = table.Entry(languageIndex, E::SalesOrg);
    f.SiteLocale = table.Entry(languageIndex, E::SiteLocale);
    // The country is taken from the end and the language from the start, whatever stands between
    // them. An empty locale leaves LangPath as just "/".
    const QString country = f.SiteLocale.right(2);
    const QString language = f.SiteLocale.left(2);
    f.LangPath = country + u'/' + language;
    f.ServiceLanguage = table.Entry(languageIndex, E::ServiceLanguage);
    f.DefaultCustomerNo = table.Entry(languageIndex, E::DefaultCustomerNo);
    if (!isInternalUser && IsNoDefaultCustomerCountry(country))
        f.DefaultCustomerNo.clear();
    f.CountrySiteUrl = ReplaceWebSiteHost(
        QStringLiteral("https://www.") + table.Entry(languageIndex, E::CountrySiteHost), services.WebSite);
    f.LeftToRight = !IsRightToLeftLanguage(languageIndex);
    const LanguageColumns columns = ParseLanguageColumns(table.Entry(languageIndex, E::Columns));
    f.DesignationColumn = columns.Designation;
    f.CaptionColumn = columns.Caption;
    f.ColumnsValid = columns.Valid;
    f.RegionIndex = RegionFromLanguage(languageIndex);
    return f;
}

// Image 30 covers index 0, the initial choice, and every other value outside 1 to 4.
int BrowserButtonImage(int browserIndex) {
    switch (browserIndex) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 7;
    default:
        return 30;
    }
}

} // namespace zembrix
