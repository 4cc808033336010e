#include "core/platform/tool_registry.h"
#include "core/settings/value_table.h"
#include "core/tools/cad_installation.h"
#include "core/tools/installed_tools.h"
#include "gui/tools/pdm_not_found_form.h"
#include "gui/tools/tools_panel.h"
#include "support/main_form_fixture.h"
#include "support/recording_launcher.h"

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QAbstractButton>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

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

} // namespace

class TestMainFormTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingInstalled();
    void installedToolsShowTheirButtons();
    void localCadStartsTheAssistantWithItsEnvironment();
    void trackingAppGetsTheRowsPartNumber();
    void quickStartFailedStartKeepsTheWindow();
    void quickStartCloseKeepsTheSession();
};

void TestMainFormTools::nothingInstalled() {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm f({}, [&](TMainForm& form) { launcher = UseRecorder(form); });
    QVERIFY(f.Start());
    QVERIFY(f.Find("ButtonAdd2Kelmora")->isHidden());
    QVERIFY(f.Find("BtnCADCompare")->isHidden());
    QVERIFY(f.form->SearchProduct(QStringLiteral("100001"), true, false));
    f.form->BtnLocalCADClick(false);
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

QTEST_MAIN(TestMainFormTools)
#include "tst_main_form_tools.moc"
