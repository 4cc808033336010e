/*
 * Supplies the export dialog's defaults and language table, and carries a TExportOptions to and
 * from the settings store. ReadExportOptions and WriteExportOptions use the same keys field by
 * field, so a new stored choice needs a line in both. The column list is stored by position as two
 * series, one for the checks and one for the column ids. SelItemsOnly and the workbook's list and
 * layout choices are not stored, so they have their defaults after reading.
 */
#include "core/partslist/export_options.h"

#include "core/partslist/parts_list_working_state.h"
#include "core/settings/value_table.h"

namespace zembrix {

// A number outside the enumeration also reaches the default and gives false.
bool HasLanguageLinks(int kind) {
    switch (TExportLinkKind(kind)) {
    case TExportLinkKind::Documentation:
    case TExportLinkKind::SupportPortal:
    case TExportLinkKind::Datasheet:
    case TExportLinkKind::Accessories:
    case TExportLinkKind::SpareParts:
    case TExportLinkKind::RelDatasheet:
        return true;
    default:
        return false;
    }
}

// Entry i exports column i, and the first five, ids 0 to 4, are checked.
std::array<TExportColumnEntry, ExportColumnCount> TExportOptions::DefaultColumns() {
    std::array<TExportColumnEntry, ExportColumnCount> columns{};
    for (int i = 0; i < ExportColumnCount; ++i)
        columns[i] = {i, i < 5};
    return columns;
}

// Looks at the link kinds only; pictures, QR codes and BasketLink do not count.
bool TExportOptions::AnyLink() const {
    for (bool on : Links)
        if (on)
            return true;
    return false;
}

// Saved choices and the defaults in TExportOptions refer to entries by position: the defaults 5,
// 6, 9 and 10 are ES, FR, IT and JP. Inserting or reordering entries would silently change the
// language of stored settings.
const std::array<TExportLanguage, 24>& ExportLanguages() {
    static const std::array<TExportLanguage, 24> languages{{
        {u"BG – българин\t", "bg/bg"},     {u"CS – Ceština\t", "cz/cs"},
        {u"DE – Deutsch\t", "de/de"},      {u"EN – English GB\t", "gb/en"},
        {u"EN – English US\t", "us/en"},   {u"ES – Español\t", "es/es"},
        {u"FR – Français\t", "fr/fr"},     {u"HR – Hrvatski\t", "hr/hr"},
        {u"HU – Magyar\t", "hu/hu"},       {u"IT – Italiano\t", "it/it"},
        {u"JP – 日本語\t", "jp/ja"},       {u"KO – 한국어\t", "kr/ko"},
        {u"LT – Lietuviškai\t", "lt/lt"},  {u"LV – Latviešu\t", "lv/lv"},
        {u"NL – Nederlands\t", "nl/nl"},   {u"PL – Polski\t", "pl/pl"},
        {u"PT – Português\t", "pt/pt"},    {u"RO – Românã\t", "ro/ro"},
        {u"RU – Русский\t", "ru/ru"},      {u"SK – Slovensky\t", "sk/sk"},
        {u"SL – Slovenščina\t", "si/sl"},  {u"TR – Türkçe\t", "tr/tr"},
        {u"ZH – 简体中文 CN\t", "cn/zh"},  {u"ZH – 繁體中文 TW\t", "tw/zh"},
    }};
    return languages;
}

namespace {
// Guards each table access: -1 or 24 gives entry 0, while 23 is the last valid index.
int LanguageIndexOrFirst(int itemIndex) {
    return itemIndex >= 0 && itemIndex < int(ExportLanguages().size()) ? itemIndex : 0;
}
} // namespace

QString ExportLanguageName(int itemIndex) {
    QString item = QString::fromUtf16(ExportLanguages()[LanguageIndexOrFirst(itemIndex)].Item);
    // Cuts the last character unseen, so each item in the table must end with exactly one TAB;
    // without it the name would lose a letter.
    item.chop(1);
    return item;
}

QString ExportLanguagePath(int itemIndex) {
    return QString::fromLatin1(ExportLanguages()[LanguageIndexOrFirst(itemIndex)].Path);
}

TExportOptions ReadExportOptions(const SettingsStore& store, const std::array<bool, ExportColumnCount>& columnEnabled) {
    TExportOptions o;
    o.Photo = ReadSetting(store, Setting::ExpPhoto);
    o.Drawing = ReadSetting(store, Setting::ExpDrw);
    o.Symbol = ReadSetting(store, Setting::ExpSym);
    o.AsLinks = ReadSetting(store, Setting::AsLinks);
    o.TypeLink = ReadSetting(store, Setting::TypeLink);
    o.QRCodeLinks = ReadSetting(store, Setting::QRCode);
    o.QRCodeType = ReadSetting(store, Setting::QRCodeType);
    o.QRCodePartNo = ReadSetting(store, Setting::QRCodePartNo);
    o.MultiLine = ReadSetting(store, Setting::MultiLine);
    o.QuickData = ReadSetting(store, Setting::QuickData);
    o.QuickDataSingleCell = ReadSetting(store, Setting::QuickDataSingleCell);
    o.WithTableHeader = ReadSetting(store, Setting::WithTableHeader);
    o.BasketLink = ReadSetting(store, Setting::CBBasketLink);
    o.WithLineNumbers = ReadSetting(store, Setting::WithLineNumbers);
    o.ColourCodes = ReadSetting(store, Setting::ColourCodes);
    const int itemIndexes[ExportLanguageCount] = {
        ReadSetting(store, Setting::AddLinkLanguageItemIndex1), ReadSetting(store, Setting::AddLinkLanguageItemIndex2),
        ReadSetting(store, Setting::AddLinkLanguageItemIndex3), ReadSetting(store, Setting::AddLinkLanguageItemIndex4)};
    // The check marks are stored under the numbers 1 to 4, while the array runs from 0 to 3. Item
    // indexes are brought into range here, so the options hold only valid ones.
    for (int m = 0; m < ExportLanguageCount; ++m)
        o.Languages[m] = {ReadSetting(store, Setting::AddLinkLanguage, m + 1), LanguageIndexOrFirst(itemIndexes[m])};
    const std::array<int, 20> order = ReadExportColumnOrder(store);
    for (int i = 0; i < ExportColumnCount; ++i) {
        // Used as an index into `columnEnabled`, so the order read must contain only ids from 0 to
        // 19.
        const int id = order[i];
        // Positions 0 to 4 default to checked; an entry without caption (a column not loaded)
        // stays unchecked whatever is stored.
        const bool stored = ReadSettingOr(store, Setting::Exp, i, i < 5);
        // The stored check belongs to the position, the enabled flag to the column: with column 7
        // at position 2, the check is read at 2 and the flag at 7. A check suppressed here is
        // saved as false if these options are written back.
        o.Columns[i] = {id, stored && columnEnabled[id]};
    }
    for (int k = 0; k < ExportLinkKindCount; ++k)
        o.Links[k] = ReadSetting(store, Setting::ExpL, k);
    return o;
}

void WriteExportOptions(SettingsStore& store, const TExportOptions& o) {
    WriteSetting(store, Setting::ExpPhoto, o.Photo);
    WriteSetting(store, Setting::ExpDrw, o.Drawing);
    WriteSetting(store, Setting::ExpSym, o.Symbol);
    WriteSetting(store, Setting::AsLinks, o.AsLinks);
    WriteSetting(store, Setting::TypeLink, o.TypeLink);
    WriteSetting(store, Setting::QRCode, o.QRCodeLinks);
    WriteSetting(store, Setting::QRCodeType, o.QRCodeType);
    WriteSetting(store, Setting::QRCodePartNo, o.QRCodePartNo);
    WriteSetting(store, Setting::MultiLine, o.MultiLine);
    WriteSetting(store, Setting::QuickData, o.QuickData);
    WriteSetting(store, Setting::QuickDataSingleCell, o.QuickDataSingleCell);
    WriteSetting(store, Setting::WithTableHeader, o.WithTableHeader);
    WriteSetting(store, Setting::CBBasketLink, o.BasketLink);
    WriteSetting(store, Setting::WithLineNumbers, o.WithLineNumbers);
    WriteSetting(store, Setting::ColourCodes, o.ColourCodes);
    for (int m = 0; m < ExportLanguageCount; ++m)
        WriteSetting(store, Setting::AddLinkLanguage, m + 1, o.Languages[m].Checked);
    // The item indexes have four separate keys instead of one numbered key, so changing
    // ExportLanguageCount means changing these lines and the array in ReadExportOptions.
    WriteSetting(store, Setting::AddLinkLanguageItemIndex1, o.Languages[0].ItemIndex);
    WriteSetting(store, Setting::AddLinkLanguageItemIndex2, o.Languages[1].ItemIndex);
    WriteSetting(store, Setting::AddLinkLanguageItemIndex3, o.Languages[2].ItemIndex);
    WriteSetting(store, Setting::AddLinkLanguageItemIndex4, o.Languages[3].ItemIndex);
    // Check and id of one entry must go out under the same position, since reading pairs them
    // again by it.
    for (int i = 0; i < ExportColumnCount; ++i) {
        WriteSetting(store, Setting::Exp, i, o.Columns[i].Checked);
        WriteSetting(store, Setting::SortExp, i, o.Columns[i].Id);
    }
    // The key number is the link kind's value, so renumbering TExportLinkKind would attach saved
    // checks to other kinds.
    for (int k = 0; k < ExportLinkKindCount; ++k)
        WriteSetting(store, Setting::ExpL, k, o.Links[k]);
}

} // namespace zembrix
