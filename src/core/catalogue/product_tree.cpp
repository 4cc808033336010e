/*
 * Builds the product tree from semicolon-separated lines, filters result rows by a tree node and
 * the list filters, and works out how a node is coloured. Build creates the nodes and indexes them
 * by id; Relabel later rewrites captions only, so node pointers stay valid through it, but not
 * through another Build. FilterRowsByTreeNode classes the node by its id and then sets the rows'
 * Visible flags, for ordinary nodes with the id set of the sub-tree. The ids Build gives to
 * special nodes are decoded again when filtering and painting, so both sides must keep the same
 * ranges.
 */
#include "core/catalogue/product_tree.h"

#include "core/text/string_routines.h"

#include <algorithm>
#include <functional>

namespace zembrix {

namespace {

const QString Semicolon = QStringLiteral(";");

struct TNodeLine {
    qint32 Id = 0;
    qint32 ParentId = 0;
    bool HasFlag = false;
};

// A node line "id;parent;flag". An id that is not a number reads as 0.
TNodeLine ParseNodeLine(const QString& line) {
    return {GetToken(line, Semicolon, 1).trimmed().toInt(), GetToken(line, Semicolon, 2).trimmed().toInt(),
            GetToken(line, Semicolon, 3) == u"X"};
}

bool IsProductFilterId(qint32 id) {
    // Half-open range: with nine filters 8509 is the last id accepted and 8510 is refused.
    return id >= FirstProductFilterTreeNodeId && id < FirstProductFilterTreeNodeId + ProductFilterCount;
}

bool IsExtraId(qint32 id) {
    return id >= FirstExtraTreeNodeId && id <= LastExtraTreeNodeId;
}

// Nodes whose captions come from the customer's files and stay in every language.
bool KeepsCaption(qint32 id) {
    // One range is enough here because the extra nodes, the customer-key node 8500 and the product
    // filters up to 8509 follow one another.
    return (id >= FirstExtraTreeNodeId && id < FirstProductFilterTreeNodeId + ProductFilterCount) ||
           (id >= FirstAdditionalGroupTreeNodeId &&
            id <= FirstAdditionalGroupTreeNodeId + AdditionalGroupCount);
}

// Visits a parent before its children and siblings in stored order; IndexInTreeOrder and Relabel
// depend on that. The visitor is copied at every level, so anything it remembers between calls
// must be captured by reference.
template <typename Visit> void WalkTree(const TProductTree::Nodes& nodes, Visit visit) {
    for (const auto& node : nodes) {
        visit(*node);
        WalkTree(node->Children, visit);
    }
}

// Upper case of one UTF-16 unit, with a quick path for ASCII.
inline char16_t UpperUnit(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    // One unit always gives one unit, so Matches can compare position by position; "ß", whose
    // capital takes two letters, stays as it is.
    return char16_t(QChar::toUpper(char32_t(c)));
}

} // namespace

// --- Tree ---------------------------------------------------------------------------------

QString TreeNodeCaption(const TCatalogue& catalogue, qint32 row, int captionColumn) {
    if (row < 0)
        return {};
    return catalogue.NodeNames.Line(qsizetype(row) * CaptionLanguageCount + captionColumn - 1);
}

// Ids from 1 to 2^20 - 1 become bits; negative and larger ones go to the list, each once. 0 is
// dropped.
void TTreeIdSet::Insert(qint32 id) {
    if (id > 0 && id < BitsetLimit) {
        // Id 130 is bit 2 of word 2, so the vector grows to three words if it was shorter.
        const size_t word = size_t(id) / 64;
        if (bits_.size() <= word)
            bits_.resize(word + 1, 0);
        bits_[word] |= quint64(1) << (id % 64);
    } else if (id != 0 && !Contains(id)) {
        others_.push_back(id);
    }
}

bool TTreeIdSet::Contains(qint32 id) const {
    if (id > 0 && id < BitsetLimit) {
        const size_t word = size_t(id) / 64;
        // The vector reaches only as far as the largest id inserted, so the word must be checked
        // before it is read.
        return word < bits_.size() && (bits_[word] >> (id % 64)) & 1;
    }
    return id != 0 && std::find(others_.begin(), others_.end(), id) != others_.end();
}

// Stops at the first hit, so a row filed under several nodes of the set still gives a single yes.
bool TTreeIdSet::ContainsAny(const std::array<qint32, 10>& ids) const {
    for (const qint32 id : ids) {
        if (id > 0 && id < BitsetLimit) {
            const size_t word = size_t(id) / 64;
            if (word < bits_.size() && (bits_[word] >> (id % 64)) & 1)
                return true;
        } else if (id != 0 && !others_.empty() && Contains(id)) {
            return true;
        }
    }
    return false;
}

// The parent is looked up among the nodes added so far, so a parent's line has to come before its
// children's; a node whose parent is 0 or not yet known goes to the top level. As the node is
// indexed only afterwards, it can never become its own parent.
TProductTreeNode* TProductTree::Add(TProductTreeNodeData data, qint32 parentId) {
    auto node = std::make_unique<TProductTreeNode>();
    node->Data = std::move(data);
    TProductTreeNode* parent = FindTreeNodeById(parentId);
    node->Parent = parent;
    // Taken before the move empties `node`. The address stays good when the vectors grow, since
    // they hold pointers and not the nodes themselves.
    TProductTreeNode* added = node.get();
    (parent ? parent->Children : topLevel_).push_back(std::move(node));
    // While building, the first node added with an id stands for it; IndexInTreeOrder settles
    // the order once the tree is complete.
    if (added->Data.NodeId != 0)
        byId_.emplace(added->Data.NodeId, added);
    ++count_;
    return added;
}

void TProductTree::IndexInTreeOrder() {
    // emplace keeps an entry that exists, so the order of adding must be wiped first. With the
    // lines "5;0", "6;0", "7;6", "7;5", id 7 meant the node under 6 while building; the walk
    // reaches 5 and its child first, so it then means the node under 5.
    byId_.clear();
    WalkTree(topLevel_, [this](TProductTreeNode& node) {
        if (node.Data.NodeId != 0)
            byId_.emplace(node.Data.NodeId, &node);
    });
}

void TProductTree::Build(const TCatalogue& catalogue, const TProductTreeInputs& inputs) {
    // This destroys the old nodes. Whoever holds pointers to them, such as TProductTreeModel, has
    // to be given the tree again.
    topLevel_.clear();
    byId_.clear();
    count_ = 0;
    const int column = std::clamp(inputs.CaptionColumn, 1, CaptionLanguageCount);

    // The catalogue's nodes; line 0 is the root and carries the program version.
    const QStringList& lines = catalogue.TreeNodes.Lines();
    // `e` counts the skipped empty lines too, because shop ids, pictures and names are found by
    // the same line number; numbering only the nodes made would shift them all.
    for (qsizetype e = 0; e < lines.size(); ++e) {
        if (lines[e].trimmed().isEmpty())
            continue; // an empty line names no node
        const TNodeLine line = ParseNodeLine(lines[e]);
        TProductTreeNodeData data;
        data.NodeId = line.Id;
        data.ShopNodeId = catalogue.ShopNodeIds.Line(e);
        data.PictureId = e == 0 ? QString() : catalogue.NodePics.Line(e);
        data.HasFlag = line.HasFlag;
        data.Row = qint32(e);
        data.Caption = TreeNodeCaption(catalogue, data.Row, column);
        if (e == 0)
            data.Caption += u' ' + inputs.VersionText;
        Add(std::move(data), line.ParentId);
    }

    // The customer's extra nodes, under their parents.
    const TProductTreeCustomerData& customer = inputs.Customer;
    for (qsizetype i = 0; i < customer.ExtraTreeNodes.size(); ++i) {
        const TNodeLine line = ParseNodeLine(customer.ExtraTreeNodes[i]);
        TProductTreeNodeData data;
        data.NodeId = line.Id;
        data.HasFlag = line.HasFlag;
        // value() gives an empty caption when the caption list is the shorter one. Row stays -1,
        // which marks the node as having no catalogue line.
        data.Caption = customer.ExtraTreeNodeCaptions.value(i);
        Add(std::move(data), line.ParentId);
    }

    // The special nodes, at the top level.
    const auto addSpecial = [this](qint32 id, const QString& caption) {
        TProductTreeNodeData data;
        data.NodeId = id;
        data.Caption = caption;
        // Parent 0 finds no node, which puts the new one at the top level. HasFlag is left false,
        // so TreeNodeLook draws special nodes in italics.
        return Add(std::move(data), 0);
    };
    if (customer.SearchKeyPanelShown && customer.SearchKeysInTree)
        addSpecial(CustomerKeyTreeNodeId, customer.SearchKeyLegend);
    for (int n = 0; n < ProductFilterCount; ++n) {
        const TProductFilterInfo& filter = inputs.ProductFilters[size_t(n)];
        if (filter.Loaded && filter.ShowInTree)
            addSpecial(FirstProductFilterTreeNodeId + n, filter.LongDescription);
    }
    // Added even when it is not to be seen, so it can be found by id and counts in Count(); only
    // Visible differs.
    addSpecial(OutdatedTreeNodeId, inputs.OutdatedCaption)->Visible = inputs.OutdatedProductsShown;
    // Every group with a caption, the tenth included.
    if (customer.AddProductsShowInTree)
        for (int g = 0; g < AdditionalGroupCount; ++g)
            if (!inputs.AddProductGroupCaptions[size_t(g)].isEmpty())
                addSpecial(FirstAdditionalGroupTreeNodeId + g, inputs.AddProductGroupCaptions[size_t(g)]);

    // Has to come last: a node added later would be indexed in the order of adding, not in tree
    // order.
    IndexInTreeOrder();
}

void TProductTree::Relabel(const TCatalogue& catalogue, int captionColumn, const QString& versionText,
                           const QString& outdatedCaption) {
    const int column = std::clamp(captionColumn, 1, CaptionLanguageCount);
    bool first = true;
    WalkTree(topLevel_, [&](TProductTreeNode& node) {
        TProductTreeNodeData& data = node.Data;
        if (first) {
            first = false;
            if (data.Row >= 0) {
                data.Caption = TreeNodeCaption(catalogue, data.Row, column) + u' ' + versionText;
                return;
            }
        }
        // Only the records change here; a model showing them needs RefreshTexts afterwards.
        if (data.NodeId == OutdatedTreeNodeId)
            data.Caption = outdatedCaption;
        else if (!KeepsCaption(data.NodeId) && data.Row >= 0) // nodes without a line keep theirs
            data.Caption = TreeNodeCaption(catalogue, data.Row, column);
    });
}

TProductTreeNode* TProductTree::FindTreeNodeById(qint32 id) const {
    if (id == 0)
        return nullptr;
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

TTreeIdSet TProductTree::SubtreeIds(const TProductTreeNode& node) {
    TTreeIdSet ids;
    const std::function<void(const TProductTreeNode&)> collect = [&](const TProductTreeNode& n) {
        ids.Insert(n.Data.NodeId);
        for (const auto& child : n.Children)
            collect(*child);
    };
    // A node with id 0 adds nothing itself, as Insert drops it, but the nodes below it are still
    // collected.
    collect(node);
    return ids;
}

// --- Filters ------------------------------------------------------------------------------

TWildcardPattern::TWildcardPattern(const QString& filter) {
    pattern_.reserve(filter.size() + 2);
    pattern_ += u'*';
    // "ab**c" becomes "*AB*C*". An empty filter becomes "*", which matches every text.
    for (const QChar c : filter) {
        // Runs of "*" match as one.
        if (c == u'*' && pattern_.endsWith(u'*'))
            continue;
        pattern_ += QChar(UpperUnit(c.unicode()));
    }
    if (!pattern_.endsWith(u'*'))
        pattern_ += u'*';
}

// Takes characters greedily and, on a mismatch, returns to the last "*". For "*AB*" and "AAB", the
// first A matches and the second fails against B; the star then swallows one character, and
// matching resumes at the second A and succeeds.
bool TWildcardPattern::Matches(QStringView text, bool upperCaseText) const {
    const char16_t* p = reinterpret_cast<const char16_t*>(pattern_.constData());
    const qsizetype m = pattern_.size();
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0, j = 0;
    qsizetype star = -1; // the pattern position after the last "*"
    qsizetype mark = 0;  // the text position that "*" matched up to
    while (i < n) {
        const char16_t c = upperCaseText ? UpperUnit(t[i]) : t[i];
        // A "*" in the pattern is kept out of this branch; otherwise a "*" in the text would use
        // it up as an ordinary character.
        if (j < m && p[j] != u'*' && (p[j] == u'?' || p[j] == c)) {
            ++i;
            ++j;
        } else if (j < m && p[j] == u'*') {
            star = ++j;
            mark = i;
        } else if (star >= 0) {
            // Let the last "*" take one more character and try again from there.
            j = star;
            i = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars, which may match nothing, can be left over in a match.
    while (j < m && p[j] == u'*')
        ++j;
    return j == m;
}

// A pattern counts as active by being there, even "*", which lets every row through. The key
// filter counts without a key list too.
bool TListFilters::AnyActive() const {
    if (Type || Designation || CoreRange || ByAddSearchKey)
        return true;
    for (const auto& pattern : AddInfo)
        if (pattern)
            return true;
    for (const bool down : ProductFilters)
        if (down)
            return true;
    return false;
}

bool PassesListFilters(const TProductNodeData& row, const TListFilters& filters) {
    if (filters.Type && !filters.Type->Matches(row.TypeCode, true))
        return false;
    if (filters.Designation && !filters.Designation->Matches(row.Designation, true))
        return false;
    for (size_t i = 0; i < filters.AddInfo.size(); ++i)
        if (filters.AddInfo[i] && !filters.AddInfo[i]->Matches(row.AddInfo[i], true))
            return false;
    if (filters.CoreRange && row.Status != u"A")
        return false;
    // The buttons add up: with two of them down, a row must be in both lists.
    for (size_t n = 0; n < filters.ProductFilters.size(); ++n)
        if (filters.ProductFilters[n] && !row.InFilterList[n])
            return false;
    // Without a key list this filter refuses every row.
    if (filters.ByAddSearchKey && !(filters.Keys && filters.Keys->FilterAcceptsRow(row)))
        return false;
    return true;
}

TTreeFilterCase TreeFilterCaseOf(const TProductTreeNode* node) {
    if (!node)
        return TTreeFilterCase::NoNode;
    const qint32 id = node->Data.NodeId;
    if (id == 0)
        return TTreeFilterCase::AllRows;
    if (id == CustomerKeyTreeNodeId)
        return TTreeFilterCase::CustomerKeys;
    if (IsProductFilterId(id))
        return TTreeFilterCase::ProductFilter;
    // Extra nodes, additional-product groups and the phased-out node end up here as well, so their
    // rows are found through the tree ids the rows carry.
    return TTreeFilterCase::Subtree;
}

int FilterRowsByTreeNode(TProductNodes& rows, const TProductTreeNode* node, const TListFilters& filters,
                         bool narrow) {
    const bool anyActive = filters.AnyActive();
    const auto passes = [&](const TProductNodeData& row) {
        return !anyActive || PassesListFilters(row, filters);
    };
    // Overwrites the flag of every row, so nothing remains of an earlier filter. The flags alone
    // do not change the shown list; TProductListModel::ApplyVisibility takes them over.
    const auto apply = [&rows](auto visible) {
        int count = 0;
        for (auto& row : rows) {
            row->Visible = visible(row->Data);
            count += row->Visible ? 1 : 0;
        }
        return count;
    };

    switch (TreeFilterCaseOf(node)) {
    case TTreeFilterCase::NoNode:
    case TTreeFilterCase::AllRows:
        return apply(passes);
    case TTreeFilterCase::CustomerKeys:
        return apply([&](const TProductNodeData& row) {
            return filters.Keys && filters.Keys->MarksRow(row) && (!narrow || passes(row));
        });
    case TTreeFilterCase::ProductFilter: {
        // The case guarantees a node with an id from 8501 to 8509, so `n` runs from 0 to 8; 8503
        // gives 2.
        const size_t n = size_t(node->Data.NodeId - FirstProductFilterTreeNodeId);
        return apply(
            [&](const TProductNodeData& row) { return row.InFilterList[n] && (!narrow || passes(row)); });
    }
    case TTreeFilterCase::Subtree: {
        // The ids of the whole sub-tree once, then one pass over the rows.
        const TTreeIdSet ids = TProductTree::SubtreeIds(*node);
        return apply(
            [&](const TProductNodeData& row) { return ids.ContainsAny(row.TreeIds) && passes(row); });
    }
    }
    return 0;
}

// --- Painting -----------------------------------------------------------------------------

TTreePaintColours TreePaintColours(const TResultListState& state, const TProductTreeCustomerData& customer) {
    // The result is a copy of the colours: after a change in the state it has to be made again and
    // handed to the model.
    TTreePaintColours colours;
    colours.ExtraNodes = customer.ExtraTreeNodeColor;
    colours.CustKeyBackground = state.CustKeyColour;
    colours.CustKeyBar = state.CustKeySmallColour;
    for (size_t n = 0; n < state.ProductFilters.size(); ++n) {
        colours.FilterFont[n] = state.ProductFilters[n].FontColor;
        colours.FilterBack[n] = state.ProductFilters[n].BackColor;
    }
    // A group's legend shows its caption on the font colour beside a box of its back colour;
    // the tree node shows the same pair.
    colours.GroupBackground = state.AddProductGroupFontColors;
    colours.GroupBar = state.AddProductGroupBackColors;
    return colours;
}

// An ordinary catalogue node meets none of the id tests and keeps the invalid colours, which leave
// it to the tree's own.
TTreeNodeLook TreeNodeLook(const TProductTreeNode& node, const TTreePaintColours& colours) {
    TTreeNodeLook look;
    const qint32 id = node.Data.NodeId;
    if (id == 0) {
        look.TextX = TreeRootTextX;
    } else if (IsExtraId(id)) {
        // The bar, and the text in its colour where the tree puts it.
        look.Bar = colours.ExtraNodes;
        look.Text = colours.ExtraNodes;
    } else if (id == CustomerKeyTreeNodeId) {
        look.Background = colours.CustKeyBackground;
        look.Bar = colours.CustKeyBar;
        look.TextX = TreeNodeTextAfterBar;
    } else if (IsProductFilterId(id)) {
        // The filter's caption as its button draws it: the font colour a filter file chooses
        // for the button's colour (light yellow on black unless it names others) could hardly
        // be read on the tree's white.
        const size_t n = size_t(id - FirstProductFilterTreeNodeId);
        look.Text = colours.FilterFont[n];
        look.Background = colours.FilterBack[n];
        if (n == ProductFilterCount - 1)
            look.Bar = colours.FilterBack[n];
        look.TextX = TreeNodeTextAfterBar;
    } else if (const int group = AdditionalGroupIndex(id); group >= 0) {
        // AdditionalGroupIndex answers below 0 for an id outside the groups, hence the test before
        // it is used as an index.
        look.Background = colours.GroupBackground[size_t(group)];
        look.Bar = colours.GroupBar[size_t(group)];
        look.TextX = TreeNodeTextAfterBar;
    } else if (id == OutdatedTreeNodeId) {
        look.Background = QColor(0xFF, 0xEB, 0xF3);
        look.Bar = QColor(0xD0, 0x00, 0x19);
        look.TextX = TreeNodeTextAfterBar;
    }
    // Levels 0 and 1 are bold; a node without the flag is italic instead.
    if (!node.Data.HasFlag)
        look.Italic = true;
    else if (node.Level() <= 1)
        look.Bold = true;
    return look;
}

} // namespace zembrix
