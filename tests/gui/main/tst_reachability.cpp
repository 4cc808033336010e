// Every command of the main window and the parts-list window is within a user's reach: each
// action sits on a tool bar, a menu bar, a button's menu, carries a shortcut, or lies in a menu
// that a click on a named widget opens; and every item a user sees has a caption that is not its
// object name. The walk opens each menu as a user does (previews and the F-key items are filled
// on opening) and runs for an internal and an external user, in English and in German.
#include "core/platform/user_identity.h"
#include "gui/controls/popup_menu.h"
#include "gui/partslist/parts_list_form.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDebug>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The widgets a click opens a menu on. `widget` is a pattern of object names (anchored); a row
// with `leftClick` opens its menu by a plain click (the detail labels), the others by a right
// click. Extend this table when a widget gets a menu of its own.
struct TMenuOpener {
    const char* widget;
    bool leftClick;
};
const TMenuOpener MenuOpeners[] = {
    {"ProductList", false},         // the details menu
    {"ListView([1-9]|10)", false},  // the parts lists' menu
    {"LnkLabel.*", false},          // the link labels' copy, send and QR-code menus
    {"Label(Search|SearchSP|Add2OnlineBasket)", false},
    {"ToolBar.*", false},           // the tool bars' text menu
    {"RightButton|EditID2RightButton", false},
    {"ButtonHistory", false},
    {"ButtonHistory", true},       // left: the history
    {"ImageKORVA", false},         // right: the scrambling menu
    {"ImageKORVA", true},          // left: the tools menu
    {"Image_SI0|Image_SYM|ImagePICHiRes|ImageSymHiRes", false}, // the picture copy menus
    {"QuickDatasheet", false},
    {"LabelPartNo|LabelTypeCode|LabelDESCRIPTION|Label_Add_Info[1-9]", true}, // the copy menus
    {"BtnCAD", true},            // online or local CAD, the data-portal client's items
    {"ButtonPLAlignment", true}, // the parts-list window's placement
};

bool InternalAction(const QAction* action) {
    const QString name = action->objectName();
    return name.startsWith(u"_q_") || name.startsWith(u"qt_");
}

class Walk {
public:
    explicit Walk(const QList<QWidget*>& windows) : windows_(windows) {}

    // Every widget of the windows (the windows themselves included).
    QList<QWidget*> Widgets() const {
        QList<QWidget*> all;
        for (QWidget* window : windows_) {
            all << window;
            all << window->findChildren<QWidget*>();
        }
        return all;
    }

    // Every action of the windows but Qt's own (a tool bar's show/hide toggle, a line edit's
    // clear button).
    QList<QAction*> Actions() const {
        QSet<QAction*> all, own;
        for (QWidget* window : windows_) {
            for (QAction* action : window->findChildren<QAction*>())
                all.insert(action);
            for (QToolBar* bar : window->findChildren<QToolBar*>())
                own.insert(bar->toggleViewAction());
        }
        all.insert(nullptr);
        all -= own;
        all.remove(nullptr);
        return all.values();
    }

    // The menus a click on a registered widget opens, each once.
    void ClickRegisteredWidgets() {
        for (const TMenuOpener& opener : MenuOpeners) {
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(QLatin1String(opener.widget)));
            for (QWidget* widget : Widgets()) {
                const auto* button = qobject_cast<QToolButton*>(widget);
                const QString name = widget->objectName().isEmpty() && button && button->defaultAction()
                                         ? button->defaultAction()->objectName()
                                         : widget->objectName();
                if (!pattern.match(name).hasMatch())
                    continue;
                // Qt shows the widget's own actions on a right click (in a menu of its own that
                // lives only while it is shown).
                if (!opener.leftClick && widget->contextMenuPolicy() == Qt::ActionsContextMenu) {
                    for (QAction* action : widget->actions())
                        Reach(action, widget->objectName());
                    continue;
                }
                if (QMenu* menu = Click(widget, opener.leftClick)) {
                    popups_.insert(menu);
                    AddMenu(menu, widget->objectName());
                }
            }
        }
    }

    // Tool bars, menu bars, the buttons' menus and the actions with a shortcut.
    void CollectAttached() {
        for (QWidget* widget : Widgets()) {
            if (auto* bar = qobject_cast<QToolBar*>(widget))
                for (QAction* action : bar->actions())
                    Reach(action, bar->objectName());
            if (auto* bar = qobject_cast<QMenuBar*>(widget))
                for (QAction* action : bar->actions())
                    Reach(action, bar->objectName());
            if (auto* button = qobject_cast<QToolButton*>(widget)) {
                if (button->menu())
                    AddMenu(button->menu(), widget->objectName());
                if (button->defaultAction())
                    Reach(button->defaultAction(), widget->objectName());
            }
            if (auto* button = qobject_cast<QPushButton*>(widget); button && button->menu())
                AddMenu(button->menu(), widget->objectName());
        }
        for (QAction* action : Actions())
            if (!action->shortcut().isEmpty())
                for (QObject* object : action->associatedObjects())
                    if (qobject_cast<QWidget*>(object) && !qobject_cast<QMenu*>(object))
                        Reach(action, QStringLiteral("shortcut"));
    }

    // Opens each reached menu (and its sub-menus) as a user does, reaching their items.
    void OpenMenus() {
        while (!pending_.isEmpty()) {
            auto [menu, path] = pending_.takeFirst();
            if (!menu)
                continue;
            menu->popup(QPoint(0, 0));
            QCoreApplication::processEvents();
            for (QAction* action : menu->actions())
                Reach(action, path);
            menu->hide();
            QCoreApplication::processEvents();
        }
    }

    // The offenders: actions nothing reaches, and shown items without a real caption.
    QStringList Offenders() const {
        QStringList offenders;
        for (QAction* action : Actions()) {
            if (action->isSeparator() || InternalAction(action))
                continue;
            // A menu popped up by a click or a button is the way in itself.
            if (action->menu() && (popups_.contains(action->menu()) || opened_.contains(action->menu())) &&
                !reached_.contains(action))
                continue;
            const QString name = action->objectName().isEmpty() ? QStringLiteral("<unnamed>") : action->objectName();
            if (!reached_.contains(action)) {
                // A hidden item nothing reaches is one this system cannot offer (a tool that is
                // not installed, a Windows-only target).
                if (action->isVisible())
                    offenders << QStringLiteral("unreachable: %1 (\"%2\")").arg(name, action->text());
                continue;
            }
            const QString path = reached_.value(action);
            // A widget on a tool bar shows itself.
            if (!action->isVisible() || qobject_cast<QWidgetAction*>(action))
                continue;
            const QString caption = action->text().remove(u'&').trimmed();
            bool onToolBar = onToolBar_.contains(action);
            for (QObject* object : action->associatedObjects())
                onToolBar = onToolBar || qobject_cast<QLineEdit*>(object); // a field's button shows its icon
            if (onToolBar ? caption.isEmpty() && action->icon().isNull() : caption.isEmpty())
                offenders << QStringLiteral("no caption: %1 in %2").arg(name, path);
            else if (!action->objectName().isEmpty() && caption == action->objectName())
                offenders << QStringLiteral("object name as caption: %1 in %2").arg(name, path);
        }
        offenders.sort();
        return offenders;
    }

private:
    // The menu a click on `widget` opens, or nullptr.
    QMenu* Click(QWidget* widget, bool leftClick) {
        QWidget* target = widget;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            target = area->viewport();
        const QPoint local(qMax(1, target->width() / 2), qMax(1, target->height() / 2));
        // A menu run in a loop of its own (exec) is read and closed from inside that loop.
        QPointer<QMenu> ranInLoop;
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [this, &ranInLoop, widget] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ranInLoop = menu;
                for (QAction* action : menu->actions())
                    Reach(action, widget->objectName());
                menu->close();
            }
        });
        closer.start();
        if (leftClick) {
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        } else {
            QTest::mouseClick(target, Qt::RightButton, {}, local);
            if (!QApplication::activePopupWidget() && !ranInLoop) {
                QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
                QApplication::sendEvent(target, &event);
            }
        }
        closer.stop();
        if (ranInLoop)
            return ranInLoop;
        // A right click opens its menu at once; a label's click once the double-click interval passed.
        QCoreApplication::processEvents();
        QMenu* opened = OpenedMenu();
        for (int wait = 0; leftClick && wait < 60 && !opened; ++wait) {
            QTest::qWait(20);
            opened = OpenedMenu();
        }
        if (opened) {
            opened->hide();
            QCoreApplication::processEvents();
        }
        return opened;
    }

    // The menu that is open: a menu, or a menu shown as a list window (the history); the list
    // window is closed here, the walk reads its menu's items.
    QMenu* OpenedMenu() const {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* menu = qobject_cast<QMenu*>(popup))
            return menu;
        if (!popup)
            return nullptr;
        for (QWidget* window : windows_)
            for (TPopupMenu* menu : window->findChildren<TPopupMenu*>())
                if (menu->ListWindow() == popup) {
                    popup->close();
                    QCoreApplication::processEvents();
                    return menu;
                }
        return nullptr;
    }

    void AddMenu(QMenu* menu, const QString& path) {
        if (opened_.contains(menu))
            return;
        opened_.insert(menu);
        const QString title = menu->objectName().isEmpty() ? menu->title() : menu->objectName();
        pending_.append({menu, path + u'/' + title});
    }

    void Reach(QAction* action, const QString& path) {
        if (!reached_.contains(action))
            reached_.insert(action, path);
        if (qobject_cast<QToolBar*>(action->parent()) || path.startsWith(u"ToolBar"))
            onToolBar_.insert(action);
        if (QMenu* sub = action->menu())
            AddMenu(sub, path);
    }

    QList<QWidget*> windows_;
    QHash<QAction*, QString> reached_;
    QSet<QAction*> onToolBar_;
    QSet<QMenu*> opened_;
    QSet<QMenu*> popups_;
    QList<std::pair<QPointer<QMenu>, QString>> pending_;
};

void SwitchToGerman(TMainForm& form) {
    auto* languages = form.findChild<QComboBox*>(QStringLiteral("LanguageCB"));
    QVERIFY(languages);
    const int german = languages->findText(QStringLiteral("Deutsch DE"), Qt::MatchContains);
    QVERIFY(german >= 0);
    QVERIFY(ChooseInComboList(languages, german));
}

} // namespace

class TestReachability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCommandIsReachable_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("german");
        QTest::newRow("external, English") << false << false;
        QTest::newRow("external, German") << false << true;
        QTest::newRow("internal, English") << true << false;
        QTest::newRow("internal, German") << true << true;
    }
    void everyCommandIsReachable() {
        QFETCH(bool, internal);
        QFETCH(bool, german);
        StartedMainForm run;
        if (internal) {
            run.system.environment.insert(QStringLiteral("USERDOMAIN"), QLatin1String(MakerDomain));
            QVERIFY(run.Restart(QSize(1400, 900)));
        } else {
            QVERIFY(run.Start(QSize(1400, 900)));
        }
        QCOMPARE(run.State().IsInternalUser(), internal);
        if (german)
            SwitchToGerman(*run.form);
        // A product is shown, so that its menus have something to preview.
        QVERIFY(run.form->SearchProduct(QStringLiteral("100001"), true, false));
        QCoreApplication::processEvents();

        QList<QWidget*> windows{run.form.get()};
        if (TPartListForm* partsList = run.form->PartListForm())
            windows << partsList;
        Walk walk(windows);
        walk.ClickRegisteredWidgets();
        walk.CollectAttached();
        walk.OpenMenus();
        const QStringList offenders = walk.Offenders();
        for (const QString& offender : offenders)
            qInfo().noquote() << offender;
        QVERIFY2(offenders.isEmpty(), qPrintable(QString::number(offenders.size()) + QStringLiteral(" offenders")));
    }
};

QTEST_MAIN(TestReachability)
#include "tst_reachability.moc"
