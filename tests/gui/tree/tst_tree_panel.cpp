// The tree panel alone on a program state: a click on a node filters the shared rows, focuses
// the first of them, fills the search text and counts; showing every row counts them all again.
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "gui/tree/product_tree_view.h"
#include "gui/tree/tree_panel.h"
#include "support/panel_state.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace zembrix;

class TestTreePanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nodeClicksFilterAndCount() {
        test::PanelState fixture;
        TreePanel panel(fixture.state, fixture.shown);
        panel.resize(300, 600);
        panel.BuildProductTree();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy firstRow(&panel, &TreePanel::FirstRowSelected);
        auto* tree = panel.findChild<TProductTreeView*>(QStringLiteral("ProductTree"));
        auto* count = panel.findChild<QLabel*>(QStringLiteral("NoOfItemsInProductList"));
        QVERIFY(tree && count);
        const auto click = [&](int id) {
            const QModelIndex index =
                fixture.state.TreeModel.IndexOf(fixture.state.Tree.FindTreeNodeById(id));
            tree->scrollTo(index);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        };

        panel.FilterListByTreeNode(false, true);
        QCOMPARE(count->text(), QStringLiteral("11/11"));

        // The family "Cylinders": its two rows, the first focused and named in the search text.
        click(20);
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
};

QTEST_MAIN(TestTreePanel)
#include "tst_tree_panel.moc"
