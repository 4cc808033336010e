/*
 * Looks up the outside tools once and turns the findings into what the window shows.
 * LocateInstalledTools fills one TInstalledTools from files beside the program, registry values
 * and the CAD search; ToolVisibility then derives its flags from that struct alone, without
 * touching disk or registry. BrowserItemVisible stands apart from both and ties a menu item's name
 * to one of three menu flags.
 */
#include "core/tools/installed_tools.h"

#include "core/platform/tool_registry.h"
#include "core/tools/engineering_tools.h"
#include "core/tools/tool_paths.h"

#include <QFileInfo>

namespace zembrix {

namespace {

// Reads the drawing tool's value `name` of `root`: a present value replaces the edition's path
// and decides whether the edition counts (its file exists).
void ReadEdition(const ToolRegistry& registry, RegistryRoot root, const QString& name, QString& program,
                 bool& found) {
    const std::optional<QString> value = registry.ReadText(root, KelmoraRegistryKey, name);
    // An absent value leaves the path and flag of an earlier step as they were. A present value
    // whose file is gone still replaces the path, so `program` can be filled while `found` is
    // false.
    if (!value)
        return;
    program = JoinToolPath(*value);
    found = !program.isEmpty() && QFileInfo(program).isFile();
}

} // namespace

TInstalledTools LocateInstalledTools(ToolRegistry& registry, const QString& programFolder, const SystemInfo& system) {
    TInstalledTools tools;
    tools.HasEplanApiClient = ToolFileExists(programFolder, EplanApiClient);
    tools.HasEplanOldClient = ToolFileExists(programFolder, EplanOldClient);

    // The current user first: both main values, then the demo values; then the local machine.
    // Each value is read only while its edition is still missing.
    struct Step {
        RegistryRoot Root;
        const char* Name;
        bool Pro;
    };
    // The order is the precedence. If the current user's "ExePathP" names a missing file and
    // "ExePathPDemo" an existing one, the demo path becomes the Professional edition and the local
    // machine's values for it are not read.
    static constexpr Step steps[] = {
        {RegistryRoot::CurrentUser, "ExePathP", true},   {RegistryRoot::CurrentUser, "ExePath", false},
        {RegistryRoot::CurrentUser, "ExePathPDemo", true}, {RegistryRoot::CurrentUser, "ExePathDemo", false},
        {RegistryRoot::LocalMachine, "ExePathP", true},  {RegistryRoot::LocalMachine, "ExePath", false},
        {RegistryRoot::LocalMachine, "ExePathPDemo", true}, {RegistryRoot::LocalMachine, "ExePathDemo", false}};
    for (const Step& step : steps) {
        // A reference into `tools`, so the flag ReadEdition sets ends the search for this edition
        // while the other one goes on.
        bool& found = step.Pro ? tools.HasKelmoraPro : tools.HasKelmoraStarter;
        if (!found)
            ReadEdition(registry, step.Root, QLatin1String(step.Name),
                        step.Pro ? tools.KelmoraProProgram : tools.KelmoraStarterProgram, found);
    }
    // With both editions found KelmoraProgram stays empty, since neither can be preferred here.
    if (!(tools.HasKelmoraPro && tools.HasKelmoraStarter))
        tools.KelmoraProgram = tools.HasKelmoraStarter ? tools.KelmoraStarterProgram : tools.KelmoraProProgram;

    if (const auto bin = registry.ReadText(RegistryRoot::CurrentUser, CatalogueExchangeRegistryKey,
                                           QStringLiteral("BinDirectory")))
        tools.HasCatalogueExchangeServer = ToolFileExists(*bin, QStringLiteral("xKXBServer.exe"));

    tools.Cad = LocateCadInstallation(registry, programFolder, system);
    return tools;
}

TToolVisibility ToolVisibility(const TInstalledTools& tools) {
    TToolVisibility v;
    v.EplanItems = tools.HasEplanClient();
    v.CadMultiHasMenu = tools.HasEplanClient();
    v.KelmoraButtons = tools.HasKelmoraPro || tools.HasKelmoraStarter;
    v.KelmoraEditionMenu = tools.HasKelmoraPro && tools.HasKelmoraStarter;
    v.CadCompare = tools.Cad.CompareScriptExists;
    v.MenuItemCADMulti = !tools.Cad.VorbixProgram.isEmpty();
    // Reads two flags set above, so it has to come after them.
    v.CadMulti = v.MenuItemCADMulti || v.EplanItems;
    return v;
}

std::optional<bool> BrowserItemVisible(const QString& itemName, const TBrowserMenus& menus) {
    static const char* const families[] = {"OnlineSearchFor", "UserManual", "DataSheet",
                                           "RelDataSheet",    "SpareParts", "Accessories",
                                           "Documentation",   "CAD",        "Add2Basket",
                                           "Search",          "ProductCompare"};
    // "FFDataSheet" splits into "FF" and "DataSheet"; both parts are compared with regard to case.
    const QString prefix = itemName.left(2);
    const QString family = itemName.mid(2);
    bool known = false;
    for (const char* f : families)
        known = known || family == QLatin1String(f);
    // Tells "not one of these items" from "hidden": the caller gets no value here, but false for a
    // known item whose menu is off.
    if (!known)
        return std::nullopt;
    if (prefix == u"FF")
        return menus.FFSearch;
    if (prefix == u"CH")
        return menus.CHSearch;
    if (prefix == u"ED")
        return menus.EDSearch;
    return std::nullopt;
}

} // namespace zembrix
