/*
 * Tests the settings dialog first alone, on a store the test fills and reads back after closing,
 * then inside a started main window. There the dialog is opened by its tool button, and that click
 * returns only after the dialog has closed. The steps inside the dialog are therefore queued on a
 * zero-delay timer before the click and run in the dialog's own event loop. What they see is
 * carried out in locals and checked once the click has returned. Restarting the main window then
 * shows which options were kept and which take effect only at a start.
 */
#include "core/settings/language_switch.h"
#include "core/settings/value_table.h"
#include "gui/settings/settings_dialog.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/panel_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Searches all levels below root for a child with this object name and type. A miss ends the whole
// program through qFatal, so callers can use the result without a null check. QVERIFY would not
// compile here, since it returns without a value.
template <typename W> W* In(QWidget* root, const char* name) {
    auto* w = root->findChild<W*>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The dialog shows the stored options and puts the edited ones back into the store when it
    // closes, by OK or by the close box alike.
    void showsStoreAndWritesOnClose_data() {
        // The two rows differ only in how the dialog is closed. They share all expectations, so a
        // way of closing that skips the write fails its own row.
        QTest::addColumn<bool>("byOK");
        QTest::newRow("OK") << true;
        QTest::newRow("close box") << false;
    }
    void showsStoreAndWritesOnClose() {
        QFETCH(bool, byOK);
        PanelState ps;
        SettingsStore& store = *ps.state.Settings;
        WriteSetting(store, Setting::Matchcode, true);
        WriteSetting(store, Setting::Browser, 2);
        // Each placement button has its own flag in the store, so this one is cleared before
        // PL_RIGHT is set; otherwise two placements could be set at once.
        WriteSetting(store, Setting::PL_INTEGRATED, false);
        WriteSetting(store, Setting::PL_RIGHT, true);
        WriteSetting(store, Setting::MaxPhotoWidth, 450);
        WriteSetting(store, Setting::ProductRange, 5);

        TSettings d(ps.state);
        // The names go in before the store is read, because a combo box can only make an entry
        // current that it already has. Index 1 of 3 is then "B".
        d.SetLanguageNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TSettingsContext context;
        context.LanguageIndex = 1;
        context.LanguageCount = 3;
        d.ReadFromStore(context);
        QVERIFY(In<QCheckBox>(&d, "CheckBoxMatchcode")->isChecked());
        // This option and the one behind RB_OLS are not written above, so both checks rest on what
        // the store gives without a write by this test.
        QVERIFY(In<QCheckBox>(&d, "CBLiveIDCodeSearch")->isChecked());
        QCOMPARE(In<QComboBox>(&d, "CBBrowser")->currentIndex(), 2);
        QVERIFY(In<QRadioButton>(&d, "PL_RIGHT")->isChecked());
        QVERIFY(In<QRadioButton>(&d, "PR_GCN")->isChecked());
        QVERIFY(In<QRadioButton>(&d, "RB_OLS")->isChecked());
        QCOMPARE(In<QSpinBox>(&d, "SpinEditMaxPhotoWidth")->value(), 450);
        QCOMPARE(In<QComboBox>(&d, "LanguageCB_Settings")->currentIndex(), 1);

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* language = In<QComboBox>(&d, "LanguageCB_Settings");
        // The list must be locked until the override is ticked. setCurrentIndex also works on a
        // disabled combo box, so only the isEnabled checks prove the lock.
        QVERIFY(!language->isEnabled());
        In<QCheckBox>(&d, "OverwriteLanguage")->click();
        QVERIFY(language->isEnabled());
        language->setCurrentIndex(2);
        // A click toggles: the box was checked above, so the store must hold false afterwards.
        In<QCheckBox>(&d, "CBLiveIDCodeSearch")->click();
        In<QRadioButton>(&d, "RB_CPQ")->click();
        In<QRadioButton>(&d, "PL_TOP")->click();
        In<QSpinBox>(&d, "SpinEditMaxHistoryItems")->setValue(42);
        auto* hint = In<QLabel>(&d, "LabelHint");
        QVERIFY(!hint->isVisible());
        // Press and release are sent apart because the hint has to appear while the button is
        // still down. The release completes the click and selects PR_DACH, which turns the stored
        // range from 5 into 3.
        QTest::mousePress(In<QRadioButton>(&d, "PR_DACH"), Qt::LeftButton);
        QVERIFY(hint->isVisible());
        QTest::mouseRelease(In<QRadioButton>(&d, "PR_DACH"), Qt::LeftButton);

        if (byOK)
            In<QPushButton>(&d, "ButtonOK")->click();
        else
            d.close();
        QVERIFY(!d.isVisible());
        // Not touched in the dialog, so writing everything back must keep the value it was loaded
        // with.
        QVERIFY(ReadSetting(store, Setting::Matchcode));
        QVERIFY(!ReadSetting(store, Setting::LiveIDSearch));
        QVERIFY(ReadSetting(store, Setting::UseCPQ));
        QVERIFY(!ReadSetting(store, Setting::UseOLS));
        QVERIFY(ReadSetting(store, Setting::PL_TOP));
        QVERIFY(!ReadSetting(store, Setting::PL_RIGHT));
        QCOMPARE(ReadSetting(store, Setting::MaxHistoryItems), 42);
        // The fallback 0, like the -1 for the language index below, differs from the expected
        // value, so a missing entry cannot pass.
        QCOMPARE(ReadSettingOr(store, Setting::ProductRange, 0), 3);
        QVERIFY(ReadSetting(store, Setting::OverwriteLanguage2018_03));
        QCOMPARE(ReadSettingOr(store, Setting::OverwriteLanguageIndex, -1), 2);
    }

    void layoutForTheUser_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("basket");
        QTest::addColumn<bool>("shopShown");
        QTest::addColumn<bool>("vrqShown");
        QTest::newRow("external") << false << true << false << false;
        QTest::newRow("internal") << true << true << true << true;
        QTest::newRow("internal, basket hidden") << true << false << false << true;
    }
    void layoutForTheUser() {
        QFETCH(bool, internal);
        QFETCH(bool, basket);
        PanelState ps;
        TSettings d(ps.state);
        d.ApplyLayout(ComputeSettingsLayout(internal, basket));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // QTEST compares with the named column of the current row, which is why shopShown and
        // vrqShown are not fetched above.
        QTEST(In<QGroupBox>(&d, "GroupBox_ShopLink")->isVisible(), "shopShown");
        QTEST(In<QCheckBox>(&d, "VRQ_Copy")->isVisible(), "vrqShown");
        // The form's order from top to bottom, the OK button last, everything inside the dialog.
        const QStringList order{"ButtonCheckforNewVersion", "GroupBoxMatchCode", "GroupBox2",
                                "GroupBox_PL_Alignment", "CheckBoxOutdatedProducts", "CheckBoxStayOnTop",
                                "ButtonOK"};
        // Starts at -1 so that a first widget at y = 0 still passes. The comparison is strict, so
        // two widgets at the same height fail. y() is relative to the parent, so names in the list
        // should belong to siblings.
        int top = -1;
        for (const QString& name : order) {
            auto* w = d.findChild<QWidget*>(name);
            QVERIFY2(w->y() > top, qPrintable(name));
            top = w->y();
        }
        // findChildren also returns nested widgets, whose geometry is relative to another parent.
        // Only direct children can be compared with the dialog's own rectangle.
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible() && w->parentWidget() == &d)
                QVERIFY2(d.rect().contains(w->geometry()), qPrintable(w->objectName()));
    }

    // Through the main window: the search option and the language take effect when the dialog
    // closes, the product range only at the next start, and every option survives a restart.
    void mainWindowAppliesTheDialog() {
        StartedMainForm m;
        QVERIFY(m.Start());
        auto* languageCB = m.Find<QComboBox>(QStringLiteral("LanguageCB"));
        // Picks an index that is sure to be a change: 6 if the current one is 5, otherwise 5.
        const int other = languageCB->currentIndex() == 5 ? 6 : 5;
        QVERIFY(!m.State().SearchOptions.MatchCode);
        const int rowsBefore = m.form->VisibleCount();

        // Starts as the opposite of what is expected, so the test fails if the queued steps never
        // run.
        bool vrqShown = true;
        // The captures by reference stay valid because this function is still waiting in the click
        // below when the steps run.
        QTimer::singleShot(0, m.form.get(), [&] {
            TSettings* d = m.form->Settings();
            vrqShown = In<QCheckBox>(d, "VRQ_Copy")->isVisible();
            In<QCheckBox>(d, "CheckBoxMatchcode")->click();
            In<QCheckBox>(d, "OverwriteLanguage")->click();
            In<QComboBox>(d, "LanguageCB_Settings")->setCurrentIndex(other);
            In<QRadioButton>(d, "PR_NAS")->click();
            d->close();
        });
        m.Find<QToolButton>(QStringLiteral("BtnSettings"))->click();

        QVERIFY(!vrqShown);
        QVERIFY(m.State().SearchOptions.MatchCode);
        QCOMPARE(languageCB->currentIndex(), other);
        // PR_NAS is already chosen, yet the row count must not move before the next start.
        QCOMPARE(m.form->VisibleCount(), rowsBefore);
        QVERIFY(m.errors.isEmpty());

        QVERIFY(m.Restart());
        // Looked up again after the restart, not reused. The dialog is not opened here: its
        // widgets must already carry the stored options.
        TSettings* d = m.form->Settings();
        QVERIFY(In<QCheckBox>(d, "CheckBoxMatchcode")->isChecked());
        QVERIFY(In<QCheckBox>(d, "OverwriteLanguage")->isChecked());
        QVERIFY(In<QRadioButton>(d, "PR_NAS")->isChecked());
        QCOMPARE(In<QComboBox>(d, "LanguageCB_Settings")->currentIndex(), other);
        QVERIFY(m.State().SearchOptions.MatchCode);
    }

    // A language chosen in the main window is the one the override offers: ticking the override
    // and OK keep it (and the next start comes up in it); the list shows it before the tick.
    void overrideOffersTheLanguageInUse() {
        StartedMainForm m;
        QVERIFY(m.Start());
        auto* languageCB = m.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QCOMPARE(languageCB->currentIndex(), 10);
        QVERIFY(ChooseInComboList(languageCB, 4));
        QString offered;
        QTimer::singleShot(0, m.form.get(), [&] {
            TSettings* d = m.form->Settings();
            // Taken before the tick, and as text, so that the dialog's list has to name the
            // language just as entry 4 of the main window does.
            offered = In<QComboBox>(d, "LanguageCB_Settings")->currentText();
            QTest::mouseClick(In<QCheckBox>(d, "OverwriteLanguage"), Qt::LeftButton);
            QTest::mouseClick(In<QPushButton>(d, "ButtonOK"), Qt::LeftButton);
        });
        QTest::mouseClick(m.Find<QToolButton>(QStringLiteral("BtnSettings")), Qt::LeftButton);
        QCOMPARE(offered, languageCB->itemText(4));
        QCOMPARE(languageCB->currentIndex(), 4);
        QVERIFY(m.errors.isEmpty());
        QVERIFY(m.Restart());
        QCOMPARE(m.Find<QComboBox>(QStringLiteral("LanguageCB"))->currentIndex(), 4);
    }

    // The phased-out option is read when the result list is built at the start: a change says
    // at once, under the option, that it waits for a restart, for as long as the option differs
    // from the one the list shows; after the restart the list has it and the hint is gone.
    void phasedOutOptionSaysItWaitsForARestart() {
        StartedMainForm m;
        QVERIFY(m.Start());
        const int rowsBefore = m.form->VisibleCount();
        // Each flag starts as the opposite of its expected value, so a step that did not run shows
        // up as a failure.
        struct Seen {
            bool atOpen = true, afterClick = false, afterSecondClick = true, afterThirdClick = false;
            QString text, rangeHint;
        } seen;
        QTimer::singleShot(0, m.form.get(), [&] {
            TSettings* d = m.form->Settings();
            auto* option = In<QCheckBox>(d, "CheckBoxOutdatedProducts");
            auto* hint = In<QLabel>(d, "LabelOutdatedProductsHint");
            seen.atOpen = hint->isVisible();
            // Three clicks take the option from off to on, off and on again, so the hint must
            // show, hide and show. The odd number leaves the option changed, which the reopening
            // and the restart below depend on.
            option->click();
            seen.afterClick = hint->isVisible();
            seen.text = hint->text();
            seen.rangeHint = In<QLabel>(d, "LabelHint")->text();
            option->click();
            seen.afterSecondClick = hint->isVisible();
            option->click();
            seen.afterThirdClick = hint->isVisible();
            d->close();
        });
        m.Find<QToolButton>(QStringLiteral("BtnSettings"))->click();
        QVERIFY(!seen.atOpen);
        QVERIFY(seen.afterClick);
        // Checked before the comparison, as two empty texts would be equal too.
        QVERIFY(!seen.text.isEmpty());
        QCOMPARE(seen.text, seen.rangeHint);
        QVERIFY(!seen.afterSecondClick);
        QVERIFY(seen.afterThirdClick);
        QCOMPARE(m.form->VisibleCount(), rowsBefore);

        // Opened again before the restart: the change still waits.
        bool again = false;
        // Closing has stored the new value, so the hint can only still show if the option is
        // compared with the one the list was built with, not with the stored one.
        QTimer::singleShot(0, m.form.get(), [&] {
            again = In<QLabel>(m.form->Settings(), "LabelOutdatedProductsHint")->isVisible();
            m.form->Settings()->close();
        });
        m.Find<QToolButton>(QStringLiteral("BtnSettings"))->click();
        QVERIFY(again);

        QVERIFY(m.Restart());
        bool afterRestart = true, checked = false;
        QTimer::singleShot(0, m.form.get(), [&] {
            TSettings* d = m.form->Settings();
            afterRestart = In<QLabel>(d, "LabelOutdatedProductsHint")->isVisible();
            checked = In<QCheckBox>(d, "CheckBoxOutdatedProducts")->isChecked();
            d->close();
        });
        m.Find<QToolButton>(QStringLiteral("BtnSettings"))->click();
        QVERIFY(checked);
        QVERIFY(!afterRestart);
        // Only a difference is required, so the test does not depend on whether the option adds or
        // removes rows.
        QVERIFY(m.form->VisibleCount() != rowsBefore);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below for its slots
// to be found and linked.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
