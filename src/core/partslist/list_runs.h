#pragma once
// The list-wide online actions of the parts-list window, line by line: the configuration check
// of every configurable line with its remarks, the delivery-date question of every line, the
// hand-over of the whole list to the online basket, and the files the mass download writes.
// The window runs the loops (progress, Cancel, one line at a time); this computes each step.
#include "core/details/basket_hand_over.h"
#include "core/details/link_builders.h"
#include "core/details/local_archives.h"
#include "core/details/online_prices.h"
#include "core/partslist/parts_list_line.h"
#include "core/services/http_client.h"

#include <QList>
#include <QString>
#include <functional>

namespace zembrix {

class TOfflineConfiguratorServer;

// ---- Configuration check --------------------------------------------------------------------

// What an accepted silent check names: part number and the two ident codes (empty: missing).
struct TSilentCheckAnswer {
    QString PartNo; // "/Items/Item_Kavlo/MatNo"
    QString Code1;  // "/Items/Item_Kavlo/SAP_Configuration/OrderCode_01"
    QString Code2;  // "/Items/Item_Kavlo/SAP_Configuration/OrderCode_02"
};
TSilentCheckAnswer ReadSilentCheckAnswer(const QString& itemsXml);

// One configurable line's check on either road: true with the answer in `itemsXml` when the
// configuration is accepted, false when it is rejected; an error is raised.
using TLineConfigCheck = std::function<bool(const QString& partNo, const QString& code1, const QString& code2,
                                            QString& itemsXml)>;

// The online road: the silent check at `url` with the part number as head material number.
TLineConfigCheck OnlineLineConfigCheck(HttpTransport& transport, const QString& url);
// The offline road: the call XML built on the previous one (`callXml` keeps it), the server
// started anew, the configuration checked without dialogue.
TLineConfigCheck OfflineLineConfigCheck(TOfflineConfiguratorServer& server, QString& callXml,
                                        const QString& langPath);

// Checks a line of kind "F" (ident codes trimmed) and writes its remark: "Config. OK ", a new
// part number or new ident codes taken over with their remark, "Config. NOT OK" or
// "Server Error". A value the answer lacks leaves the line's value as it is. Other kinds keep
// an empty remark. True when the line was checked. A call the user cancelled in its wait box
// (EHttpCancelled) leaves the line without a remark and is raised.
bool CheckLineConfiguration(PartsListLine& line, const QString& kind, const TLineConfigCheck& check);

// ---- Delivery dates ---------------------------------------------------------------------------

// What the delivery dates read of the main window.
struct TDeliveryDateFields {
    int ZoomPosition = 0;      // `TrackBarZoom`
    bool CustNoShown = false;  // `CBCustNo`
    bool CountryShown = false; // `EditCountry`
};

// The width of "DelTime": the zoom position times 15 while the customer-number box is shown,
// else times 9.
int DeliveryDateColumnWidth(int zoomPosition, bool custNoShown);
// Whether line `index` (0-based) is asked without its price: never while the country field is
// shown; with the customer-number box from the 27th line on; otherwise from the 12th.
bool DeliveryDateSkipPrice(int index, bool countryShown, bool custNoShown);
// The question of a line: quantity, "PartNo", "ID1", "ID2", "Stroke".
TDeliveryDateQuery DeliveryDateQueryOfLine(const PartsListLine& line);

// ---- Basket hand-over ------------------------------------------------------------------------

// The OSP order entry takes at most this many lines.
inline constexpr int OspBasketLimit = 100;
QString OspLimitCaption(); // "More than 100 items in parts list"
QString OspLimitText();    // "Add to OSP only works with less than 100 items. ..."
QString RoundUpQuestionText(); // "Check below to roundup the quantity to fit the packaging unit"

// The dialog's title: for the CPQ cart "Transfer " + count + " positions to " + its caption +
// " basket of " + the user in upper case; otherwise `basketCaption` + ": " + the tab's name.
QString ListBasketTitle(const TShopChoice& shop, int lineCount, const QString& cpqCaption, const QString& userName,
                        const QString& basketCaption, const QString& tabName);
// The lines in list order, quantities rounded up to the packing unit only when `roundUp`.
QList<TBasketLine> ListBasketLines(const QList<PartsListLine>& lines, bool roundUp);

// ---- Mass download ----------------------------------------------------------------------------

enum TMassDownloadKind : int {
    MassDatasheet = 1,
    MassRelDatasheet = 2,
    MassPhoto = 4,
    MassLineDrawing = 8,
    MassSymbol = 16,
};
// The kinds of the menu item's Tag (1 to 7); none for another.
int MassDownloadKindsOfTag(int tag);

// One file of a line.
struct TMassDownloadItem {
    enum class Source { DatasheetArchive, PictureArchive, Online };
    Source From = Source::Online;
    QString Member;   // the archive member (archives)
    QString Url;      // the address (online)
    QString FileName; // the file's name in the folder, sanitised
};

// What the file names and addresses read besides the line.
struct TMassDownloadInputs {
    TLinkContext Links;
    bool DatasheetArchiveOpen = false;
    bool PictureArchiveOpen = false;
    std::function<QString(const QString& partNo)> PictureId;
    std::function<QString(const QString& partNo)> SymbolId;
    std::function<bool(const QString& partNo)> IsOutdated;
};

// The datasheet's name: ("CustPartNo" + " ") + "PartNo" + " " + "ID1" + " " + the site locale's
// first two characters in upper case + ".pdf", sanitised.
QString MassDatasheetName(const PartsListLine& line, const QString& siteLocale);
// The files of a line in the order datasheet, reliability datasheet, photo, line drawing,
// symbol. Every name is sanitised, so none reaches outside the folder.
QList<TMassDownloadItem> MassDownloadItems(const PartsListLine& line, int kinds, const TMassDownloadInputs& in);

// Writes one file into `folder` (ending with "/"): an archive member copied, an address
// downloaded; an existing file is replaced only by a complete one. Empty on success, else why;
// `cancelled` (when given) tells whether the user cancelled the download in its wait box.
QString SaveMassDownloadItem(const TMassDownloadItem& item, const QString& folder,
                             const LocalArchives& archives, HttpTransport& transport,
                             const QString& userAgent, bool* cancelled = nullptr);

} // namespace zembrix
