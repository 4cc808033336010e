#pragma once
// The program's shared state: what the main window and its panels read and change. One plain
// object, made at start and kept until exit; the panels are handed a reference to it (and to
// the shown product) and share nothing else.
#include "core/catalogue/add_info.h"
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/product_tree.h"
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "core/customer/customer_data.h"
#include "core/details/detail_panel_state.h"
#include "core/details/local_archives.h"
#include "core/platform/browser_locator.h"
#include "core/platform/directory_lookup.h"
#include "core/platform/launcher.h"
#include "core/platform/office_bridge.h"
#include "core/platform/program_clipboard.h"
#include "core/platform/system_info.h"
#include "core/platform/tool_registry.h"
#include "core/platform/user_identity.h"
#include "core/settings/installation.h"
#include "core/settings/language_switch.h"
#include "core/settings/program_strings.h"
#include "core/settings/settings_store.h"
#include "core/settings/start_language.h"
#include "core/state/program_hooks.h"

#include <memory>

namespace zembrix {

// The region and languages the catalogue is built for, as the user-interface language chose them.
struct TCatalogueInputs {
    int RegionIndex = 0;         // core range that marks rows with status "A" (0 to 7)
    int DefaultProductRange = 4; // "ProductRange" when none is stored (2 to 10)
    int DesignationBlock = 6;    // block of "ProductStrings" (1 to 31)
    int CaptionColumn = 4;       // column of "AccTXT" and "NodeNames" (1 to 26)
    bool IsInternalUser = false; // default of "OutDatedProducts"
};

class ProgramState {
public:
    explicit ProgramState(SystemInfo& system);
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    SystemInfo& System;

    // --- Installation and user identity
    UserIdentity Identity;
    AdditionalSettings Installation;
    InstallationFolders Folders;
    QList<QuickStartButton> QuickStartButtons;
    // The abbreviated Windows language name of the user's locale ("DEU").
    QString WindowsLanguageText;
    QString UserAgentText;
    QString InstallationId;
    InternalUserControls InternalUser;
    std::unique_ptr<DirectoryLookup> Directory;
    const ServiceConfig& Services() const { return Installation.Services; }
    bool IsInternalUser() const { return Identity.IsInternalUser; }

    // --- Settings and language
    std::unique_ptr<SettingsStore> Settings;
    ProgramStringTable ProgramStrings;
    // The language shown (index into the program strings' blocks); -1 while none is chosen.
    int LanguageIndex = -1;
    // The fields and captions of the language applied last.
    LanguageState Language;
    // Set once from the start language; a later switch keeps them.
    Campaign CampaignInfo;
    int DefaultProductRange = 4;
    // The feedback button shows its alternative image (external users and the Spanish
    // variants with their own support contact).
    bool FeedbackAlternateImage = false;
    TSearchOptions SearchOptions;
    // Country code (two upper-case letters) "=" sales organisation, one line per language;
    // built after the result rows.
    QStringList CountryToSalesOrg;
    // The data-portal client's access token: read at creation when the client is installed,
    // stored at close when not empty.
    QString EplanToken;
    // Entry `index` of the language shown; empty when none is selected.
    QString ProgramString(int index) const;
    // The program string, or `english` where the language has none.
    QString ProgramStringOr(int index, const QString& english) const;

    // --- Catalogue, result rows, product tree
    // The catalogue is read from this folder (empty: the embedded one).
    QString CatalogueFolder;
    TCatalogue Catalogue;
    TProductList Products;
    TProductListModel ListModel;
    TProductTree Tree;
    TProductTreeModel TreeModel;
    TCustomerData Customer;
    // The filters on the result list's header line as their controls are set.
    TListFilters ListFilters;
    LocalArchives Archives;
    TCatalogueInputs CatalogueInputs() const;
    // The index of the current rows, built on first use after every build of the rows.
    const TProductSearchIndex& SearchIndex();
    // Gathers what the index of the current rows still lacks for about `budget` (the idle
    // loop's slices); true when nothing is left.
    bool BuildSearchIndexSome(std::chrono::nanoseconds budget);

    // --- The detail panel: what it shows of the product (links, captions, the order id).
    DetailPanelState Details;

    // --- Life cycle
    // Set by the window's creation and cleared first thing in its first activation: while set,
    // no layout or relabelling work runs.
    bool StartingUp = false;

    // Behaviour built elsewhere that the main window calls.
    ProgramHooks Hooks;

    // --- Links, clipboard and office programs
    // Opens documents and links and starts programs (the browsers among them).
    std::unique_ptr<Launcher> Launch;
    // Where installed browsers and tools record themselves; set before the first look-up.
    std::unique_ptr<ToolRegistry> Registry;
    // The browsers, looked up once on first use.
    BrowserLocator& Browsers();
    // Which browser menu items are shown (the window's creation decides).
    TBrowserMenus BrowserMenus;
    // Every write of the program to the clipboard, and the changes that are not its own.
    ProgramClipboard Clipboard;
    // While set the clipboard monitor ignores every change (QuickAdd sets it for its run).
    bool ClipboardMonitorPaused = false;
    // The copy buffers every information builder fills before the clipboard gets them: the
    // HTML fragment as UTF-8 bytes (`ClipHtml`) and its plain-text twin (`ClipText`).
    QByteArray ClipHtml;
    QString ClipText;
    // New documents and mail drafts for the office programs.
    OfficeBridge Office() { return OfficeBridge(System, *Launch); }

private:
    TProductSearchIndex searchIndex_;
    std::unique_ptr<BrowserLocator> browsers_;
};

} // namespace zembrix
