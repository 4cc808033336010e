#pragma once
// The hand-made fixture catalogue (tests/fixtures/catalogue, described in its README), loaded
// once per test program.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "support/test_support.h"

namespace zembrix::test {

inline QString FixtureCatalogueFolder() { return FixturesFolder() + QStringLiteral("/catalogue"); }

inline const TCatalogue& LoadedFixtureCatalogue() {
    static const TCatalogue catalogue = [] {
        TCatalogue c;
        c.LoadAll(TCatalogueFolder(FixtureCatalogueFolder()));
        return c;
    }();
    return catalogue;
}

// The rows of a catalogue world-wide, phased-out products shown (every row the fixture has).
inline void BuildAllRows(TProductList& products, const TCatalogue& catalogue) {
    TProductListInputs inputs;
    inputs.Range = TProductRange::World;
    inputs.ShowOutdatedProducts = true;
    products.Build(catalogue, inputs);
}

} // namespace zembrix::test
