#pragma once
// The product tree and the filters of the result list. The tree shows the catalogue's product
// families in the caption language, followed by top-level nodes for the customer's search keys,
// product filters, phased-out products and additional-product groups. A node limits the result
// list to its products; the list filters (core range, product filters, customer keys, column
// filters) narrow it further.
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_rules.h"

#include <QColor>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zembrix {

// Special node ids beside those of catalogue_fixed_data.h.
inline constexpr qint32 LastExtraTreeNodeId = 8499;
inline constexpr qint32 FirstProductFilterTreeNodeId = 8501; // 8501 to 8509: product filters 1 to 9
inline constexpr int ProductFilterCount = 9;
// The 9-pixel bar at the left of a special node, and where its text starts.
inline constexpr int TreeNodeBarWidth = 9;
inline constexpr int TreeNodeTextAfterBar = 11;
inline constexpr int TreeRootTextX = 3;

// The record behind a node of the product tree.
struct TProductTreeNodeData {
    QString Caption;
    qint32 NodeId = 0;    // catalogue node id, or a special id
    QString ShopNodeId;   // the online shop's node id ("ZunNodeID")
    QString PictureId;    // "NodePIC"; empty for the root and the nodes not from "TREENODES_"
    bool HasFlag = false; // the third field of the node line is "X"
    qint32 Row = -1;      // line of "TREENODES_"; -1 for extra and special nodes
};

struct TProductTreeNode {
    TProductTreeNodeData Data;
    TProductTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<TProductTreeNode>> Children;
    bool Visible = true; // the phased-out node only while phased-out products are shown

    int Level() const {
        int level = 0;
        for (const TProductTreeNode* p = Parent; p; p = p->Parent)
            ++level;
        return level;
    }
};

// What the customer's data files add to the tree beyond the product filters and the
// additional-product captions of the result list's state. Their loaders fill it before the tree
// is built; left alone, the tree has none of these nodes.
struct TProductTreeCustomerData {
    // Customer search keys (node 8500): the key panel is shown, the file's "ShowInTree", and the
    // legend that names the customer's keys.
    bool SearchKeyPanelShown = false;
    bool SearchKeysInTree = true;
    QString SearchKeyLegend;
    // Additional products: their file's "ShowInTree" (groups with a caption get nodes 9000+).
    bool AddProductsShowInTree = true;
    // "AdditionalTreeNodes.txt": node lines "id;parent;flag" and their captions, aligned, and
    // the colour of these nodes.
    QStringList ExtraTreeNodes;
    QStringList ExtraTreeNodeCaptions;
    QColor ExtraTreeNodeColor = ColorFromBgr(0x00FF901E);
};

struct TProductTreeInputs {
    int CaptionColumn = EnglishCaptionColumn; // 1 to 26
    QString VersionText;                      // shown after the root's caption
    QString OutdatedCaption;                  // caption of the phased-out node
    bool OutdatedProductsShown = false;       // the phased-out node is visible
    TProductTreeCustomerData Customer;
    std::array<TProductFilterInfo, ProductFilterCount> ProductFilters;
    TAdditionalGroupCaptions AddProductGroupCaptions;
};

// A set of tree-node ids: a bitset for the ids the catalogue uses, a short list for the rest.
class TTreeIdSet {
public:
    void Insert(qint32 id);
    bool Contains(qint32 id) const;
    // True when one of a row's tree ids is in the set (0 stands for no node and never is).
    bool ContainsAny(const std::array<qint32, 10>& ids) const;

private:
    static constexpr qint32 BitsetLimit = 1 << 20;
    std::vector<quint64> bits_;
    std::vector<qint32> others_;
};

class TProductTree {
public:
    using Nodes = std::vector<std::unique_ptr<TProductTreeNode>>;

    // Builds the tree once: the catalogue's nodes, the extra nodes, then the special nodes.
    void Build(const TCatalogue& catalogue, const TProductTreeInputs& inputs);
    // The captions in caption column `captionColumn` (the language switch): the root gets the
    // version again, the phased-out node `outdatedCaption`; extra, customer-key, product-filter
    // and additional-product nodes keep theirs.
    void Relabel(const TCatalogue& catalogue, int captionColumn, const QString& versionText,
                 const QString& outdatedCaption);

    const Nodes& TopLevel() const { return topLevel_; }
    int Count() const { return count_; }
    // The first node in tree order with this id; nullptr for 0 and unknown ids.
    TProductTreeNode* FindTreeNodeById(qint32 id) const;
    // The ids of a node and of every node below it, hidden ones included.
    static TTreeIdSet SubtreeIds(const TProductTreeNode& node);

private:
    TProductTreeNode* Add(TProductTreeNodeData data, qint32 parentId);
    void IndexInTreeOrder();

    Nodes topLevel_;
    std::unordered_map<qint32, TProductTreeNode*> byId_;
    int count_ = 0;
};

// The caption of catalogue tree node `row` (line of "TREENODES_") in caption column
// `captionColumn`; empty when "NodeNames" has no such line.
QString TreeNodeCaption(const TCatalogue& catalogue, qint32 row, int captionColumn);

// --- Filters ------------------------------------------------------------------------------

// A column filter's text as a pattern: "*" + text + "*", upper-cased. "*" matches any run of
// characters, also an empty one, "?" exactly one character; every other character must equal
// the text's character. The match walks text and pattern once with two positions, going back
// only to the last "*", so no pattern can make it take more than length × length steps.
class TWildcardPattern {
public:
    explicit TWildcardPattern(const QString& filter = QString());
    // `upperCaseText`: the text's characters are compared upper-cased.
    bool Matches(QStringView text, bool upperCaseText) const;
    const QString& Pattern() const { return pattern_; }

private:
    QString pattern_;
};

// The list filters above the result list. A column filter that is off (or whose column is not
// shown) has no pattern.
struct TListFilters {
    std::optional<TWildcardPattern> Type;
    std::optional<TWildcardPattern> Designation;
    std::array<std::optional<TWildcardPattern>, 9> AddInfo;
    bool CoreRange = false;                                // `BtnFilterCoreRange` down
    std::array<bool, ProductFilterCount> ProductFilters{}; // `BtnFilterProductList`n down
    bool ByAddSearchKey = false;                           // `BtnFilterByAddSearchKey` down
    const TAddSearchKeyList* Keys = nullptr;               // the customer's search keys

    bool AnyActive() const;
};

// The list-filter predicate: every filter that is on holds for the row. The type code, the
// designation and the additional information are compared upper-cased.
bool PassesListFilters(const TProductNodeData& row, const TListFilters& filters);

// How a tree node filters the list.
enum class TTreeFilterCase {
    NoNode,        // no focused node: the rows that pass the list filters, the tree unchanged
    AllRows,       // node id 0: the rows that pass the list filters
    CustomerKeys,  // 8500: the rows a customer key marks
    ProductFilter, // 8501 to 8509: the members of the product filter
    Subtree        // any other: the rows of the node and every node below it
};
TTreeFilterCase TreeFilterCaseOf(const TProductTreeNode* node);

// Sets the `Visible` flag of every top-level row for the tree node `node` (nullptr: no focused
// node) and the list filters, in one pass over the rows; returns the number of visible rows,
// each counted once. The list filters hold for every case except the customer-key and
// product-filter nodes; with `narrow` (a change of a filter text) they hold for those too.
int FilterRowsByTreeNode(TProductNodes& rows, const TProductTreeNode* node, const TListFilters& filters,
                         bool narrow);

// --- Painting -----------------------------------------------------------------------------

// The colours special nodes are painted with; they follow the legends of the result list.
struct TTreePaintColours {
    QColor ExtraNodes;                                        // the extra tree nodes' colour
    QColor CustKeyBackground;                                 // `LabelCustNoLegend`
    QColor CustKeyBar;                                        // `LabelCustNoLegendSmall`
    std::array<QColor, ProductFilterCount> FilterFont;        // font colours of the filter buttons
    std::array<QColor, ProductFilterCount> FilterBack;        // colours of the filter buttons
    std::array<QColor, AdditionalGroupCount> GroupBackground; // the group legends' label colour
    std::array<QColor, AdditionalGroupCount> GroupBar;        // the group legends' colour box
};
TTreePaintColours TreePaintColours(const TResultListState& state, const TProductTreeCustomerData& customer);

// How one node is painted.
struct TTreeNodeLook {
    QColor Background; // invalid: the tree's own
    QColor Bar;        // invalid: no bar
    QColor Text;       // invalid: the tree's own
    int TextX = -1;    // the text's left edge in the cell; -1: where the tree puts it
    bool Bold = false;
    bool Italic = false;
};
TTreeNodeLook TreeNodeLook(const TProductTreeNode& node, const TTreePaintColours& colours);

} // namespace zembrix
