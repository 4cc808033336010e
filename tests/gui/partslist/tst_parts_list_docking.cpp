// The parts-list window's placements under a window manager (openbox on Xvfb): the floating
// window beside each side of the main window, following it when xdotool moves it and right
// after the first show; snapping back after the user moved it, or staying with None; leaving
// the main window's panel with the stay-on-top state and no minimize box; the parts-list
// button; the quick-add, delete-all and export dialogs over the list the user sees; and,
// integrated, the main window's fields keeping their own copy key. The frames are the window
// manager's, read from the X server.
#include "core/settings/settings_dialog_values.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/screen_shows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

using namespace zembrix;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int Field(const QString& text, const QString& label) {
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return re.match(text).captured(1).toInt();
}

// The X window of a top-level widget as its platform window has it now.
WId NativeId(const QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->winId() : window->winId();
}

// The frame the window manager put around a top-level window: the client's ancestor just below
// the root window, as the X server has it.
QRect XFrame(const QWidget* window) {
    QString id = QStringLiteral("0x%1").arg(NativeId(window), 0, 16);
    for (int depth = 0; depth < 8; ++depth) {
        const QString tree = Run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), id});
        const QRegularExpressionMatch parent =
            QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)( \\(the root window\\))?"))
                .match(tree);
        if (!parent.hasMatch() || !parent.captured(2).isEmpty())
            break;
        id = parent.captured(1);
    }
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    return {Field(info, QStringLiteral("Absolute upper-left X")), Field(info, QStringLiteral("Absolute upper-left Y")),
            Field(info, QStringLiteral("Width")), Field(info, QStringLiteral("Height"))};
}

QString R(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString WindowId(const QWidget* window) {
    return QString::number(NativeId(window));
}

// Whether the list's frame touches the main window's frame on that side, edges aligned.
bool Touches(PartsListPlacement side, const QRect& main, const QRect& list) {
    switch (side) {
    case PartsListPlacement::Left: return list.right() + 1 == main.left() && list.top() == main.top();
    case PartsListPlacement::Right: return list.left() == main.right() + 1 && list.top() == main.top();
    case PartsListPlacement::Top: return list.bottom() + 1 == main.top() && list.left() == main.left();
    case PartsListPlacement::Bottom: return list.top() == main.bottom() + 1 && list.left() == main.left();
    default: return false;
    }
}

void WritePlacement(SettingsStore& store, PartsListPlacement placement) {
    TSettingsValues values = ReadSettingsValues(store, {});
    values.Placement = placement;
    WriteSettingsValues(store, values);
}

// A main window with room around it on the 1600 x 1000 screen, the list 360 x 180 and shown.
struct Docked {
    test::StartedMainForm started;
    TPartListForm* list = nullptr;

    explicit Docked(PartsListPlacement placement, bool stayOnTop = false, int listWidth = 360,
                    const std::function<void(SettingsStore&)>& more = {})
        : started([placement, stayOnTop, listWidth, more](SettingsStore& store) {
              WritePlacement(store, placement);
              WriteSetting(store, Setting::Show_ClipBoard, true);
              WriteSetting(store, Setting::StayOnTopNew, stayOnTop);
              WriteSetting(store, Setting::ClpBrdLeft, 40);
              WriteSetting(store, Setting::ClpBrdTop, 40);
              WriteSetting(store, Setting::ClpBrdWidth, listWidth);
              WriteSetting(store, Setting::ClpBrdHeight, 180);
              WriteSetting(store, Setting::WindowPositionLeft, 520);
              WriteSetting(store, Setting::WindowPositionTop, 330);
              WriteSetting(store, Setting::WindowWidth, 560);
              WriteSetting(store, Setting::WindowHeight, 340);
              if (more)
                  more(store);
          }) {
        list = started.form->PartListForm();
    }
    bool Start() { return started.Start(QSize(560, 340)); }
    QWidget* Main() const { return started.form.get(); }
    // The entry of the menu the alignment button at the foot of the list opens; false when the
    // button is not shown or has no room.
    // (Tried twice: once in a CI run on a heavily loaded machine the click found no menu to
    // choose from; a user clicks again.)
    bool Choose(const char* entry) const {
        auto* button = started.Find<QToolButton>(QStringLiteral("ButtonPLAlignment"));
        const auto choose = [&] {
            return test::ClickItemOfOpenedMenu([button] { QTest::mouseClick(button, Qt::LeftButton); },
                                               QString::fromLatin1(entry));
        };
        return button && button->isVisible() && !button->rect().isEmpty() && (choose() || choose());
    }
    bool ListTouches(PartsListPlacement side) const {
        return list->isWindow() && list->isVisible() && Touches(side, XFrame(Main()), XFrame(list));
    }
    // Beside the main window on that side, or, where the screen leaves no room there, wholly on
    // the screen at its edge on that side.
    bool ListPlaced(PartsListPlacement side) const {
        if (ListTouches(side))
            return true;
        const QRect l = XFrame(list);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (!list->isWindow() || !list->isVisible() || !screen.contains(l))
            return false;
        switch (side) {
        case PartsListPlacement::Left: return l.left() == screen.left();
        case PartsListPlacement::Right: return l.right() == screen.right();
        case PartsListPlacement::Top: return l.top() == screen.top();
        case PartsListPlacement::Bottom: return l.bottom() == screen.bottom();
        default: return false;
        }
    }
    void MoveMain(int x, int y) const {
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), WindowId(Main())});
        QTRY_VERIFY(Main()->isActiveWindow());
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), WindowId(Main()),
                                        QString::number(x), QString::number(y)});
    }
    void MoveList(int x, int y) const {
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), WindowId(list),
                                        QString::number(x), QString::number(y)});
    }
};

// The settings dialog opened by its button, `radio` clicked and the dialog closed by OK.
bool ChooseInSettings(const test::StartedMainForm& started, const char* radio) {
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        auto* button = dialog->findChild<QRadioButton*>(QLatin1String(radio));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        if (button && ok && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
            chosen = button->isChecked();
        }
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    poll.start(20);
    auto* settings = started.Find<QToolButton>(QStringLiteral("BtnSettings"));
    if (!settings || !test::ClickToolButton(settings))
        return false;
    return chosen;
}

// The frame of the modal dialog that `open` brings up, read once it is on the screen, and its
// object name; the dialog is closed again.
QRect OpenedDialog(const std::function<void()>& open, QString* name = nullptr) {
    QRect dialog;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed())
            return;
        poll.stop();
        if (name)
            *name = modal->objectName();
        dialog = XFrame(modal);
        modal->close();
    });
    poll.start(20);
    open();
    return dialog;
}

} // namespace

class TestPartsListDocking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Right from the first show, then each side chosen in the window's menu: the list touches
    // the main window, and stays so when xdotool moves the active main window.
    void followsEachSide() {
        Docked docked(PartsListPlacement::Right);
        QVERIFY(docked.Start());
        QTRY_VERIFY(docked.ListPlaced(PartsListPlacement::Right));
        const struct {
            const char* Entry;
            PartsListPlacement Side;
            QPoint MoveTo;
        } sides[] = {{"MNU_Right", PartsListPlacement::Right, {420, 300}},
                     {"MNU_Left", PartsListPlacement::Left, {600, 360}},
                     {"MNU_Top", PartsListPlacement::Top, {500, 400}},
                     {"MNU_Bottom", PartsListPlacement::Bottom, {460, 200}}};
        for (const auto& side : sides) {
            QVERIFY(docked.Choose(side.Entry));
            QTRY_VERIFY2(docked.ListPlaced(side.Side), side.Entry);
            docked.MoveMain(side.MoveTo.x(), side.MoveTo.y());
            QTRY_VERIFY2(XFrame(docked.Main()).topLeft() != QPoint(), side.Entry);
            QTRY_VERIFY2(docked.ListPlaced(side.Side), side.Entry);
        }
    }

    // Right, with less room beside the main window than the list is wide: the list stands
    // beside the main window, narrowed to the room up to the screen's edge, instead of lying
    // over it; moved where the screen has room, the main window has it beside it as wide as
    // it was made.
    void rightTakesTheRoomBesideTheMainWindow() {
        Docked docked(PartsListPlacement::Right, false, 800);
        QVERIFY(docked.Start());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const auto beside = [&] {
            const QRect main = XFrame(docked.Main());
            const QRect list = XFrame(docked.list);
            return docked.ListTouches(PartsListPlacement::Right) && list.right() <= screen.right() &&
                   !list.intersects(main);
        };
        QTRY_VERIFY2(beside(),
                     qPrintable(R(XFrame(docked.Main())) + QStringLiteral(" / ") + R(XFrame(docked.list))));
        QVERIFY(XFrame(docked.list).width() < 800);
        docked.MoveMain(100, 330);
        QTRY_VERIFY2(beside() && XFrame(docked.list).width() >= 800,
                     qPrintable(R(XFrame(docked.Main())) + QStringLiteral(" / ") + R(XFrame(docked.list))));
        // Narrowed again and closed so: the width the user gave is what is kept.
        docked.MoveMain(520, 330);
        QTRY_VERIFY(beside() && XFrame(docked.list).width() < 800);
        docked.Main()->close();
        SettingsStore store(docked.started.system.SettingsFilePath());
        QCOMPARE(ReadSetting(store, Setting::ClpBrdWidth), 800);
    }

    // Bottom: the list dragged away jumps back once the move is over; None: it stays.
    void snapsBackOnlyWhenDocked() {
        Docked docked(PartsListPlacement::Bottom);
        QVERIFY(docked.Start());
        QTRY_VERIFY(docked.ListPlaced(PartsListPlacement::Bottom));
        // The window's own placing is not a user's move; the drag comes once it has settled.
        QTest::qWait(600);
        docked.MoveList(60, 80);
        QTRY_VERIFY(docked.ListPlaced(PartsListPlacement::Bottom));

        QVERIFY(docked.Choose("MNU_None"));
        docked.MoveList(60, 80);
        QTRY_VERIFY(!docked.ListTouches(PartsListPlacement::Bottom));
        const QRect dropped = XFrame(docked.list);
        QTest::qWait(800);
        QCOMPARE(XFrame(docked.list), dropped);
    }

    // Integrated to Left while shown: out of the panel, stay-on-top as the main window, no
    // minimize box, beside the main window; the menu's choice is the settings dialog's too.
    void integratedToLeft() {
        Docked docked(PartsListPlacement::Integrated, true);
        QVERIFY(docked.Start());
        auto* panel = docked.started.Find(QStringLiteral("PanelPartsList"));
        QVERIFY(!docked.list->isWindow());
        QCOMPARE(docked.list->parentWidget(), panel);
        QVERIFY(panel->isVisible());
        QVERIFY(!docked.started.Find<QAction>(QStringLiteral("ShowHidePartsListWindow"))->isVisible());

        // However low the window was stored, the list shows with its alignment button at its foot.
        QTRY_VERIFY(docked.list->height() >= docked.list->minimumSizeHint().height());
        QVERIFY(docked.Choose("MNU_Left"));
        QTRY_VERIFY2(docked.ListPlaced(PartsListPlacement::Left),
                     qPrintable(QStringLiteral("main %1 list %2 qt %3 %4 %5 %6")
                                    .arg(R(XFrame(docked.Main())), R(XFrame(docked.list)),
                                         R(docked.list->frameGeometry()), R(docked.Main()->frameGeometry()))
                                    .arg(docked.list->isWindow())
                                    .arg(docked.list->isVisible())));
        QVERIFY(!panel->isVisible());
        QVERIFY(docked.started.Find<QAction>(QStringLiteral("ShowHidePartsListWindow"))->isVisible());
        const QString id = WindowId(docked.list);
        QTRY_VERIFY(Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")})
                        .contains(QLatin1String("_NET_WM_STATE_ABOVE")));
        // flags, functions, decorations: neither the minimize function (0x8) nor its box (0x20).
        const QString motif = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_MOTIF_WM_HINTS")});
        const QStringList hints = motif.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
        QVERIFY2(hints.size() >= 3, qPrintable(motif));
        bool ok = false;
        const uint flags = hints[0].trimmed().toUInt(&ok, 16);
        const uint functions = hints[1].trimmed().toUInt(&ok, 16);
        const uint decorations = hints[2].trimmed().toUInt(&ok, 16);
        QVERIFY2(!(flags & 1) || !(functions & 0x8), qPrintable(motif));
        QVERIFY2(!(flags & 2) || !(decorations & 0x20), qPrintable(motif));
        QVERIFY(docked.started.Find<QToolButton>(QStringLiteral("ButtonPLAlignment"))
                    ->toolTip()
                    .endsWith(QLatin1String(": Left")));
        QVERIFY(docked.started.Find<QRadioButton>(QStringLiteral("PL_LEFT"))->isChecked());
    }

    // Integrated at the start, floating, then integrated again, each chosen in the settings
    // dialog as a user does: the list is drawn as high as it was left, or its least height,
    // and never lower than that however small the window; the lists above keep their room.
    void integratedAgainThroughSettings_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("asStored"); // the window has room for the stored height
        QTest::newRow("roomy") << QSize(1000, 800) << 260 << true;
        QTest::newRow("none stored") << QSize(1000, 800) << 0 << false;
        QTest::newRow("600 high, more stored") << QSize(800, 600) << 400 << false;
        QTest::newRow("least size") << QSize(100, 100) << 200 << false;
    }
    void integratedAgainThroughSettings() {
        QFETCH(QSize, window);
        QFETCH(int, stored);
        QFETCH(bool, asStored);
        test::StartedMainForm started([&](SettingsStore& store) {
            WritePlacement(store, PartsListPlacement::Integrated);
            WriteSetting(store, Setting::PanelPartsListHeight, stored);
            WriteSetting(store, Setting::WindowWidth, window.width());
            WriteSetting(store, Setting::WindowHeight, window.height());
        });
        QVERIFY(started.Start(window));
        TPartListForm* list = started.form->PartListForm();
        QWidget* results = started.Find(QStringLiteral("SplitterVertikal"));
        const int least = list->minimumSizeHint().height();
        // The height of the list inside the panels that hold it: what the window draws of it.
        const auto drawnHeight = [list] {
            QRect drawn(list->mapTo(list->window(), QPoint()), list->size());
            for (const QWidget* w = list->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
                drawn &= QRect(w->mapTo(w->window(), QPoint()), w->size());
            return list->isVisible() ? drawn.height() : 0;
        };
        for (const char* choice : {"", "PL_NONE", "PL_INTEGRATED"}) {
            if (*choice)
                QVERIFY2(ChooseInSettings(started, choice), choice);
            if (QByteArray(choice) == "PL_NONE") {
                QTRY_VERIFY(list->isWindow() && list->isVisible());
                continue;
            }
            QTRY_VERIFY2(!list->isWindow() && drawnHeight() >= least,
                         qPrintable(QString::number(drawnHeight())));
            QVERIFY2(drawnHeight() <= std::max(stored, least), qPrintable(QString::number(drawnHeight())));
            if (asStored)
                QCOMPARE(drawnHeight(), stored);
            QVERIFY(results->height() >= results->minimumSizeHint().height());
        }
    }

    // Docked right of a main window the user maximises, the list finds no room beside it and
    // lies over its right part: the screen shows the list there, also once the user has
    // clicked into the main window. Minimised, the main window takes the list along; restored,
    // both are back.
    void listStaysAboveTheMainWindow() {
        Docked docked(PartsListPlacement::Right);
        QVERIFY(docked.Start());
        QTRY_VERIFY(docked.ListPlaced(PartsListPlacement::Right));
        auto* tabs = docked.list->findChild<QWidget*>(QStringLiteral("SmartTabs"));
        const QString main = WindowId(docked.Main());
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
        QTRY_VERIFY(docked.Main()->isActiveWindow());
        docked.Main()->showMaximized();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY(XFrame(docked.Main()).width() >= screen.width());
        QTRY_VERIFY(docked.ListPlaced(PartsListPlacement::Right));
        QTRY_VERIFY_WITH_TIMEOUT(test::ScreenShows(tabs), 3000);
        // A click into the main window, left of the list.
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("200"),
             QString::number(screen.center().y()), QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY(docked.Main()->isActiveWindow());
        QTest::qWait(300);
        QTRY_VERIFY_WITH_TIMEOUT(test::ScreenShows(tabs), 3000);

        Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), main});
        QTRY_VERIFY(!docked.list->windowHandle()->isExposed());
        docked.Main()->showMaximized();
        QTRY_VERIFY(docked.list->windowHandle()->isExposed());
        QTRY_VERIFY_WITH_TIMEOUT(test::ScreenShows(tabs), 3000);
    }

    // The parts-list button hides and shows the window, its hint following; after the close
    // box one click shows it again.
    void listButton() {
        Docked docked(PartsListPlacement::None);
        QVERIFY(docked.Start());
        auto* button = docked.started.Find<QToolButton>(QStringLiteral("ShowPartslist"));
        QVERIFY(docked.list->isVisible());
        button->click();
        QVERIFY(!docked.list->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Show Parts List Window"));
        button->click();
        QVERIFY(docked.list->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Hide Parts List Window"));

        // The close box, through the window manager's close of the active window.
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), WindowId(docked.list)});
        QTRY_VERIFY(docked.list->isActiveWindow());
        // The window manager closes it in its own time: on a busy machine of two processors,
        // later than the five seconds a check waits by default. Now and then, loaded, its grab
        // of the key is not in place when the key comes (the window then gets Alt and F4 as
        // plain keys): the key is pressed once more, as a user would.
        for (int press = 0; press < 2 && docked.list->isVisible(); ++press) {
            Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
            if (QTest::qWaitFor([&docked] { return !docked.list->isVisible(); }, 10000))
                break;
        }
        QVERIFY(!docked.list->isVisible());
        QVERIFY(docked.started.form->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Show Parts List Window"));
        button->click();
        QTRY_VERIFY(docked.list->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Hide Parts List Window"));
    }

    // The quick-add dialog opens over the parts list the user sees, or over the main window
    // while the list is hidden, wholly on the screen: opened by the list's button or by F5 in
    // the main window, the list integrated, floating, floating at the screen's right edge, or
    // floating and hidden by the main window's parts-list button.
    void quickAddOpensBesideTheShownList_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QPoint>("listAt"); // where the floating list is dragged (none: left)
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("fkey");
        QTest::newRow("integrated, F5") << int(PartsListPlacement::Integrated) << QPoint() << false << true;
        QTest::newRow("floating, button")
            << int(PartsListPlacement::None) << QPoint(60, 500) << false << false;
        QTest::newRow("floating at the edge, button")
            << int(PartsListPlacement::None) << QPoint(1240, 40) << false << false;
        QTest::newRow("floating hidden, F5") << int(PartsListPlacement::None) << QPoint() << true << true;
    }
    void quickAddOpensBesideTheShownList() {
        QFETCH(int, placement);
        QFETCH(QPoint, listAt);
        QFETCH(bool, hidden);
        QFETCH(bool, fkey);
        // F5 runs the quick add of part numbers.
        Docked docked(PartsListPlacement(placement), false, 360,
                      [](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 5, 18); });
        QVERIFY(docked.Start());
        if (!listAt.isNull()) {
            QTest::qWait(600);
            docked.MoveList(listAt.x(), listAt.y());
            // Once the program has heard of the move. (xdotool places the window's own area,
            // the frame around it.)
            QTRY_VERIFY((docked.list->pos() - listAt).manhattanLength() <= 40);
        }
        if (hidden) {
            docked.started.Find<QToolButton>(QStringLiteral("ShowPartslist"))->click();
            QVERIFY(!docked.list->isVisible());
        }
        QWidget* shown = docked.list->isVisible() ? static_cast<QWidget*>(docked.list) : docked.Main();
        const QRect anchor = docked.list->isVisible() && !docked.list->isWindow()
                                 ? QRect(docked.list->mapToGlobal(QPoint(0, 0)), docked.list->size())
                                 : XFrame(shown);

        QString opened;
        const QRect dialog = OpenedDialog(
            [&] {
                if (fkey)
                    QTest::keyClick(docked.Main()->windowHandle(), Qt::Key_F5);
                else
                    docked.started.Find<QToolButton>(QStringLiteral("QuickAddButton"))->click();
            },
            &opened);
        QCOMPARE(opened, QStringLiteral("QuickAddForm"));

        const QString seen = R(dialog) + QStringLiteral(" beside ") + R(anchor);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(dialog), qPrintable(seen));
        // Half its width right of the list's left edge and 80 pixels below its top, as far as
        // the screen has room (the window frames allowed for).
        const int left = std::min(anchor.left() + dialog.width() / 2, screen.right() + 1 - dialog.width());
        const int top = std::min(anchor.top() + 80, screen.bottom() + 1 - dialog.height());
        QVERIFY2(std::abs(dialog.left() - left) <= 40 && std::abs(dialog.top() - top) <= 40,
                 qPrintable(seen));
    }

    // The list's dialogs that a quick action of the main window opens (F5) come up over the
    // list the user sees: integrated, over its place in the main window; floating and hidden by
    // the main window's parts-list button, over the main window, not where the list last stood.
    // The delete-all dialog is centred, the export options horizontally centred 80 pixels below
    // the top, as far as the screen has room.
    void listDialogsOverTheShownList_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<bool>("integrated");
        QTest::addColumn<bool>("centred");
        QTest::newRow("delete all, hidden")
            << 11 << QStringLiteral("PartsListFormDeleteAllItems") << false << true;
        QTest::newRow("export options, hidden") << 13 << QStringLiteral("ExportForm") << false << false;
        QTest::newRow("export options, integrated") << 13 << QStringLiteral("ExportForm") << true << false;
    }
    void listDialogsOverTheShownList() {
        QFETCH(int, tag);
        QFETCH(QString, dialogName);
        QFETCH(bool, integrated);
        QFETCH(bool, centred);
        Docked docked(integrated ? PartsListPlacement::Integrated : PartsListPlacement::None, false, 360,
                      [tag](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 5, tag); });
        QVERIFY(docked.Start());
        docked.list->AddLines(1, {PartsListLine(), PartsListLine()}, TAddPlacement::Append);
        if (!integrated) {
            docked.started.Find<QToolButton>(QStringLiteral("ShowPartslist"))->click();
            QVERIFY(!docked.list->isVisible());
        }
        const QRect anchor = integrated ? QRect(docked.list->mapToGlobal(QPoint(0, 0)), docked.list->size())
                                        : XFrame(docked.Main());

        QString opened;
        const QRect dialog =
            OpenedDialog([&docked] { QTest::keyClick(docked.Main()->windowHandle(), Qt::Key_F5); }, &opened);
        QCOMPARE(opened, dialogName);

        const QString seen = R(dialog) + QStringLiteral(" over ") + R(anchor);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(dialog), qPrintable(seen));
        const int top = centred ? anchor.center().y() - dialog.height() / 2
                                : std::min(anchor.top() + 80, screen.bottom() + 1 - dialog.height());
        QVERIFY2(std::abs(dialog.center().x() - anchor.center().x()) <= 40 &&
                     std::abs(dialog.top() - top) <= 40,
                 qPrintable(seen));
    }

    // Integrated, Ctrl+C in the search field copies the field; in the list it is the list's.
    void integratedCopyKeyStaysWithTheFocus() {
        Docked docked(PartsListPlacement::Integrated);
        QVERIFY(docked.Start());
        QVERIFY(docked.started.form->SearchProduct(QStringLiteral("500008"), true, false));
        QTest::mouseClick(docked.started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
        QCOMPARE(docked.list->List(1).lines.size(), 1);
        // The list's copy opens its export dialog: answered at once and counted.
        int exportDialogs = 0;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&exportDialogs] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++exportDialogs;
                modal->close();
            }
        });
        guard.start(20);

        auto* edit = docked.started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setText(QStringLiteral("500008-FIELD"));
        edit->setFocus();
        edit->selectAll();
        QApplication::clipboard()->clear();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("500008-FIELD"));
        QCOMPARE(exportDialogs, 0);

        QWidget* view = docked.list->findChild<QWidget*>(QStringLiteral("ListView1"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(exportDialogs, 1);
    }

    // Integrated into the main window made as narrow as it goes: each button of the list's bottom
    // row is drawn whole and apart from the others, or listed under a "»"; a move runs from there.
    void integratedBottomButtonsApartWhenNarrow() {
        Docked docked(PartsListPlacement::Integrated);
        QVERIFY(docked.Start());
        PartsListLine first;
        first.caption = QStringLiteral("1");
        first.Column(PartsListColumns::ColPartNo) = QStringLiteral("100001");
        PartsListLine second = first;
        second.Column(PartsListColumns::ColPartNo) = QStringLiteral("100002");
        docked.list->AddLines(1, {first, second}, TAddPlacement::Append);
        docked.Main()->resize(1, 340);
        TListView* view = docked.list->ListView(1);
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 0)).center());
        QTest::qWait(50);
        QWidget* row = docked.started.Find(QStringLiteral("PanelBottom"));
        QVERIFY(row && row->isVisible());
        QList<QRect> drawn;
        for (const char* name : {"SortFirst", "BtnSortUp", "BtnSortDown", "SortLast", "ButtonLoadPL",
                                 "ButtonSavePL", "ButtonSaveKavloFormat", "ButtonICCheck"}) {
            auto* button = row->findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            if (!button->isVisible()) {
                QToolButton* overflow = test::OverflowButtonHolding(button);
                QVERIFY2(overflow, name);
                QVERIFY2(
                    test::ShownItemsOfOpenedMenu(test::ArrowClick(overflow)).contains(QLatin1String(name)),
                    name);
                continue;
            }
            const QRect place(button->mapTo(row, QPoint(0, 0)), button->size());
            QVERIFY2(row->rect().contains(place), name);
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
            for (const QRect& other : drawn)
                QVERIFY2(!other.intersects(place), name);
            drawn << place;
        }
        QVERIFY(test::ClickToolButton(row->findChild<QToolButton*>(QStringLiteral("SortFirst"))));
        QCOMPARE(docked.list->List(1).lines[0].Column(PartsListColumns::ColPartNo), QStringLiteral("100002"));
    }
};

QTEST_MAIN(TestPartsListDocking)
#include "tst_parts_list_docking.moc"
