// The quick actions on the main window: F1 to F12 and Return sent to the window (as the platform
// delivers them), the F-key menus and their stored choices, the order of the Return and
// automatic clipboard actions, and what a failing action shows. Commands are recording fakes in
// the window's command hooks.
#include "core/platform/user_identity.h"
#include "core/settings/value_table.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/settings/automation_panel.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <stdexcept>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Every command hook records its name; `failing` ones throw after recording.
struct Recorder {
    QStringList ran;
    QStringList failing;
    void Fill(TQuickCommands& commands) {
        for (int i = 0; i < QuickCommandCount; ++i) {
            const QString name = QLatin1String(QuickCommandName(QuickCommand(i)));
            commands.Commands[size_t(i)] = [this, name] {
                ran << name;
                if (failing.contains(name))
                    throw std::runtime_error("command failed");
            };
        }
        commands.SelectLanguage = [this](int index) { ran << QStringLiteral("Language%1").arg(index); };
    }
};

// German (Germany) in the order of the program strings' languages.
constexpr int GermanLanguage = 4;

// A menu's items as shown, sub-menus included: text, check mark, availability; "-" a separator.
QStringList MenuTexts(const QWidget* widget) {
    QStringList texts;
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (!menu)
        return texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            texts << QStringLiteral("-");
            continue;
        }
        texts << action->text() + (action->isChecked() ? QStringLiteral(" [x]") : QString()) +
                     (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        if (action->menu())
            for (const QString& text : MenuTexts(action->menu()))
                texts << u'\t' + text;
    }
    return texts;
}

struct QuickForm {
    Recorder recorder;
    StartedMainForm started;
    explicit QuickForm(const std::function<void(SettingsStore&)>& settings = {})
        : started(settings, [this](TMainForm& form) { recorder.Fill(form.Hooks().Actions); }) {}
    AutomationPanel& Panel() const { return *started.form->Automation(); }
    QWindow* Window() const { return started.form->windowHandle(); }
    // The queued actions run.
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void Key(bool press, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false) const {
        QTest::simulateEvent(Window(), press, key, modifiers, QString(), repeat);
        Settle();
    }
    // In the menu of the F-key button, F-key `n`'s action `tag` in its group's sub-menu `group`;
    // without a group its no-action item.
    bool ChooseForKey(int n, const char* group = nullptr, int tag = NoActionItemTag) const {
        QStringList path{QStringLiteral("F%1").arg(n)};
        if (group)
            path << QLatin1String(group) << QStringLiteral("FKeyAction%1").arg(tag);
        else
            path << QStringLiteral("FKeyNoAction");
        return ChooseFromDropDown(started.Find<QToolButton>(QStringLiteral("ToolButton7")), path);
    }
};

} // namespace

class TestQuickActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Shift+F10 opens the context menu of the control with the keyboard (the result list's
    // details menu) and F10's action still runs once, at the release.
    void shiftF10OpensTheMenuAndRunsTheAction() {
        QuickForm q([](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 10, 51); });
        QVERIFY(q.started.Start());
        q.started.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(q.started.form.get()));
        q.started.Find(QStringLiteral("ProductList"))->setFocus();
        q.Key(true, Qt::Key_F10, Qt::ShiftModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QStringLiteral("PopupMenuDetails"));
        QVERIFY(q.recorder.ran.isEmpty());
        q.Key(false, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(q.recorder.ran, QStringList{"DeliveryDate"});
        popup->close();
    }

    void fKeyRunsOnReleaseAndPerRepeat() {
        QuickForm q([](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 5, 51); });
        QVERIFY(q.started.Start());
        QCOMPARE(q.Panel().FKeyTag(5), 51);
        q.Key(true, Qt::Key_F5);
        QVERIFY(q.recorder.ran.isEmpty()); // pressed, not yet released
        q.Key(false, Qt::Key_F5);
        QCOMPARE(q.recorder.ran, QStringList{"DeliveryDate"});

        // Held down: every repeated press runs it; the repeats' releases do not.
        q.recorder.ran.clear();
        q.Key(true, Qt::Key_F5);
        for (int i = 0; i < 3; ++i) {
            q.Key(false, Qt::Key_F5, {}, true);
            q.Key(true, Qt::Key_F5, {}, true);
        }
        q.Key(false, Qt::Key_F5);
        QCOMPARE(q.recorder.ran.size(), 4);

        // Alt+F5 runs nothing (Alt+F4 closes the window); Shift+F5 runs it.
        q.recorder.ran.clear();
        q.Key(true, Qt::Key_F5, Qt::AltModifier);
        q.Key(false, Qt::Key_F5, Qt::AltModifier);
        QVERIFY(q.recorder.ran.isEmpty());
        q.Key(true, Qt::Key_F5, Qt::ShiftModifier);
        q.Key(false, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(q.recorder.ran.size(), 1);

        // A key no widget accepts passes every parent of a nested field, and still runs once.
        q.recorder.ran.clear();
        auto* field = q.started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QVERIFY(field);
        field->setFocus();
        q.Key(true, Qt::Key_F5);
        q.Key(false, Qt::Key_F5);
        QCOMPARE(q.recorder.ran, QStringList{"DeliveryDate"});

        // An F-key without an action runs nothing.
        q.recorder.ran.clear();
        q.Key(true, Qt::Key_F6);
        q.Key(false, Qt::Key_F6);
        QVERIFY(q.recorder.ran.isEmpty());
    }

    void choosingInTheMenuIsShownRunAndStored() {
        QuickForm q;
        QVERIFY(q.started.Start());
        AutomationPanel& panel = q.Panel();
        auto* f5 = q.started.Find<QAction>(QStringLiteral("F5"));
        QVERIFY(f5 && f5->menu());
        // Without a choice, the caption the language gives the key.
        const QString keyCaption = q.started.State().Language.Captions.Text(QStringLiteral("F5"));
        QVERIFY(keyCaption.endsWith(QStringLiteral(" F5")));
        QCOMPARE(f5->text(), keyCaption);

        // The no-action item first, then an action: the action is chosen, shown and run.
        QVERIFY(q.ChooseForKey(5));
        QCOMPARE(f5->text(), QStringLiteral("[No action]"));
        QVERIFY(q.ChooseForKey(5, "FKeyOpen", 54));
        QAction* datasheet = panel.FKeyItem(5, 54);
        QVERIFY(datasheet);
        QCOMPARE(panel.FKeyTag(5), 54);
        QVERIFY(!panel.FKeyItem(5, NoActionItemTag)->isChecked());
        QVERIFY(f5->text().endsWith(QStringLiteral(" > ") + datasheet->text()));
        q.Key(true, Qt::Key_F5);
        q.Key(false, Qt::Key_F5);
        QCOMPARE(q.recorder.ran, QStringList{"Datasheet"});
        // No action again: nothing runs, and none is stored.
        QVERIFY(q.ChooseForKey(5));
        QCOMPARE(panel.FKeyTag(5), NoFKeyAction);
        QVERIFY(q.ChooseForKey(3, "FKeyOpen", 52));

        q.started.form->close();
        SettingsStore stored(q.started.system.SettingsFilePath());
        QCOMPARE(ReadSetting(stored, Setting::FKeyAction, 5), NoFKeyAction);
        QCOMPARE(ReadSetting(stored, Setting::FKeyAction, 3), 52);

        // The next start shows and runs the stored choice.
        QuickForm next([](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 3, 52); });
        QVERIFY(next.started.Start());
        QVERIFY(next.started.Find<QAction>(QStringLiteral("F3"))
                    ->text()
                    .endsWith(next.Panel().FKeyItem(3, 52)->text()));
        next.Key(true, Qt::Key_F3);
        next.Key(false, Qt::Key_F3);
        QCOMPARE(next.recorder.ran, QStringList{"Documentation"});
    }

    // Each F-key item shows its key beside the caption that names its action: two keys given
    // the same action are two items drawn differently in the menu the F-key button opens.
    void sameActionsOnTwoKeysAreToldApart() {
        QuickForm q([](SettingsStore& store) {
            WriteSetting(store, Setting::FKeyAction, 1, 52);
            WriteSetting(store, Setting::FKeyAction, 2, 52);
        });
        QVERIFY(q.started.Start());
        auto* button = q.started.Find<QToolButton>(QStringLiteral("ToolButton7"));
        QVERIFY(button);
        QImage f1;
        QImage f2;
        QVERIFY(FollowOpenedMenu(ArrowClick(button), {}, [&](QMenu* menu) {
            QAction* first = q.started.Find<QAction>(QStringLiteral("F1"));
            QAction* second = q.started.Find<QAction>(QStringLiteral("F2"));
            QCOMPARE(first->text(), second->text());
            menu->setActiveAction(nullptr);
            const QImage drawn = menu->grab().toImage();
            // Inside the rows: the menu's frame borders the first one.
            const auto row = [&](QAction* item) {
                return drawn.copy(menu->actionGeometry(item).adjusted(2, 2, -2, -2));
            };
            f1 = row(first);
            f2 = row(second);
        }));
        QVERIFY(!f1.isNull());
        QCOMPARE(f1.size(), f2.size());
        QVERIFY(f1 != f2);
    }

    // A language switch gives the F-key menus the texts a window started in that language
    // shows; the keys keep their choices.
    void languageSwitchRelabelsTheFKeyMenus() {
        const auto chooseDocumentation = [](SettingsStore& store) {
            WriteSetting(store, Setting::FKeyAction, 3, 52);
        };
        QuickForm q(chooseDocumentation);
        QVERIFY(q.started.Start());
        AutomationPanel& panel = q.Panel();
        QVERIFY(q.ChooseForKey(5));
        const QString englishCaption = q.started.Find<QAction>(QStringLiteral("F3"))->text();
        auto* languages = q.started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QVERIFY(languages->currentIndex() != GermanLanguage);
        // German chosen in the list the language box opens.
        QVERIFY(ChooseInComboList(languages, GermanLanguage));

        QuickForm german([&chooseDocumentation](SettingsStore& store) {
            chooseDocumentation(store);
            WriteSetting(store, Setting::OverwriteLanguage2018_03, true);
            WriteSetting(store, Setting::OverwriteLanguageIndex, GermanLanguage);
        });
        QVERIFY(german.started.Start());
        for (int n : {3, 5, 12}) {
            const QString key = QStringLiteral("F%1").arg(n);
            // A menu gets its items when first opened or asked for one.
            QVERIFY(panel.FKeyItem(n, NoActionItemTag) && german.Panel().FKeyItem(n, NoActionItemTag));
            const QStringList texts = MenuTexts(q.started.Find<QAction>(key)->menu());
            QVERIFY(texts.size() > 60);
            QCOMPARE(texts, MenuTexts(german.started.Find<QAction>(key)->menu()));
        }
        QVERIFY(panel.FKeyItem(3, 52)->isChecked());
        QCOMPARE(panel.FKeyTag(3), 52);
        const QString germanCaption = q.started.Find<QAction>(QStringLiteral("F3"))->text();
        QCOMPARE(germanCaption, german.started.Find<QAction>(QStringLiteral("F3"))->text());
        QVERIFY(germanCaption != englishCaption);
        QCOMPARE(q.started.Find<QAction>(QStringLiteral("F5"))->text(),
                 german.Panel().FKeyItem(5, NoActionItemTag)->text());
        q.Key(true, Qt::Key_F3);
        q.Key(false, Qt::Key_F3);
        QCOMPARE(q.recorder.ran, QStringList{"Documentation"});
    }

    // The basket targets are offered where the settings dialog offers them: to an internal
    // user while the basket button shows, never to an external one.
    void basketTargetsFollowTheSettingsDialog() {
        QuickForm q;
        QVERIFY(q.started.Start());
        QVERIFY(!q.started.State().IsInternalUser());
        for (int tag : {511, 512, 513})
            QVERIFY2(!q.Panel().FKeyItem(12, tag), qPrintable(QString::number(tag)));
        QVERIFY(q.Panel().FKeyItem(12, 501));

        q.started.system.environment.insert(QStringLiteral("USERDOMAIN"), QLatin1String(MakerDomain));
        QVERIFY(q.started.Restart());
        QVERIFY(q.started.State().IsInternalUser());
        // Shown on its tool bar (in the bar or in its overflow).
        QVERIFY(ShownOnToolBar(q.started.Find(QStringLiteral("BtnAdd2Basket"))));
        for (int tag : {511, 512, 513})
            QVERIFY2(q.Panel().FKeyItem(12, tag), qPrintable(QString::number(tag)));
        // Each named as the dialog names it.
        const QString group = q.Panel().FKeyItem(12, 511)->text().section(QStringLiteral(": "), 0, 0);
        QVERIFY(!group.isEmpty());
        for (const auto& [tag, radio] : {std::pair{511, "RB_OSP"}, {512, "RB_OLS"}, {513, "RB_CPQ"}})
            QCOMPARE(q.Panel().FKeyItem(12, tag)->text(),
                     group + QStringLiteral(": ") +
                         q.started.form->findChild<QAbstractButton*>(QLatin1String(radio))->text());
    }

    void commandNotBuiltIsDisabledAndKept() {
        QuickForm q([](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 7, 93); });
        q.started.form->Hooks().Actions[QuickCommand::OutlookCopyAll] = nullptr;
        QVERIFY(q.started.Start());
        QAction* item = q.Panel().FKeyItem(7, 93);
        QVERIFY(item && !item->isEnabled() && item->isChecked());
        q.Key(true, Qt::Key_F7);
        q.Key(false, Qt::Key_F7);
        QVERIFY(q.recorder.ran.isEmpty());
        // A tag without an item at all is no action.
        QuickForm missing([](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 7, 320); });
        QVERIFY(missing.started.Start());
        QCOMPARE(missing.Panel().FKeyTag(7), NoFKeyAction);
    }

    // The commands that exist are the window's own: an F-key set to "add to the parts list"
    // adds the shown product to the current list.
    void builtCommandRunsTheWindowsOwn() {
        StartedMainForm started([](SettingsStore& store) {
            WriteSetting(store, Setting::ProductRange, 2);
            WriteSetting(store, Setting::FKeyAction, 4, 1);
        });
        QVERIFY(started.Start());
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        const TProductNode* shown = started.form->Shown().FocusedRow();
        QVERIFY(shown);
        TPartListForm* lists = started.form->PartListForm();
        const int list = lists->CurrentListNumber();
        const qsizetype before = lists->List(list).lines.size();
        QVERIFY(started.form->Automation()->FKeyItem(4, 1)->isEnabled());
        QTest::simulateEvent(started.form->windowHandle(), true, Qt::Key_F4, {}, QString(), false);
        QTest::simulateEvent(started.form->windowHandle(), false, Qt::Key_F4, {}, QString(), false);
        QuickForm::Settle();
        QCOMPARE(lists->List(list).lines.size(), before + 1);
        QCOMPARE(lists->List(list).lines.last().Column(PartsListColumns::ColPartNo), shown->Data.PartNo);
    }

    void failingFKeyActionShowsNothing() {
        QuickForm q([](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 2, 51); });
        q.recorder.failing << QStringLiteral("DeliveryDate");
        QVERIFY(q.started.Start());
        q.Key(true, Qt::Key_F2);
        q.Key(false, Qt::Key_F2);
        QCOMPARE(q.recorder.ran, QStringList{"DeliveryDate"});
        QVERIFY(q.started.errors.isEmpty());
    }

    void returnActionsInTheirOrder() {
        // Stored in another order than they run.
        const QList<SettingKey<bool>> checked = {Setting::RET_PL, Setting::RET_ShippingDate,
                                                 Setting::RET_PartNo, Setting::RET_PDF, Setting::RET_Kelmora};
        QuickForm q([&checked](SettingsStore& store) {
            for (const auto& key : checked)
                WriteSetting(store, key, true);
        });
        QVERIFY(q.started.Start());
        q.Key(true, Qt::Key_Return);
        q.Key(false, Qt::Key_Return);
        QCOMPARE(q.recorder.ran, (QStringList{"DeliveryDate", "Search", "Documentation", "AddToPartsList",
                                              "AddToKelmora", "CopyPartNo"}));
        // Enter too, once per press however long it is held.
        q.recorder.ran.clear();
        q.Key(true, Qt::Key_Enter);
        q.Key(true, Qt::Key_Enter, {}, true);
        q.Key(false, Qt::Key_Enter);
        QCOMPARE(q.recorder.ran.size(), 6);
    }

    void returnGuards_data() {
        QTest::addColumn<QString>("guard");
        QTest::newRow("Return actions off") << "off";
        QTest::newRow("product tree focused") << "tree";
        QTest::newRow("a parts list is edited") << "partslist";
        QTest::newRow("an order id is typed") << "orderid";
    }
    void returnGuards() {
        QFETCH(QString, guard);
        QuickForm q;
        bool editing = false;
        q.started.form->Hooks().PartsListEditing = [&editing] { return editing; };
        QVERIFY(q.started.Start());
        if (guard == u"off") {
            q.started.Find<QToolButton>(QStringLiteral("ButtonActionOnReturn"))->click();
            QCOMPARE(
                q.started.Find<QToolButton>(QStringLiteral("ButtonActionOnReturn"))->property("ImageIndex"),
                QVariant(2));
        } else if (guard == u"tree") {
            q.started.Find<QWidget>(QStringLiteral("ProductTree"))->setFocus();
        } else if (guard == u"partslist") {
            editing = true;
        } else {
            auto* field = q.started.Find<QLineEdit>(QStringLiteral("EditID1"));
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("C9"));
            QVERIFY(q.started.form->OrderIdPending());
        }
        q.Key(true, Qt::Key_Return);
        QVERIFY(q.recorder.ran.isEmpty());
    }

    void failingReturnActionEndsTheSequenceWithAMessage() {
        QuickForm q([](SettingsStore& store) {
            WriteSetting(store, Setting::RET_PDF, true);
            WriteSetting(store, Setting::RET_Datasheet, true);
        });
        q.recorder.failing << QStringLiteral("Documentation");
        QVERIFY(q.started.Start());
        q.Key(true, Qt::Key_Return);
        QCOMPARE(q.recorder.ran, (QStringList{"Search", "Documentation"}));
        QCOMPARE(q.started.errors, QStringList{"command failed"});
    }

    void automaticActionsInTheirOrder() {
        QuickForm q([](SettingsStore& store) {
            for (const auto& key : {Setting::DO_LocalCAD, Setting::AT_PartsList, Setting::CB_Symbol,
                                    Setting::AT_ShippingDate, Setting::DO_Documentation, Setting::AT_Kelmora})
                WriteSetting(store, key, true);
        });
        QVERIFY(q.started.Start());
        AutomationPanel& panel = q.Panel();
        // The parents follow their children.
        for (const char* parent : {"AT_Addto", "DO_DirectlyOpen", "CB_Copybacktoclipboard"})
            QVERIFY2(panel.Checked(QLatin1String(parent)), parent);
        QVERIFY(!panel.Checked(QStringLiteral("RET_CopyToClip")));
        // A part number copied in another program: the monitor finds it and runs the actions.
        QGuiApplication::clipboard()->setText(QStringLiteral("100001"));
        QTRY_COMPARE(q.recorder.ran, (QStringList{"DeliveryDate", "CopySymbol", "AddToKelmora",
                                                  "Documentation", "AddToPartsList", "LocalCAD"}));
        // The no-action copy item, chosen in the monitoring button's menu, unchecks the copy parent.
        QVERIFY(
            ChooseFromDropDown(q.started.Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring")),
                               {QStringLiteral("CB_Copybacktoclipboard"), QStringLiteral("CB_DoNothing")}));
        QVERIFY(!panel.Checked(QStringLiteral("CB_Symbol")));
        QVERIFY(!panel.Checked(QStringLiteral("CB_Copybacktoclipboard")));
    }

    void monitoringButtonSwitchesAndIsStored() {
        QuickForm q([](SettingsStore& store) { WriteSetting(store, Setting::ClipboardMonitoring, false); });
        QVERIFY(q.started.Start());
        auto* button = q.started.Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"));
        QCOMPARE(button->property("ImageIndex"), QVariant(0));
        button->click();
        QCOMPARE(button->property("ImageIndex"), QVariant(1));
        QVERIFY(q.Panel().Checked(QStringLiteral("ClipboardMonitoringOnOff")));
        q.started.form->close();
        SettingsStore stored(q.started.system.SettingsFilePath());
        QVERIFY(ReadSetting(stored, Setting::ClipboardMonitoring));
    }
};

QTEST_MAIN(TestQuickActions)
#include "tst_quick_actions.moc"
