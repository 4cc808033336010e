#pragma once
// Applying a language: the language-dependent fields, the captions of the main window and its
// dialogs, the writing direction, and the relabelling of the result rows, the product tree and
// the other windows. The sequence lives here; what the main window does with its own widgets
// goes through LanguageView, and every call into other parts of the program through a named
// hook that the part fills.
#include "core/settings/language_fields.h"
#include "core/settings/main_captions.h"

#include <functional>

namespace zembrix {

class ProgramStringTable;
class SettingsStore;

// The settings-dialog choices the switch reads.
struct SettingsDialogChoices {
    bool ButtonsWithText = false;
    ShopTarget Shop = ShopTarget::Ols;
    QString CpqCaption = QStringLiteral("CPQ"); // caption of the CPQ choice
    int BrowserIndex = 0;
    // `VRQ_Copy`: compact copies, with the additional-information captions in mail subjects.
    bool VRQ_Copy = false;
};
// The choices as the settings store holds them ("ButtonsWithText", "UseOLS", "UseOSP",
// "UseCPQ", "Browser", "OTRS").
SettingsDialogChoices ReadSettingsDialogChoices(const SettingsStore& store);

// The calls the switch makes into other parts of the program. An empty hook is skipped.
struct LanguageSwitchHooks {
    // The detail panel shows the product again in the new texts (the flag is the panel's
    // "show everything" flag; the switch passes false).
    std::function<void(bool)> ShowProductDetails;
    // The F-key action menus take the new captions.
    std::function<void()> SetFMenuCaptions;
    // The designations of every result row, children included, in designation column
    // `designationColumn` (1..31), in one batch (see RelabelDesignations).
    std::function<void(int designationColumn)> RelabelResultRows;
    // The captions of the product tree in caption column `captionColumn` (1..26); the node of
    // phased-out products takes `phasedOutCaption`.
    std::function<void(int captionColumn, const QString& phasedOutCaption)> RelabelProductTree;
    // The result list takes the keyboard focus.
    std::function<void()> FocusResultList;
    // The parts-list window's tab captions.
    std::function<void()> RefreshPartsListCaptions;
    // The captions of the parts-list window and its dialogs.
    std::function<void()> ApplyLanguageToOtherForms;
    // The parts-list window follows the main window's writing direction when it is visible.
    std::function<void(bool leftToRight)> SetPartsListDirection;

    // Read before the captions are built:
    // the settings dialog's current choices (without it, the input's choices hold);
    std::function<SettingsDialogChoices()> CurrentSettingsChoices;
    // texts other parts set that the captions read (merged over the input's OtherTexts).
    std::function<QHash<QString, QString>()> OtherCaptionTexts;
};

// Every hook of `LanguageSwitchHooks`; one more member without a line here fails the check.
// clang-format off
#define ZEMBRIX_LANGUAGE_SWITCH_HOOKS(X) \
    X(ShowProductDetails)                \
    X(SetFMenuCaptions)                  \
    X(RelabelResultRows)                 \
    X(RelabelProductTree)                \
    X(FocusResultList)                   \
    X(RefreshPartsListCaptions)          \
    X(ApplyLanguageToOtherForms)         \
    X(SetPartsListDirection)             \
    X(CurrentSettingsChoices)            \
    X(OtherCaptionTexts)
// clang-format on
static_assert(sizeof(LanguageSwitchHooks) == 10 * sizeof(std::function<void()>));

// What the main window does with its own widgets.
class LanguageView {
public:
    virtual ~LanguageView() = default;
    // Leaves the multi-selection view for the single-product view.
    virtual void LeaveMultiSelection() = 0;
    // Shows the captions on the controls of the main window and its dialogs.
    virtual void ShowCaptions(const MainCaptions& captions) = 0;
    // Mirrors the window for right-to-left languages; basket buttons are shown only left to right.
    virtual void SetWritingDirection(bool leftToRight) = 0;
    // The image of the browser button.
    virtual void ShowBrowserButton(int image) = 0;
};

struct LanguageSwitchInput {
    int LanguageIndex = -1;
    bool IsInternalUser = false;
    // While the main window is being created the result list, the tree, the F-key captions
    // and the other windows are not relabelled; the first activation does that.
    bool StartingUp = false;
    ServiceConfig Services;
    SettingsDialogChoices Choices;
    QString VersionText;
    // Texts other parts set that the captions read (see CaptionContext::OtherTexts).
    QHash<QString, QString> OtherTexts;
};

// The result of a switch.
struct LanguageState {
    LanguageFields Fields;
    MainCaptions Captions;
    int BrowserButtonImage = 30;
    // The basket target of the user's hand-overs, the one the basket captions name.
    ShopTarget Shop = ShopTarget::Ols;
};

// Fields and captions of a language, without side effects.
LanguageState ComputeLanguageState(const ProgramStringTable& table, const LanguageSwitchInput& input);

// The whole switch in order. `state` is replaced by the new language's state before the first
// hook runs, so hooks read the new fields and captions from it.
void RunLanguageSwitch(LanguageState& state, const ProgramStringTable& table,
                       const LanguageSwitchInput& input, LanguageView& view,
                       const LanguageSwitchHooks& hooks);

} // namespace zembrix
