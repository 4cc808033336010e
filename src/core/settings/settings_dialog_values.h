#pragma once
// The options of the settings dialog as plain values: read from and written to the settings
// store through the value table, the dialog's layout for the user and the basket button, and
// the language a confirmation leaves shown.
#include "core/settings/main_captions.h"

namespace zembrix {

class SettingsStore;

// Where the parts-list window is placed ("PL_TOP" … "PL_INTEGRATED"; one is set).
enum class PartsListPlacement : quint8 { Top, Bottom, Left, Right, None, Integrated };

inline constexpr int MaxHistoryItemsMin = 0;
inline constexpr int MaxHistoryItemsMax = 99;
inline constexpr int MaxPhotoWidthMin = 100;
inline constexpr int MaxPhotoWidthMax = 750;
inline constexpr int MaxPhotoWidthStep = 10;
// "SYSTEM", "Firefox", "Chrome", "Int. Explorer", "Edge".
inline constexpr int BrowserChoiceCount = 5;

struct TSettingsValues {
    bool MatchCode = false;
    bool LiveIdSearch = true;
    // The product-range button (2 world-wide, 3 DACH, … 10 SEA; see ReadProductRange).
    int ProductRange = 2;
    bool OverwriteLanguage = false;
    int OverwriteLanguageIndex = 0;
    ShopTarget Shop = ShopTarget::Ols;
    PartsListPlacement Placement = PartsListPlacement::Integrated;
    bool OutdatedProducts = false;
    bool StayOnTop = false;
    bool ButtonsWithText = false;
    bool VRQ_Copy = false;
    int MaxHistoryItems = 10;
    int MaxPhotoWidth = 300;
    int Browser = 0;
    bool operator==(const TSettingsValues&) const = default;
};

// What the stored values depend on.
struct TSettingsContext {
    int DefaultProductRange = 2; // the start language's range
    bool IsInternalUser = false; // default of "OutDatedProducts"
    int LanguageIndex = 0;       // the language shown
    int LanguageCount = 0;       // entries of the language list
};

// The stored values; a number outside its control's range is brought into it (the photo width
// to its step), a language index outside the list to the language shown, and a placement with
// none or several set to the first one set in the dialog's order, else integrated.
TSettingsValues ReadSettingsValues(const SettingsStore& store, const TSettingsContext& context);
// Writes every value; exactly one placement and one basket target are set.
void WriteSettingsValues(SettingsStore& store, const TSettingsValues& values);

// The basket target stored ("UseCPQ" before "UseOSP", else "UseOLS").
ShopTarget ReadShopTarget(const SettingsStore& store);
// The basket target a user's hand-overs go to and the basket captions name: the one chosen for
// an internal user; the public shop for every other user, who is offered no choice and whose
// hand-overs never go to the internal shop or cart, whatever an earlier profile stored.
ShopTarget UsersShopTarget(ShopTarget chosen, bool isInternalUser);

// The photo width as its spin edit holds it.
int FitMaxPhotoWidth(int width);

// The hints of the EMEA and world-wide range buttons: the country codes of the languages' site
// locales (entry 4, "xx_cc" or "xx-yy_cc"), sorted, without repeats, joined by "-"; EMEA takes the
// languages of sales region 0.
struct TRangeCountryHints {
    QString Emea;
    QString WorldWide;
};
TRangeCountryHints RangeCountryHints(const QStringList& siteLocales);

// What the dialog shows of its user-dependent parts; its layout fits their texts.
struct TSettingsLayout {
    bool ShopLinkVisible = false; // the basket target: internal users, basket button shown
    bool VrqCopyVisible = false;  // internal users
};
TSettingsLayout ComputeSettingsLayout(bool isInternalUser, bool basketButtonVisible);

// The language the main window shows after the dialog closed.
int LanguageAfterSettings(bool overwriteLanguage, int settingsIndex, int currentIndex);

} // namespace zembrix
