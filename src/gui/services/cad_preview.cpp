/*
 * Shows the CAD view of the shown product in a tool window that can stand docked beside the main
 * window's frame. A click on the update button turns the product state into a page address, which
 * is loaded only once PrepareBrowser has made the page. The docking button's down state is the one
 * record of docking, and PlaceDocked shares two remembered sizes with resizeEvent and
 * SavePlacement, so that a forced shrink is not taken for the user's wish. While shown, the window
 * watches the program's dialogs and gives up staying on top as long as one is open or blocks it.
 */
#include "gui/services/cad_preview.h"

#include "core/catalogue/product_list.h"
#include "core/controls/image_list.h"
#include "core/details/cad_preview_address.h"
#include "core/partslist/parts_list_placement.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/controls/glass_button.h"
#include "gui/controls/program_pictures.h"
#include "gui/services/web_engine.h"
#include "gui/services/web_engine_loader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

namespace zembrix {

QString CadPreviewButtonCaption(bool previewShown) {
    return previewShown ? QStringLiteral("◄\r\n3D\r\n◄") : QStringLiteral("►\r\n3D\r\n►");
}

// A window of the main window's own (minimised with it), on top of the others.
TFormCADPreview::TFormCADPreview(ProgramState& state, ShownProduct& shown, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state), shown_(shown) {
    setObjectName(QStringLiteral("FormCADPreview"));
    setWindowTitle(QStringLiteral("FormCADPreview"));
    resize(450, 450);
    buttonUpdatePreview_ = new QPushButton(this);
    buttonUpdatePreview_->setObjectName(QStringLiteral("ButtonUpdatePreview"));
    buttonUpdatePreview_->setFixedSize(119, 33);
    buttonUpdatePreview_->setIcon(ProgramIcon(QStringLiteral("update_preview")));
    buttonUpdatePreview_->setIconSize(QSize(24, 24));
    // A glossy button, white at rest and black while down, whose picture shows the state.
    alignImages_ = new ImageList(22, 11, this);
    // The order counts: SetDocked picks index 0 for undocked and index 1 for docked.
    alignImages_->Add(ProgramPixmap(QStringLiteral("align_undocked")).toImage());
    alignImages_->Add(ProgramPixmap(QStringLiteral("align_docked")).toImage());
    btnAlign3DWindow_ = new TrkGlassButton(this);
    btnAlign3DWindow_->setObjectName(QStringLiteral("BtnAlign3DWindow"));
    btnAlign3DWindow_->setFixedSize(46, 33);
    btnAlign3DWindow_->SetColor(Qt::white);
    btnAlign3DWindow_->SetColorDown(Qt::black);
    btnAlign3DWindow_->SetGlossy(true);
    btnAlign3DWindow_->SetGlossyLevel(37);
    btnAlign3DWindow_->SetLightHeight(25);
    btnAlign3DWindow_->SetGlyphPos(TrkGlassButton::TGlyphPos::gpTop);
    btnAlign3DWindow_->SetImageOffset(10);
    btnAlign3DWindow_->SetSingleBorder(true);
    btnAlign3DWindow_->SetImages(alignImages_);
    SetDocked(true); // docked from the start
    connect(buttonUpdatePreview_, &QPushButton::clicked, this, &TFormCADPreview::ButtonUpdatePreviewClick);
    connect(btnAlign3DWindow_, &TrkGlassButton::OnClick, this, &TFormCADPreview::BtnAlign3DWindowClick);
}

// Emits no AlignRequested itself, so the constructor and RestorePlacement can set the state
// without asking for a new alignment.
void TFormCADPreview::SetDocked(bool docked) {
    btnAlign3DWindow_->SetDown(docked);
    btnAlign3DWindow_->SetImageIndex(docked ? 1 : 0);
}

void TFormCADPreview::BtnAlign3DWindowClick() {
    // The state flips before the signal goes out, so a directly connected receiver that calls
    // Docked() sees the new value.
    SetDocked(!btnAlign3DWindow_->Down());
    Q_EMIT AlignRequested();
}

namespace {
constexpr int Smallest = 50; // the least width and height of the client area
} // namespace

void TFormCADPreview::RestorePlacement(const SettingsStore& store, QPoint mainTopLeft) {
    // The fallback position is 100 pixels right of and below the main window: (200, 150) gives
    // (300, 250).
    move(ReadSettingOr(store, Setting::Window3DPreviewLeft, mainTopLeft.x() + 100),
         ReadSettingOr(store, Setting::Window3DPreviewTop, mainTopLeft.y() + 100));
    // A stored width of 0 or 20 becomes 50, so the window cannot come back too small to find;
    // larger values pass unchanged.
    resize(std::max(Smallest, ReadSetting(store, Setting::Window3DPreviewWidth)),
           std::max(Smallest, ReadSetting(store, Setting::Window3DPreviewHeight)));
    SetDocked(ReadSetting(store, Setting::Window3DAlligned));
}

void TFormCADPreview::SavePlacement(SettingsStore& store) const {
    // The client's rectangle, as the main window stores its own.
    const QRect client = geometry();
    // While docking holds the window smaller than wanted, the wanted size is stored, so the
    // squeeze does not outlast the session.
    const QSize size = userSize_.isValid() ? userSize_ : client.size();
    WriteSetting(store, Setting::Window3DPreviewLeft, client.left());
    WriteSetting(store, Setting::Window3DPreviewTop, client.top());
    WriteSetting(store, Setting::Window3DPreviewWidth, size.width());
    WriteSetting(store, Setting::Window3DPreviewHeight, size.height());
    WriteSetting(store, Setting::Window3DAlligned, Docked());
}

bool TFormCADPreview::Docked() const {
    return btnAlign3DWindow_->Down();
}

QSize TFormCADPreview::LeastDockedSize() const {
    // The update button, centred, clear of the docking button at the right edge, and a view of
    // the same width below them.
    const int width = buttonUpdatePreview_->width() + 2 * btnAlign3DWindow_->width();
    // With buttons of 119 by 33 and 46 by 33 this is 119 + 2 * 46 = 211 wide and 33 + 211 = 244
    // high.
    return QSize(width, buttonUpdatePreview_->height() + width);
}

// Works in frame sizes, since the window must fit beside the main window with its borders: the
// decoration is added to the client sizes first and taken off the result. The least size is
// bounded by the wanted one, so a window the user made smaller than that is not forced to grow.
// Without a placement the window stays as it is.
void TFormCADPreview::PlaceDocked(const QRect& mainFrame, const QRect& workArea) {
    const QSize wanted = userSize_.isValid() ? userSize_ : size();
    const QSize frame = frameGeometry().size() - size();
    const std::optional<QRect> placed =
        DockedWindowFrame(PartsListPlacement::Right, mainFrame, wanted + frame,
                          LeastDockedSize().boundedTo(wanted) + frame, workArea);
    if (!placed)
        return;
    const QSize client = placed->size() - frame;
    // If 450 by 450 is wanted and only 300 by 450 fits, the wanted size is kept and asked for
    // again next time; once it fits, the memory is emptied. Both members must be set before
    // resize(), because resizeEvent compares against dockedSize_ and would otherwise drop
    // userSize_.
    userSize_ = client == wanted ? QSize() : wanted;
    dockedSize_ = client;
    move(placed->topLeft());
    resize(client);
}

void TFormCADPreview::ButtonUpdatePreviewClick() {
    const DetailPanelState& details = state_.Details;
    TCadPreviewInputs in;
    in.WebBase = state_.Language.Fields.WebBase;
    in.SiteLocale = state_.Language.Fields.SiteLocale;
    in.ShownPartNo = details.LabelPartNo;
    in.PartNo = CustomerKeyToPartNo(details.LabelPartNo, state_.Customer.KeyLookup.get());
    if (details.Controls.BtnTovrane.Visible)
        in.OrderId = details.OrderId(); // the app portal's own caption is no product id
    in.EditID1 = shown_.EditID1();
    in.EditID2 = shown_.EditID2();
    in.EditID2Visible = details.Ident.EditID2Visible;
    in.CampaignSuffixAmp = state_.CampaignInfo.SuffixAmp;
    const TCadPreviewPage page = CadPreviewPage(in);
    setWindowTitle(page.Caption);
    // Kept even when there is no page yet; in that case nothing is loaded here.
    address_ = QUrl(page.Address);
    if (page_)
        page_->Load(address_);
}

// May be called repeatedly: a finished browser is kept, and after a failure browser_ is still
// null, so the next call tries again. It does not load address_.
bool TFormCADPreview::PrepareBrowser() {
    if (browser_)
        return true;
    IWebEngine* engine = WebEngineOrReport(parentWidget());
    if (!engine)
        return false;
    page_ = engine->NewPage(this, {});
    browser_ = page_->View();
    browser_->setObjectName(QStringLiteral("WebBrowser"));
    browser_->setGeometry(rect());
    // The view fills the whole client area, so it goes beneath the two buttons, which it would
    // otherwise cover.
    browser_->lower();
    browser_->show();
    return true;
}

bool TFormCADPreview::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
        // Qt sends these events when a modal window starts or stops blocking this one.
        blocked_ = type == QEvent::WindowBlocked;
        UpdateOnTop();
    }
    return QWidget::event(event);
}

bool TFormCADPreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched != this && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // (The show event comes before the dialog is mapped: the preview has stepped down when
        // the dialog appears, which then stands above it.)
        if (widget->isWindow() && widget->windowType() == Qt::Dialog) {
            // Removing before appending keeps each dialog in the list once, even if it is shown
            // repeatedly.
            dialogsShown_.removeAll(widget);
            if (type == QEvent::Show)
                dialogsShown_.append(widget);
            UpdateOnTop();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormCADPreview::UpdateOnTop() {
    // Null entries would keep the list from being empty and so hold the preview down.
    dialogsShown_.removeAll(nullptr);
    // The flag is set on the native window, which may not exist yet, because
    // QWidget::setWindowFlag would hide the widget and so end the watch through hideEvent.
    if (windowHandle())
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, !blocked_ && dialogsShown_.isEmpty());
}

void TFormCADPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The program's dialogs are watched only while the preview is shown (the watch sees every
    // event of the program): those already open count from now on.
    dialogsShown_.clear();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && window->windowType() == Qt::Dialog)
            dialogsShown_.append(window);
    qApp->installEventFilter(this);
    UpdateOnTop();
    Q_EMIT VisibilityChanged(true);
}

void TFormCADPreview::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    dialogsShown_.clear();
    Q_EMIT VisibilityChanged(false);
}

void TFormCADPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size the user gives the window is its own from now on.
    if (size() != dockedSize_)
        userSize_ = QSize();
    // At the least docked width of 211 the update button spans 46 to 165 and the docking button
    // starts at 165, so they touch without overlapping.
    btnAlign3DWindow_->move(width() - btnAlign3DWindow_->width(), 0);
    buttonUpdatePreview_->move(width() / 2 - buttonUpdatePreview_->width() / 2, 0);
    if (browser_)
        browser_->setGeometry(rect());
}

void TFormCADPreview::closeEvent(QCloseEvent* event) {
    // Closing only hides the window, so the loaded page survives and hideEvent reports the change.
    event->ignore();
    hide();
}

} // namespace zembrix
