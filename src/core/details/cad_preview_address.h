#pragma once
// The address and caption of the 3D preview of the shown product: the maker's preview page on
// the host of the site base address, with the part number and the ident codes (or the order id).
#include <QString>

namespace zembrix {

struct TCadPreviewInputs {
    QString WebBase;    // site base address; its scheme and host are the preview's
    QString SiteLocale; // "de_de"
    QString PartNo;     // the shown part number (a customer key already turned into its part number)
    QString ShownPartNo; // the label's caption, for the window caption
    QString OrderId;    // the order id the app-portal button carries; empty when it carries none
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString CampaignSuffixAmp; // "&zbcid=" + campaign id
};

struct TCadPreviewPage {
    QString Address;
    QString Caption;
};

// With an order id: "&id1=" and the order id; otherwise "&id1=" and "&id2=" with the ident codes
// ("&id2=" also for a hidden second code). Every value is percent-encoded as UTF-8.
TCadPreviewPage CadPreviewPage(const TCadPreviewInputs& in);

} // namespace zembrix
