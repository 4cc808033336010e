// The main window's settings dialog: its creation, opening, and what its options change once it
// has closed.
#include "core/base/program_version.h"
#include "core/settings/language_switch.h"
#include "core/settings/settings_dialog_values.h"
#include "core/settings/value_table.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/search/search_panel.h"
#include "gui/settings/settings_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

void TMainForm::CreateSettingsDialog() {
    settings_ = new TSettings(state_, this);
    RegisterCaptionForm(QStringLiteral("TSettings"), settings_);
    settings_->InstalledVersion = GetFileVersionText();

    auto* button = new QToolButton(languageBar_);
    button->setObjectName(QStringLiteral("BtnSettings"));
    // A picture only; the language switch sets its hint.
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setToolTip(QStringLiteral("Settings"));
    languageBar_->addWidget(button);
    connect(button, &QToolButton::clicked, this, &TMainForm::SettingsClick);

    connect(settings_, &TSettings::CheckForNewVersionRequested, this, [this] {
        if (state_.Hooks.CheckForNewVersion)
            state_.Hooks.CheckForNewVersion();
    });
    state_.Hooks.PartsList.StayOnTop = [this] { return settings_->Values().StayOnTop; };
    // The language switch reads the choices the dialog shows (the stored ones until it is used);
    // the F-key items choose a browser or a basket target as the dialog does, applied at once.
    languageHooks_.CurrentSettingsChoices = [this] { return settings_->ShownChoices(); };
    state_.Hooks.Actions.SelectBrowser = [this](int number) {
        if (settings_->ChooseBrowser(number))
            LanguageCB_Change();
    };
    state_.Hooks.Actions.SelectShopTarget = [this](int number) {
        if (settings_->ChooseShopTarget(number))
            LanguageCB_Change();
    };
}

void TMainForm::ReadSettingsDialogStep() {
    settings_->SetLanguageNames(state_.ProgramStrings.LanguageNames());
    QStringList locales;
    for (int language = 0; language < LanguageCount; ++language)
        locales << state_.ProgramStrings.Entry(language, 4);
    const TRangeCountryHints hints = RangeCountryHints(locales);
    settings_->SetRangeHints(hints.Emea, hints.WorldWide);
    TSettingsContext context;
    context.DefaultProductRange = state_.DefaultProductRange;
    context.IsInternalUser = state_.Identity.IsInternalUser;
    context.LanguageIndex = languageCB_->currentIndex();
    context.LanguageCount = languageCB_->count();
    settings_->ReadFromStore(context);
    settings_->SetIdentity(state_.Identity.UserCode, state_.Identity.DomainCode, state_.WindowsLanguageText);
}

TSettingsLayout TMainForm::SettingsDialogLayout() const {
    // The basket group shows for an internal user while the basket button is shown.
    return ComputeSettingsLayout(state_.Identity.IsInternalUser,
                                 ShownOnToolBar(findChild<QWidget*>(QStringLiteral("BtnAdd2Basket"))));
}

const QAbstractButton* TMainForm::OfferedBasketTarget(const char* name) const {
    const auto* radio = settings_->findChild<QAbstractButton*>(QLatin1String(name));
    return radio && !radio->isHidden() && SettingsDialogLayout().ShopLinkVisible ? radio : nullptr;
}

void TMainForm::SettingsClick() {
    settings_->ApplyLayout(SettingsDialogLayout());
    settings_->setLayoutDirection(layoutDirection());
    settings_->SetIdentity(state_.Identity.UserCode, state_.Identity.DomainCode, state_.WindowsLanguageText);
    settings_->exec();
    ApplySettingsDialog();
}

void TMainForm::ApplySettingsDialog() {
    // The dialog has put its options into the store; the product range and the outdated
    // products are read from there at the next start.
    searchPanel_->ReadSearchOptions();
    // The symbol pictures are loaded again with the next product shown.
    imageSI0_->clear();
    imageSYM_->clear();
    CheckBoxStayOnTopClick();
    const TSettingsValues values = settings_->Values();
    const int language = LanguageAfterSettings(values.OverwriteLanguage, values.OverwriteLanguageIndex,
                                               languageCB_->currentIndex());
    if (language < languageCB_->count())
        languageCB_->setCurrentIndex(language);
    // The language switch also sets the tool-bar texts, the basket target and the browser.
    LanguageCB_Change();
    CheckBoxButtonsWithTextClick();
    if (state_.Hooks.PartsList.ApplyPartsListAlignment)
        state_.Hooks.PartsList.ApplyPartsListAlignment();
}

void TMainForm::ButtonsWithTextClick() {
    TSettingsValues values = settings_->Values();
    values.ButtonsWithText = !values.ButtonsWithText;
    settings_->ShowValues(values);
    WriteSetting(*state_.Settings, Setting::ButtonsWithText, values.ButtonsWithText);
    LanguageCB_Change();
    CheckBoxButtonsWithTextClick();
    LayoutFilterButtons();
}

} // namespace zembrix
