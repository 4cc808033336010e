#pragma once
// Regions of the catalogue: the default region of a country (until the user-interface language
// chooses it) and the country-to-sales-organisation table built from the program strings.
#include "core/catalogue/catalogue.h"

#include <QStringList>

namespace zembrix {

// The region (core range) and product range that go with a country.
struct TRegionDefaults {
    int RegionIndex = 0; // EMEA
    TProductRange Range = TProductRange::EMEA;
};

// By the two-letter country code (any case); every country not named in a region is EMEA.
TRegionDefaults RegionDefaultsForCountry(const QString& country);
// The country of a locale name such as "de_DE" or "en-US"; empty when it names none.
QString CountryOfLocale(const QString& localeName);

// The line "CC=salesorg" per language L (0 to 66): the last two characters of entry 4 (site
// locale) in upper case, "=", entry 3 (sales organisation) of the language's block.
QStringList BuildCountryToSalesOrg(const QStringList& programStrings, int stringsPerLanguage,
                                   int languageCount = 67);

} // namespace zembrix
