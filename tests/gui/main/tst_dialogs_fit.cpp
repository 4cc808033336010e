// The dialogs lay out so that their texts fit in every translated language: each dialog is
// opened as the window opens it, under English and the five translated languages, and every
// shown label, button, check box and group title is as wide as its text needs, no two controls
// lie over each other and the dialog stays inside the screen.
#include "core/platform/tool_registry.h"
#include "core/state/shown_product.h"
#include "core/tools/installed_tools.h"
#include "gui/details/document_commands.h"
#include "gui/details/op_instr_form.h"
#include "gui/main/new_version_dialog.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/settings/settings_dialog.h"
#include "gui/tools/drill_temp_form.h"
#include "gui/tools/tools_panel.h"
#include "support/fitting_texts.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace zembrix;
using namespace zembrix::test;

// Opens a dialog; it may block (a modal dialog) or return with the dialog shown.
using Opener = std::function<void(StartedMainForm&)>;
Q_DECLARE_METATYPE(Opener)

namespace {

// English (GB) and the translated languages: German, Spanish, French, Italian, Chinese.
constexpr int Languages[] = {10, 4, 19, 28, 37, 61};

// Runs `open` and checks the shown top-level widget named `name` once it is there; it is then
// closed. The faults found, each with the dialog's name; "not opened" when it never showed.
QStringList CheckWhenOpen(StartedMainForm& started, const QString& name, const Opener& open) {
    QStringList faults;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != name || !top->isVisible())
                continue;
            poll.stop();
            seen = true;
            QApplication::processEvents();
            faults << CutTexts(*top) << OverlappingControls(*top);
            const QRect screen = top->screen()->availableGeometry();
            if (top->frameGeometry().width() > screen.width() || top->frameGeometry().height() > screen.height())
                faults << QStringLiteral("larger than the screen");
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
            else
                top->close();
            return;
        }
    });
    poll.start();
    open(started);
    for (int waited = 0; poll.isActive() && waited < 5000; waited += 20)
        QTest::qWait(20);
    if (!seen)
        faults << QStringLiteral("not opened");
    return faults;
}

void SelectRows(StartedMainForm& started, int count) {
    ShownProduct& shown = started.form->Shown();
    TProductListModel& model = shown.Model();
    shown.Select(model.Node(model.index(0, 0)));
    for (int r = 1; r < count; ++r)
        shown.Selection().select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    started.form->ShowProductDetails(false);
    QApplication::setActiveWindow(started.form.get());
    started.Find(QStringLiteral("ProductList"))->setFocus();
}

// The list's first two rows selected as a user does, a click and a Ctrl-click: the
// multi-selection view shows them with its tool bar, whose copy button opens the table dialog.
void SelectTwoRowsAndCopyAll(StartedMainForm& started) {
    auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
    const QAbstractItemModel* model = list->model();
    QApplication::setActiveWindow(started.form.get());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0, 1)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(model->index(1, 1)).center());
    ClickToolButton(started.Find<QToolButton>(QStringLiteral("BtnCopyAllMulti")));
}

// The shown product has documents in three languages in the local archive: the manual button
// lists them (in its bar or in the bar's overflow).
void OpInstrDocumentsOfShownProduct(StartedMainForm& started) {
    LocalArchives& archives = started.State().Archives;
    archives.HasOpInstrArchive = true;
    archives.OpInstrDocIds =
        TCatalogueColumn(QStringList{started.State().Details.LabelPartNo + QStringLiteral(";5")});
    archives.OpInstrFiles =
        TCatalogueColumn(QStringList{"ID;FILE;LANG;T1;T2;KIND", "", "5;de.pdf;de;Ventil;A;88",
                                     "5;en.pdf;en;Valve;B;88", "5;zh.pdf;zh;阀;C;91"});
}

// The parts-list window shown with two lines in list 1.
TPartListForm* PartsListWithLines(StartedMainForm& started) {
    TPartListForm* window = started.form->PartListForm();
    if (window->ListView(1)->model()->rowCount() == 0)
        for (const char* partNo : {"100001", "300006"}) {
            started.form->SearchProduct(QString::fromLatin1(partNo), true, false);
            QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
        }
    window->show();
    return window;
}

// The window every dialog of these tests opens from: its web site is the test server, which
// announces a newer version; beside the program the demo customer files (their columns, filters
// and search keys); the catalogue-exchange tool is installed.
struct DialogScene {
    explicit DialogScene(TestHttpServer& server)
        : started({}, [&server](TMainForm& form) {
              const QString folder = form.State().System.ProgramFolder();
              const QDir demo(QStringLiteral(ZEMBRIX_CUSTOMER_DEMO));
              for (const QString& name : demo.entryList(QDir::Files))
                  QFile::copy(demo.filePath(name), folder + name);
              WriteFile(folder + QStringLiteral("xkxb/xKXBServer.exe"), "x");
              auto registry = std::make_unique<MemoryToolRegistry>();
              registry->Set(RegistryRoot::CurrentUser, CatalogueExchangeRegistryKey,
                            QStringLiteral("BinDirectory"), folder + QStringLiteral("xkxb"));
              form.State().Registry = std::move(registry);
              WriteFile(folder + QStringLiteral("AdditionalSettings.txt"),
                        "[Services]\r\nWebSite=" + server.Url(QStringLiteral("/")).toUtf8() +
                            "\r\nSoftwareId=sw-1\r\nDownloadId=dl-1\r\n");
          }) {
        server.SetResponse(
            CannedResponse::Ok("<?xml version=\"1.0\"?>\r\n<versions>\r\n  <software>\r\n"
                               "    <versionId>2099.01</versionId>\r\n  </software>\r\n</versions>\r\n",
                               "text/xml"));
    }
    StartedMainForm started;
};

} // namespace

class TestDialogsFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsFitInEveryLanguage_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<Opener>("open");
        QTest::newRow("copy all") << QStringLiteral("TExportFormMulit")
                                  << Opener([](StartedMainForm& s) { SelectTwoRowsAndCopyAll(s); });
        QTest::newRow("parts list copy all")
            << QStringLiteral("ExportForm") << Opener([](StartedMainForm& s) {
                   ClickToolButton(
                       PartsListWithLines(s)->findChild<QToolButton*>(QStringLiteral("Copy_Image")));
               });
        QTest::newRow("parts list workbook")
            << QStringLiteral("ExportForm") << Opener([](StartedMainForm& s) {
                   ClickToolButton(
                       PartsListWithLines(s)->findChild<QToolButton*>(QStringLiteral("ExcelRun")));
               });
        QTest::newRow("line edit") << QStringLiteral("PartsListEditForm") << Opener([](StartedMainForm& s) {
            TListView* view = PartsListWithLines(s)->ListView(1);
            view->SelectOnly(0);
            const QRect cell = view->visualRect(view->model()->index(0, 2));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        });
        QTest::newRow("operating instructions")
            << QStringLiteral("FormOpInstr") << Opener([](StartedMainForm& s) {
                   SelectRows(s, 1);
                   OpInstrDocumentsOfShownProduct(s);
                   ClickToolButton(s.Find<QToolButton>(QStringLiteral("BtnUserManual")));
               });
        QTest::newRow("new version, self-update") << QStringLiteral("NewVersiondialog") << Opener([](StartedMainForm& s) {
            s.form->Settings()->OnlineVersion = QStringLiteral("2999.01");
            s.form->WMUserNewVersion();
        });
        QTest::newRow("new version, by hand") << QStringLiteral("NewVersiondialog") << Opener([](StartedMainForm& s) {
            s.form->Settings()->OnlineVersion = QStringLiteral("2999.01");
            s.form->WMUserNewVersion();
            s.form->NewVersionDialog()->Prepare(s.system.programFolder, QStringLiteral("2025.02"),
                                                QStringLiteral("2999.01"), false);
        });
        QTest::newRow("drill") << QStringLiteral("TDrillTempForm") << Opener([](StartedMainForm& s) {
            bool drill = false;
            s.form->Tools().DrillTempForm()->Ask(drill);
        });
    }
    void textsFitInEveryLanguage() {
        QFETCH(QString, dialog);
        QFETCH(Opener, open);
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* language = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QStringList faults;
        for (int index : Languages) {
            QVERIFY(ChooseInComboList(language, index));
            QCOMPARE(started.form->LanguageIndex(), index);
            for (const QString& fault : CheckWhenOpen(started, dialog, open))
                faults << QStringLiteral("%1 %2: %3").arg(dialog).arg(index).arg(fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
    // The dialogs fit the screen's work area. On a screen with room (the suite's unscaled run) a
    // dialog takes the size its contents ask for and shows no scroll bar; on a smaller one (the
    // offscreen screen at a scale factor of 2, a scaled run under a window manager) it lies
    // inside the work area, and its OK button, scrolled into view, takes a click.
    void dialogsFitTheScreen_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("ok");
        // The size the dialog is given; none where it takes its contents' size.
        QTest::addColumn<QSize>("designed");
        QTest::newRow("settings") << QStringLiteral("TSettings") << Opener([](StartedMainForm& s) {
            ClickShownButton(s.Find<QToolButton>(QStringLiteral("BtnSettings")));
        }) << QStringLiteral("ButtonOK")
                                  << QSize();
        QTest::newRow("parts list copy all")
            << QStringLiteral("ExportForm") << Opener([](StartedMainForm& s) {
                   ClickToolButton(
                       PartsListWithLines(s)->findChild<QToolButton*>(QStringLiteral("Copy_Image")));
               })
            << QStringLiteral("ButtonExportOK") << QSize();
        QTest::newRow("copy all") << QStringLiteral("TExportFormMulit")
                                  << Opener([](StartedMainForm& s) { SelectTwoRowsAndCopyAll(s); })
                                  << QStringLiteral("ButtonOK") << QSize();
        QTest::newRow("line edit") << QStringLiteral("PartsListEditForm") << Opener([](StartedMainForm& s) {
            TListView* view = PartsListWithLines(s)->ListView(1);
            view->SelectOnly(0);
            const QRect cell = view->visualRect(view->model()->index(0, 2));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        }) << QStringLiteral("ButtonOK")
                                   << QSize(532, 211);
        QTest::newRow("delete all") << QStringLiteral("PartsListFormDeleteAllItems")
                                    << Opener([](StartedMainForm& s) {
                                           ClickToolButton(PartsListWithLines(s)->findChild<QToolButton*>(
                                               QStringLiteral("DelAll")));
                                       })
                                    << QStringLiteral("ButtonOK") << QSize(693, 243);
        QTest::newRow("quick add") << QStringLiteral("QuickAddForm") << Opener([](StartedMainForm& s) {
            ClickToolButton(PartsListWithLines(s)->findChild<QToolButton*>(QStringLiteral("QuickAddButton")));
        }) << QStringLiteral("ButtonAdd")
                                   << QSize(640, 560);
        QTest::newRow("operating instructions")
            << QStringLiteral("FormOpInstr") << Opener([](StartedMainForm& s) {
                   SelectRows(s, 1);
                   OpInstrDocumentsOfShownProduct(s);
                   ClickToolButton(s.Find<QToolButton>(QStringLiteral("BtnUserManual")));
               })
            << QStringLiteral("ButtonClose") << QSize(850, 365);
        // The settings dialog's check finds the newer version the test server announces.
        QTest::newRow("new version") << QStringLiteral("NewVersiondialog") << Opener([](StartedMainForm& s) {
            TSettings* settings = s.form->Settings();
            WithDialogOpened(
                settings, [&s] { ClickShownButton(s.Find<QToolButton>(QStringLiteral("BtnSettings"))); },
                [settings] {
                    ClickShownButton(
                        settings->findChild<QPushButton*>(QStringLiteral("ButtonCheckforNewVersion")));
                });
        }) << QStringLiteral("Button3")
                                     << QSize();
        QTest::newRow("search key") << QStringLiteral("Add2AdditionalSearchKeyForm")
                                    << Opener([](StartedMainForm& s) {
                                           SelectRows(s, 1);
                                           ClickShownButton(
                                               s.Find<QToolButton>(QStringLiteral("BtnAddToAddSearchKey")));
                                       })
                                    << QStringLiteral("ButtonCancel") << QSize();
        QTest::newRow("xkxb import") << QStringLiteral("xKXBImportExport") << Opener([](StartedMainForm& s) {
            ClickToolButton(
                PartsListWithLines(s)->findChild<QToolButton*>(QStringLiteral("Import_From_xKXB")));
        }) << QStringLiteral("ButtonOK")
                                     << QSize();
        // The CAD button's "CAD local" without a part-data manager installed.
        QTest::newRow("no part-data manager")
            << QStringLiteral("TPDMNotFoundForm") << Opener([](StartedMainForm& s) {
                   SelectRows(s, 1);
                   ClickItemOfOpenedMenu(
                       [&s] {
                           QTest::mouseClick(s.Find<QToolButton>(QStringLiteral("BtnCAD")), Qt::LeftButton);
                       },
                       QStringLiteral("MenuItemCADLocal"));
               })
            << QStringLiteral("BtnClose") << QSize();
    }
    void dialogsFitTheScreen() {
        QFETCH(QString, dialog);
        QFETCH(Opener, open);
        QFETCH(QString, ok);
        QFETCH(QSize, designed);
        TestHttpServer server;
        DialogScene scene(server);
        StartedMainForm& started = scene.started;
        QVERIFY(started.Start());
        QDialog* shown = nullptr;
        bool modal = false;
        int result = QDialog::Rejected;
        int clicks = 0;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == dialog && top->isVisible())
                    shown = qobject_cast<QDialog*>(top);
            if (!shown)
                return;
            poll.stop();
            modal = shown->isModal();
            // A failed check leaves the dialog: it is closed still.
            const auto closed = qScopeGuard([&] {
                if (shown->isVisible())
                    shown->reject();
            });
            // The window manager frames and places the dialog once it shows.
            const QRect area = shown->screen()->availableGeometry();
            const auto placed = [shown, area] {
                QString text;
                QDebug(&text) << "dialog" << shown->frameGeometry() << "work area" << area;
                return text;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(area.contains(shown->frameGeometry()), qPrintable(placed()), 2000);
            const QRect frame = shown->frameGeometry();
            auto* okButton = shown->findChild<QPushButton*>(ok);
            QVERIFY(okButton);
            auto* scroller = shown->findChild<QScrollArea*>();
            const QWidget* contents = scroller && scroller->widget() ? scroller->widget() : shown;
            // The size the dialog has on a screen with room: its contents' own size, or the
            // size it is given, as far as its contents let it be that small.
            const QSize asked =
                designed.isValid() ? designed.expandedTo(contents->minimumSizeHint()) : contents->sizeHint();
            const QSize room = area.size() - (frame.size() - shown->size());
            if (asked.width() <= room.width() && asked.height() <= room.height()) {
                // Room enough: the dialog as large as before, without scroll bars.
                QCOMPARE(shown->size(), asked);
                if (scroller) {
                    QVERIFY(!scroller->verticalScrollBar()->isVisible());
                    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
                }
            }
            // What the dialog draws of the button: inside the scrolled area, if there is one.
            const auto drawn = [okButton, scroller, shown] {
                const QWidget* view = scroller ? scroller->viewport() : shown;
                return view->rect().contains(QRect(okButton->mapTo(view, QPoint(0, 0)), okButton->size()));
            };
            if (!drawn() && scroller) {
                // The user drags the dialog's scroll bars to their ends.
                scroller->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                scroller->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                QApplication::processEvents();
            }
            QVERIFY(drawn());
            QObject::connect(okButton, &QPushButton::clicked, [&clicks] { ++clicks; });
            QVERIFY(ClickShownButton(okButton));
            result = shown->result();
        });
        StartAndAwait(poll, [&] { open(started); });
        QVERIFY(shown);
        QCOMPARE(clicks, 1);
        // A modal dialog's OK (not its Cancel) is its answer; each closes the dialog.
        if (modal && ok != QLatin1String("ButtonCancel"))
            QVERIFY(result != QDialog::Rejected);
        QVERIFY(!shown->isVisible());
    }

    // From the keyboard each dialog is a row of its controls: it opens with the focus on one of
    // them, and Tab walks only through controls it draws, never resting on the area that scrolls
    // them (a stop that shows nothing, where typed keys went nowhere).
    void tabStopsAreTheDialogsControls_data() { dialogsFitTheScreen_data(); }
    void tabStopsAreTheDialogsControls() {
        QFETCH(QString, dialog);
        QFETCH(Opener, open);
        TestHttpServer server;
        DialogScene scene(server);
        QVERIFY(scene.started.Start());
        QDialog* shown = nullptr;
        QStringList stops;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == dialog && top->isVisible() && top == QApplication::activeWindow())
                    shown = qobject_cast<QDialog*>(top);
            if (!shown)
                return;
            poll.stop();
            const auto name = [shown] {
                const QWidget* focus = QApplication::focusWidget();
                if (!focus || !shown->isAncestorOf(focus))
                    return QStringLiteral("(outside the dialog)");
                if (qobject_cast<const QScrollArea*>(focus))
                    return QStringLiteral("(the scrolled area)");
                return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                                     : focus->objectName();
            };
            stops << name();
            for (int i = 0; i < 60; ++i) {
                QTest::keyClick(shown->windowHandle(), Qt::Key_Tab);
                stops << name();
            }
            shown->reject();
        });
        StartAndAwait(poll, [&] { open(scene.started); });
        QVERIFY(shown);
        QVERIFY2(!stops.contains(QStringLiteral("(the scrolled area)")) &&
                     !stops.contains(QStringLiteral("(outside the dialog)")),
                 qPrintable(stops.join(u' ')));
    }
};

QTEST_MAIN(TestDialogsFit)
#include "tst_dialogs_fit.moc"
