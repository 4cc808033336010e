#include "core/platform/stall_watch.h"
#include "core/platform/tool_registry.h"
#include "core/platform/user_identity.h"
#include "core/settings/value_table.h"
#include "core/tools/cad_installation.h"
#include "core/tools/installed_tools.h"
#include "core/tools/tool_paths.h"
#include "gui/controls/lnk_label.h"
#include "gui/controls/popup_menu.h"
#include "gui/tools/pdm_not_found_form.h"
#include "gui/tools/tools_panel.h"
#include "support/customer_keys.h"
#include "support/file_dialog_answer.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"
#include "support/slow_disk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// A recording launcher put into the window before its creation; the test keeps a pointer.
RecordingLauncher* UseRecorder(TMainForm& form) {
    auto* launcher = new RecordingLauncher;
    form.State().Launch.reset(launcher);
    return launcher;
}

void WriteQuickStart(const QString& programFolder, const QByteArray& command, bool closeOnStart) {
    QVERIFY(WriteFile(programFolder + "AdditionalSettings.txt",
                      "[Settings]\r\nQuickStart1=" + command + "\r\nQuickStart1Description=Tool\r\nCloseOnStart1=" +
                          (closeOnStart ? "1" : "0") + "\r\n"));
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    QVERIFY(glyph.save(programFolder + "QuickStart1.bmp"));
}

// The box that no CAD installation was found, as local CAD from the CAD button's menu brings it
// for a shown product; null when it did not show.
QWidget* ShowCadNotFound(StartedMainForm& f) {
    if (!f.form->SearchProduct(QStringLiteral("100001"), true, false) ||
        !ClickItemOfOpenedMenu([&f] { QTest::mouseClick(f.Find<QToolButton>("BtnCAD"), Qt::LeftButton); },
                               QStringLiteral("MenuItemCADLocal")))
        return nullptr;
    QWidget* notFound = f.form->Tools().PDMNotFoundForm();
    return notFound->isVisible() ? notFound : nullptr;
}

} // namespace

class TestMainFormTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingInstalled();
    void installedToolsShowTheirButtons();
    void localCadStartsTheAssistantWithItsEnvironment();
    void cadInstallationBesideTheProgramRecordedOffTheGuiThread();
    void cadInstallationChosenByHandOnASlowDisk();
    void fileDialogStateWaitsForTheClose();
    void trackingAppGetsTheRowsPartNumber();
    void quickStartFailedStartKeepsTheWindow();
    void quickStartCloseKeepsTheSession();
    void quickStartOfACustomerKeyedProduct_data();
    void quickStartOfACustomerKeyedProduct();
    void webToolsOpenTheirLinks();
    void toolsMenuFollowsTheSearchField();
    void internalUsersSeeTheirToolsPicture();
    void dataPortalClient();
};

void TestMainFormTools::nothingInstalled() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) { launcher = UseRecorder(form); });
    QVERIFY(f.Start());
    QVERIFY(f.Find("ButtonAdd2Kelmora")->isHidden());
    QVERIFY(f.Find("BtnCADCompare")->isHidden());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    // The CAD button's menu offers local CAD beside online CAD.
    QVERIFY(ClickItemOfOpenedMenu([&f] { QTest::mouseClick(f.Find<QToolButton>("BtnCAD"), Qt::LeftButton); },
                                  QStringLiteral("MenuItemCADLocal")));
    QVERIFY(f.form->Tools().PDMNotFoundForm()->isVisible());
    QVERIFY(launcher->calls.isEmpty());
}

void TestMainFormTools::installedToolsShowTheirButtons() {
    QTemporaryDir dir;
    StartedMainForm f({}, [&](TMainForm& form) {
        auto registry = std::make_unique<MemoryToolRegistry>();
        QVERIFY(WriteFile(dir.filePath("kelmora/Starter.exe"), "x"));
        registry->Set(RegistryRoot::CurrentUser, KelmoraRegistryKey, "ExePath", dir.filePath("kelmora/Starter.exe"));
        QVERIFY(WriteFile(dir.filePath("inst/software/bin/x86/32/assistantredirector.exe"), "x"));
        QVERIFY(WriteFile(dir.filePath("inst/software/start.env"),
                          "[ENVIRONS]\r\nCADENAS_DATA=%DirOfThisFile%\\..\\data\r\n"));
        QVERIFY(WriteFile(dir.filePath("inst/data/23d-libs/kavlo/script/kxb/compare.vbb"), "x"));
        registry->Set(RegistryRoot::CurrentUser, CadRegistryKey, "Version", "2024");
        registry->Set(RegistryRoot::CurrentUser, CadRegistryKey + "\\2024", "InstallDir", dir.filePath("inst"));
        form.State().Registry = std::move(registry);
    });
    QVERIFY(f.Start());
    // What the detail panel shows (a narrow tool bar may move the buttons into its overflow).
    QVERIFY(f.State().Details.Controls.ButtonAdd2Kelmora.Visible);
    QVERIFY(f.State().Details.Controls.BtnCADCompare.Visible);
    QCOMPARE(f.form->InstalledTools().KelmoraProgram, dir.filePath("kelmora/Starter.exe"));
    // 2024 offers no basket tool.
    QVERIFY(f.form->InstalledTools().Cad.VorbixProgram.isEmpty());
}

void TestMainFormTools::localCadStartsTheAssistantWithItsEnvironment() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) {
        launcher = UseRecorder(form);
        auto registry = std::make_unique<MemoryToolRegistry>();
        QVERIFY(WriteFile(dir.filePath("inst/software/bin/x86/32/assistantredirector.exe"), "x"));
        registry->Set(RegistryRoot::CurrentUser, CadRegistryKey, "Version", "2022");
        registry->Set(RegistryRoot::CurrentUser, CadRegistryKey + "\\2022", "InstallDir", dir.filePath("inst"));
        form.State().Registry = std::move(registry);
    });
    QVERIFY(f.Start());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    // The action road starts the timer that brings the window back.
    f.State().Hooks.Actions[QuickCommand::LocalCAD]();
    QVERIFY(f.form->Tools().TimerBringToFrontAfterLocalCAD()->isActive());
    QCOMPARE(launcher->calls.value(0),
             "program:" + dir.filePath("inst/software/bin/x86/32/assistantredirector.exe"));
    QVERIFY2(launcher->calls.value(2).startsWith(
                 "env:QUERY_STRING=script=$CADENAS_DATA/23d-libs/kavlo/webkavlo.vbb&ATYP=ASSISTANT&APP=PartAssembly"
                 "&COMPANY=kavlo_kxb&firm=kavlo_kxb&M_GROUP=01&M_PARTNO=100001&IDCODE1=ALPH-10-25-A&IDCODE2="
                 "&SINGLEPART=1&LOD=HI"),
             qPrintable(launcher->calls.join('\n')));
    QVERIFY(launcher->calls.contains("env:REQUEST_METHOD=GET"));
    QVERIFY(f.errors.isEmpty());
}

// A CAD installation beside the program, found by the start on a disk whose syncs take their
// time: its record in the user's registry file is synced beside the GUI thread, as the start's
// other writes are, and names the installation.
void TestMainFormTools::cadInstallationBesideTheProgramRecordedOffTheGuiThread() {
    QString installDir;
    std::optional<SlowSyncs> disk; // from the window's creation on
    StartedMainForm f({}, [&](TMainForm& form) {
        const QString program = form.State().System.ProgramFolder();
        QVERIFY(WriteFile(program + "CAD/data/23d-libs/kavlo/script/kxb/" + CadApiIniName, "x"));
        installDir = JoinToolPath(program, QStringLiteral("CAD"));
        disk.emplace(300ms);
    });
    QVERIFY(disk->Begun() > 0);
    QCOMPARE(disk->OnGuiThread(), 0);
    QVERIFY(f.Start());
    const HiveFileToolRegistry hive(HiveFilePathBeside(f.system.SettingsFilePath()));
    QCOMPARE(hive.ReadText(RegistryRoot::CurrentUser, CadRegistryKey, QStringLiteral("Version")),
             std::optional<QString>(QStringLiteral("2022")));
    QCOMPARE(
        hive.ReadText(RegistryRoot::CurrentUser, CadRegistryKey + "\\2022", QStringLiteral("InstallDir")),
        std::optional<QString>(installDir));
    QCOMPARE(f.form->InstalledTools().Cad.InstallDir, installDir);
}

// The user points the program at a CAD installation by hand, on a disk whose syncs take two
// seconds: local CAD from the CAD button's menu brings the dialog that no installation was
// found, its link the folder dialog, where the installation's folder is typed and chosen. The
// record is written while the windows paint behind the wait's box, nothing stalls, and the
// hive names the folder under the version its "CadStatus.ini" gives.
void TestMainFormTools::cadInstallationChosenByHandOnASlowDisk() {
    QTemporaryDir dir;
    const QString install = dir.filePath(QStringLiteral("PDM"));
    QVERIFY(WriteFile(install + "/CadStatus.ini", "[CadSetup]\r\nVersion=2024\r\n"));
    StartedMainForm f;
    QVERIFY(f.Start());
    QWidget* notFound = ShowCadNotFound(f);
    QVERIFY(notFound);
    stall_watch::Start(1000ms);
    const auto stop = qScopeGuard([] { stall_watch::Stop(); });
    QTest::qWait(100);

    // The folder put into the dialog's name field, then its accept button clicked.
    const FileDialogAnswer answer(install, QStringLiteral("Choose this directory"));
    HeldWriteBoxWatch watch(f.form.get());
    {
        const SlowSyncs disk(2000ms);
        auto* link = notFound->findChild<TLnkLabel*>(QStringLiteral("LabelFindPDMInstallation"));
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }
    QVERIFY(answer.Answered());
    QVERIFY(watch.BoxShown());
    QVERIFY(watch.PaintedBehindTheBox());
    QTest::qWait(2000); // a stall is noted once it has ended
    QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(u'\n')));
    QCOMPARE(f.errors,
             QStringList{"Sucessfully connected PARTdataManager with Zembrix. Please restart Zembrix to "
                         "finalize."});
    QVERIFY(!notFound->isVisible());
    const HiveFileToolRegistry hive(HiveFilePathBeside(f.system.SettingsFilePath()));
    QCOMPARE(hive.ReadText(RegistryRoot::CurrentUser, CadRegistryKey, QStringLiteral("Version")),
             std::optional<QString>(QStringLiteral("2024")));
    QCOMPARE(
        hive.ReadText(RegistryRoot::CurrentUser, CadRegistryKey + "\\2024", QStringLiteral("InstallDir")),
        std::optional<QString>(install));
}

// Qt's folder dialog keeps its own state (the folder visited, its side bar, its view) in a file
// other programs write too. It is not written when the dialog closes, which held the window for the sync, but
// at the window's close, through its held writes; the user's places stay.
void TestMainFormTools::fileDialogStateWaitsForTheClose() {
    QTemporaryDir dir;
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", config); });
    const QString stateFile = dir.filePath(QStringLiteral("config/QtProject.conf"));
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));
    // What other programs keep in the file stays.
    const QByteArray before = "[FontDialog]\nkept=yes\n";
    QVERIFY(WriteFile(stateFile, before));
    StartedMainForm f;
    QVERIFY(f.Start());
    QWidget* notFound = ShowCadNotFound(f);
    QVERIFY(notFound);
    const FileDialogAnswer answer(chosen, QStringLiteral("Choose this directory"));
    auto* link = notFound->findChild<TLnkLabel*>(QStringLiteral("LabelFindPDMInstallation"));
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(answer.Answered());
    QCOMPARE(ReadFile(stateFile), before);

    notFound->close();
    // Another program writes the file meanwhile: what it wrote stays too.
    QVERIFY(WriteFile(stateFile, before + "[Other]\nwritten=meanwhile\n"));
    {
        const SlowSyncs disk(300ms);
        f.form->close();
        QVERIFY(disk.Begun() > 0);
        QCOMPARE(disk.OnGuiThread(), 0);
    }
    const QByteArray after = ReadFile(stateFile);
    QVERIFY2(after.contains("[FontDialog]\nkept=yes") && after.contains("[Other]\nwritten=meanwhile") &&
                 after.contains("viewMode="),
             after.constData());
}

void TestMainFormTools::trackingAppGetsTheRowsPartNumber() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) { launcher = UseRecorder(form); });
    QVERIFY(f.Start());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    f.Find<QAbstractButton>("BtnFiori")->click();
    QVERIFY2(launcher->calls.join('\n').contains(f.State().Services().InternalApp + "/tracking/material/100001"),
             qPrintable(launcher->calls.join('\n')));
}

void TestMainFormTools::quickStartFailedStartKeepsTheWindow() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) {
        launcher = UseRecorder(form);
        launcher->answer = false;
        WriteQuickStart(form.State().System.ProgramFolder(), "IdentCodeTool.exe \"%type%\" %partno%", true);
    });
    QVERIFY(f.Start());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100002"), true, false));
    auto* button = f.Find<QToolButton>("SpeedButtonAdd1");
    QVERIFY(button);
    button->click();
    QCOMPARE(launcher->calls, QStringList{"program:IdentCodeTool.exe ALPH-10-    -A 100002"});
    QCOMPARE(f.errors, QStringList{"Couldn't start IdentCodeTool.exe"});
    QVERIFY(f.form->isVisible());
}

// In fast-type mode the tool gets the shown product's part number and its additional information:
// not the key the part-number label shows in its place for a product shown by its key, and not
// the product a key names when a product's part number is the text of another product's key.
void TestMainFormTools::quickStartOfACustomerKeyedProduct_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("started");
    QTest::newRow("shown by its key") << true << "program:IdentCodeTool.exe 100002 Plant 7";
    QTest::newRow("part number that is a key") << false << "program:IdentCodeTool.exe 100001 Plant 1";
}
void TestMainFormTools::quickStartOfACustomerKeyedProduct() {
    QFETCH(bool, byKey);
    QFETCH(QString, started);
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) {
        launcher = UseRecorder(form);
        WriteQuickStart(form.State().System.ProgramFolder(),
                        "IdentCodeTool.exe %partno% \"%additionalinformation1%\"", false);
    });
    // The customer's number "100001" is a key of 100002.
    QVERIFY(WriteFile(f.system.ProgramFolder() + "AdditionalSearchkey.txt",
                      "[Settings]\r\nShowFastType=1\r\n[Additional_SearchKey]\r\nMY-A=100002;ALPH-10-30-A\r\n"
                      "100001=100002;ALPH-10-40-A\r\n"));
    QVERIFY(WriteFile(f.system.ProgramFolder() + "AdditionalInformation1_Cust.txt",
                      "[Settings]\r\nAdditionalInformationDescription=Cust no\r\n[Additional_Information]\r\n"
                      "100001=Plant 1\r\n100002=Plant 7\r\n"));
    QVERIFY(f.Start());
    if (byKey) {
        QVERIFY(ShowByCustomerKey(f));
    } else {
        QVERIFY(f.form->SearchProduct(QStringLiteral("ALPH-10-25-A"), true, false));
        QCOMPARE(f.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QStringLiteral("100001"));
    }
    QTest::mouseClick(f.Find<QToolButton>("SpeedButtonAdd1"), Qt::LeftButton);
    QCOMPARE(launcher->calls, QStringList{started});
}

void TestMainFormTools::quickStartCloseKeepsTheSession() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) {
        launcher = UseRecorder(form);
        WriteQuickStart(form.State().System.ProgramFolder(), "%exedir%\\manual.pdf", true);
    });
    QVERIFY(f.Start());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    f.form->resize(1111, 777);
    f.Find<QToolButton>("SpeedButtonAdd1")->click();
    QCOMPARE(launcher->calls.size(), 1);
    QVERIFY(launcher->calls[0].startsWith("file:"));
    QVERIFY(!f.form->isVisible());
    // Closed as the user closes it: the session was written.
    SettingsStore stored(f.system.SettingsFilePath());
    QCOMPARE(ReadSetting(stored, Setting::WindowWidth), 1111);
}

// The buttons and menu items of the web tools, each clicked as the user does, open their links
// through the launcher.
void TestMainFormTools::webToolsOpenTheirLinks() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) { launcher = UseRecorder(form); });
    QVERIFY(f.Start());
    const QString web = f.State().Language.Fields.WebBase + f.State().Language.Fields.LangPath;
    const QString intranet = f.State().Services().InternalApp;
    // An item is reached through the tool button whose menu shows it; the internal users' items
    // have none shown.
    const struct {
        const char* name;
        const char* menuButton;
        QString link;
    } cases[] = {
        // Before any product is shown the finder's base is the site's own.
        {"PFCylMetr", "PF_DropDown", web + "/c/-id_pim40042"},
        {"CF1", "PF_DropDown", web + "/s/product-finder/"},
        {"ButtonFeedback", nullptr, f.State().Language.Fields.WebBase + "Contact"},
        {"ButtonWhatsNew", nullptr,
         f.State().Services().FileServer + "Public/RIRIDUZAD/SOFTWARE_SERVICE/Zembrix/ReleaseNotes.pdf"},
        {"AirSpring1", nullptr,
         intranet + "/airspring/#!configuration/" + f.State().CampaignInfo.SuffixQuery},
        {"MenuItem12", nullptr, intranet + "/telmas/velq/" + f.State().CampaignInfo.SuffixQuery},
        {"CrossReferenceTool", nullptr, intranet + "/appportal/product-lookup"},
    };
    for (const auto& c : cases) {
        launcher->calls.clear();
        if (c.menuButton) {
            auto* menuButton = f.Find<QToolButton>(QLatin1String(c.menuButton));
            QVERIFY2(menuButton && menuButton->isVisible(), c.menuButton);
            QVERIFY2(ClickItemOfOpenedMenu([menuButton] { QTest::mouseClick(menuButton, Qt::LeftButton); },
                                           QLatin1String(c.name)),
                     c.name);
        } else if (auto* button = f.form->findChild<QAbstractButton*>(QLatin1String(c.name))) {
            button->click();
        } else if (auto* action = f.form->findChild<QAction*>(QLatin1String(c.name))) {
            action->trigger();
        } else {
            QFAIL(c.name);
        }
        QVERIFY2(launcher->calls.size() == 1 && launcher->calls[0].endsWith(c.link),
                 qPrintable(QLatin1String(c.name) + u' ' + launcher->calls.join('\n')));
    }
    // The internal users' items stay hidden for everybody else.
    QVERIFY(!f.form->findChild<QAction*>("CrossReferenceTool")->isVisible());
    QVERIFY(f.errors.isEmpty());
}

void TestMainFormTools::toolsMenuFollowsTheSearchField() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) { launcher = UseRecorder(form); });
    QVERIFY(f.Start());
    f.form->Shown().SetEditID1(QStringLiteral("A&B-12-34"));
    QMenu* menu = f.form->Tools().PopupMenuKavloTools();
    // The picture beside the description: the right button opens the scrambling menu, the
    // left one the tools menu, whose search item names the first token.
    auto* picture = f.Find<QWidget>("ImageKORVA");
    picture->show();
    QTest::mouseClick(picture, Qt::RightButton);
    QTRY_VERIFY(f.form->PopupMenuEncrypt()->isVisible());
    f.form->PopupMenuEncrypt()->hide();
    QVERIFY(!menu->isVisible());
    QTest::mouseClick(picture, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    auto* anr = f.form->findChild<QAction*>("MenuItemAnR");
    QCOMPARE(anr->text(), QStringLiteral("Applications+References ->A&B"));
    menu->hide();
    QVERIFY(
        ClickItemOfOpenedMenu([picture] { QTest::mouseClick(picture, Qt::LeftButton); }, anr->objectName()));
    QCOMPARE(launcher->calls, QStringList{"url:" + f.State().Services().InternalApp +
                                          "/ApplAndRefs/Public/Search.aspx?q=A%26B&re=all&sts=Confidential,Public"
                                          "&cn=all&cnless=true"});
}

// An internal user sees the picture beside the description (it is drawn, not an empty spot) and
// reaches the tools menu through it: its first item opens the intranet search for the type.
void TestMainFormTools::internalUsersSeeTheirToolsPicture() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f(
        {}, [&](TMainForm& form) { launcher = UseRecorder(form); }, FixtureCatalogueFolder(),
        QStringLiteral("en_GB"),
        [](FakeSystemInfo& system) {
            system.environment.insert(QStringLiteral("USERDOMAIN"), QLatin1String(MakerDomain));
        });
    QVERIFY(f.Start());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    auto* picture = f.Find<QWidget>("ImageKORVA");
    QVERIFY(picture->isVisible());
    QVERIFY2(picture->width() >= 16 && picture->height() >= 16,
             qPrintable(QStringLiteral("%1x%2").arg(picture->width()).arg(picture->height())));
    const QImage drawn = picture->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    QVERIFY2(colours.size() >= 3, qPrintable(QString::number(colours.size())));
    QVERIFY(ClickItemOfOpenedMenu([picture] { QTest::mouseClick(picture, Qt::LeftButton); },
                                  QStringLiteral("MenuItemKORVAPlus")));
    QCOMPARE(launcher->calls, QStringList{"url:" + f.State().Details.Links.LabelKORVA.Link});
    QVERIFY(f.State().Details.Links.LabelKORVA.Link.contains(QStringLiteral("searchquery=ALPH&")));
}

// The data-portal client beside the program: the older one asks for the update, the current
// one gets the token asked for and the selection's part numbers as separate arguments.
void TestMainFormTools::dataPortalClient() {
    RecordingLauncher* launcher = nullptr;
    const auto phasedOutShown = [](SettingsStore& store) { WriteSetting(store, Setting::OutDatedProducts, true); };
    StartedMainForm f(phasedOutShown, [&](TMainForm& form) {
        launcher = UseRecorder(form);
        QVERIFY(WriteFile(form.State().System.ProgramFolder() + "EplanDataPortal/EplanDataPortalExtern.exe", "x"));
    });
    QVERIFY(f.Start());
    for (const char* name : {"EPLANDXF", "EPLANBasket", "MenuItemEPLANDXF", "MenuItemEPLANBasket"})
        QVERIFY2(f.form->findChild<QAction*>(name)->isVisible(), name);
    // A phased-out product offers the online CAD while the client's basket item is shown.
    QVERIFY(f.form->SearchProduct(QStringLiteral("900001"), true, false));
    QCOMPARE(f.State().Details.LabelPartNo, QStringLiteral("900001"));
    QVERIFY(f.State().Details.Controls.MenuItemCADOnline.Enabled);
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    // The CAD button's menu shows the client's basket item.
    QVERIFY(ClickItemOfOpenedMenu([&f] { QTest::mouseClick(f.Find<QToolButton>("BtnCAD"), Qt::LeftButton); },
                                  QStringLiteral("EPLANBasket")));
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors[0].startsWith("The access method to EPLAN data portal has changed."));
    QCOMPARE(launcher->calls,
             QStringList{"url:" + f.State().Services().FileServer + "Public/RIRIDUZAD/SOFTWARE_SERVICE/Zembrix/EPLAN/"});

    // The current client: the token typed, the drawings' folder opened after the start.
    f.errors.clear();
    launcher->calls.clear();
    QVERIFY(WriteFile(f.State().Folders.ProgramFolder + "EplanDataPortal/EplanDataPortalAPI.exe", "x"));
    QVERIFY(QDir().mkpath(f.State().Folders.TempFolder));
    // The token is asked once the item of the multi-selection's CAD button is clicked.
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&answer] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            dialog->setTextValue(QStringLiteral("my token"));
            dialog->accept();
        }
    });
    answer.start();
    auto* cadMulti = f.Find<QToolButton>("BtnCADMulti");
    QVERIFY(cadMulti->isVisible());
    QVERIFY(ClickItemOfOpenedMenu([cadMulti] { QTest::mouseClick(cadMulti, Qt::LeftButton); },
                                  QStringLiteral("MenuItemEPLANDXF")));
    QVERIFY(!answer.isActive());
    QCOMPARE(f.State().EplanToken, QStringLiteral("my token"));
    QCOMPARE(launcher->calls.size(), 2);
    QVERIFY2(launcher->calls[0].endsWith("EplanDataPortalAPI.exe //Token -my token /Methode -GetDXF /Parts -100001;"),
             qPrintable(launcher->calls[0]));
    QCOMPARE(launcher->calls[1], "file:" + f.State().Folders.TempFolder);
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(TestMainFormTools)
#include "tst_main_form_tools.moc"
