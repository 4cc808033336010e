/*
 * Checks how references in text are expanded, how a CAD installation is found or recorded, and
 * which tool buttons and menu items follow from the result. The discovery tests build a temporary
 * folder tree, put paths into it in a registry, then run the search and compare what it returns.
 * The tests on a hive file open a second registry object on the same path, so that they see what
 * reached the disk and not what the first object remembers. Fixture files and registry values have
 * to be in place before the search is called.
 */
#include "core/platform/file_writing.h"
#include "core/platform/tool_registry.h"
#include "core/tools/cad_installation.h"
#include "core/tools/installed_tools.h"
#include "core/tools/tool_paths.h"
#include "support/test_support.h"

#include <QDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Both paths are relative to the installation folder and start with a small "s". The discovery
// test cuts that letter off and writes "S" instead, so that disk and record differ in case.
const QString Assistant32 = QStringLiteral("software/bin/x86/32/assistantredirector.exe");
const QString Assistant64 = QStringLiteral("software/bin/x86/64/assistantredirector.exe");

// A folder holding "program/" (the program folder) and installations beside it.
struct Machine {
    // Each test makes its own Machine, so no folder or registry value passes from one test or data
    // row to the next.
    FakeSystemInfo system;
    QTemporaryDir root;
    MemoryToolRegistry registry;
    QString Path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    // QVERIFY returns from this helper only: after a failed write the test is marked as failed but
    // goes on running. Nothing else here makes the parent folders, so the tests count on WriteFile
    // to create them.
    void File(const QString& relative, const QByteArray& bytes = "x") { QVERIFY(WriteFile(Path(relative), bytes)); }
    // The trailing slash is kept by filePath. The folder itself exists only if a test writes a
    // file below it.
    QString ProgramFolder() const { return Path(QStringLiteral("program/")); }
    // Records an installation of `version` in `installDir` under root/view.
    void Record(RegistryRoot root, const QString& version, const QString& installDir,
                RegistryView view = RegistryView::Default, const QString& key = CadRegistryKey) {
        // Two steps lead to the folder: the "Version" value names a subkey, and "InstallDir" is
        // read there. With version "2022" the folder lies under key\2022. The parameter `root`
        // hides the temporary folder of the same name.
        registry.Set(root, key, QStringLiteral("Version"), version, view);
        registry.Set(root, key + u'\\' + version, QStringLiteral("InstallDir"), installDir, view);
    }
};

} // namespace

class TestCadInstallation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: a test runs once for each row its "_data" slot adds, so
    // renaming one of the two means renaming both.
    void dollarVars_data();
    void dollarVars();
    void percentVars_data();
    void percentVars();
    void startEnvGivesTheDataAndScriptFolders();
    void discovery_data();
    void discovery();
    void installBesideProgramIsFoundNextStartThroughTheHive();
    void unwritableHiveIsReported();
    void failedRecordKeepsTheHive_data();
    void failedRecordKeepsTheHive();
    void drawingTool_data();
    void drawingTool();
    void browserFamilies();
};

void TestCadInstallation::dollarVars_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "C:/data" << "C:/data";
    QTest::newRow("reference") << "$ROOT/data" << "C:/cad/data";
    // The value found is expanded in turn: $NESTED gives "$ROOT/x", and $ROOT in it gives
    // "C:/cad/x".
    QTest::newRow("nested") << "$NESTED" << "C:/cad/x";
    QTest::newRow("missing stays") << "$NONE/data" << "$NONE/data";
    QTest::newRow("empty stays") << "$EMPTY/data" << "$EMPTY/data";
    QTest::newRow("lone dollar") << "a$/b$" << "a$/b$";
    // The second "$" ends the first name and is copied as plain text, so it does not open a
    // reference of its own and the second ROOT stays.
    QTest::newRow("end char copied") << "$ROOT$ROOT" << "C:/cad$ROOT";
    // A key that refers to itself ends once the depth bound is reached.
    QTest::newRow("self reference") << "$SELF" << "x/x/x/x/x/x/x/x/x/x/x/x/x/x/x/x/$SELF";
    // Which of the two names is left over depends on the depth bound being odd or even. The test
    // therefore accepts both, and the expected text in this row is not compared.
    QTest::newRow("cycle") << "$PING" << "$PONG";
}

void TestCadInstallation::dollarVars() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The section is written in capitals and asked for as "environs", so the lookup must ignore
    // case. EMPTY has a key but no value, and has to be treated like a key that is not there.
    const IniFile ini = IniFile::FromText(u"[ENVIRONS]\nROOT=C:/cad\nNESTED=$ROOT/x\nEMPTY=\n"
                                          u"SELF=x/$SELF\nPING=$PONG\nPONG=$PING\n");
    const QString result = ExpandDollarVars(text, ini, QStringLiteral("environs"));
    if (QTest::currentDataTag() == QLatin1String("cycle"))
        QVERIFY2(result == "$PING" || result == "$PONG", qPrintable(result));
    else
        QCOMPARE(result, expected);
}

void TestCadInstallation::percentVars_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("list, any case") << "%dirofthisfile%/data" << "/inst/software/data";
    QTest::newRow("environment upper-cased") << "%appdata%/x" << "/home/u/roaming/x";
    QTest::newRow("list and environment agree") << "%UserAppData%" << "/home/u/roaming";
    QTest::newRow("unknown stays") << "%NOSUCH%/x" << "%NOSUCH%/x";
    // A doubled percent sign stands for a single one, unlike in the quick-start commands, where
    // "100%%" stays as it is.
    QTest::newRow("double percent") << "100%%" << "100%";
    QTest::newRow("unclosed stays") << "a%NAME" << "a%NAME";
    // A percent sign with nothing after it vanishes, while one followed by text, as in "a%NAME",
    // is kept.
    QTest::newRow("lone percent at end dropped") << "abc%" << "abc";
    // Here the closing "%" is used up with its name, so the next one opens a new reference. With
    // "$" the second reference would stay unexpanded.
    QTest::newRow("two in a row") << "%DirOfThisFile%%APPDATA%" << "/inst/software/home/u/roaming";
}

void TestCadInstallation::percentVars() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    FakeSystemInfo system;
    // Stored as "Appdata" but asked for as "%appdata%" and "%APPDATA%", so these rows also hold
    // the lookup to ignoring case.
    system.environment.insert(QStringLiteral("Appdata"), QStringLiteral("/home/u/roaming"));
    // The list has no APPDATA entry: rows with that name can only be answered from the
    // environment.
    const QList<QPair<QString, QString>> list{{QStringLiteral("DirOfThisFile"), QStringLiteral("/inst/software")},
                                              {QStringLiteral("UserAppData"), QStringLiteral("/home/u/roaming")}};
    QCOMPARE(ExpandPercentVars(text, list, system), expected);
}

void TestCadInstallation::startEnvGivesTheDataAndScriptFolders() {
    // "CADENAS_DATA" refers to another key with "$", whose value starts with "%DirOfThisFile%".
    Machine m;
    // CADENAS_DATA becomes "%DirOfThisFile%\..\data" once $BASE is replaced, and then
    // inst/Software/../data, which is inst/data. The percent name appears only after the "$" step,
    // so expanding in the other order would leave it in the path.
    m.File(QStringLiteral("inst/Software/start.env"),
           "[ENVIRONS]\r\nBASE=%DirOfThisFile%\\..\r\nCADENAS_DATA=$BASE\\data\r\n");
    m.File(QStringLiteral("inst/Software/bin/x86/32/assistantredirector.exe"));
    m.File(QStringLiteral("inst/data/23d-libs/kavlo/script/kxb/") + CadApiIniName);
    // The folder is recorded with backslashes, yet the paths found are compared with forward
    // slashes, so the search has to convert them.
    m.Record(RegistryRoot::CurrentUser, QStringLiteral("2022"), m.Path(QStringLiteral("inst")).replace(u'/', u'\\'));

    const TCadInstallation found = LocateCadInstallation(m.registry, m.ProgramFolder(), m.system);
    // The data folder may still contain the ".." step and is cleaned before comparing. The script
    // folder is compared as it is, so it must come back already cleaned.
    QCOMPARE(QDir::cleanPath(found.DataFolder), m.Path(QStringLiteral("inst/data")));
    QCOMPARE(found.ScriptFolder, m.Path(QStringLiteral("inst/data/23d-libs/kavlo/script/kxb")));
}

void TestCadInstallation::discovery_data() {
    QTest::addColumn<bool>("wow64");
    QTest::addColumn<QString>("where"); // cu, lm, lm64, caps
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("assistant");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("vorbix");
    // Without WOW64 the 32-bit assistant is the one that counts; the WOW64 row below needs the
    // 64-bit one.
    QTest::newRow("current user") << false << "cu" << "2022" << Assistant32 << true << true;
    QTest::newRow("local machine") << false << "lm" << "2022" << Assistant32 << true << true;
    QTest::newRow("64-bit view under WOW64") << true << "lm64" << "2022" << Assistant64 << true << true;
    QTest::newRow("64-bit view not searched without WOW64") << false << "lm64" << "2022" << Assistant64 << false
                                                             << false;
    // The registry entry is complete here. Only the assistant lies in the folder for the other
    // width, which is enough for the installation not to count.
    QTest::newRow("assistant of the other width is no installation") << false << "cu" << "2022" << Assistant64
                                                                      << false << false;
    // "found" and "vorbix" part here: the installation is usable, but the basket tool is offered
    // only for versions below 2023.
    QTest::newRow("2023 never offers the basket tool") << false << "cu" << "2023" << Assistant32 << true << false;
    QTest::newRow("non-numeric version counts as not below 2023") << false << "cu" << "V12" << Assistant32 << true
                                                                    << false;
    // Registry keys have to match whatever their case and with or without a leading backslash.
    QTest::newRow("key in capitals with a leading backslash") << false << "caps" << "2022" << Assistant32 << true
                                                               << true;
}

void TestCadInstallation::discovery() {
    QFETCH(bool, wow64);
    QFETCH(QString, where);
    QFETCH(QString, version);
    QFETCH(QString, assistant);
    QFETCH(bool, found);
    QFETCH(bool, vorbix);
    Machine m;
    // The switch sits on the registry and not on the system object. It has to be set before the
    // search, since it decides whether the 64-bit view is read.
    m.registry.wow64 = wow64;
    // The folders on disk differ in case from what the installation records.
    m.File(QStringLiteral("inst/Software/start.env"), "[ENVIRONS]\r\nCADENAS_DATA=%DirOfThisFile%\\..\\data\r\n");
    // The installation's folder is "Software" on disk; it records "software".
    m.File(QStringLiteral("inst/S") + assistant.mid(1));
    // These two files exist in every row, so the rows "2023" and "V12" lose the basket tool
    // through their version alone. The folder is "Data" on disk while start.env says "data".
    m.File(QStringLiteral("inst/Data/23d-libs/kavlo/script/kxb/vorbix.exe"));
    m.File(QStringLiteral("inst/Data/23d-libs/kavlo/script/kxb/compare.vbb"));
    const QString dir = m.Path(QStringLiteral("inst"));
    if (where == "cu")
        m.Record(RegistryRoot::CurrentUser, version, dir);
    else if (where == "lm")
        m.Record(RegistryRoot::LocalMachine, version, dir);
    else if (where == "lm64")
        m.Record(RegistryRoot::LocalMachine, version, dir, RegistryView::Registry64);
    else
        m.Record(RegistryRoot::CurrentUser, version, dir, RegistryView::Default, QStringLiteral("\\SOFTWARE\\KAVLO\\CAD"));

    const TInstalledTools tools = LocateInstalledTools(m.registry, m.ProgramFolder(), m.system);
    const TToolVisibility visible = ToolVisibility(tools);
    // An empty AssistantPath is how the search says that no installation was found.
    QCOMPARE(!tools.Cad.AssistantPath.isEmpty(), found);
    QCOMPARE(!tools.Cad.VorbixProgram.isEmpty(), vorbix);
    QCOMPARE(visible.MenuItemCADMulti, vorbix);
    // Without a data-portal client the multi button is there only for the basket tool.
    QCOMPARE(visible.CadMulti, vorbix);
    // Comparing depends on the installation alone: it is visible for "2023" too, where the basket
    // tool is not.
    QCOMPARE(visible.CadCompare, found);
    if (found) {
        // The path must carry the spelling on disk: "software/bin/..." without its first letter,
        // put after "inst/S", gives "inst/Software/bin/...".
        QCOMPARE(tools.Cad.AssistantPath, m.Path(QStringLiteral("inst/S") + assistant.mid(1)));
        QCOMPARE(tools.Cad.Version, version);
    }
}

void TestCadInstallation::installBesideProgramIsFoundNextStartThroughTheHive() {
    Machine m;
    // No registry value is set in this test. The installation can be found on the first call only
    // because it lies in "CAD" below the program folder.
    m.File(QStringLiteral("program/CAD/data/23d-libs/kavlo/script/kxb/") + CadApiIniName);
    m.File(QStringLiteral("program/CAD/software/bin/x86/32/assistantredirector.exe"));
    // Both widths are present on purpose: the first call takes the 64-bit assistant, and the next
    // start, coming through the registry, takes the 32-bit one.
    m.File(QStringLiteral("program/CAD/software/bin/x86/64/assistantredirector.exe"));
    m.File(QStringLiteral("program/CAD/software/start.env"), "[ENVIRONS]\r\nCADENAS_DATA=%DirOfThisFile%\\..\\data\r\n");
    const QString hive = m.Path(QStringLiteral("settings/ToolRegistry.ini"));
    {
        // The inner block ends this object before the second one is opened, so what the second
        // knows must come from the file.
        HiveFileToolRegistry registry(hive);
        const TCadInstallation first = LocateCadInstallation(registry, m.ProgramFolder(), m.system);
        // True only for the call that wrote the record. The next start finds the installation in
        // the registry and reports false.
        QVERIFY(first.RecordedBesideProgram);
        // No file of this installation names a version; "2022" comes from the recording itself and
        // is what the hive then holds.
        QCOMPARE(first.Version, QStringLiteral("2022"));
        QCOMPARE(first.AssistantPath, m.Path(QStringLiteral("program/CAD/software/bin/x86/64/assistantredirector.exe")));
    }
    // The next start reads the hive file: the current user's key names the installation.
    HiveFileToolRegistry registry(hive);
    QCOMPARE(registry.ReadText(RegistryRoot::CurrentUser, QStringLiteral("\\SOFTWARE\\Kavlo\\CAD"),
                               QStringLiteral("version")),
             std::optional<QString>(QStringLiteral("2022")));
    const TCadInstallation next = LocateCadInstallation(registry, m.ProgramFolder(), m.system);
    QVERIFY(!next.RecordedBesideProgram);
    QCOMPARE(next.AssistantPath, m.Path(QStringLiteral("program/CAD/software/bin/x86/32/assistantredirector.exe")));
    QCOMPARE(next.ScriptFolder, m.Path(QStringLiteral("program/CAD/data/23d-libs/kavlo/script/kxb")));
}

void TestCadInstallation::unwritableHiveIsReported() {
    Machine m;
    m.File(QStringLiteral("program/CAD/data/23d-libs/kavlo/script/kxb/") + CadApiIniName);
    // The hive's folder is a plain file: nothing can be written there.
    m.File(QStringLiteral("blocked"));
    // The path leads through "blocked", which is a file, so neither the folder nor the hive in it
    // can be created.
    HiveFileToolRegistry registry(m.Path(QStringLiteral("blocked/ToolRegistry.ini")));
    const TCadInstallation found = LocateCadInstallation(registry, m.ProgramFolder(), m.system);
    QVERIFY(!found.RecordedBesideProgram);
    QVERIFY2(found.RecordError.contains(QStringLiteral("ToolRegistry.ini")), qPrintable(found.RecordError));
    // Asks the same object that failed to write: a value that did not reach the disk must not
    // remain in memory either.
    QVERIFY(!registry.ReadText(RegistryRoot::CurrentUser, CadRegistryKey, QStringLiteral("Version")));
}

void TestCadInstallation::failedRecordKeepsTheHive_data() {
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("syncFails");
    // Its installation folder cannot be stored: nothing of the record is written.
    QTest::newRow("a folder name with a line break") << QStringLiteral("pro\ngram/") << false;
    // Here the path can be stored, and the failure comes only when the file is synced. The earlier
    // hive must survive that as well.
    QTest::newRow("a disk whose sync fails") << QStringLiteral("program/") << true;
}

// The record of an installation beside the program that the hive cannot take leaves the hive as
// it was, byte for byte, and says why; the installation recorded before stays the user's.
void TestCadInstallation::failedRecordKeepsTheHive() {
    QFETCH(QString, programFolder);
    QFETCH(bool, syncFails);
    Machine m;
    m.File(programFolder + QStringLiteral("CAD/data/23d-libs/kavlo/script/kxb/") + CadApiIniName);
    const QString hive = m.Path(QStringLiteral("settings/ToolRegistry.ini"));
    // This folder is recorded but never created, so the entry leads to no installation and the
    // search goes on to the one beside the program.
    const QString earlier = m.Path(QStringLiteral("pdm"));
    {
        HiveFileToolRegistry before(hive);
        QVERIFY(before.WriteText(CadRegistryKey, QStringLiteral("Version"), QStringLiteral("2024"), nullptr));
        QVERIFY(before.WriteText(CadRegistryKey + QStringLiteral("\\2024"), QStringLiteral("InstallDir"),
                                 earlier, nullptr));
    }
    // Taken after the earlier record is complete and before the failing attempt, so the comparison
    // below covers only what the attempt did.
    const QByteArray kept = ReadFile(hive);

    HiveFileToolRegistry registry(hive);
    // The hook is set after all fixtures are written, so that only the record written by the
    // search can meet the EIO error.
    if (syncFails)
        SetBeforeFileSync([] { return EIO; });
    const TCadInstallation found = LocateCadInstallation(registry, m.Path(programFolder), m.system);
    // Cleared before the first check: a failing QVERIFY leaves the function at once, and the hook
    // would then break writes in later tests.
    SetBeforeFileSync({});
    QVERIFY(!found.RecordedBesideProgram);
    QVERIFY2(!found.RecordError.isEmpty(), "the failure is not said");
    QCOMPARE(ReadFile(hive), kept);
    // A new object reads the file again, which shows that the old version and folder can still be
    // read and not merely that the bytes match.
    const HiveFileToolRegistry next(hive);
    QCOMPARE(next.ReadText(RegistryRoot::CurrentUser, CadRegistryKey, QStringLiteral("Version")),
             std::optional<QString>(QStringLiteral("2024")));
    QCOMPARE(next.ReadText(RegistryRoot::CurrentUser, CadRegistryKey + QStringLiteral("\\2024"),
                           QStringLiteral("InstallDir")),
             std::optional<QString>(earlier));
}

void TestCadInstallation::drawingTool_data() {
    QTest::addColumn<QStringList>("values"); // root:name=file ("-" for a missing file)
    QTest::addColumn<bool>("pro");
    QTest::addColumn<bool>("starter");
    QTest::addColumn<QString>("program"); // what the button starts; empty with the edition menu
    // Names with a "P" after ExePath count as the pro edition, the others as the starter; "Demo"
    // changes neither.
    QTest::newRow("only the starter demo") << QStringList{"cu:ExePathDemo=s.exe"} << false << true << "s.exe";
    QTest::newRow("pro on the machine, starter for the user")
        << QStringList{"lm:ExePathP=p.exe", "cu:ExePath=s.exe"} << true << true << "";
    QTest::newRow("a path whose file is missing does not count")
        << QStringList{"cu:ExePathP=-", "lm:ExePathP=p.exe"} << true << false << "p.exe";
    // The user's values are searched first, even when that means a demo wins over a full edition
    // on the machine.
    QTest::newRow("the user's demo before the machine's full edition")
        << QStringList{"cu:ExePathPDemo=pd.exe", "lm:ExePathP=p.exe"} << true << false << "pd.exe";
    QTest::newRow("nothing") << QStringList{} << false << false << "";
}

void TestCadInstallation::drawingTool() {
    QFETCH(QStringList, values);
    QFETCH(bool, pro);
    QFETCH(bool, starter);
    QFETCH(QString, program);
    Machine m;
    for (const QString& v : values) {
        const RegistryRoot root = v.startsWith("cu:") ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
        // "cu:ExePathP=-" splits into the root "cu", the name "ExePathP" and the file "-".
        const QString name = v.mid(3).section(u'=', 0, 0);
        const QString file = v.section(u'=', 1);
        if (file != "-")
            m.File(QStringLiteral("tools/") + file);
        // For "-" the value is still set, but it points to tools/gone.exe, which no row creates.
        // This tests a stale path and not an absent value.
        m.registry.Set(root, KelmoraRegistryKey, name, m.Path(QStringLiteral("tools/") + (file == "-" ? "gone.exe" : file)));
    }
    const TInstalledTools tools = LocateInstalledTools(m.registry, m.ProgramFolder(), m.system);
    QCOMPARE(tools.HasKelmoraPro, pro);
    QCOMPARE(tools.HasKelmoraStarter, starter);
    const TToolVisibility visible = ToolVisibility(tools);
    QCOMPARE(visible.KelmoraButtons, pro || starter);
    QCOMPARE(visible.KelmoraEditionMenu, pro && starter);
    // With both editions the user picks from a menu, and with none there is nothing to start, so
    // the program is compared only when exactly one is there.
    if (pro != starter)
        QCOMPARE(tools.KelmoraProgram, m.Path(QStringLiteral("tools/") + program));
}

void TestCadInstallation::browserFamilies() {
    TBrowserMenus menus;
    menus.FFSearch = false;
    menus.CHSearch = true;
    QCOMPARE(BrowserItemVisible("FFDataSheet", menus), std::optional<bool>(false));
    QCOMPARE(BrowserItemVisible("CHAdd2Basket", menus), std::optional<bool>(true));
    // No menu switch for this item is set above, so the expected value rests on the defaults of
    // TBrowserMenus.
    QCOMPARE(BrowserItemVisible("EDCAD", menus), std::optional<bool>(true));
    QCOMPARE(BrowserItemVisible("FFSearch", menus), std::optional<bool>(false));
    QCOMPARE(BrowserItemVisible("CHProductCompare", menus), std::optional<bool>(true));
    // No value means that the name is not one of these browser items, which differs from false, an
    // item that is hidden. The last line shows that the "CH" prefix alone is not enough.
    QCOMPARE(BrowserItemVisible("IESearch", menus), std::nullopt);
    QCOMPARE(BrowserItemVisible("OutlookSearch", menus), std::nullopt);
    QCOMPARE(BrowserItemVisible("CHOnlineSearchForX", menus), std::nullopt);
}

QTEST_GUILESS_MAIN(TestCadInstallation)
#include "tst_cad_installation.moc"
