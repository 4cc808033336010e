// The product tree on the fixture catalogue (tests/fixtures/catalogue: root 1 "Products" with
// "Drives" 10 over the families 20 to 23, and "Highlights" 30 beside it), the special nodes the
// customer's data adds, the filters of the result rows by tree node and list filters, the
// wildcard rule, the customer-key rules and how the nodes are painted.
#include "core/catalogue/product_tree.h"
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "support/fixture_catalogue.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QTest>

using namespace zembrix;

namespace {

const TCatalogue& Fixture() {
    return test::LoadedFixtureCatalogue();
}

// The fixture's rows: every article and the three phased-out products; product filter 1 holds
// 100001 and 400007; EMEA's core range marks 100003 and 300006.
TProductList FixtureRows(TProductRange range = TProductRange::World) {
    TProductListInputs inputs;
    inputs.Range = range;
    inputs.RegionIndex = 0;
    inputs.ShowOutdatedProducts = true;
    // Slot 0 stands for product filter 1, and so on: the slots count from 0, the filters' names
    // and tree nodes from 1.
    inputs.Customer.ProductFilters[0] = QSet<QString>{QStringLiteral("100001"), QStringLiteral("400007")};
    TProductList list;
    list.Build(Fixture(), inputs);
    return list;
}

// The settings of a customer without any data of his own. The version text ends up behind the
// root's caption, as in "Products 26.01"; the tests change single fields from here.
TProductTreeInputs PlainInputs() {
    TProductTreeInputs inputs;
    inputs.CaptionColumn = EnglishCaptionColumn;
    inputs.VersionText = QStringLiteral("26.01");
    inputs.OutdatedCaption = QStringLiteral("Phased-out products");
    inputs.OutdatedProductsShown = true;
    return inputs;
}

// Keeps the order of the list, so a comparison with it checks the order of the rows as well as
// their choice.
QStringList VisiblePartNos(const TProductList& list) {
    QStringList partNos;
    for (const auto& row : list.Rows())
        if (row->Visible)
            partNos << row->Data.PartNo;
    return partNos;
}

// "id caption" of the top-level nodes.
QStringList TopLevel(const TProductTree& tree) {
    QStringList nodes;
    for (const auto& node : tree.TopLevel())
        nodes << QStringLiteral("%1 %2").arg(node->Data.NodeId).arg(node->Data.Caption);
    return nodes;
}

// The filters are optional patterns: one that has not been emplaced does not take part in the
// filtering.
TListFilters TypeFilter(const QString& text) {
    TListFilters filters;
    filters.Type.emplace(text);
    return filters;
}

// The customer key is merely derived from the part number, to have something in the field; the
// tests vary the part number and the two ident codes.
TAddSearchKey Key(const QString& partNo, const QString& ident1, const QString& ident2 = QString()) {
    TAddSearchKey key;
    key.PartNo = partNo;
    key.CustomerKey = QStringLiteral("K-") + partNo;
    key.Ident1 = ident1;
    key.Ident2 = ident2;
    return key;
}

} // namespace

// Each test builds its own tree and, where it filters, its own rows; only the loaded catalogue is
// shared. The slots ending in _data supply the rows for the test of the same name.
class TestProductTree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Building -----------------------------------------------------------------------------

    void catalogueNodes() {
        TProductTree tree;
        tree.Build(Fixture(), PlainInputs());
        QCOMPARE(TopLevel(tree), (QStringList{"1 Products 26.01", "9999 Phased-out products"}));
        const TProductTreeNode* root = tree.TopLevel().front().get();
        QCOMPARE(root->Data.ShopNodeId, QStringLiteral("5001"));
        QVERIFY(root->Data.PictureId.isEmpty());
        QVERIFY(root->Data.HasFlag);
        QCOMPARE(root->Data.Row, 0);
        QCOMPARE(root->Children.size(), size_t(2));

        const TProductTreeNode* valves = tree.FindTreeNodeById(21);
        QVERIFY(valves);
        QCOMPARE(valves->Data.Caption, QStringLiteral("Valves"));
        QCOMPARE(valves->Data.ShopNodeId, QStringLiteral("50021"));
        QCOMPARE(valves->Data.PictureId, QStringLiteral("PB01"));
        QVERIFY(!valves->Data.HasFlag);
        QCOMPARE(valves->Data.Row, 3);
        QCOMPARE(valves->Parent, tree.FindTreeNodeById(10));
        // Levels count from 0 at the top: 1 is at level 0, 10 at level 1 and 21 at level 2.
        QCOMPARE(valves->Level(), 2);
        // The seven catalogue nodes 1, 10, 20 to 23 and 30, and the phased-out node 9999.
        QCOMPARE(tree.Count(), 8);
        // Neither 0 nor an unknown id is an error; the look-up gives null for both.
        QVERIFY(!tree.FindTreeNodeById(0));
        QVERIFY(!tree.FindTreeNodeById(4711));

        // Another caption column; the language switch relabels the catalogue's nodes and the
        // phased-out node, the root keeps the version.
        TProductTreeInputs third = PlainInputs();
        third.CaptionColumn = 3;
        TProductTree other;
        other.Build(Fixture(), third);
        QCOMPARE(other.FindTreeNodeById(10)->Data.Caption, QStringLiteral("[3] Drives"));
        // Changes the captions in the existing nodes and does not build the tree again, so node
        // pointers stay usable; specialNodes reads a caption through such a pointer after the
        // call.
        tree.Relabel(Fixture(), 3, QStringLiteral("26.02"), QStringLiteral("Auslaufprodukte"));
        QCOMPARE(TopLevel(tree), (QStringList{"1 [3] Products 26.02", "9999 Auslaufprodukte"}));
        QCOMPARE(tree.FindTreeNodeById(23)->Data.Caption, QStringLiteral("[3] Fittings"));
    }

    // The number in the column "data" selects the case of the switch in specialNodes, so the two
    // have to be changed together.
    void specialNodes_data() {
        QTest::addColumn<int>("data");
        QTest::addColumn<QStringList>("topLevel");
        QTest::addColumn<bool>("outdatedVisible");
        const QString root = QStringLiteral("1 Products 26.01");
        const QString outdated = QStringLiteral("9999 Phased-out products");
        QTest::newRow("no customer data") << 0 << QStringList{root, outdated} << true;
        // The node stays in the tree and keeps its place; only its Visible flag is off.
        QTest::newRow("phased-out products off") << 1 << QStringList{root, outdated} << false;
        QTest::newRow("customer keys") << 2 << QStringList{root, "8500 ACME part number", outdated} << true;
        QTest::newRow("customer keys not in the tree") << 3 << QStringList{root, outdated} << true;
        // The node id is 8500 plus the number of the filter, so filter 1 is 8501 and filter 9 is
        // 8509; 8500 itself belongs to the customer keys.
        QTest::newRow("product filters")
            << 4 << QStringList{root, "8501 Our stock", "8509 Ninth", outdated} << true;
        // The node id is 9000 plus the slot, so group 1 is 9000 and group 10 is 9009. These nodes
        // stand behind the phased-out node, while the customer's other nodes stand in front of it.
        QTest::newRow("additional-product groups 1 and 10")
            << 5 << QStringList{root, outdated, "9000 Our valves", "9009 Tenth group"} << true;
        QTest::newRow("groups not in the tree") << 6 << QStringList{root, outdated} << true;
        QTest::newRow("extra tree nodes") << 7 << QStringList{root, "8000 Our tree", outdated} << true;
    }

    void specialNodes() {
        QFETCH(int, data);
        QFETCH(QStringList, topLevel);
        QFETCH(bool, outdatedVisible);
        TProductTreeInputs inputs = PlainInputs();
        TProductTreeCustomerData& customer = inputs.Customer;
        switch (data) {
        case 1:
            inputs.OutdatedProductsShown = false;
            break;
        // Both cases load the same legend and show the panel. They differ in SearchKeysInTree
        // alone, so that flag must be what keeps node 8500 away in case 3.
        case 2:
        case 3:
            customer.SearchKeyPanelShown = true;
            customer.SearchKeysInTree = data == 2;
            customer.SearchKeyLegend = QStringLiteral("ACME part number");
            break;
        case 4:
            // Filters 1, 3 and 9 are loaded; filter 3 stays out of the tree; 5 is not loaded.
            for (int n : {0, 2, 8})
                inputs.ProductFilters[size_t(n)].Loaded = true;
            inputs.ProductFilters[0].LongDescription = QStringLiteral("Our stock");
            inputs.ProductFilters[2].ShowInTree = false;
            // A caption alone does not make a node: filter 5 has one here, but Loaded is not set
            // for it.
            inputs.ProductFilters[4].LongDescription = QStringLiteral("Not loaded");
            inputs.ProductFilters[8].LongDescription = QStringLiteral("Ninth");
            break;
        case 5:
        case 6:
            inputs.AddProductGroupCaptions[0] = QStringLiteral("Our valves");
            inputs.AddProductGroupCaptions[9] = QStringLiteral("Tenth group");
            customer.AddProductsShowInTree = data == 5;
            break;
        case 7:
            // Each line begins with the node's id and the id of its parent, where 0 means the top
            // level. The captions are a second list, matched by position: "8002;8001;" is the
            // third line and is called "B".
            customer.ExtraTreeNodes = QStringList{"8000;0;X", "8001;8000;X", "8002;8001;", "8003;8000;"};
            customer.ExtraTreeNodeCaptions = QStringList{"Our tree", "A", "B", "C"};
            break;
        }
        TProductTree tree;
        tree.Build(Fixture(), inputs);
        QCOMPARE(TopLevel(tree), topLevel);
        QCOMPARE(tree.FindTreeNodeById(OutdatedTreeNodeId)->Visible, outdatedVisible);
        if (data == 7) {
            const TProductTreeNode* b = tree.FindTreeNodeById(8002);
            QCOMPARE(b->Parent, tree.FindTreeNodeById(8001));
            // An extra node comes from the customer's lines and not from a row of the catalogue,
            // hence -1 and no shop node id.
            QCOMPARE(b->Data.Row, -1);
            QVERIFY(b->Data.ShopNodeId.isEmpty());
            QCOMPARE(tree.FindTreeNodeById(8003)->Parent, tree.FindTreeNodeById(8000));
            // Extra nodes keep their captions in every language.
            tree.Relabel(Fixture(), 3, QStringLiteral("26.01"), QStringLiteral("x"));
            QCOMPARE(b->Data.Caption, QStringLiteral("B"));
        }
    }

    void treeModel() {
        TProductTreeInputs inputs = PlainInputs();
        inputs.OutdatedProductsShown = false;
        inputs.AddProductGroupCaptions[1] = QStringLiteral("Group 2");
        TProductTree tree;
        tree.Build(Fixture(), inputs);
        TProductTreeModel model;
        // Checks the model's rules on its own, now and at each signal the model sends, and reports
        // a breach as a failure of this test. It is attached before SetTree, so the change from no
        // tree to a tree is checked as well.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetTree(&tree);
        // The hidden phased-out node is left out.
        QCOMPARE(model.rowCount(), 2);
        // In the tree, the hidden node 9999 stands between the root and this group. Model rows
        // count visible nodes only, so the group is row 1 although it is the third top-level node.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Group 2"));
        // A node that the model leaves out has no index, which callers have to expect when they
        // look for a node to select.
        QVERIFY(!model.IndexOf(tree.FindTreeNodeById(OutdatedTreeNodeId)).isValid());
        const QModelIndex cylinders = model.IndexOf(tree.FindTreeNodeById(20));
        QCOMPARE(cylinders.data().toString(), QStringLiteral("Cylinders"));
        QCOMPARE(model.Node(cylinders.parent()), tree.FindTreeNodeById(10));
        QCOMPARE(model.rowCount(cylinders.parent()), 4);
        tree.Relabel(Fixture(), 3, QStringLiteral("26.01"), QString());
        // Relabel works on the tree alone and the model does not hear of it. The index taken
        // before is used again afterwards, so RefreshTexts may announce new texts but must not
        // rearrange the rows.
        model.RefreshTexts();
        QCOMPARE(cylinders.data().toString(), QStringLiteral("[3] Cylinders"));
        // Takes the tree away from the model, which must then be empty and not reach for its nodes
        // any longer.
        model.SetTree(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    // --- Filters ------------------------------------------------------------------------------

    void filterByTreeNode_data() {
        QTest::addColumn<int>("nodeId");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QStringList>("visible");
        // Article 2000005 is missing because it hangs under none of the catalogue's nodes, and so
        // are the phased-out products 900001 to 900003. All eleven rows show only when no node is
        // selected.
        const QStringList catalogueRows{"100001", "100002", "100003", "100004", "300006", "400007", "500008"};
        const QStringList allRows = QStringList{"100001", "100002", "100003", "100004", "2000005", "300006",
                                                "400007", "500008", "900001", "900002", "900003"};
        // Filters: 0 none, 1 core range, 2 type "EPSI", 3 type "alph" (lower case), 4 filter 1.
        QTest::newRow("no node") << -1 << 0 << false << allRows;
        // The filter text is in lower case and still finds the ALPH rows, as it is upper-cased
        // before the comparison.
        QTest::newRow("no node, type filter") << -1 << 3 << false << QStringList{"100001", "100002"};
        // 100003 and 400007 hang both under "Drives" and under "Highlights". Selecting the root
        // reaches them twice, but they must be shown and counted once.
        QTest::newRow("root: each row once") << 1 << 0 << false << catalogueRows;
        QTest::newRow("family") << 10 << 0 << false << catalogueRows;
        QTest::newRow("leaf") << 21 << 0 << false << QStringList{"100003", "100004"};
        QTest::newRow("second parent") << 30 << 0 << false << QStringList{"100003", "400007"};
        // The core range marks 100003 too, but that is a valve under node 21. The row must belong
        // to the node and pass the filter.
        QTest::newRow("core range in a family") << 22 << 1 << false << QStringList{"300006"};
        QTest::newRow("product filter in a family") << 10 << 4 << false << QStringList{"100001", "400007"};
        QTest::newRow("phased-out products")
            << 9999 << 0 << false << QStringList{"900001", "900002", "900003"};
        // The type filter "EPSI" is set, yet 100001 stays visible: with narrow off this node shows
        // all rows of product filter 1.
        QTest::newRow("product-filter node ignores the filters")
            << 8501 << 2 << false << QStringList{"100001", "400007"};
        // The same node and the same filter with narrow on: now only 400007 is left, whose type is
        // EPSI-32-200-B.
        QTest::newRow("product-filter node narrowed by a filter text")
            << 8501 << 2 << true << QStringList{"400007"};
        // The core range marks 100003 and 300006, the product filter holds 100001 and 400007. They
        // have no row in common, so the result is empty and the count 0.
        QTest::newRow("product-filter node with the core range") << 8501 << 1 << true << QStringList{};
    }

    void filterByTreeNode() {
        QFETCH(int, nodeId);
        QFETCH(int, filter);
        QFETCH(bool, narrow);
        QFETCH(QStringList, visible);
        TProductTreeInputs inputs = PlainInputs();
        // Without a loaded filter 1 the tree would have no node 8501, and the last rows of the
        // table could not run.
        inputs.ProductFilters[0].Loaded = true;
        TProductTree tree;
        tree.Build(Fixture(), inputs);
        TProductList list = FixtureRows();
        TListFilters filters;
        if (filter == 1)
            filters.CoreRange = true;
        else if (filter == 2)
            filters = TypeFilter(QStringLiteral("EPSI"));
        else if (filter == 3)
            filters = TypeFilter(QStringLiteral("alph"));
        else if (filter == 4)
            filters.ProductFilters[0] = true;
        const TProductTreeNode* node = nodeId < 0 ? nullptr : tree.FindTreeNodeById(nodeId);
        // Null has a meaning of its own for the filter, namely that no node is selected. A wrong
        // id in the table would otherwise go unnoticed and test that case instead.
        QVERIFY(nodeId < 0 || node);
        const int count = FilterRowsByTreeNode(list.Rows(), node, filters, narrow);
        QCOMPARE(VisiblePartNos(list), visible);
        // The returned count must agree with the Visible flags, as both come out of the same call.
        QCOMPARE(count, int(visible.size()));
    }

    void nodeZeroAndRegions() {
        // An extra node with id 0 (a malformed line) shows every row that passes the filters.
        TProductTreeInputs inputs = PlainInputs();
        inputs.Customer.ExtraTreeNodes = QStringList{"0;0;"};
        inputs.Customer.ExtraTreeNodeCaptions = QStringList{"ERROR"};
        TProductTree tree;
        tree.Build(Fixture(), inputs);
        // Taken by its position, between the root and the phased-out node.
        const TProductTreeNode* zero = tree.TopLevel()[1].get();
        QCOMPARE(zero->Data.NodeId, 0);
        QCOMPARE(TreeFilterCaseOf(zero), TTreeFilterCase::AllRows);
        TProductList list = FixtureRows();
        // The two BETA valves, 100003 and 100004: the node itself restricts nothing, but the type
        // filter still applies.
        QCOMPARE(FilterRowsByTreeNode(list.Rows(), zero, TypeFilter(QStringLiteral("BETA")), false), 2);

        // EMEA's range has none of the valves: the family selects nothing.
        TProductList emea = FixtureRows(TProductRange::EMEA);
        QCOMPARE(FilterRowsByTreeNode(emea.Rows(), tree.FindTreeNodeById(21), TListFilters(), false), 0);
        QVERIFY(VisiblePartNos(emea).isEmpty());
        // The cylinders are asked in the same list, to show that the 0 above is due to the valves
        // and not to an empty list.
        QCOMPARE(FilterRowsByTreeNode(emea.Rows(), tree.FindTreeNodeById(20), TListFilters(), false), 2);
    }

    void customerKeyNode() {
        TAddSearchKeyList keys;
        // Three kinds of keys: one whose ident code is the row's type code, one without ident
        // codes and one whose ident code "Z" does not fit the row.
        keys.SetKeys({Key(QStringLiteral("100003"), QStringLiteral("BETA-M5-24DC")),
                      Key(QStringLiteral("100001"), QString()),
                      Key(QStringLiteral("300006"), QStringLiteral("Z"))});
        TProductTreeInputs inputs = PlainInputs();
        inputs.Customer.SearchKeyPanelShown = true;
        TProductTree tree;
        tree.Build(Fixture(), inputs);
        TProductList list = FixtureRows();
        TListFilters filters;
        filters.Keys = &keys;
        // 300006 is no configurable product: any key of its part number marks it.
        QCOMPARE(
            FilterRowsByTreeNode(list.Rows(), tree.FindTreeNodeById(CustomerKeyTreeNodeId), filters, false),
            3);
        QCOMPARE(VisiblePartNos(list), (QStringList{"100001", "100003", "300006"}));
        // The key filter button asks the key's ident code of every row.
        filters.ByAddSearchKey = true;
        // Without a node the button's stricter rule applies to all rows. 300006 drops out, because
        // the ident code "Z" of its key is not its type code.
        QCOMPARE(FilterRowsByTreeNode(list.Rows(), nullptr, filters, false), 2);
        QCOMPARE(VisiblePartNos(list), (QStringList{"100001", "100003"}));
    }

    // "marks" is the rule behind the customer-key node, "accepts" that of the filter button. They
    // agree for the kinds "F" and "X" in this table and part on the ordinary product in the last
    // row.
    void addSearchKeyRules_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("ident1");
        QTest::addColumn<QString>("ident2");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("accepts");
        QTest::newRow("key without ident codes") << "F"
                                                 << "T1"
                                                 << ""
                                                 << "" << true << true;
        QTest::newRow("ident code 1") << "F"
                                      << "A1"
                                      << "A1"
                                      << "" << true << true;
        QTest::newRow("another configuration") << "X"
                                               << "B1"
                                               << "A1"
                                               << "" << false << false;
        // Two ident codes are compared as one text, joined by " | ". "A1" alone is not enough, and
        // neither is the same pair with another separator.
        QTest::newRow("two ident codes") << "F"
                                         << "A1 | B2"
                                         << "A1"
                                         << "B2" << true << true;
        QTest::newRow("ident code 1 of two") << "F"
                                             << "A1"
                                             << "A1"
                                             << "B2" << false << false;
        QTest::newRow("separator differs") << "F"
                                           << "A1 ! B2"
                                           << "A1"
                                           << "B2" << false << false;
        // The kind is empty, so a key with the part number is enough to mark the row. The filter
        // still compares the ident code, and "A1" is not "T1".
        QTest::newRow("ordinary product") << ""
                                          << "T1"
                                          << "A1"
                                          << "" << true << false;
    }

    void addSearchKeyRules() {
        QFETCH(QString, kind);
        QFETCH(QString, typeCode);
        QFETCH(QString, ident1);
        QFETCH(QString, ident2);
        QFETCH(bool, marks);
        QFETCH(bool, accepts);
        TAddSearchKeyList keys;
        // The key of another part number comes first, so the rules must look beyond the first key
        // in the list.
        keys.SetKeys({Key(QStringLiteral("555"), QStringLiteral("other")),
                      Key(QStringLiteral("100"), ident1, ident2)});
        TProductNodeData row;
        row.PartNo = QStringLiteral("100");
        row.Kind = kind;
        row.TypeCode = typeCode;
        QCOMPARE(keys.MarksRow(row), marks);
        QCOMPARE(keys.FilterAcceptsRow(row), accepts);
        // "1000" begins with "100", so this would fail if part numbers were compared by their
        // beginnings.
        row.PartNo = QStringLiteral("1000"); // no key of this part number
        QVERIFY(!keys.MarksRow(row));
        QVERIFY(!keys.FilterAcceptsRow(row));
    }

    // A filter need not cover the whole text: it may match anywhere in it. "?" stands for exactly
    // one character and "*" for any number of them, while the pieces around a "*" must follow each
    // other in the order given.
    void wildcardMatch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("match");
        QTest::newRow("plain text anywhere") << "ALPH-10-25-A"
                                             << "10-25" << true;
        QTest::newRow("a number") << "DELT-20-100"
                                  << "100" << true;
        QTest::newRow("? is one character") << "ALPH-10-25-A"
                                            << "10?25" << true;
        QTest::newRow("? is not two") << "ALPH-10-25-A"
                                      << "10??25" << false;
        QTest::newRow("? is not none") << "AB"
                                       << "A?B" << false;
        QTest::newRow("* inside") << "BETA-M5-24DC"
                                  << "BETA*DC" << true;
        QTest::newRow("* in order") << "BETA-M5-24DC"
                                    << "DC*BETA" << false;
        QTest::newRow("only ?") << "ABC"
                                << "???" << true;
        QTest::newRow("too many ?") << "ABC"
                                    << "????" << false;
        QTest::newRow("empty filter") << "ABC"
                                      << "" << true;
        QTest::newRow("empty text, empty filter") << ""
                                                  << "" << true;
        QTest::newRow("empty text") << ""
                                    << "A" << false;
        // The next two rows belong together: the filter is upper-cased and the text is not, so
        // "zeta" finds ZETA-1 while "ZETA" misses zeta-1.
        QTest::newRow("filter upper-cased") << "ZETA-1"
                                            << "zeta" << true;
        QTest::newRow("text as it stands") << "zeta-1"
                                           << "ZETA" << false;
        QTest::newRow("umlaut") << "VENTILÖFFNUNG"
                                << "ö" << true;
        QTest::newRow("longer than the text") << "AB"
                                              << "ABC" << false;
        // Guards the running time. A matcher that goes back and tries each position again for each
        // star would need a number of steps that grows with the fourth power of the 40000
        // characters, because the missing B shows only at the end.
        QTest::newRow("many stars, no B") << QString(40000, u'A') << "*A*A*A*A*B" << false;
        QTest::newRow("many stars, B at the end") << QString(40000, u'A') + u'B' << "*A*A*A*A*B" << true;
    }

    void wildcardMatch() {
        QFETCH(QString, text);
        QFETCH(QString, filter);
        QFETCH(bool, match);
        // The text as it stands: the pattern alone is upper-cased.
        QCOMPARE(TWildcardPattern(filter).Matches(text, false), match);
    }

    void listFilters() {
        TProductNodeData row;
        row.PartNo = QStringLiteral("4711");
        row.TypeCode = QStringLiteral("vt-1 | vt-2"); // a customer's own ident codes
        row.Designation = QStringLiteral("Ventilinsel");
        row.Status = QStringLiteral("A");
        // The three kinds of text have small letters on purpose, so they pass the capital filters
        // below only if the rows' side is upper-cased as well.
        row.AddInfo[2] = QStringLiteral("shelf b7");
        row.InFilterList[4] = true;

        QVERIFY(PassesListFilters(row, TListFilters()));
        QVERIFY(!TListFilters().AnyActive());
        // Type, designation and additional information compare upper-cased on both sides.
        QVERIFY(PassesListFilters(row, TypeFilter(QStringLiteral("VT-1 |"))));
        QVERIFY(!PassesListFilters(row, TypeFilter(QStringLiteral("VT-3"))));
        TListFilters filters;
        filters.Designation.emplace(QStringLiteral("INSEL"));
        // "B?" finds "B7" within "SHELF B7".
        filters.AddInfo[2].emplace(QStringLiteral("B?"));
        filters.CoreRange = true;
        filters.ProductFilters[4] = true;
        QVERIFY(filters.AnyActive());
        QVERIFY(PassesListFilters(row, filters));
        // Each round spoils one condition and leaves the others fulfilled. The row must be refused
        // four times, so no condition can be made up for by another.
        for (int failing = 0; failing < 4; ++failing) {
            TListFilters one = filters;
            if (failing == 0)
                one.Designation.emplace(QStringLiteral("ZYLINDER"));
            else if (failing == 1)
                one.AddInfo[2].emplace(QStringLiteral("C7"));
            else if (failing == 2)
                one.ProductFilters[0] = true;
            else
                one.ByAddSearchKey = true; // no keys
            QVERIFY2(!PassesListFilters(row, one), qPrintable(QString::number(failing)));
        }
        // The same filters let the row pass with status "A". With "W" it is outside the core
        // range, and nothing else has changed.
        row.Status = QStringLiteral("W");
        QVERIFY(!PassesListFilters(row, filters));
    }

    // --- Painting -----------------------------------------------------------------------------

    void nodeLook_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("bar");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<int>("textX");
        // An invalid QColor, which stands for no colour of its own; a TextX of -1 likewise means
        // that the look sets no position.
        const QColor none;
        QTest::newRow("catalogue node") << 20 << none << none << none << -1;
        QTest::newRow("node 0") << 0 << none << none << none << 3;
        // Bar and text of an extra node have a fixed colour, which is not set in the state that
        // the test prepares.
        QTest::newRow("extra node") << 8003 << none << QColor(30, 144, 255) << QColor(30, 144, 255) << -1;
        QTest::newRow("customer keys") << 8500 << QColor(1, 1, 1) << QColor(2, 2, 2) << none << 11;
        // The background is the filter's BackColor and the text its FontColor. Filter 1 has no
        // bar, while filter 9 in the next row gets one in its background colour.
        QTest::newRow("filter 1") << 8501 << QColor(0, 0, 21) << none << QColor(11, 0, 0) << 11;
        QTest::newRow("filter 9") << 8509 << QColor(99, 99, 99) << QColor(99, 99, 99) << QColor(19, 0, 0)
                                  << 11;
        // For the groups the names do not tell where a colour goes: the background comes from
        // AddProductGroupFontColors (red 40) and the bar from AddProductGroupBackColors (red 50).
        // The green part is the slot.
        QTest::newRow("group 1") << 9000 << QColor(40, 0, 0) << QColor(50, 0, 0) << none << 11;
        QTest::newRow("group 10") << 9009 << QColor(40, 9, 0) << QColor(50, 9, 0) << none << 11;
        QTest::newRow("phased-out") << 9999 << QColor(0xFF, 0xEB, 0xF3) << QColor(0xD0, 0x00, 0x19) << none
                                    << 11;
    }

    void nodeLook() {
        QFETCH(int, id);
        QFETCH(QColor, background);
        QFETCH(QColor, bar);
        QFETCH(QColor, text);
        QFETCH(int, textX);
        TResultListState state;
        state.CustKeyColour = QColor(1, 1, 1);
        state.CustKeySmallColour = QColor(2, 2, 2);
        // Each slot gets a colour of its own, so that reading a neighbouring slot by mistake
        // changes the result: filter 1 has red 11, filter 9 has red 19.
        for (int n = 0; n < 9; ++n) {
            state.ProductFilters[size_t(n)].FontColor = QColor(11 + n, 0, 0);
            state.ProductFilters[size_t(n)].BackColor = QColor(0, 0, 21 + n);
        }
        state.ProductFilters[8].BackColor = QColor(99, 99, 99);
        for (int g = 0; g < 10; ++g) {
            state.AddProductGroupFontColors[size_t(g)] = QColor(40, g, 0);
            state.AddProductGroupBackColors[size_t(g)] = QColor(50, g, 0);
        }
        const TTreePaintColours colours = TreePaintColours(state, TProductTreeCustomerData());
        TProductTreeNode node;
        // The node has nothing but an id, no parent and no caption, so the colours and the text
        // position have to follow from the id alone.
        node.Data.NodeId = id;
        const TTreeNodeLook look = TreeNodeLook(node, colours);
        QCOMPARE(look.Background, background);
        QCOMPARE(look.Bar, bar);
        QCOMPARE(look.Text, text);
        QCOMPARE(look.TextX, textX);
    }

    void nodeFonts() {
        TProductTree tree;
        tree.Build(Fixture(), PlainInputs());
        // Default colours are enough here, as only the bold and italic flags are read.
        const TTreePaintColours colours;
        const auto look = [&](int id) { return TreeNodeLook(*tree.FindTreeNodeById(id), colours); };
        // Levels 0 and 1 bold; below them plain; without the flag italic instead.
        QVERIFY(look(1).Bold && !look(1).Italic);
        QVERIFY(look(10).Bold);
        QVERIFY(!look(20).Bold && !look(20).Italic);
        // Node 21 is the fixture's family without the flag, and it is at level 2, so it is italic
        // and not bold.
        QVERIFY(look(21).Italic && !look(21).Bold);
        // This node stands at the top level and is italic all the same, so the level alone does
        // not decide the font.
        QVERIFY(look(OutdatedTreeNodeId).Italic);
    }
};

QTEST_GUILESS_MAIN(TestProductTree)
#include "tst_product_tree.moc"
