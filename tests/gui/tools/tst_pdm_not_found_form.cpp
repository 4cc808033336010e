/*
 * Tests the form shown when no PartDataManager installation is found, and a small form that asks
 * for a drill template. The main test picks a folder in the form's folder dialog, then checks the
 * reported messages and what reached the hive file, reading it through a new registry object.
 * Error messages go to a sink that collects them in a list. Dialogs block their caller, so the
 * answers are queued on a timer before the call that opens them.
 */
#include "core/tools/cad_installation.h"
#include "gui/controls/error_report.h"
#include "gui/controls/lnk_label.h"
#include "gui/controls/titled_message_box.h"
#include "gui/tools/drill_temp_form.h"
#include "gui/tools/pdm_not_found_form.h"
#include "support/panel_state.h"
#include "support/recording_launcher.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Picks `folder` in the folder dialog the form opens, through the dialog's own widgets; an
// empty folder cancels it. Reports the dialog's title, button label and width as shown.
void PickWhenAsked(TPDMNotFoundForm& form, const QString& folder, QString* title, QString* acceptLabel,
                   int* width) {
    // Has to be called before the click that opens the dialog, as the timer fires inside the
    // dialog's event loop. The three output pointers are written at that moment, so their targets
    // must outlive it.
    QTimer::singleShot(0, &form, [&form, folder, title, acceptLabel, width] {
        auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("FolderDialog"));
        QVERIFY(dialog);
        *title = dialog->windowTitle();
        *acceptLabel = dialog->labelText(QFileDialog::Accept);
        *width = dialog->frameGeometry().width();
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        dialog->selectFile(folder);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
}

} // namespace

class TestPdmNotFoundForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, not just once per test function, so messages of one row cannot
    // leak into the next.
    void init() {
        messages.clear();
        SetErrorSink([this](QWidget*, const QString& m) { messages << m; });
    }
    // Also runs after a failed row. The sink holds a pointer to this object and must not stay
    // installed beyond the test.
    void cleanup() { SetErrorSink({}); }
    void texts();
    void pickedFolder_data();
    void pickedFolder();
    void drillTemplateKeepsItsChoice();

private:
    QStringList messages;
};

void TestPdmNotFoundForm::texts() {
    PanelState p;
    auto* launcher = new RecordingLauncher;
    // The state takes ownership; the raw pointer is kept only to read the recorded calls and is
    // valid as long as p keeps this launcher.
    p.state.Launch.reset(launcher);
    TPDMNotFoundForm form(p.state, nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("No valid installation of PartDataManager found."));
    auto* ftp = form.findChild<TLnkLabel*>(QStringLiteral("Label_FTPServer"));
    QCOMPARE(ftp->text(), QStringLiteral("Kavlo FTP server"));
    ftp->Click();
    // Comparing the whole list also proves that the click launched exactly one thing.
    QCOMPARE(launcher->calls, QStringList{"url:" + p.state.Services().FileServer +
                                          "Public/RIRIDUZAD/SOFTWARE_SERVICE/CAD_Tools/Kavlo_PARTdataManager/"});
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void TestPdmNotFoundForm::pickedFolder_data() {
    // The value steers the branches of the test below: what the folder contains, where the hive
    // lies and which outcome is expected.
    QTest::addColumn<QString>("case_");
    QTest::newRow("no CadStatus.ini") << "missing";
    QTest::newRow("with CadStatus.ini") << "found";
    // A file that names no version is taken as the default version, as one without the value.
    QTest::newRow("CadStatus.ini with an empty version") << "empty version";
    QTest::newRow("hive cannot be written") << "unwritable";
    // The folder's name holds a line break, which the hive's file cannot carry: neither value is
    // written, and the installation recorded before stays.
    QTest::newRow("folder name the hive cannot carry") << "unstorable";
    QTest::newRow("cancelled") << "cancel";
}

void TestPdmNotFoundForm::pickedFolder() {
    QFETCH(QString, case_);
    PanelState p;
    QTemporaryDir dir;
    const QString install =
        dir.filePath(case_ == "unstorable" ? QStringLiteral("PD\nM") : QStringLiteral("PDM"));
    QVERIFY(QDir().mkpath(install));
    if (case_ == "empty version")
        QVERIFY(WriteFile(install + "/CadStatus.ini", "[CadSetup]\r\nVersion=\r\n"));
    else if (case_ != "missing")
        QVERIFY(WriteFile(install + "/CadStatus.ini", "[CadSetup]\r\nVersion=2024\r\n"));
    // The settings folder does not exist yet, so a successful write has to create it as well.
    QString hive = dir.filePath(QStringLiteral("settings/ToolRegistry.ini"));
    if (case_ == "unwritable") {
        // A plain file stands where the hive's folder would have to be. The write therefore fails
        // whatever rights the user running the test has.
        QVERIFY(WriteFile(dir.filePath("blocked"), "x"));
        hive = dir.filePath(QStringLiteral("blocked/ToolRegistry.ini"));
    }
    const QString earlier = dir.filePath(QStringLiteral("earlier"));
    // Records an earlier installation as the registry lays it out: Version holds 2022, and the key
    // ending in \2022 holds its InstallDir. Both must survive the refused write.
    if (case_ == "unstorable") {
        HiveFileToolRegistry before(hive);
        QVERIFY(before.WriteText(CadRegistryKey, QStringLiteral("Version"), QStringLiteral("2022"), nullptr));
        QVERIFY(before.WriteText(CadRegistryKey + "\\2022", QStringLiteral("InstallDir"), earlier, nullptr));
    }
    const QByteArray hiveBefore = ReadFile(hive);
    p.state.Registry = std::make_unique<HiveFileToolRegistry>(hive);
    TPDMNotFoundForm form(p.state, nullptr);
    form.show();
    QString title, accept;
    int width = 0;
    // Queued first, because Click() returns only once the folder dialog has closed.
    PickWhenAsked(form, case_ == "cancel" ? QString() : install, &title, &accept, &width);
    form.findChild<TLnkLabel*>(QStringLiteral("LabelFindPDMInstallation"))->Click();
    QCOMPARE(title, QStringLiteral("Select your PARTdataManager Directory (containing subfolders \\eula, \\software "
                                   "and \\data)"));
    QCOMPARE(accept, QStringLiteral("Choose this directory"));
    // As wide as its long title needs, so that the title bar shows it whole.
    const int needed = std::min(TitleFittingWidth(title), form.screen()->availableGeometry().width());
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    // Holds for every row: the form closes after a cancel or an error too.
    QVERIFY(!form.isVisible());

    // A new object on the same file sees what was really written, not what the form's registry may
    // hold in memory.
    const HiveFileToolRegistry next(hive);
    const auto version = next.ReadText(RegistryRoot::CurrentUser, CadRegistryKey, QStringLiteral("Version"));
    if (case_ == "found" || case_ == "empty version") {
        // An empty Version= falls back to 2022, so InstallDir is expected under the key ending in
        // \2022; with Version=2024 it is the one ending in \2024.
        const QString written = case_ == "found" ? QStringLiteral("2024") : QStringLiteral("2022");
        QCOMPARE(messages, QStringList{"Sucessfully connected PARTdataManager with Zembrix. Please restart Zembrix "
                                       "to finalize."});
        QCOMPARE(version, std::optional<QString>(written));
        QCOMPARE(next.ReadText(RegistryRoot::CurrentUser, CadRegistryKey + "\\" + written,
                               QStringLiteral("InstallDir")),
                 std::optional<QString>(install));
        return;
    }
    if (case_ == "unstorable") {
        QVERIFY2(messages.size() == 1 && messages[0].contains("cannot be stored"),
                 qPrintable(messages.join('|')));
        // Compared byte for byte, so a half-done write, such as a new Version without its
        // InstallDir, would be noticed.
        QCOMPARE(ReadFile(hive), hiveBefore);
        QCOMPARE(version, std::optional<QString>(QStringLiteral("2022")));
        QCOMPARE(
            next.ReadText(RegistryRoot::CurrentUser, CadRegistryKey + "\\2022", QStringLiteral("InstallDir")),
            std::optional<QString>(earlier));
        return;
    }
    // Left here are the missing, unwritable and cancelled rows, none of which may record a
    // version.
    QVERIFY(!version);
    if (case_ == "missing")
        QCOMPARE(messages, QStringList{"The file >CadStatus.ini< cannot be found in the directory " + install});
    else if (case_ == "unwritable")
        QVERIFY2(messages.size() == 1 && messages[0].contains("ToolRegistry.ini") && !messages[0].contains("Sucess"),
                 qPrintable(messages.join('|')));
    else
        QVERIFY(messages.isEmpty());
}

void TestPdmNotFoundForm::drillTemplateKeepsItsChoice() {
    TDrillTempForm form(nullptr);
    bool drill = true;
    // Clicking the picture selects the drill template, and OK makes Ask() return true.
    QTimer::singleShot(0, &form, [&form] {
        QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    QVERIFY(form.Ask(drill));
    QVERIFY(drill);
    // Cancelled the next time: the choice stays.
    QTimer::singleShot(0, &form, [&form] {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    // The same form is asked again, because the choice lives in its radio buttons. Cancel returns
    // false and must leave them as they were.
    QVERIFY(!form.Ask(drill));
    QVERIFY(form.findChild<QRadioButton*>(QStringLiteral("CBDrillTemplate"))->isChecked());
}

QTEST_MAIN(TestPdmNotFoundForm)
#include "tst_pdm_not_found_form.moc"
