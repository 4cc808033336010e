// The main window's small behaviours, driven through its own widgets and key events.
#include "core/settings/value_table.h"
#include "gui/main/main_window_controls.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/settings/settings_dialog.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

void PressKey(TMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    // The result list's viewport belongs to the list.
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QStringLiteral("none");
}

} // namespace

class TestWindowBehaviours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabTogglesSearchFieldAndList() {
        int escapes = 0;
        StartedMainForm started({}, [&escapes](TMainForm& form) { form.Hooks().CloseHiResPanels = [&escapes] { ++escapes; }; });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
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

    // A keyboard-only user reaches the window's buttons: Ctrl+Tab from the search field walks
    // through them to the settings button, which shows it has the focus and opens the settings
    // on Space; the walk comes back round to the search field, and Ctrl+Shift+Tab walks it back.
    void ctrlTabReachesTheButtons() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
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
