/*
 * Tests the program's text table and what is derived from it: the start language, the campaign
 * suffixes and the fields of a language. The bytes are split into lines, and each language owns
 * one block of 265 consecutive lines, so an entry is found by language index and position within
 * the block. A lost or extra line would therefore shift every language behind it, and several
 * tests guard against that. Most rules are checked on the shipped table; TableWithBlock builds an
 * artificial one where odd content is needed. The tests of stored settings work on a store at the
 * path a fake system supplies.
 */
#include "core/settings/language_fields.h"
#include "core/settings/program_strings.h"
#include "core/settings/settings_store.h"
#include "core/settings/start_language.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zembrix;

namespace {

// A table of 67 blocks built from a template block, for rules that need odd content.
ProgramStringTable TableWithBlock(int language, const QStringList& entries) {
    // The given entries fill the start of one block. Every other line gets a filler naming its own
    // place, such as b3e7 for entry 7 of block 3, so a read from the wrong position can be
    // recognised.
    QStringList lines;
    for (int block = 0; block < LanguageCount; ++block)
        for (int i = 0; i < ProgramStringsPerLanguage; ++i)
            lines << (block == language && i < entries.size() ? entries[i]
                                                              : QStringLiteral("b%1e%2").arg(block).arg(i));
    // Built in the form of a real file: UTF-8 with a byte order mark and CR LF between the lines.
    // No line end follows the last line, so no extra empty entry arises.
    return ProgramStringTable::FromBytes("\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8());
}

// Loaded on first use and shared. It is const, so the tests can run in any order.
const ProgramStringTable& Shipped() {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    return table;
}

// A configuration with nothing set, so the built-in web addresses apply; chinaWebBase shows what a
// configured site changes.
ServiceConfig NoServices() {
    return {};
}

} // namespace

class TestProgramStrings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lines end at CR LF, lone CR and lone LF only; a NUL ends the text.
    void lineSplitting() {
        // The literal is cut into pieces because a hex escape swallows every hex digit that
        // follows: \xBF directly before "a" would be read as one longer escape. The separators
        // U+2028 and U+0085, the vertical tab and the form feed are there because other line
        // splitters may break at them, while here they have to stay inside the text.
        const ProgramStringTable t = ProgramStringTable::FromBytes("\xEF\xBB\xBF"
                                                                   "a\r\nb\rc\nd\xE2\x80\xA8"
                                                                   "still d\xC2\x85"
                                                                   "and\x0B\x0C"
                                                                   "more\r\n\r\n"
                                                                   "after empty\r\nlast\0hidden\r\nnever");
        // CR LF counts as one line end, so no empty line appears between a and b. The empty line
        // before "after empty" is kept, since dropping it would move every later entry up by one.
        QCOMPARE(t.Lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                         QString::fromUtf8("d\u2028still d\u0085and\x0B\x0Cmore"), QString(),
                                         QStringLiteral("after empty"), QStringLiteral("last")}));
    }

    void shippedTableLayout() {
        const ProgramStringTable& t = Shipped();
        QVERIFY(!ProgramStringTable::ResourcePath().isEmpty());
        // 67 languages times 265 entries.
        QCOMPARE(t.LineCount(), 17755);
        QCOMPARE(t.StringsPerLanguage(), 265);
        // The patterns are anchored at both ends because match() would otherwise accept a fitting
        // piece inside a longer text.
        const QRegularExpression columns(QStringLiteral("^\\d+,\\d+$"));
        const QRegularExpression salesOrg(QStringLiteral("^\\d{4}$"));
        const QRegularExpression locale(QStringLiteral("^[a-z]{2}(-[a-z]{2})?_[a-z]{2}$"));
        const QRegularExpression service(QStringLiteral("^[A-Z]{2}(_[A-Z]{2})?$"));
        const QRegularExpression customer(QStringLiteral("^(\\d{5,10})?$"));
        for (int language = 0; language < LanguageCount; ++language) {
            // Entries 1 and 264 are the same in every block. Together they catch a block that has
            // gained or lost a line, because the markers of the next language would then be out of
            // place.
            QCOMPARE(t.Entry(language, 1), QStringLiteral("=============="));
            QCOMPARE(t.Entry(language, 264), QStringLiteral("XXX"));
            // Entry 2 holds two column numbers, such as 6,4; ComputeLanguageFields takes the
            // designation column and the caption column from it.
            QVERIFY2(columns.match(t.Entry(language, 2)).hasMatch(), qPrintable(t.Entry(language, 2)));
            QVERIFY(salesOrg.match(t.Entry(language, 3)).hasMatch());
            QVERIFY(locale.match(t.Entry(language, 4)).hasMatch());
            QVERIFY(service.match(t.Entry(language, 5)).hasMatch());
            // The customer number may be empty; if present it has five to ten digits.
            QVERIFY(customer.match(t.Entry(language, 6)).hasMatch());
            QVERIFY(!t.Entry(language, 8).isEmpty());
            // The range the caption table draws its texts from, so a gap here would leave a
            // control without a text.
            for (int i = 9; i <= 263; ++i)
                QVERIFY2(!t.Entry(language, i).isEmpty(),
                         qPrintable(QStringLiteral("%1/%2").arg(language).arg(i)));
        }
        // The names do not share one dash: index 2 uses a plain hyphen, 10 and 26 an en dash. Code
        // that takes a name apart has to accept both.
        QCOMPARE(t.Entry(10, 0), QStringLiteral("EN – English GB"));
        QCOMPARE(t.Entry(10, 2), QStringLiteral("6,4"));
        QCOMPARE(t.Entry(10, 3), QStringLiteral("0080"));
        QCOMPARE(t.Entry(10, 4), QStringLiteral("en-gb_gb"));
        QCOMPARE(t.Entry(2, 0), QStringLiteral("CA - Català ES"));
        QCOMPARE(t.Entry(26, 0), QStringLiteral("FA – فارسی IR"));
        QCOMPARE(t.Entry(48, 5), QStringLiteral("PT_BR"));
        QCOMPARE(t.Entry(63, 4), QStringLiteral("zh-cn_hk"));
        const QStringList names = t.LanguageNames();
        QCOMPARE(names.size(), 67);
        // The set drops duplicates, so an equal count proves that each name belongs to a single
        // index.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 67);
    }

    // The English texts as the program's documentation quotes them; the translated languages
    // have their own, the others carry the English ones.
    void shippedTexts() {
        const ProgramStringTable& t = Shipped();
        QCOMPARE(t.Entry(10, 13), QStringLiteral("Search"));
        QCOMPARE(t.Entry(10, 128), QStringLiteral("New version: "));
        QCOMPARE(t.Entry(10, 162), QStringLiteral("and choose: Paste from clipboard [Ctrl+V]"));
        QCOMPARE(t.Entry(10, 263), QStringLiteral("Show Messagebox when Phased-Out"));
        QCOMPARE(t.Entry(4, 17), QStringLiteral("Dokumentation"));
        QCOMPARE(t.Entry(6, 17), QStringLiteral("Dokumentation")); // Swiss German takes the German texts
        QCOMPARE(t.Entry(6, 202), QStringLiteral("Schweiz"));
        QCOMPARE(t.Entry(28, 28), QStringLiteral("Copier"));
        QCOMPARE(t.Entry(19, 26), QStringLiteral("Cerrar"));
        QCOMPARE(t.Entry(37, 19), QStringLiteral("Accessori"));
        QCOMPARE(t.Entry(61, 13), QStringLiteral("搜索"));
        QCOMPARE(t.Entry(64, 13), QStringLiteral("搜索"));
        QCOMPARE(t.Entry(51, 13), QStringLiteral("Search"));
        // Looks for entries left in English in the five languages that have their own texts. Only
        // entries containing a blank are compared, because a single word may rightly be the same
        // in both languages.
        for (int language : {4, 19, 28, 37, 61})
            for (int i = 9; i <= 263; ++i)
                if (t.Entry(language, i) == t.Entry(10, i) && t.Entry(10, i).contains(u' '))
                    QFAIL(qPrintable(
                        QStringLiteral("language %1 entry %2 is not translated").arg(language).arg(i)));
    }

    // The values lie just outside the valid ranges of 0 to 66 and 0 to 264, and the last line asks
    // a table without content. Each gives an empty text, so a caller may pass -1 for "no
    // language".
    void noLanguageGivesEmptyTexts() {
        const ProgramStringTable& t = Shipped();
        QCOMPARE(t.Entry(-1, 13), QString());
        QCOMPARE(t.Entry(67, 13), QString());
        QCOMPARE(t.Entry(10, 265), QString());
        QCOMPARE(ProgramStringTable().Entry(10, 13), QString());
    }

    // Each row gives a three-letter Windows language abbreviation, the table index expected for it
    // and the default product range. Several abbreviations may share an index, as FRB and FRL do
    // with 29. The range cannot be told from neighbouring indexes: 63 has 5, 64 has 10. An unknown
    // or empty abbreviation ends at index 10 with range 4.
    void startLanguage_data() {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("range");
        QTest::newRow("ENU") << QStringLiteral("ENU") << 17 << 7;
        QTest::newRow("ENJ keeps GB") << QStringLiteral("ENJ") << 10 << 4;
        QTest::newRow("ENG") << QStringLiteral("ENG") << 10 << 4;
        QTest::newRow("ENN") << QStringLiteral("ENN") << 12 << 6;
        QTest::newRow("DEU") << QStringLiteral("DEU") << 4 << 3;
        QTest::newRow("DEA") << QStringLiteral("DEA") << 5 << 3;
        QTest::newRow("DES") << QStringLiteral("DES") << 6 << 3;
        QTest::newRow("CHS") << QStringLiteral("CHS") << 61 << 5;
        QTest::newRow("CHT") << QStringLiteral("CHT") << 62 << 5;
        QTest::newRow("ZHH") << QStringLiteral("ZHH") << 63 << 5;
        QTest::newRow("ZHI") << QStringLiteral("ZHI") << 64 << 10;
        QTest::newRow("MSL") << QStringLiteral("MSL") << 13 << 10;
        QTest::newRow("ESS") << QStringLiteral("ESS") << 20 << 9;
        QTest::newRow("ESN") << QStringLiteral("ESN") << 19 << 4;
        QTest::newRow("FRB") << QStringLiteral("FRB") << 29 << 4;
        QTest::newRow("FRL") << QStringLiteral("FRL") << 29 << 4;
        QTest::newRow("FRS") << QStringLiteral("FRS") << 31 << 3;
        QTest::newRow("JPN") << QStringLiteral("JPN") << 38 << 8;
        QTest::newRow("KOR") << QStringLiteral("KOR") << 39 << 8;
        QTest::newRow("PTB") << QStringLiteral("PTB") << 48 << 9;
        QTest::newRow("PTG") << QStringLiteral("PTG") << 49 << 4;
        QTest::newRow("SRQ") << QStringLiteral("SRQ") << 42 << 4;
        QTest::newRow("SRM") << QStringLiteral("SRM") << 56 << 4;
        QTest::newRow("HEB") << QStringLiteral("HEB") << 35 << 4;
        QTest::newRow("ELL") << QStringLiteral("ELL") << 32 << 4;
        QTest::newRow("FPO") << QStringLiteral("FPO") << 46 << 10;
        QTest::newRow("IND") << QStringLiteral("IND") << 36 << 10;
        QTest::newRow("unknown") << QStringLiteral("XYZ") << 10 << 4;
        QTest::newRow("empty") << QString() << 10 << 4;
    }
    void startLanguage() {
        QFETCH(QString, abbreviation);
        QFETCH(int, index);
        QFETCH(int, range);
        const StartLanguage s = LanguageFromAbbreviation(abbreviation);
        QCOMPARE(s.Index, index);
        QCOMPARE(s.DefaultProductRange, range);
    }

    void startLanguageOverride() {
        test::FakeSystemInfo system;
        SettingsStore store(system.settingsFilePath);
        // With no override stored, the abbreviation decides: ENU gives 17.
        QCOMPARE(ChooseStartLanguage(store, QStringLiteral("ENU")).Index, 17);
        store.WriteBool(QStringLiteral("OverwriteLanguage2018_03"), true);
        // The switch is on but no index is stored, so 6 is taken. The range is 2 here, although
        // the abbreviation DES leads to the same index with range 3: the override brings its own
        // range.
        StartLanguage s = ChooseStartLanguage(store, QStringLiteral("ENU"));
        QCOMPARE(s.Index, 6);
        QCOMPARE(s.DefaultProductRange, 2);
        store.WriteInteger(QStringLiteral("OverwriteLanguageIndex"), 37);
        QCOMPARE(ChooseStartLanguage(store, QStringLiteral("ENU")).Index, 37);
        // 99 is beyond the last index, 66. The result is the override's default 6 and not the 17
        // that ENU would give, so a bad index does not turn the override off.
        store.WriteInteger(QStringLiteral("OverwriteLanguageIndex"), 99);
        QCOMPARE(ChooseStartLanguage(store, QStringLiteral("ENU")).Index, 6);
    }

    void campaign() {
        const QRegularExpression id(QStringLiteral("^[0-9a-f]{16}$"));
        // Only the indexes up to 64 have an id; 65 and 66 are in the text table but are treated
        // below like -1.
        for (int language = 0; language <= 64; ++language)
            QVERIFY(id.match(CampaignIdOf(language)).hasMatch());
        // Some languages share an id on purpose: 0 and 26 use that of 10, and 55 and 56 that of
        // 42. Ids therefore cannot be mapped back to one language.
        QCOMPARE(CampaignIdOf(0), CampaignIdOf(10));
        QCOMPARE(CampaignIdOf(0), CampaignIdOf(26));
        QCOMPARE(CampaignIdOf(42), CampaignIdOf(55));
        QCOMPARE(CampaignIdOf(42), CampaignIdOf(56));
        QVERIFY(CampaignIdOf(4) != CampaignIdOf(10));
        const Campaign german = CampaignOf(4);
        // Two forms of the same parameter: the question mark opens the query of an address, the
        // ampersand adds to one that already has a query.
        QCOMPARE(german.SuffixQuery, QStringLiteral("?zbcid=") + german.Id);
        QCOMPARE(german.SuffixAmp, QStringLiteral("&zbcid=") + german.Id);
        for (int language : {65, 66, -1}) {
            // Without an id the parameter name is still appended, with nothing after the equals
            // sign.
            QCOMPARE(CampaignOf(language).SuffixQuery, QStringLiteral("?zbcid="));
            QCOMPARE(CampaignOf(language).SuffixAmp, QStringLiteral("&zbcid="));
        }
    }

    void fields() {
        const ProgramStringTable& t = Shipped();
        // Index 6 suits this test because its locale, de-ch_ch, names language and country
        // differently, so a mix-up of the two parts would show.
        LanguageFields f = ComputeLanguageFields(t, 6, true, NoServices());
        QCOMPARE(f.SiteLocale, QStringLiteral("de-ch_ch"));
        // The path puts the country first: de-ch_ch becomes ch/de.
        QCOMPARE(f.LangPath, QStringLiteral("ch/de"));
        QCOMPARE(f.ServiceLanguage, QStringLiteral("DE"));
        QCOMPARE(f.SalesOrgCode, t.Entry(6, 3));
        // The designation column comes first in entry 2 and the caption column second.
        QCOMPARE(f.DesignationColumn, 4);
        QCOMPARE(f.CaptionColumn, 3);
        QCOMPARE(f.RegionIndex, 3);
        QCOMPARE(f.WebBase, QStringLiteral("https://www.kavlo.example/"));
        // The scheme and the www prefix are added in front of entry 8, so that entry has to hold
        // the address without them.
        QCOMPARE(f.CountrySiteUrl, QStringLiteral("https://www.") + t.Entry(6, 8));
        QVERIFY(f.LeftToRight);
        QCOMPARE(ComputeLanguageFields(t, 7, true, NoServices()).LangPath, QStringLiteral("dk/en"));
    }

    void chinaWebBase() {
        const ProgramStringTable& t = Shipped();
        // Only index 61 is shown with a base of its own; 62 takes the common one.
        QCOMPARE(ComputeLanguageFields(t, 61, false, NoServices()).WebBase,
                 QStringLiteral("https://www.kavlo-china.example/"));
        QCOMPARE(ComputeLanguageFields(t, 62, false, NoServices()).WebBase,
                 QStringLiteral("https://www.kavlo.example/"));
        ServiceConfig staging;
        // A configured site replaces both bases, that of index 61 included. It is given without a
        // closing slash, and the result has one, so paths can be appended directly.
        staging.WebSite = QStringLiteral("http://127.0.0.1:8080");
        QCOMPARE(ComputeLanguageFields(t, 61, false, staging).WebBase,
                 QStringLiteral("http://127.0.0.1:8080/"));
        QCOMPARE(ComputeLanguageFields(t, 10, false, staging).WebBase,
                 QStringLiteral("http://127.0.0.1:8080/"));
    }

    // Compares every language with the expected value, so both a missing right-to-left language
    // and a wrong additional one would fail.
    void rightToLeft() {
        for (int language = 0; language < LanguageCount; ++language)
            QCOMPARE(ComputeLanguageFields(Shipped(), language, false, NoServices()).LeftToRight,
                     language != 26 && language != 35);
    }

    // External users of some countries get no default customer number; internal users keep it.
    void defaultCustomerNumber() {
        const ProgramStringTable& t = Shipped();
        // Makes sure that the table has a number for index 12. Otherwise the empty result on the
        // next line could come from the table and would prove nothing about the rule.
        QVERIFY(!t.Entry(12, 6).isEmpty());
        QCOMPARE(ComputeLanguageFields(t, 12, false, NoServices()).DefaultCustomerNo, QString());
        QCOMPARE(ComputeLanguageFields(t, 12, true, NoServices()).DefaultCustomerNo, t.Entry(12, 6));
        // Index 10 is not among the countries concerned, so an external user gets the number from
        // the table there.
        QCOMPARE(ComputeLanguageFields(t, 10, false, NoServices()).DefaultCustomerNo, t.Entry(10, 6));
        for (int language : {1, 23, 24, 35, 39, 57})
            QCOMPARE(ComputeLanguageFields(t, language, false, NoServices()).DefaultCustomerNo, QString());
    }

    // Entry 2 that is not two usable integers falls back to the first columns.
    void columnsFallBack_data() {
        // Each number falls back to 1 separately: "6" keeps 6 as designation column and only the
        // caption column becomes 1. ColumnsValid is false as soon as one of them was replaced, so
        // false does not mean that both are 1. Blanks around a number are accepted, and 32,27
        // shows that numbers which can be read are still checked against a limit.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("designation");
        QTest::addColumn<int>("caption");
        QTest::addColumn<bool>("valid");
        QTest::newRow("good") << QStringLiteral("12,10") << 12 << 10 << true;
        QTest::newRow("blanks") << QStringLiteral(" 6 , 4 ") << 6 << 4 << true;
        QTest::newRow("one number") << QStringLiteral("6") << 6 << 1 << false;
        QTest::newRow("words") << QStringLiteral("six,four") << 1 << 1 << false;
        QTest::newRow("out of range") << QStringLiteral("32,27") << 1 << 1 << false;
        QTest::newRow("empty") << QString() << 1 << 1 << false;
    }
    void columnsFallBack() {
        QFETCH(QString, entry);
        QFETCH(int, designation);
        QFETCH(int, caption);
        QFETCH(bool, valid);
        // The entry under test has to be the third line of block 3, hence the two lines in front
        // of it. The rest of the block is filler, b3e4 in place of a locale for example, so only
        // the column fields mean anything here.
        const ProgramStringTable t = TableWithBlock(3, {QStringLiteral("name"), QStringLiteral("="), entry});
        const LanguageFields f = ComputeLanguageFields(t, 3, false, NoServices());
        QCOMPARE(f.DesignationColumn, designation);
        QCOMPARE(f.CaptionColumn, caption);
        QCOMPARE(f.ColumnsValid, valid);
    }
};

// Supplies main() and runs the slots; those with a matching _data slot run once per row.
QTEST_MAIN(TestProgramStrings)
#include "tst_program_strings.moc"
