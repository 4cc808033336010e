// The parts-list window of a fresh start in German: no visible text of the window, its tool
// bars, tabs, context menu, export dialog and the F-key menus' parts-list items stays English
// where the program has a string for it, and the lists are named in German.
#include "core/settings/program_strings.h"
#include "core/settings/settings_dialog_values.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/controls/smart_tabs.h"
#include "gui/main/main_form.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/drawable_texts.h"
#include "support/file_dialog_answer.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/parts_list_lines.h"
#include "support/recording_launcher.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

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

// Every text of the window and its menus by control: the title and writing direction, each
// named widget's caption and hint, each named menu item's caption and hint.
QMap<QString, QString> TextsByControl(QWidget* window) {
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("title"), window->windowTitle());
    texts.insert(QStringLiteral("direction"), window->layoutDirection() == Qt::RightToLeft
                                                  ? QStringLiteral("RTL")
                                                  : QStringLiteral("LTR"));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.insert(name + QStringLiteral(":text"), button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts.insert(name + QStringLiteral(":text"), label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts.insert(name + QStringLiteral(":text"), group->title());
        texts.insert(name + QStringLiteral(":hint"), widget->toolTip());
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        texts.insert(name + QStringLiteral(":item"), action->text());
        texts.insert(name + QStringLiteral(":itemhint"), action->toolTip());
    }
    return texts;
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

    // A language chosen in the main window's language box gives the parts-list window every
    // text and the writing direction a start in that language gives it, floating or integrated.
    void aSwitchShowsWhatAStartShows_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("integrated");
        QTest::addColumn<bool>("hiddenAtTheSwitch");
        const QString german = QStringLiteral("de_DE.UTF-8"), hebrew = QStringLiteral("he_IL.UTF-8");
        QTest::newRow("German, floating") << german << German << false << false;
        QTest::newRow("German, integrated") << german << German << true << false;
        QTest::newRow("French, floating") << QStringLiteral("fr_FR.UTF-8") << 28 << false << false;
        QTest::newRow("Hebrew, floating") << hebrew << 35 << false << false;
        QTest::newRow("Hebrew, floating, shown after") << hebrew << 35 << false << true;
        QTest::newRow("Hebrew, integrated") << hebrew << 35 << true << false;
    }
    void aSwitchShowsWhatAStartShows() {
        QFETCH(QString, locale);
        QFETCH(int, language);
        QFETCH(bool, integrated);
        QFETCH(bool, hiddenAtTheSwitch);
        // The parts list shown where it was at the last close.
        const auto placement = [integrated](SettingsStore& store) {
            TSettingsValues values = ReadSettingsValues(store, {});
            values.Placement = integrated ? PartsListPlacement::Integrated : PartsListPlacement::None;
            WriteSettingsValues(store, values);
            WriteSetting(store, Setting::Show_ClipBoard, true);
        };
        QMap<QString, QString> started;
        QStringList listNames;
        {
            StartedMainForm f(placement, {}, FixtureCatalogueFolder(), locale);
            QVERIFY(f.Start());
            QCOMPARE(f.form->LanguageIndex(), language);
            QTRY_VERIFY(f.form->PartListForm()->isVisible());
            started = TextsByControl(f.form->PartListForm());
            started.insert(QStringLiteral("ShowPartslist:hint"),
                           f.Find<QToolButton>(QStringLiteral("ShowPartslist"))->toolTip());
            for (int n = 1; n <= PartsListCount; ++n)
                listNames << f.form->PartListForm()->TabName(n);
        }
        StartedMainForm f(placement);
        QVERIFY(f.Start());
        QCOMPARE(f.form->LanguageIndex(), EnglishGB);
        QTRY_VERIFY(f.form->PartListForm()->isVisible());
        if (hiddenAtTheSwitch) {
            QVERIFY(f.ClickPartsListButton());
            QTRY_VERIFY(!f.form->PartListForm()->isVisible());
        }
        QVERIFY(ChooseInComboList(f.Find<QComboBox>(QStringLiteral("LanguageCB")), language));
        if (hiddenAtTheSwitch)
            QVERIFY(f.ShowPartsList());
        QMap<QString, QString> switched = TextsByControl(f.form->PartListForm());
        switched.insert(QStringLiteral("ShowPartslist:hint"),
                        f.Find<QToolButton>(QStringLiteral("ShowPartslist"))->toolTip());
        // The lists' names are the user's: a default name keeps the language it was given in.
        const auto namesAList = [&listNames](const QString& text) {
            return std::any_of(listNames.cbegin(), listNames.cend(),
                               [&text](const QString& name) { return text.contains(name); });
        };
        QStringList differ;
        for (auto text = started.cbegin(); text != started.cend(); ++text)
            if (switched.value(text.key()) != text.value() && !namesAList(text.value()))
                differ << text.key() + QStringLiteral(": \"") + switched.value(text.key()) +
                              QStringLiteral("\" after the switch, \"") + text.value() +
                              QStringLiteral("\" at a start");
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u'\n')));
        QVERIFY(started.size() > 100);
    }

    // A language chosen while the workbook export of a long list runs beside the window: the
    // export writes the lines as they were when it began (without a designation), every one of
    // them, while the list takes the new language's designations. The switch gave the lists new lines and let
    // the old go while the export's worker still read them.
    void switchDuringAWorkbookExport() {
        StartedMainForm f({}, [](TMainForm& form) { form.State().Launch.reset(new RecordingLauncher); });
        QVERIFY(f.Start());
        TPartListForm* window = f.form->PartListForm();
        QVERIFY(f.ShowPartsList());
        // Lines without a designation: the language's designation is given to each.
        window->AddLines(1, QList<PartsListLine>(20000, LineOf(QStringLiteral("100001"))),
                         TAddPlacement::Append);
        QTemporaryDir folder;
        const SaveDialogAnswer save(folder.path(), QStringLiteral("Lines.xlsx"));
        auto* panel = window->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"));
        bool switched = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* options = qobject_cast<TExportForm*>(modal)) {
                // Text columns alone: a list of pictures this long is not written.
                for (const char* name : {"CB_Photo_BIG", "CB_Photo_SMALL", "CB_Symbol", "CB_QuickData",
                                         "CB_QuickData_SingleCell"})
                    if (auto* box = options->findChild<QCheckBox*>(QString::fromLatin1(name));
                        box->isChecked())
                        box->click();
                options->findChild<QPushButton*>(QStringLiteral("ButtonExportOK"))->click();
            } else if (!modal && panel->isVisible() && !switched) {
                switched = true;
                QVERIFY(ChooseInComboList(f.Find<QComboBox>(QStringLiteral("LanguageCB")), German));
            }
        });
        poll.start(20);
        QVERIFY(ClickToolButton(f.Find<QToolButton>(QStringLiteral("ExcelRun"))));
        QTRY_VERIFY_WITH_TIMEOUT(switched && !window->ListsLocked(), 60000);
        poll.stop();
        QCOMPARE(f.form->LanguageIndex(), German);
        const QString german = window->List(1).lines.constLast().Column(PartsListColumns::ColDesignation);
        QVERIFY(!german.isEmpty());
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        const ToolResult read = RunTool(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import sys, openpyxl; ws = openpyxl.load_workbook(sys.argv[1], read_only=True).active; "
                 "rows = [[str(v) for v in r] for r in ws.iter_rows(values_only=True)]; "
                 "print(len(rows), sum(r.count(sys.argv[2]) for r in rows[1:]), "
                 "sum(r.count(sys.argv[3]) for r in rows[1:]))"),
             folder.filePath(QStringLiteral("Lines.xlsx")), QStringLiteral("100001"), german});
        QVERIFY2(read.ok, read.err.constData());
        QCOMPARE(QString::fromUtf8(read.out).trimmed(), QStringLiteral("20001 20000 0"));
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
