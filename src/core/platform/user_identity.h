#pragma once
// Who the user is: internal user of the maker's domain or not, the domain and user codes that
// key the customer-file scrambling, the command-line switches, the Windows-style language
// abbreviation, the identification string sent with web requests, and the sales region that
// follows the interface language.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zembrix {

class DirectoryLookup;
class SystemInfo;

// A 64-bit sum over the UTF-16 code units: unit c at position i adds
// (c << ((8 * i) mod 32)) truncated to 32 bits. The empty text gives 0.
quint64 TextHash64(QStringView text);

// The codes cut from the decimal text of TextHash64. Domain: digits 1, 3, 5, 2; user: digits
// 1, 3, 4, 5 (counted from 1). A hash text of fewer than five digits gives the fixed fallback.
inline constexpr int FallbackDomainCode = 5183;
inline constexpr int FallbackUserCode = 2964;
int DomainCodeFromName(QStringView domain);
int UserCodeFromName(QStringView userName);

// The maker's domain: "USERDOMAIN" equal to this, exactly and case-sensitively.
inline constexpr const char* MakerDomain = "KAVLO";

// The switches of the command line: arguments beginning with "-" or "/", compared without
// regard to case; other arguments are ignored.
struct CommandLineSwitches {
    bool ExternalUser = false;                       // "S"
    bool NoAdditionalInformation = false;            // "N"
    std::array<bool, 9> SkipAdditionalInformation{}; // "1" to "9", column n at [n - 1]
};
CommandLineSwitches ParseCommandLine(const QStringList& arguments);

struct UserIdentity {
    bool IsInternalUser = false;
    int DomainCode = FallbackDomainCode;
    int UserCode = FallbackUserCode;
    QString WindowsUserName; // "Unknown" when it cannot be found
    CommandLineSwitches Switches;
};

// The logged-on user's name: "USERNAME", else "USER", else "LOGNAME"; "Unknown" when none.
QString GetWindowsUserName(const SystemInfo& system);
UserIdentity ReadUserIdentity(const SystemInfo& system);

// The three-letter abbreviated Windows language name of a locale ("de_DE" gives "DEU",
// "en_US" "ENU", "fr_CA" "FRC", "zh_TW" "CHT"). A locale missing from the table takes its
// language's main abbreviation, else the upper-case language code followed by the first
// letter of the territory; the "C" locale is "ENU".
QString WindowsLanguageAbbreviation(const QString& localeName);

// "Zembrix" + the version without its last two characters + "[" + the language abbreviation
// + "];" + the installation id: Zembrix2025.[DEU];0A1B2C3D for 2025.02, DEU and 0A1B2C3D.
QString BuildUserAgentText(const QString& versionText, const QString& languageAbbreviation,
                           const QString& installationId);

// The sales region 0..7 (EMEA, NAM, GCN, DACH, NAS, SEA, IN, SAM) of a language index.
int RegionFromLanguage(int languageIndex);

// The controls that internal users get on the first activation.
struct InternalUserControls {
    QString Country;                     // EditCountry: characters 2 and 3 of "COMPUTERNAME", upper case
    bool CountryVisible = false;         // only for the fixed account names
    QString UserNameUpper;               // the user name ("USERNAME", else "USER") in upper case
    QString WindowsLanguageLabel;        // the language abbreviation + "-" + UserNameUpper
    bool CustomerNumbersVisible = false; // CBCustNo: price users, or the country "PL"
    QString Problem;                     // why the directory could not be asked, when it failed
};
// The account names that see the country field.
const QStringList& CountryFieldAccounts();
// `priceUsers`: the lines of the catalogue's price-user list. A computer name whose
// characters 2 and 3 are "00" asks the directory for the user's country; when the directory
// fails or has none, the country from the computer name stays.
InternalUserControls ResolveInternalUserControls(const SystemInfo& system, const DirectoryLookup& directory,
                                                 const QStringList& priceUsers,
                                                 const QString& languageAbbreviation);

} // namespace zembrix
