#pragma once
// A program state on the fixture catalogue with its rows built (world-wide, phased-out products
// shown), for a panel started alone: no main window, the panel and the state only.
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "support/fixture_catalogue.h"
#include "support/test_support.h"

namespace zembrix::test {

struct PanelState {
    FakeSystemInfo system;
    ProgramState state{system};
    ShownProduct shown{state.ListModel};

    PanelState() {
        state.Settings = std::make_unique<SettingsStore>(system.SettingsFilePath());
        state.Catalogue.LoadAll(TCatalogueFolder(FixtureCatalogueFolder()));
        BuildAllRows(state.Products, state.Catalogue);
        state.ListModel.SetProductList(&state.Products);
        state.ListModel.sort(ColType, Qt::AscendingOrder);
    }
};

} // namespace zembrix::test
