#pragma once
// Writing the settings file at the close, with the user's choice when it fails.
#include <functional>

class QWidget;

namespace zembrix {

class SettingsStore;

// Saves each parts list as its own file elsewhere; false when a list was not saved (no folder
// given, or a write failed).
using SaveListsElsewhere = std::function<bool()>;

// Writes every value of `store` in one file replacement. When that fails the file stays as it
// was and the user chooses: retry (after freeing room), save each parts list as its own file
// elsewhere (`saveListsElsewhere`), or close without saving. Lists that were not saved elsewhere
// (the folder dialog cancelled, a write failed) bring the choice back: nothing goes without the
// user's "Close without saving".
void SaveSettingsAtClose(QWidget* window, SettingsStore& store, const SaveListsElsewhere& saveListsElsewhere);

// The close of a copy whose lists cannot be kept in the settings: `message` says why, and the
// user chooses to save the lists elsewhere (asked again until they are) or to close without.
void OfferListsElsewhereAtClose(QWidget* window, const QString& message,
                                const SaveListsElsewhere& saveListsElsewhere);

} // namespace zembrix
