// The main window as a user first meets it: the product shown after the start, every tool button
// within reach at the window's own sizes, a window that keeps its width, the integrated parts
// list's height, the multi-selection's tools, strokes that are found again and keys that ask no
// service. Services are played by a real HTTP server on 127.0.0.1 that counts its requests.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/result_list_model.h"
#include "core/details/info_sheet.h"
#include "core/details/local_archive.h"
#include "core/services/http_client.h"
#include "core/settings/value_table.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_view.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/pim_answers.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <algorithm>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

const QByteArray MisError = "<Answer><Status>ERROR</Status></Answer>";

// The services of the window go to `server` (written before the window reads its installation).
void ServicesAt(TMainForm& form, const TestHttpServer& server) {
    QFile file(form.State().System.ProgramFolder() + QStringLiteral("AdditionalSettings.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Services]\r\nApiGateway=" + server.Url(QStringLiteral("/")).toUtf8() + "\r\n");
}

// Every article of the fixture catalogue in the list, phased-out ones not.
void AllArticles(SettingsStore& store) {
    store.WriteInteger(QStringLiteral("ProductRange"), 2);
    store.WriteBool(QStringLiteral("OutDatedProducts"), false);
}

// The parts list integrated below the result list, and the window at `size`.
void IntegratedAt(SettingsStore& store, QSize size) {
    AllArticles(store);
    WriteSetting(store, Setting::PL_INTEGRATED, true);
    WriteSetting(store, Setting::PL_NONE, false);
    WriteSetting(store, Setting::WindowWidth, size.width());
    WriteSetting(store, Setting::WindowHeight, size.height());
}

// An order-id answer: the material number and, when given, the HUB id of the stroke.
QByteArray OrderIdAnswer(const char* matNo, const char* hubId = nullptr) {
    QByteArray items = QByteArray("<Items><Item_Kavlo><MatNo>") + matNo + "</MatNo>";
    if (hubId)
        items += QByteArray("<External_Configuration><ConfigAttributes><ConfigAttribute><Name>HUB</Name>"
                            "<Values><Value><ID>") +
                 hubId + "</ID></Value></Values></ConfigAttribute></ConfigAttributes></External_Configuration>";
    items += "</Item_Kavlo></Items>";
    return R"({"STATUS":"TRUE","ITEMSXML":")" + items + R"("})";
}

// Starts the window on the demo catalogue, whose load takes a while in a debug build.
bool StartDemo(StartedMainForm& started, QSize size = QSize(1000, 700)) {
    QSignalSpy ended(started.form.get(), &TMainForm::FirstActivationEnded);
    started.form->resize(size);
    started.form->show();
    return ended.wait(120000) && ended.first().first().toBool() && started.errors.isEmpty();
}

TProductListView* List(const StartedMainForm& started) {
    return started.Find<TProductListView>(QStringLiteral("ProductList"));
}

void ClickRow(const StartedMainForm& started, const QString& partNo, Qt::KeyboardModifiers modifiers = {}) {
    TProductListView* list = List(started);
    const QModelIndex index =
        started.State().ListModel.IndexOf(started.State().Products.FindNodeByPartNo(partNo), ColType);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
}

void ClickIndex(const StartedMainForm& started, const QModelIndex& index, Qt::KeyboardModifiers modifiers = {}) {
    TProductListView* list = List(started);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
}

// The entries of the menu a click on `button` opens (the menu is closed again).
QMenu* OpenedMenu(QToolButton* button, const std::function<void(QMenu*)>& inspect) {
    QMenu* opened = nullptr;
    QTimer::singleShot(0, [&] {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened) {
            inspect(opened);
            opened->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return opened;
}

// The enabled buttons of `bar` the user cannot reach: neither shown whole inside the bar (and
// the bar inside the window) nor listed, enabled, in the overflow menu that the bar's "»" opens.
QStringList UnreachableButtons(QToolBar* bar) {
    QStringList outside;
    const QRect window = bar->window()->rect();
    const QRect barPlace(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size());
    for (QAction* action : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!button || !action->isVisible() || !button->isEnabled())
            continue;
        const bool inBar = !button->isHidden() && bar->rect().contains(button->geometry()) &&
                           window.contains(barPlace);
        if (!inBar)
            outside << button->objectName();
    }
    if (outside.isEmpty())
        return outside;
    QToolButton* overflow = OverflowButtonOf(bar);
    if (!overflow || !overflow->isVisible())
        return outside;
    QStringList listed;
    const QMenu* menu = OpenedMenu(overflow, [&listed, bar](QMenu* opened) {
        for (const QAction* entry : opened->actions()) {
            if (!entry->isVisible() || !entry->isEnabled())
                continue;
            // A button with a command and a drop-down counts as reached when its overflow
            // entry offers both: the command and, once opened, every item of the drop-down.
            const auto* button = bar->findChild<QToolButton*>(entry->objectName());
            if (button && button->menu() && button->popupMode() != QToolButton::InstantPopup) {
                QMenu* sub = entry->menu();
                if (!sub)
                    continue;
                Q_EMIT sub->aboutToShow();
                const QList<QAction*> offered = sub->actions();
                const bool commandOffered = std::any_of(offered.begin(), offered.end(), [&](const QAction* a) {
                    return a->objectName() == button->objectName();
                });
                bool dropDownOffered = true;
                for (QAction* item : button->menu()->actions())
                    dropDownOffered = dropDownOffered && offered.contains(item);
                if (!commandOffered || !dropDownOffered)
                    continue;
            }
            listed << entry->objectName();
        }
    });
    if (!menu)
        return outside;
    QStringList unreachable;
    for (const QString& name : outside)
        if (!listed.contains(name))
            unreachable << name;
    return unreachable;
}

// A copy of the fixture catalogue whose ident-code beginnings do not include "AL", the beginning
// of its stroke type "ALPH-10-    -A", as none of the demo catalogue's stroke types has one.
QString CatalogueWithoutAlStart(const QTemporaryDir& dir) {
    const QDir source(FixtureCatalogueFolder());
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), dir.filePath(name));
    QFile starts(dir.filePath(QStringLiteral("LBStartIDCode")));
    starts.remove();
    if (starts.open(QIODevice::WriteOnly))
        starts.write("VT\r\n");
    return dir.path();
}

// The local picture archive beside the program: a photo of one colour per picture id.
void PhotoArchive(TMainForm& form, const QList<std::pair<const char*, Qt::GlobalColor>>& photos) {
    QHash<QString, QByteArray> members;
    for (const auto& [id, colour] : photos) {
        QImage photo(378, 283, QImage::Format_RGB32);
        photo.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPG");
        members.insert(QStringLiteral("pic\\%1_378x283-j.jpg").arg(QLatin1String(id)), jpeg);
    }
    QVERIFY(MakeZip(form.State().System.ProgramFolder() + QStringLiteral("202502.PIC"),
                    QLatin1String(LocalArchivePassword), members));
}

// Clicks the item `name` of the menu open now; false when no menu is open or it has no such
// item within reach (the menu is then closed).
bool ClickOpenMenuItem(const QString& name) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* item : menu->actions())
        if (item->objectName() == name && item->isVisible() && item->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return true;
        }
    menu->close();
    return false;
}

// The window with the photo PA01 in its archive and a datasheet service that answers one quick
// datasheet of two features (the first with three values); it fails every later request.
struct QuickDatasheetWindow {
    TestHttpServer server;
    StartedMainForm started{AllArticles, [this](TMainForm& form) {
                                ServicesAt(form, server);
                                PhotoArchive(form, {{"PA01", Qt::darkCyan}});
                            }};

    QuickDatasheetWindow() {
        server.SetResponse(CannedResponse::Status(500, "Internal Server Error"));
        server.QueueResponse(CannedResponse::Ok(TopFeatures(2)));
        server.QueueResponse(CannedResponse::Ok(Attributes(2)));
    }
    // Shows product 100001 and opens its large photo, which asks for its quick datasheet.
    void OpenLargePhoto() const {
        ClickRow(started, QStringLiteral("100001"));
        QTest::mouseClick(started.Find<QLabel>(QStringLiteral("Image_SI0")), Qt::LeftButton);
    }
};

// What the clipboard holds: its text and its HTML.
QString ClipboardContent() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() + u'\n' + data->html() : QString();
}

} // namespace

class TestMainWindowFirstUse : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // A click on one row and a Ctrl-click on another: every copy of a single product the
    // window still offers (the detail labels' menus, the reliability datasheet's menu, the
    // F-keys) copies the product the panel shows, the first row, with its own links and ident
    // code; nothing of the row focused last.
    void copiesTakeTheShownProduct() {
        StartedMainForm started(
            [](SettingsStore& store) {
                AllArticles(store);
                WriteSetting(store, Setting::FKeyAction, 2, 83); // part number, type and designation
                WriteSetting(store, Setting::FKeyAction, 3, 93); // the information sheet as a mail
                WriteSetting(store, Setting::FKeyAction, 4, 98); // type, part number and designation
                WriteSetting(store, Setting::FKeyAction, 5, 87); // the large photo
                // The sheet with every link a product has.
                TExportBoxes boxes;
                boxes.CB_Doku = boxes.CB_Manual = boxes.CB_DataSheet = boxes.CB_RelDataSheet = true;
                boxes.CB_Acc = boxes.CB_CAD = boxes.CB_Spare = boxes.CB_Add2Basket = true;
                WriteExportBoxes(store, boxes);
            },
            [](TMainForm& form) {
                form.State().Launch = std::make_unique<RecordingLauncher>();
                PhotoArchive(form, {{"PA01", Qt::darkCyan}, {"PD01", Qt::red}});
            });
        QVERIFY(started.Start());
        ClickRow(started, QStringLiteral("100001"));
        ClickRow(started, QStringLiteral("300006"), Qt::ControlModifier);
        QVERIFY(started.Find<QToolBar>(QStringLiteral("ToolBarMulitSelect"))->isVisible());
        QCOMPARE(started.Focused(), QStringLiteral("300006"));
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QStringLiteral("100001"));

        QClipboard* clipboard = QGuiApplication::clipboard();
        QStringList faults;
        // Runs one way to a copy; the clipboard then holds the first row's part number or type
        // and nothing of the second row.
        const auto check = [&](const QString& way, const QString& expected, const std::function<bool()>& copy) {
            clipboard->clear();
            if (!copy()) {
                faults << way + QStringLiteral(": not within reach");
                return;
            }
            if (!QTest::qWaitFor([] { return !ClipboardContent().trimmed().isEmpty(); }, 3000)) {
                faults << way + QStringLiteral(": nothing copied");
                return;
            }
            const QString copied = ClipboardContent();
            if (!copied.contains(expected))
                faults << way + QStringLiteral(": no ") + expected + QStringLiteral(" in ") + copied.left(300);
            for (const char* foreign : {"300006", "DELT"})
                if (copied.contains(QLatin1String(foreign), Qt::CaseInsensitive))
                    faults << way + QStringLiteral(": ") + QLatin1String(foreign) + QStringLiteral(" in ") +
                                  copied.left(300);
        };
        const auto labelMenu = [&](const char* label, const char* item) {
            return [&started, label, item] {
                QTest::mouseClick(started.Find<QLabel>(QLatin1String(label)), Qt::LeftButton);
                // The menu opens once no double click can follow.
                return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000) &&
                       ClickOpenMenuItem(QLatin1String(item));
            };
        };
        check(QStringLiteral("part number's menu"), QStringLiteral("ALPH-10-25-A"),
              labelMenu("LabelPartNo", "CopyPartNoandTypeAndRestToClipboard"));
        check(QStringLiteral("type's menu, ident code"), QStringLiteral("ALPH"),
              labelMenu("LabelTypeCode", "ID1CopyCode"));
        check(QStringLiteral("reliability datasheet's menu"), QStringLiteral("100001"), [&started] {
            auto* button = started.Find<QToolButton>(QStringLiteral("BtnRelDataSheet"));
            if (!button->isVisible())
                return false;
            bool clicked = false;
            QTimer::singleShot(0, [&clicked] { clicked = ClickOpenMenuItem(QStringLiteral("CopyRelDataSheet")); });
            // The arrow at the button's right opens its menu.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
            return clicked;
        });
        QWindow* window = started.form->windowHandle();
        const auto fkey = [window](Qt::Key key) {
            return [window, key] {
                QTest::simulateEvent(window, true, key, {}, QString(), false);
                QTest::simulateEvent(window, false, key, {}, QString(), false);
                return true;
            };
        };
        check(QStringLiteral("F2"), QStringLiteral("ALPH-10-25-A"), fkey(Qt::Key_F2));
        check(QStringLiteral("F3, the sheet"), QStringLiteral("100001"), fkey(Qt::Key_F3));
        check(QStringLiteral("F4"), QStringLiteral("100001"), fkey(Qt::Key_F4));
        // The large photo is the first row's (cyan), not the second's (red).
        clipboard->clear();
        fkey(Qt::Key_F5)();
        QVERIFY(QTest::qWaitFor([clipboard] { return !clipboard->image().isNull(); }, 3000));
        const QImage photo = clipboard->image();
        const QColor middle = photo.pixelColor(photo.width() / 2, photo.height() / 2);
        QVERIFY2(middle.red() < 60 && middle.green() > 80, qPrintable(middle.name()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
    }
    // After the first activation the detail panel shows the focused row: a fresh profile's
    // product and a stored one alike.
    void productShownAtStart_data() {
        QTest::addColumn<QString>("lastPartNo");
        QTest::newRow("fresh profile") << QString();
        QTest::newRow("stored product") << QStringLiteral("3453458");
    }
    void productShownAtStart() {
        QFETCH(QString, lastPartNo);
        StartedMainForm started(
            [&lastPartNo](SettingsStore& store) {
                if (!lastPartNo.isEmpty())
                    WriteSetting(store, Setting::LastPartNo, lastPartNo);
            },
            {}, EmbeddedCatalogueFolder());
        QVERIFY(StartDemo(started));
        const QString focused = started.Focused();
        QVERIFY(focused != u"none");
        if (!lastPartNo.isEmpty())
            QCOMPARE(focused, lastPartNo);
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), focused);
        QVERIFY2(started.form->windowTitle().startsWith(focused + QStringLiteral(" - ")),
                 qPrintable(started.form->windowTitle()));
        QVERIFY(started.Find<QToolButton>(QStringLiteral("BtnCopyAll"))->isEnabled());
        QVERIFY(ToolBarActionOf(started.Find<QToolButton>(QStringLiteral("BtnCopyAll")))->isVisible());
        QVERIFY(started.Find<QWidget>(QStringLiteral("LabelSearchSP"))->isHidden());
    }

    // At the window's own default size and wider: a row clicked, then a second one Ctrl-clicked,
    // every enabled tool button is in its bar or in an overflow that opens, and the window keeps
    // its width (and could be made as narrow as the default).
    void toolButtonsWithinReach_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("default 720") << 720;
        QTest::newRow("1024") << 1024;
        QTest::newRow("1600") << 1600;
    }
    void toolButtonsWithinReach() {
        QFETCH(int, width);
        const QSize size(width, 640);
        if (const QScreen* screen = QGuiApplication::primaryScreen();
            screen && screen->availableGeometry().width() < width)
            QSKIP("the screen is narrower than the window (run on the X server at 1920)");
        StartedMainForm started([size](SettingsStore& store) { IntegratedAt(store, size); }, {},
                                EmbeddedCatalogueFolder());
        QVERIFY(StartDemo(started, size));
        QCOMPARE(started.form->width(), width);
        const QModelIndex first = List(started)->currentIndex();
        QVERIFY(first.isValid());
        ClickIndex(started, first);
        auto* toolBarMain = started.Find<QToolBar>(QStringLiteral("ToolBarMain"));
        QTRY_VERIFY(toolBarMain->isVisible());
        QTest::qWait(50); // the bar lays its buttons out
        QCOMPARE(UnreachableButtons(toolBarMain), QStringList());
        QCOMPARE(started.form->width(), width);
        QVERIFY2(started.form->minimumSizeHint().width() <= 720,
                 qPrintable(QString::number(started.form->minimumSizeHint().width())));
        QVERIFY(started.form->minimumWidth() <= 720);

        ClickIndex(started, first.siblingAtRow(first.row() + 1), Qt::ControlModifier);
        auto* multi = started.Find<QToolBar>(QStringLiteral("ToolBarMulitSelect"));
        QTRY_VERIFY(multi->isVisible());
        QTest::qWait(50);
        QCOMPARE(UnreachableButtons(multi), QStringList());
        QCOMPARE(started.form->width(), width);
    }

    // The integrated parts list is at least as high as its window needs after a fresh start,
    // and as high as it was left after a restart.
    void integratedPartsListHeight() {
        const QSize size(720, 640);
        StartedMainForm started([size](SettingsStore& store) { IntegratedAt(store, size); });
        QVERIFY(started.Start(size));
        auto* panel = started.Find<QWidget>(QStringLiteral("PanelPartsList"));
        QVERIFY(panel->isVisible());
        QVERIFY2(panel->height() >= started.form->PartListForm()->minimumSizeHint().height(),
                 qPrintable(QString::number(panel->height())));

        auto* splitter = started.Find<QSplitter>(QStringLiteral("SplitterPartsList"));
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        const int chosen = std::max(panel->height() + 40, started.form->PartListForm()->minimumSizeHint().height());
        QVERIFY(chosen < total);
        splitter->setSizes({total - chosen, chosen});
        QCOMPARE(panel->height(), chosen);
        QVERIFY(started.Restart(size));
        QCOMPARE(started.Find<QWidget>(QStringLiteral("PanelPartsList"))->height(), chosen);
    }

    // Several rows selected: the single product's bar and photo go, the bar of the selection
    // offers its commands by the thresholds; one row clicked again brings them back and drops
    // the order id a search left on the app-portal button.
    void multiSelectionTools() {
        TestHttpServer server;
        StartedMainForm started(AllArticles, [&server](TMainForm& form) { ServicesAt(form, server); });
        QVERIFY(started.Start());
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* tovrane = started.Find<QToolButton>(QStringLiteral("BtnTovrane"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("C123456"));
        server.QueueResponse(CannedResponse::Ok(OrderIdAnswer("100003")));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(tovrane->isVisible());
        QCOMPARE(tovrane->text(), QStringLiteral("C123456"));

        ClickRow(started, QStringLiteral("100003"));
        QVERIFY(tovrane->isHidden());
        auto* toolBarMain = started.Find<QToolBar>(QStringLiteral("ToolBarMain"));
        auto* photo = started.Find<QWidget>(QStringLiteral("Image_SI0"));
        auto* multi = started.Find<QToolBar>(QStringLiteral("ToolBarMulitSelect"));
        QVERIFY(toolBarMain->isVisible());
        QVERIFY(photo->isVisible());

        ClickRow(started, QStringLiteral("100004"), Qt::ControlModifier);
        QVERIFY(toolBarMain->isHidden());
        QVERIFY(photo->isHidden());
        QVERIFY(multi->isVisible());
        for (const char* name : {"BtnCompareMulti", "BtnCADCompare", "BtnAdd2BasketMulti"}) {
            auto* button = started.Find<QToolButton>(QLatin1String(name));
            QVERIFY2(button && button->parentWidget() == multi, name);
            QVERIFY2(button->isEnabled(), name);
        }
        for (const char* name : {"BtnCompareMulti", "BtnAdd2BasketMulti"})
            QVERIFY2(ToolBarActionOf(started.Find<QToolButton>(QLatin1String(name)))->isVisible(), name);
        // Three rows: the CAD comparison takes at most two.
        ClickRow(started, QStringLiteral("100001"), Qt::ControlModifier);
        QVERIFY(!started.Find<QToolButton>(QStringLiteral("BtnCADCompare"))->isEnabled());
        QVERIFY(started.Find<QToolButton>(QStringLiteral("BtnCompareMulti"))->isEnabled());

        ClickRow(started, QStringLiteral("100001"));
        QVERIFY(toolBarMain->isVisible());
        QVERIFY(photo->isVisible());
        QVERIFY(multi->isHidden());
        QVERIFY(tovrane->isHidden());
    }

    // A type with a stroke is found again wherever it comes from, on catalogue data whose
    // ident-code beginnings do not cover it: the stroke stays in its field.
    void strokesFoundAgain_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed into the search field") << QStringLiteral("typed");
        QTest::newRow("Return in the stroke field") << QStringLiteral("stroke field");
        QTest::newRow("order id with only a HUB id") << QStringLiteral("order id");
    }
    void strokesFoundAgain() {
        QFETCH(QString, how);
        QTemporaryDir catalogue;
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(MisError, "application/xml"));
        StartedMainForm started(AllArticles, [&server](TMainForm& form) { ServicesAt(form, server); },
                                CatalogueWithoutAlStart(catalogue));
        QVERIFY(started.Start());
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* stroke = started.Find<QLineEdit>(QStringLiteral("Edit_X"));
        if (how == u"typed") {
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("alph-10-250-a"));
        } else if (how == u"stroke field") {
            ClickRow(started, QStringLiteral("100002"));
            QVERIFY(stroke->isVisible());
            stroke->clear();
            QTest::keyClicks(stroke, QStringLiteral("250"));
            QCOMPARE(edit->text(), QStringLiteral("ALPH-10-250-A"));
            QTest::keyClick(stroke, Qt::Key_Return);
        } else {
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("C7654321"));
            server.QueueResponse(CannedResponse::Ok(OrderIdAnswer("100002", "250")));
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(started.Find<QLineEdit>(QStringLiteral("EditID2"))->isHidden());
        }
        QCOMPARE(started.Focused(), QStringLiteral("100002"));
        QCOMPARE(stroke->text(), QStringLiteral("250"));
        QVERIFY(started.Find<QWidget>(QStringLiteral("Panel_XLength"))->isVisible());
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QStringLiteral("100002"));
        QVERIFY(started.Find<QWidget>(QStringLiteral("LabelSearchSP"))->isHidden());
    }

    // With the demo customer files, at the default width and with the top panel at its least
    // height, the labels of the details and of the stroke field are not cut and no two controls
    // lie over each other: on a product with every customer column and a message, and on one
    // with a stroke. An internal user reads every column.
    void detailsLaidOutWhole_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("partNo");
        QTest::newRow("customer columns") << QString() << QStringLiteral("100003");
        QTest::newRow("customer columns, internal user") << QStringLiteral("KAVLO") << QStringLiteral("100003");
        QTest::newRow("stroke") << QString() << QStringLiteral("1014706");
    }
    void detailsLaidOutWhole() {
        QFETCH(QString, domain);
        QFETCH(QString, partNo);
        const QSize size(720, 640);
        StartedMainForm started([size](SettingsStore& store) { IntegratedAt(store, size); },
                                [&domain](TMainForm& form) {
                                    auto& system = dynamic_cast<FakeSystemInfo&>(form.State().System);
                                    if (!domain.isEmpty())
                                        system.environment.insert(QStringLiteral("USERDOMAIN"), domain);
                                    const QDir demo(QStringLiteral(ZEMBRIX_CUSTOMER_DEMO));
                                    for (const QString& name : demo.entryList(QDir::Files))
                                        QVERIFY(QFile::copy(demo.filePath(name), system.programFolder + name));
                                },
                                EmbeddedCatalogueFolder());
        QVERIFY2(StartDemo(started, size), qPrintable(started.errors.join(u'\n')));
        QVERIFY(started.State().Customer.AddInfo.Columns[0].Shown);
        ClickRow(started, partNo);
        QCOMPARE(started.Focused(), partNo);
        auto* top = started.Find<QSplitter>(QStringLiteral("SplitterTop"));
        const int least = started.Find<QWidget>(QStringLiteral("PanelTop"))->minimumHeight();
        // Set again until the window's pending layout has settled (on a loaded machine the
        // splitter may still be shorter than its final height when first set).
        QTRY_VERIFY_WITH_TIMEOUT((top->setSizes({least, top->height()}), top->sizes().value(0) == least),
                                 10000);
        QCOMPARE(started.form->width(), size.width());
        QStringList faults;
        for (const char* panelName : {"PanelSingleSelect", "Panel_XLength"}) {
            auto* panel = started.Find<QWidget>(QLatin1String(panelName));
            if (QLatin1String(panelName) == QLatin1String("Panel_XLength"))
                QCOMPARE(panel->isVisible(), partNo == u"1014706");
            if (!panel->isVisible())
                continue;
            QList<QWidget*> controls;
            for (QWidget* widget : panel->findChildren<QWidget*>()) {
                const bool inBarOrView = qobject_cast<QToolBar*>(widget->parentWidget()) ||
                                         [widget] {
                                             for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
                                                 if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QLineEdit*>(p))
                                                     return true;
                                             return false;
                                         }();
                if (widget->isVisible() && !inBarOrView && !widget->isWindow() &&
                    (qobject_cast<QLabel*>(widget) || qobject_cast<QToolBar*>(widget) ||
                     qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)))
                    controls << widget;
            }
            for (QWidget* control : controls) {
                const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
                if (!panel->rect().contains(inPanel))
                    faults << control->objectName() + QStringLiteral(" outside ") + QLatin1String(panelName);
                if (auto* label = qobject_cast<QLabel*>(control);
                    label && !label->text().isEmpty() &&
                    (label->width() < label->sizeHint().width() || label->height() < label->sizeHint().height()))
                    faults << label->objectName() + QStringLiteral(" cut");
                for (QWidget* other : controls)
                    if (other != control && other->parentWidget() == control->parentWidget() &&
                        control->geometry().intersects(other->geometry()) && control < other)
                        faults << control->objectName() + QStringLiteral(" over ") + other->objectName();
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    // After a row is clicked, a click on its photo brings the large photo with its quick
    // datasheet: one request to the datasheet service.
    void photoBringsItsQuickDatasheet() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("{}"));
        StartedMainForm started(AllArticles, [&server](TMainForm& form) {
            ServicesAt(form, server);
            PhotoArchive(form, {{"PA01", Qt::darkCyan}});
        });
        QVERIFY(started.Start());
        ClickRow(started, QStringLiteral("100001"));
        auto* photo = started.Find<QLabel>(QStringLiteral("Image_SI0"));
        QVERIFY(!photo->pixmap().isNull());
        const int asked = server.RequestCount();
        QTest::mouseClick(photo, Qt::LeftButton);
        QCOMPARE(server.RequestCount(), asked + 1);
    }

    // A datasheet service that hands out one more page after every page, each at once, holds
    // nothing: the query goes on aside while the window takes the click on another row (which
    // shows that product) or on the large photo (which closes it), and either ends the query,
    // without an error box.
    void quickDatasheetOfEndlessPagesCancelled_data() {
        QTest::addColumn<bool>("otherRow");
        QTest::newRow("another row clicked") << true;
        QTest::newRow("large photo closed") << false;
    }
    void quickDatasheetOfEndlessPagesCancelled() {
        QFETCH(bool, otherRow);
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(500, "Internal Server Error"));
        server.QueueResponse(CannedResponse::Ok(TopFeatures(2)));
        constexpr int pages = 400;
        for (int page = 0; page < pages; ++page)
            server.QueueResponse(
                CannedResponse::Ok(Attributes(1, "Label ", {}, "page" + std::to_string(page + 1))).After(10));
        StartedMainForm started(AllArticles, [&server](TMainForm& form) {
            ServicesAt(form, server);
            PhotoArchive(form, {{"PA01", Qt::darkCyan}});
        });
        QVERIFY(started.Start());
        ClickRow(started, QStringLiteral("100001"));
        auto* largePhoto = started.Find<QLabel>(QStringLiteral("ImagePICHiRes"));
        QVERIFY(largePhoto);

        int askedWhenClicked = -1;
        QTimer::singleShot(500, started.form.get(), [&] {
            askedWhenClicked = server.RequestCount();
            if (otherRow)
                ClickRow(started, QStringLiteral("100003"));
            else
                QTest::mouseClick(largePhoto, Qt::LeftButton);
        });
        QTest::mouseClick(started.Find<QLabel>(QStringLiteral("Image_SI0")), Qt::LeftButton);
        if (otherRow)
            QTRY_COMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(),
                         QStringLiteral("100003"));
        else
            QTRY_VERIFY(!largePhoto->isVisible());
        QVERIFY(askedWhenClicked > 2); // the pages were being asked when the click came
        const int asked = server.RequestCount();
        QTest::qWait(300);
        QCOMPARE(server.RequestCount(), asked);
        QVERIFY2(asked < pages / 2, qPrintable(QString::number(asked)));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // The quick datasheet shows the product the details show or nothing: after another row is
    // clicked whose photo cannot be had (so its quick datasheet is not asked), the features of
    // the product before are gone from the tree.
    void quickDatasheetNeverOfTheProductBefore() {
        QuickDatasheetWindow window;
        StartedMainForm& started = window.started;
        QVERIFY(started.Start());
        auto* tree = started.Find<QAbstractScrollArea>(QStringLiteral("QuickDatasheet"));
        QVERIFY(tree);
        // Dark pixels in the tree's rows: a feature's name or value drawn there.
        const auto rowsDrawn = [tree] {
            const QImage drawn = tree->viewport()->grab().toImage();
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (qGray(drawn.pixel(x, y)) < 100)
                        return true;
            return false;
        };
        window.OpenLargePhoto();
        QTRY_VERIFY(rowsDrawn());
        const int asked = window.server.RequestCount();
        ClickRow(started, QStringLiteral("100003"));
        QTRY_COMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QStringLiteral("100003"));
        QCOMPARE(window.server.RequestCount(), asked);
        QVERIFY(!rowsDrawn());
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // In a right-to-left language a feature name in Latin letters cut by its column reads as it
    // does left to right: its beginning whole and the "…" at its end.
    void quickDatasheetNamesCutAtTheirEnd() {
        QuickDatasheetWindow window;
        StartedMainForm& started = window.started;
        QVERIFY(started.Start());
        QVERIFY(ChooseInComboList(started.Find<QComboBox>(QStringLiteral("LanguageCB")), 35));
        QTRY_VERIFY(started.form->isRightToLeft());
        window.OpenLargePhoto();
        auto* tree = started.Find<QTreeView>(QStringLiteral("QuickDatasheet"));
        QVERIFY(tree);
        QTRY_COMPARE(tree->model()->rowCount(), 2);
        // The second feature's row is one line high (the first one's values take three).
        const QModelIndex name = tree->model()->index(1, 0);
        QCOMPARE(name.data().toString(), QStringLiteral("Label F1"));
        // The column holds the name's first word and a little of the rest.
        tree->header()->resizeSection(0,
                                      tree->fontMetrics().horizontalAdvance(QStringLiteral("Label F")) + 8);
        tree->scrollTo(name);
        QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(name)));
        const QImage drawn = tree->viewport()->grab(tree->visualRect(name)).toImage();
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qGray(drawn.pixel(x, y)) < 110)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(ink.width() > 10);
        // The highest ink of the first and of the last few columns: the "…" stands on the
        // baseline, below the tops of "L" and "e".
        const auto topOf = [&](int from, int to) {
            for (int y = ink.top(); y <= ink.bottom(); ++y)
                for (int x = from; x <= to; ++x)
                    if (qGray(drawn.pixel(x, y)) < 110)
                        return y - ink.top();
            return ink.height();
        };
        const int lowest = ink.height() * 2 / 3;
        QVERIFY2(topOf(ink.left(), ink.left() + 2) < lowest, "the name's beginning is cut off");
        QVERIFY2(topOf(ink.right() - 2, ink.right()) >= lowest, "the name does not end in \"…\"");
    }

    // The large photo and the large symbol open on the photo's side of the window in either
    // direction: the large photo over the photo, the large symbol astride the photo's edge
    // towards the details, both inside the window; neither hides the part number.
    void largePicturesOnThePhotosSide_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("left to right") << 10;
        QTest::newRow("right to left") << 35;
    }
    void largePicturesOnThePhotosSide() {
        QFETCH(int, language);
        StartedMainForm started(AllArticles, [](TMainForm& form) {
            QVERIFY(MakeZip(form.State().System.ProgramFolder() + QStringLiteral("202502.PIC"),
                            QLatin1String(LocalArchivePassword),
                            {{QStringLiteral("pic\\PA01_378x283-j.jpg"), EncodedPicture(378, 283)},
                             {QStringLiteral("sy1\\SY01_90x67-j.jpg"), EncodedPicture(90, 67)},
                             {QStringLiteral("sym\\SY01_378x283-j.jpg"), EncodedPicture(200, 150)}}));
        });
        QVERIFY(started.Start(QSize(1100, 700)));
        QVERIFY(ChooseInComboList(started.Find<QComboBox>(QStringLiteral("LanguageCB")), language));
        QTRY_COMPARE(started.form->isRightToLeft(), language == 35);
        ClickRow(started, QStringLiteral("100001"));
        auto* photo = started.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* symbol = started.Find<QLabel>(QStringLiteral("Image_SYM"));
        QTRY_VERIFY(!photo->pixmap().isNull() && !symbol->pixmap().isNull());
        const auto inWindow = [&started](const QWidget* widget) {
            return QRect(widget->mapTo(started.form.get(), QPoint(0, 0)), widget->size());
        };
        const QRect partNo = inWindow(started.Find<QLabel>(QStringLiteral("LabelPartNo")));
        const QRect photoPanel = inWindow(started.Find<QWidget>(QStringLiteral("PanelTopRight")));
        const QRect window = started.form->rect();

        QTest::mouseClick(photo, Qt::LeftButton);
        auto* large = started.Find<QWidget>(QStringLiteral("PanelPhotoHiRes"));
        QTRY_VERIFY(large->isVisible());
        const QRect largePhoto = inWindow(large);
        QVERIFY(window.contains(largePhoto));
        QVERIFY(!largePhoto.intersects(partNo));
        QVERIFY(largePhoto.intersects(photoPanel));
        QTest::mouseClick(started.Find<QLabel>(QStringLiteral("ImagePICHiRes")), Qt::LeftButton);
        QTRY_VERIFY(!large->isVisible());

        QTest::mouseClick(symbol, Qt::LeftButton);
        auto* largeSymbol = started.Find<QWidget>(QStringLiteral("PanelSymHiRes"));
        QTRY_VERIFY(largeSymbol->isVisible());
        const QRect symbolPanel = inWindow(largeSymbol);
        QVERIFY(window.contains(symbolPanel));
        // Its middle on the photo panel's edge that faces the details.
        const QRect photoPanelNow = inWindow(started.Find<QWidget>(QStringLiteral("PanelTopRight")));
        const int edge = started.form->isRightToLeft() ? photoPanelNow.right() : photoPanelNow.left();
        QVERIFY2(std::abs(symbolPanel.center().x() - edge) < 40,
                 qPrintable(QStringLiteral("middle %1, edge %2").arg(symbolPanel.center().x()).arg(edge)));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // The large symbol opened with a click on the symbol follows the products typed; one whose
    // large symbol cannot be had closes it rather than leaving an empty frame over the list.
    void largeSymbolWithoutPictureCloses() {
        TestHttpServer server;
        StartedMainForm started(
            {},
            [](TMainForm& form) {
                form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
            },
            EmbeddedCatalogueFolder());
        QVERIFY(StartDemo(started));
        started.State().Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        // Two products with symbols of their own.
        const TProductNodeData* first = nullptr;
        const TProductNodeData* second = nullptr;
        for (const auto& row : started.State().Products.Rows()) {
            const TProductNodeData& data = row->Data;
            if (data.IsGroupRow || data.SymbolId.isEmpty() || data.PartNo.size() < 6)
                continue;
            if (!first)
                first = &data;
            else if (data.SymbolId != first->SymbolId && !data.PartNo.startsWith(first->PartNo)) {
                second = &data;
                break;
            }
        }
        QVERIFY(first && second);
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* symbol = started.Find<QLabel>(QStringLiteral("Image_SYM"));
        auto* large = started.Find<QWidget>(QStringLiteral("PanelSymHiRes"));
        QVERIFY(edit && symbol && large);
        server.SetResponse(CannedResponse::Ok(EncodedPicture(90, 67), "image/jpeg"));
        edit->clear();
        QTest::keyClicks(edit, first->PartNo);
        QTRY_COMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), first->PartNo);
        QTRY_VERIFY(!symbol->pixmap().isNull());
        server.SetResponse(CannedResponse::Ok(EncodedPicture(377, 283), "image/jpeg"));
        QTest::mouseClick(symbol, Qt::LeftButton);
        QTRY_VERIFY(large->isVisible());

        server.SetResponse(CannedResponse::Status(404, "Not Found"));
        edit->clear();
        QTest::keyClicks(edit, second->PartNo);
        QTRY_COMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), second->PartNo);
        QVERIFY(!large->isVisible());
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // The datasheet service unreachable: the large photo says so below its picture, once, and
    // asks no more while it stays open and follows the products typed into the search field;
    // nothing typed is lost and no box comes. It closes with a click on it, a click on the
    // photo and Esc, and opened again it asks the service again.
    void largePhotoWithoutDatasheetService_data() {
        QTest::addColumn<QString>("close");
        QTest::newRow("click on it") << "large";
        QTest::newRow("click on the photo") << "photo";
        QTest::newRow("Esc") << "esc";
    }
    void largePhotoWithoutDatasheetService() {
        QFETCH(QString, close);
        TestHttpServer server;
        server.SetResponse(CannedResponse::CloseAfterRequest());
        StartedMainForm started(AllArticles, [&server](TMainForm& form) {
            ServicesAt(form, server);
            PhotoArchive(form, {{"PA01", Qt::darkCyan}, {"PB01", Qt::darkGreen}});
        });
        QVERIFY(started.Start());
        const auto datasheetAsks = [&server] {
            int asks = 0;
            for (const auto& request : server.Requests())
                asks += request.path.contains("pim-data-hub") ? 1 : 0;
            return asks;
        };
        ClickRow(started, QStringLiteral("100001"));
        auto* photo = started.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* large = started.Find<QWidget>(QStringLiteral("PanelPhotoHiRes"));
        auto* problem = started.Find<QLabel>(QStringLiteral("QuickDataProblem"));
        QVERIFY(photo && large && problem);
        QTest::mouseClick(photo, Qt::LeftButton);
        QTRY_VERIFY(large->isVisible());
        QCOMPARE(datasheetAsks(), 1);
        // The message is drawn inside the large photo, below the picture.
        QTRY_VERIFY(problem->isVisible());
        QVERIFY(problem->text().startsWith(
            QStringLiteral("The data sheet values could not be fetched from the product-data service: ")));
        QVERIFY(large->rect().contains(problem->geometry()));
        QVERIFY(problem->geometry().top() >
                started.Find<QLabel>(QStringLiteral("ImagePICHiRes"))->geometry().bottom());

        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("100003"));
        QTRY_COMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QStringLiteral("100003"));
        QCOMPARE(edit->text(), QStringLiteral("100003"));
        QVERIFY(edit->hasFocus());
        QVERIFY(large->isVisible());
        QVERIFY(problem->isVisible());
        QCOMPARE(datasheetAsks(), 1);
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));

        if (close == u"large")
            QTest::mouseClick(started.Find<QLabel>(QStringLiteral("ImagePICHiRes")), Qt::LeftButton);
        else if (close == u"photo")
            QTest::mouseClick(photo, Qt::LeftButton);
        else
            QTest::keyClick(started.form->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!large->isVisible());
        QTest::mouseClick(photo, Qt::LeftButton);
        QTRY_VERIFY(large->isVisible());
        QCOMPARE(datasheetAsks(), 2);
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // Keys that leave the search field's text as it was ask no service: Ctrl released alone,
    // Ctrl+A, Ctrl+C and the cursor keys. A typed character still does.
    void keysThatChangeNothingAskNothing() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(MisError, "application/xml"));
        StartedMainForm started(AllArticles, [&server](TMainForm& form) { ServicesAt(form, server); });
        QVERIFY(started.Start());
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("VTXQ"));
        const int asked = server.RequestCount();
        QVERIFY(asked > 0); // an ident-code beginning that no row matches asks the service
        QTest::keyClick(edit, Qt::Key_Control);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(server.RequestCount(), asked);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("Z"));
        QCOMPARE(server.RequestCount(), asked + 1);
    }
};

QTEST_MAIN(TestMainWindowFirstUse)
#include "tst_main_window_first_use.moc"
