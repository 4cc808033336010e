// One table of the rules by which lines get into the lists, are edited and are selected, each
// row driven through the window's own widgets inside a started main window: the quantity typed
// in the main window, the insert and replace buttons offered for one product only, the record
// of a replaced phased-out line, the customer key chosen in the main window on added and
// replaced lines, the line dialog's refused quantity, the selection commands after a load and
// after another list is cleared, and the protected product the drawing tool's single-row form
// leaves out.
#include "core/platform/tool_registry.h"
#include "core/tools/installed_tools.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;
namespace PLC = zembrix::PartsListColumns;

namespace {

struct Window {
    // `prepare` runs on the window before its creation (customer files, tools, launcher).
    explicit Window(const std::function<void(TMainForm&)>& prepare)
        : f([](SettingsStore& store) { WriteSetting(store, Setting::OutDatedProducts, true); }, prepare) {}
    StartedMainForm f;
    QTemporaryDir dir;
    TPartListForm* list() const { return f.form->PartListForm(); }
    const PartsListContent& lines(int n = 1) const { return list()->List(n); }
    QToolButton* button(const char* name) const {
        auto* b = f.Find<QToolButton>(QString::fromLatin1(name));
        return b ? b : list()->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Offered: its tool bar's action is shown (a narrow window may keep it in the bar's overflow).
    bool offered(const char* name) const {
        QToolButton* b = button(name);
        const QAction* action = ToolBarActionOf(b);
        return action ? action->isVisible() : b->isVisibleTo(f.form.get());
    }
    void Show(const QString& partNo) const { QVERIFY(f.form->SearchProduct(partNo, true, false)); }
    void Add(const QString& partNo) const {
        Show(partNo);
        QTest::mouseClick(button("BtnAddToPartsList"), Qt::LeftButton);
    }
    // Selects line `row` of the current list as a click does.
    void SelectLine(int row) const {
        TListView* view = list()->ListView(list()->CurrentListNumber());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
    }
    // Adds the next result row to the result list's selection.
    void AlsoSelectNextRow() const {
        QItemSelectionModel& selection = f.form->Shown().Selection();
        const QModelIndex current = selection.currentIndex();
        selection.select(current.sibling(current.row() + 1, 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Answers the line dialog each time it opens with the next quantity of `quantities`.
void AnswerLineDialog(QStringList quantities, int triesLeft = 100) {
    QTimer::singleShot(10, [quantities, triesLeft]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"PartsListEditForm") {
            if (triesLeft > 0)
                AnswerLineDialog(quantities, triesLeft - 1);
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("EditTableLineNo"))->setText(quantities.takeFirst());
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        if (!quantities.isEmpty())
            AnswerLineDialog(quantities);
    });
}

struct Rule {
    const char* Name;
    std::function<QString(Window&)> Run; // what the window shows afterwards
    QString Expected;
    std::function<void(TMainForm&)> Prepare = {}; // before the window's creation
};

// Two customer keys of product 100001; "K-2" is the second in the combo.
void TwoKeysOf100001(TMainForm& form) {
    QVERIFY(WriteFile(form.State().System.ProgramFolder() + QStringLiteral("/additionalsearchkey.TXT"),
                      "[Settings]\nAdditionalSearchDescription=ACME no.\n"
                      "[Additional_SearchKey]\nK-1=100001\nK-2=100001\n"));
}

// Chooses customer key `index` in the main window's combo and presses Return, as a user does.
void ChooseKey(Window& w, int index) {
    auto* combo = w.f.Find<QComboBox>(QStringLiteral("CustNoCB"));
    combo->setFocus();
    combo->setCurrentIndex(index);
    QTest::keyClick(combo, Qt::Key_Return);
}

// The drawing tool's Starter edition installed, program starts recorded, and an additional
// product 990001 of the customer's own.
RecordingLauncher* drawingToolLauncher = nullptr;
void DrawingToolAndOwnProduct(TMainForm& form) {
    const QString folder = form.State().System.ProgramFolder();
    QVERIFY(WriteFile(folder + QStringLiteral("/kelmora/Starter.exe"), "x"));
    auto registry = std::make_unique<MemoryToolRegistry>();
    registry->Set(RegistryRoot::CurrentUser, KelmoraRegistryKey, QStringLiteral("ExePath"),
                  folder + QStringLiteral("/kelmora/Starter.exe"));
    form.State().Registry = std::move(registry);
    auto launcher = std::make_unique<RecordingLauncher>();
    drawingToolLauncher = launcher.get();
    form.State().Launch = std::move(launcher);
    QVERIFY(WriteFile(folder + QStringLiteral("/AdditionalProducts.txt"),
                      "[Settings]\nDescription=Own valves\n[Additional_Products]\n990001;OWN-1;Own valve;;1;;;;\n"));
}

// The drawing tool's button clicked for the shown row: the items of the file handed to the
// tool, or why there is none.
QString HandedToDrawingTool(Window& w) {
    auto* button = w.f.Find<QToolButton>(QStringLiteral("ButtonAdd2Kelmora"));
    if (!button || !button->isVisible())
        return QStringLiteral("no visible button");
    drawingToolLauncher->calls.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    const QStringList calls = drawingToolLauncher->calls;
    if (calls.size() != 1 || !calls.first().startsWith(u"program:"))
        return QStringLiteral("started: ") + calls.join(u'|') + u' ' + w.f.errors.join(u'|');
    const QString xml = QString::fromUtf8(ReadFile(calls.first().section(u' ', -1)));
    return QStringLiteral("%1 items").arg(xml.count(QStringLiteral("<item ")));
}

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"typed quantity goes into the line",
         [](Window& w) {
             w.Show(QStringLiteral("100001"));
             auto* editNo = w.f.Find<QLineEdit>(QStringLiteral("EditNo"));
             editNo->selectAll();
             QTest::keyClicks(editNo, QStringLiteral("7"));
             QTest::mouseClick(w.button("BtnAddToPartsList"), Qt::LeftButton);
             return w.lines().lines.last().caption;
         },
         QStringLiteral("7")},
        {"one product: insert and replace offered",
         [](Window& w) {
             w.Add(QStringLiteral("100001"));
             w.SelectLine(0);
             w.Show(QStringLiteral("300006"));
             return QStringLiteral("%1 %2 %3").arg(w.offered("BtnInsertAfterInPartslist")).arg(
                 w.offered("BtnInsertBeforeInPartslist")).arg(w.offered("BtnExchangeInPartslist"));
         },
         QStringLiteral("1 1 1")},
        {"several rows: only the several rows' buttons",
         [](Window& w) {
             w.Add(QStringLiteral("100001"));
             w.SelectLine(0);
             w.Show(QStringLiteral("300006"));
             w.AlsoSelectNextRow();
             return QStringLiteral("%1 %2 %3 %4").arg(w.offered("BtnInsertAfterInPartslist")).arg(
                 w.offered("BtnInsertBeforeInPartslist")).arg(w.offered("BtnExchangeInPartslist")).arg(
                 w.offered("BtnInsertAfterInPartslistMulti"));
         },
         QStringLiteral("0 0 0 1")},
        {"replaced by a phased-out product: not a plain article",
         [](Window& w) {
             w.Add(QStringLiteral("100001"));
             w.SelectLine(0);
             w.Show(QStringLiteral("900001"));
             QTest::mouseClick(w.button("BtnExchangeInPartslist"), Qt::LeftButton);
             const PartsListLine& line = w.lines().lines.first();
             return line.Column(PLC::ColPartNo) + u' ' + QString::number(line.onlineLinks.IsCustom) + u' ' +
                    line.Column(PLC::ColLineNo);
         },
         QStringLiteral("900001 1 1")},
        {"added line takes the customer key chosen in the combo",
         [](Window& w) {
             ChooseKey(w, 1);
             QTest::mouseClick(w.button("BtnAddToPartsList"), Qt::LeftButton);
             const PartsListLine& line = w.lines().lines.last();
             return line.Column(PLC::ColPartNo) + u' ' + line.Column(PLC::ColCustPartNo);
         },
         QStringLiteral("100001 K-2"), TwoKeysOf100001},
        {"replaced line takes the customer key chosen in the combo",
         [](Window& w) {
             w.Add(QStringLiteral("300006"));
             w.SelectLine(0);
             ChooseKey(w, 1);
             QTest::mouseClick(w.button("BtnExchangeInPartslist"), Qt::LeftButton);
             const PartsListLine& line = w.lines().lines.first();
             return line.Column(PLC::ColPartNo) + u' ' + line.Column(PLC::ColCustPartNo);
         },
         QStringLiteral("100001 K-2"), TwoKeysOf100001},
        {"line dialog refuses a quantity that is no number",
         [](Window& w) {
             w.Add(QStringLiteral("100001"));
             TListView* view = w.list()->ListView(1);
             AnswerLineDialog({QStringLiteral("-5x"), QStringLiteral("5")});
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                                view->visualRect(view->model()->index(0, 0)).center());
             QStringList shown{w.lines().lines.first().caption, QString::number(w.f.errors.size())};
             w.f.errors.clear();
             return shown.join(u' ');
         },
         QStringLiteral("5 1")},
        {"a load leaves no selection command enabled",
         [](Window& w) {
             w.Add(QStringLiteral("100001"));
             const QString file = w.dir.filePath(QStringLiteral("one.ZB+"));
             if (!w.list()->SaveCurrentListTo(file))
                 return QStringLiteral("not saved");
             w.Add(QStringLiteral("300006"));
             w.SelectLine(1);
             const bool before = w.button("Cut")->isEnabled();
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(file)});
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             static_cast<QObject*>(w.list())->event(&drop);
             QCoreApplication::sendPostedEvents();
             return QStringLiteral("%1 %2 %3").arg(before).arg(w.button("Cut")->isEnabled()).arg(
                 w.button("SortFirst")->isEnabled());
         },
         QStringLiteral("1 0 0")},
        {"clearing another list keeps the current selection's commands",
         [](Window& w) {
             w.Add(QStringLiteral("100001"));
             w.SelectLine(0);
             if (!ChooseFromDropDown(w.button("ShowPartslist"),
                                     {QStringLiteral("DelAllPL"), QStringLiteral("DelAllPL2")}))
                 return QStringLiteral("list 2 not cleared");
             return QStringLiteral("%1 %2").arg(w.button("Cut")->isEnabled()).arg(w.button("SortLast")->isEnabled());
         },
         QStringLiteral("1 1")},
        {"drawing tool: a protected product of the customer's own is left out",
         [](Window& w) {
             w.f.State().Customer.AdditionalProducts.ProtectedAddProducts = true;
             w.Show(QStringLiteral("990001"));
             return HandedToDrawingTool(w);
         },
         QStringLiteral("0 items"), DrawingToolAndOwnProduct},
    };
    return rules;
}

} // namespace

class TestPartsListRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data() {
        QTest::addColumn<int>("rule");
        for (int i = 0; i < int(Rules().size()); ++i)
            QTest::newRow(Rules()[size_t(i)].Name) << i;
    }
    void rules() {
        QFETCH(int, rule);
        Window w(Rules()[size_t(rule)].Prepare);
        QVERIFY(w.f.Start());
        w.list()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.list()));
        const Rule& r = Rules()[size_t(rule)];
        QCOMPARE(r.Run(w), r.Expected);
    }
};

QTEST_MAIN(TestPartsListRules)
#include "tst_parts_list_rules.moc"
