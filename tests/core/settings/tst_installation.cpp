/*
 * Checks how an ini file next to the program becomes settings, and how these settings pick
 * folders, buttons and service addresses. Bytes or text go into IniFile, ReadAdditionalSettings
 * lays the values found over the given defaults, and the result feeds LoadQuickStartButtons and
 * ResolveInstallationFolders. Tests that need folders create their own FakeSystemInfo and pass it
 * or its paths in, so one test's files and environment changes do not reach the next.
 */
#include "core/platform/ini_file.h"
#include "core/settings/installation.h"
#include "core/settings/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace zembrix;

namespace {


// QVERIFY returns only from this helper. If saving fails, the test is marked as failed, but the
// calling slot runs on.
void WritePicture(const QString& path) {
    QVERIFY(QImage(16, 16, QImage::Format_RGB32).save(path, "BMP"));
}

// Sets three of the service values and leaves WebSite at its initial value. These texts differ
// from the ones in the ini samples, so a comparison shows which source won.
ServiceConfig Defaults() {
    return {.ApiGateway = QStringLiteral("https://api.default.example/"),
            .ApiKey = QStringLiteral("default-key"),
            .FileServer = QStringLiteral("https://files.default.example/")};
}

} // namespace

class TestInstallation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A plain Windows-style ini: names without regard to case, the value after the first "=",
    // blanks trimmed, "\" and "," kept, one pair of quotes dropped, first key wins.
    void iniReadsValuesAsWritten() {
        // The line ends are mixed on purpose: CR LF, a lone CR after the quoted value, and LF. The
        // section appears twice with different capitals, and folderlocation repeats an earlier
        // key.
        const IniFile ini = IniFile::FromBytes("; comment\r\n"
                                               "orphan=before any section\r\n"
                                               "[settings]\r\n"
                                               "  FolderLocation =  C:\\Data\\Kunden, Nord  \r\n"
                                               "Equation=a=b=c\r\n"
                                               "Quoted=\"  spaced  \"\r"
                                               "Flag=0x10\n"
                                               "Bad=twelve\n"
                                               "folderlocation=second\n"
                                               "[SETTINGS]\n"
                                               "Late=yes\n");
        // The first of the two values wins. The backslashes and the comma come through unchanged;
        // the ini format of QSettings would treat them as escapes and a list separator.
        QCOMPARE(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("FOLDERLOCATION")),
                 QStringLiteral("C:\\Data\\Kunden, Nord"));
        QCOMPARE(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Equation")),
                 QStringLiteral("a=b=c"));
        // Blanks are trimmed outside the quotes only. Trimming again after the quotes are dropped
        // would lose the inner ones.
        QCOMPARE(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Quoted")),
                 QStringLiteral("  spaced  "));
        // The 0x prefix is read as hexadecimal, so 0x10 gives 16. A value that is no number gives
        // the caller's default, as the next two lines show for an integer and a bool.
        QCOMPARE(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Flag"), 0), 16);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Bad"), 7), 7);
        QCOMPARE(ini.ReadBool(QStringLiteral("Settings"), QStringLiteral("Bad"), true), true);
        // Late stands under [SETTINGS], which continues the section begun as [settings].
        QCOMPARE(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Late")), QStringLiteral("yes"));
        // A key before the first section header belongs to no section and is not found.
        QCOMPARE(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("orphan"), QStringLiteral("none")),
                 QStringLiteral("none"));
        // A key of another section is not this section's.
        QCOMPARE(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Flag"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void iniDecodesUtf8AndWindows1252() {
        // The literal is split before the e because a hex escape takes in all hex digits that
        // follow, and e is one of them.
        QCOMPARE(IniFile::FromBytes("[S]\nK=Gr\xC3\xBC\xC3\x9F"
                                    "e\n")
                     .ReadString(QStringLiteral("s"), QStringLiteral("k")),
                 QStringLiteral("Grüße"));
        // FC and DF do not form valid UTF-8, so the whole text is read as Windows-1252 and gives
        // the same word.
        QCOMPARE(IniFile::FromBytes("[S]\nK=Gr\xFC\xDF"
                                    "e\n")
                     .ReadString(QStringLiteral("s"), QStringLiteral("k")),
                 QStringLiteral("Grüße"));
        // The byte order mark has to be removed before the lines are read, or the first line would
        // not begin with the bracket and the section would be missed.
        QCOMPARE(
            IniFile::FromBytes("\xEF\xBB\xBF[S]\nK=v\n").ReadString(QStringLiteral("S"), QStringLiteral("K")),
            QStringLiteral("v"));
    }

    void readsEveryKey() {
        // Covers the first and the last slot, 1 and 20, a value with a comma, and a key that is
        // present but empty.
        const IniFile ini = IniFile::FromText(
            u"[Settings]\n"
            u"QuickStart1=notepad.exe C:\\a.txt\nQuickStart1Description=Notes\nCloseOnStart1=0\n"
            u"QuickStart20=calc\n"
            u"FolderLocation=/srv/data\nDescription=Werk Nord\nDescriptionLocalUsage=lokal\n"
            u"[Services]\n"
            u"ApiGateway=https://gateway.test.example/\nApiKey=secret, with comma\n"
            u"WebSite=http://127.0.0.1:8080\nFileServer=\n");
        const AdditionalSettings s = ReadAdditionalSettings(ini, Defaults());
        QCOMPARE(s.QuickStart[0].Command, QStringLiteral("notepad.exe C:\\a.txt"));
        QCOMPARE(s.QuickStart[0].Description, QStringLiteral("Notes"));
        QCOMPARE(s.QuickStart[0].CloseOnStart, false);
        // Slots are numbered from 1 in the file and from 0 in the array, so QuickStart20 is at
        // index 19.
        QCOMPARE(s.QuickStart[19].Command, QStringLiteral("calc"));
        QCOMPARE(s.QuickStart[19].CloseOnStart, true); // missing key: the program ends after the start
        QCOMPARE(s.FolderLocation, QStringLiteral("/srv/data"));
        QCOMPARE(s.Description, QStringLiteral("Werk Nord"));
        QCOMPARE(s.DescriptionLocalUsage, QStringLiteral("lokal"));
        QCOMPARE(s.Services.ApiGateway, QStringLiteral("https://gateway.test.example/"));
        QCOMPARE(s.Services.ApiKey, QStringLiteral("secret, with comma"));
        QCOMPARE(s.Services.WebSite, QStringLiteral("http://127.0.0.1:8080"));
        QCOMPARE(s.Services.FileServer, Defaults().FileServer); // empty keeps the default
        // An empty FileServer falls back to the default without being reported as a problem.
        QVERIFY(s.Problems.isEmpty());
    }

    void badServiceAddressKeepsTheDefault() {
        // The first address has no scheme and the second has one that is not accepted. Each is
        // replaced by its default on its own and adds one problem, in the order ApiGateway,
        // FileServer.
        const AdditionalSettings s = ReadAdditionalSettings(
            IniFile::FromText(
                u"[Services]\nApiGateway=gateway without scheme\nFileServer=ftp://files.example/\n"),
            Defaults());
        QCOMPARE(s.Services.ApiGateway, Defaults().ApiGateway);
        QCOMPARE(s.Services.FileServer, Defaults().FileServer);
        QCOMPARE(s.Problems.size(), 2);
        QVERIFY(s.Problems[0].contains(QLatin1String("ApiGateway")));
    }

    // A missing file is no error: FileFound tells it apart from a file that was read, the defaults
    // stay in force and no slot yields a button.
    void missingFileGivesDefaults() {
        test::FakeSystemInfo system;
        const AdditionalSettings s = ReadAdditionalSettingsFile(system.programFolder, Defaults());
        QVERIFY(!s.FileFound);
        QCOMPARE(s.Services.ApiKey, Defaults().ApiKey);
        QVERIFY(LoadQuickStartButtons(s, system.programFolder).isEmpty());
    }

    // A slot is used when its hint (description, else command) is set and its picture loads.
    void quickStartSlots() {
        test::FakeSystemInfo system;
        const QString folder = system.programFolder;
        // The folder and the file name are joined without a separator, so programFolder must end
        // with one.
        QVERIFY(test::WriteFile(folder + QLatin1String(AdditionalSettingsFileName),
                  "[Settings]\n"
                  "QuickStart1=tool1\nQuickStart1Description=First tool\n"
                  "QuickStart2=tool2\n"                // no description: the command is the hint
                  "QuickStart3=tool3\n"                // picture missing: hidden
                  "QuickStart4Description=only text\n" // no command, but a hint and a picture: used
                  "QuickStart5=tool5\n"                // picture that cannot be loaded: hidden
                  "QuickStart6Description=\n"));        // nothing at all
        // Slot 6 gets a picture although it has no hint, to show that a picture alone does not
        // make a button. Slot 3 gets none.
        for (int i : {1, 2, 4, 6})
            WritePicture(folder + QStringLiteral("QuickStart%1.bmp").arg(i));
        // The file exists and even begins with the BMP signature, so checking for its presence or
        // its first bytes would not be enough.
        QVERIFY(test::WriteFile(folder + QStringLiteral("QuickStart5.bmp"), "BM this is no picture"));
        QStringList problems;
        const QList<QuickStartButton> buttons =
            LoadQuickStartButtons(ReadAdditionalSettingsFile(folder, Defaults()), folder, &problems);
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[0].Number, 1);
        QCOMPARE(buttons[0].Hint, QStringLiteral("First tool"));
        QCOMPARE(buttons[0].Command, QStringLiteral("tool1"));
        QVERIFY(!buttons[0].Glyph.isNull());
        // Number is the slot number from the file, not the position in the list: after the gap at
        // 3, index 2 holds slot 4.
        QCOMPARE(buttons[1].Number, 2);
        QCOMPARE(buttons[1].Hint, QStringLiteral("tool2"));
        QCOMPARE(buttons[2].Number, 4);
        QCOMPARE(buttons[2].Hint, QStringLiteral("only text"));
        QCOMPARE(buttons[2].Command, QString());
        // Only the picture that fails to load is reported. The missing one of slot 3 hides its
        // button silently.
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems[0].contains(QLatin1String("QuickStart5.bmp")));
    }

    void dataFolder_data() {
        QTest::addColumn<QString>("location"); // "<existing>" stands for an existing folder
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("no FolderLocation") << QString() << true << QString();
        QTest::newRow("existing folder")
            << QStringLiteral("<existing>") << false << QStringLiteral(" Werk Nord");
        // With a location that does not exist, the data stays in the program folder and the title
        // takes DescriptionLocalUsage instead of Description. With no location at all there is no
        // suffix.
        QTest::newRow("missing folder")
            << QStringLiteral("/no/such/folder") << true << QStringLiteral(" lokal");
    }
    void dataFolder() {
        QFETCH(QString, location);
        QFETCH(bool, inProgramFolder);
        QFETCH(QString, suffix);
        test::FakeSystemInfo system;
        const QString existing = system.tempFolder + QStringLiteral("Kundendaten");
        QVERIFY(QDir().mkpath(existing));
        AdditionalSettings settings;
        // The real path is known only once the FakeSystemInfo of this row exists, so the table
        // carries a marker that is replaced here.
        settings.FolderLocation = location == QLatin1String("<existing>") ? existing : location;
        settings.Description = QStringLiteral("Werk Nord");
        settings.DescriptionLocalUsage = QStringLiteral("lokal");
        SettingsStore store(system.settingsFilePath);
        const InstallationFolders f = ResolveInstallationFolders(system, store, settings);
        QCOMPARE(f.ProgramFolder, system.programFolder);
        QCOMPARE(f.ConfiguratorFolder, system.programFolder + QStringLiteral("Configurator"));
        // The location was given without a trailing separator, and the result has one added.
        QCOMPARE(f.DataFolder, inProgramFolder ? system.programFolder : existing + u'/');
        QCOMPARE(f.WindowTitleSuffix, suffix);
        // Nothing has been written to the store, so the export path falls back to the downloads
        // folder.
        QCOMPARE(f.ExportPath, system.downloadsFolder);
    }

    // "TEMP" with a trailing separator; an empty one gives the system's temp folder, never a
    // bare separator. An unknown application-data folder gives none, never a relative path.
    void tempAndApplicationDataFolders() {
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("TEMP"), QStringLiteral("/var/tmp/user"));
        QCOMPARE(GetTempFolder(system), QStringLiteral("/var/tmp/user/"));
        system.environment.insert(QStringLiteral("TEMP"), QString());
        QCOMPARE(GetTempFolder(system), system.tempFolder);
        QCOMPARE(GetAppDataFolder(system), system.appDataFolder + QStringLiteral("Kavlo/Zembrix/"));
        system.appDataFolder.clear();
        QCOMPARE(GetAppDataFolder(system), QString());
        // A relative path is treated like an unknown folder. Used as it stands, it would depend on
        // the current directory.
        system.appDataFolder = QStringLiteral("relative/folder/");
        QCOMPARE(GetAppDataFolder(system), QString());
    }

    void exportPathFromTheStore() {
        test::FakeSystemInfo system;
        {
            // The inner block ends the first store's life after saving, so the second one, opened
            // on the same path, must get the value from the file and not from shared memory.
            SettingsStore store(system.settingsFilePath);
            store.WriteString(QStringLiteral("Export_Path"), QStringLiteral("/home/u/exports/"));
            QVERIFY(store.Save());
        }
        SettingsStore store(system.settingsFilePath);
        QCOMPARE(ResolveInstallationFolders(system, store, {}).ExportPath,
                 QStringLiteral("/home/u/exports/"));
    }

    void webSiteReplacesSchemeAndHost() {
        const QString base = QStringLiteral("https://www.kavlo.example/media/catalog/x.jpg?a=1");
        // An empty web site leaves the address as it is.
        QCOMPARE(ReplaceWebSiteHost(base, {}), base);
        // Scheme, host and port come from the web site, path and query from the base address.
        QCOMPARE(ReplaceWebSiteHost(base, QStringLiteral("http://127.0.0.1:8080")),
                 QStringLiteral("http://127.0.0.1:8080/media/catalog/x.jpg?a=1"));
        // The replacement ends in a slash and the base path begins with one; the result must have
        // a single slash.
        QCOMPARE(ReplaceWebSiteHost(QStringLiteral("https://www.kavlo-china.example/"),
                                    QStringLiteral("https://staging.example/")),
                 QStringLiteral("https://staging.example/"));
    }
};

QTEST_MAIN(TestInstallation)
#include "tst_installation.moc"
