#pragma once
// The country-to-sales-organisation table built from the program strings.
#include "core/catalogue/catalogue.h"

#include <QStringList>

namespace zembrix {

// The line "CC=salesorg" per language L (0 to 66): the last two characters of entry 4 (site
// locale) in upper case, "=", entry 3 (sales organisation) of the language's block.
QStringList BuildCountryToSalesOrg(const QStringList& programStrings, int stringsPerLanguage,
                                   int languageCount = 67);

} // namespace zembrix
