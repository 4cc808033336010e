#pragma once
// The main window's configure and check actions: the configure button, the check button, the
// silent check (also an F-key and Return action) and the offline toggle's choice. The roads are
// in core (configure_roads.h); this object reads the shown product and the window for them,
// opens the configurator window and keeps the offline call XML between actions.
#include "core/identification/configure_roads.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace zembrix {

class HttpTransport;
class ProgramState;
class ShownProduct;

// What the actions call in the main window.
struct TConfiguratorWindowCalls {
    std::function<bool(const QString& text, bool showHit, bool keepIdentCodes)> SearchProduct;
    std::function<bool(const QString& text)> ResolveIdentCodes;
    std::function<void()> ShowProductDetails;
    std::function<QString(const QString& requested, const QString& part1, const QString& part2, bool offline)>
        RequestMaterialInfo;
    // The customer search-key panel is shown.
    std::function<bool()> SearchKeyPanelVisible;
    // The configure and check buttons: their status colours, the configure button's caption.
    std::function<void(TConfigurationStatus status)> ShowStatus;
    std::function<void(const QString& caption)> ShowConfigureCaption;
    // The offline servers are chosen (the offline toggle is shown and down).
    std::function<bool()> OfflineSelected;
    // The offline configurator server (the window may be given another one).
    std::function<TOfflineConfiguratorServer&()> OfflineServer;
    // The captions of result-list columns 1 (type) and 2 (part number).
    std::function<QString(int column)> ColumnCaption;
};

class ConfiguratorActions final : public QObject, private TConfigureSteps {
    Q_OBJECT
public:
    ConfiguratorActions(ProgramState& state, ShownProduct& shown, TConfiguratorWindowCalls calls, QWidget* window);

    ~ConfiguratorActions() override;

    // The handlers; errors are reported with the normal cursor back.
    void BtnConfigureClick();
    void BtnCheckConfigurationClick();
    void CheckConfigurationSilent();
    void SetConfigurationStatus(int status);
    void UpdateConfigureButton();

    // The offline configurator's check of the codes before the CAD part-data manager's hand-over:
    // without dialogue, every option on; true with `itemsXml` when the codes are valid.
    bool CheckCodesForCad(const QString& code1, const QString& code2, QString& itemsXml);

    const TConfigureContext& Context() const { return context_; }
    TConfigurationStatus Status() const { return status_; }

private:
    void Run(const std::function<void()>& road);
    void RefreshContext();

    TConfigurePanelState Panel() const override;
    bool OfflineSelected() const override { return calls_.OfflineSelected && calls_.OfflineSelected(); }
    QString RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                bool offline) override;
    TOfflineConfiguratorServer& OfflineServer() override { return calls_.OfflineServer(); }
    bool RunOfflineConfigurator(const QString& callXml, QString& itemsXml) override;
    TConfiguratorOutcome CallConfiguratorWindow(const TConfiguratorCall& call) override;
    bool CallSilentCheck(const QString& code1, const QString& code2, QString& itemsXml) override;
    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes) override;
    bool ResolveIdentCodes(const QString& text) override;
    void ShowProductDetails() override;
    void SetIdentCodes(const QString& code1, const QString& code2) override;
    void SetConfigurationStatus(TConfigurationStatus status) override;
    void ClearCadParameters() override;
    bool HasSearchKeyWithIdent1(const QString& code1) const override;
    void ShowInformation(const QString& caption, const QString& text) override;

    ProgramState& state_;
    ShownProduct& shown_;
    TConfiguratorWindowCalls calls_;
    QWidget* window_;
    std::unique_ptr<HttpTransport> transport_;
    TConfigureContext context_;
    TConfigurationStatus status_ = TConfigurationStatus::Unchecked;
};

// The configurator window's highest stored top: a larger one is cut to it before it opens.
inline constexpr int ConfiguratorWindowMaxTop = 600;

// Removes every wait cursor for the length of a scope (a dialogue the user works in) and sets
// them again after it.
class SuspendedWaitCursor {
public:
    SuspendedWaitCursor();
    ~SuspendedWaitCursor();
    SuspendedWaitCursor(const SuspendedWaitCursor&) = delete;
    SuspendedWaitCursor& operator=(const SuspendedWaitCursor&) = delete;

private:
    int count_ = 0;
};

} // namespace zembrix
