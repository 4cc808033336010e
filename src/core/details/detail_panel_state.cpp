/*
 * Turns the focused row, the search fields and the settings into the values the detail panel
 * shows. `ShowProductDetails` drives it: without a row it goes through `ShowNoProduct` and
 * `ShowTypedSearch`; with one it lets the customer keys adjust the ident texts, sets defaults,
 * lets the row's kind and then its status override them, and builds links, labels and title from
 * the result. That order matters, since later steps read what earlier ones left in the state.
 * Ident texts travel in a `TKeyWalk` and reach the state at the very end. The state outlives a
 * call, so a value that no step writes stays as the last call left it.
 */
#include "core/details/detail_panel_state.h"

#include "core/catalogue/ident_codes.h"
#include "core/details/copy_texts.h"
#include "core/details/rel_datasheet.h"
#include "core/text/string_routines.h"
#include "core/text/user_text.h"

namespace zembrix {

namespace {

const QString SixBlanks = QStringLiteral("      ");

// The standard button set of catalogue articles.
void ShowStandardButtons(DetailPanelState& s, const TDetailInputs& in) {
    TDetailControls& c = s.Controls;
    c.BtnDocumentation.Enabled = true;
    c.BtnDeliveryDate.Visible = true;
    c.BtnFiori.Visible = in.IsInternalUser;
    c.LabelSearchSP.Visible = false;
    for (TControlState* b : {&c.BtnDataSheet, &c.BtnCAD, &c.BtnCopyAll, &c.ButtonAdd2Kelmora,
                             &c.BtnAdd2Basket, &c.BtnSpareParts, &c.BtnUserManual})
        b->Enabled = true;
    c.ToolBarMain.Visible = true;
    c.QuickDatasheet.Visible = true;
}

// A predicate that was not set counts as a plain "no"; calling an empty `std::function` would
// throw.
bool Has(const std::function<bool(const QString&)>& list, const QString& partNo) {
    return list && list(partNo);
}

// The texts of the online-search menu items from the caption of `LabelSearchSP`.
void SetOnlineSearchCaptions(TDetailCaptions& captions, const QString& t, const QString& copyWord) {
    captions.CopyOnlineSearchFor = t + QStringLiteral(" -> ") + copyWord;
    captions.OutlookOnlineSearchFor = t + QStringLiteral(" -> Outlook");
    captions.FFOnlineSearchFor = t + QStringLiteral(" -> Firefox");
    captions.CHOnlineSearchFor = t + QStringLiteral(" -> Chrome");
    captions.IEOnlineSearchFor = t + QStringLiteral(" -> Internet Explorer");
}

// Lines of the search caption, one per search field.
QString SearchCaptionOf(const TDetailInputs& in, const QString& portalName, const QString& editID1,
                        const QString& editID2, bool editID2Visible) {
    QString caption =
        in.Texts.SearchFieldHint + QStringLiteral(" (") + portalName + QStringLiteral("):\n") + IsolateUserText(editID1);
    if (editID2Visible)
        caption += u'\n' + IsolateUserText(editID2);
    return caption;
}

// Item -1 with the legend text means that no key is chosen. The changed flag tells the panel to
// set the combo, so it has to be raised together with the new value.
void ResetKeyChoice(DetailPanelState& s, const TDetailInputs& in) {
    s.KeyChoice = TKeyChoiceState{-1, in.Texts.KeyLegend, DetailColours::White};
    s.KeyChoiceChanged = true;
}

// The customer-key walk: the first key of the row's part number that is accepted chooses the
// combo's item. With KeepKeySelection the combo's own item stays when it is a key of this row.
struct TKeyWalk {
    // Working copies of the search fields, starting with what the user typed. Links and captions
    // are built from these copies; the two flags decide whether they are also written back to the
    // fields at the end of `ShowProductDetails`.
    QString EditID1, EditID2, EditX;
    bool WriteIdents = false;
    bool WriteX = false;
};

// Takes the walk by value and returns the adjusted copy. It runs after `LabelPartNo` got its
// default, because it may replace that text. Unless the selection is to be kept, the combo first
// falls back to the legend, so a row without an accepted key shows no key.
TKeyWalk WalkCustomerKeys(DetailPanelState& s, const TDetailInputs& in, const TProductNodeData& row,
                          TKeyWalk walk) {
    if (!in.KeepKeySelection)
        ResetKeyChoice(s, in);
    const std::vector<TAddSearchKey> noKeys;
    const std::vector<TAddSearchKey>& keys = in.Keys ? in.Keys->Keys() : noKeys;
    // With KeepKeySelection the combo's own item stays chosen when it is a key of this row; an
    // item of another part number gives way to the accepted key, and without an item (-1) the
    // combo keeps its text.
    const int comboIndex = s.KeyChoice.ItemIndex;
    // The combo's index may come from an earlier, longer key list, so it is checked against the
    // present one before it is used.
    const bool comboHasItem = comboIndex >= 0 && size_t(comboIndex) < keys.size();
    // Sets the combo for the accepted key and returns the key whose data counts. Example with
    // KeepKeySelection, the combo on item 4 and key 7 accepted: if key 4 has the row's part
    // number, item 4 stays and key 4 is returned; otherwise the combo moves to item 7. With the
    // combo at -1, it stays at -1 and key 7 is returned.
    const auto choose = [&](size_t accepted) -> const TAddSearchKey& {
        s.KeyChoiceChanged = true;
        s.KeyChoice.Colour = in.KeyLegendColour;
        if (in.KeepKeySelection && !comboHasItem) {
            s.KeyChoice.ItemIndex = -1;
            return keys[accepted];
        }
        // Indexing with `comboIndex` is within range here: the branch above has returned when the
        // selection is kept but there is no valid item, and without KeepKeySelection the condition
        // stops before the access.
        const size_t shown = in.KeepKeySelection && keys[size_t(comboIndex)].PartNo == row.PartNo
                                 ? size_t(comboIndex)
                                 : accepted;
        s.KeyChoice.ItemIndex = int(shown);
        s.KeyChoice.Text = keys[shown].CustomerKey;
        return keys[shown];
    };
    // These three kinds are matched by ident codes, so several keys of one part number can be told
    // apart. For other kinds the first key of the part number is taken without a comparison, and
    // its first ident text supplies the stroke.
    const bool identKind = row.Kind == u"T" || row.Kind == u"F" || row.Kind == u"X";
    for (size_t i = 0; i < keys.size(); ++i) {
        const TAddSearchKey& key = keys[i];
        if (key.PartNo != row.PartNo)
            continue;
        if (identKind) {
            s.LabelPartNo = GetDisplayPartNo(row, in.Groups.Captions, in.Links.CustomerKeys);
            // The search field is upper case: a key typed in lower case is the same key.
            const bool accepted = key.Ident1.toUpper() == walk.EditID1.toUpper() &&
                                  (key.Ident2.isEmpty() || key.Ident2.toUpper() == walk.EditID2.toUpper());
            // A key with other ident codes does not end the search, as a later key of the same
            // part number may still match. A key without a second ident code is accepted whatever
            // the second field holds.
            if (!accepted)
                continue;
            choose(i);
            // The customer's own key replaces the part number shown only in fast type mode and for
            // a key with a single ident code; otherwise the display text set above stays.
            if (key.Ident2.isEmpty() && in.FastTypeMode)
                s.LabelPartNo = key.CustomerKey;
            return walk;
        }
        walk.EditX = GetStrokeFromTypeCode(choose(i).Ident1);
        walk.WriteX = true;
        return walk;
    }
    // Reached when no key was accepted. If the selection is kept, the search fields follow the
    // row: its type code goes into the first one and the others become empty. Otherwise both write
    // flags stay false and the user's texts are left alone.
    if (in.KeepKeySelection) {
        walk.EditID1 = row.TypeCode;
        walk.EditID2.clear();
        walk.EditX.clear();
        walk.WriteIdents = true;
        walk.WriteX = true;
    }
    return walk;
}

// The additional-information labels of no product: empty, shown for the columns loaded.
void ShowNoProductAddInfo(DetailPanelState& s, const TDetailInputs& in) {
    // The first four labels share the panel's colour and the rest are white, so `PanelColour` must
    // be final before this runs. Without an additional-information table each label is hidden.
    for (size_t n = 0; n < s.AddInfo.size(); ++n) {
        TAddInfoLabelState& label = s.AddInfo[n];
        label.Shown = in.AddInfo && in.AddInfo->Columns[n].Shown;
        label.Text.clear();
        label.Helper.clear();
        label.Colour = n >= 4 ? DetailColours::White : s.PanelColour;
    }
}

// Serves both a missing row and an unknown product key. `EditID2Visible` is left to the callers
// because they need opposite values: `ShowProductDetails` shows the second field,
// `ShowProductKeyNotFound` hides it.
void ShowNoProduct(DetailPanelState& s, const TDetailInputs& in) {
    if (in.KeyPanelShown)
        ResetKeyChoice(s, in);
    TDetailControls& c = s.Controls;
    c.BtnDocumentation.Enabled = false;
    c.BtnDeliveryDate.Visible = false;
    c.LabelSearchSP.Visible = true;
    for (TControlState* b : {&c.BtnDataSheet, &c.BtnCAD, &c.BtnCopyAll, &c.ButtonAdd2Kelmora,
                             &c.BtnAdd2Basket, &c.BtnSpareParts, &c.BtnUserManual})
        b->Enabled = false;
    for (TControlState* v : {&c.ToolBarMain, &c.QuickDatasheet, &c.BtnFiori, &c.ToolBarRelDataSheet,
                             &c.BtnConfigure, &c.BtnTovrane, &c.BtnCheckConfiguration, &c.LabelStar,
                             &c.LabelStarVoll, &c.LnkLabelFilter9, &c.LabelStar3, &c.PanelOutdatedProducts})
        v->Visible = false;
    // Also drops an order id found earlier, since `OrderId()` reads it from this image and
    // caption. A link built after this point gets an empty order id.
    s.TovraneImageIndex = -1;
    s.TovraneCaption.clear();
    s.Ident.XLengthVisible = false;
    s.LabelAddMessage.clear();
    s.LabelAddMessageLink.clear();
    s.PanelColour = DetailColours::NoProduct;
    s.Ident.EditIDColour = DetailColours::NoProduct;
    s.LabelDESCRIPTION.clear();
    s.LabelTypeCode.clear();
    s.LabelPartNo.clear();
    s.Captions.WindowTitle = NoProductWindowTitle(in.Texts.WindowTitleSuffix);
    // `ShowNoProductSearchTexts` relies on this flag: it does nothing while a product is shown.
    s.HasProduct = false;
    s.PartNo.clear();
    s.Kind.clear();
    ShowNoProductAddInfo(s, in);
}

// The online search of the text typed, which the details of no product offer.
void ShowTypedSearch(DetailPanelState& s, const TDetailInputs& in) {
    // The caption takes the typed text through `IsolateUserText`, as it stands between the
    // program's own words; the link is built from the raw text.
    const QString caption =
        in.Texts.SearchFor + QStringLiteral(" >") + IsolateUserText(in.EditID1) + QStringLiteral("< Online");
    s.Links.LabelSearchSP.Caption = caption;
    s.Links.LabelSearchSP.Link = BuildOnlineSearchLink(in.Links, in.EditID1);
    SetOnlineSearchCaptions(s.Captions, caption, in.Texts.CopyWord);
    s.Captions.SearchCaption =
        SearchCaptionOf(in, QStringLiteral("Support Portal"), in.EditID1, in.EditID2, true);
}

// `links` carries the order id the search left on the app-portal button.
void ShowByKind(DetailPanelState& s, const TDetailInputs& in, const TLinkContext& links,
                const TProductNodeData& row, TKeyWalk& walk) {
    // Controls keep their state from one product to the next, apart from the few
    // `ShowProductDetails` has just reset. The branches therefore write the "on" values as well as
    // the "off" ones; a control left out here would show what the previous product needed.
    TDetailControls& c = s.Controls;
    const bool relDatasheet = Has(in.HasRelDatasheet, row.PartNo);
    if (row.Kind == u"O") {
        c.PanelOutdatedProducts.Visible = true;
        s.Notice = TNoticeState{SixBlanks + in.Texts.OutdatedNotice + SixBlanks, in.Texts.OutdatedColour,
                                in.Texts.OutdatedFontColour};
        s.Links.LabelSearchSP.Link = BuildOutdatedDocumentsLink(links, row.PartNo);
        c.QuickDatasheet.Visible = false;
        c.BtnDocumentation.Enabled = true;
        c.BtnDeliveryDate.Visible = false;
        c.BtnFiori.Visible = false;
        c.LabelSearchSP.Visible = false;
        c.BtnDataSheet.Enabled = true;
        s.Links.LnkLabelDatasheet.Link = BuildDatasheetLink(links, row.PartNo, true);
        c.ToolBarRelDataSheet.Visible = false;
        c.BtnCAD.Enabled = true;
        c.BtnCopyAll.Enabled = false;
        c.ButtonAdd2Kelmora.Enabled = true;
        c.BtnAdd2Basket.Enabled = in.IsInternalUser;
        c.BtnSpareParts.Enabled = true;
        c.BtnUserManual.Enabled = true;
        c.ToolBarMain.Visible = true;
        c.MenuItemCADOnline.Enabled = in.EplanBasketVisible;
        c.BtnCompareMulti.Enabled = false;
        c.BtnCADCompare.Enabled = false;
    } else if (row.Kind == u"A") {
        c.BtnAccessories.Enabled = false;
        // A negative index means that the tree id belongs to no group; then the panel is neutral
        // and the notice has no caption and a white ground. For a known group the legend colour
        // serves twice, as the panel's colour and as the notice's font colour.
        const int group = AdditionalGroupIndex(row.TreeIds[0]);
        const quint32 legend = group >= 0 ? in.Groups.LegendColours[size_t(group)] : DetailColours::Neutral;
        s.PanelColour = legend;
        s.Notice =
            TNoticeState{SixBlanks + (group >= 0 ? in.Groups.Captions[size_t(group)] : QString()) + SixBlanks,
                         group >= 0 ? in.Groups.NoticeColours[size_t(group)] : DetailColours::White, legend};
        c.QuickDatasheet.Visible = false;
        c.PanelOutdatedProducts.Visible = true;
        s.Links.LabelSearchSP.Caption.clear();
        // Additional products bring their own links in the row, so these replace the ones built in
        // step 7. A button is enabled only if its field has text.
        c.BtnDataSheet.Enabled = !row.DatasheetLink.isEmpty();
        s.Links.LnkLabelDatasheet.Link = row.DatasheetLink;
        c.BtnDocumentation.Enabled = !row.CatalogPdf.isEmpty();
        if (!row.CatalogPdf.isEmpty())
            s.Links.LnkLabelDocumentation.Link = row.CatalogPdf;
        // For this kind `SymbolId` holds the manual's link, not the id of a symbol.
        c.BtnUserManual.Enabled = !row.SymbolId.isEmpty();
        if (!row.SymbolId.isEmpty())
            s.Links.LnkLabelManual.Link = row.SymbolId;
        // Here `PictureId` is a link as well, and its file name replaces the group caption in the
        // notice. This has to come after the notice was filled above; the colours set there stay.
        if (!row.PictureId.isEmpty()) {
            s.Links.LabelSearchSP.Link = row.PictureId;
            s.Notice.Text = FileNameFromPath(row.PictureId);
        } else {
            s.Links.LabelSearchSP.Link = BuildOnlineSearchLink(links, walk.EditID1);
        }
        c.BtnDeliveryDate.Visible = false;
        c.BtnFiori.Visible = false;
        c.LabelSearchSP.Visible = false;
        c.BtnCAD.Enabled = false;
        c.BtnCopyAll.Enabled = false;
        c.ButtonAdd2Kelmora.Enabled = true;
        c.BtnAdd2Basket.Enabled = in.IsInternalUser;
        c.ToolBarRelDataSheet.Visible = false;
        c.BtnSpareParts.Enabled = false;
        c.ToolBarMain.Visible = true;
    } else if (row.Kind == u"F") {
        // Showing `BtnConfigure` has a later effect: `ShowProductDetails` hides `LabelStar3` for a
        // product that has this button.
        s.PanelColour = DetailColours::Configurable;
        c.BtnConfigure.Visible = true;
        c.BtnCheckConfiguration.Visible = true;
        ShowStandardButtons(s, in);
        c.ToolBarRelDataSheet.Visible = false;
        // Replaces the support-portal link of step 7, which was built without ident codes. The
        // second code is passed only while its field is shown, so `EditID2Visible` must be set
        // before this function is called.
        s.Links.LnkLabelManual.Link = BuildSupportPortalLink(
            links, row.PartNo, walk.EditID1, s.Ident.EditID2Visible ? walk.EditID2 : QString());
    } else if (row.Kind == u"X") {
        s.PanelColour = DetailColours::Stroke;
        s.Ident.LabelX = in.Texts.StrokeCaption;
        s.Ident.XLengthVisible = true;
        // The stroke is written into the type code and then read back from the result, so the
        // field shows the stroke the type really carries. The title, the product page and the
        // KORVA link read `LabelTypeCode` later and get the type with the stroke.
        s.LabelTypeCode = TypeWithStroke(row.TypeCode, walk.EditX);
        walk.EditX = GetStrokeFromTypeCode(s.LabelTypeCode);
        walk.WriteX = true;
        ShowStandardButtons(s, in);
        c.ToolBarRelDataSheet.Visible = relDatasheet;
    } else {
        // Enables again the three entries that the branch for outdated products may have switched
        // off for an earlier row.
        c.MenuItemCADOnline.Enabled = true;
        c.BtnCompareMulti.Enabled = true;
        c.BtnCADCompare.Enabled = true;
        ShowStandardButtons(s, in);
        c.ToolBarRelDataSheet.Visible = relDatasheet;
    }
}

void ShowAddInfo(DetailPanelState& s, const TDetailInputs& in, const TProductNodeData& row) {
    for (size_t n = 0; n < s.AddInfo.size(); ++n) {
        TAddInfoLabelState& label = s.AddInfo[n];
        const TAddInfoColumn* column = in.AddInfo ? &in.AddInfo->Columns[n] : nullptr;
        label.Shown = column && column->Shown;
        if (!label.Shown)
            continue;
        const QString& v = row.AddInfo[n];
        const quint32 plain = n >= 4 ? DetailColours::White : s.PanelColour;
        // A column's own colour is used only if it is not white and the value differs from the
        // column's `EmptyValue`. Otherwise the first four labels take the panel's colour and the
        // others white, which is why this runs after kind and status have settled `PanelColour`.
        label.Colour =
            column->Color == DetailColours::White || v == column->EmptyValue ? plain : column->Color;
        label.Helper = v;
        label.Text = column->Caption + u' ' + v;
    }
}

void ShowCopyCodeCaptions(DetailPanelState& s, const TDetailInputs& in, const QString& editID1,
                          const QString& editID2) {
    const QString& copy = in.Texts.CopyWord;
    // With the copy word "Copy" and the ident codes A and B, the match-code caption reads "Copy:
    // 'A|B'" and the ID1 caption "Copy: 'A' 'B'". The first adds B while the second field is
    // shown, the second whenever B is not empty, shown or not.
    if (in.IsInternalUser)
        s.Captions.CopyID1MatchCode = copy + QStringLiteral(": '") + IsolateUserText(editID1) +
                                      (s.Ident.EditID2Visible ? u'|' + IsolateUserText(editID2) : QString()) +
                                      u'\'';
    s.Captions.ID1CopyCode = CopyPreview(copy, editID1);
    if (!editID2.isEmpty())
        s.Captions.ID1CopyCode += QStringLiteral(" '") + IsolateUserText(editID2) + u'\'';
}

} // namespace

QString NoProductWindowTitle(const QString& titleSuffix) {
    return QStringLiteral("Zembrix") + titleSuffix;
}

QString ProductWindowTitle(const DetailPanelState& s, const QString& titleSuffix,
                           const QString* addInfo4Line) {
    QString title =
        s.LabelPartNo + QStringLiteral(" - ") + s.LabelTypeCode + QStringLiteral("  ") + s.LabelDESCRIPTION;
    // Index 3 is column 4, the one label whose text `addInfo4Line` can replace. The label texts
    // must be filled before, so `ShowAddInfo` runs first. The two separating blanks are added even
    // for an empty text.
    for (size_t n = 0; n < 4; ++n)
        title +=
            QStringLiteral("  ") + (n == 3 && addInfo4Line ? OneLineTitle(*addInfo4Line) : s.AddInfo[n].Text);
    return title + titleSuffix;
}

QString DeliveryDateCaption(const TDetailTexts& texts, const QString& customerNumber) {
    // The customer number takes precedence over the country. With "Shipping date" and the country
    // "Austria" but no number, the caption is "Shipping date [Austria]".
    if (!customerNumber.isEmpty())
        return texts.ShippingDate + QStringLiteral("  \U0001F4B2") + customerNumber + QStringLiteral("  ");
    return texts.ShippingDate + QStringLiteral(" [") + texts.CountryName + u']';
}

void ShowProductDetails(DetailPanelState& s, const TDetailInputs& in) {
    TDetailControls& c = s.Controls;
    const TLinkContext& links0 = in.Links;
    c.BtnAccessories.Enabled = false;
    // An unset text tells the search panel to leave its field alone. Clearing the three here keeps
    // a text from the last call from being written again; they are set anew only at the end, if
    // the key walk asks for it.
    s.Ident.EditID1.reset();
    s.Ident.EditID2.reset();
    s.Ident.EditX.reset();
    s.KeyChoiceChanged = false;
    TKeyWalk walk{in.EditID1, in.EditID2, in.EditX};

    if (!in.Row) {
        ShowNoProduct(s, in);
        s.Ident.EditID2Visible = true;
        ShowTypedSearch(s, in);
    } else {
        const TProductNodeData& row = *in.Row;
        s.HasProduct = true;
        s.PartNo = row.PartNo;
        s.Kind = row.Kind;
        // Step 3: the message and the part number shown.
        // The message and its link are this product's only: another product's link is not kept.
        s.LabelAddMessage.clear();
        s.LabelAddMessageLink.clear();
        if (in.AddInfo && in.AddInfo->HasAddMessages)
            s.LabelAddMessage = in.AddInfo->GetAddInfoValue(row.PartNo, 0, &s.LabelAddMessageLink);
        // The default text; the key walk below may put a customer key or another display text in
        // its place, so the two must stay in this order.
        s.LabelPartNo = GetShownPartNo(row.PartNo, row.TreeIds[0], in.Groups.Captions);
        if (in.KeyPanelShown)
            walk = WalkCustomerKeys(s, in, row, walk);
        // Step 5 and 6: identity.
        s.EditNo = row.PackingUnit;
        s.EditNoColour = row.PackingUnit == u"1" ? DetailColours::White : DetailColours::NoProduct;
        c.BtnAccessories.Enabled = !row.AccessoryLinks.isEmpty();
        s.LabelTypeCode = row.TypeCode;
        s.ConfigureButtonsTop = 72;
        s.LabelDESCRIPTION = row.Designation;
        // The neutral colour is only a start: the kind may replace it, and after that the status.
        s.PanelColour = DetailColours::Neutral;
        // The second field belongs to the products whose ident codes take two lines.
        s.Ident.EditID2Visible = Has(in.HasTwoLineIdentCodes, row.PartNo);
        s.Ident.EditIDColour = DetailColours::White;
        for (TControlState* v : {&c.BtnConfigure, &c.BtnCheckConfiguration, &c.LabelStar, &c.LnkLabelFilter9,
                                 &c.PanelOutdatedProducts})
            v->Visible = false;
        s.Ident.XLengthVisible = false;

        // Step 7: the first links. The order id of the search is shown on the app-portal button.
        TLinkContext links = links0;
        links.OrderId = s.OrderId();
        const bool outdated = row.Kind == u"O";
        s.Links.LnkLabelDocumentation.Link = BuildDocumentationLink(links, row.PartNo, outdated);
        s.Links.LnkLabelDatasheet.Link = BuildDatasheetLink(links, row.PartNo, outdated);
        TRelDatasheetRef ref;
        s.Links.LnkLabelRelDatasheet.Link =
            BuildRelDatasheetLink(links, row.PartNo, walk.EditID1, false, &ref);
        // The builder fills `ref` with the related product. If it found none, both texts become
        // empty, so a type code is not shown without its part number.
        if (row.PartNo == QLatin1String(RelDatasheetFamilyPartNo)) {
            s.Links.LnkLabelRelDatasheet.HelpKeyword = ref.PartNo.isEmpty() ? QString() : ref.TypeCode;
            s.Links.LnkLabelRelDatasheet.Hint = ref.PartNo;
        }
        s.Links.LnkLabelManual.Link = BuildSupportPortalLink(links, row.PartNo, QString(), QString());

        // Step 8 to 11: by kind and status, the app-portal button and the marks.
        ShowByKind(s, in, links, row, walk);
        // Placed after the kind so that the core-range colour wins: a row of kind "X" with status
        // "A" ends up with `CoreRange`, not `Stroke`. `LabelStar` set here also decides about the
        // two other star labels below.
        if (row.Status == u"A") {
            s.PanelColour = DetailColours::CoreRange;
            c.LabelStar.Visible = true;
        }
        // Removes the mark of a previous app-portal product but keeps an order id, which has a
        // different caption. With the caption empty the image goes back to -1, and the button is
        // hidden unless this product sets the mark again.
        if (s.TovraneCaption == u"Tovrane")
            s.TovraneCaption.clear();
        if (s.TovraneCaption.isEmpty())
            s.TovraneImageIndex = -1;
        if (Has(in.IsAppPortalPartNo, row.PartNo)) {
            s.TovraneImageIndex = 0;
            s.TovraneCaption = QStringLiteral("Tovrane");
        }
        c.BtnTovrane.Visible = s.TovraneImageIndex >= 0;
        // Read a second time because the app-portal mark may just have replaced the order id. With
        // id 123 in the caption and an app-portal product, the image is now 0 and `OrderId()` is
        // empty for the links that follow.
        links.OrderId = s.OrderId();
        c.LabelStarVoll.Visible = c.LabelStar.Visible;
        // The ninth list has index 8. The label was hidden further up, so it stays hidden when
        // hints are off.
        if (in.Filter9ShowsHints)
            c.LnkLabelFilter9.Visible = row.InFilterList[8];
        c.LabelStar3.Visible = c.LabelStar.Visible && !c.BtnConfigure.Visible;

        // Step 13 to 15: the remaining links.
        s.Links.LnkLabelEPLAN.Link = BuildEplanLink(links, row.PartNo);
        s.Links.LnkLabelAccessories.Link = BuildAccessoriesLink(links, row.PartNo);
        s.Links.LabelPhoto.Link = BuildPhotoLink(links, row.PartNo);
        s.Links.LabelDrawing.Link = BuildDrawingLink(links, row.PartNo);
        s.Links.LabelSymbol.Link = BuildSymbolLink(links, row.PartNo);
        // The second ident code only while its field is shown, as the buttons and menus take it:
        // a hidden field may still hold the code of what was typed before.
        const TLinkProduct shown{s.LabelPartNo, walk.EditID1,
                                 s.Ident.EditID2Visible ? walk.EditID2 : QString(), walk.EditX, s.EditNo};
        s.Links.LnkLabelSpareParts.Link = BuildSparePartsLink(links, shown);
        // Uses the row's own part number, as `LabelPartNo` may hold a customer key by now.
        s.Links.LnkLabelCAD.Link = BuildCADLink(
            links, TLinkProduct{row.PartNo, walk.EditID1, walk.EditID2, walk.EditX, s.EditNo}, false);
        s.Links.LabelAdd2OnlineBasket.Link = BuildAdd2BasketLink(links, shown, in.Shop, false, s.ShopBase);
        s.ProductFinderBase = links.Language.WebBase + links.Language.LangPath + QStringLiteral("/c/-id_pim");
        // Collected this late on purpose: the key walk, the kind and the stroke have changed part
        // number, type and ident texts by now, and for outdated and additional products
        // `LabelSearchSP` has its new link.
        TProductPageInputs page;
        page.Row = &row;
        page.LabelPartNo = s.LabelPartNo;
        page.LabelTypeCode = s.LabelTypeCode;
        page.EditID1 = walk.EditID1;
        page.EditID2 = walk.EditID2;
        page.EditID2Visible = s.Ident.EditID2Visible;
        page.EditX = walk.EditX;
        page.XLengthVisible = s.Ident.XLengthVisible;
        page.MatchCodeOption = in.MatchCodeOption;
        page.KeyPanelShown = in.KeyPanelShown;
        page.KeyItemIndex = s.KeyChoice.ItemIndex;
        page.SearchSPLink = s.Links.LabelSearchSP.Link;
        if (const QString link = BuildProductPageLink(links, page); !link.isEmpty())
            s.Links.LabelSearch.Link = link;
        s.Links.LabelKORVA.Link = BuildKorvaLink(links, s.LabelTypeCode);
        c.CopyA4O.Visible = true;

        // Step 17 to 19: additional information, the title and the search captions.
        ShowAddInfo(s, in, row);
        s.Captions.WindowTitle = ProductWindowTitle(s, in.Texts.WindowTitleSuffix);
        s.Captions.SearchCaption =
            SearchCaptionOf(in, in.Texts.OlsCaption, walk.EditID1, walk.EditID2, s.Ident.EditID2Visible);
        const QString& caption = s.Captions.SearchCaption;
        s.Captions.CopySearch = caption + QStringLiteral(" -> ") + in.Texts.CopyWord;
        s.Captions.OutlookSearch = caption + QStringLiteral(" -> Outlook");
        // Entries 2 to 5 stand for Internet Explorer, Firefox, Chrome and Edge. A hidden menu
        // item's caption is not rebuilt; those for copying and Outlook are set without a check.
        if (in.SearchMenuVisible[2])
            s.Captions.IESearch = caption + QStringLiteral(" -> Internet Explorer");
        if (in.SearchMenuVisible[3])
            s.Captions.FFSearch = caption + QStringLiteral(" -> Firefox");
        if (in.SearchMenuVisible[4])
            s.Captions.CHSearch = caption + QStringLiteral(" -> Chrome");
        if (in.SearchMenuVisible[5])
            s.Captions.EDSearch = caption + QStringLiteral(" -> Edge");
    }

    // Step 21 and 22.
    ShowCopyCodeCaptions(s, in, walk.EditID1, walk.EditID2);
    s.Captions.DeliveryDate = DeliveryDateCaption(in.Texts, in.CustomerNumber);
    c.ImageKORVA.Visible = in.IsInternalUser;
    // The only place where ident texts are handed back to the search fields. A set but empty text
    // clears its field, unlike an unset one, so `EditID2` is written even when the walk has
    // emptied it.
    if (walk.WriteIdents) {
        s.Ident.EditID1 = walk.EditID1;
        s.Ident.EditID2 = walk.EditID2;
    }
    if (walk.WriteX)
        s.Ident.EditX = walk.EditX;
}

void ShowNoProductSearchTexts(DetailPanelState& s, const TDetailInputs& in) {
    if (s.HasProduct)
        return;
    ShowNoProductAddInfo(s, in);
    ShowTypedSearch(s, in);
}

// Image 1 is what makes `OrderId()` return the caption, so caption and image must change together.
// The id then lasts until a call without a product clears it, an app-portal product takes the
// button or another id is set.
void ShowOrderIdButton(DetailPanelState& s, const QString& orderId) {
    s.TovraneCaption = orderId;
    s.TovraneImageIndex = orderId.isEmpty() ? -1 : 1;
    s.Controls.BtnTovrane.Visible = !orderId.isEmpty();
}

void ShowProductKeyNotFound(DetailPanelState& s, const TDetailInputs& in, const TProductKeyLinks& links) {
    ShowNoProduct(s, in);
    // Must follow `ShowNoProduct`, which has just disabled this button along with the others.
    s.Controls.BtnSpareParts.Enabled = true;
    s.Ident.EditID2Visible = false;
    s.Ident.EditIDColour = DetailColours::KeyNotFound;
    s.PanelColour = DetailColours::White;
    // The labels were coloured with the no-product colour a moment ago; the panel is white now, so
    // they are coloured again to match it.
    for (size_t n = 0; n < s.AddInfo.size(); ++n)
        s.AddInfo[n].Colour = n >= 4 ? DetailColours::White : s.PanelColour;
    // Comes after `EditID2Visible` was set to false, so the support-portal link is built without a
    // second ident code.
    ShowProductKeyFound(s, in, links);
    s.Captions.SearchCaption = links.SearchButtonHint;
}

void ShowProductKeyFound(DetailPanelState& s, const TDetailInputs& in, const TProductKeyLinks& links) {
    s.Links.LabelSearchSP.Caption = links.SearchCaption;
    s.Links.LabelSearchSP.Link = links.SearchLink;
    s.Links.LnkLabelSpareParts.Link = links.SparePartsLink;
    s.Captions.CopyOnlineSearchFor = links.CopyCaption;
    s.Captions.OutlookOnlineSearchFor = links.OutlookCaption;
    s.Captions.FFOnlineSearchFor = links.FirefoxCaption;
    s.Captions.CHOnlineSearchFor = links.ChromeCaption;
    s.Captions.IEOnlineSearchFor = links.ExplorerCaption;
    // Without a part number there is nothing to build the support-portal link from, so the manual
    // link stays unchanged.
    if (!links.PartNo.isEmpty()) {
        TLinkContext context = in.Links;
        context.OrderId = s.OrderId();
        s.Links.LnkLabelManual.Link = BuildSupportPortalLink(context, links.PartNo, in.EditID1,
                                                             s.Ident.EditID2Visible ? in.EditID2 : QString());
    }
}

// Changes the label alone; `ProductWindowTitle` reads this label, so a title built afterwards
// contains the edited stroke.
void ShowStrokeEdited(DetailPanelState& s, const QString& typeWithStroke) {
    s.LabelTypeCode = typeWithStroke;
}

} // namespace zembrix
