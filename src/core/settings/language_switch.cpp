/*
 * Carries out a change of language. ReadSettingsDialogChoices supplies stored choices,
 * ComputeLanguageState turns an input into fields and captions, and RunLanguageSwitch stores that
 * state before it drives the view and the hooks in a fixed order. At startup it leaves out the
 * steps that relabel lists and other windows.
 */
#include "core/settings/language_switch.h"

#include "core/settings/settings_dialog_values.h"
#include "core/settings/value_table.h"

#include "core/settings/program_strings.h"
#include "core/settings/settings_store.h"

namespace zembrix {

namespace {

// Calling an empty std::function throws, so optional hooks go through this check.
template <class Hook, class... Args> void Call(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

SettingsDialogChoices ReadSettingsDialogChoices(const SettingsStore& store) {
    SettingsDialogChoices c;
    c.ButtonsWithText = ReadSetting(store, Setting::ButtonsWithText);
    c.Shop = ReadShopTarget(store);
    c.BrowserIndex = ReadSetting(store, Setting::Browser);
    c.VRQ_Copy = ReadSetting(store, Setting::OTRS);
    return c;
}

LanguageState ComputeLanguageState(const ProgramStringTable& table, const LanguageSwitchInput& input) {
    LanguageState state;
    state.Fields = ComputeLanguageFields(table, input.LanguageIndex, input.IsInternalUser, input.Services);
    CaptionContext context;
    context.LanguageIndex = input.LanguageIndex;
    context.IsInternalUser = input.IsInternalUser;
    context.ButtonsWithText = input.Choices.ButtonsWithText;
    // The same narrowed target goes into the captions and into state.Shop, so the basket texts and
    // the hand-overs name one shop.
    context.Shop = UsersShopTarget(input.Choices.Shop, input.IsInternalUser);
    context.VersionText = input.VersionText;
    context.CountrySiteUrl = state.Fields.CountrySiteUrl;
    context.OtherTexts = input.OtherTexts;
    // Replaces any text OtherTexts already held under this key, so the CPQ caption of the choices
    // wins.
    context.OtherTexts.insert(QStringLiteral("TSettings.RB_CPQ"), input.Choices.CpqCaption);
    const int language = input.LanguageIndex;
    state.Captions =
        BuildMainCaptions([&table, language](int index) { return table.Entry(language, index); }, context);
    state.BrowserButtonImage = BrowserButtonImage(input.Choices.BrowserIndex);
    state.Shop = context.Shop;
    return state;
}

void RunLanguageSwitch(LanguageState& state, const ProgramStringTable& table,
                       const LanguageSwitchInput& input, LanguageView& view,
                       const LanguageSwitchHooks& hooks) {
    if (hooks.CurrentSettingsChoices || hooks.OtherCaptionTexts) {
        // Works on a copy because the input is const. The dialog's choices replace the input's as
        // a whole, while the texts are merged and the hook's win for equal keys.
        LanguageSwitchInput current = input;
        if (hooks.CurrentSettingsChoices)
            current.Choices = hooks.CurrentSettingsChoices();
        if (hooks.OtherCaptionTexts)
            current.OtherTexts.insert(hooks.OtherCaptionTexts());
        state = ComputeLanguageState(table, current);
    } else {
        state = ComputeLanguageState(table, input);
    }
    view.LeaveMultiSelection();
    view.ShowCaptions(state.Captions);
    if (!input.StartingUp)
        Call(hooks.SetFMenuCaptions);
    view.SetWritingDirection(state.Fields.LeftToRight);
    // This hook runs here and again as the last step, at startup too, so it must bear two calls in
    // one switch.
    Call(hooks.ShowProductDetails, false);
    if (!input.StartingUp) {
        Call(hooks.RelabelResultRows, state.Fields.DesignationColumn);
        Call(hooks.RelabelProductTree, state.Fields.CaptionColumn, state.Captions.LnkLabelEPLAN);
        Call(hooks.FocusResultList);
        Call(hooks.RefreshPartsListCaptions);
        Call(hooks.ApplyLanguageToOtherForms);
        Call(hooks.SetPartsListDirection, state.Fields.LeftToRight);
    }
    view.ShowBrowserButton(state.BrowserButtonImage);
    Call(hooks.ShowProductDetails, false);
}

} // namespace zembrix
