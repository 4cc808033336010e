/*
 * Checks a tab strip widget by sending it synthetic mouse, wheel and help events and then reading
 * its state, its signals and the pixels it paints. Each test builds its own strip, usually with
 * one of two fixtures whose fixed sizes make the pixel positions in the tests meaningful. Events
 * are delivered synchronously, so a press that opens a menu can hold the test inside the call. For
 * those tests a polling timer object must be set up before the press, so that it can answer the
 * menu or dialog from within the running event loop. Signal spies are created after the fixture's
 * setup calls, so they count only what the test itself causes.
 */
#include "gui/controls/smart_tabs.h"

#include <QApplication>
#include <QHelpEvent>
#include <QInputDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

using namespace zembrix;

namespace {

// Sends the event straight to the widget, so the strip need not be shown and its handler has
// finished when this returns. The pressed button is passed twice: as the cause of the event and as
// part of the buttons now down.
void Press(QWidget& w, Qt::MouseButton button, QPoint pos) {
    QMouseEvent event(QEvent::MouseButtonPress, pos, w.mapToGlobal(pos), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

// A move has no causing button; what is held goes into the button state alone. Qt::NoButton there
// makes it a hover, Qt::LeftButton a drag or a held scroll zone.
void Move(QWidget& w, QPoint pos, Qt::MouseButtons held) {
    QMouseEvent event(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

// The state after a release no longer contains the button, hence NoButton as the buttons still
// down.
void Release(QWidget& w, Qt::MouseButton button, QPoint pos) {
    QMouseEvent event(QEvent::MouseButtonRelease, pos, w.mapToGlobal(pos), button, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

// Runs handler on every menu or dialog that opens while a blocking call runs, until it gives true.
class PopupDriver : public QObject {
public:
    // Polls from construction on, so it has to exist before the event that opens the menu or
    // dialog. Handlers in these tests capture locals by reference; those locals are declared
    // before the driver, so that it is destroyed first.
    explicit PopupDriver(std::function<bool(QWidget*)> handler) : handler_(std::move(handler)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Menus are found as popups and dialogs as modal widgets. The popup is asked for
            // first, so one driver can follow a menu to the dialog that its entry opens.
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup)
                popup = QApplication::activeModalWidget();
            // A handler that gives false is called again 5 ms later with whatever is open then.
            // True ends the polling for good, so a later popup would stay unanswered.
            if (popup && handler_(popup))
                timer_.stop();
        });
        timer_.start();
    }

private:
    std::function<bool(QWidget*)> handler_;
    QTimer timer_;
};

// For a PopupDriver after a right click on a tab: the tab menu's first entry ("Rename") is
// chosen; the rename dialog it opens, once it is the popup.
QInputDialog* RenameDialogOf(QWidget* popup) {
    // For a menu this gives null, which the handlers turn into false: the driver goes on polling
    // until the dialog has replaced the menu.
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        // Chosen after the driver's check returns: the entry opens a dialog that waits.
        menu->setActiveAction(menu->actions().first());
        // Qt does not fire a timer again while its own timeout handler is still running. A dialog
        // opened from inside the driver's check would therefore never be polled, and its wait
        // would not end. With the menu as context, the key is dropped if the menu is gone by then.
        QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_Return); });
        return nullptr;
    }
    return qobject_cast<QInputDialog*>(popup);
}

// Three tabs of 207 pixels on an 800-pixel strip: corners 0–207, 192–399, 384–591.
struct ThreeTabs {
    TrkSmartTabs strip;
    ThreeTabs() {
        strip.resize(800, 30);
        strip.SetShowButton(false);
        // Neighbours overlap by 15 pixels, so tab i starts at i * (207 - 15): 0, 192 and 384. Thus
        // x = 300 lies in tab 1 alone, while x = 199 lies in both tab 0 and tab 1.
        strip.SetTabs({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    }
};

// Five tabs on a 400-pixel strip: scrolling mode with 180 pixels to scroll.
struct ScrollingTabs {
    TrkSmartTabs strip;
    ScrollingTabs() {
        strip.resize(400, 30);
        // With this size x = 10 lies in the left scroll zone, x = 365 in the right one and x = 385
        // on the add square; tabs are hit between the zones.
        strip.SetTabs({"a", "b", "c", "d", "e"});
        strip.show();
    }
};

} // namespace

// Each slot is a separate test with a strip of its own, so the slots can run alone or in any
// order.
class TestSmartTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pressSelectsAndFiresTwice() {
        ThreeTabs t;
        QSignalSpy changed(&t.strip, &TrkSmartTabs::OnTabChange);
        Press(t.strip, Qt::LeftButton, QPoint(300, 20));
        Release(t.strip, Qt::LeftButton, QPoint(300, 20));
        QCOMPARE(t.strip.ActiveTab(), 1);
        // Both signals come from the press, none from the release: a press without a release also
        // gives two in the scrolling test below.
        QCOMPARE(changed.count(), 2);
        // Also when the tab already is the active one.
        Press(t.strip, Qt::LeftButton, QPoint(300, 20));
        Release(t.strip, Qt::LeftButton, QPoint(300, 20));
        QCOMPARE(changed.count(), 4);
        // A press off every tab selects nothing.
        Press(t.strip, Qt::LeftButton, QPoint(700, 20));
        // x = 100 is within tab 0, but y = 2 is above the tab's top edge, so the height counts
        // too.
        Press(t.strip, Qt::LeftButton, QPoint(100, 2));
        QCOMPARE(t.strip.ActiveTab(), 1);
        QCOMPARE(changed.count(), 4);
    }

    void pressInScrollingModeOffTheTabs() {
        ScrollingTabs t;
        // The positions below mean scroll zones and add square only in scrolling mode, so the mode
        // is checked first.
        QVERIFY(t.strip.Model().Layout().ScrollMode);
        // Tab 1 is made active so that a wrong selection of tab 0, and the right one at the end,
        // both show as a change.
        t.strip.SetActiveTab(1);
        QSignalSpy changed(&t.strip, &TrkSmartTabs::OnTabChange);
        // The right scroll zone, the add square and the left scroll zone select nothing.
        for (const QPoint p : {QPoint(365, 20), QPoint(385, 20), QPoint(10, 20)}) {
            // Press and release follow each other without the event loop running, so the scroll
            // timer never ticks and the tabs stay where they were for the press at x = 30.
            Press(t.strip, Qt::LeftButton, p);
            Release(t.strip, Qt::LeftButton, p);
        }
        QCOMPARE(t.strip.ActiveTab(), 1);
        QCOMPARE(changed.count(), 0);
        // A tab in the viewport is selected as usual.
        Press(t.strip, Qt::LeftButton, QPoint(30, 20));
        QCOMPARE(t.strip.ActiveTab(), 0);
        QCOMPARE(changed.count(), 2);
    }

    void holdingAScrollZoneScrolls() {
        ScrollingTabs t;
        // The timer is found by its object name; renaming it in the strip breaks this test.
        auto* timer = t.strip.findChild<QTimer*>(QStringLiteral("scrollTimer"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 25);
        // Counting the timer's real ticks, not elapsed time, keeps the check exact on a slow
        // machine.
        QSignalSpy ticks(timer, &QTimer::timeout);
        Press(t.strip, Qt::LeftButton, QPoint(365, 20));
        QVERIFY(timer->isActive());
        QCOMPARE(t.strip.Model().Layout().ScrollOffset, 0); // the first step follows 25 ms later
        QTRY_VERIFY(ticks.count() >= 3);
        // Each tick moves 25 pixels and the end is clamped: seven ticks give 175, the eighth would
        // give 200 and stops at 180. No events are served between the wait above and this line, so
        // count and offset belong together.
        QCOMPARE(t.strip.Model().Layout().ScrollOffset, std::min(25 * int(ticks.count()), 180));
        QTRY_COMPARE(t.strip.Model().Layout().ScrollOffset, 180);
        // Moving out of both zones with the button held stops it, moving into the left one scrolls back.
        Move(t.strip, QPoint(200, 20), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        Move(t.strip, QPoint(10, 20), Qt::LeftButton);
        QVERIFY(timer->isActive());
        // Two steps back from 180: 155, then 130. The button is released soon after, well before
        // the offset can reach the left end.
        QTRY_VERIFY(t.strip.Model().Layout().ScrollOffset <= 130);
        Release(t.strip, Qt::LeftButton, QPoint(10, 20));
        QVERIFY(!timer->isActive());
        // Steps back from 180 give 155, 130, 105 and so on down to 5, all with remainder 5.
        // Another remainder would mean a step of a different size; an offset of 0 would fail here
        // too.
        QCOMPARE(t.strip.Model().Layout().ScrollOffset % 25, 180 % 25);
    }

    void wheel() {
        ScrollingTabs t;
        QWheelEvent up(QPointF(200, 15), QPointF(200, 15), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&t.strip, &up);
        // One notch, an angle of 120, moves the same 25 pixels as a timer tick, and turning the
        // wheel up raises the offset.
        QCOMPARE(t.strip.Model().Layout().ScrollOffset, 25);
        QWheelEvent down(QPointF(200, 15), QPointF(200, 15), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&t.strip, &down);
        // The first notch down returns to 0; the second checks that the offset does not become
        // negative.
        QCoreApplication::sendEvent(&t.strip, &down);
        QCOMPARE(t.strip.Model().Layout().ScrollOffset, 0);
    }

    void rightPressMenu() {
        ThreeTabs t;
        t.strip.RenameCaption = QStringLiteral("Rename");
        t.strip.TabNames[1] = QStringLiteral("Second");
        t.strip.SetActiveTab(2);
        QStringList entries;
        QList<bool> ticks;
        PopupDriver driver([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            if (!menu)
                return false;
            for (QAction* action : menu->actions()) {
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
                ticks << action->isChecked();
            }
            // The handler closes the menu itself, since the press does not return to the test
            // while the menu waits.
            menu->close();
            return true;
        });
        Press(t.strip, Qt::RightButton, QPoint(300, 20));
        // The rename entry shows the name from TabNames, while the list below shows the tabs' own
        // texts: tab 1 is "Second" above and "Two" below.
        QCOMPARE(entries, QStringList({"Rename >Second<", "-", "One", "Two", "Three"}));
        // The tick stays on tab 2 although tab 1 was pressed: a right press does not change the
        // active tab.
        QCOMPARE(ticks, QList<bool>({false, false, false, false, true}));
    }

    void menuOffersRenameOnlyForTheFirstTenTabs() {
        TrkSmartTabs strip;
        strip.resize(2000, 30);
        strip.SetShowButton(false);
        strip.SetShowClose(false);
        QStringList tabs;
        for (int i = 0; i < 12; ++i)
            tabs << QStringLiteral("T%1").arg(i);
        strip.SetTabs(tabs);
        // Gives the text of the first menu entry for a right press at x, or "-" for a separator.
        // The driver lives for one call, so each press gets a fresh one.
        auto firstEntry = [&](int x) {
            QString first;
            PopupDriver driver([&](QWidget* popup) {
                auto* menu = qobject_cast<QMenu*>(popup);
                if (!menu)
                    return false;
                first = menu->actions().first()->isSeparator() ? QStringLiteral("-")
                                                               : menu->actions().first()->text();
                menu->close();
                return true;
            });
            Press(strip, Qt::RightButton, QPoint(x, 20));
            return first;
        };
        // The width depends on the number of tabs, so the step is read from the layout. Tab i
        // starts at i * step, and 40 pixels further in is past the overlap with the tab before it.
        const int step = strip.Model().Layout().CommonWidth - 15;
        // Index 9 is the tenth tab and the last with a rename entry. RenameCaption is not set
        // here, so the text begins at the space before the ">".
        QVERIFY(firstEntry(9 * step + 40).startsWith(QStringLiteral(" >")));
        QCOMPARE(firstEntry(10 * step + 40), QStringLiteral("-"));
        QCOMPARE(firstEntry(11 * step + 40), QStringLiteral("-"));
    }

    void menuEntrySelectsItsTab() {
        ThreeTabs t;
        QSignalSpy changed(&t.strip, &TrkSmartTabs::OnTabChange);
        PopupDriver driver([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            if (!menu)
                return false;
            menu->setActiveAction(menu->actions().last());
            // The key can be sent from inside the handler here, because this entry only selects a
            // tab and opens nothing that waits.
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        });
        Press(t.strip, Qt::RightButton, QPoint(100, 20));
        QTRY_COMPARE(t.strip.ActiveTab(), 2);
        // A selection through the menu fires once, unlike a press on a tab, which fires twice.
        QCOMPARE(changed.count(), 1);
    }

    // A blank name is no name: the list keeps its own, as when the dialog is cancelled.
    void rename_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tab");
        QTest::newRow("new name") << "Line A" << true << "Line A"
                                  << "Line A 7";
        QTest::newRow("cancelled") << "Line A" << false << "Line 1"
                                   << "Line 1 7";
        QTest::newRow("emptied") << "" << true << "Line 1"
                                 << "Line 1 7";
        QTest::newRow("blank") << "   " << true << "Line 1"
                               << "Line 1 7";
    }
    void rename() {
        QFETCH(QString, typed);
        QFETCH(bool, accept);
        QFETCH(QString, name);
        QFETCH(QString, tab);
        ThreeTabs t;
        t.strip.RenameCaption = QStringLiteral("Rename");
        t.strip.RenamePrompt = QStringLiteral("New Name");
        t.strip.TabNames[0] = QStringLiteral("Line 1");
        // The tab's text is composed of name and count, "Line A" and "7" giving "Line A 7". The
        // tab called "One" therefore takes a new text even when the name is kept.
        t.strip.TabCounts[0] = QStringLiteral("7");
        QSignalSpy named(&t.strip, &TrkSmartTabs::OnTabNameChange);
        QString dialogTitle, dialogPrompt;
        PopupDriver driver([&](QWidget* popup) {
            auto* dialog = RenameDialogOf(popup);
            if (!dialog)
                return false;
            dialogTitle = dialog->windowTitle();
            dialogPrompt = dialog->labelText();
            dialog->setTextValue(typed);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
            return true;
        });
        Press(t.strip, Qt::RightButton, QPoint(100, 20));
        // The signal comes in every row, the cancelled one included, so it can serve as the mark
        // that the renaming is over.
        QTRY_COMPARE(named.count(), 1);
        QCOMPARE(dialogTitle, QStringLiteral("Rename >Line 1<"));
        QCOMPARE(dialogPrompt, QStringLiteral("New Name"));
        QCOMPARE(t.strip.TabNames[0], name);
        QCOMPARE(t.strip.Tabs().first(), tab);
    }

    // The rename prompt is titled by the list's name: a long name stands whole in its title bar,
    // which a window manager draws in bold beside an icon and three buttons.
    void renameDialogShowsItsTitleWhole() {
        ThreeTabs t;
        t.strip.RenameCaption = QStringLiteral("Rename");
        t.strip.RenamePrompt = QStringLiteral("New Name");
        t.strip.TabNames[0] = QStringLiteral("Quotation for the northern plant, second building");
        QString title;
        int width = 0;
        PopupDriver driver([&](QWidget* popup) {
            auto* dialog = RenameDialogOf(popup);
            // An invisible dialog is skipped, as its width is not settled before it is shown.
            if (!dialog || !dialog->isVisible())
                return false;
            title = dialog->windowTitle();
            width = dialog->grab().width();
            dialog->reject();
            return true;
        });
        Press(t.strip, Qt::RightButton, QPoint(100, 20));
        // The width stays 0 until the handler has measured the dialog, so this waits for the
        // measurement.
        QTRY_VERIFY(width > 0);
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Icon and three buttons are each reckoned as a square of the font's height plus 8 pixels.
        // With a height of 17 that is 4 * 25 = 100 pixels beside the bold title.
        const int needed = metrics.horizontalAdvance(title) + 4 * (metrics.height() + 8);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void closeButtons() {
        ThreeTabs t;
        // Tab 1 ends at x = 399, so its close spot at x = 377 lies 22 pixels from the right edge.
        // The same spot is pressed throughout; what it does depends on whether the tab is active.
        t.strip.SetAutoHideClose(true);
        QSignalSpy changed(&t.strip, &TrkSmartTabs::OnTabChange);
        QSignalSpy named(&t.strip, &TrkSmartTabs::OnTabNameChange);
        QList<int> asked;
        bool answer = false;
        // The host decides: false keeps the tab, true lets the strip remove it. The answer is
        // captured by reference so that the test can change it between clicks.
        t.strip.OnCloseTab = [&](int index) {
            asked << index;
            return answer;
        };
        // On an inactive tab the close spot selects the tab.
        Press(t.strip, Qt::LeftButton, QPoint(377, 15));
        Release(t.strip, Qt::LeftButton, QPoint(377, 15));
        QCOMPARE(t.strip.ActiveTab(), 1);
        QCOMPARE(changed.count(), 2);
        QVERIFY(asked.isEmpty());
        // The active tab's close button selects nothing; released elsewhere it does nothing.
        Press(t.strip, Qt::LeftButton, QPoint(377, 15));
        Release(t.strip, Qt::LeftButton, QPoint(300, 15));
        QVERIFY(asked.isEmpty());
        QCOMPARE(changed.count(), 2);
        // Released over itself it asks the host; the tab goes when the host says so.
        Press(t.strip, Qt::LeftButton, QPoint(377, 15));
        Release(t.strip, Qt::LeftButton, QPoint(377, 15));
        QCOMPARE(asked, QList<int>({1}));
        QCOMPARE(t.strip.Tabs().size(), 3);
        answer = true;
        Press(t.strip, Qt::LeftButton, QPoint(377, 15));
        Release(t.strip, Qt::LeftButton, QPoint(377, 15));
        QCOMPARE(t.strip.Tabs(), QStringList({"One", "Three"}));
        // Removing the tab adds one OnTabChange to the two from the first selection, and one
        // OnTabNameChange.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(named.count(), 1);
    }

    void hoverAndAddButton() {
        ThreeTabs t;
        t.strip.SetShowButton(true);
        QSignalSpy added(&t.strip, &TrkSmartTabs::OnAddClick);
        Move(t.strip, QPoint(300, 20), Qt::NoButton);
        QCOMPARE(t.strip.HotTab(), 1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&t.strip, &leave);
        // -1 stands for no tab under the mouse.
        QCOMPARE(t.strip.HotTab(), -1);

        // The add button lies after the last tab; the strip adds no tab itself.
        const QPoint add(t.strip.Model().Layout().AddButtonX + 12, 18);
        Press(t.strip, Qt::LeftButton, add);
        Release(t.strip, Qt::LeftButton, add);
        QCOMPARE(added.count(), 1);
        QCOMPARE(t.strip.Tabs().size(), 3);
        Press(t.strip, Qt::LeftButton, add);
        // The click counts on release, and only over the button: pressed there and released over
        // tab 0, it adds no second signal.
        Release(t.strip, Qt::LeftButton, QPoint(100, 18));
        QCOMPARE(added.count(), 1);
    }

    void dragStartsAtTenPixels() {
        ThreeTabs t;
        t.strip.SetAllowTabDrag(true);
        QSignalSpy changed(&t.strip, &TrkSmartTabs::OnTabChange);
        Press(t.strip, Qt::LeftButton, QPoint(50, 15));
        Move(t.strip, QPoint(55, 17), Qt::LeftButton);
        QVERIFY(!t.strip.Dragging());
        // Measured from the press at x = 50, this is 9 pixels and still a click; the next move
        // makes it 10 and starts the drag.
        Move(t.strip, QPoint(59, 15), Qt::LeftButton);
        QVERIFY(!t.strip.Dragging());
        Move(t.strip, QPoint(60, 15), Qt::LeftButton);
        QVERIFY(t.strip.Dragging());
        // Once the dragged tab's middle lies over the next tab, the tabs change places.
        Move(t.strip, QPoint(320, 15), Qt::LeftButton);
        QCOMPARE(t.strip.Tabs(), QStringList({"One", "Two", "Three"}));
        // The two moves bracket the change of places: 270 pixels from the press leave the order as
        // it was, 272 change it.
        Move(t.strip, QPoint(322, 15), Qt::LeftButton);
        QCOMPARE(t.strip.Tabs(), QStringList({"Two", "One", "Three"}));
        // The active index follows the dragged tab from 0 to 1.
        QCOMPARE(t.strip.ActiveTab(), 1);
        Release(t.strip, Qt::LeftButton, QPoint(320, 15));
        QVERIFY(!t.strip.Dragging());
        QCOMPARE(changed.count(), 2); // only the press; a drag in normal mode fires nothing
        // Without AllowTabDrag nothing is dragged.
        t.strip.SetAllowTabDrag(false);
        Press(t.strip, Qt::LeftButton, QPoint(250, 15));
        Move(t.strip, QPoint(400, 15), Qt::LeftButton);
        QVERIFY(!t.strip.Dragging());
    }

    void overlapClearing() {
        ThreeTabs t;
        // Empty captions and no close buttons keep text and symbols away from the sampled pixels,
        // so that only the tabs' fill is compared.
        t.strip.SetTabs({"", "", ""});
        t.strip.SetShowClose(false);
        SmartTabsColors colors;
        colors.ColorBackground = QColor(0, 0, 255);
        colors.ColorTabInActive = QColor(255, 0, 0);
        colors.LevelTabInActive = 128;
        t.strip.SetColors(colors);
        // With tab 2 active, tabs 0 and 1 are both drawn in the inactive colour.
        t.strip.SetActiveTab(2);
        // (199, 20) lies in both tab 0 and tab 1; (100, 20) in tab 0 only.
        const QImage opaque = t.strip.grab().toImage();
        QCOMPARE(opaque.pixel(199, 20), opaque.pixel(100, 20));
        t.strip.SetSeeThruTabs(true);
        const QImage seeThrough = t.strip.grab().toImage();
        // In see-through mode the lower tab stays under the upper one: red is blended over the
        // blue twice in the overlap and once beside it, so the overlap is redder.
        QVERIFY(qRed(seeThrough.pixel(199, 20)) > qRed(seeThrough.pixel(100, 20)));
        QCOMPARE(seeThrough.pixel(100, 20), opaque.pixel(100, 20));
    }

    void noTabsShowOnlyTheBackground() {
        TrkSmartTabs strip;
        strip.resize(300, 30);
        SmartTabsColors colors;
        colors.ColorBackground = QColor(10, 200, 30);
        strip.SetColors(colors);
        QImage expected(300, 30, QImage::Format_RGB32);
        expected.fill(QColor(10, 200, 30));
        // QImage comparison also compares the pixel format, so the grabbed picture is first
        // brought to the format of the expected one.
        QCOMPARE(strip.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    }

    void scrollingModePaints() {
        ScrollingTabs t;
        t.strip.SetActiveTab(4);
        const QImage image = t.strip.grab().toImage();
        QCOMPARE(image.size(), QSize(400, 30));
        // The base line runs under the tabs.
        QCOMPARE(QColor(image.pixel(5, 29)), QColor(128, 128, 128));
    }

    void pinnedTabHint() {
        TrkSmartTabs strip;
        strip.resize(600, 30);
        strip.SetShowButton(false);
        strip.SetTabs({QStringLiteral("!Home"), QStringLiteral("Two")});
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QHelpEvent pinned(QEvent::ToolTip, QPoint(24, 15), strip.mapToGlobal(QPoint(24, 15)));
        QCoreApplication::sendEvent(&strip, &pinned);
        // The leading "!" pins the tab and is not part of its caption, so the hint reads "Home".
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Home"));
        // The hint belongs to the whole application, so it is taken down before the next test.
        QToolTip::hideText();
    }

    void partsListDesignPinsNothing() {
        TrkSmartTabs strip;
        strip.resize(800, 30);
        ApplyPartsListTabsDesign(strip);
        // Under this design a leading "!" is ordinary text: it stays in the caption and pins
        // nothing, so a list's name may begin with it.
        strip.SetTabs({QStringLiteral("!x[3]"), QStringLiteral("List 2[0]")});
        QVERIFY(!strip.IsPinned(0));
        QCOMPARE(strip.GetTabCaption(0), QStringLiteral("!x[3]"));
        QCOMPARE(strip.Model().Layout().PinnedCount, 0);
        QVERIFY(!strip.ShowClose());
        QVERIFY(!strip.ShowButton());
        QCOMPARE(strip.TabOffset(), 3);
    }
};

QTEST_MAIN(TestSmartTabs)
#include "tst_smart_tabs.moc"
