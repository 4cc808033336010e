#pragma once
// Writing the settings file at the close, with the user's choice when it fails.
#include <functional>

class QWidget;

namespace zembrix {

class SettingsStore;

// Writes every value of `store` in one file replacement. When that fails the file stays as it
// was and the user chooses: retry (after freeing room), save each parts list as its own file
// elsewhere (`saveListsElsewhere`), or close without saving.
void SaveSettingsAtClose(QWidget* window, SettingsStore& store, const std::function<void()>& saveListsElsewhere);

} // namespace zembrix
