/*
 * Checks which program or web page a tool button leads to, how values are encoded into links, and
 * how the part list for the EPLAN call is put together. The first test varies the tag and whether
 * the program exists on disk: an existing program is started, otherwise the tool's page is opened
 * if it has one. The link and EPLAN tests call functions that need no files, with fixed inputs and
 * complete expected texts, so a changed order of parameters shows up too.
 */
#include "core/catalogue/product_node_data.h"
#include "core/platform/tool_registry.h"
#include "core/tools/engineering_tools.h"
#include "support/test_support.h"

#include <QDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {
// WebBase and FileServer end with a slash while IntranetApp does not, so code joining paths has to
// add a slash only for the last.
TToolLinkInputs Inputs() {
    TToolLinkInputs in;
    in.WebBase = QStringLiteral("https://www.kavlo.example/");
    in.LangPath = QStringLiteral("de/de");
    in.SiteLocale = QStringLiteral("de_de");
    // The same suffix in two forms: "?" for a link without a query, "&" for one that already has
    // parameters, as in "?Type=3Point&cm=1".
    in.SuffixQuery = QStringLiteral("?cm=1");
    in.SuffixAmp = QStringLiteral("&cm=1");
    in.FileServer = QStringLiteral("https://files.kavlo.example/");
    in.IntranetApp = QStringLiteral("https://apps.intra.kavlo.example");
    return in;
}
} // namespace

class TestEngineeringTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void engineering_data();
    void engineering();
    void encodedLinks();
    void eplanCommand();
};

void TestEngineeringTools::engineering_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("program"); // relative to the temporary folder
    QTest::addColumn<QString>("link");
    QTest::newRow("web tool") << 3 << false << "" << "https://www.kavlo.example/de/de/s/gripper-sizing/?cm=1";
    QTest::newRow("gripper with A") << 5 << false << ""
                                    << "https://www.kavlo.example/cat/de_de/KXB3Gripper.asp?Type=3Point&cm=1";
    // For this tool the registry names a folder, and "Tools/ZQK/ZQK.exe" is added to it. The check
    // and valve tools are registered with the full path of the program.
    QTest::newRow("mass tool installed") << 10 << true << "xkxb/Tools/ZQK/ZQK.exe" << "";
    QTest::newRow("mass tool missing: its page") << 10 << false << ""
                                                 << "https://www.kavlo.example/cat/de_de/KXB3ZQK.asp?cm=1";
    QTest::newRow("check tool installed") << 17 << true << "qjw/QJW.exe" << "";
    QTest::newRow("check tool missing: its page")
        << 17 << false << "" << "https://www.kavlo.example/net/de_de/SupportPortal/Details/255356/Document.aspx?cm=1";
    QTest::newRow("valve tool installed") << 21 << true << "vqz/VQZ.exe" << "";
    QTest::newRow("configurable product") << 20 << false << ""
                                          << "https://www.kavlo.example/de/de/a/8145501/?&autoShowConfigurator=true&cm=1";
    // A tag that is not known gives neither program nor link, so both texts are empty.
    QTest::newRow("unknown tag") << 99 << false << "" << "";
}

void TestEngineeringTools::engineering() {
    QFETCH(int, tag);
    QFETCH(bool, installed);
    QFETCH(QString, program);
    QFETCH(QString, link);
    QTemporaryDir dir;
    MemoryToolRegistry registry;
    // The registry names every program; only the installed ones exist.
    registry.Set(RegistryRoot::CurrentUser, "Software\\Kavlo\\xKXB\\App", "BinDirectory", dir.filePath("xkxb"));
    registry.Set(RegistryRoot::CurrentUser, "Software\\Kavlo\\QJW-Check", "Bin", dir.filePath("qjw/QJW.exe"));
    // Recorded with a backslash but expected as "vqz/VQZ.exe", so the path has to be converted
    // before the file is looked for.
    registry.Set(RegistryRoot::CurrentUser, "Software\\Kavlo\\Dorquent", "Bin", dir.filePath("vqz\\VQZ.exe"));
    if (installed)
        QVERIFY(WriteFile(dir.filePath(program), "x"));
    // At most one of the two results is filled in any row: a program that exists leaves the link
    // empty.
    const TEngineeringTarget target = EngineeringTarget(tag, Inputs(), registry);
    QCOMPARE(target.Program, installed ? dir.filePath(program) : QString());
    QCOMPARE(target.Link, link);
}

void TestEngineeringTools::encodedLinks() {
    const TToolLinkInputs in = Inputs();
    // The part before the first "-" is used: "ABC-12-34" gives "ABC". The link below cuts "A&B-12"
    // to "A&B" and then encodes it as "A%26B".
    QCOMPARE(ApplicationsAndReferencesCaption("ABC-12-34"), QStringLiteral("Applications+References ->ABC"));
    QCOMPARE(ApplicationsAndReferencesLink(in, "A&B-12"),
             QStringLiteral("https://apps.intra.kavlo.example/ApplAndRefs/Public/Search.aspx?q=A%26B&re=all"
                            "&sts=Confidential,Public&cn=all&cnless=true"));
    // The blank becomes %20 and the "&" %26. Left as it is, the "&" would end the search text and
    // start another parameter.
    QCOMPARE(TovraneLink(in, true, "C123 &x"),
             QStringLiteral("https://www.kavlo.example/de/de/search/?text=C123%20%26x&cm=1"));
    QCOMPARE(FioriLink(in, "8047614"), QStringLiteral("https://apps.intra.kavlo.example/tracking/material/8047614"));
    QCOMPARE(FeedbackLink(in, false), QStringLiteral("https://www.kavlo.example/Contact"));
    // The UI language with index 20 writes to the support mailbox, internal users or not.
    TToolLinkInputs language20 = in;
    language20.LanguageIndex = 20;
    QVERIFY(FeedbackLink(language20, true).startsWith(QLatin1String("mailto:")));
    QVERIFY(FeedbackLink(language20, false).startsWith(QLatin1String("mailto:")));
    QCOMPARE(InternalWebToolLink(in, "WebTelmas1"), QStringLiteral("https://apps.intra.kavlo.example/telmas/?cm=1"));
    // A name that is not known gives an empty link and not the bare server address.
    QVERIFY(InternalWebToolLink(in, "Other").isEmpty());
    QCOMPARE(CrossReferenceLink(in, true), QStringLiteral("https://apps.intra.kavlo.example/crossreference/signon"));
    // The "&" that marks the shortcut key in a caption is dropped and the version added after a
    // blank. Every character of "New 1.02" is then encoded, even letters: N is %4E, e is %65.
    QCOMPARE(NewProductsLink(in, "&New", "1.02"),
             QStringLiteral("https://www.kavlo.example/de/de/search/specific/?product=%7E%3AkavloSortOrder%7E%3A"
                            "Y02_MKZ_C_FP_GLOBAL%7E%3AY02_MKZ.CHA99&title=%4E%65%77%20%31%2E%30%32&cm=1"));
    // The flag chooses between a category page, "/c/-id_pim", and a product page, "/p/-id_"; only
    // the first puts "pim" before the number.
    QCOMPARE(ShopNodeLink(in, true, "123"), QStringLiteral("https://www.kavlo.example/de/de/c/-id_pim123?cm=1"));
    QCOMPARE(ShopNodeLink(in, false, "a b"), QStringLiteral("https://www.kavlo.example/de/de/p/-id_a%20b?cm=1"));
}

void TestEngineeringTools::eplanCommand() {
    TProductNodeData a, group, extra, b;
    a.PartNo = "1001";
    group.PartNo = "G";
    group.IsGroupRow = true;
    extra.PartNo = "A1";
    extra.Kind = "A";
    b.PartNo = "1002";
    // With true the accessory of kind "A" is left out, with false it is kept, as the next check
    // shows. The group row is no part and is skipped. The order is kept, and each number ends with
    // ";", the last one too.
    const QString list = EplanPartList({&a, &group, &extra, &b}, true);
    QCOMPARE(list, QStringLiteral("1001;1002;"));
    QCOMPARE(EplanPartList({&extra}, false), QStringLiteral("A1;"));
    // A token with a blank stays one argument.
    QCOMPARE(EplanPortalArguments("my token", "AddToBasket", list),
             (QStringList{"//Token", "-my token", "/Methode", "-AddToBasket", "/Parts", "-1001;1002;"}));
}

QTEST_GUILESS_MAIN(TestEngineeringTools)
#include "tst_engineering_tools.moc"
