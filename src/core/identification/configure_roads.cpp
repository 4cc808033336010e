/*
 * Takes the codes in the product panel to a configurator, offline or online, and brings the answer
 * back as the selected product, its ident codes and a configuration status. One entry opens the
 * configurator for the user, another checks the present codes without a dialog, and a third wraps
 * that check and reports what it changed. All of them reach the window through the steps object
 * and read the panel again after a search, because a search can change it. The offline paths share
 * the call XML in the context, each call serving as the template of the next.
 */
#include "core/identification/configure_roads.h"

#include "core/catalogue/ident_codes.h"
#include "core/catalogue/product_list.h"
#include "core/services/cpp_offline.h"
#include "core/services/material_info_lookup.h"
#include "core/services/mis_request_xml.h"
#include "core/services/order_id.h"
#include "core/services/xml_text.h"

namespace zembrix {

namespace {

// Leading zeros go, so that "000123" becomes "123" and can be compared with the panel's part
// number.
QString AnswerValue(const QString& answer, const QString& name) {
    return TrimLeadingZeros(MaterialInfoValue(answer, name));
}

// The word counts anywhere in the answer, in capitals only; an empty answer is no error and just
// yields empty values.
bool IsError(const QString& answer) { return answer.contains(QLatin1String("ERROR")); }

// What a configurator names in its answer; an empty field means that it named nothing there.
struct TItems {
    QString MatNo;
    QString Code1;
    QString Code2;
};

TItems ReadItems(const QString& itemsXml) {
    return {SelectNodeText(QStringLiteral("/Items/Item_Kavlo/MatNo"), itemsXml),
            SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_01"), itemsXml),
            SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_02"), itemsXml)};
}

// The codes come by value because they are cleaned and perhaps replaced before the call.
void ConfigureOffline(TConfigureContext& context, TConfigureSteps& steps, QString code1, QString code2) {
    steps.OfflineServer().Start();
    // The form with the hyphen goes first: "AB-...-C" becomes "AB-C", whereas removing the bare
    // dots first would leave "AB--C".
    code1.remove(QStringLiteral("...-"));
    code1.remove(QStringLiteral("..."));
    code1.remove(QStringLiteral("   "));
    const TConfigurePanelState panel = steps.Panel();
    QString head;
    // Only a code shorter than 15 characters after the cleaning is completed by the material info;
    // a longer one goes to the configurator as it is, without a head part number.
    if (panel.HasFocusedRow && code1.size() < 15) {
        head = panel.PartNo;
        // A number in the first field is not a type code, so the type shown in the label is asked
        // for instead.
        if (ReadsAsInteger(panel.EditID1))
            code1 = panel.LabelTypeCode;
        const QString answer = steps.RequestMaterialInfo(head, code1, code2, true);
        // On an error the head stays the panel's part number and the codes are dropped, so the
        // configurator starts from the product alone.
        if (IsError(answer)) {
            code1.clear();
            code2.clear();
        } else {
            head = AnswerValue(answer, QStringLiteral("Optimal"));
            code1 = AnswerValue(answer, QStringLiteral("Part1"));
            code2 = AnswerValue(answer, QStringLiteral("Part2"));
        }
    }
    context.OfflineCallXml = BuildOfflineCallXml(context.OfflineCallXml, head, code1, code2, context.LangPath);
    QString itemsXml;
    // A failed or abandoned run leaves the panel as it was; the call XML stays stored as the next
    // template.
    if (!steps.RunOfflineConfigurator(context.OfflineCallXml, itemsXml))
        return;
    const TItems items = ReadItems(itemsXml);
    if (items.Code1.isEmpty()) {
        steps.ShowInformation(QString(), NoConfigurationMessage());
        return;
    }
    // The product is changed before the codes are set, so that they are entered for the product
    // the configurator chose.
    if (!items.MatNo.isEmpty() && items.MatNo != steps.Panel().PartNo)
        steps.SearchProduct(items.MatNo, false, false);
    steps.SetIdentCodes(items.Code1, items.Code2);
    steps.UpdateConfigureButton();
    steps.ShowProductDetails();
    steps.SetConfigurationStatus(TConfigurationStatus::Confirmed);
}

void ConfigureOnline(TConfigureContext& context, TConfigureSteps& steps, QString code1, QString code2) {
    steps.ClearCadParameters();
    const QString answer = steps.RequestMaterialInfo(QString(), code1, code2, false);
    // An order id is passed on although the material info rejects it; other rejected codes are
    // dropped, leaving the configurator only the product.
    if (IsError(answer) && !IsOrderId(code1)) {
        code1.clear();
        code2.clear();
    }
    const QString partNo = steps.Panel().PartNo;
    QString productId = IsError(answer) ? QString() : AnswerValue(answer, QStringLiteral("Optimal"));
    if (productId.isEmpty())
        productId = partNo;
    TConfiguratorCall call;
    call.Address = context.WebBase + QStringLiteral("cfp/KavloCSL/KavloCSL");
    call.Parameters.ProductId = productId;
    call.Parameters.IdentCode1 = code1;
    call.Parameters.IdentCode2 = code2;
    // The locale is cut by position: "en_gb" gives the path "/cat/en_gb/", the language "EN" and
    // the country "GB".
    call.Parameters.KxbUrlBase = QStringLiteral("/cat/") + context.SiteLocale + u'/';
    call.Parameters.Language = context.SiteLocale.left(2).toUpper();
    call.Parameters.Country = context.SiteLocale.right(2).toUpper();
    call.Parameters.CallerId = QStringLiteral("BSK");
    const TConfiguratorOutcome outcome = steps.CallConfiguratorWindow(call);
    if (!outcome.Ok)
        return;
    const TConfiguratorResult& result = outcome.Result;
    if (result.Code1.isEmpty()) {
        steps.ShowInformation(QString(), NoConfigurationMessage());
        return;
    }
    // For another product the first code must find its row. If it does not, both codes go to the
    // ident code search as one text, "code1;code2", and no status is set here.
    if (result.ProductId != steps.Panel().PartNo) {
        if (steps.SearchProduct(result.Code1, false, false)) {
            steps.SetIdentCodes(result.Code1, result.Code2);
            steps.ShowProductDetails();
            steps.SetConfigurationStatus(TConfigurationStatus::Confirmed);
        } else {
            steps.ResolveIdentCodes(result.Code1 + u';' + result.Code2);
        }
        return;
    }
    steps.SetIdentCodes(result.Code1, result.Code2);
    steps.UpdateConfigureButton();
    // While the search key panel is open, the details are shown only if a key has this first code
    // and its search succeeds; codes and status are set either way.
    if (!steps.Panel().SearchKeyPanelVisible) {
        steps.ShowProductDetails();
    } else if (steps.HasSearchKeyWithIdent1(result.Code1) && steps.SearchProduct(result.Code1, true, true)) {
        steps.ShowProductDetails();
    }
    steps.SetConfigurationStatus(TConfigurationStatus::Confirmed);
}

} // namespace

QString NoConfigurationMessage() { return QStringLiteral("The configurator returned no configuration."); }

// Only the exact code is exchanged, and the result is never exchanged again, so a second call on
// the same code does no harm.
QString SubstituteOrderCode(const QString& code1) {
    return code1 == u"KMWG-EX" ? QStringLiteral("KMWG-R-B1-S+EX2") : code1;
}

// Country comes first in the language path, the reverse of the site locale: "gb/en" gives the
// country "gb" and the language "en".
QString BuildOfflineCallXml(const QString& templateXml, const QString& headMatNo, const QString& code1,
                            const QString& code2, const QString& langPath) {
    cpp_offline::TCallXmlBuilder builder = templateXml.isEmpty()
                                               ? cpp_offline::TCallXmlBuilder::Create()
                                               : cpp_offline::TCallXmlBuilder::CreateFromTemplate(templateXml);
    builder.HeadMatNo = headMatNo;
    builder.OrderCode1 = SubstituteOrderCode(code1);
    builder.OrderCode2 = code2;
    builder.Country = langPath.left(2);
    builder.LanguageGui = langPath.right(2);
    return PrettyPrintXml(builder.BuildXml());
}

// A visible second code wins, then the type label in place of a bare number, then the first code:
// "AB" and "C" give "AB|C" after the caption.
QString ConfigureButtonCaption(const QString& configureCaption, const TConfigurePanelState& panel) {
    if (panel.EditID2Visible && !panel.EditID2.isEmpty())
        return configureCaption + u' ' + panel.EditID1 + u'|' + panel.EditID2;
    if (ReadsAsInteger(panel.EditID1))
        return configureCaption + u' ' + panel.LabelTypeCode;
    return configureCaption + u' ' + panel.EditID1;
}

void BtnConfigureClick(TConfigureContext& context, TConfigureSteps& steps) {
    const TConfigurePanelState panel = steps.Panel();
    const QString code1 = SubstituteOrderCode(panel.EditID1);
    const QString code2 = panel.EditID2IfVisible();
    if (steps.OfflineSelected())
        ConfigureOffline(context, steps, code1, code2);
    else
        ConfigureOnline(context, steps, code1, code2);
}

// Rows of a kind other than "F" or "X" return early and keep the status they have.
void CheckConfigurationSilent(TConfigureContext& context, TConfigureSteps& steps) {
    const TConfigurePanelState panel = steps.Panel();
    if (!panel.HasFocusedRow || (panel.Kind != u"F" && panel.Kind != u"X"))
        return;
    QString code1;
    QString code2;
    // Kind "X" builds its code from the row's type and the stroke field, with no second code; kind
    // "F" takes the fields as entered.
    if (panel.Kind == u"X") {
        code1 = TypeWithStroke(panel.RowTypeCode, panel.EditX);
    } else {
        code1 = panel.EditID1.trimmed();
        code2 = panel.EditID2IfVisible().trimmed();
    }
    QString itemsXml;
    bool valid = false;
    if (steps.OfflineSelected()) {
        // The head part number is left empty, so the codes alone describe the product.
        context.OfflineCallXml = BuildOfflineCallXml(context.OfflineCallXml, QString(), code1, code2, context.LangPath);
        steps.OfflineServer().Start();
        valid = CheckOfflineConfiguration(steps.OfflineServer(), context.OfflineCallXml, itemsXml, false, false,
                                          false);
    } else {
        valid = steps.CallSilentCheck(code1, code2, itemsXml);
    }
    if (!valid) {
        steps.SetConfigurationStatus(TConfigurationStatus::NotValid);
        return;
    }
    // A confirmation replaces the product and the codes only by what it names.
    const TItems items = ReadItems(itemsXml);
    if (!items.MatNo.isEmpty() && items.MatNo != panel.RowPartNo) {
        steps.SearchProduct(items.MatNo, false, false);
        steps.ShowProductDetails();
    }
    // Read again because the search may have refilled the fields; a code that the answer leaves
    // out keeps the field's present text, so "A" and nothing beside a field "B" set "A" and "B".
    const TConfigurePanelState now = steps.Panel();
    if (!items.Code1.isEmpty() || !items.Code2.isEmpty())
        steps.SetIdentCodes(items.Code1.isEmpty() ? now.EditID1 : items.Code1,
                            items.Code2.isEmpty() ? now.EditID2 : items.Code2);
    steps.SetConfigurationStatus(TConfigurationStatus::Confirmed);
    steps.UpdateConfigureButton();
}

void BtnCheckConfigurationClick(TConfigureContext& context, TConfigureSteps& steps) {
    const TConfigurePanelState before = steps.Panel();
    const QString id1 = before.EditID1;
    const QString id2 = before.EditID2IfVisible();
    QString partNo = before.PartNo;
    if (steps.OfflineSelected()) {
        const QString answer = steps.RequestMaterialInfo(QString(), id1, id2, true);
        if (!IsError(answer)) {
            QString candidate = AnswerValue(answer, QStringLiteral("Optimal"));
            // The optimal part number is tried first, the variant only when no row has it.
            bool found = steps.SearchProduct(candidate, false, false);
            if (!found) {
                candidate = AnswerValue(answer, QStringLiteral("Variant"));
                found = steps.SearchProduct(candidate, false, false);
            }
            if (found) {
                // From here on the found product is the reference, so the part number message
                // below reports only a change made by the check itself.
                partNo = candidate;
                steps.ShowProductDetails();
            }
        }
    }
    // Without a part number there is nothing to check, and the status becomes not valid at once.
    if (!partNo.isEmpty())
        CheckConfigurationSilent(context, steps);
    else
        steps.SetConfigurationStatus(TConfigurationStatus::NotValid);

    const TConfigurePanelState after = steps.Panel();
    const QString after2 = after.EditID2IfVisible();
    static const QString crlf = QStringLiteral("\r\n");
    // A changed part number takes precedence, and its message shows the codes too; changed codes
    // alone get the second form. If nothing changed, no message appears.
    if (partNo != after.PartNo) {
        steps.ShowInformation(context.PartNoColumnCaption,
                              QStringLiteral("✖ ") + partNo + QStringLiteral(" - ") + id1 + QStringLiteral("  ") + id2 +
                                  crlf + QStringLiteral("✔ ") + after.PartNo + QStringLiteral(" - ") + after.EditID1 +
                                  QStringLiteral("  ") + after2);
    } else if (id1 != after.EditID1 || id2 != after2) {
        steps.ShowInformation(context.TypeColumnCaption,
                              QStringLiteral("✖ ") + partNo + crlf + id1 + QStringLiteral("  ") + id2 + crlf + crlf +
                                  QStringLiteral("✔ ") + after.PartNo + crlf + after.EditID1 + QStringLiteral("  ") +
                                  after2);
    }
}

} // namespace zembrix
