// The parts-list window of a fresh start in German: no visible text of the window, its tool
// bars, tabs, context menu, export dialog and the F-key menus' parts-list items stays English
// where the program has a string for it, and the lists are named in German.
#include "core/settings/program_strings.h"
#include "gui/controls/smart_tabs.h"
#include "gui/main/main_form.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/drawable_texts.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

constexpr int German = 4;
constexpr int EnglishGB = 10;

// The texts a window shows: its title and every visible button, label and group box.
QStringList ShownTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
    }
    return texts;
}

// Every visible entry of a menu and of its submenus, with their titles.
void AddMenuTexts(QMenu* menu, QStringList& texts) {
    Q_EMIT menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        texts << action->text();
        if (action->menu())
            AddMenuTexts(action->menu(), texts);
    }
}

} // namespace

class TestPartsListLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void germanStart() {
        StartedMainForm f({}, {}, FixtureCatalogueFolder(), QStringLiteral("de_DE.UTF-8"));
        QVERIFY(f.Start());
        TMainForm& form = *f.form;
        QCOMPARE(form.LanguageIndex(), German);
        const ProgramStringTable& strings = f.State().ProgramStrings;
        // The English texts the German block gives otherwise.
        QStringList english;
        for (int i = 9; i < strings.StringsPerLanguage(); ++i) {
            const QString e = strings.Entry(EnglishGB, i);
            if (e.size() >= 2 && e.contains(QRegularExpression(QStringLiteral("\\p{L}"))) &&
                e != strings.Entry(German, i))
                english << e;
        }
        QVERIFY(english.size() > 100);
        const auto offenders = [&english](const QString& where, const QStringList& texts) {
            QStringList found;
            for (QString text : texts) {
                text.remove(u'&');
                for (const QString& e : english) {
                    const bool same = text == e;
                    const bool composed = text.startsWith(e) &&
                                          (text.mid(e.size()).startsWith(QLatin1String(" >")) ||
                                           text.mid(e.size()).startsWith(QLatin1String(" [")) ||
                                           text.mid(e.size()).startsWith(QLatin1String("..")) ||
                                           text.mid(e.size()).startsWith(QLatin1String(" - ")));
                    if (same || composed) {
                        found << where + QStringLiteral(": \"") + text + u'"';
                        break;
                    }
                }
            }
            return found;
        };

        TPartListForm* list = form.PartListForm();
        list->show();
        QStringList found;
        // The lists are named in German as the language has them.
        QCOMPARE(list->TabName(1), strings.Entry(German, 53) + QStringLiteral(" 1"));
        found << offenders(QStringLiteral("window"), ShownTexts(list));
        QStringList headers;
        const QAbstractItemModel* model = list->ListView(1)->model();
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        found << offenders(QStringLiteral("columns"), headers);
        found << offenders(QStringLiteral("tabs"), list->findChild<TrkSmartTabs*>(QStringLiteral("SmartTabs"))->Tabs());

        // The context menu as a right click on the list opens it.
        TListView* view = list->ListView(list->CurrentListNumber());
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), view->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(view->viewport(), &click);
        auto* menu = list->findChild<QMenu*>(QStringLiteral("PopupMenuPartsList"));
        QVERIFY(menu->isVisible());
        QStringList menuTexts;
        AddMenuTexts(menu, menuTexts);
        menu->close();
        found << offenders(QStringLiteral("context menu"), menuTexts);

        // The export dialog as the Excel button opens it.
        QStringList dialogTexts;
        QTimer::singleShot(0, [&dialogTexts] {
            auto* dialog = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogTexts = ShownTexts(dialog);
            dialog->reject();
        });
        list->findChild<QToolButton*>(QStringLiteral("ExcelRun"))->click();
        QVERIFY(dialogTexts.size() > 10);
        found << offenders(QStringLiteral("export dialog"), dialogTexts);

        // The F-key menu's parts-list group, in the menu of F1 the F-key button's menu opens.
        auto* fKeys = f.Find<QToolButton>(QStringLiteral("ToolButton7"));
        QVERIFY(fKeys->isVisible());
        QMenu* group = nullptr;
        QVERIFY(FollowOpenedMenu(ArrowClick(fKeys), {QStringLiteral("F1")}, [&](QMenu* f1) {
            for (QAction* action : f1->actions())
                if (action->menu() && action->isVisible() &&
                    action->text() == strings.Entry(German, 53) + QStringLiteral(".."))
                    group = action->menu();
        }));
        QVERIFY(group);
        QStringList items;
        QStringList empty;
        for (QAction* action : group->actions()) {
            if (action->isSeparator())
                continue;
            items << action->text();
            if (action->text().trimmed().isEmpty())
                empty << QString::number(action->data().toInt());
        }
        QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("empty items: ") + empty.join(u',')));
        const QString quickAdd = strings.Entry(German, 103);
        int quickAdds = 0;
        for (const QString& item : items)
            quickAdds += item.startsWith(quickAdd + u' ') && item.size() > quickAdd.size() + 1 ? 1 : 0;
        QCOMPARE(quickAdds, 3);
        found << offenders(QStringLiteral("F-key menu"), items);

        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The download menu tells the photo and the line drawing apart by a square each, as the
    // main window's menus do ("Foto" both, in German); each square is drawn, not an empty box
    // where the fonts lack the photo's one.
    void downloadMenuSymbolsAreDrawn() {
        StartedMainForm f({}, {}, FixtureCatalogueFolder(), QStringLiteral("de_DE.UTF-8"));
        QVERIFY(f.Start());
        TPartListForm* list = f.form->PartListForm();
        list->show();
        auto* download = list->findChild<QToolButton*>(QStringLiteral("DownloadAllDatasheets"));
        QVERIFY(download);
        const QMap<QString, QString> items = ShownItemsOfDropDown(download);
        QVERIFY2(items.value(QStringLiteral("DownloadPhoto")).startsWith(QStringLiteral("Foto ")),
                 qPrintable(items.value(QStringLiteral("DownloadPhoto"))));
        QVERIFY(items.value(QStringLiteral("DownloadLineDrawing")).startsWith(QStringLiteral("Foto ")));
        QVERIFY(items.value(QStringLiteral("DownloadPhoto")) !=
                items.value(QStringLiteral("DownloadLineDrawing")));
        QCOMPARE(UndrawableTexts(items, QApplication::font("QMenu")), QStringList());
    }
};

QTEST_MAIN(TestPartsListLanguage)
#include "tst_parts_list_language.moc"
