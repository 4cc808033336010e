// The product tree and the list filters in the main window on the fixture catalogue: clicks and
// keys in the tree, the filter buttons and column filters, the count, the tree following the
// focused row, the special nodes of the customer's data, and the layout around the lists.
#include "core/base/program_version.h"
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/controls/glass_button.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "support/fixture_catalogue.h"
#include "support/header_captions.h"
#include "support/main_form_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

using namespace zembrix;

namespace {

// The rows of the fixture (world-wide, phased-out products shown): eight articles and three
// phased-out products, sorted by the type column.
constexpr int FixtureRows = 11;

struct TreeForm {
    test::FakeSystemInfo system;
    std::unique_ptr<TMainForm> form;
    QStringList errors;
    int detailsShown = 0;

    // `productRange` 2 is world-wide, 4 EMEA; `prepare` fills the customer data before start.
    explicit TreeForm(int productRange = 2, const std::function<void(TMainForm&)>& prepare = {}) {
        system.localeName = QStringLiteral("en_GB");
        {
            SettingsStore store(system.SettingsFilePath());
            test::NoVersionCheckToday(store);
            store.WriteInteger(QStringLiteral("ProductRange"), productRange);
            store.WriteBool(QStringLiteral("OutDatedProducts"), true);
            store.Save();
        }
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
        form = std::make_unique<TMainForm>(system);
        test::NoWebPictures(*form);
        form->SetCatalogueFolder(test::FixtureCatalogueFolder());
        if (prepare)
            prepare(*form);
        QObject::connect(form.get(), &TMainForm::ProductDetailsShown, [this](bool) { ++detailsShown; });
        form->FormCreate();
    }
    ~TreeForm() {
        form.reset();
        SetErrorSink({});
    }
    bool Start() {
        QSignalSpy ended(form.get(), &TMainForm::FirstActivationEnded);
        form->resize(1100, 760);
        form->show();
        const bool started = ended.wait(30000) && ended.first().first().toBool() && errors.isEmpty();
        detailsShown = 0; // the details the start-up showed
        return started;
    }

    TProductTreeView* Tree() const {
        return form->findChild<TProductTreeView*>(QStringLiteral("ProductTree"));
    }
    TProductListView* List() const {
        return form->findChild<TProductListView*>(QStringLiteral("ProductList"));
    }
    QString Count() const {
        return form->findChild<QLabel*>(QStringLiteral("NoOfItemsInProductList"))->text();
    }
    const TListFilterControls& Filters() const {
        return form->findChild<ResultListPanel*>(QStringLiteral("PanelProductList"))->FilterControls();
    }

    QModelIndex Node(int id) const {
        const QModelIndex index = form->State().TreeModel.IndexOf(form->State().Tree.FindTreeNodeById(id));
        Tree()->scrollTo(index); // expands its parents
        return index;
    }
    // A click on a node's caption, or on its expand button.
    void ClickNode(int id, bool onExpandButton = false) {
        const QModelIndex index = Node(id);
        const QRect rect = Tree()->visualRect(index);
        const QPoint at = onExpandButton ? QPoint(rect.left() - Tree()->indentation() / 2, rect.center().y())
                                         : rect.center();
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList ShownPartNos() const {
        QStringList partNos;
        const TProductListModel* model = &form->State().ListModel;
        for (int r = 0; r < model->rowCount(); ++r)
            partNos << model->Data(model->index(r, 0))->PartNo;
        partNos.sort();
        return partNos;
    }
    QString Focused() const {
        const TProductNode* node = List()->FocusedNode();
        return node ? node->Data.PartNo : QString();
    }
    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Types `text` over the whole text of the search field (Ctrl+A first).
    void Search(const QString& text) {
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // In the header's coordinates, where the filters stand.
    int ColumnRight(int column) const {
        const QHeaderView* header = List()->header();
        return header->sectionViewportPosition(column) + header->sectionSize(column);
    }
};

// Product filter 1 with two members, shown in the tree.
void WithProductFilter(TMainForm& form) {
    form.State().Customer.ForBuild.ProductFilters[0] =
        QSet<QString>{QStringLiteral("100001"), QStringLiteral("400007")};
    TProductFilterInfo& filter = form.State().ListModel.State().ProductFilters[0];
    filter.Caption = QStringLiteral("S");
    filter.LongDescription = QStringLiteral("Stock items");
    filter.FontColor = Qt::yellow;
    filter.BackColor = Qt::black;
}

// Product filters 1 to 4, each with a member, their captions long.
void WithFourProductFilters(TMainForm& form) {
    const QString captions[] = {QStringLiteral("Stock items"), QStringLiteral("Preferred"),
                                QStringLiteral("Huge range"), QStringLiteral("Discontinued soon")};
    for (size_t n = 0; n < 4; ++n) {
        form.State().Customer.ForBuild.ProductFilters[n] = QSet<QString>{QStringLiteral("100001")};
        TProductFilterInfo& filter = form.State().ListModel.State().ProductFilters[n];
        filter.Caption = captions[n];
        filter.FontColor = Qt::yellow;
        filter.BackColor = Qt::black;
    }
}

} // namespace

class TestProductTreeView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithEveryRow() {
        TreeForm started;
        QVERIFY(started.Start());
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QCOMPARE(started.form->VisibleCount(), FixtureRows);
        // The root shows its families; no node is focused and the tree does not hold the list.
        QVERIFY(started.Tree()->isExpanded(started.Node(1)));
        QVERIFY(!started.Tree()->currentIndex().isValid());
        QVERIFY(!started.form->TreeSyncSuppressed());
        QCOMPARE(started.Node(1).data().toString(), QStringLiteral("Products ") + GetFileVersionText());
        QVERIFY(started.Node(OutdatedTreeNodeId).isValid());
        // No customer data: no special node but the phased-out one.
        QCOMPARE(started.form->State().TreeModel.rowCount(), 2);
        QVERIFY(
            started.form->findChild<QToolButton*>(QStringLiteral("ButtonSearchTreeNodeInZun"))->isHidden());
    }

    // In a tree made as narrow as it goes, a selected row of the third level still shows its
    // caption, as much of it as fits: the levels' indentation gives way to the text.
    void narrowTreeShowsDeepCaptions() {
        TreeForm started;
        QVERIFY(started.Start());
        started.ClickNode(20);
        const QModelIndex index = started.Node(20);
        QCOMPARE(started.form->State().Tree.FindTreeNodeById(20)->Level(), 2);
        QVERIFY(started.Tree()->selectionModel()->isSelected(index));
        auto* splitter = started.form->findChild<QSplitter*>(QStringLiteral("SplitterVertikal"));
        for (const int width : {1, 90, 300}) {
            splitter->setSizes({width, 1000});
            QCoreApplication::processEvents();
            QWidget* viewport = started.Tree()->viewport();
            const QRect row(0, started.Tree()->visualRect(index).top(), viewport->width(),
                            started.Tree()->visualRect(index).height());
            const QImage drawn = viewport->grab(row).toImage();
            // The caption in the selection's text colour on the highlight.
            const QColor textColour = started.Tree()->palette().color(QPalette::HighlightedText);
            int caption = 0;
            for (int x = 0; x < drawn.width(); ++x)
                for (int y = 0; y < drawn.height(); ++y) {
                    const QColor c = drawn.pixelColor(x, y);
                    caption += std::abs(c.red() - textColour.red()) +
                                   std::abs(c.green() - textColour.green()) +
                                   std::abs(c.blue() - textColour.blue()) <
                               90;
                }
            QVERIFY2(caption >= 10, qPrintable(QStringLiteral("tree %1 wide: %2 pixels of the caption")
                                                   .arg(started.Tree()->width())
                                                   .arg(caption)));
        }
    }

    void clicksFilterTheList() {
        TreeForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;

        // A family: its rows, the first of them focused, its type in the search field.
        started.ClickNode(20);
        QCOMPARE(started.ShownPartNos(), (QStringList{"100001", "100002"}));
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        QCOMPARE(started.Focused(), QStringLiteral("100001"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("ALPH-10-25-A"));
        QCOMPARE(started.detailsShown, 1);
        QVERIFY(form.TreeSyncSuppressed());
        QToolButton* shop = form.findChild<QToolButton*>(QStringLiteral("ButtonSearchTreeNodeInZun"));
        QVERIFY(shop->isVisible());
        QVERIFY(shop->toolTip().endsWith(QStringLiteral(")\n\"Cylinders\"")));
        QVERIFY(!shop->toolTip().contains(u'\r'));
        const TProductTreeNodeData* searched = nullptr;
        form.Hooks().SearchTreeNodeInShop = [&searched](const TProductTreeNodeData& node) {
            searched = &node;
        };
        QTest::mouseClick(shop, Qt::LeftButton);
        QVERIFY(searched && searched->NodeId == 20);

        // A plain click toggles the node: "Drives" opens, and shows every catalogue row once.
        const QModelIndex drives = started.Node(10);
        started.Tree()->collapse(drives);
        started.ClickNode(10);
        QVERIFY(started.Tree()->isExpanded(drives));
        QCOMPARE(started.Count(), QStringLiteral("7/11"));
        started.ClickNode(10);
        QVERIFY(!started.Tree()->isExpanded(drives));

        // A click on the expand button focuses the node as well.
        started.ClickNode(30);
        QCOMPARE(started.ShownPartNos(), (QStringList{"100003", "400007"}));
        started.ClickNode(10, true);
        QVERIFY(started.Tree()->isExpanded(drives));
        QCOMPARE(started.Tree()->currentIndex(), drives);
        QCOMPARE(started.Count(), QStringLiteral("7/11"));

        // The phased-out node.
        started.ClickNode(OutdatedTreeNodeId);
        QCOMPARE(started.Count(), QStringLiteral("3/11"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), QStringLiteral("OLD-1"));

        // Arrow keys browse the families: every key-up filters by the focused node.
        started.ClickNode(20);
        QTest::keyClick(started.Tree(), Qt::Key_Down);
        QCOMPARE(started.Tree()->currentIndex(), started.Node(21));
        QCOMPARE(started.ShownPartNos(), (QStringList{"100003", "100004"}));

        // The core-range button narrows the focused family; pressed again it shows it whole.
        started.ClickNode(22);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        TrkGlassButton* coreRange = started.Filters().BtnFilterCoreRange;
        QTest::mouseClick(coreRange, Qt::LeftButton);
        QVERIFY(coreRange->Down());
        QCOMPARE(started.ShownPartNos(), QStringList{"300006"});
        QTest::mouseClick(coreRange, Qt::LeftButton);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        // A filter button takes the node under the mouse as the focused node; the keyboard
        // keeps the focused one.
        QTest::mouseMove(started.Tree()->viewport(), started.Tree()->visualRect(started.Node(20)).center());
        form.FilterListByTreeNode(true, true);
        QCOMPARE(started.ShownPartNos(), (QStringList{"300006", "400007"}));
        // (The top panel may have changed its height with the product shown: point again.)
        QTest::mouseMove(started.Tree()->viewport(), started.Tree()->visualRect(started.Node(20)).center());
        QTest::mouseClick(coreRange, Qt::LeftButton);
        QCOMPARE(started.Tree()->currentIndex(), started.Node(20));
        QCOMPARE(started.Count(), QStringLiteral("0/11"));

        // A search puts the filter buttons up and shows every row again.
        started.Search(QStringLiteral("delt-20-100"));
        QVERIFY(!coreRange->Down());
        QCOMPARE(started.Focused(), QStringLiteral("300006"));
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QVERIFY(!form.TreeSyncSuppressed());
    }

    // The filter buttons are reached from the keyboard: Tab comes to the core-range button,
    // Return switches it and it is drawn down, and switches it back.
    void filterButtonsByKeyboard() {
        TreeForm started;
        QVERIFY(started.Start());
        started.ClickNode(22);
        // Tab (or Shift+Tab) until `target` has the focus, at most once round the window.
        const auto tabTo = [](QWidget* target, Qt::Key key) {
            for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), key);
            return QApplication::focusWidget() == target;
        };
        TrkGlassButton* coreRange = started.Filters().BtnFilterCoreRange;
        QVERIFY(tabTo(coreRange, Qt::Key_Tab));
        const QImage up = coreRange->grab().toImage();
        QTest::keyClick(coreRange, Qt::Key_Return);
        QVERIFY(coreRange->Down());
        QVERIFY(coreRange->grab().toImage() != up);
        QCOMPARE(started.ShownPartNos(), QStringList{"300006"});
        QTest::keyClick(coreRange, Qt::Key_Return);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        // A click from the list leaves the focus on the button it switched: Return switches it
        // back.
        started.List()->setFocus();
        QTest::mouseClick(coreRange, Qt::LeftButton);
        QCOMPARE(started.ShownPartNos(), QStringList{"300006"});
        QCOMPARE(QApplication::focusWidget(), coreRange);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));

        // The type column's filter likewise: Space on its image switches it on, its edit takes
        // the typed text; Space on the image shown then switches it off.
        const TColumnFilterControls& type = started.Filters().Type;
        QVERIFY(tabTo(type.ImageOff, Qt::Key_Backtab));
        QTest::keyClick(type.ImageOff, Qt::Key_Space);
        QVERIFY(type.Edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), type.Edit);
        QTest::keyClicks(type.Edit, QStringLiteral("DELT-20"));
        QCOMPARE(started.ShownPartNos(), QStringList{"300006"});
        QVERIFY(tabTo(type.ImageOn, Qt::Key_Backtab));
        QTest::keyClick(type.ImageOn, Qt::Key_Space);
        QVERIFY(!type.Edit->isVisible());
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
    }

    void columnFilters() {
        TreeForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        const TColumnFilterControls& type = started.Filters().Type;
        const TColumnFilterControls& designation = started.Filters().Designation;

        // Before any tree click a column filter narrows every row, and switched off shows them
        // all again.
        QVERIFY(!designation.IsOn());
        QTest::mouseClick(designation.ImageOff, Qt::LeftButton);
        QVERIFY(designation.IsOn());
        QCOMPARE(designation.Panel->width(), 122);
        QVERIFY(designation.Edit->hasFocus());
        started.TypeInto(designation.Edit, QStringLiteral("valve"));
        QCOMPARE(started.ShownPartNos(), (QStringList{"100003", "100004", "500008", "900001"}));
        QCOMPARE(started.Count(), QStringLiteral("4/11"));
        QTest::mouseClick(designation.ImageOn, Qt::LeftButton);
        QVERIFY(!designation.IsOn());
        QCOMPARE(designation.Panel->width(), ColumnFilterOffWidth);
        QCOMPARE(started.Count(), QStringLiteral("11/11"));

        // Inside a family; "?" stands for one character; an empty text shows the whole family.
        started.ClickNode(10);
        QTest::mouseClick(type.ImageOff, Qt::LeftButton);
        started.TypeInto(type.Edit, QStringLiteral("beta-m5-2?"));
        QCOMPARE(started.ShownPartNos(), (QStringList{"100003", "100004"}));
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        QTest::keyClick(type.Edit, Qt::Key_0);
        QCOMPARE(started.ShownPartNos(), QStringList{"100004"});
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("BETA-M5-230AC"));
        type.Edit->clear();
        QCOMPARE(started.Count(), QStringLiteral("7/11"));
        // Nothing matches: nothing is focused and the search field keeps its text.
        const QString before = form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text();
        const int details = started.detailsShown;
        started.TypeInto(type.Edit, QStringLiteral("NOTHING"));
        QCOMPARE(started.Count(), QStringLiteral("0/11"));
        QVERIFY(!started.List()->currentIndex().isValid());
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), before);
        QCOMPARE(started.detailsShown, details);
        // A search (the first key typed in the search field) switches the column filters off
        // and shows every row, the product it found focused.
        started.Search(QStringLiteral("3"));
        QVERIFY(!type.IsOn());
        QVERIFY(type.Edit->isHidden());
        QCOMPARE(type.Panel->width(), ColumnFilterOffWidth);
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QCOMPARE(started.Focused(), QStringLiteral("300006"));
    }

    // A product typed into the search field while a family and a column filter narrow the list
    // is found and shown, whichever family it is in: the filter goes off and every row shows,
    // and the search field keeps what was typed, key after key.
    void searchWithAColumnFilterOn_data() {
        QTest::addColumn<bool>("byType");
        QTest::addColumn<QString>("filterText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("type filter, part number")
            << true << QStringLiteral("beta") << QStringLiteral("100001") << QStringLiteral("100001");
        QTest::newRow("designation filter, type")
            << false << QStringLiteral("valve") << QStringLiteral("DELT-20-100") << QStringLiteral("300006");
        // Nothing found: every row shows, so the filter no longer stands as on.
        QTest::newRow("type filter, nothing found")
            << true << QStringLiteral("beta") << QStringLiteral("QQQ") << QString();
    }
    void searchWithAColumnFilterOn() {
        QFETCH(bool, byType);
        QFETCH(QString, filterText);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        TreeForm started;
        QVERIFY(started.Start());
        const TColumnFilterControls& filter = byType ? started.Filters().Type : started.Filters().Designation;
        started.ClickNode(30);
        QTest::mouseClick(filter.ImageOff, Qt::LeftButton);
        started.TypeInto(filter.Edit, filterText);
        QVERIFY(!started.ShownPartNos().contains(found));

        started.Search(typed);
        auto* edit = started.form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        QCOMPARE(edit->text(), typed.toUpper());
        QVERIFY(!filter.IsOn());
        QVERIFY(filter.Edit->isHidden());
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QCOMPARE(started.Focused(), found);
        if (found.isEmpty())
            return;
        QCOMPARE(started.List()->selectionModel()->selectedRows().size(), 1);
        QVERIFY2(started.form->windowTitle().startsWith(found), qPrintable(started.form->windowTitle()));
    }

    void productFilterNode() {
        TreeForm started(2, WithProductFilter);
        QVERIFY(started.Start());
        TrkGlassButton* button = started.Filters().BtnFilterProductList[0];
        QVERIFY(button->isVisible());
        QCOMPARE(button->Caption(), QStringLiteral("S"));
        QVERIFY(button->AltRender());
        const QModelIndex node = started.Node(8501);
        QCOMPARE(node.data().toString(), QStringLiteral("Stock items"));
        // Drawn as its button: the caption in the button's yellow on the button's black, not
        // on the tree's white, where it could hardly be read.
        const QImage drawn = started.Tree()->viewport()->grab(started.Tree()->visualRect(node)).toImage();
        int dark = 0;
        int yellow = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                dark += c.lightness() < 40 ? 1 : 0;
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80 ? 1 : 0;
            }
        QVERIFY2(dark > drawn.width() * drawn.height() / 2, qPrintable(QString::number(dark)));
        QVERIFY(yellow > 0);

        // The node ignores a column filter that is on...
        QTest::mouseClick(started.Filters().Type.ImageOff, Qt::LeftButton);
        started.TypeInto(started.Filters().Type.Edit, QStringLiteral("ZETA"));
        QCOMPARE(started.ShownPartNos(), QStringList{"500008"});
        started.ClickNode(8501);
        QCOMPARE(started.ShownPartNos(), (QStringList{"100001", "400007"}));
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        // ...until its text changes: then the filter narrows the node's rows and the count.
        started.Filters().Type.Edit->clear();
        started.TypeInto(started.Filters().Type.Edit, QStringLiteral("EPSI"));
        QCOMPARE(started.ShownPartNos(), QStringList{"400007"});
        QCOMPARE(started.Count(), QStringLiteral("1/11"));

        // The filter button with the root focused, the column filter switched off.
        QTest::mouseClick(started.Filters().Type.ImageOn, Qt::LeftButton);
        QVERIFY(!started.Filters().Type.IsOn());
        started.ClickNode(1);
        QCOMPARE(started.Count(), QStringLiteral("7/11"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->Down());
        QCOMPARE(started.ShownPartNos(), (QStringList{"100001", "400007"}));
    }

    void customerKeyNodes() {
        const auto prepare = [](TMainForm& form) {
            TProductTreeCustomerData& tree = form.State().Customer.Tree;
            tree.SearchKeyPanelShown = true;
            tree.SearchKeyLegend = QStringLiteral("ACME part number");
            TAddSearchKey key;
            key.PartNo = QStringLiteral("300006");
            key.CustomerKey = QStringLiteral("A-1");
            form.State().Customer.AddSearchKeys.SetKeys({key});
            form.State().ListModel.State().AddProductGroupCaptions[9] = QStringLiteral("Tenth group");
            form.State().ListModel.State().AddProductGroupBackColors[9] = Qt::darkCyan;
            form.State().ListModel.State().AddProductGroupFontColors[9] = Qt::cyan;
        };
        TreeForm started(2, prepare);
        QVERIFY(started.Start());
        TProductTreeModel* model = &started.form->State().TreeModel;
        QStringList topLevel;
        for (int r = 0; r < model->rowCount(); ++r)
            topLevel << model->index(r, 0).data().toString();
        QCOMPARE(topLevel, (QStringList{"Products " + GetFileVersionText(), "ACME part number",
                                        "Phased-out products", "Tenth group"}));
        started.ClickNode(CustomerKeyTreeNodeId);
        QCOMPARE(started.ShownPartNos(), QStringList{"300006"});
        QCOMPARE(started.Count(), QStringLiteral("1/11"));
        QCOMPARE(started.Node(9009).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
        // The key filter button (of the customer-key panel) narrows a family to the keyed rows.
        started.ClickNode(22);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        QTest::mouseClick(started.Filters().BtnFilterByAddSearchKey, Qt::LeftButton);
        QCOMPARE(started.ShownPartNos(), QStringList{"300006"});
    }

    void treeFollowsTheFocusedRow() {
        TreeForm started;
        QVERIFY(started.Start());
        const auto clickRow = [&started](const QString& partNo) {
            const QModelIndex index = started.form->State().ListModel.IndexOf(
                started.form->State().Products.FindNodeByPartNo(partNo), ColDesignation);
            started.List()->scrollTo(index);
            QTest::mouseClick(started.List()->viewport(), Qt::LeftButton, {},
                              started.List()->visualRect(index).center());
        };
        const auto selectedNode = [&started]() -> int {
            const QModelIndexList selected = started.Tree()->selectionModel()->selectedIndexes();
            return selected.size() == 1 ? started.form->State().TreeModel.Node(selected.first())->Data.NodeId
                                        : 0;
        };
        clickRow(QStringLiteral("100003"));
        QCOMPARE(selectedNode(), 21);
        clickRow(QStringLiteral("900002"));
        QCOMPARE(selectedNode(), OutdatedTreeNodeId);
        clickRow(QStringLiteral("2000005")); // no tree id: nothing selected
        QCOMPARE(selectedNode(), 0);

        // While the list shows a node's products, the tree stays where it is.
        started.ClickNode(30);
        clickRow(QStringLiteral("400007"));
        QCOMPARE(started.Focused(), QStringLiteral("400007"));
        QCOMPARE(selectedNode(), 30);
        // A search shows every row again: the tree follows the clicked row once more.
        started.Search(QStringLiteral("delt-20-100"));
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        clickRow(QStringLiteral("400007"));
        QCOMPARE(selectedNode(), 22);
    }

    // Walking the controls with Ctrl+Tab through a tree that has no node picked yet filters
    // nothing and leaves the list where it shows the product: the key released in the tree
    // does not scroll the list to its first row.
    void walkingThroughTheTreeKeepsTheList() {
        TreeForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!started.Tree()->currentIndex().isValid());
        // Zoomed in, the list has more rows than it shows at once.
        auto* zoomPlus = form.findChild<QToolButton*>(QStringLiteral("ButtonZoomPlus"));
        for (int step = 0; step < 6; ++step)
            QTest::mouseClick(zoomPlus, Qt::LeftButton);
        TProductListView* list = started.List();
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // The last row shown, at the list's end.
        const QModelIndex last = form.State().ListModel.index(FixtureRows - 1, ColDesignation);
        list->scrollTo(last);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        const QString shown = started.Focused();
        const int scrolled = list->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);

        for (int i = 0; i < 200 && QApplication::focusWidget() != started.Tree(); ++i)
            QTest::keyClick(form.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), started.Tree());
        QCOMPARE(started.Focused(), shown);
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QCOMPARE(list->verticalScrollBar()->value(), scrolled);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(last)));

        // With a family picked before a search showed every row again, walking through the
        // tree leaves the rows and the product the search found; a key pressed in the tree
        // still shows the focused node's rows.
        started.ClickNode(30);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
        started.Search(QStringLiteral("delt-20-100"));
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QCOMPARE(started.Focused(), QStringLiteral("300006"));
        for (int i = 0; i < 200 && QApplication::focusWidget() != started.Tree(); ++i)
            QTest::keyClick(form.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), started.Tree());
        QCOMPARE(started.Count(), QStringLiteral("11/11"));
        QCOMPARE(started.Focused(), QStringLiteral("300006"));
        QTest::keyClick(form.windowHandle(), Qt::Key_Right);
        QCOMPARE(started.Count(), QStringLiteral("2/11"));
    }

    // Every click on the root shows the same rows, each counted once, with the mouse moved
    // there or not.
    void rootClickedThreeTimes() {
        TreeForm started;
        QVERIFY(started.Start());
        QStringList counts;
        for (int click = 0; click < 3; ++click) {
            if (click == 1)
                QTest::mouseMove(started.Tree()->viewport(),
                                 started.Tree()->visualRect(started.Node(1)).center());
            started.ClickNode(1);
            counts << started.Count();
            QCOMPARE(started.form->VisibleCount(), started.form->State().ListModel.rowCount());
        }
        QCOMPARE(counts, QStringList(3, counts.first()));

        // The node the mouse was last moved over has gone from under it (the wheel scrolled,
        // the tree collapsed): a click on the root is still a click on the root.
        started.Tree()->expandAll();
        QTest::mouseMove(started.Tree()->viewport(), started.Tree()->visualRect(started.Node(20)).center());
        started.Tree()->collapse(started.Node(1));
        started.ClickNode(1);
        QCOMPARE(started.Count(), counts.first());
    }

    void familyWithoutRowsInTheRegion() {
        TreeForm started(4); // EMEA: none of the valves
        QVERIFY(started.Start());
        QCOMPARE(started.Count(), QStringLiteral("7/7"));
        started.form->findChild<QLineEdit*>(QStringLiteral("EditID1"))->setText(QStringLiteral("TYPED"));
        started.ClickNode(21);
        QCOMPARE(started.Count(), QStringLiteral("0/7"));
        QVERIFY(!started.List()->currentIndex().isValid());
        QVERIFY(started.List()->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(started.form->findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("TYPED"));
        QCOMPARE(started.detailsShown, 0);
        started.ClickNode(20);
        QCOMPARE(started.Count(), QStringLiteral("2/7"));
    }

    // The filter buttons draw their bodies, those of filters with a tree node (the files'
    // default) as those without: in the filter's back colour, darker while down, and with
    // "AllowEdit" (AltFocus) a focus reached with Tab tints the body in the focus colour.
    void productFilterButtonsDrawTheirColours_data() {
        QTest::addColumn<bool>("showInTree");
        QTest::newRow("without tree node") << false;
        QTest::newRow("with tree node") << true;
    }
    void productFilterButtonsDrawTheirColours() {
        QFETCH(bool, showInTree);
        TreeForm started(2, [showInTree](TMainForm& form) {
            const QColor backs[] = {Qt::black, Qt::white};
            for (size_t n = 0; n < 2; ++n) {
                form.State().Customer.ForBuild.ProductFilters[n] = QSet<QString>{QStringLiteral("100001")};
                TProductFilterInfo& filter = form.State().ListModel.State().ProductFilters[n];
                filter.Caption = QStringLiteral("S");
                filter.FontColor = Qt::yellow;
                filter.BackColor = backs[n];
                filter.ShowInTree = showInTree;
                filter.AllowEdit = n == 0;
            }
        });
        QVERIFY(started.Start());
        TrkGlassButton* dark = started.Filters().BtnFilterProductList[0];
        TrkGlassButton* light = started.Filters().BtnFilterProductList[1];
        QVERIFY(dark->isVisible() && light->isVisible());
        QCOMPARE(dark->size(), light->size());
        // The same caption over the same header: only the back colours tell them apart.
        const QPoint body(2, dark->height() / 2);
        const QImage darkIdle = dark->grab().toImage();
        const QImage lightIdle = light->grab().toImage();
        QVERIFY(qGray(darkIdle.pixel(body)) < qGray(lightIdle.pixel(body)));
        // Down, the body takes the colour of a filter that is on.
        QTest::mouseClick(light, Qt::LeftButton);
        QVERIFY(light->Down());
        QVERIFY(light->grab().toImage().pixel(body) != lightIdle.pixel(body));
        QTest::mouseClick(light, Qt::LeftButton);

        started.ClickNode(22);
        for (int i = 0; i < 200 && QApplication::focusWidget() != dark; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dark);
        QVERIFY(dark->grab().toImage() != darkIdle);
    }

    void filtersStayOverTheirColumns() {
        TreeForm started(2, WithProductFilter);
        QVERIFY(started.Start());
        const TListFilterControls& filters = started.Filters();
        const auto check = [&]() {
            const int height = started.List()->header()->height();
            QCOMPARE(filters.BtnFilterCoreRange->geometry().right() + 1, started.ColumnRight(ColType) - 1);
            QCOMPARE(filters.BtnFilterProductList[0]->geometry().right() + 1,
                     filters.BtnFilterCoreRange->geometry().left());
            QCOMPARE(filters.Type.Panel->geometry().right() + 1,
                     filters.BtnFilterProductList[0]->geometry().left() - 2);
            QCOMPARE(filters.Designation.Panel->geometry().right() + 1,
                     started.ColumnRight(ColDesignation) - 2);
            QCOMPARE(filters.BtnFilterCoreRange->height(), height);
            QCOMPARE(filters.Designation.Panel->height(), height);
            QCOMPARE(filters.Designation.Panel->parentWidget(), started.List()->header());
            QCOMPARE(filters.Designation.Panel->y(), 0);
        };
        check();
        started.List()->setColumnWidth(ColType, 260);
        check();
        started.form->resize(700, 600);
        QTest::qWait(20);
        check();
        started.List()->horizontalScrollBar()->setValue(40);
        check();
        // Showing a node's first result scrolls the rows, never the columns.
        started.ClickNode(20);
        QCOMPARE(started.List()->horizontalScrollBar()->value(), 40);
        // A longer caption pushes the type filter further left; a zoom makes them taller.
        filters.BtnFilterProductList[0]->SetCaption(QStringLiteral("Stock items"));
        started.form->LayoutFilterButtons();
        check();
        started.form->findChild<QSlider*>(QStringLiteral("TrackBarZoom"))->setValue(15);
        check();
        QCOMPARE(started.Tree()->RowHeight(), started.List()->RowHeight());
        // An additional-information column's filter panel, while the column and its panel are shown.
        QVERIFY(filters.AddInfo[0].Panel->isHidden());
    }

    // A type column the product-filter buttons leave little room: the type filter switched on
    // keeps its switch inside the column, where a click switches it off again.
    void typeFilterSwitchWithinReach() {
        TreeForm started(2, WithProductFilter);
        QVERIFY(started.Start());
        const TListFilterControls& filters = started.Filters();
        filters.BtnFilterProductList[0]->SetCaption(QStringLiteral("Stock items"));
        started.form->LayoutFilterButtons();
        QHeaderView* header = started.List()->header();
        started.List()->setColumnWidth(ColType, filters.Type.OnWidth + 10);
        QTRY_VERIFY(filters.Type.ImageOff->isVisible());
        QTest::mouseClick(filters.Type.ImageOff, Qt::LeftButton);
        QTRY_VERIFY(filters.Type.ImageOn->isVisible());
        const QRect column(header->sectionViewportPosition(ColType), 0, header->sectionSize(ColType),
                           header->height());
        const QRect image(filters.Type.ImageOn->mapTo(header, QPoint(0, 0)), filters.Type.ImageOn->size());
        QVERIFY2(column.contains(image),
                 qPrintable(QStringLiteral("switch at %1, column from %2").arg(image.x()).arg(column.x())));
        QCOMPARE(header->childAt(image.center()), filters.Type.ImageOn);
        QTest::mouseClick(filters.Type.ImageOn, Qt::LeftButton);
        QTRY_VERIFY(filters.Type.ImageOff->isVisible());
        QVERIFY(!filters.Type.ImageOn->isVisible());
    }

    // A type column made narrower than its product-filter buttons keeps them whole inside the
    // list, where a click reaches each, and its caption whole before the type filter; before,
    // the farthest stood beyond the list's edge and the filter's switch over the caption.
    void productFilterButtonsWithinReach() {
        TreeForm started(2, WithFourProductFilters);
        QVERIFY(started.Start());
        const TListFilterControls& filters = started.Filters();
        QHeaderView* header = started.List()->header();
        started.form->resize(1600, started.form->height()); // room for the whole column
        started.List()->setColumnWidth(ColType, 40);
        started.form->LayoutFilterButtons();
        const QRect column(header->sectionViewportPosition(ColType), 0, header->sectionSize(ColType),
                           header->height());
        for (TrkGlassButton* button : filters.BtnFilterProductList) {
            if (button->isHidden())
                continue;
            const QRect place(button->mapTo(header, QPoint(0, 0)), button->size());
            QVERIFY2(column.contains(place) && header->rect().contains(place),
                     qPrintable(QStringLiteral("%1 at %2 (%4 wide), column from %3 (%5 wide), header %6")
                                    .arg(button->Caption())
                                    .arg(place.x())
                                    .arg(column.x())
                                    .arg(place.width())
                                    .arg(column.width())
                                    .arg(header->width())));
            QCOMPARE(header->childAt(place.center()), button);
        }
        QVERIFY(test::CaptionDrawnWhole(*header, ColType,
                                        started.form->State().ListModel.HeaderCaption(ColType)));
        // The farthest one is pressed by a click.
        TrkGlassButton* farthest = filters.BtnFilterProductList[3];
        QVERIFY(!farthest->Down());
        QTest::mouseClick(farthest, Qt::LeftButton);
        QTRY_VERIFY(farthest->Down());
        QCOMPARE(started.ShownPartNos(), QStringList{"100001"});
    }

    void topPanelAndPhoto() {
        TreeForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* splitterTop = form.findChild<QSplitter*>(QStringLiteral("SplitterTop"));
        auto* panelTop = form.findChild<QWidget*>(QStringLiteral("PanelTop"));
        auto* panelTopRight = form.findChild<QWidget*>(QStringLiteral("PanelTopRight"));
        auto* photo = form.findChild<QLabel*>(QStringLiteral("Image_SI0"));
        auto* symbol = form.findChild<QLabel*>(QStringLiteral("Image_SYM"));
        const auto dragTo = [splitterTop](int top) {
            const int total = splitterTop->sizes().value(0) + splitterTop->sizes().value(1);
            splitterTop->setSizes({top, total - top});
        };
        // High enough for the greatest top panel above the lists and the integrated parts list at
        // their least heights.
        form.resize(1100, 820);
        QTRY_COMPARE(form.height(), 820);
        dragTo(600);
        QCOMPARE(panelTop->height(), 320);
        dragTo(10);
        // Nothing is shown yet: both ident-code fields stand, and the least height makes room.
        auto* editID2 = form.findChild<QLineEdit*>(QStringLiteral("EditID2"));
        QVERIFY(editID2->isVisible());
        QVERIFY(panelTop->height() > 132);
        editID2->hide();
        form.SetTopSplitterMinSize();
        dragTo(10);
        // Never below 132, nor below the rows of the details (the quick datasheet keeps a few).
        const int leastWithoutID2 = panelTop->height();
        QVERIFY(leastWithoutID2 >= 132);
        QCOMPARE(leastWithoutID2, panelTop->minimumHeight());
        editID2->show();
        form.SetTopSplitterMinSize();
        QVERIFY(panelTop->minimumHeight() >= leastWithoutID2);

        // The photo panel keeps the picture's proportions, and is never wider than
        // "MaxPhotoWidth" and the symbol (narrower only where the window has no room).
        dragTo(200);
        QPixmap wide(400, 100);
        wide.fill(Qt::gray);
        photo->setPixmap(wide);
        form.LayoutPhotoPanel();
        QCOMPARE(panelTopRight->maximumWidth(), 300 + symbol->width());
        QPixmap small(120, 60);
        small.fill(Qt::gray);
        photo->setPixmap(small);
        form.LayoutPhotoPanel();
        QCOMPARE(panelTopRight->maximumWidth(), qRound(120.0 * panelTopRight->height() / 60) + symbol->width());
    }

    // A damaged or hand-edited "MaxPhotoWidth" limits the photo as the settings dialog shows it
    // (brought into its range and onto its steps): a width below the range left no photo.
    void damagedPhotoWidthLimitsAsShown_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("negative") << -5 << 100;
        QTest::newRow("zero") << 0 << 100;
        QTest::newRow("off the step") << 337 << 330;
    }
    void damagedPhotoWidthLimitsAsShown() {
        QFETCH(int, stored);
        QFETCH(int, shown);
        TreeForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        WriteSetting(*form.State().Settings, Setting::MaxPhotoWidth, stored);
        auto* panelTopRight = form.findChild<QWidget*>(QStringLiteral("PanelTopRight"));
        auto* photo = form.findChild<QLabel*>(QStringLiteral("Image_SI0"));
        auto* symbol = form.findChild<QLabel*>(QStringLiteral("Image_SYM"));
        QPixmap wide(2000, 100);
        wide.fill(Qt::gray);
        photo->setPixmap(wide);
        form.LayoutPhotoPanel();
        QCOMPARE(panelTopRight->maximumWidth(), shown + symbol->width());
    }

    void relabelInAnotherLanguage() {
        TreeForm started;
        QVERIFY(started.Start());
        started.form->LanguageHooks().RelabelProductTree(3, QStringLiteral("Auslauf"));
        QCOMPARE(started.Node(10).data().toString(), QStringLiteral("[3] Drives"));
        QCOMPARE(started.Node(OutdatedTreeNodeId).data().toString(), QStringLiteral("Auslauf"));
    }
};

QTEST_MAIN(TestProductTreeView)
#include "tst_product_tree_view.moc"
