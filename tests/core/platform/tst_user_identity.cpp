/*
 * Checks how user and computer names, command-line switches and the locale become the identity,
 * the codes and the visible controls of the program. The inputs sit in a test::FakeSystemInfo
 * whose environment and arguments a test fills in, so a case can use names that the machine
 * running it does not have. Functions ending in _data supply rows, and Qt Test runs the function
 * of the same stem once per row. The last case adds a fake directory that gives no answer, gives a
 * country or throws, and counts how often it is asked.
 */
#include "core/base/program_error.h"
#include "core/platform/directory_lookup.h"
#include "core/platform/user_identity.h"
#include "support/test_support.h"

#include <QTest>

using namespace zembrix;

namespace {

// Plays the directory server. A test changes mode between calls on the same object, and asked adds
// up over all of them, so a count has to be compared before later calls raise it.
class FakeDirectory final : public DirectoryLookup {
public:
    enum class Mode { Nothing, Country, Fails } mode = Mode::Nothing;
    // Mutable because CurrentUserCountry is const and still has to count its calls.
    mutable int asked = 0;
    std::optional<QString> CurrentUserCountry() const override {
        // Counting comes before the mode is looked at, so a query that ends in the exception is
        // counted too.
        ++asked;
        if (mode == Mode::Fails)
            throw EProgramError(QStringLiteral("The directory server cannot be reached."));
        // The answer is in lower case while internalUserControls expects "PL", so the conversion
        // to upper case is exercised together with the query.
        if (mode == Mode::Country)
            return QStringLiteral("pl");
        return std::nullopt;
    }
};

} // namespace

class TestUserIdentity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each UTF-16 unit is shifted left by 8 times its index modulo 4, cut to 32 bits, and added to
    // a 64-bit sum. "AB" gives 65 + 66 * 256 = 16961.
    void textHash64_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("hash");
        QTest::newRow("empty") << QString() << quint64(0);
        QTest::newRow("one letter") << QStringLiteral("A") << quint64(65);
        QTest::newRow("shift by 8") << QStringLiteral("AB") << quint64(16961);
        // The fifth unit, E, is added unshifted to the first: 65 + 69 = 134 in the lowest byte,
        // with B, C and D at shifts 8, 16 and 24.
        QTest::newRow("fifth unit wraps to shift 0") << QStringLiteral("ABCDE") << quint64(1145258630);
        // U+4E2D shifted by 24 keeps only its low byte: 0x2D000000.
        QTest::newRow("truncated to 32 bits") << QString::fromUtf16(u"\0\0\0\u4E2D", 4) << quint64(754974720);
        // Only the single terms are cut to 32 bits, not the sum. Ten units give three terms of
        // 65535, three of 16776960, two of 4294901760 and two of 4278190080.
        QTest::newRow("sum beyond 32 bits") << QString(10, QChar(0xFFFF)) << quint64(17196711165);
    }
    void textHash64() {
        QFETCH(QString, text);
        QFETCH(quint64, hash);
        QCOMPARE(TextHash64(text), hash);
    }

    // Domain code: digits 1, 3, 5, 2; user code: digits 1, 3, 4, 5; fewer than five digits
    // give the fixed fallbacks.
    void codes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("domainCode");
        QTest::addColumn<int>("userCode");
        // The hash is 1280721306, so its first five digits are 1, 2, 8, 0, 7. Positions 1, 3, 5, 2
        // give 1872 and positions 1, 3, 4, 5 give 1807.
        QTest::newRow("KAVLO") << QStringLiteral("KAVLO") << 1872 << 1807;
        QTest::newRow("Unknown") << QStringLiteral("Unknown") << 1578 << 1597;
        QTest::newRow("five digits") << QStringLiteral("AB") << 1916 << 1961;
        // The hash of "A" is 65, which has two digits, and that of an empty name is 0, so neither
        // reaches the fifth position that both codes need.
        QTest::newRow("one letter") << QStringLiteral("A") << FallbackDomainCode << FallbackUserCode;
        QTest::newRow("empty") << QString() << FallbackDomainCode << FallbackUserCode;
    }
    void codes() {
        QFETCH(QString, name);
        QFETCH(int, domainCode);
        QFETCH(int, userCode);
        QCOMPARE(DomainCodeFromName(name), domainCode);
        QCOMPARE(UserCodeFromName(name), userCode);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("noInfo");
        QTest::addColumn<QString>("skipped"); // columns 1..9 skipped, as digits
        QTest::newRow("none") << QStringList() << false << false << QString();
        // Slash and hyphen are both accepted as the prefix, and S counts in either letter case.
        QTest::newRow("/s") << QStringList{QStringLiteral("/s")} << true << false << QString();
        QTest::newRow("-S") << QStringList{QStringLiteral("-S")} << true << false << QString();
        QTest::newRow("/S and -n") << QStringList{QStringLiteral("/S"), QStringLiteral("-n")} << true << true
                                   << QString();
        QTest::newRow("columns") << QStringList{QStringLiteral("/1"), QStringLiteral("-9"),
                                                QStringLiteral("/5")}
                                 << false << false << QStringLiteral("159");
        // A switch is a prefix and exactly one known character. A missing prefix, a second
        // character, the digit 0 or a prefix on its own leaves all the flags as they were, without
        // an error.
        QTest::newRow("ignored") << QStringList{QStringLiteral("S"),        QStringLiteral("/SN"),
                                                QStringLiteral("/0"),       QStringLiteral("/10"),
                                                QStringLiteral("file.ZB+"), QStringLiteral("-")}
                                 << false << false << QString();
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, external);
        QFETCH(bool, noInfo);
        QFETCH(QString, skipped);
        const CommandLineSwitches s = ParseCommandLine(arguments);
        QCOMPARE(s.ExternalUser, external);
        QCOMPARE(s.NoAdditionalInformation, noInfo);
        QString actual;
        // Column n is kept at index n - 1. Collecting the digits in ascending order makes the
        // result independent of the order of the arguments, so /1 -9 /5 reads as "159".
        for (int n = 1; n <= 9; ++n)
            if (s.SkipAdditionalInformation[n - 1])
                actual += QString::number(n);
        QCOMPARE(actual, skipped);
    }

    void internalUser_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("internal");
        QTest::newRow("maker's domain") << QStringLiteral("KAVLO") << QStringList() << true;
        // The domain is compared with regard to letter case, so the maker's domain in lower case
        // counts as external.
        QTest::newRow("lower case") << QStringLiteral("kavlo") << QStringList() << false;
        QTest::newRow("other domain") << QStringLiteral("CORP") << QStringList() << false;
        QTest::newRow("switch S") << QStringLiteral("KAVLO") << QStringList{QStringLiteral("/s")} << false;
    }
    void internalUser() {
        QFETCH(QString, domain);
        QFETCH(QStringList, arguments);
        QFETCH(bool, internal);
        test::FakeSystemInfo system;
        // The domain varies by row while the user name stays fixed, which is why one user code,
        // 1597 from codes_data, holds for all rows.
        system.environment.insert(QStringLiteral("USERDOMAIN"), domain);
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("Unknown"));
        system.arguments = arguments;
        const UserIdentity id = ReadUserIdentity(system);
        QCOMPARE(id.IsInternalUser, internal);
        QCOMPARE(id.DomainCode, DomainCodeFromName(domain)); // "S" keeps the domain code
        QCOMPARE(id.WindowsUserName, QStringLiteral("Unknown"));
        QCOMPARE(id.UserCode, 1597);
    }

    // The variables are added step by step to one environment: with neither set the name is
    // "Unknown", then USER is used, and USERNAME wins once both are present. Setting USERNAME
    // first would hide the USER step.
    void userNameFallbacks() {
        test::FakeSystemInfo system;
        QCOMPARE(GetWindowsUserName(system), QStringLiteral("Unknown"));
        system.environment.insert(QStringLiteral("USER"), QStringLiteral("mueller"));
        QCOMPARE(GetWindowsUserName(system), QStringLiteral("mueller"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("MUELLERK"));
        QCOMPARE(GetWindowsUserName(system), QStringLiteral("MUELLERK"));
    }

    // The country part selects the variant of a language. A codeset after the dot is dropped, and
    // a hyphen separates as well as an underscore does.
    void languageAbbreviation_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("DEU");
        QTest::newRow("de_AT") << QStringLiteral("de_AT") << QStringLiteral("DEA");
        QTest::newRow("de_CH with codeset") << QStringLiteral("de_CH.UTF-8") << QStringLiteral("DES");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("ENU");
        QTest::newRow("en_GB") << QStringLiteral("en_GB") << QStringLiteral("ENG");
        QTest::newRow("en_JM") << QStringLiteral("en_JM") << QStringLiteral("ENJ");
        QTest::newRow("fr_CA") << QStringLiteral("fr_CA") << QStringLiteral("FRC");
        QTest::newRow("es_AR") << QStringLiteral("es_AR") << QStringLiteral("ESS");
        QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << QStringLiteral("CHT");
        QTest::newRow("zh_HK") << QStringLiteral("zh_HK") << QStringLiteral("ZHH");
        QTest::newRow("pt-BR") << QStringLiteral("pt-BR") << QStringLiteral("PTB");
        QTest::newRow("de_BE: the language's main") << QStringLiteral("de_BE") << QStringLiteral("DEU");
        // A language that is not known still gives three letters: its own two in upper case
        // followed by one from the country.
        QTest::newRow("unknown language") << QStringLiteral("xx_YY") << QStringLiteral("XXY");
        QTest::newRow("C locale") << QStringLiteral("C") << QStringLiteral("ENU");
    }
    void languageAbbreviation() {
        QFETCH(QString, locale);
        QFETCH(QString, abbreviation);
        QCOMPARE(WindowsLanguageAbbreviation(locale), abbreviation);
    }

    // The month of the version is left out but the dot before it stays, so "2025.02" contributes
    // "2025.". An empty version puts the bracket directly behind the program name.
    void userAgentText() {
        QCOMPARE(
            BuildUserAgentText(QStringLiteral("2025.02"), QStringLiteral("DEU"), QStringLiteral("0A1B2C3D")),
            QStringLiteral("Zembrix2025.[DEU];0A1B2C3D"));
        QCOMPARE(BuildUserAgentText(QString(), QStringLiteral("ENU"), QStringLiteral("X")),
                 QStringLiteral("Zembrix[ENU];X"));
    }

    void region_data() {
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<int>("region");
        QTest::newRow("EMEA") << QList<int>{-1, 0, 10, 19, 28, 37, 65, 66} << 0;
        QTest::newRow("NAM") << QList<int>{9, 17, 23, 30} << 1;
        QTest::newRow("GCN") << QList<int>{61, 62, 63} << 2;
        QTest::newRow("DACH") << QList<int>{4, 5, 6, 31} << 3;
        QTest::newRow("NAS") << QList<int>{38, 39} << 4;
        QTest::newRow("SEA") << QList<int>{8, 13, 14, 15, 16, 36, 46, 57, 60, 64} << 5;
        QTest::newRow("IN") << QList<int>{12} << 6;
        QTest::newRow("SAM") << QList<int>{20, 21, 22, 24, 48} << 7;
    }
    void region() {
        QFETCH(QList<int>, languages);
        QFETCH(int, region);
        // The row names the region only, so a failure does not tell which number of the list was
        // mapped wrongly. The number -1 is a valid input and belongs to region 0.
        for (int language : languages)
            QCOMPARE(RegionFromLanguage(language), region);
    }

    // The computer name gives the country; "00" asks the directory, and a directory that
    // fails or has nothing leaves the country from the computer name.
    void internalUserControls() {
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("COMPUTERNAME"), QStringLiteral("Wde0123"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("hauserm"));
        FakeDirectory directory;
        // The country is taken from the second and third characters of the computer name, in upper
        // case: "Wde0123" gives "DE". As that is not "00", the directory must not be asked.
        InternalUserControls c = ResolveInternalUserControls(system, directory, {}, QStringLiteral("DEU"));
        QCOMPARE(c.Country, QStringLiteral("DE"));
        QCOMPARE(directory.asked, 0);
        QVERIFY(c.CountryVisible); // one of the account names
        QCOMPARE(c.WindowsLanguageLabel, QStringLiteral("DEU-HAUSERM"));
        QVERIFY(!c.CustomerNumbersVisible);
        // The list of accounts is matched without regard to letter case, as the entry and the user
        // name differ in it.
        QVERIFY(ResolveInternalUserControls(system, directory, {QStringLiteral("HauserM")}, QString())
                    .CustomerNumbersVisible);

        // "W00X" yields "00", which sends the resolver to the directory. The throw must not leave
        // ResolveInternalUserControls: its message arrives in Problem and the country stays "00".
        system.environment.insert(QStringLiteral("COMPUTERNAME"), QStringLiteral("W00X"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("someone"));
        directory.mode = FakeDirectory::Mode::Fails;
        c = ResolveInternalUserControls(system, directory, {}, QStringLiteral("DEU"));
        QCOMPARE(c.Country, QStringLiteral("00"));
        QCOMPARE(c.Problem, QStringLiteral("The directory server cannot be reached."));
        QVERIFY(!c.CountryVisible);

        directory.mode = FakeDirectory::Mode::Nothing;
        QCOMPARE(ResolveInternalUserControls(system, directory, {}, {}).Country, QStringLiteral("00"));

        directory.mode = FakeDirectory::Mode::Country;
        c = ResolveInternalUserControls(system, directory, {}, {});
        QCOMPARE(c.Country, QStringLiteral("PL"));
        QVERIFY(c.CustomerNumbersVisible); // "PL" shows the customer numbers to every internal user
        QVERIFY(c.Problem.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(TestUserIdentity)
#include "tst_user_identity.moc"
