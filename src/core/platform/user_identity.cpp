/*
 * Works out who is using the program from environment variables and the command line, and derives
 * codes, a language abbreviation, a sales region and the visibility of some controls from that.
 * ReadUserIdentity ties the first part together: it compares the domain, lets a switch withdraw
 * the internal status, and hashes the domain and user names into four-digit codes.
 * ResolveInternalUserControls is separate and may also ask the directory. Apart from constant
 * tables built on first use, no state is kept between calls.
 */
#include "core/platform/user_identity.h"

#include "core/base/program_error.h"
#include "core/platform/directory_lookup.h"
#include "core/platform/system_info.h"

#include <QHash>
#include <exception>

namespace zembrix {

quint64 TextHash64(QStringView text) {
    quint64 sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const quint32 c = text[i].unicode();
        // The shift runs through 0, 8, 16 and 24 and then starts again, and the cast drops what
        // leaves 32 bits before the sum is widened. "AB" gives 65 + 66 * 256 = 16961. Any change
        // here changes the user and domain codes.
        sum += quint32(c << ((8 * i) % 32));
    }
    return sum;
}

namespace {

// Digits at the given 1-based positions of the hash's decimal text, or `fallback` when the
// text has fewer than five digits.
int CodeFromHash(QStringView name, std::array<int, 4> positions, int fallback) {
    // Five digits are needed because the callers ask for positions up to 5. An empty name hashes
    // to 0, a single digit, and so takes the fallback. Both callers put position 1 first, and that
    // digit is not zero, so a computed code lies between 1000 and 9999.
    const QString digits = QString::number(TextHash64(name));
    if (digits.size() < 5)
        return fallback;
    int code = 0;
    for (int p : positions)
        code = code * 10 + digits[p - 1].digitValue();
    return code;
}

} // namespace

// The hash text "16961" of "AB" gives digits 1, 9, 1 and 6, so the code is 1916; as a user name it
// would give 1961.
int DomainCodeFromName(QStringView domain) {
    return CodeFromHash(domain, {1, 3, 5, 2}, FallbackDomainCode);
}

int UserCodeFromName(QStringView userName) {
    return CodeFromHash(userName, {1, 3, 4, 5}, FallbackUserCode);
}

// The whole rest of the argument must match: "-s" and "/S" are the same switch, while "--s", "-12"
// and a path such as "/home" are ignored. "-3" sets the element at index 2, and "-0" sets nothing.
CommandLineSwitches ParseCommandLine(const QStringList& arguments) {
    CommandLineSwitches s;
    for (const QString& argument : arguments) {
        if (argument.size() < 2 || (argument[0] != u'-' && argument[0] != u'/'))
            continue;
        const QString name = argument.mid(1).toUpper();
        if (name == QLatin1String("S"))
            s.ExternalUser = true;
        else if (name == QLatin1String("N"))
            s.NoAdditionalInformation = true;
        else if (name.size() == 1 && name[0] >= u'1' && name[0] <= u'9')
            s.SkipAdditionalInformation[name[0].unicode() - u'1'] = true;
    }
    return s;
}

namespace {

// A variable set to empty text counts as missing and the next one is tried. The result stays empty
// when none is found, so that ResolveInternalUserControls can tell this case from a real name.
QString EnvironmentUserName(const SystemInfo& system) {
    for (const char* name : {"USERNAME", "USER", "LOGNAME"}) {
        const QString value = system.Environment(QLatin1String(name));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

QString GetWindowsUserName(const SystemInfo& system) {
    const QString name = EnvironmentUserName(system);
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

UserIdentity ReadUserIdentity(const SystemInfo& system) {
    UserIdentity id;
    const QString domain = system.Environment(QStringLiteral("USERDOMAIN"));
    id.IsInternalUser = domain == QLatin1String(MakerDomain);
    id.DomainCode = DomainCodeFromName(domain);
    id.Switches = ParseCommandLine(system.Arguments());
    // Must follow the domain comparison, because the switch overrides its result.
    if (id.Switches.ExternalUser)
        id.IsInternalUser = false; // the domain code stays
    id.WindowsUserName = GetWindowsUserName(system);
    // Without a user name this hashes the word "Unknown", whose sum 1859773892 gives the code
    // 1597, not the fallback.
    id.UserCode = UserCodeFromName(id.WindowsUserName);
    return id;
}

namespace {

// Locale name -> abbreviated Windows language name.
const QHash<QString, QString>& LocaleAbbreviations() {
    // Built once, on the first call. The keys are matched exactly, case included, so a new entry
    // needs a lower-case language and an upper-case territory, joined by "_".
    static const QHash<QString, QString> table = [] {
        const char* pairs[][2] = {
            {"ar_SA", "ARA"},      {"ar_IQ", "ARI"},      {"ar_EG", "ARE"},      {"ar_AE", "ARU"},
            {"ar_MA", "ARM"},      {"bg_BG", "BGR"},      {"ca_ES", "CAT"},      {"cs_CZ", "CSY"},
            {"da_DK", "DAN"},      {"de_DE", "DEU"},      {"de_AT", "DEA"},      {"de_CH", "DES"},
            {"de_LU", "DEL"},      {"de_LI", "DEC"},      {"el_GR", "ELL"},      {"en_US", "ENU"},
            {"en_GB", "ENG"},      {"en_AU", "ENA"},      {"en_CA", "ENC"},      {"en_NZ", "ENZ"},
            {"en_IE", "ENI"},      {"en_ZA", "ENS"},      {"en_JM", "ENJ"},      {"en_BZ", "ENL"},
            {"en_TT", "ENT"},      {"en_ZW", "ENW"},      {"en_PH", "ENP"},      {"en_IN", "ENN"},
            {"en_MY", "ENM"},      {"en_SG", "ENE"},      {"es_ES", "ESN"},      {"es_MX", "ESM"},
            {"es_GT", "ESG"},      {"es_CR", "ESC"},      {"es_PA", "ESA"},      {"es_DO", "ESD"},
            {"es_VE", "ESV"},      {"es_CO", "ESO"},      {"es_PE", "ESR"},      {"es_AR", "ESS"},
            {"es_EC", "ESF"},      {"es_CL", "ESL"},      {"es_UY", "ESY"},      {"es_PY", "ESZ"},
            {"es_BO", "ESB"},      {"es_SV", "ESE"},      {"es_HN", "ESH"},      {"es_NI", "ESI"},
            {"es_PR", "ESU"},      {"es_US", "EST"},      {"et_EE", "ETI"},      {"fa_IR", "FAR"},
            {"fi_FI", "FIN"},      {"fil_PH", "FPO"},     {"fr_FR", "FRA"},      {"fr_BE", "FRB"},
            {"fr_CA", "FRC"},      {"fr_CH", "FRS"},      {"fr_LU", "FRL"},      {"fr_MC", "FRM"},
            {"he_IL", "HEB"},      {"hr_HR", "HRV"},      {"hu_HU", "HUN"},      {"id_ID", "IND"},
            {"it_IT", "ITA"},      {"it_CH", "ITS"},      {"ja_JP", "JPN"},      {"ko_KR", "KOR"},
            {"lt_LT", "LTH"},      {"lv_LV", "LVI"},      {"mk_MK", "MKI"},      {"ms_MY", "MSL"},
            {"ms_BN", "MSB"},      {"nl_NL", "NLD"},      {"nl_BE", "NLB"},      {"nb_NO", "NOR"},
            {"nn_NO", "NON"},      {"pl_PL", "PLK"},      {"pt_BR", "PTB"},      {"pt_PT", "PTG"},
            {"ro_RO", "ROM"},      {"ru_RU", "RUS"},      {"sk_SK", "SKY"},      {"sl_SI", "SLV"},
            {"sr_RS", "SRO"},      {"sr_Latn_RS", "SRM"}, {"sr_Cyrl_RS", "SRO"}, {"sr_BA", "SRN"},
            {"sr_Latn_BA", "SRS"}, {"sr_Cyrl_BA", "SRN"}, {"sr_ME", "SRQ"},      {"sr_Latn_ME", "SRP"},
            {"sr_Cyrl_ME", "SRQ"}, {"sv_SE", "SVE"},      {"sv_FI", "SVF"},      {"th_TH", "THA"},
            {"tr_TR", "TRK"},      {"uk_UA", "UKR"},      {"vi_VN", "VIT"},      {"zh_CN", "CHS"},
            {"zh_TW", "CHT"},      {"zh_HK", "ZHH"},      {"zh_SG", "ZHI"},      {"zh_MO", "ZHM"},
            {"zh_Hans_CN", "CHS"}, {"zh_Hant_TW", "CHT"}, {"zh_Hant_HK", "ZHH"}, {"zh_Hans_SG", "ZHI"},
        };
        QHash<QString, QString> t;
        for (const auto& p : pairs)
            t.insert(QLatin1String(p[0]), QLatin1String(p[1]));
        return t;
    }();
    return table;
}

// Language code -> the abbreviation of its main locale.
const QHash<QString, QString>& LanguageAbbreviations() {
    // Reached when the territory has no entry of its own. "no" stands beside "nb" so that "no_NO",
    // absent from the locale table, still gives "NOR".
    static const QHash<QString, QString> table = [] {
        const char* pairs[][2] = {
            {"ar", "ARA"},  {"bg", "BGR"}, {"ca", "CAT"}, {"cs", "CSY"}, {"da", "DAN"}, {"de", "DEU"},
            {"el", "ELL"},  {"en", "ENU"}, {"es", "ESN"}, {"et", "ETI"}, {"fa", "FAR"}, {"fi", "FIN"},
            {"fil", "FPO"}, {"fr", "FRA"}, {"he", "HEB"}, {"hr", "HRV"}, {"hu", "HUN"}, {"id", "IND"},
            {"it", "ITA"},  {"ja", "JPN"}, {"ko", "KOR"}, {"lt", "LTH"}, {"lv", "LVI"}, {"mk", "MKI"},
            {"ms", "MSL"},  {"nl", "NLD"}, {"nb", "NOR"}, {"no", "NOR"}, {"nn", "NON"}, {"pl", "PLK"},
            {"pt", "PTB"},  {"ro", "ROM"}, {"ru", "RUS"}, {"sk", "SKY"}, {"sl", "SLV"}, {"sr", "SRM"},
            {"sv", "SVE"},  {"th", "THA"}, {"tr", "TRK"}, {"uk", "UKR"}, {"vi", "VIT"}, {"zh", "CHS"},
        };
        QHash<QString, QString> t;
        for (const auto& p : pairs)
            t.insert(QLatin1String(p[0]), QLatin1String(p[1]));
        return t;
    }();
    return table;
}

} // namespace

QString WindowsLanguageAbbreviation(const QString& localeName) {
    // "de_DE.UTF-8@euro" and "de-DE" come to "de_DE".
    QString name = localeName;
    for (const QChar cut : {u'.', u'@'}) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0)
            name.truncate(at);
    }
    name.replace(u'-', u'_');
    // Tested after the cuts above, so "C.UTF-8" ends here as well.
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QStringLiteral("ENU");
    const auto& locales = LocaleAbbreviations();
    if (auto it = locales.constFind(name); it != locales.cend())
        return *it;
    // The second try lowers the case of the language and leaves out a script in the middle:
    // "zh_Hant_MO" is not in the table, but "zh_MO" is and gives "ZHM".
    const QStringList parts = name.split(u'_');
    const QString language = parts.first().toLower();
    const QString territory = parts.size() > 1 ? parts.last() : QString();
    if (!territory.isEmpty()) {
        if (auto it = locales.constFind(language + u'_' + territory); it != locales.cend())
            return *it;
    }
    const auto& languages = LanguageAbbreviations();
    if (auto it = languages.constFind(language); it != languages.cend())
        return *it;
    // "ga_IE" gives "GAI" and "gsw" without a territory gives "GSW". A bare two-letter code has no
    // third letter to add, so "eu" gives just "EU".
    QString abbreviation = language.left(2).toUpper();
    abbreviation += territory.isEmpty()
                        ? QString(language.size() > 2 ? language.mid(2, 1).toUpper() : QString())
                        : territory.left(1).toUpper();
    return abbreviation;
}

// The minimum keeps the cut within the text, since chopped() must not be asked for more characters
// than there are; a version of one or two characters leaves nothing.
QString BuildUserAgentText(const QString& versionText, const QString& languageAbbreviation,
                           const QString& installationId) {
    return QStringLiteral("Zembrix") + versionText.chopped(qMin<qsizetype>(2, versionText.size())) + u'[' +
           languageAbbreviation + QStringLiteral("];") + installationId;
}

// An index without a case, negative ones included, falls to region 0, so a language added later
// counts as EMEA until it is listed here.
int RegionFromLanguage(int languageIndex) {
    switch (languageIndex) {
    case 4:
    case 5:
    case 6:
    case 31:
        return 3; // DACH
    case 9:
    case 17:
    case 23:
    case 30:
        return 1; // NAM
    case 20:
    case 21:
    case 22:
    case 24:
    case 48:
        return 7; // SAM
    case 38:
    case 39:
        return 4; // NAS
    case 12:
        return 6; // IN
    case 8:
    case 13:
    case 14:
    case 15:
    case 16:
    case 36:
    case 46:
    case 57:
    case 60:
    case 64:
        return 5; // SEA
    case 61:
    case 62:
    case 63:
        return 2; // GCN
    default:
        return 0; // EMEA
    }
}

// Entries must be in upper case, because they are compared exactly with the upper-cased user name.
const QStringList& CountryFieldAccounts() {
    static const QStringList accounts = {
        QStringLiteral("BRANDTK"), QStringLiteral("HAUSERM"),  QStringLiteral("LINDNERS"),
        QStringLiteral("OTTOJ"),   QStringLiteral("PETERSA"),  QStringLiteral("ROTHC"),
        QStringLiteral("VOGTP"),   QStringLiteral("WINKLERT"),
    };
    return accounts;
}

InternalUserControls ResolveInternalUserControls(const SystemInfo& system, const DirectoryLookup& directory,
                                                 const QStringList& priceUsers,
                                                 const QString& languageAbbreviation) {
    InternalUserControls c;
    // "XDE0123" gives "DE". An unset or one-character computer name gives an empty country, which
    // is not "00", so the directory is not asked.
    c.Country = system.Environment(QStringLiteral("COMPUTERNAME")).mid(1, 2).toUpper();
    if (c.Country == QLatin1String("00")) {
        // A failing directory must not stop the remaining controls from being worked out, so the
        // exception ends here as text in Problem and Country stays "00". A directory that answers
        // without a country leaves Problem empty.
        try {
            if (const std::optional<QString> country = directory.CurrentUserCountry())
                c.Country = country->toUpper();
        } catch (const std::exception& e) {
            c.Problem = ExceptionMessage(e);
        } catch (...) {
            c.Problem = QStringLiteral("The directory could not be asked for the user's country.");
        }
    }
    c.UserNameUpper = EnvironmentUserName(system).toUpper();
    c.CountryVisible = CountryFieldAccounts().contains(c.UserNameUpper);
    // Without a user name the label ends in the hyphen, as in "DEU-".
    c.WindowsLanguageLabel = languageAbbreviation + u'-' + c.UserNameUpper;
    // Comes after the directory step, since "PL" may come from there. The test for an empty name
    // keeps a blank line in the price-user list from matching a user whose name was not found.
    c.CustomerNumbersVisible =
        c.Country == QLatin1String("PL") ||
        (!c.UserNameUpper.isEmpty() && priceUsers.contains(c.UserNameUpper, Qt::CaseInsensitive));
    return c;
}

} // namespace zembrix
