/*
 * Gathers separate entries of the settings store into one TSettingsValues for the dialog and
 * spreads them out again. Reading repairs what is stored: numbers are brought into range, and a
 * group of on/off keys, of which several or none may be set, comes down to one enum value. Writing
 * sets one key of such a group and clears the others. The remaining functions work on their
 * arguments alone and give the layout, the range hints and the language shown afterwards.
 */
#include "core/settings/settings_dialog_values.h"

#include "core/platform/user_identity.h"

#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include <array>

namespace zembrix {

namespace {

// Pairs a placement with the key that stores it; reading and writing both go through this table,
// so a new placement needs a row here.
struct PlacementKey {
    PartsListPlacement Placement;
    SettingKey<bool> Key;
};

// The dialog's order of the placement buttons.
constexpr std::array<PlacementKey, 6> PlacementKeys{{
    {PartsListPlacement::Top, Setting::PL_TOP},
    {PartsListPlacement::Bottom, Setting::PL_BOTTOM},
    {PartsListPlacement::Left, Setting::PL_LEFT},
    {PartsListPlacement::Right, Setting::PL_RIGHT},
    {PartsListPlacement::None, Setting::PL_NONE},
    {PartsListPlacement::Integrated, Setting::PL_INTEGRATED},
}};

} // namespace

// UseOLS isn't looked at, because the public shop is what remains when neither of the other keys
// is set.
ShopTarget ReadShopTarget(const SettingsStore& store) {
    if (ReadSetting(store, Setting::UseCPQ))
        return ShopTarget::Cpq;
    if (ReadSetting(store, Setting::UseOSP))
        return ShopTarget::Osp;
    return ShopTarget::Ols;
}

ShopTarget UsersShopTarget(ShopTarget chosen, bool isInternalUser) {
    return isInternalUser ? chosen : ShopTarget::Ols;
}

// Bounds first, then rounds down to a step counted from the minimum, as the integer division drops
// the rest: 437 gives 100 + 337 / 10 * 10 = 430, and 90 gives 100.
int FitMaxPhotoWidth(int width) {
    const int bounded = qBound(MaxPhotoWidthMin, width, MaxPhotoWidthMax);
    return MaxPhotoWidthMin + (bounded - MaxPhotoWidthMin) / MaxPhotoWidthStep * MaxPhotoWidthStep;
}

TSettingsValues ReadSettingsValues(const SettingsStore& store, const TSettingsContext& context) {
    TSettingsValues v;
    v.MatchCode = ReadSetting(store, Setting::Matchcode);
    v.LiveIdSearch = ReadSetting(store, Setting::LiveIDSearch);
    v.ProductRange = ReadProductRange(store, context.DefaultProductRange);
    v.OverwriteLanguage = ReadSetting(store, Setting::OverwriteLanguage2018_03);
    const int language = ReadOverwriteLanguageIndex(store, v.OverwriteLanguage, context.LanguageIndex);
    v.OverwriteLanguageIndex =
        language >= 0 && language < context.LanguageCount ? language : context.LanguageIndex;
    // For a user who isn't internal a stored OSP or CPQ reads as Ols, and writing the values back
    // then stores UseOLS.
    v.Shop = UsersShopTarget(ReadShopTarget(store), context.IsInternalUser);
    v.Placement = PartsListPlacement::Integrated;
    // With PL_TOP and PL_LEFT both set the earlier row wins and Top is taken; with none set
    // Integrated stays.
    for (const PlacementKey& p : PlacementKeys) {
        if (ReadSetting(store, p.Key)) {
            v.Placement = p.Placement;
            break;
        }
    }
    v.OutdatedProducts = ReadOutdatedProducts(store, context.IsInternalUser);
    v.StayOnTop = ReadSetting(store, Setting::StayOnTopNew);
    v.ButtonsWithText = ReadSetting(store, Setting::ButtonsWithText);
    v.VRQ_Copy = ReadSetting(store, Setting::OTRS);
    v.MaxHistoryItems =
        qBound(MaxHistoryItemsMin, ReadSetting(store, Setting::MaxHistoryItems), MaxHistoryItemsMax);
    v.MaxPhotoWidth = FitMaxPhotoWidth(ReadSetting(store, Setting::MaxPhotoWidth));
    const int browser = ReadSetting(store, Setting::Browser);
    // A number outside 0 to 4 becomes 0, the system entry; moving it to the nearest end could pick
    // a browser the user never chose.
    v.Browser = browser >= 0 && browser < BrowserChoiceCount ? browser : 0;
    return v;
}

// Browser and OverwriteLanguageIndex are stored as given and must already be in range; the history
// count and the photo width are fitted once more.
void WriteSettingsValues(SettingsStore& store, const TSettingsValues& v) {
    WriteSetting(store, Setting::Matchcode, v.MatchCode);
    WriteSetting(store, Setting::LiveIDSearch, v.LiveIdSearch);
    WriteSetting(store, Setting::ProductRange, ProductRangeToStored(v.ProductRange));
    WriteSetting(store, Setting::OverwriteLanguage2018_03, v.OverwriteLanguage);
    WriteSetting(store, Setting::OverwriteLanguageIndex, v.OverwriteLanguageIndex);
    WriteSetting(store, Setting::UseOLS, v.Shop == ShopTarget::Ols);
    WriteSetting(store, Setting::UseOSP, v.Shop == ShopTarget::Osp);
    WriteSetting(store, Setting::UseCPQ, v.Shop == ShopTarget::Cpq);
    // Every key is written, not just the chosen one, so that the key of the former placement is
    // turned off.
    for (const PlacementKey& p : PlacementKeys)
        WriteSetting(store, p.Key, v.Placement == p.Placement);
    WriteSetting(store, Setting::OutDatedProducts, v.OutdatedProducts);
    WriteSetting(store, Setting::StayOnTopNew, v.StayOnTop);
    WriteSetting(store, Setting::ButtonsWithText, v.ButtonsWithText);
    WriteSetting(store, Setting::OTRS, v.VRQ_Copy);
    WriteSetting(store, Setting::MaxHistoryItems,
                 qBound(MaxHistoryItemsMin, v.MaxHistoryItems, MaxHistoryItemsMax));
    WriteSetting(store, Setting::MaxPhotoWidth, FitMaxPhotoWidth(v.MaxPhotoWidth));
    WriteSetting(store, Setting::Browser, v.Browser);
}

TSettingsLayout ComputeSettingsLayout(bool isInternalUser, bool basketButtonVisible) {
    TSettingsLayout l;
    l.ShopLinkVisible = isInternalUser && basketButtonVisible;
    l.VrqCopyVisible = isInternalUser;
    return l;
}

// The position in the list is the language number given to RegionFromLanguage, so a language
// without a country must keep its place in the list; it is skipped here.
TRangeCountryHints RangeCountryHints(const QStringList& siteLocales) {
    QStringList emea, world;
    for (qsizetype language = 0; language < siteLocales.size(); ++language) {
        const QString& locale = siteLocales[language];
        const qsizetype underscore = locale.lastIndexOf(u'_');
        if (underscore < 0)
            continue;
        const QString country = locale.mid(underscore + 1).toUpper();
        if (country.isEmpty())
            continue;
        world << country;
        if (RegionFromLanguage(int(language)) == 0)
            emea << country;
    }
    // Several languages can share a country: AT, DE, AT becomes "AT-DE".
    const auto joined = [](QStringList codes) {
        codes.sort();
        codes.removeDuplicates();
        return codes.join(u'-');
    };
    return {joined(emea), joined(world)};
}

// A negative settingsIndex leaves the current language, even when overwriting is switched on.
int LanguageAfterSettings(bool overwriteLanguage, int settingsIndex, int currentIndex) {
    return overwriteLanguage && settingsIndex >= 0 ? settingsIndex : currentIndex;
}

} // namespace zembrix
