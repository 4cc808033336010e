/*
 * Hands a basket of product lines over to a shop in one of two ways: as JSON posted to a cart
 * service, or as a local HTML page whose form sends the lines from the browser. BasketLinesOfRows
 * makes the lines and RoundedUpToPackingUnits can adjust their quantities. From there
 * BuildCpqBasketJson gives the body for PostCpqBasket, while BuildBasketPage gives the page that
 * SaveBasketPage writes to the place BasketPagePath names. Unusable input and failed writes or
 * transfers are thrown as exceptions, but an answer with an unwanted status comes back as a result
 * with its own texts.
 */
#include "core/details/basket_hand_over.h"

#include "core/platform/documents_folder.h"
#include "core/platform/file_writing.h"
#include "core/services/json_text.h"
#include "core/settings/language_fields.h"
#include "core/text/html_text.h"

#include <QRegularExpression>

namespace zembrix {

namespace {

// Accepts digits with an optional point and further digits, such as "12" or "1.5". An empty text,
// a sign, a decimal comma or a bare ".5" is refused.
bool IsPlainDecimal(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return decimal.match(text).hasMatch();
}

// The surrounding quotes are added here, so callers must pass the raw text and add none of their
// own.
QString JsonText(const QString& text) {
    return u'"' + EscapeString(text) + u'"';
}

// The maker's logo: a plain word mark drawn inline.
const char kLogo[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"28\" viewBox=\"0 0 120 28\">"
    "<rect width=\"120\" height=\"28\" rx=\"3\" fill=\"#0091DC\"/>"
    "<text x=\"60\" y=\"19\" font-family=\"Trebuchet MS, sans-serif\" font-size=\"15\" font-weight=\"bold\" "
    "fill=\"#FFFFFF\" text-anchor=\"middle\">KAVLO</text></svg>";

// A cart of 24 x 24 pixels: its outline and two wheels.
const char kCartIcon[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" "
    "fill=\"none\" "
    "stroke=\"currentColor\" stroke-width=\"2\"><path d=\"M1 2h4l2.7 12.4a2 2 0 0 0 2 1.6h8.6a2 2 0 0 0 "
    "2-1.6L22 "
    "6H6\"/><circle cx=\"9\" cy=\"20\" r=\"1.5\"/><circle cx=\"19\" cy=\"20\" r=\"1.5\"/></svg>";

// The class names top, page and table-header are the ones BuildBasketPage writes into its markup;
// a change to one has to be made in both places.
const char kStyle[] =
    "body{background:rgb(243,244,246);font-family:\"Trebuchet MS\",sans-serif;margin:0}"
    ".top{position:fixed;top:0;left:0;right:0;height:64px;background:#FFFFFF}"
    ".page{max-width:1200px;margin:96px auto 32px auto;padding:0 16px}"
    "table{border-collapse:collapse;width:100%;background:#FFFFFF}"
    "tr{height:48px;border-bottom:1px solid #E0E0E0}"
    "tr.table-header{font-weight:bold}"
    "td{padding:0 12px}"
    "button{display:flex;align-items:center;gap:8px;padding:8px 16px;border:none;background:#0091DC;"
    "color:#FFFFFF;font-size:16px;cursor:pointer}"
    "button:hover{background:#0079B8}button:active{background:#006299}"
    "button:disabled{background:#A0C8E0;cursor:default}";

} // namespace

// Rounds up by integer division: 7 with a unit of 5 gives (7 + 4) / 5 = 2 units, so 10, while 10
// stays 10 and 0 stays 0.
QString RoundUpToPackingUnit(const QString& quantity, const QString& packingUnit) {
    bool quantityOk = false, unitOk = false;
    const qint64 q = quantity.toLongLong(&quantityOk);
    const qint64 unit = packingUnit.toLongLong(&unitOk);
    // Whatever cannot be rounded is returned exactly as given, including a quantity such as "2.5"
    // and a unit of zero. A wrong quantity is thus not reported here; BuildCpqBasketJson does its
    // own check.
    if (!quantityOk || !unitOk || unit <= 0 || q < 0 || q > (qint64(1) << 53))
        return quantity;
    return QString::number((q + unit - 1) / unit * unit);
}

// The list is taken by value, so the caller's lines keep their quantities and only the returned
// copy is rounded.
QList<TBasketLine> RoundedUpToPackingUnits(QList<TBasketLine> lines) {
    for (TBasketLine& line : lines)
        line.Quantity = RoundUpToPackingUnit(line.Quantity, line.PackingUnit);
    return lines;
}

// Builds the whole body before anything is sent, so one bad line stops the entire basket instead
// of leaving a part of it transferred.
QByteArray BuildCpqBasketJson(const QString& user, const QString& description,
                              const QList<TBasketLine>& lines) {
    QStringList out{QStringLiteral("{\"userId\":") + JsonText(user) +
                    QStringLiteral(",\"Source\":\"Zembrix\"") + QStringLiteral(",\"Description\":") +
                    JsonText(description) + QStringLiteral(",\"items\":[")};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TBasketLine& line = lines.at(i);
        // An empty stroke is sent as 0, since the field is written for every line and needs a
        // number.
        const QString stroke = line.Stroke.isEmpty() ? QStringLiteral("0") : line.Stroke;
        // Quantity and stroke go into the JSON without quotes or escaping, so text that is not a
        // number would break the body or change its structure.
        if (!IsPlainDecimal(line.Quantity) || !IsPlainDecimal(stroke))
            throw EProgramError(
                QStringLiteral("Line %1 (%2): the quantity \"%3\" or the stroke \"%4\" is not a "
                               "number. Nothing was sent to the basket.")
                    .arg(i + 1)
                    .arg(line.PartNo, line.Quantity, line.Stroke));
        // The closing piece carries a comma for every line but the last, because JSON allows none
        // before the closing bracket.
        out << QStringLiteral("{") << QStringLiteral("\"materialNumber\":") + JsonText(line.PartNo) + u','
            << QStringLiteral("\"orderCode1\":") + JsonText(line.IdentCode1) + u','
            << QStringLiteral("\"orderCode2\":") + JsonText(line.IdentCode2) + u','
            << QStringLiteral("\"xstroke\":") + stroke + u','
            << QStringLiteral("\"quantity\":") + line.Quantity + u','
            << QStringLiteral("\"typeCode\":") + JsonText(line.TypeCode)
            << (i + 1 < lines.size() ? QStringLiteral("},") : QStringLiteral("}"));
    }
    out << QStringLiteral("]}");
    QString body;
    // Line breaks fall only between JSON tokens, where white space has no meaning, so they do not
    // alter the data.
    for (const QString& line : out)
        body += line + QStringLiteral("\r\n");
    return body.toUtf8();
}

// The fixed host is used only when the Chinese language and the public shop come together; either
// one alone still leads to ShopBase.
QString BasketFormAction(const TBasketPageTexts& texts) {
    if (texts.ChinaLanguage && texts.PublicShop)
        return QStringLiteral("https://www.") + QLatin1String(ChinaWebSiteHost) +
               QStringLiteral("/ols/addtobasket/wrap");
    return texts.ShopBase + QStringLiteral("/addtobasket/wrap");
}

// Writes the lines twice: as hidden form fields, which the button submits, and as a table for the
// user to read. Texts from outside pass through HtmlEscape before they enter the markup, and new
// ones must do the same.
QByteArray BuildBasketPage(const QString& description, const QList<TBasketLine>& lines,
                           const TBasketPageTexts& texts) {
    const auto cell = [](const QString& text) {
        return QStringLiteral("<td>") + HtmlEscape(text) + QStringLiteral("</td>");
    };
    QStringList out;
    out << QStringLiteral(
               "<html><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"><head>")
        << QStringLiteral("<title>") + HtmlEscape(texts.Title) + QStringLiteral("</title><style>")
        << QLatin1String(kStyle) << QStringLiteral("</style></head><body>");
    out << QStringLiteral("<div class=\"top\"></div><div class=\"page\">")
        << QStringLiteral("<a href=\"") + HtmlEscape(texts.WebSite) + QStringLiteral("\">") +
               QLatin1String(kLogo) + QStringLiteral("</a><div>");
    out << QStringLiteral("<div style=\"display: flex;\">")
        << QStringLiteral("<h2 style=\"width: 100%; margin-top:0px\">") + HtmlEscape(description) +
               QStringLiteral("</h2>")
        << QStringLiteral(
               "<div style=\"display: flex; justify-content: flex-end; margin-bottom: 32px; width: 100%\">");
    const QString action = HtmlEscape(BasketFormAction(texts));
    // Both branches give a browser the same form; they differ only by a blank after the equals
    // sign.
    out << (texts.ChinaLanguage
                ? QStringLiteral("<form method=\"GET\" action= \"") + action + QStringLiteral("\">")
                : QStringLiteral("<form method=\"GET\" action=\"") + action + QStringLiteral("\">"));
    out << QStringLiteral("<button id=\"addToBasket\" type=\"submit\" class=\"typo-icon\">")
        << QLatin1String(kCartIcon)
        << QStringLiteral("<span>") + HtmlEscape(texts.Title) + QStringLiteral("</span>")
        << QStringLiteral("</button>");
    // Field names carry the line number counted from 1, so the first line sends m_1, ic1_1, ic2_1,
    // q_1 and xm_1. As the form uses GET, these names and values travel in the address.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TBasketLine& line = lines.at(i);
        const QString n = QString::number(i + 1);
        const std::pair<const char*, QString> fields[] = {{"m", line.PartNo},
                                                          {"ic1", line.IdentCode1},
                                                          {"ic2", line.IdentCode2},
                                                          {"q", line.Quantity},
                                                          {"xm", line.Stroke}};
        // The three texts are filled in by a single arg call, so a value that itself contains "%1"
        // is not taken for a placeholder.
        for (const auto& [name, value] : fields)
            out << QStringLiteral("<input name=\"%1_%2\" value=\"%3\" type=\"hidden\">")
                       .arg(QLatin1String(name), n, HtmlEscape(value));
        out << QString();
    }
    out << QStringLiteral("<input name=\"zbcid\" value=\"") + HtmlEscape(texts.CampaignId) +
               QStringLiteral(" \" type=\"hidden\">")
        << QStringLiteral("</form>");
    // This closes the two divisions around the button; the two outer ones stay open until after
    // the table.
    out << QStringLiteral("</div></div><table border=\"0\"><tbody>")
        << QStringLiteral("<tr class=\"table-header\">");
    // The captions must keep the order of the cells written below: running number, quantity, part
    // number, type, designation and the two ident codes.
    for (const QString& caption :
         {QStringLiteral("No."), texts.QuantityHint, texts.PartNoCaption, texts.TypeCaption,
          texts.DesignationCaption, QStringLiteral("ID1"), QStringLiteral("ID2")})
        out << cell(caption);
    out << QStringLiteral("</tr>");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TBasketLine& line = lines.at(i);
        out << QStringLiteral("<tr>") << QStringLiteral("<td>") << QString::number(i + 1)
            << QStringLiteral("</td>");
        for (const QString& text :
             {line.Quantity, line.PartNo, line.TypeCode, line.Designation, line.IdentCode1, line.IdentCode2})
            out << cell(text);
        out << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div></div>")
        << QStringLiteral("</body>") << QStringLiteral("</html>");
    QString page;
    for (const QString& line : out)
        page += line + QStringLiteral("\r\n");
    // The byte order mark comes first so that the page is read as UTF-8 when opened from disk.
    return QByteArray("\xEF\xBB\xBF") + page.toUtf8();
}

void SaveBasketPage(const QString& path, const QByteArray& page) {
    QString error;
    if (!WriteFileReplacing(path, page, &error))
        throw EProgramError(error);
}

// The file name is fixed, so a new basket page saved there replaces the previous one. A folder
// that cannot be prepared ends in an exception, so no empty path is returned.
QString BasketPagePath(const QString& sharedTempFolder) {
    QString problem;
    const QString folder = PrepareDocumentsFolder(sharedTempFolder, &problem);
    if (folder.isEmpty())
        throw EProgramError(problem);
    return folder + QStringLiteral("Export.html");
}

QString CpqCartAddress(const QString& cpqBase) {
    QString base = cpqBase;
    // Trailing slashes are all removed, so a base with or without them gives the same address and
    // no doubled slash.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items");
}

// Sends the prepared body once, without a retry. The count serves only the success message and is
// not compared with the body, so the caller has to pass the number of lines it put in.
TCpqPostResult PostCpqBasket(HttpTransport& transport, const QString& cpqBase, const QString& agentText,
                             const QByteArray& body, int count, const QString& shopCaption,
                             const QString& user) {
    HttpRequest request;
    request.method = "POST";
    request.url = CpqCartAddress(cpqBase);
    request.headers = {{"User-Agent", agentText.toUtf8()},
                       {"Connection", "keep-alive"},
                       {"Content-Type", "application/json"},
                       {"CWA_STATELESS_CMDLN", "CPQConnect"}};
    request.body = body;
    request.maxBodyBytes = kLookupAnswerLimit;
    const QString failed =
        QStringLiteral("Transfer to ") + shopCaption + QStringLiteral(" shopping cart failed");
    HttpResponse response;
    try {
        response = transport.Exchange(request);
    } catch (const EHttpCancelled&) {
        // A cancelled exchange is passed on unchanged, so it does not reach the user as a failed
        // transfer.
        throw;
    } catch (const EHttpTransportError& e) {
        // No whole answer came (no connection, or one cut off): the transfer is reported as
        // failed, with what happened, and never as done.
        throw EHttpTransportError(failed + QStringLiteral(":\r\n") + e.Message() +
                                  QStringLiteral("\r\nUser name: ") + user);
    }
    TCpqPostResult result;
    // Only status 201, "Created", counts as done; even a 200 is reported as a failure.
    result.Success = response.status == 201;
    if (result.Success) {
        result.Caption =
            QStringLiteral("Transfer to ") + shopCaption + QStringLiteral(" shopping cart finished");
        result.Text = QString::number(count) + QStringLiteral(" position(s) successfully transferred to ") +
                      shopCaption + QStringLiteral(" basket of ") + user;
        return result;
    }
    QString base = cpqBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    result.Caption = failed;
    // The failure text names the service address, the reason and status of the answer and the
    // user, for example "Not Found 404" on its second line after the address.
    result.Text = base + QStringLiteral("/cpp/camosWebAPIService\r\n") + response.reasonPhrase + u' ' +
                  QString::number(response.status) + QStringLiteral("\r\nUser name: ") + user;
    return result;
}

// Keeps the order of the rows and leaves out null pointers and group rows, and with
// protectedAddProducts also rows of kind "A". Ident codes and stroke are not set here, so whoever
// needs them fills them in afterwards.
QList<TBasketLine> BasketLinesOfRows(const QList<const TProductNodeData*>& rows, bool protectedAddProducts) {
    QList<TBasketLine> lines;
    for (const TProductNodeData* row : rows) {
        if (!row || row->IsGroupRow || (protectedAddProducts && row->Kind == u"A"))
            continue;
        TBasketLine line;
        line.PartNo = row->PartNo;
        // A new line starts with one full packing unit, a quantity that RoundUpToPackingUnit
        // leaves at the same amount.
        line.Quantity = row->PackingUnit;
        line.TypeCode = row->TypeCode;
        line.Designation = row->Designation;
        line.PackingUnit = row->PackingUnit;
        lines.append(line);
    }
    return lines;
}

} // namespace zembrix
