// The stall watch, driven through the real application object: a command that holds the GUI
// thread and a command that waits on a slow local server with user input held back are each
// reported with the command's name and the GUI thread's stack; the start of the main window and
// a search in it are not.
#include "core/catalogue/result_list_rules.h"
#include "core/details/local_archive.h"
#include "core/partslist/parts_list_file.h"
#include "core/partslist/parts_list_working_state.h"
#include "core/platform/file_writing.h"
#include "core/platform/stall_watch.h"
#include "core/services/http_client.h"
#include "gui/controls/error_report.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/controls/watched_application.h"
#include "gui/customer/search_key_dialog.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/file_dialog_answer.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/pim_answers.h"
#include "support/recording_launcher.h"
#include "support/slow_disk.h"
#include "support/test_http_server.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// The colour drawn at the middle of a picture label, and whether it is the red of the test's
// photos.
QColor DrawnCentre(QWidget* label) {
    return label->grab().toImage().pixelColor(label->width() / 2, label->height() / 2);
}
bool IsRed(const QColor& colour) {
    return colour.red() > 150 && colour.green() < 110 && colour.blue() < 110;
}

// The threshold of the end-to-end runs: the sanitizers slow the GUI thread about five times.
std::chrono::milliseconds WatchThreshold() {
#ifdef ZEMBRIX_SANITIZED
    return 1000ms;
#else
    return 200ms;
#endif
}

// Waits twice the threshold, so that a stall still under way is noted too, and fails the test
// with every stall the watch reported.
#define VERIFY_NO_STALL()                                                                                    \
    do {                                                                                                     \
        QTest::qWait(int(WatchThreshold().count()) * 2);                                                     \
        QVERIFY2(stall_watch::Reports().isEmpty(),                                                           \
                 qPrintable(stall_watch::Reports().join(QLatin1Char('\n'))));                                \
    } while (false)

// Waits until the watch has noted `count` ended stalls, serving events meanwhile.
bool WaitForReports(int count) {
    QElapsedTimer clock;
    clock.start();
    while (stall_watch::Reports().size() < count && clock.elapsed() < 5000)
        QTest::qWait(20);
    return stall_watch::Reports().size() >= count;
}

// The length a report gives its stall, in milliseconds; -1 when it gives none.
int ReportedLength(const QString& report) {
    static const QRegularExpression length(QStringLiteral("^Stall of (\\d+) ms"));
    const auto match = length.match(report);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A customer's data file: its settings, then `count` lines of the section, each made by `line`.
QByteArray CustomerFile(const QString& settings, const QString& section, int count,
                        const std::function<QString(int)>& line) {
    QString text = QStringLiteral("[Settings]\r\n") + settings + QStringLiteral("\r\n[") + section +
                   QStringLiteral("]\r\n");
    for (int i = 0; i < count; ++i)
        text += line(i) + QStringLiteral("\r\n");
    return text.toUtf8();
}

// Lists 1 to `lists` of `count` lines each in their own files, as a close leaves them; with
// `everyColumn`, each line holds a text in every column a list's file keeps.
void StoreLongPartsLists(SettingsStore& store, const QStringList& partNos, int lists, int count,
                         bool everyColumn = false) {
    for (int n = 1; n <= lists; ++n) {
        PartsListContent list;
        for (int i = 0; i < count; ++i) {
            PartsListLine line;
            line.caption = QString::number(1 + (i + n) % 20);
            line.Column(PartsListColumns::ColPartNo) = partNos[(i * 7 + n) % partNos.size()];
            line.Column(PartsListColumns::ColDesignation) = QStringLiteral("XXX");
            if (everyColumn) {
                namespace PLC = PartsListColumns;
                for (const PartsListColumn column : {PLC::ColType, PLC::ColID1, PLC::ColID2, PLC::ColStroke,
                                                     PLC::ColRemarks, PLC::ColCustPartNo})
                    line.Column(column) = QStringLiteral("%1-%2").arg(int(column)).arg(i);
                line.Column(PLC::ColPU) = QStringLiteral("10");
                line.onlineLinks.Link = QStringLiteral("https://example.invalid/%1").arg(i);
            }
            list.lines.append(line);
        }
        WritePartsListOwnFile(store.FilePath(), n, list);
        WriteSetting(store, Setting::PartsListInFile, n, true);
    }
}

// Whether the area of the image holds text: pixels that stand out from its background (the
// colour of its top left corner).
bool HoldsText(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    const int background = qGray(image.pixel(inside.topLeft()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 100)
                return true;
    return false;
}

// The window with a datasheet service that answers one quick datasheet of 8,500 features (an
// answer of 3.4 MB) and fails every later request; `prepare` readies the window further.
// A started main window whose list 1 holds `count` lines of the catalogue's part numbers, the
// parts-list window shown.
struct LongListWindow {
    StartedMainForm started;
    TPartListForm* window = nullptr;
    TListView* view = nullptr;

    explicit LongListWindow(int count, bool everyColumn = false)
        : started([count, everyColumn](SettingsStore& store) {
              StoreLongPartsLists(store, LoadedFixtureCatalogue().PartNoList.Lines().mid(1), 1, count,
                                  everyColumn);
          }) {}
    bool Start() {
        if (!started.Start() || !started.ShowPartsList())
            return false;
        window = started.form->PartListForm();
        view = window->ListView(1);
        return true;
    }
    // A click on line `row` (0-based) of list 1.
    void ClickLine(int row) const {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 1)).center());
    }
};

struct LargeQuickDatasheetWindow {
    TestHttpServer server;
    StartedMainForm started;

    explicit LargeQuickDatasheetWindow(const std::function<void(TMainForm&)>& prepare = {})
        : started({}, [this, prepare](TMainForm& form) {
              QVERIFY(
                  WriteFile(form.State().System.ProgramFolder() + QStringLiteral("AdditionalSettings.txt"),
                            "[Services]\r\nApiGateway=" + server.Url(QStringLiteral("/")).toUtf8() + "\r\n"));
              if (prepare)
                  prepare(form);
          }) {
        server.SetResponse(CannedResponse::Status(500, "Internal Server Error"));
        server.QueueResponse(CannedResponse::Ok(TopFeatures(8500)));
        server.QueueResponse(CannedResponse::Ok(Attributes(8500)));
    }
    // A click on the row of product 100001, which the details then show.
    void ClickProductRow() const {
        auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
        QVERIFY(list);
        const QModelIndex row = started.State().ListModel.IndexOf(
            started.State().Products.FindNodeByPartNo(QStringLiteral("100001")), ColType);
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    }
};

// A line of quantity 1 of the product with that part number added to list 1 as a user adds it:
// the product shown, the main window's add button clicked.
void AddShownProduct(StartedMainForm& started, const QString& partNo) {
    QVERIFY(started.form->SearchProduct(partNo, true, false));
    QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
}

} // namespace

class TestStallWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { stall_watch::Stop(); }

    void commandThatHoldsTheGuiThread_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    void commandThatHoldsTheGuiThread() {
        QFETCH(bool, fromMenu);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton(QStringLiteral("Sleep"), &window);
        button->setObjectName(QStringLiteral("ButtonSleep"));
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [] { QThread::msleep(500); });
        QMenu menu(&window);
        QAction* action = menu.addAction(QStringLiteral("&Sleep"));
        action->setObjectName(QStringLiteral("ActionSleep"));
        QObject::connect(action, &QAction::triggered, [] { QThread::msleep(500); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        stall_watch::Start(200ms);
        QTest::qWait(100);
        if (fromMenu) {
            menu.popup(window.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(WaitForReports(1));
        const QStringList reports = stall_watch::Reports();
        QCOMPARE(reports.size(), 1);
        const QString name = fromMenu ? QStringLiteral("ActionSleep") : QStringLiteral("ButtonSleep");
        QVERIFY2(reports.first().contains(QStringLiteral("in the command \"%1\"").arg(name)), qPrintable(reports.first()));
        QVERIFY2(reports.first().contains(QStringLiteral("serving no event")), qPrintable(reports.first()));
        // The length: the whole sleep, not the threshold.
        QVERIFY2(ReportedLength(reports.first()) >= 450, qPrintable(reports.first()));
        // The stack names the frames of the GUI thread (the sleep is in QThread::msleep).
        QVERIFY2(reports.first().contains(QStringLiteral("msleep")), qPrintable(reports.first()));
    }

    // A customer's large data files (keys, messages, a column and products of 50,000 lines each,
    // a product filter of 500,000) and five parts lists of 30,000 lines: the start reads them, restores the
    // lists and gives their lines the designations of its language while the window serves its
    // events.
    void silentOnStartWithLargeCustomerFilesAndLists() {
        constexpr int lines = 50000;
        const QStringList partNos =
            LoadedFixtureCatalogue().PartNoList.Lines().mid(1); // below the column's title
        StartedMainForm started([&](SettingsStore& store) { StoreLongPartsLists(store, partNos, 5, 30000); });
        const QString folder = started.system.ProgramFolder();
        const auto partNo = [&](int i) { return partNos[i % partNos.size()]; };
        QVERIFY(WriteFile(folder + QStringLiteral("AdditionalSearchkey.txt"),
                          CustomerFile(QStringLiteral("AdditionalSearchDescription=Customer no."),
                                       QStringLiteral("Additional_SearchKey"), lines, [&](int i) {
                                           return QStringLiteral("K%1=%2;ID-%1;").arg(i).arg(partNo(i));
                                       })));
        QVERIFY(WriteFile(
            folder + QStringLiteral("AdditionalMessage.txt"),
            CustomerFile({}, QStringLiteral("Additional_Information"), lines, [&](int i) {
                return QStringLiteral("%1=Message %2;https://example.invalid/%2").arg(partNo(i)).arg(i);
            })));
        QVERIFY(WriteFile(folder + QStringLiteral("AdditionalInformation1.txt"),
                          CustomerFile(QStringLiteral("AdditionalInformationDescription=Info"),
                                       QStringLiteral("Additional_Information"), lines, [&](int i) {
                                           return QStringLiteral("%1=Value %2").arg(partNo(i)).arg(i);
                                       })));
        QVERIFY(WriteFile(folder + QStringLiteral("ProductFilter1.txt"),
                          CustomerFile(QStringLiteral("FilterDescriptionShort=Stock"),
                                       QStringLiteral("PartNumbers"), 10 * lines,
                                       [&](int i) { return QString::number(5000000 + i); })));
        QVERIFY(WriteFile(
            folder + QStringLiteral("AdditionalProducts.txt"),
            CustomerFile(QStringLiteral("Description=Own"), QStringLiteral("Additional_Products"), lines,
                         [](int i) { return QStringLiteral("9%1;OWN-%1;Own product %1;;1").arg(i); })));

        stall_watch::Start(WatchThreshold());
        QVERIFY(started.Start());
        VERIFY_NO_STALL();
        QCOMPARE(started.Find<QComboBox>(QStringLiteral("CustNoCB"))->count(), lines);
        // The lines take the designations of the language shown.
        const PartsListContent& first = started.form->PartListForm()->List(1);
        QCOMPARE(first.lines.size(), 30000);
        const TProductNodeData* row =
            started.State().Products.FindProductByPartNo(first.lines[0].Column(PartsListColumns::ColPartNo));
        QVERIFY(row);
        QCOMPARE(first.lines[0].Column(PartsListColumns::ColDesignation), row->Designation);
    }

    // A list of 30,000 lines: a click on its part-number column, confirmed, sorts it, and its
    // "Copy" button copies all its lines, while the window serves its events.
    void silentOnLongListCommands() {
        const QStringList partNos =
            LoadedFixtureCatalogue().PartNoList.Lines().mid(1); // below the column's title
        StartedMainForm started([&](SettingsStore& store) { StoreLongPartsLists(store, partNos, 1, 30000); });
        QVERIFY(started.Start());
        QVERIFY(started.ShowPartsList());
        TPartListForm* window = started.form->PartListForm();
        QHeaderView* header = window->ListView(1)->header();
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        // The question before the sort goes to the test's report, which answers "Yes".
        const ChoiceSink before = SetChoiceSink([](const QStringList&) { return 0; });
        const auto column = PartsListColumns::ColPartNo;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
        SetChoiceSink(before);
        QStringList sorted = partNos;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(window->List(1).lines.first().Column(column), sorted.first());
        QCOMPARE(window->List(1).lines.last().Column(column), sorted.last());

        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->findChild<QPushButton*>(QStringLiteral("ButtonExportOK"))->click();
        });
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("Copy_Image")), Qt::LeftButton);
        // The header's line and the list's.
        QTRY_COMPARE_WITH_TIMEOUT(started.State().ClipText.count(QLatin1Char('\n')), 30001, 30000);
        VERIFY_NO_STALL();
    }

    // A list of 300,000 lines, one line selected: a click on its part-number column's header,
    // confirmed, sorts it by part number (numbers by value) while the window serves its events, a
    // second click sorts it the other way, and the selected line stays selected where it went.
    void silentOnSortingALongList() {
        LongListWindow shown(300000);
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        TListView* view = shown.view;
        shown.ClickLine(1);
        const PartsListLine chosen = window->List(1).lines[1];
        QHeaderView* header = view->header();
        const auto column = PartsListColumns::ColPartNo;
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        // The question before each sort goes to the test's report, which answers "Yes".
        const ChoiceSink before = SetChoiceSink([](const QStringList&) { return 0; });
        const auto guard = qScopeGuard([&] { SetChoiceSink(before); });
        for (const bool descending : {false, true}) {
            stall_watch::Start(WatchThreshold());
            QTest::qWait(100);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            VERIFY_NO_STALL();
            // The test's own reading of every line is no part of the click.
            stall_watch::Stop();
            const QList<PartsListLine>& lines = window->List(1).lines;
            QCOMPARE(lines.size(), 300000);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const int a = lines[i - 1].Column(column).toInt(), b = lines[i].Column(column).toInt();
                if (descending ? a < b : a > b)
                    QFAIL(qPrintable(QStringLiteral("out of order at line %1").arg(i + 1)));
            }
            QCOMPARE(view->SelectedCount(), 1);
            QCOMPARE(lines[view->FirstSelected()], chosen);
        }
    }

    // A list of 300,000 lines whose change the autosave has kept on disk: the autosave keeps no
    // copy of it (it held one until its next start, so that the next click or change copied the
    // whole list and that start let the copy go on the GUI thread, each a stall of a quarter of
    // a second); a click on a line copies nothing even while a copy is held elsewhere (as a
    // file's worker holds one); and another line deleted with Del and the autosave that keeps
    // that change run while the window serves its events.
    void silentOnChangingALongListAfterItsAutosave() {
        LongListWindow shown(300000);
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        TListView* view = shown.view;
        const QString listFile = PartsListOwnFile(shown.started.State().Settings->FilePath(), 1);
        const auto clickLine = [&](int row) {
            shown.ClickLine(row);
            QCOMPARE(window->findChild<QLabel*>(QStringLiteral("LblLineNo"))->text(),
                     QString::number(row + 1));
        };
        // The selected line deleted with Del; back once the autosave has written the list.
        const auto deleteSelected = [&] {
            const QDateTime written = QFileInfo(listFile).lastModified();
            const qsizetype before = window->List(1).lines.size();
            QTest::keyClick(view, Qt::Key_Delete);
            QCOMPARE(window->List(1).lines.size(), before - 1);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(listFile).lastModified() != written, 60000);
            QTest::qWait(500); // the write's end
        };
        clickLine(0);
        deleteSelected();
        QVERIFY2(window->List(1).lines.isDetached(), "the autosave still holds a copy of the list");
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        {
            const QList<PartsListLine> held = window->List(1).lines;
            clickLine(2);
            QVERIFY2(window->List(1).lines.isSharedWith(held), "the click copied the list");
        }
        deleteSelected();
        QCOMPARE(window->List(1).lines.size(), 299998);
        VERIFY_NO_STALL();
    }

    // A list of 300,000 lines changed while the start's autosave writes it: Del on a line takes
    // it out at once, in place, while the window serves its events (the change copied all the
    // lines the write held, a stall of 0.6 s), and the list's file then holds the list as changed.
    void silentOnChangingALongListWhileItsAutosaveWrites() {
        LongListWindow shown(300000, true);
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        const QString listFile = PartsListOwnFile(shown.started.State().Settings->FilePath(), 1);
        const QDir folder = QFileInfo(listFile).dir();
        shown.ClickLine(0);
        const PartsListLine second = window->List(1).lines[1];
        // The write's new file stands beside the list's file until it takes its place.
        QTRY_VERIFY_WITH_TIMEOUT(
            !folder.entryList({QStringLiteral(".PartsList1.ZB+.*")}, QDir::Files | QDir::Hidden).isEmpty(),
            60000);
        // The lines stay where they are in memory: the Del closes them up in place.
        const PartsListLine* const held = window->List(1).lines.constData();
        stall_watch::Start(WatchThreshold());

        QTest::keyClick(shown.view, Qt::Key_Delete);
        QCOMPARE(window->List(1).lines.size(), 299999);
        QCOMPARE(window->List(1).lines.first(), second);
        QVERIFY2(window->List(1).lines.constData() == held, "the Del copied the list's lines");
        QTest::qWait(300);
        VERIFY_NO_STALL();
        stall_watch::Stop(); // the test's reads of the file below take their time
        const auto written = [&] {
            PartsListContent read;
            return LoadPartsListFile(listFile, read, 1, *shown.started.State().Settings).isEmpty() &&
                   read.lines.size() == 299999 &&
                   read.lines.first().Column(PartsListColumns::ColPartNo) ==
                       second.Column(PartsListColumns::ColPartNo);
        };
        QTRY_VERIFY_WITH_TIMEOUT(written(), 60000);
    }

    // A close that cannot write the settings (a folder stands where the file was) with a changed
    // list of 300,000 lines: the list saved elsewhere, in the folder the user picks, is written
    // while the window serves its events, and reads back whole.
    void silentOnSavingALongListElsewhereAtClose() {
        const QStringList partNos = LoadedFixtureCatalogue().PartNoList.Lines().mid(1);
        StartedMainForm started(
            [&](SettingsStore& store) { StoreLongPartsLists(store, partNos, 1, 300000); });
        QVERIFY(started.Start());
        AddShownProduct(started, QStringLiteral("100001"));
        const QString settingsFile = started.State().Settings->FilePath();
        QVERIFY(QFile::rename(settingsFile, settingsFile + QStringLiteral(".kept")));
        QVERIFY(QDir().mkpath(settingsFile));
        const QTemporaryDir folder;
        const ChoiceSink before = SetChoiceSink([](const QStringList& choices) {
            return int(choices.indexOf(QStringLiteral("Save the lists elsewhere...")));
        });
        const auto restore = qScopeGuard([&] { SetChoiceSink(before); });
        const FileDialogAnswer picked(folder.path(), QStringLiteral("&Choose"));
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        started.form->close();
        QVERIFY(picked.Answered());
        VERIFY_NO_STALL();
        stall_watch::Stop(); // the test's own read of the file below takes its time
        const QStringList saved = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        PartsListContent read;
        QCOMPARE(LoadPartsListFile(QDir(folder.path()).filePath(saved.first()), read, 1,
                                   *started.State().Settings),
                 QString());
        QCOMPARE(read.lines.size(), 300001);
    }

    // Every line of a list of 300,000 selected (a click on the first, Shift+End) and copied to
    // list 2 from the list's menu while the window serves its events; list 2 then holds them.
    void silentOnCopyingEveryLineOfALongListToAnother() {
        LongListWindow shown(300000);
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        TListView* view = shown.view;
        shown.ClickLine(0);
        QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(view->SelectedCount(), 300000);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QVERIFY(ChooseFromContextMenu(
            view, QStringList{QStringLiteral("CopyToList"), QStringLiteral("CopyToList2")}));
        QCOMPARE(window->List(2).lines.size(), 300000);
        QCOMPARE(window->List(2).lines.last(), window->List(1).lines.last());
        VERIFY_NO_STALL();
    }

    // Every line of a list of 10,000 selected (a click on the first, Shift+End): "Move Down",
    // "Move to Top" and Del move and delete them while the window serves its events; the moves
    // keep every line selected and the counter shows it.
    void silentOnMovingAndDeletingEveryLineOfALongList() {
        constexpr int lines = 10000;
        LongListWindow shown(lines);
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        TListView* view = shown.view;
        const QString allSelected = QStringLiteral("%1/%1 ").arg(lines);
        const QList<PartsListLine> before = window->List(1).lines;
        shown.ClickLine(0);
        QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
        auto* counter = window->findChild<QLabel*>(QStringLiteral("LblNoOfItemsInPartslist"));
        QCOMPARE(counter->text(), allSelected);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        // Down: each line changes places with the one below it, so the last comes first.
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("BtnSortDown")), Qt::LeftButton);
        QCOMPARE(window->List(1).lines.first(), before.last());
        QCOMPARE(window->List(1).lines[1], before.first());
        QCOMPARE(counter->text(), allSelected);
        // To the top twice over: every line selected, the order stays.
        const QList<PartsListLine> moved = window->List(1).lines;
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SortFirst")), Qt::LeftButton);
        QVERIFY(window->List(1).lines == moved);
        QCOMPARE(counter->text(), allSelected);
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(window->List(1).lines.isEmpty());
        QCOMPARE(counter->text(), QStringLiteral("0/0 "));
        VERIFY_NO_STALL();
    }

    // A list of 300,000 lines, each with a text in every column, let go of at once: all lines but the first
    // selected (a click on the second, Shift+End) and deleted with Del, the list emptied by Ctrl+X and the OK
    // of the dialog that asks which lists to empty, or replaced by a file of one line loaded with the Load
    // button, while the window serves its events. Freeing the lines held it for most of a second in the
    // release build.
    void silentOnLettingGoOfALongList_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("left"); // the part numbers the list holds afterwards
        QTest::newRow("Del") << QStringLiteral("Del") << QStringList{QStringLiteral("first")};
        QTest::newRow("delete all") << QStringLiteral("delete all") << QStringList{};
        QTest::newRow("load") << QStringLiteral("load") << QStringList{QStringLiteral("100001")};
    }
    void silentOnLettingGoOfALongList() {
        QFETCH(QString, how);
        QFETCH(QStringList, left);
        LongListWindow shown(300000, true);
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        TListView* view = shown.view;
        if (left.value(0) == u"first")
            left[0] = window->List(1).lines[0].Column(PartsListColumns::ColPartNo);
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("One.ZB+"));
        PartsListContent one;
        one.lines.append(PartsListLine{QStringLiteral("1"), {QStringLiteral("100001")}, {}});
        QVERIFY(WriteFile(file, PartsListFileBytes(one)));
        shown.ClickLine(1);
        QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(view->SelectedCount(), 299999);
        // The list is no longer shared with the autosave's copy, which the start writes.
        QTRY_VERIFY_WITH_TIMEOUT(window->List(1).lines.isDetached(), 60000);
        // Watched at half the usual threshold: the sanitized build freed these lines in 0.6 to 1.1 s,
        // about the usual threshold itself.
        stall_watch::Start(WatchThreshold() / 2);
        QTest::qWait(100);

        if (how == u"Del") {
            QTest::keyClick(view, Qt::Key_Delete);
        } else if (how == u"delete all") {
            QTimer::singleShot(0, [] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK")),
                                      Qt::LeftButton);
            });
            QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        } else {
            const FileDialogAnswer picked(file, QStringLiteral("&Open"));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("ButtonLoadPL")),
                              Qt::LeftButton);
            QVERIFY(picked.Answered());
        }
        QStringList partNos;
        for (const PartsListLine& line : window->List(1).lines)
            partNos << line.Column(PartsListColumns::ColPartNo);
        QCOMPARE(partNos, left);
        VERIFY_NO_STALL();
    }

    // 5,000 of a customer's products beside 50,000 of its search keys, every row of the result
    // list selected (Ctrl+A) and added to the parts list by the add button: the lines are made
    // while the window serves its events, and a row whose type code is a key's ident code 1
    // takes the first such key (fast-type mode) and the key legend's colour.
    void silentOnAddingEveryResultRowBesideManyCustomerKeys() {
        constexpr int products = 5000;
        constexpr int keys = 50000;
        StartedMainForm started;
        const QString folder = started.system.ProgramFolder();
        QVERIFY(WriteFile(
            folder + QStringLiteral("AdditionalProducts.txt"),
            CustomerFile(QStringLiteral("Description=Own"), QStringLiteral("Additional_Products"), products,
                         [](int i) { return QStringLiteral("9%1;OWN-%1;Own product %1;;1").arg(i); })));
        // Keys of ident codes no row has, and at the end two of the type code OWN-7.
        QVERIFY(WriteFile(folder + QStringLiteral("AdditionalSearchkey.txt"),
                          CustomerFile(QStringLiteral("AdditionalSearchDescription=Customer no."),
                                       QStringLiteral("Additional_SearchKey"), keys, [](int i) {
                                           if (i >= keys - 2)
                                               return QStringLiteral("KEY-%1=97;OWN-7;")
                                                   .arg(QLatin1Char(i == keys - 2 ? 'A' : 'B'));
                                           return QStringLiteral("K%1=9%2;ID-%1;").arg(i).arg(i % products);
                                       })));
        QVERIFY(started.Start());
        QVERIFY(started.State().Customer.Tree.SearchKeyPanelShown);
        started.State().Customer.FastTypeMode = true;
        auto* list = started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        const int rows = int(list->selectionModel()->selectedRows().size());
        QVERIFY(rows > products);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        auto* add = started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList"));
        QVERIFY(add);
        // The left part: the right one opens the button's menu.
        QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(4, add->height() / 2));
        const QList<PartsListLine>& lines = started.form->PartListForm()->List(1).lines;
        QCOMPARE(lines.size(), rows);
        const auto own7 = std::find_if(lines.begin(), lines.end(), [](const PartsListLine& line) {
            return line.Column(PartsListColumns::ColType) == u"OWN-7";
        });
        QVERIFY(own7 != lines.end());
        QCOMPARE(own7->Column(PartsListColumns::ColPartNo), QStringLiteral("KEY-A"));
        QCOMPARE(own7->onlineLinks.Colour, started.State().Customer.SearchKeyFile.BackColour);
        QCOMPARE(own7->onlineLinks.IsCustom, quint8(1));
        VERIFY_NO_STALL();
    }

    // In fast-type mode the part-number column shows each key row's customer key. A file of
    // 20,000 keys, each with an ident code of its own, gives a stroke article 20,000 key rows:
    // sorting the result list by that column (a click on its caption) looks each row's key up
    // while the window serves, and each key row shows its own key at the place the sort gives it.
    void silentOnSortingByCustomerKeysInFastTypeMode() {
        constexpr int keys = 20000;
        StartedMainForm started;
        QVERIFY(WriteFile(
            started.system.ProgramFolder() + QStringLiteral("AdditionalSearchkey.txt"),
            CustomerFile(QStringLiteral("ShowFastType=1"), QStringLiteral("Additional_SearchKey"), keys,
                         [](int i) { return QStringLiteral("MY-%1=100002;ALPH-10-%1-A").arg(i); })));
        QVERIFY(started.Start());
        auto* list = started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        auto* view = qobject_cast<QTreeView*>(list);
        QVERIFY(view);
        QHeaderView* header = view->header();
        const int column = ColPartNo;
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        VERIFY_NO_STALL();
        stall_watch::Stop();
        const QAbstractItemModel* model = view->model();
        int keyRows = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString type = model->index(row, ColType).data().toString();
            const QString shown = model->index(row, ColPartNo).data().toString();
            static const QRegularExpression keyType(QStringLiteral("^ALPH-10-(\\d+)-A$"));
            const QRegularExpressionMatch match = keyType.match(type);
            if (match.hasMatch() && shown.startsWith(u"MY-")) {
                QCOMPARE(shown, QStringLiteral("MY-") + match.captured(1));
                ++keyRows;
            }
        }
        QCOMPARE(keyRows, keys);
    }

    // A list of 100,000 lines sent to Word or Outlook by its "Copy" button and the dialog's
    // button: the table, its HTML document and the office file are made while the window serves
    // its events; the file holds the whole table.
    void silentOnOfficeCopyOfALongList_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened"); // the suffix of the office file opened
        QTest::newRow("Word") << QStringLiteral("ButtonWord") << QStringLiteral(".html");
        QTest::newRow("Outlook") << QStringLiteral("ButtonOutlook") << QStringLiteral(".eml");
    }
    void silentOnOfficeCopyOfALongList() {
        QFETCH(QString, button);
        QFETCH(QString, opened);
        constexpr int lines = 100000;
        const QStringList partNos = LoadedFixtureCatalogue().PartNoList.Lines().mid(1);
        auto* launcher = new RecordingLauncher;
        StartedMainForm started([&](SettingsStore& store) { StoreLongPartsLists(store, partNos, 1, lines); },
                                [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(started.Start());
        QVERIFY(started.ShowPartsList());
        TPartListForm* window = started.form->PartListForm();
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QTimer::singleShot(0, [&button] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->findChild<QPushButton*>(button)->click();
        });
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("Copy_Image")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(launcher->calls.filter(QStringLiteral("file:")).size(), 1, 30000);
        const QString file = launcher->calls.filter(QStringLiteral("file:")).first().mid(5);
        QVERIFY(file.endsWith(opened));
        // The header's line and the list's.
        QCOMPARE(started.State().ClipText.count(QLatin1Char('\n')), lines + 1);
        QVERIFY(QFileInfo(file).size() > started.State().ClipHtml.size());
        VERIFY_NO_STALL();
    }

    // A customer's 50,000 products with long designations (a table of tens of megabytes) in the
    // result list, all rows selected and copied with Ctrl+C and the copy dialog's OK, or sent to
    // Word or Outlook through the list's menu and the dialog's button: the table of every row,
    // its HTML document and the office file are made while the window serves its events, and
    // the table lands on the clipboard. So are those of 4,500 such rows with every link.
    void silentOnCopyOfManyRows_data() {
        QTest::addColumn<int>("products");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("links"); // every link column checked in the dialog
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened"); // the suffix of the office file opened; empty: none
        QTest::newRow("Ctrl+C, OK") << 50000 << false << false << QStringLiteral("ButtonOK") << QString();
        QTest::newRow("menu's copy, Word")
            << 50000 << true << false << QStringLiteral("Button2") << QStringLiteral(".html");
        QTest::newRow("menu's copy, Outlook")
            << 50000 << true << false << QStringLiteral("Button1") << QStringLiteral(".eml");
        QTest::newRow("4,500 rows with their links, Word")
            << 4500 << true << true << QStringLiteral("Button2") << QStringLiteral(".html");
    }
    void silentOnCopyOfManyRows() {
        QFETCH(int, products);
        QFETCH(bool, fromMenu);
        QFETCH(bool, links);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        auto* launcher = new RecordingLauncher;
        StartedMainForm started({}, [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("AdditionalProducts.txt"),
                          CustomerFile(QStringLiteral("Description=Own"),
                                       QStringLiteral("Additional_Products"), products, [](int i) {
                                           return QStringLiteral("9%1;OWN-%1;%2;;1")
                                               .arg(i)
                                               .arg(QStringLiteral("Own product %1, ").arg(i).repeated(60));
                                       })));
        QVERIFY(started.Start());
        auto* list = started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        QVERIFY(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(list->selectionModel()->selectedRows().size() > products);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QTimer dialog;
        QObject::connect(&dialog, &QTimer::timeout, [&button, links] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* choice = form ? form->findChild<QPushButton*>(button) : nullptr;
            if (!choice)
                return;
            if (links)
                for (QCheckBox* box :
                     form->findChild<QGroupBox*>(QStringLiteral("GroupBoxLinks"))->findChildren<QCheckBox*>())
                    box->setChecked(true);
            choice->click();
        });
        dialog.start(20);
        if (fromMenu)
            QVERIFY(ClickPathOfOpenedMenu(RightClick(list->viewport(), QPoint(40, 10)),
                                          {QStringLiteral("DMCopy")}));
        else
            QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // The table lands on the clipboard whole, at once: waiting for any text keeps the test's own
        // search of tens of megabytes out of the watched stretch.
        QTRY_VERIFY_WITH_TIMEOUT(!started.State().Clipboard.LastText().isEmpty(), 30000);
        dialog.stop();
        VERIFY_NO_STALL();
        QVERIFY(started.State().Clipboard.LastText().contains(QStringLiteral("OWN-%1").arg(products - 1)));
        const QStringList files = launcher->calls.filter(QStringLiteral("file:"));
        if (opened.isEmpty()) {
            QVERIFY(files.isEmpty());
        } else {
            QCOMPARE(files.size(), 1);
            QVERIFY(files.first().endsWith(opened));
            // The whole table: the document holds it, the mail draft holds it in base64.
            QVERIFY(QFileInfo(files.first().mid(5)).size() > started.State().Clipboard.LastHtml().size());
        }
    }

    // A customer's 50,000 search keys: the key list opens by a click on its combo, shows the
    // keys in their cells, and End and Return choose the last key, while the window serves its
    // events at every opening.
    void silentOnOpeningAListOfManyKeys() {
        constexpr int keys = 50000;
        const QStringList partNos = LoadedFixtureCatalogue().PartNoList.Lines().mid(1);
        StartedMainForm started;
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("AdditionalSearchkey.txt"),
                          CustomerFile(QStringLiteral("AdditionalSearchDescription=Customer no."),
                                       QStringLiteral("Additional_SearchKey"), keys, [&](int i) {
                                           return QStringLiteral("K%1=%2;ID-%1;")
                                               .arg(i, 5, 10, QLatin1Char('0'))
                                               .arg(partNos[i % partNos.size()]);
                                       })));
        QVERIFY(started.Start());
        auto* combo = started.Find<QComboBox>(QStringLiteral("CustNoCB"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), keys);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);
        for (int opening = 0; opening < 2; ++opening) {
            QTest::mouseClick(combo, Qt::LeftButton);
            QAbstractItemView* list = combo->view();
            QTRY_VERIFY(list->isVisible());
            // The key shown first is drawn in its cell (the list opens at the key chosen last).
            const QModelIndex shown = list->model()->index(opening == 0 ? 0 : keys - 1, 0);
            const QRect cell = list->visualRect(shown);
            QVERIFY(list->viewport()->rect().contains(cell));
            // The key in the first cell, left of the line at the cell's end (150 pixels).
            QVERIFY2(HoldsText(list->viewport()->grab().toImage(),
                               QRect(cell.left() + 2, cell.top(), 140, cell.height())),
                     "the key is not drawn");
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY(!list->isVisible());
        }
        QCOMPARE(combo->currentText(), QStringLiteral("K49999 | ID-49999"));
        VERIFY_NO_STALL();
    }

    // The search-key dialog opened on a product beside a key file of 30,000 keys and an editable
    // column of 30,000 values: a new key and a new value of the column, saved with Return, are
    // written while the window serves its events. Cancel in the progress box while the key file
    // is written stops before the column's file: the key is saved, the column stays as it was.
    void silentOnSavingAKeyInLargeFiles_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("saved") << false;
        QTest::newRow("cancelled after the key file") << true;
    }
    void silentOnSavingAKeyInLargeFiles() {
        QFETCH(bool, cancel);
        constexpr int lines = 30000; // each part number once
        const QStringList partNos = LoadedFixtureCatalogue().PartNoList.Lines().mid(1);
        const auto partNo = [&](int i) { return partNos[i % partNos.size()]; };
        StartedMainForm started;
        const QString folder = started.system.ProgramFolder();
        QVERIFY(WriteFile(
            folder + QStringLiteral("AdditionalSearchkey.txt"),
            CustomerFile(
                QStringLiteral("AdditionalSearchDescription=Customer no."),
                QStringLiteral("Additional_SearchKey"), lines, [&](int i) {
                    return QStringLiteral("K%1=%2;ID-%1;;https://docs.invalid/%1").arg(i).arg(partNo(i));
                })));
        const QByteArray column =
            CustomerFile(QStringLiteral("AdditionalInformationDescription=Info\r\nAllowEdit=1"),
                         QStringLiteral("Additional_Information"), lines,
                         [&](int i) { return QStringLiteral("%1=Value %2").arg(partNo(i)).arg(i); });
        QVERIFY(WriteFile(folder + QStringLiteral("AdditionalInformation1.txt"), column));
        QVERIFY(started.Start());
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        field->clear();
        QTest::keyClicks(field, partNo(1));
        QTRY_COMPARE(started.State().Details.LabelPartNo, partNo(1));
        const QString before = started.State().Details.AddInfo[0].Helper; // the value of its last line
        QVERIFY(before.startsWith(QStringLiteral("Value ")));
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        // The dialog: a new key, a new value, Return; then Cancel in the progress box at once.
        TAdd2AdditionalSearchKeyForm* dialog = started.form->Add2AdditionalSearchKeyForm();
        QTimer::singleShot(0, dialog, [dialog] {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("EditAddInfo1")),
                             QStringLiteral(" new"));
            auto* key = dialog->findChild<QLineEdit*>(QStringLiteral("EditCustPartNo"));
            QTest::keyClicks(key, QStringLiteral("NEW-KEY"));
            QTest::keyClick(key, Qt::Key_Return);
        });
        bool progressShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!progress || !progress->isVisible())
                return;
            progressShown = true;
            if (cancel)
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        });
        watch.start(10);
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToAddSearchKey")), Qt::LeftButton);
        watch.stop();
        QVERIFY(started.errors.isEmpty());
        const QString keys = QString::fromUtf8(ReadFile(folder + QStringLiteral("AdditionalSearchkey.txt")));
        QVERIFY(keys.contains(QStringLiteral("\r\nNEW-KEY=%1;").arg(partNo(1))));
        QCOMPARE(keys.count(QStringLiteral("\r\n")), lines + 4);
        const QByteArray values = ReadFile(folder + QStringLiteral("AdditionalInformation1.txt"));
        if (cancel) {
            QCOMPARE(values, column);
            QCOMPARE(started.State().Details.AddInfo[0].Helper, before);
        } else {
            QVERIFY(values.contains(QStringLiteral("\r\n%1=%2 new\r\n").arg(partNo(1), before).toUtf8()));
            QTRY_COMPARE(started.State().Details.AddInfo[0].Helper, before + QStringLiteral(" new"));
        }
        VERIFY_NO_STALL();
        QVERIFY(progressShown);
    }

    // A customer's own product whose photo is a camera picture of 24 million pixels: choosing
    // it by its part number reads and decodes the photo while the window serves its events, and
    // the photo is drawn.
    void silentOnALargeCustomerPhoto() {
        StartedMainForm started;
        const QString folder = started.system.ProgramFolder();
        QVERIFY(
            WriteFile(folder + QStringLiteral("AdditionalProducts.txt"),
                      CustomerFile(QStringLiteral("Description=Own"), QStringLiteral("Additional_Products"),
                                   1, [](int) { return QStringLiteral("97001;OWN-PHOTO;Own product;;1"); })));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("AdditionalPictures")));
        QVERIFY(NoisyRedPhoto(QSize(6000, 4000))
                    .save(folder + QStringLiteral("AdditionalPictures/97001.jpg"), "JPG"));
        QVERIFY(started.Start());
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QVERIFY(field);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        field->clear();
        QTest::keyClicks(field, QStringLiteral("97001"));
        QTest::keyClick(field, Qt::Key_Return);
        auto* photo = started.Find<QLabel>(QStringLiteral("Image_SI0"));
        QVERIFY(photo);
        QTRY_VERIFY_WITH_TIMEOUT(!photo->pixmap().isNull(), 10000);
        QCOMPARE(photo->pixmap().size(), QSize(6000, 4000));
        const QColor centre = DrawnCentre(photo);
        QVERIFY2(IsRed(centre), qPrintable(centre.name()));
        VERIFY_NO_STALL();
    }

    // Without a picture archive a product's photo and symbol come from the picture server:
    // choosing a product by its part number against a slow server downloads them while the
    // window serves its events, and the photo is drawn.
    void silentWhileAProductPhotoDownloads() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(404, "Not Found"));
        StartedMainForm started({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(kSearchTimeouts));
        });
        QVERIFY(started.Start());
        started.State().Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        const TProductNodeData* row = started.State().Products.FindProductByPartNo(QStringLiteral("100001"));
        QVERIFY(row && !row->PictureId.isEmpty() && !row->SymbolId.isEmpty());
        const int answerMs = int(WatchThreshold().count()) * 2;
        const QByteArray catalog = "/de/media/catalog/";
        server.SetResponseForPath(
            catalog + row->PictureId.toUtf8() + "_168x126-j.jpg",
            CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::red), "image/jpeg").After(answerMs));
        server.SetResponseForPath(catalog + row->SymbolId.toUtf8() + "_90x67-j.jpg",
                                  CannedResponse::Ok(EncodedPicture(90, 67), "image/jpeg").After(answerMs));
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = started.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* symbol = started.Find<QLabel>(QStringLiteral("Image_SYM"));
        QVERIFY(field && photo && symbol);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        field->clear();
        QTest::keyClicks(field, QStringLiteral("100001"));
        QTRY_VERIFY_WITH_TIMEOUT(!symbol->pixmap().isNull(), 10000);
        const QColor centre = DrawnCentre(photo);
        QVERIFY2(IsRed(centre), qPrintable(centre.name()));
        VERIFY_NO_STALL();
    }

    // The manual button of a product with 2,000 operating instructions in an archive listing
    // 60,000 documents: the dialog opens on the documents of the UI language, every one listed,
    // while the window goes on taking input.
    void silentOnOperatingInstructionsOfManyDocuments() {
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* button = started.Find<QToolButton>(QStringLiteral("BtnUserManual"));
        QVERIFY(field && button);
        QTest::keyClicks(field, QStringLiteral("100001"));
        QTRY_COMPARE(started.State().Details.LabelPartNo, QStringLiteral("100001"));
        const QStringList languages{"de", "en", "fr", "zh-CN", "es", "it"};
        QStringList files{QStringLiteral("ID;FILE;LANG;T1;T2;KIND")};
        for (int id = 1; id <= 60000; ++id)
            files
                << QStringLiteral("%1;doc%1.pdf;%2;Instructions %1;Valve;88").arg(id).arg(languages[id % 6]);
        QStringList ids;
        int english = 0;
        for (int n = 1; n <= 2000; ++n) {
            ids << QString::number(n * 29);
            english += languages[n * 29 % 6] == u"en";
        }
        LocalArchives& archives = started.State().Archives;
        archives.HasOpInstrArchive = true;
        archives.OpInstrDocIds = TCatalogueColumn(QStringList{QStringLiteral("100001;") + ids.join(u',')});
        archives.OpInstrFiles = TCatalogueColumn(files);
        started.State().Language.Fields.LangPath = QStringLiteral("gb/en");
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QString language;
        int listed = -1;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != u"FormOpInstr" || !dialog->isVisible())
                return;
            poll.stop();
            language = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxLanguage"))->currentText();
            listed = dialog->findChild<QListWidget*>(QStringLiteral("ListBoxDescriptions"))->count();
            dialog->reject();
        });
        StartAndAwait(poll, [button] { QVERIFY(ClickToolButton(button)); });
        QCOMPARE(language, QStringLiteral("English [%1]").arg(english));
        QCOMPARE(listed, english);
        VERIFY_NO_STALL();
    }

    // The large photo of a product whose quick datasheet has 8,500 features (an answer of
    // 3.4 MB): the datasheet is asked, read and listed while the window goes on taking input.
    void silentWhileALargeQuickDatasheetLoads() {
        LargeQuickDatasheetWindow window([](TMainForm& form) {
            QVERIFY(MakeZip(form.State().System.ProgramFolder() + LocalArchives::PicName,
                            QLatin1String(LocalArchivePassword),
                            {{QStringLiteral("pic\\PA01_378x283-j.jpg"), EncodedPicture(378, 283)}}));
        });
        StartedMainForm& started = window.started;
        QVERIFY(started.Start());
        auto* photo = started.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* datasheet = started.Find<QTreeView>(QStringLiteral("QuickDatasheet"));
        QVERIFY(photo && datasheet);
        // A click on the product's row, then on its photo, which opens the large photo.
        window.ClickProductRow();
        QTRY_VERIFY(!photo->pixmap().isNull());
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QTest::mouseClick(photo, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(datasheet->model()->rowCount(), 8500, 20000);
        QCOMPARE(datasheet->model()->index(8499, 0).data().toString(), QStringLiteral("Label F8499"));
        VERIFY_NO_STALL();
    }

    // The product's sheet copied with its datasheet values by the copy button and the dialog's
    // OK, the quick datasheet of 8,500 features (an answer of 3.4 MB): it is asked and read while
    // the wait box stands over the window, the features are listed and the sheet holds the first
    // five.
    void silentOnCopyWithALargeQuickDatasheet() {
        LargeQuickDatasheetWindow window;
        StartedMainForm& started = window.started;
        QVERIFY(started.Start());
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        const auto restore = qScopeGuard([&] { SetExchangeWaitNotice(previous); });
        auto* datasheet = started.Find<QTreeView>(QStringLiteral("QuickDatasheet"));
        QVERIFY(datasheet);
        window.ClickProductRow();
        QTRY_COMPARE(started.State().Details.LabelPartNo, QStringLiteral("100001"));
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QTimer dialog;
        QObject::connect(&dialog, &QTimer::timeout, [&dialog] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* values = form ? form->findChild<QCheckBox*>(QStringLiteral("CB_QuickData")) : nullptr;
            if (!values)
                return;
            dialog.stop();
            values->setChecked(true);
            form->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        });
        dialog.start(20);
        QVERIFY(ClickToolButton(started.Find<QToolButton>(QStringLiteral("BtnCopyAll"))));
        QTRY_VERIFY_WITH_TIMEOUT(started.State().Clipboard.LastText().contains(QStringLiteral("Label F4")),
                                 20000);
        QVERIFY(!started.State().Clipboard.LastText().contains(QStringLiteral("Label F5")));
        QCOMPARE(datasheet->model()->rowCount(), 8500);
        QCOMPARE(datasheet->model()->index(8499, 0).data().toString(), QStringLiteral("Label F8499"));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
        VERIFY_NO_STALL();
    }

    // A command that waits on a server: one slow answer, or quick answers one after another
    // (the pages of a query), each shorter than the threshold while the window takes no input
    // between them; either is one stall of the command's whole wait.
    void waitOnASlowServer_data() {
        QTest::addColumn<int>("exchanges");
        QTest::addColumn<int>("answerMs");
        QTest::newRow("one slow answer") << 1 << 700;
        QTest::newRow("quick answers one after another") << 8 << 100;
    }
    void waitOnASlowServer() {
        QFETCH(int, exchanges);
        QFETCH(int, answerMs);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("{}").After(answerMs));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QToolButton(&window);
        button->setObjectName(QStringLiteral("ButtonAskSlowServer"));
        layout->addWidget(button);
        int answered = 0;
        QObject::connect(button, &QToolButton::clicked, [&] {
            HttpRequest request;
            request.url = server.Url(QStringLiteral("/slow"));
            for (int i = 0; i < exchanges; ++i)
                answered += HttpClient().Exchange(request).status == 200;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        stall_watch::Start(200ms);
        QTest::qWait(100);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answered, exchanges);
        QVERIFY(WaitForReports(1));
        const QStringList reports = stall_watch::Reports();
        QCOMPARE(reports.size(), 1);
        const QString report = reports.first();
        QVERIFY2(report.contains(QStringLiteral("in the command \"ButtonAskSlowServer\"")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("user input held back")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Exchange")), qPrintable(report));
        QVERIFY2(ReportedLength(report) >= exchanges * answerMs * 9 / 10, qPrintable(report));
    }

    // A worker's exchange with a slow server (the version check's at the start) holds back no
    // input of the window: the window is not reported as waiting.
    void silentWhileAWorkerWaitsOnASlowServer() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("{}").After(700));
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        stall_watch::Start(200ms);
        QTest::qWait(100);
        int status = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            HttpRequest request;
            request.url = server.Url(QStringLiteral("/slow"));
            status = HttpClient().Exchange(request).status;
        }));
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 5000);
        QCOMPARE(status, 200);
        QTest::qWait(300);
        QVERIFY2(stall_watch::Reports().isEmpty(),
                 qPrintable(stall_watch::Reports().join(QLatin1Char('\n'))));
    }

    void silentOnStartAndSearch() {
        // The window is made outside an event loop here (the program makes it before its loop
        // runs, behind the splash); the watch covers its show, first activation and a search.
        StartedMainForm started;
        stall_watch::Start(WatchThreshold());
        QVERIFY(started.Start());
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QVERIFY(field);
        field->clear();
        // A search on every key stroke.
        QTest::keyClicks(field, QStringLiteral("100004"));
        VERIFY_NO_STALL();
    }

    // The picture archive asked of a file server that never answers: the window serves its
    // events while the download waits, and a click on the progress box's Cancel ends it at once,
    // silently, leaving no copy.
    void silentWhileThePictureArchiveWaits() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        StartedMainForm started;
        QVERIFY(started.Start());
        started.State().Installation.Services.FileServer = server.Url(QStringLiteral("/"));
        started.form->Photos().SetArchiveHash(1);
        started.form->Photos().UpdateGetLocalPicButton();
        auto* button = started.Find<QPushButton>(QStringLiteral("ButtonGetLocalPIC"));
        QVERIFY(button && button->isVisible());
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        // Cancel clicked once the server holds the request and the box shows.
        bool cancelClicked = false;
        QTimer canceller;
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto* box = started.form->findChild<QProgressDialog*>(QStringLiteral("ArchiveDownloadProgress"));
            auto* cancel = box ? box->findChild<QPushButton*>() : nullptr;
            if (!cancelClicked && server.RequestCount() > 0 && cancel && cancel->isVisible()) {
                cancelClicked = true;
                QTest::qWait(int(WatchThreshold().count()) * 2);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        canceller.start(20);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(cancelClicked);
        QVERIFY(!started.form->findChild<QProgressDialog*>(QStringLiteral("ArchiveDownloadProgress")));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|'))); // a cancel is no failure
        QVERIFY(!QFileInfo::exists(started.State().Folders.AppDataFolder + QStringLiteral("202502.PIC")));
        VERIFY_NO_STALL();
    }

    void silentOnSavingAListToASlowDisk_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("saved") << false;
        QTest::newRow("sync failing") << true;
    }
    // A list saved with its window's Save button on a disk whose syncs take their time: the
    // window serves its events meanwhile behind the wait's box, and the file holds the list's
    // bytes; a disk that fails the sync gives the writer's message and leaves the old file.
    void silentOnSavingAListToASlowDisk() {
        QFETCH(bool, failing);
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        AddShownProduct(started, QStringLiteral("100001"));
        AddShownProduct(started, QStringLiteral("100002"));
        QCOMPARE(window->List(1).lines.size(), 2);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Order.ZB+"));
        const QByteArray old("a good old file\n");
        QVERIFY(WriteFile(path, old));
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        HeldWriteBoxWatch seen(window);
        {
            // The file dialog gets the file's name; Qt's question whether to replace it, Yes.
            const SaveDialogAnswer answer(folder.path(), QStringLiteral("Order.ZB+"));
            const SlowSyncs disk(400ms, failing);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("ButtonSavePL")),
                              Qt::LeftButton);
        }
        QVERIFY(seen.BoxShown());
        QVERIFY(seen.WindowShownBehind());
        if (failing) {
            QCOMPARE(started.errors.size(), 1);
            QCOMPARE(started.errors.first(),
                     QStringLiteral("Cannot write \"%1\": %2")
                         .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(strerror(EIO))));
            QCOMPARE(ReadFile(path), old);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        } else {
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
            QCOMPARE(ReadFile(path), PartsListFileBytes(window->List(1)));
        }
        VERIFY_NO_STALL();
    }

    void silentOnCloseToASlowDisk_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("saved") << false;
        QTest::newRow("sync failing, closed without saving") << true;
    }
    // The window closed with a changed list on a disk whose syncs take their time: the window
    // stays shown and serves its events behind the wait's box until the settings and the list's
    // own file are written, a second close meanwhile waits for this one, and the files hold
    // what the close saves. A disk that fails the sync leaves both files as they were and asks
    // as before.
    void silentOnCloseToASlowDisk() {
        QFETCH(bool, failing);
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShownProduct(started, QStringLiteral("100001"));
        AddShownProduct(started, QStringLiteral("100002"));
        QCOMPARE(window->List(1).lines.size(), 2);
        const QString settingsPath = started.system.SettingsFilePath();
        const QString listPath = PartsListOwnFile(settingsPath, 1);
        const QByteArray settingsBefore = ReadFile(settingsPath);
        QVERIFY(!QFileInfo::exists(listPath));
        started.form->resize(1010, 690);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        QStringList offered;
        SetChoiceSink([&](const QStringList& choices) {
            offered = choices;
            return 2; // close without saving
        });
        bool shownAfterSecondClose = false;
        HeldWriteBoxWatch seen(started.form.get(), [&] {
            started.form->close();
            shownAfterSecondClose = started.form->isVisible();
        });
        {
            const SlowSyncs disk(400ms, failing);
            started.form->close();
        }
        SetChoiceSink({});
        QVERIFY(!started.form->isVisible());
        QVERIFY(seen.BoxShown());
        QVERIFY(seen.WindowShownBehind());
        QVERIFY(shownAfterSecondClose);
        if (failing) {
            QCOMPARE(offered,
                     QStringList({QStringLiteral("Retry"), QStringLiteral("Save the lists elsewhere..."),
                                  QStringLiteral("Close without saving")}));
            QCOMPARE(started.errors.size(), 1);
            QVERIFY2(started.errors.first().startsWith(
                         QStringLiteral("The settings and parts lists were not saved")),
                     qPrintable(started.errors.first()));
            QCOMPARE(ReadFile(settingsPath), settingsBefore);
            QVERIFY(!QFileInfo::exists(listPath));
        } else {
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
            QVERIFY(offered.isEmpty());
            const SettingsStore saved(settingsPath);
            QCOMPARE(ReadSetting(saved, Setting::WindowWidth), 1010);
            QVERIFY(ReadSetting(saved, Setting::PartsListInFile, 1));
            const QTemporaryDir scratch;
            const QString scratchSettings = scratch.filePath(QStringLiteral("Zembrix.ini"));
            // The list as the close kept it (with its columns' widths then).
            QCOMPARE(WritePartsListOwnFile(scratchSettings, 1, window->List(1)), QString());
            QCOMPARE(ReadFile(listPath), ReadFile(PartsListOwnFile(scratchSettings, 1)));
        }
        VERIFY_NO_STALL();
    }

    // A key saved to a customer's small key file on a disk whose syncs take their time: the
    // window serves its events behind the wait's box, and the file takes the key.
    void silentOnSavingAKeyToASlowDisk() {
        const QStringList partNos = LoadedFixtureCatalogue().PartNoList.Lines().mid(1);
        StartedMainForm started;
        const QString folder = started.system.ProgramFolder();
        const QString keysPath = folder + QStringLiteral("AdditionalSearchkey.txt");
        QVERIFY(WriteFile(
            keysPath,
            CustomerFile(QStringLiteral("AdditionalSearchDescription=Customer no."),
                         QStringLiteral("Additional_SearchKey"), 20, [&](int i) {
                             return QStringLiteral("K%1=%2;ID-%1;").arg(i).arg(partNos[i % partNos.size()]);
                         })));
        QVERIFY(started.Start());
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        field->clear();
        QTest::keyClicks(field, partNos[1]);
        QTRY_COMPARE(started.State().Details.LabelPartNo, partNos[1]);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        TAdd2AdditionalSearchKeyForm* dialog = started.form->Add2AdditionalSearchKeyForm();
        QTimer::singleShot(0, dialog, [dialog] {
            auto* key = dialog->findChild<QLineEdit*>(QStringLiteral("EditCustPartNo"));
            QTest::keyClicks(key, QStringLiteral("NEW-KEY"));
            QTest::keyClick(key, Qt::Key_Return);
        });
        HeldWriteBoxWatch seen(started.form.get());
        {
            const SlowSyncs disk(400ms);
            QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToAddSearchKey")),
                              Qt::LeftButton);
        }
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
        QVERIFY(seen.BoxShown());
        QVERIFY(seen.WindowShownBehind());
        const QString keys = QString::fromUtf8(ReadFile(keysPath));
        QVERIFY2(keys.contains(QStringLiteral("\r\nNEW-KEY=%1;").arg(partNos[1])), qPrintable(keys));
        QCOMPARE(keys.count(QStringLiteral("\r\n")), 20 + 4);
        VERIFY_NO_STALL();
    }

    // The datasheet button of a product whose datasheet the local archive holds, on a disk whose
    // syncs take their time: the document is written while the window serves its events behind
    // the wait's box, then opened; a sync that fails says so and opens nothing.
    void silentOnOpeningAnArchiveDocumentOnASlowDisk_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("written") << false;
        QTest::newRow("sync fails") << true;
    }
    void silentOnOpeningAnArchiveDocumentOnASlowDisk() {
        QFETCH(bool, failing);
        const QString partNo = LoadedFixtureCatalogue().PartNoList.Lines().at(1);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("202502.DAT"));
        const QByteArray pdf = "%PDF-1.4\n%%EOF\n";
        QVERIFY(
            MakeZip(archive, QLatin1String(LocalArchivePassword), {{partNo + QStringLiteral(".pdf"), pdf}}));
        auto* launcher = new RecordingLauncher;
        StartedMainForm started({}, [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(started.Start());
        LocalArchives& archives = started.State().Archives;
        QVERIFY(archives.Dat.Open(archive, LocalArchivePassword));
        archives.HasDatArchive = true;
        QVERIFY(started.form->SearchProduct(partNo, true, false));
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        HeldWriteBoxWatch seen(started.form.get());
        {
            const SlowSyncs disk(400ms, failing);
            QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnDataSheet")), Qt::LeftButton);
        }
        QVERIFY(seen.BoxShown());
        QVERIFY(seen.WindowShownBehind());
        const QStringList opened = launcher->calls.filter(QStringLiteral("file:"));
        if (failing) {
            QCOMPARE(opened, QStringList());
            QCOMPARE(started.errors.size(), 1);
            QVERIFY2(started.errors.first().startsWith(QStringLiteral("Cannot write \"")),
                     qPrintable(started.errors.first()));
        } else {
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
            QCOMPARE(opened.size(), 1);
            QVERIFY(opened.first().endsWith(partNo + QStringLiteral(".pdf")));
            QCOMPARE(ReadFile(opened.first().mid(5)), pdf);
        }
        VERIFY_NO_STALL();
    }

    // The parts list handed to the public shop's basket on a disk whose syncs take their time:
    // the basket page is written while the window serves its events behind the wait's box, then
    // opened.
    void silentOnHandingAListToTheBasketOnASlowDisk() {
        const QString partNo = LoadedFixtureCatalogue().PartNoList.Lines().at(1);
        auto* launcher = new RecordingLauncher;
        StartedMainForm started(
            [](SettingsStore& store) {
                WriteSetting(store, Setting::UseOLS, true);
                WriteSetting(store, Setting::UseCPQ, false);
            },
            [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(started.Start());
        QVERIFY(started.ShowPartsList());
        AddShownProduct(started, partNo);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        HeldWriteBoxWatch seen(started.form.get());
        {
            const SlowSyncs disk(400ms);
            QVERIFY(ClickToolButton(started.form->PartListForm()->findChild<QToolButton*>(
                QStringLiteral("BtnAddPartslistToOnlineBasket"))));
        }
        QVERIFY(seen.BoxShown());
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
        const QStringList opened = launcher->calls.filter(QStringLiteral("Export.html"));
        QCOMPARE(opened.size(), 1);
        VERIFY_NO_STALL();
    }

    // The program closed while a product's photo waits for a picture server that never answers:
    // the download ends with the window, and the program's loop ends without waiting for the
    // server. The test runs the application's own loop, as the program does; it comes last, as
    // that loop's end is the application's last.
    void silentOnCloseWhileAProductPhotoDownloads() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        StartedMainForm started({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(kSearchTimeouts));
        });
        QVERIFY(started.Start());
        started.State().Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QVERIFY(field);
        stall_watch::Start(WatchThreshold());
        QTest::qWait(100);

        // The part number typed; the window closed as soon as the server has the photo's request.
        QTimer::singleShot(0, field, [field] {
            field->clear();
            QTest::keyClicks(field, QStringLiteral("100001"));
        });
        QTimer closeOnRequest;
        QObject::connect(&closeOnRequest, &QTimer::timeout, [&] {
            if (server.RequestCount() > 0 && started.form->isVisible())
                started.form->close();
        });
        closeOnRequest.start(20);
        // Only if the close did not end the loop: the verdict below fails then.
        QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
        QApplication::exec();
        QVERIFY(!started.form->isVisible());
        VERIFY_NO_STALL();
    }
};

int main(int argc, char** argv) {
    WatchedApplication app(argc, argv);
    TestStallWatch test;
    return test::ExecShard(&test, argc, argv);
}

#include "tst_stall_watch.moc"
