/*
 * Builds the state the program shares and hands parts of it out on demand. Construction wires up
 * the directory look-up, launcher and tool registry. Program strings follow LanguageIndex as it
 * stands at each call, while the browser locator and the search index are made only when first
 * asked for.
 */
#include "core/state/program_state.h"

#include "core/platform/directory_lookup.h"
#include "core/platform/user_identity.h"

namespace zembrix {

// The first lambda reads Installation when it is called, so services loaded after construction
// still count. The others hold `system` by reference, so it must outlive this object.
ProgramState::ProgramState(SystemInfo& system)
    : System(system),
      Directory(std::make_unique<LdapDirectoryLookup>(
          [this] { return Installation.Services.Directory; },
          [&system](const QString& name) { return system.Environment(name); },
          [&system] { return GetWindowsUserName(system); })),
      Launch(std::make_unique<DesktopLauncher>()), Registry(std::make_unique<HiveFileToolRegistry>(HiveFilePathBeside(system.SettingsFilePath()))) {}

ProgramState::~ProgramState() {
    // The models let go of the rows and nodes before those are destroyed.
    ListModel.SetProductList(nullptr);
    TreeModel.SetTree(nullptr);
}

QString ProgramState::ProgramString(int index) const {
    return ProgramStrings.Entry(LanguageIndex, index);
}

QString ProgramState::ProgramStringOr(int index, const QString& english) const {
    const QString text = ProgramString(index);
    return text.isEmpty() ? english : text;
}

TCatalogueInputs ProgramState::CatalogueInputs() const {
    const LanguageFields& fields = Language.Fields;
    // Filled by position: the order must match TCatalogueInputs, where swapped integers would
    // still compile.
    return TCatalogueInputs{fields.RegionIndex, DefaultProductRange, fields.DesignationColumn,
                            fields.CaptionColumn, IsInternalUser()};
}

BrowserLocator& ProgramState::Browsers() {
    if (!browsers_)
        browsers_ = std::make_unique<BrowserLocator>(*Registry, System);
    return *browsers_;
}

const TProductSearchIndex& ProgramState::SearchIndex() {
    // Replaced rows make the index stale, so a caller should fetch it again after each build of
    // Products.
    if (!searchIndex_.IsBuiltFor(Products))
        searchIndex_.Build(Products);
    return searchIndex_;
}

bool ProgramState::BuildSearchIndexSome(std::chrono::nanoseconds budget) {
    SearchIndex(); // started afresh when the rows were replaced
    return searchIndex_.BuildSome(budget);
}

} // namespace zembrix
