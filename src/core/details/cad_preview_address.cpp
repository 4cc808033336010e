/*
 * Joins the details of the shown product into one preview address and one window caption; the two
 * take their branch together, so both speak of the order id or both of the ident codes.
 */
#include "core/details/cad_preview_address.h"

#include "core/services/url_coding.h"

#include <QUrl>

namespace zembrix {

TCadPreviewPage CadPreviewPage(const TCadPreviewInputs& in) {
    const QString host =
        QUrl(in.WebBase).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    const QString base = host + QStringLiteral("/eap/") + in.SiteLocale + QStringLiteral("/KXB3CAD2Preview/start.do?part=") +
                         UrlEncode(in.PartNo);
    TCadPreviewPage page;
    if (!in.OrderId.isEmpty()) {
        page.Address = base + QStringLiteral("&id1=") + UrlEncode(in.OrderId) + in.CampaignSuffixAmp;
        page.Caption = in.ShownPartNo + QStringLiteral(" | ") + in.OrderId;
    } else {
        page.Address = base + QStringLiteral("&id1=") + UrlEncode(in.EditID1) + QStringLiteral("&id2=") +
                       UrlEncode(in.EditID2) + in.CampaignSuffixAmp;
        // Unlike the address, the caption shows its values unencoded and omits a hidden second
        // code.
        page.Caption = in.ShownPartNo + QStringLiteral(" | ") + in.EditID1 +
                       (in.EditID2Visible ? QStringLiteral(" | ") + in.EditID2 : QString());
    }
    return page;
}

} // namespace zembrix
