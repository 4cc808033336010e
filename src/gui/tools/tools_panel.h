#pragma once
// The main window's outside tools: the tool bar of the engineering menu and the multi-selection's
// CAD, what was found at creation and which buttons that shows, the CAD hand-over of the shown
// product (online page, the part-data manager's assistant or API, the basket tool, the
// data-portal client), and the quick-start buttons' commands. Built from the program state and
// the shown product; the window places its tool bar and connects the detail panel's clicks.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace zembrix {

class HttpTransport;
class IPartDataMgrApi;
class LinkHandOver;
class ProgramState;
class ShownProduct;
class TCadApiLoader;
class TDrillTempForm;
class TPDMNotFoundForm;
struct TInstalledTools;

class ToolsPanel : public QObject {
    Q_OBJECT
public:
    // What the panel asks of the rest of the window.
    struct Calls {
        // The customer-key list's selected key (-1 for none).
        std::function<int()> SelectedCustomerKey;
        // The search fields' codes checked by the offline configurator before the API hand-over;
        // fills the items' XML.
        std::function<bool(QString& itemsXml)> CheckCodesForCad;
    };

    // `window` parents the dialogs, the tool bar and the messages, and is raised by the timer.
    ToolsPanel(ProgramState& state, ShownProduct& shown, LinkHandOver& links, Calls calls, QWidget* window);
    ~ToolsPanel() override;

    // The tool bar of the outside tools (hidden until the tools were looked for).
    QToolBar* ToolBar() const { return toolBar_; }
    // Where the CAD button's online/offline menu drops down.
    void SetCadMenuAnchor(QWidget* anchor) { cadMenuAnchor_ = anchor; }

    // Looks for the outside programs once, at creation, and shows what they offer.
    void LocateInstalledToolsStep();
    const TInstalledTools& InstalledTools() const { return *installedTools_; }
    // The drawing-tool edition chosen in a menu is kept here for the next hand-over.
    TInstalledTools& InstalledTools() { return *installedTools_; }

    // Runs quick-start button `number` (1..20): its command with the shown product's values;
    // a failed start is reported and the window stays; with close-on-start CloseRequested.
    void SpeedButtonAdd1Click(int number);
    // The local CAD hand-over of the focused product (`force`: Shift on BtnCAD counts the
    // configuration as existing). Without an assistant program the not-found dialog shows.
    void BtnLocalCADClick(bool force);
    // The click on BtnCAD: with Shift the local hand-over at once; while the online item is
    // disabled the local one; else the online/offline menu.
    void BtnCADSelectMenuItem();
    // The online CAD page of the shown product (internal users get the internal form).
    void BtnCADClick();
    // Brings the window to the front once after a local CAD hand-over of an action.
    void TimerBringToFrontAfterLocalCADTimer();
    QTimer* TimerBringToFrontAfterLocalCAD() const { return timerBringToFront_; }
    TPDMNotFoundForm* PDMNotFoundForm() const { return pdmNotFoundForm_; }
    TDrillTempForm* DrillTempForm() const { return drillTempForm_; }
    // The engineering menu's item with that tag: its installed program, else its page.
    void Engineering_Click(int tag);
    // The site's new products in the browser.
    void ButtonNewProducts2Click();
    // The selected products to the CAD basket tool through a job file.
    void BtnCADMultiClick();
    // The selected products to the data-portal client ("AddToBasket", "GetDXF"), or the parts
    // list `partsList` ("123;456;") when given.
    void RunEplanPortalHelper(const QString& method, bool openFolder,
                              const std::optional<QString>& partsList = std::nullopt);
    // The cached catalogue CAD parameters of the shown product.
    const QString& CadParameters() const { return cadParameters_; }
    // The app portal (the order id it shows, else its start page) and the tracking app.
    void BtnTovraneClick();
    void BtnFioriClick();
    // The product finder's catalogue node of a menu item's tag, and the finder tool.
    void PFClick(int tag);
    void SelvaneClick();
    // The tools menu: its search caption follows the search field when it opens; the search
    // in the applications and references, the cross reference, the picture's own link.
    QMenu* PopupMenuKavloTools() const { return kavloTools_; }
    void PopupMenuKavloToolsPopup();
    void MenuItemAnRClick();
    void CrossReferenceToolClick();
    // The cross-reference tool signs the user on (the edition's own flag); else it opens the
    // app portal's product look-up.
    void SetCrossReferenceAllowed(bool allowed) { crossReferenceAllowed_ = allowed; }
    void ImageKORVAClick();
    // A release on the picture beside the description: left the tools menu, right the
    // scrambling menu (ScrambleMenuRequested), at the cursor.
    void ImageKORVAMouseUp(Qt::MouseButton button, const QPoint& globalPosition);
    // Feedback (the team channel, the contact page or the support mail) and the release notes.
    void FeedbackClick();
    void ButtonWhatsNewClick();
    // The data-portal client with the selection: drawings to the temp folder, or the basket.
    void BtnEplanDXFClick();
    void BtnEplanBasketClick();

Q_SIGNALS:
    // A control of another panel is shown or hidden by what was found.
    void ControlVisibilityFound(const QString& name, bool visible);
    // A quick-start command asks the window to close (as the user closes it).
    void CloseRequested();
    // The scrambling commands' menu is asked for at a screen position.
    void ScrambleMenuRequested(const QPoint& globalPosition);

private:
    void BuildToolBar();

    ProgramState& state_;
    ShownProduct& shown_;
    LinkHandOver& links_;
    Calls calls_;
    QWidget* window_;
    QWidget* cadMenuAnchor_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolButton* cadMulti_ = nullptr;
    QAction* cadMultiAction_ = nullptr;
    QAction* menuItemCADMulti_ = nullptr;
    QList<QAction*> eplanItems_;
    QToolButton* newProducts_ = nullptr;
    QMenu* cadMenu_ = nullptr;
    QMenu* kavloTools_ = nullptr;
    QAction* menuItemAnR_ = nullptr;
    bool crossReferenceAllowed_ = false;
    std::unique_ptr<TInstalledTools> installedTools_;
    TPDMNotFoundForm* pdmNotFoundForm_ = nullptr;
    TDrillTempForm* drillTempForm_ = nullptr;
    QTimer* timerBringToFront_ = nullptr;
    QString cadParameters_;
    std::unique_ptr<HttpTransport> cadTransport_;
    std::unique_ptr<TCadApiLoader> cadApi_;
    std::unique_ptr<IPartDataMgrApi> partDataMgrApi_;
};

} // namespace zembrix
