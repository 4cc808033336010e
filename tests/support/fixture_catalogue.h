#pragma once
// The hand-made fixture catalogue (tests/fixtures/catalogue, described in its README), loaded
// once per test program.
#include "core/catalogue/catalogue.h"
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

} // namespace zembrix::test
