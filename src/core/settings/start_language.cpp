/*
 * Turns a Windows language abbreviation or a stored override into a language index with a default
 * product range, and an index into a campaign id. ChooseStartLanguage asks the store first and
 * falls back to LanguageFromAbbreviation, which runs the abbreviation down the Rules table. The
 * index it yields is also the key into CampaignIdTable and the number IsSpanishSupportLanguage
 * tests, so renumbering a language means changing all of these together. The tables are constant
 * and the functions keep no state between calls.
 */
#include "core/settings/start_language.h"

#include "core/settings/value_table.h"

#include "core/settings/program_strings.h"
#include "core/settings/settings_store.h"

#include <array>

namespace zembrix {

namespace {

// One row of the table below. The length of code selects the test, and -1 or 0 leaves what earlier
// rows set. The "EN" row changes neither value, so an English abbreviation without a row of its
// own keeps index 10 and range 4.
struct Rule {
    const char* code;            // two letters test the prefix, three the whole abbreviation
    int index;                   // -1: no change
    int range;                   // 0: no change
    const char* under = nullptr; // a two-letter test that must have held
};

// In order; a later hit overrides an earlier one. Rules with `under` run only when that
// two-letter test held.
// clang-format off
constexpr Rule Rules[] = {
    {"AR", 0, 4}, {"BG", 1, 4}, {"CA", 2, 4}, {"CS", 3, 4},
    {"DE", 4, 3}, {"DEA", 5, 3, "DE"}, {"DES", 6, 3, "DE"},
    {"DA", 7, 4},
    {"EN", -1, 0},
    {"ENA", 8, 10, "EN"}, {"ENC", 9, 7, "EN"}, {"ENG", 10, 4, "EN"}, {"ENI", 11, 4, "EN"}, {"ENN", 12, 6, "EN"},
    {"ENM", 13, 10, "EN"}, {"ENZ", 14, 10, "EN"}, {"ENP", 15, 10, "EN"}, {"ENE", 16, 10, "EN"},
    {"ENU", 17, 7, "EN"}, {"ENS", 18, 4, "EN"},
    {"MSB", 13, 10}, {"MSL", 13, 10},
    {"ES", 19, 4},
    {"ESS", 20, 9, "ES"}, {"ESL", 21, 9, "ES"}, {"ESO", 22, 9, "ES"}, {"ESM", 23, 9, "ES"}, {"ESR", 24, 9, "ES"},
    {"ET", 25, 4}, {"FA", 26, 4}, {"FI", 27, 4},
    {"FR", 28, 4}, {"FRB", 29, 4, "FR"}, {"FRL", 29, 4, "FR"}, {"FRC", 30, 4, "FR"}, {"FRS", 31, 3, "FR"},
    {"EL", 32, 4}, {"HR", 33, 4}, {"HU", 34, 4}, {"HE", 35, 4},
    {"IND", 36, 10},
    {"IT", 37, 4},
    {"JA", 38, 8}, {"JP", 38, 8},
    {"KO", 39, 8}, {"KR", 39, 8},
    {"LT", 40, 4}, {"LV", 41, 4},
    {"NL", 43, 4}, {"NLB", 44, 4, "NL"},
    {"NO", 45, 4},
    {"FP", 46, 10},
    {"PL", 47, 4},
    {"PT", 48, 9}, {"PTB", 48, 9, "PT"}, {"PTG", 49, 4, "PT"},
    {"RO", 50, 4}, {"RU", 51, 4}, {"SV", 52, 4}, {"SK", 53, 4}, {"SL", 54, 4},
    {"SR", 56, 4},
    {"SRN", 55, 4, "SR"}, {"SRQ", 42, 4, "SR"}, {"SRB", 55, 4, "SR"}, {"SRO", 55, 4, "SR"},
    {"SRS", 56, 4, "SR"}, {"SRP", 56, 4, "SR"}, {"SRL", 56, 4, "SR"}, {"SRM", 56, 4, "SR"},
    {"TH", 57, 10},
    {"TR", 58, 4}, {"UK", 59, 4},
    {"VI", 60, 10},
    {"CH", 61, 5}, {"CHS", 61, 5, "CH"}, {"CHT", 62, 5, "CH"},
    {"ZHH", 63, 5},
    {"ZHI", 64, 10},
};
// clang-format on

// One id per language 0..64; 0, 10 and 26 share one, and so do 42, 55 and 56.
constexpr std::array<const char*, 65> CampaignIdTable = {
    "3f9a1c7e20b4d861", "a41c09e7553b2f18", "c2e8714a9d06b3f5", "5d17e0a3c98b42f6", "9b0e4f71a2c3d586",
    "0c6a2e95f7d41b38", "e7d3b1094a5c2f86", "41f8c6a02e9d7b53", "b8a5d3f2017e4c69", "62e0f9b4c7a31d85",
    "3f9a1c7e20b4d861", "d45b8e2a1f6c0937", "1a7c3e9f5b2d4806", "f06d2b8c4e9a1375", "7e3a9c1d05f2b468",
    "2b9f4e6a8c1d3075", "8d1e5a3c7f0b9246", "c9f2a6e0b3d84157", "4a8d0c2e6f1b9735", "e15b7d9a3c0f2864",
    "6f2c8e0a4d9b1357", "a9e3c5f1072d8b46", "0d7b1f9e3a5c8264", "5e1a7c3f9b0d2486", "b2f6d0a8e4c19357",
    "79c1e3a5f0b2d846", "3f9a1c7e20b4d861", "d8b0f2e4a6c19735", "146e8a0c2f4b9d57", "f3a5c7e9b1d02468",
    "8c0e2a4f6b1d3957", "2e4a6c8f0b9d1357", "c7e9a1f3d5b02468", "5a7c9e1b3d0f2468", "e9b1d3f5a7c02468",
    "0f1b3d5e7a9c2468", "93d5f7a9c1e02468", "6b8d0f2a4c9e1357", "a3c5e7f9b1d02468", "1e3a5c7f9b0d2468",
    "d1f3a5c7e9b02468", "47a9c1e3f5b02468", "b6d8f0a2c4e13579", "f9b1d3a5c7e02468", "2c4e6a8f0b1d3579",
    "8f0b2d4a6c9e1357", "c5e7a9f1b3d02468", "3b5d7f9a1c0e2468", "e2a4c6f8b0d13579", "6d8f0a2c4e1b3579",
    "a7c9e1f3b5d02468", "0a2c4e6f8b1d3579", "d5f7a9c1e3b02468", "4c6e8a0f2b1d3579", "b0d2f4a6c8e13579",
    "b6d8f0a2c4e13579", "b6d8f0a2c4e13579", "f5a7c9e1b3d02468", "1c3e5a7f9b0d2468", "9e0a2c4f6b1d3578",
    "5b7d9f1a3c0e2468", "e4a6c8f0b2d13579", "7a9c1e3f5b0d2468", "c1e3a5f7b9d02468", "2f4a6c8e0b1d3579",
};

// Does not move a bad index to the nearest bound: -1 and an index past the end both become 6.
int ClampedIndex(int index) {
    return index >= 0 && index < LanguageCount ? index : 6;
}

} // namespace

// Case does not matter, and an empty or one-letter abbreviation matches no row, so the defaults of
// StartLanguage come back.
StartLanguage LanguageFromAbbreviation(const QString& abbreviation) {
    StartLanguage choice; // English (GB), range 4
    const QString three = abbreviation.toUpper();
    const QString two = three.left(2);
    // The loop does not stop at a hit, so a general row must stand before its refinements. "DEA"
    // first takes 4 and 3 from "DE", then 5 and 3 from its own row; in the opposite order it would
    // end as 4.
    for (const Rule& rule : Rules) {
        const QLatin1String code(rule.code);
        if (rule.under && two != QLatin1String(rule.under))
            continue;
        // The three-letter test compares the whole abbreviation, not its first three letters, so a
        // longer name can match only two-letter rows.
        const bool hit = code.size() == 2 ? two == code : three == code;
        if (!hit)
            continue;
        // Zero is a real index (the "AR" row), so only negative values mean no change; for the
        // range below, zero itself does.
        if (rule.index >= 0)
            choice.Index = rule.index;
        if (rule.range > 0)
            choice.DefaultProductRange = rule.range;
    }
    return choice;
}

StartLanguage ChooseStartLanguage(const SettingsStore& store, const QString& abbreviation) {
    // The override decides alone: the abbreviation is ignored and the range is fixed at 2. A
    // stored index of 30 gives 30 and 2, a stored -1 gives 6 and 2.
    if (ReadSetting(store, Setting::OverwriteLanguage2018_03))
        return {ClampedIndex(ReadSettingOr(store, Setting::OverwriteLanguageIndex, 6)), 2};
    return LanguageFromAbbreviation(abbreviation);
}

QString CampaignIdOf(int languageIndex) {
    // Indexes 65 and 66 are languages without an id, so they must be stopped here before they read
    // past the 65 entries.
    if (languageIndex < 0 || languageIndex >= int(CampaignIdTable.size()))
        return {};
    return QLatin1String(CampaignIdTable[std::size_t(languageIndex)]);
}

// Where there is no id, Id is empty but both suffixes still hold their parameter name, so only Id
// shows whether a campaign exists.
Campaign CampaignOf(int languageIndex) {
    const QString id = CampaignIdOf(languageIndex);
    return {id, QStringLiteral("?zbcid=") + id, QStringLiteral("&zbcid=") + id};
}

// These are the indexes the Rules table gives for "ESS", "ESL", "ESO" and "ESR"; 19 ("ES") and 23
// ("ESM") are left out.
bool IsSpanishSupportLanguage(int languageIndex) {
    return languageIndex == 20 || languageIndex == 21 || languageIndex == 22 || languageIndex == 24;
}

} // namespace zembrix
