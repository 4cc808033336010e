#include "core/catalogue/product_regions.h"

#include <QRegularExpression>

namespace zembrix {

TRegionDefaults RegionDefaultsForCountry(const QString& country) {
    static const struct {
        const char* countries;
        int region;
        TProductRange range;
    } regions[] = {
        {"DE AT CH LI", 3, TProductRange::DACH},
        {"US CA MX", 1, TProductRange::NAM},
        {"AR BO BR CL CO EC PE PY UY VE", 7, TProductRange::SAM},
        {"JP KR", 4, TProductRange::NAS},
        {"IN", 6, TProductRange::IN},
        {"AU ID MY NZ PH SG TH VN", 5, TProductRange::SEA},
        {"CN HK MO TW", 2, TProductRange::GCN},
    };
    const QString code = country.trimmed().toUpper();
    if (code.size() == 2)
        for (const auto& r : regions)
            if (QString::fromLatin1(r.countries).split(u' ').contains(code))
                return {r.region, r.range};
    return {};
}

QString CountryOfLocale(const QString& localeName) {
    const qsizetype separator = localeName.indexOf(QRegularExpression(QStringLiteral("[_-]")));
    if (separator < 0)
        return {};
    const QString country = localeName.mid(separator + 1, 2);
    return country.size() == 2 && country.at(0).isLetter() && country.at(1).isLetter() ? country.toUpper()
                                                                                       : QString();
}

QStringList BuildCountryToSalesOrg(const QStringList& programStrings, int stringsPerLanguage,
                                   int languageCount) {
    QStringList lines;
    for (int language = 0; language < languageCount; ++language) {
        const qsizetype base = qsizetype(language) * stringsPerLanguage;
        const QString locale = programStrings.value(base + 4);
        lines.append(locale.right(2).toUpper() + u'=' + programStrings.value(base + 3));
    }
    return lines;
}

} // namespace zembrix
