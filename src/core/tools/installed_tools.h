#pragma once
// The outside programs the window can hand products to, looked for once when the window is
// made: the data-portal client beside the program, the two editions of the drawing tool, the
// catalogue-exchange server and the CAD part-data manager with what lies beside it.
#include "core/platform/browser_locator.h"
#include "core/tools/cad_installation.h"

#include <optional>

#include <QString>

namespace zembrix {

class SystemInfo;
class ToolRegistry;

struct TInstalledTools {
    // The data-portal client: its current program ("EplanDataPortalAPI.exe") or only the
    // older one ("EplanDataPortalExtern.exe") is beside the program.
    bool HasEplanApiClient = false;
    bool HasEplanOldClient = false;
    bool HasEplanClient() const { return HasEplanApiClient || HasEplanOldClient; }

    // The drawing tool's editions: program files, and whether each exists.
    QString KelmoraProProgram, KelmoraStarterProgram;
    bool HasKelmoraPro = false;
    bool HasKelmoraStarter = false;
    // What the drawing-tool button starts when only one edition exists: the Starter edition
    // when found, else the Professional one.
    QString KelmoraProgram;

    bool HasCatalogueExchangeServer = false;

    TCadInstallation Cad;
};

// The captions of the commands that hand products to the CAD basket tool and to the data-portal
// client, the same in the main window's menus and in the parts-list window's (the tools' own
// names, alike in every language).
inline QString CadBasketCommandCaption() {
    return QStringLiteral("Kavlo CAD Basket");
}
inline QString EplanBasketCommandCaption() {
    return QStringLiteral("EPLAN Basket");
}
inline QString EplanDxfCommandCaption() {
    return QStringLiteral("EPLAN DXF Download");
}

// What the window shows of them.
struct TToolVisibility {
    bool EplanItems = false;          // EPLANDXF, EPLANBasket, MenuItemEPLANDXF, MenuItemEPLANBasket
    bool CadMultiHasMenu = false;     // BtnCADMulti drops down its menu (else it runs MenuItemCADMulti)
    bool KelmoraButtons = false;      // ButtonAdd2Kelmora, ButtonAdd2KelmoraMulti
    bool KelmoraEditionMenu = false;  // both editions: the buttons offer the edition menu
    bool CadCompare = false;          // BtnCADCompare
    bool MenuItemCADMulti = false;    // the CAD basket tool is offered
    bool CadMulti = false;            // BtnCADMulti
};

TInstalledTools LocateInstalledTools(ToolRegistry& registry, const QString& programFolder, const SystemInfo& system);
TToolVisibility ToolVisibility(const TInstalledTools& tools);

// Whether a browser menu item is shown: the items of the families OnlineSearchFor, UserManual,
// DataSheet, RelDataSheet, SpareParts, Accessories, Documentation, CAD and Add2Basket whose
// names begin "FF", "CH" or "ED" follow `FFSearch`, `CHSearch` and `EDSearch`; nothing for any
// other name.
std::optional<bool> BrowserItemVisible(const QString& itemName, const TBrowserMenus& menus);

inline const QString KelmoraRegistryKey = QStringLiteral("Software\\Kavlo\\Kelmora\\");
inline const QString CatalogueExchangeRegistryKey = QStringLiteral("Software\\Kavlo\\xKXB\\App");

} // namespace zembrix
