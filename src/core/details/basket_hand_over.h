#pragma once
// Products handed to the maker's online basket: as JSON posted to the internal CPQ cart
// service, or as the local page "Export.html" whose button submits all of them to the shop.
// The main window's basket button and the parts-list window's hand-over build their lines and
// call these.
#include "core/catalogue/product_node_data.h"
#include "core/services/http_client.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zembrix {

// One product of a hand-over.
struct TBasketLine {
    QString PartNo;
    QString Quantity;
    QString TypeCode;
    QString Designation;
    QString IdentCode1;
    QString IdentCode2;
    QString PackingUnit;
    QString Stroke; // empty: none
};

// The quantity rounded up to a whole multiple of the packing unit, when both are whole numbers
// and the packing unit is positive; otherwise the quantity unchanged.
QString RoundUpToPackingUnit(const QString& quantity, const QString& packingUnit);

// The lines with their quantities rounded up to the packing unit (the parts-list window's
// choice; the main window's button never rounds).
QList<TBasketLine> RoundedUpToPackingUnits(QList<TBasketLine> lines);

// The CPQ cart service's request body, one element per line, each line ended by CR LF:
// {"userId":..,"Source":"Zembrix","Description":..,"items":[ {..},{..} ]}. Every text is
// escaped with `EscapeString`; quantity and stroke go as bare numbers (an empty stroke as 0)
// and must be plain decimals: otherwise EProgramError names the line and nothing is to be sent.
QByteArray BuildCpqBasketJson(const QString& user, const QString& description,
                              const QList<TBasketLine>& lines);

// The texts and addresses of the basket page.
struct TBasketPageTexts {
    QString Title;              // program string 25: page title and button text
    QString QuantityHint;       // program string 15
    QString PartNoCaption;      // result-list column 2
    QString TypeCaption;        // result-list column 1
    QString DesignationCaption; // result-list column 3
    QString ShopBase;           // the shop of the last basket link
    QString WebSite;            // the maker's public web site, the logo's link
    QString CampaignId;         // the tracking id "zbcid"
    bool ChinaLanguage = false; // the user interface is in the China language
    bool PublicShop = false;    // the public shop (OLS) is chosen
};

// The form's address: the shop base + "/addtobasket/wrap"; with the China language and the
// public shop the China web site's shop.
QString BasketFormAction(const TBasketPageTexts& texts);

// "Export.html": UTF-8 after the byte-order mark; the form with the hidden fields m_i, ic1_i,
// ic2_i, q_i, xm_i of each line (values as they are, HTML-escaped) and "zbcid", and the table
// of the lines. Every text is HTML-escaped.
QByteArray BuildBasketPage(const QString& description, const QList<TBasketLine>& lines,
                           const TBasketPageTexts& texts);

// Writes the page whole through a temporary file renamed over `path` (an older file is replaced
// only by a complete one; a link there is replaced, never followed). Raises EProgramError naming
// the file and the reason.
void SaveBasketPage(const QString& path, const QByteArray& page);

// Where the basket page goes: "Export.html" in the user's private folder inside the shared temp
// folder (never the shared folder itself, where another user could put a link or a file of that
// name first). Raises EProgramError when no private folder can be made.
QString BasketPagePath(const QString& sharedTempFolder);

// The path of the CPQ cart service below its base.
QString CpqCartAddress(const QString& cpqBase);

// What the CPQ post reports to the user.
struct TCpqPostResult {
    bool Success = false; // status 201
    QString Caption;
    QString Text;
};

// Posts the body with "User-Agent", "Connection: keep-alive", "Content-Type: application/json"
// and "CWA_STATELESS_CMDLN: CPQConnect". 201 is the one success. `shopCaption` is the caption
// of the CPQ shop choice, `user` the upper-case user name. An exchange that brings no whole
// answer raises EHttpTransportError whose text says that the transfer failed, why, and for
// whom; the user's Cancel in the wait box is raised as it came (EHttpCancelled).
TCpqPostResult PostCpqBasket(HttpTransport& transport, const QString& cpqBase, const QString& agentText,
                             const QByteArray& body, int count, const QString& shopCaption,
                             const QString& user);

// The lines of several selected rows in selection order: group rows left out, and rows of kind
// "A" while additional products are protected; each with its own part number and its packing
// unit as quantity.
QList<TBasketLine> BasketLinesOfRows(const QList<const TProductNodeData*>& rows, bool protectedAddProducts);

} // namespace zembrix
