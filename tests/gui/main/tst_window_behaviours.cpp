// The main window's small behaviours, driven through its own widgets and key events.
#include "core/settings/value_table.h"
#include "gui/main/main_window_controls.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/settings/settings_dialog.h"
#include "support/keyboard_walk.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace zembrix;
using namespace zembrix::test;

namespace {

void PressKey(TMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

// Starts the window and gives it the keyboard.
bool StartedWithTheKeyboard(StartedMainForm& started) {
    if (!started.Start())
        return false;
    started.form->activateWindow();
    return QTest::qWaitForWindowActive(started.form.get());
}

} // namespace

class TestWindowBehaviours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabTogglesSearchFieldAndList() {
        int escapes = 0;
        StartedMainForm started({}, [&escapes](TMainForm& form) { form.Hooks().CloseHiResPanels = [&escapes] { ++escapes; }; });
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        started.Find("EditID1")->setFocus();
        QCOMPARE(FocusName(), QStringLiteral("EditID1"));
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ProductList"));
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("EditID1"));
        PressKey(form, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QStringLiteral("ProductList"));
        PressKey(form, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QStringLiteral("EditID1"));
        // Esc goes to the hi-res panels once per press, and on to the field (which selects all).
        auto* edit = started.Find<QLineEdit>("EditID1");
        edit->setText(QStringLiteral("abc"));
        edit->deselect();
        PressKey(form, Qt::Key_Escape);
        QCOMPARE(escapes, 1);
        QCOMPARE(edit->selectedText(), QStringLiteral("ABC"));
    }

    // Tab from the second search field goes on to the quantity field, its text selected, while
    // the single product's tool bar is shown; while several rows are selected (no such bar) it
    // goes to the list. The first field keeps joining the list.
    void tabFromTheSecondFieldReachesTheQuantity() {
        StartedMainForm started;
        // 100001's ident codes take two lines: its details show the second field.
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("AdditionalSearchkey.txt"),
                          "[Settings]\r\nShowFastType=1\r\n[Additional_SearchKey]\r\n"
                          "K-1=100001;VTUG-10-B;AB-5\r\n"));
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        auto* edit2 = started.Find<QLineEdit>("EditID2");
        auto* quantity = started.Find<QLineEdit>("EditNo");
        started.Find("EditID1")->setFocus();
        for (const char c : {'1', '0', '0', '0', '0', '1'})
            QTest::keyClick(form.windowHandle(), c);
        QTRY_COMPARE(started.Focused(), QStringLiteral("100001"));
        QVERIFY(started.Find("ToolBarMain")->isVisible() && quantity->isVisible() && edit2->isVisible());
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ProductList"));
        quantity->setText(QStringLiteral("12"));
        edit2->setFocus();
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("EditNo"));
        QCOMPARE(quantity->selectedText(), QStringLiteral("12"));
        // A text that finds nothing: no product, so no bar of its own (the quantity field stays).
        started.Find("EditID1")->setFocus();
        PressKey(form, Qt::Key_9);
        QTRY_COMPARE(started.Focused(), QStringLiteral("none"));
        QVERIFY(!started.Find("ToolBarMain")->isVisible() && edit2->isVisible());
        edit2->setFocus();
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ProductList"));
    }

    // The copy-all button and its drop-down are in reach of the keyboard, for one product and for
    // several: Ctrl+Tab reaches the button, Space copies, Alt+Down opens its menu, whose items the
    // arrows and Return choose.
    void copyAllIsReachedByTheKeyboard() {
        auto* launcher = new RecordingLauncher;
        StartedMainForm started({}, [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        // Wide enough for the whole tool bar.
        form.resize(1900, 800);
        started.Find("EditID1")->setFocus();
        for (const char c : {'1', '0', '0', '0', '0', '1'})
            QTest::keyClick(form.windowHandle(), c);
        QTRY_COMPARE(started.Focused(), QStringLiteral("100001"));
        QTRY_VERIFY(started.Find("BtnCopyAll")->isVisible());
        QVERIFY(WalkTo(form, QStringLiteral("BtnCopyAll")));
        // The menu's items from the top: the mail, then the table line.
        QVERIFY(ChooseByKeys([&] { PressKey(form, Qt::Key_Down, Qt::AltModifier); }, 2));
        QTRY_VERIFY(
            started.State().Clipboard.LastText().contains(QStringLiteral("\r\n100001\tALPH-10-25-A\t")));
        QVERIFY(launcher->calls.isEmpty()); // no mail
        // Several rows: the multi-selection's copy button.
        started.Find("ProductList")->setFocus();
        PressKey(form, Qt::Key_Down, Qt::ShiftModifier);
        QTRY_VERIFY(started.Find("BtnCopyAllMulti")->isVisible());
        started.Find("ProductList")->setFocus();
        QVERIFY(WalkTo(form, QStringLiteral("BtnCopyAllMulti")));
    }

    // A keyboard-only user reaches the window's buttons: Ctrl+Tab from the search field walks
    // through them to the settings button, which shows it has the focus and opens the settings
    // on Space; the walk comes back round to the search field, and Ctrl+Shift+Tab walks it back.
    void ctrlTabReachesTheButtons() {
        StartedMainForm started;
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        started.Find("EditID1")->setFocus();
        QStringList walk;
        for (int i = 0; i < 200 && (walk.isEmpty() || walk.constLast() != QStringLiteral("EditID1")); ++i) {
            PressKey(form, Qt::Key_Tab, Qt::ControlModifier);
            walk << FocusName();
        }
        for (const char* name : {"BtnSettings", "ToolButton7", "ShowPartslist", "BtnClipBrdMonitoring",
                                 "ButtonActionOnReturn", "ProductList"})
            QVERIFY2(walk.contains(QLatin1String(name)), qPrintable(walk.join(u' ')));
        QCOMPARE(walk.constLast(), QStringLiteral("EditID1"));
        QStringList back;
        for (qsizetype i = 0; i < walk.size(); ++i) {
            PressKey(form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            back.prepend(FocusName());
        }
        QCOMPARE(back, QStringList{QStringLiteral("EditID1")} + walk.first(walk.size() - 1));

        auto* settingsButton = started.Find<QToolButton>("BtnSettings");
        while (FocusName() != u"BtnSettings")
            PressKey(form, Qt::Key_Tab, Qt::ControlModifier);
        // The focus is drawn on the button.
        const QImage focused = settingsButton->grab().toImage();
        started.Find("EditID1")->setFocus();
        QVERIFY(focused != settingsButton->grab().toImage());
        settingsButton->setFocus(Qt::TabFocusReason);
        QVERIFY2(WithDialogOpened(
                     form.Settings(), [&] { PressKey(form, Qt::Key_Space); }, [] {}),
                 qPrintable(FocusName()));
        // Plain Tab keeps joining the search field and the list, wherever the walk has been.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        started.Find("EditID1")->setFocus();
        PressKey(form, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ProductList"));
    }

    void returnRunsTheActionsOncePerPress() {
        int searches = 0;
        StartedMainForm started({}, [&searches](TMainForm& form) {
            form.Hooks().Actions[QuickCommand::Search] = [&searches] { ++searches; };
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        const auto settle = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        // From a widget nested deep in the window's panels: once, not once per parent.
        started.Find("ProductList")->setFocus();
        PressKey(form, Qt::Key_Return);
        settle();
        QCOMPARE(searches, 1);
        PressKey(form, Qt::Key_Enter, Qt::KeypadModifier);
        settle();
        QCOMPARE(searches, 2);
        // Not while an order id is being typed.
        auto* edit = started.Find<QLineEdit>("EditID1");
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("C9"));
        QVERIFY(form.OrderIdPending());
        PressKey(form, Qt::Key_Return);
        settle();
        QCOMPARE(searches, 2);
    }

    void partsListMenuItems() {
        StartedMainForm started;
        QVERIFY(started.Start());
        // The parts-list button's drop-down shows the items of the lists.
        auto* button = started.Find<QToolButton>(QStringLiteral("ShowPartslist"));
        for (int n : {3, 10, 1, 5}) {
            QVERIFY(ChooseFromDropDown(button, QStringLiteral("PL%1").arg(n)));
            QCOMPARE(started.form->PartListForm()->CurrentListNumber(), n);
        }
    }

    // The list menu of the parts-list button is reached from the keyboard: Ctrl+Tab to the
    // button, then Alt+Down or Shift+F10 opens it (as the menu key does), and the arrows and Return choose
    // a list there. Space still shows and hides the window.
    void partsListMenuByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void partsListMenuByKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        StartedMainForm started;
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        started.Find("EditID1")->setFocus();
        QVERIFY(WalkTo(form, QStringLiteral("ShowPartslist")));
        // The sub-menus to add and to clear, then list 1, 2, 3.
        QVERIFY(ChooseByKeys([&] { PressKey(form, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); }, 5));
        QCOMPARE(form.PartListForm()->CurrentListNumber(), 3);
        QVERIFY(!form.PartListForm()->ListView(3)->isHidden());
        // The focus comes back once the closed menu has given the window back its activation.
        QTRY_COMPARE(FocusName(), QStringLiteral("ShowPartslist"));
        const bool shown = form.PartListForm()->isVisible();
        PressKey(form, Qt::Key_Space);
        QCOMPARE(form.PartListForm()->isVisible(), !shown);
    }

    // In every placement the keyboard goes from list to list: Ctrl+PageDown and Ctrl+PageUp in
    // the parts-list window show the next and the previous list (round from the last to the
    // first), and the keys go on in the list shown. Integrated, the window's list menu is hidden
    // and the tabs take no focus, so the lists are reached by Ctrl+Tab from the search field.
    void keyboardGoesFromListToList_data() {
        QTest::addColumn<bool>("integrated");
        QTest::newRow("integrated") << true;
        QTest::newRow("floating") << false;
    }
    void keyboardGoesFromListToList() {
        QFETCH(bool, integrated);
        StartedMainForm started([integrated](SettingsStore& store) {
            WriteSetting(store, Setting::PL_INTEGRATED, integrated);
            WriteSetting(store, Setting::PL_NONE, !integrated);
            WriteSetting(store, Setting::Show_ClipBoard, true);
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        TPartListForm& list = *form.PartListForm();
        QVERIFY(list.isVisible());
        QCOMPARE(list.isWindow(), !integrated);
        QWidget& window = integrated ? static_cast<QWidget&>(form) : list;
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (integrated) {
            started.Find("EditID1")->setFocus();
            QVERIFY(WalkTo(form, QStringLiteral("ListView1")));
        } else {
            list.ListView(1)->setFocus();
        }
        auto* tabs = list.findChild<QWidget*>(QStringLiteral("SmartTabs"));
        const QImage first = tabs->grab().toImage();
        const auto press = [&window](Qt::Key key) {
            QTest::keyClick(window.windowHandle(), key, Qt::ControlModifier);
        };
        press(Qt::Key_PageDown);
        QCOMPARE(list.CurrentListNumber(), 2);
        QVERIFY(list.ListView(2)->isVisible() && !list.ListView(1)->isVisible());
        QCOMPARE(FocusName(), QStringLiteral("ListView2"));
        QVERIFY(tabs->grab().toImage() != first);
        press(Qt::Key_PageUp);
        press(Qt::Key_PageUp);
        QCOMPARE(list.CurrentListNumber(), 10);
        QCOMPARE(FocusName(), QStringLiteral("ListView10"));
        press(Qt::Key_PageDown);
        QCOMPARE(list.CurrentListNumber(), 1);
        QCOMPARE(FocusName(), QStringLiteral("ListView1"));
        QCOMPARE(tabs->grab().toImage(), first);
    }

    // The placement button at the foot of the integrated lists is reached by Ctrl+Tab, and Space
    // opens its menu at the button, not at the mouse pointer far away; the arrows and Return
    // choose a placement there.
    void placementMenuByKeyboard() {
        StartedMainForm started([](SettingsStore& store) {
            WriteSetting(store, Setting::PL_INTEGRATED, true);
            WriteSetting(store, Setting::PL_NONE, false);
        });
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        QCursor::setPos(form.mapToGlobal(QPoint(2, 2)));
        started.Find("EditID1")->setFocus();
        QVERIFY(WalkTo(form, QStringLiteral("ButtonPLAlignment")));
        auto* button = started.Find<QToolButton>("ButtonPLAlignment");
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        QRect shown;
        // Integrated, Top, Left, Right, Bottom, Floating: from the first, Down five times.
        QVERIFY(ChooseByKeys([&] { PressKey(form, Qt::Key_Space); }, 6, &shown));
        QVERIFY2(shown.intersects(at.adjusted(-8, -8, 8, 8)),
                 qPrintable(QStringLiteral("menu %1,%2 button %3,%4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(at.x())
                                .arg(at.y())));
        QVERIFY(form.PartListForm()->isWindow());
    }

    // Shift+F10 opens the focused control's context menu as the menu key does: in the result
    // list the details menu, whose items the keys then choose.
    void shiftF10OpensTheContextMenu() {
        StartedMainForm started;
        QVERIFY(StartedWithTheKeyboard(started));
        TMainForm& form = *started.form;
        started.Find("ProductList")->setFocus();
        QString opened;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Escape once the menu has the keyboard, as a user's comes: one pressed before the
            // window system has activated the menu closes it before that activation, which then
            // leaves no window active.
            QWidget* popup = QApplication::activePopupWidget();
            if (popup && QGuiApplication::focusWindow() == popup->windowHandle()) {
                opened = popup->objectName();
                QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            }
        });
        poll.start();
        PressKey(form, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(QTest::qWaitFor([&] { return !opened.isEmpty() && !QApplication::activePopupWidget(); }, 3000));
        poll.stop();
        QCOMPARE(opened, QStringLiteral("PopupMenuDetails"));
        // The focus comes back once the closed menu has given the window back its activation.
        QTRY_COMPARE(FocusName(), QStringLiteral("ProductList"));
    }

    void bringToFrontItemsExcludeEachOther() {
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* focused = started.Find<QAction>("MNU_BringToFront");
        auto* notFocused = started.Find<QAction>("MNU_BringToFrontNotFocused");
        // Both are items of the clipboard monitoring button's drop-down.
        auto* button = started.Find<QToolButton>("BtnClipBrdMonitoring");
        QVERIFY(!focused->isChecked() && !notFocused->isChecked());
        QVERIFY(ChooseFromDropDown(button, notFocused->objectName()));
        QVERIFY(!focused->isChecked() && notFocused->isChecked());
        QVERIFY(ChooseFromDropDown(button, focused->objectName()));
        QVERIFY(focused->isChecked() && !notFocused->isChecked());
        // Unchecking the one that is on leaves both off.
        QVERIFY(ChooseFromDropDown(button, focused->objectName()));
        QVERIFY(!focused->isChecked() && !notFocused->isChecked());
    }

    void pdfMenuRadioItems() {
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* browser = started.Find<QAction>("MNUShowPDFInBrowser");
        auto* downloads = started.Find<QAction>("MNUShowPDFInDownloadsFolder");
        auto* parent = started.Find<QMenu>("ShowPDFIn")->menuAction();
        // The default: in the browser.
        QVERIFY(browser->isChecked() && !downloads->isChecked());
        QCOMPARE(parent->property("imageIndex").toInt(), 23);
        // The items of the sub-menu in the documentation button's drop-down; the button shows
        // with a product.
        const auto choose = [&started](const char* item) {
            return started.form->SearchProduct(QStringLiteral("100001"), true, false) &&
                   ChooseFromDropDown(started.Find<QToolButton>("BtnDocumentation"),
                                      QStringList{QStringLiteral("ShowPDFIn"), QLatin1String(item)});
        };
        QVERIFY(choose("MNUShowPDFInDownloadsFolder"));
        QVERIFY(!browser->isChecked() && downloads->isChecked());
        QCOMPARE(parent->property("imageIndex").toInt(), 5);
        QVERIFY(!started.form->ShowPDFInBrowser());
        // Kept over a restart.
        QVERIFY(started.Restart());
        QVERIFY(started.Find<QAction>("MNUShowPDFInDownloadsFolder")->isChecked());
        QCOMPARE(started.Find<QMenu>("ShowPDFIn")->menuAction()->property("imageIndex").toInt(), 5);
        QVERIFY(choose("MNUShowPDFInBrowser"));
        QCOMPARE(started.Find<QMenu>("ShowPDFIn")->menuAction()->property("imageIndex").toInt(), 23);
    }

    void stayOnTopTwiceKeepsTheWindowsShown() {
        StartedMainForm started([](SettingsStore& store) { WriteSetting(store, Setting::StayOnTopNew, true); });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        form.PartListForm()->show();
        for (bool on : {false, true, false}) {
            const QRect place = form.geometry();
            // The option ticked or cleared in the settings dialog, which is left with OK.
            TSettings* settings = form.Settings();
            QVERIFY(WithDialogOpened(
                settings, [&] { QVERIFY(ClickShownButton(started.Find<QToolButton>("BtnSettings"))); },
                [&] {
                    auto* option = settings->findChild<QCheckBox*>(QStringLiteral("CheckBoxStayOnTop"));
                    if (option->isChecked() != on)
                        QVERIFY(ClickShownButton(option));
                    QVERIFY(ClickShownButton(settings->findChild<QPushButton*>(QStringLiteral("ButtonOK"))));
                }));
            QCOMPARE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QCOMPARE(form.PartListForm()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QVERIFY(form.isVisible());
            QVERIFY(form.PartListForm()->isVisible());
            QCOMPARE(form.geometry(), place);
        }
    }

    // The "buttons with text" items: tst_buttons_with_text.

    void ownerDrawnComboItems() {
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* combo = started.Find<QComboBox>("LanguageCB");
        QStyleOptionViewItem option;
        QCOMPARE(combo->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(), 22);
    }
};

QTEST_MAIN(TestWindowBehaviours)
#include "tst_window_behaviours.moc"
