// The "buttons with text" items of the tool buttons' menus, driven as a user does: chosen from
// the button's drop-down or from the bar's right-click menu, each turns the tool buttons'
// captions on or off as drawn, every item shows the one option's state, and the choice is kept
// over a restart. The screen is wide enough for the captioned buttons to stay on their bar.
#include "core/settings/value_table.h"
#include "core/state/shown_product.h"
#include "gui/main/window_behaviours.h"
#include "gui/settings/settings_dialog.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A window wide enough for the captioned buttons to stay on their bars.
void WideWindow(SettingsStore& store) {
    WriteSetting(store, Setting::WindowWidth, 1600);
    WriteSetting(store, Setting::WindowHeight, 900);
}

// Shows the first product whose details show `button`, or selects the first two rows for a
// button of the multi-selection's bar; the button, nullptr when it is not shown.
QToolButton* ShowProductWith(StartedMainForm& started, const QString& button, bool severalRows) {
    auto* target = started.Find<QToolButton>(button);
    if (!target)
        return nullptr;
    if (severalRows) {
        // Two rows clicked in the list, the second with Ctrl.
        auto* list = started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        const QAbstractItemModel* model = list->model();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0, 0)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualRect(model->index(1, 0)).center());
        QApplication::processEvents();
        return target->isVisible() ? target : nullptr;
    }
    ShownProduct& shown = started.form->Shown();
    TProductListModel& model = shown.Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        shown.Select(model.Node(model.index(row, 0)));
        started.form->ShowProductDetails(false);
        QApplication::processEvents();
        if (target->isVisible())
            return target;
    }
    return nullptr;
}

// Whether the button draws its caption: its picture changes when the caption is taken away.
bool DrawsText(QToolButton* button) {
    const QString text = button->text();
    if (text.isEmpty())
        return false;
    const QImage with = button->grab().toImage();
    button->setText(QString());
    const QImage without = button->grab().toImage();
    button->setText(text);
    return with != without;
}

bool DrawsIcon(QToolButton* button) {
    const QIcon icon = button->icon();
    if (icon.isNull())
        return false;
    const QImage with = button->grab().toImage();
    button->setIcon(QIcon());
    const QImage without = button->grab().toImage();
    button->setIcon(icon);
    return with != without;
}

QList<QAction*> ButtonsWithTextActions(const TMainForm& form) {
    QList<QAction*> items;
    for (QAction* action : form.findChildren<QAction*>())
        if (action->objectName().startsWith(u"ButtonsWithText"))
            items << action;
    return items;
}

// The items whose caption is not `caption`; it fails on any other count than nine.
QStringList ItemCaptions(const TMainForm& form, const QString& caption) {
    QStringList wrong;
    const QList<QAction*> items = ButtonsWithTextActions(form);
    if (items.size() != 9)
        wrong << QStringLiteral("%1 items").arg(items.size());
    for (QAction* action : items)
        if (action->text() != caption || caption.isEmpty())
            wrong << action->objectName() + u'=' + action->text();
    return wrong;
}

QStringList CheckedItems(const TMainForm& form) {
    QStringList checked;
    for (QAction* action : ButtonsWithTextActions(form))
        if (action->isChecked())
            checked << action->objectName();
    return checked;
}

} // namespace

class TestButtonsWithText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each "buttons with text" item, chosen from its button's drop-down menu, turns the tool
    // buttons' captions on and off (as drawn), every item shows the state, and the choice is
    // kept over a restart.
    void buttonsWithTextItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("severalRows");
        for (const WindowBehaviours::TButtonsWithTextItem& row : WindowBehaviours::ButtonsWithTextItems) {
            const QString button = QLatin1String(row.Button);
            QTest::newRow(row.Button) << QStringLiteral("ButtonsWithText%1").arg(row.Number) << button
                                      << (button == u"BtnCompareMulti");
        }
    }
    void buttonsWithTextItems() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(bool, severalRows);
        StartedMainForm started(WideWindow);
        const QSize size(1600, 900);
        QVERIFY(started.Start(size));
        auto show = [&] { return ShowProductWith(started, button, severalRows); };
        QToolButton* target = show();
        QVERIFY(target);
        const QString caption = started.form->ProgramString(168);
        QCOMPARE(ItemCaptions(*started.form, caption), QStringList());
        QCOMPARE(CheckedItems(*started.form), QStringList());
        QVERIFY(!DrawsText(target));
        QVERIFY(DrawsIcon(target));
        QCOMPARE(started.Find<QToolBar>("ToolBarMain")->height(), 40);

        QVERIFY(test::ChooseFromDropDown(target, item));
        QTRY_VERIFY(DrawsText(target));
        QVERIFY(DrawsIcon(target));
        QCOMPARE(CheckedItems(*started.form).size(), 9);
        QCOMPARE(started.Find<QToolBar>("ToolBarMain")->height(), 57);
        QCOMPARE(started.Find<QToolBar>("ToolBarRelDataSheet")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(ReadSetting(*started.State().Settings, Setting::ButtonsWithText));
        QVERIFY(started.form->Settings()->Values().ButtonsWithText);

        QVERIFY(started.Restart(size));
        target = show();
        QVERIFY(target);
        QVERIFY(DrawsText(target));
        QCOMPARE(CheckedItems(*started.form).size(), 9);
        QVERIFY(test::ChooseFromDropDown(target, item));
        QTRY_VERIFY(!DrawsText(target));
        QVERIFY(DrawsIcon(target));
        QCOMPARE(CheckedItems(*started.form), QStringList());
        QCOMPARE(started.Find<QToolBar>("ToolBarMain")->height(), 40);
        QVERIFY(!ReadSetting(*started.State().Settings, Setting::ButtonsWithText));
    }

    // A right click on a tool bar opens the menu of the button under the pointer.
    void toolBarRightClickOpensTheButtonsMenu() {
        StartedMainForm started(WideWindow);
        QVERIFY(started.Start(QSize(1600, 900)));
        QVERIFY(ShowProductWith(started, QStringLiteral("BtnCAD"), false));
        auto* bar = started.Find<QToolBar>("ToolBarMain");
        auto* cad = started.Find<QToolButton>("BtnCAD");
        QCOMPARE(bar->contextMenuPolicy(), Qt::CustomContextMenu);
        Q_EMIT bar->customContextMenuRequested(cad->geometry().center());
        QTRY_VERIFY(cad->menu()->isVisible());
        cad->menu()->close();
        // Beside the buttons: the bar's first menu that holds the option.
        Q_EMIT bar->customContextMenuRequested(QPoint(bar->width() - 2, 2));
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        bool holdsItem = false;
        for (QAction* action : menu->actions())
            holdsItem = holdsItem || action->objectName().startsWith(u"ButtonsWithText");
        QVERIFY(holdsItem);
        menu->close();
    }
};

int main(int argc, char** argv) {
    // One wide offscreen screen, so that the window can give the captioned buttons their room.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    WriteFile(config, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1200,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestButtonsWithText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_buttons_with_text.moc"
