// The tree panel alone on a program state: a click on a node filters the shared rows, focuses
// the first of them, fills the search text and counts; showing every row counts them all again;
// only the left button picks a node.
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "gui/tree/product_tree_view.h"
#include "gui/tree/tree_panel.h"
#include "support/panel_state.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace zembrix;

namespace {

// The panel shown on the fixture's rows, its tree built.
struct ShownTreePanel {
    test::PanelState fixture;
    TreePanel panel{fixture.state, fixture.shown};
    TProductTreeView* tree = nullptr;
    QLabel* count = nullptr;

    bool Show() {
        panel.resize(300, 600);
        panel.BuildProductTree();
        panel.show();
        tree = panel.findChild<TProductTreeView*>(QStringLiteral("ProductTree"));
        count = panel.findChild<QLabel*>(QStringLiteral("NoOfItemsInProductList"));
        return QTest::qWaitForWindowExposed(&panel) && tree && count;
    }
    // The node of `id`, scrolled into view.
    QModelIndex Node(int id) {
        const QModelIndex index = fixture.state.TreeModel.IndexOf(fixture.state.Tree.FindTreeNodeById(id));
        tree->scrollTo(index);
        return index;
    }
    void Click(int id, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(tree->viewport(), button, {}, tree->visualRect(Node(id)).center());
    }
};

} // namespace

class TestTreePanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nodeClicksFilterAndCount() {
        ShownTreePanel shown;
        QVERIFY(shown.Show());
        test::PanelState& fixture = shown.fixture;
        TreePanel& panel = shown.panel;
        QLabel* count = shown.count;
        QSignalSpy firstRow(&panel, &TreePanel::FirstRowSelected);

        panel.FilterListByTreeNode(false, true);
        QCOMPARE(count->text(), QStringLiteral("11/11"));

        // The family "Cylinders": its two rows, the first focused and named in the search text.
        shown.Click(20);
        QCOMPARE(count->text(), QStringLiteral("2/11"));
        QCOMPARE(fixture.state.ListModel.rowCount(), 2);
        QVERIFY(fixture.shown.FocusedRow());
        QCOMPARE(fixture.shown.FocusedRow()->Data.PartNo, QStringLiteral("100001"));
        QCOMPARE(fixture.shown.EditID1(), QStringLiteral("ALPH-10-25-A"));
        QCOMPARE(firstRow.count(), 1);
        QVERIFY(panel.TreeSyncSuppressed());

        // What a search does first: every row again, and the tree follows the list once more.
        panel.ShowAllRows();
        QCOMPARE(count->text(), QStringLiteral("11/11"));
        QVERIFY(!panel.TreeSyncSuppressed());
    }

    // Only a left click picks a node: a right or middle click leaves the node the list is
    // filtered by highlighted, and the next key release in the tree keeps that filter.
    void otherButtonsPickNoNode() {
        ShownTreePanel shown;
        QVERIFY(shown.Show());
        shown.Click(20);
        QCOMPARE(shown.count->text(), QStringLiteral("2/11"));
        const QModelIndex cylinders = shown.Node(20);

        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            shown.Click(30, button);
            QCOMPARE(shown.tree->currentIndex(), cylinders);
            QCOMPARE(shown.tree->selectionModel()->selectedIndexes(), QModelIndexList{cylinders});
            QTest::keyClick(shown.tree, Qt::Key_Shift);
            QCOMPARE(shown.count->text(), QStringLiteral("2/11"));
            QCOMPARE(shown.fixture.shown.FocusedRow()->Data.PartNo, QStringLiteral("100001"));
        }
    }

    // A node the user sees whole at the tree's bottom stays whole in view when the tree gets
    // lower.
    void currentNodeStaysInViewWhenTheTreeGetsLower() {
        ShownTreePanel shown;
        QVERIFY(shown.Show());
        TProductTreeView* tree = shown.tree;
        tree->expandAll();
        shown.panel.resize(300, 4 * tree->RowHeight() + 60);
        QTest::qWait(50);
        QModelIndex last = tree->model()->index(0, 0);
        for (QModelIndex next = last; next.isValid(); next = tree->indexBelow(next))
            last = next;
        tree->setCurrentIndex(last);
        tree->scrollTo(last, QAbstractItemView::PositionAtBottom);
        QVERIFY(tree->viewport()->rect().contains(tree->visualRect(last)));
        for (int lower = 1; lower <= 3; ++lower) {
            shown.panel.resize(300, shown.panel.height() - tree->RowHeight() / 2 - 1);
            QTest::qWait(50);
            QVERIFY2(tree->viewport()->rect().contains(tree->visualRect(last)),
                     qPrintable(QString::number(lower)));
        }
    }
};

QTEST_MAIN(TestTreePanel)
#include "tst_tree_panel.moc"
