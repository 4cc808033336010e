#pragma once
// The calls of the core and the panels into behaviour another part of the program owns: each hook
// says which part fills it. The main window fills every hook once it is built (the X-list below
// names them all, and says which only a Windows build can fill); an empty hook is skipped.
#include "core/catalogue/product_node_data.h"
#include "core/catalogue/product_tree.h"
#include "core/details/basket_hand_over.h"
#include "core/details/clipboard_texts.h"
#include "core/partslist/list_runs.h"
#include "core/partslist/parts_list_workbook.h"
#include "core/partslist/workbook_fetch.h"
#include "core/services/product_key_lookup.h"
#include "core/settings/quick_actions.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zembrix {

// The settings values "Matchcode" (a type code typed without separators is found in the first
// pass) and "LiveIDSearch" (a text nothing matches is asked of the material-information service).
struct TSearchOptions {
    bool MatchCode = false;
    bool LiveIdSearch = true;
};

// What the search calls in parts of the program built elsewhere.
struct TSearchHooks {
    // --- Search history: a search with ShowHit off found its product; the history records it
    // after its delay.
    std::function<void()> RestartHistoryTimer;

    // --- Detail panel and links
    // The app-portal button carries an order id (caption, image 1, shown); an empty id hides
    // the button and takes its image.
    std::function<void(const QString& orderId)> ShowOrderIdButton;
    // A product key the spare-parts backend knows: the key's online-search links (search label,
    // spare-parts link, the "search online" menu items) and the support-portal link of
    // `links.PartNo` with the ident codes of the search fields.
    std::function<void(const TProductKeyLinks& links)> ProductKeyFound;
    // A product key it does not know: the detail panel shows no product, its buttons as for no
    // product, with the key's online-search links and the search button's hint.
    std::function<void(const TProductKeyLinks& links)> ProductKeyNotFound;
    // The stroke was edited: the shown type code, and the alternatives line, follow the type
    // with the stroke written in.
    std::function<void(const QString& typeWithStroke)> StrokeEdited;

    // --- Configurator: the offline servers are chosen (the offline toggle is down).
    std::function<bool()> OfflineSelected;
};

// What the detail panel calls in parts of the program built elsewhere. A hook that fails leaves
// its part of the panel empty.
struct TDetailHooks {
    // --- Local CAD hand-over: the cached catalogue CAD parameters are asked again.
    std::function<void()> ClearCadParameters;
    // --- Alternatives: the alternatives line of a row whose column 4 lists alternatives.
    std::function<void(const TProductNodeData& row)> ShowAlternatives;
    // --- Configurator: the configuration status and the configure button of a configurable row.
    std::function<void(int status)> SetConfigurationStatus;
    std::function<void()> UpdateConfigureButton;
    // --- Customer number (internal users): the text of `CBCustNo` while it is shown, else empty.
    std::function<QString()> CustomerNumber;
    // --- Outside CAD tools: the part-data manager's assistant program and its compare script
    // (empty while not found).
    std::function<QString()> CadAssistantProgram;
    std::function<QString()> CadCompareScript;
};

// What the parts-list window calls in parts of the program built elsewhere. An empty hook
// leaves its command without effect (its button or menu entry does nothing).
struct TPartsListHooks {
    // --- Pictures and documents: where a line's photo, drawing and symbol are for the workbook
    // export, and the read of a local one (empty: the cells stay empty).
    TExportPictureSources ExportPictureSources;
    // --- Main window's quick datasheet: the exports' datasheet values, asked by their
    // worker (empty: no datasheet values).
    TExportDatasheetSource ExportDatasheetSource;
    // --- Configurator: configures the shown product again (the line dialog's button).
    std::function<void()> ConfigureAgain;
    // --- Placement and docking: whether the floating window takes its stored place
    // (placement `PL_NONE`), and the layout of the chosen placement.
    std::function<bool()> PlacementNone;
    std::function<void()> ApplyPartsListAlignment;
    // While the window lies integrated in the main window: its room there made at least
    // `minimumHeight` high (the window filling it again) and returned in global coordinates;
    // none in any other placement. The line dialog opens at the room's corner.
    std::function<std::optional<QRect>(int minimumHeight)> IntegratedRoomAtLeast;
    // --- Delivery dates: the shipping date queried for the shown product; empty until one was
    // asked (a new line's "DelTime").
    std::function<QString()> QueriedDeliveryDate;
    // --- Settings dialog: the window stays on top of the others.
    std::function<bool()> StayOnTop;
    // --- EPLAN data portal: the portal program's `method` ("AddToBasket", "GetDXF") for the
    // part numbers of `partsList` ("123;456;"), as the main window's EPLAN items run it.
    std::function<void(const QString& method, const QString& partsList)> RunEplanPortalHelper;
    // --- CAD part-data manager: the comparison of two part numbers, and whether the main window
    // offers it (its CAD-compare button).
    std::function<void(const QString& partNo1, const QString& partNo2)> RunCADCompare;
    std::function<bool()> CadCompareOffered;
    // --- Basket: lines handed to the chosen shop (the basket page or the CPQ cart) under the
    // description, as the main window's basket button hands over several rows.
    std::function<void(const QString& description, const QList<TBasketLine>& lines)> HandOverBasketLines;
    // --- Delivery dates of the whole list: the main window's delivery-date text of a question
    // (raises the service's failure), and the fields it shows.
    std::function<QString(const TDeliveryDateQuery& query, bool skipPrice)> DeliveryDateText;
    std::function<TDeliveryDateFields()> DeliveryDateFields;
    // --- Configurator: the offline configurator while the offline road is chosen (the main
    // window's offline toggle down); nullptr on the online road.
    std::function<TOfflineConfiguratorServer*()> OfflineConfigurator;
    // --- Search: the material-information answer for ident codes 1 and 2 on the road the
    // offline switch chooses, without a message ("ERROR" on any failure; `unanswered` set when
    // no answer came at all). QuickAdd's ident codes.
    std::function<QString(const QString& id1, const QString& id2, bool* unanswered)> MaterialInfo;
};

struct ProgramHooks {
    TSearchHooks Search;
    TDetailHooks Details;
    TPartsListHooks PartsList;
    // --- The commands of the clipboard, F-key and Return actions (quick_actions.h): each
    // filled by the part that builds the command (details, documents, delivery date, CAD,
    // drawing tool, basket, parts lists, settings dialog); an empty one is not offered.
    TQuickCommands Actions;
    // --- Parts-list window: one of its ten lists has its cell editor open, is editing a
    // caption, or has the focus (Return then belongs to the list, not to the Return actions).
    std::function<bool()> PartsListEditing;

    // --- Accessories: builds the children of a result row that is being expanded.
    std::function<void(TProductNode* node)> ProductListExpanding;
    // --- Online search: the shop search of a tree node (`ButtonSearchTreeNodeInZun`).
    std::function<void(const TProductTreeNodeData& node)> SearchTreeNodeInShop;
    // --- Detail labels, parts-list and 3D-preview windows, customer-number combo: what a
    // resize of the main window places beyond its panels.
    std::function<void()> FormResize;
    // --- Quick start: runs quick-start button `number` (1..20).
    std::function<void(int number)> QuickStartClicked;
    // --- Product information sheet: appends the shown product's header to the copy buffers
    // (`ClipHtml`, `ClipText`) of a caption and a link sent with its header.
    std::function<void()> PrepareHeaderForClipboard;
    // --- Version check: the online check of the settings dialog's button.
    std::function<void()> CheckForNewVersion;
    // --- Photos and symbols: Esc in the main window closes the hi-res symbol panel, then the
    // hi-res photo panel, each when shown.
    std::function<void()> CloseHiResPanels;
};

// Every hook of `ProgramHooks` by its path, with where it can be filled: `Everywhere`, or
// `WindowsOnly` for behaviour that needs a platform this system does not have. A hook added to
// the structs above without a line here fails the size checks below.
// clang-format off
#define ZEMBRIX_PROGRAM_HOOKS(X)                                   \
    X(Search.RestartHistoryTimer, Everywhere)                      \
    X(Search.ShowOrderIdButton, Everywhere)                        \
    X(Search.ProductKeyFound, Everywhere)                          \
    X(Search.ProductKeyNotFound, Everywhere)                       \
    X(Search.StrokeEdited, Everywhere)                             \
    X(Search.OfflineSelected, Everywhere)                          \
    X(Details.ClearCadParameters, Everywhere)                      \
    X(Details.ShowAlternatives, Everywhere)                        \
    X(Details.SetConfigurationStatus, Everywhere)                  \
    X(Details.UpdateConfigureButton, Everywhere)                   \
    X(Details.CustomerNumber, Everywhere)                          \
    X(Details.CadAssistantProgram, Everywhere)                     \
    X(Details.CadCompareScript, Everywhere)                        \
    X(PartsList.ExportPictureSources.Choose, Everywhere)           \
    X(PartsList.ExportPictureSources.ReadLocal, Everywhere)        \
    X(PartsList.ExportDatasheetSource.Ask, Everywhere)             \
    X(PartsList.ExportDatasheetSource.Show, Everywhere)            \
    X(PartsList.ConfigureAgain, Everywhere)                        \
    X(PartsList.PlacementNone, Everywhere)                         \
    X(PartsList.ApplyPartsListAlignment, Everywhere)               \
    X(PartsList.IntegratedRoomAtLeast, Everywhere)                 \
    X(PartsList.QueriedDeliveryDate, Everywhere)                   \
    X(PartsList.StayOnTop, Everywhere)                             \
    X(PartsList.RunEplanPortalHelper, Everywhere)                  \
    X(PartsList.RunCADCompare, Everywhere)                         \
    X(PartsList.CadCompareOffered, Everywhere)                     \
    X(PartsList.HandOverBasketLines, Everywhere)                   \
    X(PartsList.DeliveryDateText, Everywhere)                      \
    X(PartsList.DeliveryDateFields, Everywhere)                    \
    X(PartsList.OfflineConfigurator, Everywhere)                   \
    X(PartsList.MaterialInfo, Everywhere)                          \
    X(Actions.SelectLanguage, Everywhere)                          \
    X(Actions.QuickStart, Everywhere)                              \
    X(Actions.SelectBrowser, Everywhere)                           \
    X(Actions.SelectShopTarget, Everywhere)                        \
    X(PartsListEditing, Everywhere)                                \
    X(ProductListExpanding, Everywhere)                            \
    X(SearchTreeNodeInShop, Everywhere)                            \
    X(FormResize, Everywhere)                                      \
    X(QuickStartClicked, Everywhere)                               \
    X(PrepareHeaderForClipboard, Everywhere)                       \
    X(CheckForNewVersion, Everywhere)                              \
    X(CloseHiResPanels, Everywhere)
// clang-format on

// The size checks: each struct holds exactly the hooks the X-list names (every hook is one
// std::function, and they all have one size).
inline constexpr size_t HookSize = sizeof(std::function<void()>);
static_assert(sizeof(TSearchHooks) == 6 * HookSize);
static_assert(sizeof(TDetailHooks) == 7 * HookSize);
static_assert(sizeof(TExportPictureSources) == 2 * HookSize);
static_assert(sizeof(TExportDatasheetSource) == 2 * HookSize);
static_assert(sizeof(TPartsListHooks) == 18 * HookSize);
static_assert(sizeof(TQuickCommands) == (QuickCommandCount + 4) * HookSize);
static_assert(sizeof(ProgramHooks) == sizeof(TSearchHooks) + sizeof(TDetailHooks) + sizeof(TPartsListHooks) +
                                          sizeof(TQuickCommands) + 8 * HookSize);

enum class THookReach { Everywhere, WindowsOnly };

// One hook's path ("Details.CustomerNumber"), whether it is filled, and where it can be.
struct THookState {
    QString Path;
    bool Filled;
    THookReach Reach;
};

// Every hook of the X-list and every quick command ("Actions.Commands.CopyPartNo"), in order.
std::vector<THookState> ListProgramHooks(const ProgramHooks& hooks);

} // namespace zembrix
