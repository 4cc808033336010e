#pragma once
// The customer files that shape the result rows: product filters 1 to 9, the visible part
// numbers ("PartNumbers.txt"), the additional products and the extra product-tree nodes.
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_rules.h"
#include "core/customer/additional_information.h"

#include <QSet>
#include <array>
#include <optional>

namespace zembrix {

// One product filter as its file sets it.
struct TProductFilterFile {
    TProductFilterInfo Info;
    QSet<QString> Members; // case-folded part numbers
    QString FileName;      // empty for an embedded filter
    // Filter 9 only: the label beside the buttons.
    bool ShowDescriptionOnImage = false; // "FilterShowDescriptionOnImage"
    QString Link;                        // "FilterLink"
    QString LabelText;                   // from a file: short + " " + long description + " "
};
// Filter n (1 to 9): the embedded resource "PRODUCTFILTER" + n when there is one, else every
// file of `dataFiles` (FindDataFiles("ProductFilter*.txt")) whose name begins with
// "ProductFilter" + n without regard to case, the last one read winning. None: nullopt.
std::optional<TProductFilterFile> LoadProductFilter(int n, const QStringList& dataFiles,
                                                    const TCustomerSources& sources, TLoadMessages& messages);

// "PartNumbers.txt": the only part numbers shown (case-folded), or nullopt without the file.
std::optional<QSet<QString>> LoadVisiblePartNumbers(const QString& dataFolder, TLoadMessages& messages);

// The additional products of the first "AdditionalProducts*.txt".
struct TAdditionalProducts {
    bool Loaded = false;
    bool ProtectedAddProducts = false; // rows left out of exports and hand-overs
    bool ShowInTree = true;
    bool SortOnTop = false;
    TAdditionalGroupCaptions Captions;
    std::array<quint32, 10> BackColours{};
    std::array<quint32, 10> FontColours{};
    QStringList Lines; // product lines, descrambled

    // One row per product line, with the status letter ("C" on top, "Z" below) and sort keys
    // from `sortBase`; additional information from `addInfo` when given.
    std::vector<TProductNodeData> Rows(const QString& status, int sortBase,
                                       const TAddInfoTable* addInfo) const;
};
TAdditionalProducts LoadAdditionalProducts(const TCustomerSources& sources, TLoadMessages& messages);

// "AdditionalTreeNodes.txt": node lines "id;parent;flag", their captions, the colour, and the
// part numbers listed under each node.
inline constexpr qint32 ExtraTreeNodeRoot = 8000;
inline constexpr int MaxExtraTreeNodes = 499; // ids 8001 to 8499; 8500 is the customer keys' node
struct TExtraTreeNodes {
    bool Loaded = false;
    QStringList NodeLines;
    QStringList Captions;
    quint32 Colour = 0x00FF901E;
    std::vector<std::pair<qint32, QStringList>> Members; // node id -> part numbers
};
TExtraTreeNodes ReadExtraTreeNodes(const TCustomerIni& ini, TLoadMessages& messages);
TExtraTreeNodes LoadExtraTreeNodes(const QString& dataFolder, TLoadMessages& messages);
// Puts every node id into the first free `TreeIds` slot 6 to 9 of the first top-level row whose
// part number is the listed one, or into slot 10 when those are taken.
void AddExtraTreeNodes(const TExtraTreeNodes& nodes, TProductNodes& rows);

} // namespace zembrix
