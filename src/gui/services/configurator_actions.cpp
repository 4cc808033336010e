/*
 * Connects the configure, check and silent-check handlers with the core roads, which call back
 * into this object through its private step methods. A handler goes through Run, which refreshes
 * the context, sets the wait cursor and starts the road with the context and this object. The
 * steps read the shown product and program state, or forward to the main window's callbacks.
 * context_ lives as long as the object, so the offline call XML carries over between actions.
 * Steps in which the user works in a dialogue suspend the wait cursor.
 */
#include "gui/services/configurator_actions.h"

#include "core/base/program_error.h"
#include "core/catalogue/product_list.h"
#include "core/platform/wait_cursor.h"
#include "core/services/config_online.h"
#include "core/services/cpp_offline.h"
#include "core/services/http_client.h"
#include "core/services/service_requests.h"
#include "core/settings/settings_store.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/controls/error_report.h"
#include "gui/services/vkorg_browser.h"
#include "gui/services/web_engine_loader.h"

#include <QApplication>

namespace zembrix {

// Qt keeps override cursors as a stack, so the loop pops until none is left and counts them. With
// two nested wait cursors count_ becomes 2, and the destructor pushes two, so that the outer
// scopes still find one to pop.
SuspendedWaitCursor::SuspendedWaitCursor() {
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++count_;
    }
}

SuspendedWaitCursor::~SuspendedWaitCursor() {
    for (int i = 0; i < count_; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

ConfiguratorActions::ConfiguratorActions(ProgramState& state, ShownProduct& shown, TConfiguratorWindowCalls calls,
                                         QWidget* window)
    : QObject(window), state_(state), shown_(shown), calls_(std::move(calls)),
      window_(window), transport_(std::make_unique<HttpClient>(kServiceTimeouts)) {}

// Defined here because the header only forward-declares HttpTransport, and destroying the
// unique_ptr needs the complete type.
ConfiguratorActions::~ConfiguratorActions() = default;

// Runs before each road, so a language switched meanwhile takes effect. It leaves OfflineCallXml
// alone: the next offline call is built upon it. Without a ColumnCaption callback the captions
// keep their former values.
void ConfiguratorActions::RefreshContext() {
    const LanguageFields& fields = state_.Language.Fields;
    context_.WebBase = fields.WebBase;
    context_.SiteLocale = fields.SiteLocale;
    context_.LangPath = fields.LangPath;
    context_.SilentCheckUrl = SilentCheckAddress(fields.WebBase);
    if (calls_.ColumnCaption) {
        context_.TypeColumnCaption = calls_.ColumnCaption(1);
        context_.PartNoColumnCaption = calls_.ColumnCaption(2);
    }
}

// Does not go through Run: no wait cursor is set here and an exception reaches the caller. The new
// call XML is built from the previous one and stored back before the check uses it.
bool ConfiguratorActions::CheckCodesForCad(const QString& code1, const QString& code2, QString& itemsXml) {
    RefreshContext();
    context_.OfflineCallXml = BuildOfflineCallXml(context_.OfflineCallXml, QString(), code1, code2, context_.LangPath);
    OfflineServer().Start();
    return CheckOfflineConfiguration(OfflineServer(), context_.OfflineCallXml, itemsXml, true, true, true);
}

void ConfiguratorActions::Run(const std::function<void()>& road) {
    RefreshContext();
    // The wait cursor ends before an error is reported.
    RunReported(window_, [&road] {
        WaitCursor wait;
        road();
    });
}

// The zembrix:: prefix is needed here and in the next two handlers: the member of the same name
// would hide the core function.
void ConfiguratorActions::BtnConfigureClick() {
    Run([this] { zembrix::BtnConfigureClick(context_, *this); });
}

void ConfiguratorActions::BtnCheckConfigurationClick() {
    Run([this] { zembrix::BtnCheckConfigurationClick(context_, *this); });
}

void ConfiguratorActions::CheckConfigurationSilent() {
    Run([this] { zembrix::CheckConfigurationSilent(context_, *this); });
}

// Takes 0 to 2 and ignores other numbers, so the cast below yields no value outside that range.
void ConfiguratorActions::SetConfigurationStatus(int status) {
    if (status < 0 || status > 2)
        return;
    SetConfigurationStatus(TConfigurationStatus(status));
}

void ConfiguratorActions::SetConfigurationStatus(TConfigurationStatus status) {
    // Stored before the callback, so that Status() already gives the new value inside it.
    status_ = status;
    if (calls_.ShowStatus)
        calls_.ShowStatus(status);
}

void ConfiguratorActions::UpdateConfigureButton() {
    if (calls_.ShowConfigureCaption)
        calls_.ShowConfigureCaption(ConfigureButtonCaption(state_.Language.Captions.ConfigureCaption, Panel()));
}

// Takes a fresh snapshot at each call. Without a shown row HasFocusedRow and the row fields keep
// their defaults, while the edit and label fields are still filled.
TConfigurePanelState ConfiguratorActions::Panel() const {
    TConfigurePanelState panel;
    if (const TProductNode* node = shown_.ShownRow()) {
        panel.HasFocusedRow = true;
        panel.Kind = node->Data.Kind;
        panel.RowPartNo = node->Data.PartNo;
        panel.RowTypeCode = node->Data.TypeCode;
    }
    panel.EditID1 = shown_.EditID1();
    panel.EditID2 = shown_.EditID2();
    panel.EditID2Visible = state_.Details.Ident.EditID2Visible;
    panel.EditX = shown_.EditX();
    // In fast-type mode the label shows a customer key: the roads send its part number.
    panel.PartNo = CustomerKeyToPartNo(state_.Details.LabelPartNo, state_.Customer.KeyLookup.get());
    panel.LabelTypeCode = state_.Details.LabelTypeCode;
    panel.SearchKeyPanelVisible = calls_.SearchKeyPanelVisible && calls_.SearchKeyPanelVisible();
    return panel;
}

// Without a callback the road gets the text "ERROR" as the answer.
QString ConfiguratorActions::RequestMaterialInfo(const QString& requested, const QString& part1,
                                                 const QString& part2, bool offline) {
    return calls_.RequestMaterialInfo ? calls_.RequestMaterialInfo(requested, part1, part2, offline)
                                      : QStringLiteral("ERROR");
}

bool ConfiguratorActions::RunOfflineConfigurator(const QString& callXml, QString& itemsXml) {
    SuspendedWaitCursor normal;
    return zembrix::RunOfflineConfigurator(OfflineServer(), callXml, itemsXml);
}

TConfiguratorOutcome ConfiguratorActions::CallConfiguratorWindow(const TConfiguratorCall& call) {
    SettingsStore* store = state_.Settings.get();
    if (store) {
        const QString top = TVKOrgBrowser_MainFForm::PlacementPrefix() + QStringLiteral("_wpNorPoT");
        // A stored top of 900 becomes 600, while 600 or less stays. A missing entry is not
        // created. This must come before the window opens, because its first show reads the
        // placement.
        if (store->Contains(top) && store->ReadInteger(top, 0) > ConfiguratorWindowMaxTop)
            store->WriteIntegerNow(top, ConfiguratorWindowMaxTop);
    }
    SuspendedWaitCursor normal;
    Launcher& launcher = *state_.Launch;
    // Gives the result text if the dialogue was accepted, and nullopt if the web engine cannot be
    // had or the dialogue ended otherwise. The form lives for one call, so its text is fetched
    // before it goes out of scope.
    const TConfiguratorWindow window = [this, &launcher, store](bool debug, const QString& address,
                                                                 const QString& xml) -> std::optional<QString> {
        if (!WebEngineOrReport(window_))
            return std::nullopt;
        TVKOrgBrowser_MainFForm form(launcher, store, window_);
        form.StartCall(debug, address, xml);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return form.ResultText();
    };
    const TConfiguratorOutcome outcome = RunVKOrgBrowserEdge(call, window);
    // Handles the events still pending after the window has closed, before the road goes on; the
    // normal cursor is still set here.
    QCoreApplication::processEvents();
    return outcome;
}

// Uses the SilentCheckUrl that RefreshContext put into the context, so it relies on Run having
// been entered first.
bool ConfiguratorActions::CallSilentCheck(const QString& code1, const QString& code2, QString& itemsXml) {
    if (!transport_)
        throw EProgramError(QStringLiteral("The silent configuration check is not available."));
    return CallConfigOnlineSilent(*transport_, context_.SilentCheckUrl, QString(), code1, code2, QString(), itemsXml);
}

// A missing callback counts as false, here and in ResolveIdentCodes.
bool ConfiguratorActions::SearchProduct(const QString& text, bool showHit, bool keepIdentCodes) {
    return calls_.SearchProduct && calls_.SearchProduct(text, showHit, keepIdentCodes);
}

bool ConfiguratorActions::ResolveIdentCodes(const QString& text) {
    return calls_.ResolveIdentCodes && calls_.ResolveIdentCodes(text);
}

void ConfiguratorActions::ShowProductDetails() {
    if (calls_.ShowProductDetails)
        calls_.ShowProductDetails();
}

void ConfiguratorActions::SetIdentCodes(const QString& code1, const QString& code2) {
    shown_.SetEditID1(code1);
    shown_.SetEditID2(code2);
}

void ConfiguratorActions::ClearCadParameters() {
    if (state_.Hooks.Details.ClearCadParameters)
        state_.Hooks.Details.ClearCadParameters();
}

bool ConfiguratorActions::HasSearchKeyWithIdent1(const QString& code1) const {
    return state_.Customer.AddSearchKeys.FirstKeyWithIdent1(code1) != nullptr;
}

void ConfiguratorActions::ShowInformation(const QString& caption, const QString& text) {
    SuspendedWaitCursor normal;
    ReportInformation(window_, caption, text);
}

} // namespace zembrix
