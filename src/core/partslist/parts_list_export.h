#pragma once
// What the parts-list exports share: the context they read (links, products, captions, the
// quick datasheet), the product-page link of a line, the table of collected datasheet values
// and the texts a cell may hold.
#include "core/details/link_builders.h"
#include "core/details/quick_datasheet.h"
#include "core/partslist/export_options.h"
#include "core/partslist/parts_list_formats.h"
#include "core/partslist/parts_list_line.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace zembrix {

class TAddInfoTable;

struct TPartsListExportContext {
    TLinkContext Links; // web base and language path, campaign, file server, products, catalogue
    const TAddInfoTable* AddInfo = nullptr;
    TShopChoice Shop;
    PartsListCaptions ColumnCaptions; // the list view's column captions
    QString PhotoCaption, DrawingCaption, SymbolCaption; // `LabelPhoto`, `LabelDrawing`, `LabelSymbol`
    QString LinksCaption = QStringLiteral("Links");
    QString BasketCaption = QStringLiteral("Add to Online Basket");
    QString QuickDataCaption = QStringLiteral("data sheet values"); // `CB_QuickData`
    // The link kinds' captions as the dialog lists them, and the kinds' display texts in the
    // workbook (the caption without its "*" marks).
    std::array<QString, ExportLinkKindCount> LinkCaptions;
    std::array<QString, ExportLinkKindCount> LinkDisplayTexts;
    // The quick datasheet of a part number, its rows with the names as shown. Throws the
    // service's exception when the service fails.
    std::function<QList<TQuickDatasheetRow>(const QString& partNo)> QuickDatasheet;
};

// The product page of a line: with ident code 1 (and 2) as parameters, the configurator shown
// for a configurable product; a line with a stroke links ident code 1 alone. Every value is
// percent-encoded.
QString PrepareTypeSearch(const TLinkContext& c, const QString& partNo, const QString& id1, const QString& id2,
                          const QString& stroke, bool isConfigurable);

// The link of one link kind for a line. Documentation, support portal, datasheet, accessories,
// spare parts and reliability datasheet are built for `recordPartNo` in `langPath`; the other
// kinds for the line's own part number. Photo, symbol and drawing links need a product record
// (`hasRecord`). `shopBase` carries the basket's shop from one basket link to the next.
QString BuildExportLink(const TPartsListExportContext& context, int kind, const TLinkProduct& line,
                        const QString& recordPartNo, bool hasRecord, bool outdated, const QString& langPath,
                        QString& shopBase);

// The datasheet values of a list: feature names in the order first met, each line's values
// under its names. It grows with every new name.
class TQuickDataTable {
public:
    void Clear();
    // Files `value` under `name` for line n (1-based); a new name gets the next column.
    void StoreQuickDataValue(int line, const QString& name, const QString& value);
    int ColumnCount() const { return int(names_.size()); }
    const QString& Name(int column) const { return names_[column]; }
    QString Value(int line, int column) const;

private:
    QStringList names_;
    QHash<QString, int> columnOf_;
    QHash<int, QStringList> values_;
};

// Collects the first five rows with name and value of each line's datasheet. Lines with
// `include(n)` false are skipped (n is 1-based). Raises what the service raises.
void CollectQuickData(const PartsListContent& list, const std::function<bool(int line)>& include,
                      const std::function<QList<TQuickDatasheetRow>(const QString&)>& quickDatasheet,
                      TQuickDataTable& table);

// The additional-information column a (1..9) of a parts-list column id, 0 for other columns.
int AddInfoColumnOfId(int id);
// Whether line n (1-based) may show additional-information column a: values protected against
// copying show on the first ten lines only.
bool AddInfoAllowed(const TAddInfoTable* addInfo, int column, int line);

} // namespace zembrix
