#pragma once
// Configuring and checking the shown product: what the configure button, the check button and
// the silent check send, on the online and the offline road, and what they do with the answer.
// The roads read the main window through a plain panel state and act on it through
// `TConfigureSteps`, which the window implements (tests use a fake).
#include "core/services/configurator_parameters.h"

#include <QString>

namespace zembrix {

class TOfflineConfiguratorServer;

// Configuration status shown on the configure and check buttons.
enum class TConfigurationStatus { Unchecked = 0, Confirmed = 1, NotValid = 2 };

// What the roads read of the main window; read again after each step that may change it.
struct TConfigurePanelState {
    bool HasFocusedRow = false;
    QString Kind;        // of the focused row
    QString RowPartNo;   // of the focused row
    QString RowTypeCode; // of the focused row
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString EditX;
    // The shown product's part number: the label's caption turned from a customer key (fast-type
    // mode) into its part number.
    QString PartNo;
    QString LabelTypeCode;
    bool SearchKeyPanelVisible = false;

    // Ident code 2 as the actions send it: empty while its edit is hidden.
    QString EditID2IfVisible() const { return EditID2Visible ? EditID2 : QString(); }
};

// What stays between the actions, and the window's settings they use.
struct TConfigureContext {
    // The last offline call XML; the template of the next (empty at start).
    QString OfflineCallXml;
    QString WebBase;    // site base address, ending with "/"
    QString SiteLocale; // "de_de"
    QString LangPath;   // "de/de"
    // The address of the silent check ("https://" + web host + "/cpp/npc-csl/NpcCslSilent.do").
    QString SilentCheckUrl;
    // Captions of the check's report: the result list's part-number and type columns.
    QString PartNoColumnCaption;
    QString TypeColumnCaption;
};

// The main window's side of the roads.
class TConfigureSteps {
public:
    virtual ~TConfigureSteps() = default;
    virtual TConfigurePanelState Panel() const = 0;
    virtual bool OfflineSelected() const = 0;

    // The material-information answer ("ERROR" on any failure); the user's Cancel in its wait box
    // raises EHttpCancelled, which ends the action.
    virtual QString RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                        bool offline) = 0;
    // The offline configurator, started by the roads before each use.
    virtual TOfflineConfiguratorServer& OfflineServer() = 0;
    // An interactive offline configuration (the server's dialogue); true with `itemsXml` after a
    // finished one. The window shows no wait cursor meanwhile.
    virtual bool RunOfflineConfigurator(const QString& callXml, QString& itemsXml) = 0;
    // The configurator window; the stored window top is limited first. No wait cursor meanwhile.
    virtual TConfiguratorOutcome CallConfiguratorWindow(const TConfiguratorCall& call) = 0;
    // The online silent check (see CallConfigOnlineSilent).
    virtual bool CallSilentCheck(const QString& code1, const QString& code2, QString& itemsXml) = 0;

    virtual bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes) = 0;
    virtual bool ResolveIdentCodes(const QString& text) = 0;
    virtual void ShowProductDetails() = 0;
    virtual void SetIdentCodes(const QString& code1, const QString& code2) = 0;
    virtual void SetConfigurationStatus(TConfigurationStatus status) = 0;
    virtual void UpdateConfigureButton() = 0;
    virtual void ClearCadParameters() = 0;
    // Whether a customer search key has this ident code 1.
    virtual bool HasSearchKeyWithIdent1(const QString& code1) const = 0;
    virtual void ShowInformation(const QString& caption, const QString& text) = 0;
};

// The message when a configurator gave back no code 1.
QString NoConfigurationMessage();

// "KMWG-EX" exactly is sent as "KMWG-R-B1-S+EX2"; any other code as it is.
QString SubstituteOrderCode(const QString& code1);

// The offline call XML: built on `templateXml` (the embedded template when empty), with the
// head material, the codes (see SubstituteOrderCode), country and language from `langPath`
// ("de/de"), indented without declaration.
QString BuildOfflineCallXml(const QString& templateXml, const QString& headMatNo, const QString& code1,
                            const QString& code2, const QString& langPath);

// Caption of the configure button: both codes while ident code 2 is shown and set, else the
// type code when ident code 1 is an integer, else ident code 1.
QString ConfigureButtonCaption(const QString& configureCaption, const TConfigurePanelState& panel);

// The configure button's road (offline or online).
void BtnConfigureClick(TConfigureContext& context, TConfigureSteps& steps);
// The silent check of the focused configurable product (kinds "F" and "X").
void CheckConfigurationSilent(TConfigureContext& context, TConfigureSteps& steps);
// The check button: the silent check, then its report when the codes or the product changed.
void BtnCheckConfigurationClick(TConfigureContext& context, TConfigureSteps& steps);

} // namespace zembrix
