/*
 * Builds one "XX=value" line per language from a flat list of equal-sized string blocks.
 */
#include "core/catalogue/product_regions.h"


namespace zembrix {

QStringList BuildCountryToSalesOrg(const QStringList& programStrings, int stringsPerLanguage,
                                   int languageCount) {
    QStringList lines;
    for (int language = 0; language < languageCount; ++language) {
        const qsizetype base = qsizetype(language) * stringsPerLanguage;
        // A locale "de-at" gives "AT"; an index past the list's end reads as empty, not an error.
        const QString locale = programStrings.value(base + 4);
        lines.append(locale.right(2).toUpper() + u'=' + programStrings.value(base + 3));
    }
    return lines;
}

} // namespace zembrix
