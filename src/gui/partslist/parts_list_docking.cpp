#include "gui/partslist/parts_list_docking.h"

#include "core/settings/value_table.h"
#include "core/settings/window_placement.h"
#include "core/state/program_state.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/services/window_utils.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#if QT_CONFIG(xcb) && defined(ZEMBRIX_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace zembrix {

namespace {

// How long a move or resize of the floating window must be quiet before it counts as ended.
constexpr int SizeMoveQuietMs = 200;
// How long the window system may take to report our own moves back.
constexpr int OwnMoveMs = 400;

struct MenuEntry {
    PartsListPlacement Placement;
    const char* Name;
    const char* Caption; // the settings dialog's design caption of the placement
};

constexpr MenuEntry MenuEntries[] = {
    {PartsListPlacement::Integrated, "MNU_Integrated", "Integrated"},
    {PartsListPlacement::Top, "MNU_Top", "Top"},
    {PartsListPlacement::Left, "MNU_Left", "Left"},
    {PartsListPlacement::Right, "MNU_Right", "Right"},
    {PartsListPlacement::Bottom, "MNU_Bottom", "Bottom"},
    {PartsListPlacement::None, "MNU_None", "Floating"},
};

const MenuEntry& EntryOf(PartsListPlacement placement) {
    for (const MenuEntry& entry : MenuEntries)
        if (entry.Placement == placement)
            return entry;
    return MenuEntries[0];
}

// The placement's picture: the main window as a frame, the parts list as the dark bar on its
// side (inside it when integrated, apart from it when floating freely).
QIcon PlacementIcon(PartsListPlacement placement) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect main(4, 4, 8, 8);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(main.adjusted(0, 0, -1, -1));
    const QColor list(0x1E, 0x5A, 0xA8);
    switch (placement) {
    case PartsListPlacement::Integrated: painter.fillRect(5, 9, 6, 2, list); break;
    case PartsListPlacement::Top: painter.fillRect(4, 0, 8, 3, list); break;
    case PartsListPlacement::Left: painter.fillRect(0, 4, 3, 8, list); break;
    case PartsListPlacement::Right: painter.fillRect(13, 4, 3, 8, list); break;
    case PartsListPlacement::Bottom: painter.fillRect(4, 13, 8, 3, list); break;
    case PartsListPlacement::None: painter.fillRect(11, 0, 5, 3, list); break;
    }
    return QIcon(pixmap);
}

// Whether a pointer button is held down. During a move or resize the window manager holds the
// pointer, so the program hears nothing of the buttons itself: the X server is asked.
bool PointerButtonDown() {
#if QT_CONFIG(xcb) && defined(ZEMBRIX_HAS_XCB)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        // The interface exists whenever Qt was built with X support; on another platform
        // (offscreen, Wayland) it has no connection.
        xcb_connection_t* connection = x11->connection();
        if (!connection)
            return QGuiApplication::mouseButtons() != Qt::NoButton;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen) {
            xcb_query_pointer_reply_t* reply =
                xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
            if (reply) {
                const bool down = reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                                 XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5);
                free(reply);
                return down;
            }
        }
    }
#endif
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

} // namespace

TPartsListDocking::TPartsListDocking(ProgramState& state, const TPartsListDockingParts& parts, QObject* parent)
    : QObject(parent), state_(state), parts_(parts) {
    sizeMoveQuiet_ = new QTimer(this);
    sizeMoveQuiet_->setSingleShot(true);
    sizeMoveQuiet_->setInterval(SizeMoveQuietMs);
    connect(sizeMoveQuiet_, &QTimer::timeout, this, &TPartsListDocking::WMExitSizeMove);
    ownMove_ = new QTimer(this);
    ownMove_->setSingleShot(true);
    ownMove_->setInterval(OwnMoveMs);

    // The alignment button at the end of the window's bottom panel; a release of the left
    // button opens the menu at the pointer.
    buttonPLAlignment_ = new QToolButton;
    buttonPLAlignment_->setObjectName(QStringLiteral("ButtonPLAlignment"));
    buttonPLAlignment_->setAutoRaise(true);
    parts_.Form->AddToBottomPanel(buttonPLAlignment_);
    parts_.Form->SizeToSave = [this] { return wantedSize_.value_or(parts_.Form->size()); };
    popupMenuPartListAlignment_ = new QMenu(buttonPLAlignment_);
    popupMenuPartListAlignment_->setObjectName(QStringLiteral("PopupMenuPartListAlignment"));
    for (const MenuEntry& entry : MenuEntries) {
        if (entry.Placement == PartsListPlacement::Top || entry.Placement == PartsListPlacement::None)
            popupMenuPartListAlignment_->addSeparator();
        const int tag = MenuTagOfPlacement(entry.Placement);
        QAction* action = popupMenuPartListAlignment_->addAction(
            PlacementIcon(entry.Placement), QString::fromLatin1(entry.Caption), this,
            [this, tag] { PLAlignmentClick(tag); });
        action->setObjectName(QString::fromLatin1(entry.Name));
        action->setData(tag);
        action->setProperty("ImageIndex", PlacementImageIndex(entry.Placement));
    }
    connect(buttonPLAlignment_, &QToolButton::clicked, this, &TPartsListDocking::ButtonPLAlignmentMouseUp);

    if (parts_.ShowPartslist)
        connect(parts_.ShowPartslist, &QToolButton::clicked, this, &TPartsListDocking::ShowPartslistClick);
    parts_.MainWindow->installEventFilter(this);
    parts_.Form->installEventFilter(this);
    UpdateShowButtonHint();
}

bool TPartsListDocking::CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

PartsListPlacement TPartsListDocking::CurrentPlacement() const {
    const std::optional<PartsListPlacement> placement = parts_.Placement ? parts_.Placement() : std::nullopt;
    return placement.value_or(PartsListPlacement::None);
}

bool TPartsListDocking::Integrated() const {
    return !parts_.Form->isWindow();
}

// ==== Applying ================================================================================

void TPartsListDocking::ApplyPartsListAlignment() {
    const std::optional<PartsListPlacement> placement = parts_.Placement ? parts_.Placement() : std::nullopt;
    if (!placement)
        return;
    if (*placement == PartsListPlacement::Integrated) {
        partsListShown_ = true;
        Integrate();
    } else if (partsListShown_ || Integrated()) {
        Float();
    }
    if (parts_.ShowHidePartsListWindow)
        parts_.ShowHidePartsListWindow->setVisible(*placement != PartsListPlacement::Integrated);
    UpdateAlignmentButton(*placement);
    UpdateShowButtonHint();
    PositionPartsListWindow();
}

void TPartsListDocking::Integrate() {
    TPartListForm* form = parts_.Form;
    QWidget* panel = parts_.PanelPartsList;
    if (!Integrated()) {
        form->KeepFloatingPlace();
        if (!panel->layout()) {
            auto* layout = new QVBoxLayout(panel);
            layout->setContentsMargins(0, 0, 0, 0);
            // The room is as large as the splitter leaves it; the window's own least size
            // neither pushes the panels above it nor widens the main window.
            layout->setSizeConstraint(QLayout::SetNoConstraint);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
        // A child has no frame of its own; the panel's layout keeps it at the panel's size.
        form->setParent(panel, Qt::Widget);
        panel->layout()->addWidget(form);
    }
    // The splitter never makes the room lower than the window needs, nor collapses it: the
    // main window is as high as the lists above and the integrated window need.
    panel->setMinimumHeight(form->minimumSizeHint().height());
    if (QSplitter* splitter = parts_.SplitterPartsList)
        splitter->setCollapsible(splitter->indexOf(panel), false);
    panel->show();
    form->show();
    // Integrated again after floating: as high as it was left. (At the start the stored
    // height is restored once the window is laid out.)
    if (parts_.SplitterPartsList && parts_.SplitterPartsList->height() > 0)
        ShowIntegratedHeight(integratedHeight_);
}

void TPartsListDocking::Float() {
    TPartListForm* form = parts_.Form;
    // The main window's stay-on-top flag.
    Qt::WindowFlags flags = TPartListForm::FloatingWindowFlags();
    if (parts_.MainWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    const bool wasIntegrated = Integrated();
    if (wasIntegrated) {
        // The place it had before it was integrated, kept on the screen.
        integratedHeight_ = parts_.PanelPartsList->height();
        QRect place = form->FloatingGeometry();
        const QRect area = GetMonitorWorkArea(parts_.MainWindow);
        if (!area.isEmpty())
            place = FitIntoWorkArea(place, QMargins(), area);
        ownMove_->start();
        form->setParent(parts_.MainWindow, flags);
        form->setGeometry(place);
        parts_.PanelPartsList->hide();
    } else if (form->windowFlags() != flags) {
        const QRect place = form->geometry();
        const bool shown = form->isVisible();
        ownMove_->start();
        form->setWindowFlags(flags);
        form->setGeometry(place);
        if (shown)
            form->show();
    }
    if (partsListShown_) {
        form->showNormal();
        form->raise();
    }
}

void TPartsListDocking::ShowPlacementHints() {
    if (const std::optional<PartsListPlacement> placement = parts_.Placement ? parts_.Placement() : std::nullopt)
        UpdateAlignmentButton(*placement);
    // The main window's captions give the show button the text that shows the window; while the
    // window is shown the button hides it.
    UpdateShowButtonHint();
}

void TPartsListDocking::UpdateAlignmentButton(PartsListPlacement placement) {
    const MenuEntry& entry = EntryOf(placement);
    buttonPLAlignment_->setIcon(PlacementIcon(placement));
    buttonPLAlignment_->setProperty("ImageIndex", PlacementImageIndex(placement));
    const MainCaptions& captions = state_.Language.Captions;
    const auto caption = [&captions](const QString& control, const QString& fallback) {
        const QString text = captions.Text(QStringLiteral("TSettings.") + control);
        return text.isEmpty() ? fallback : text;
    };
    buttonPLAlignment_->setToolTip(
        PlacementHint(caption(QStringLiteral("GroupBox_PL_Alignment"), QStringLiteral("Parts list")),
                      caption(QString::fromLatin1(PlacementControlName(placement)),
                              QString::fromLatin1(entry.Caption))));
}

void TPartsListDocking::UpdateShowButtonHint() {
    if (!parts_.ShowPartslist)
        return;
    const bool visible = parts_.Form->isVisible();
    const QString text = state_.ProgramString(visible ? 134 : 133);
    parts_.ShowPartslist->setToolTip(!text.isEmpty() ? text
                                     : visible       ? QStringLiteral("Hide Parts List Window")
                                                     : QStringLiteral("Show Parts List Window"));
}

void TPartsListDocking::ButtonPLAlignmentMouseUp() {
    // A tool button clicks on the release of the left button only: the menu opens at the
    // pointer. Pressed from the keyboard (Space), the pointer may be anywhere on the screen: the
    // menu opens below the button, where the keyboard is.
    const QPoint pointer = QCursor::pos();
    const bool released = buttonPLAlignment_->rect().contains(buttonPLAlignment_->mapFromGlobal(pointer));
    popupMenuPartListAlignment_->popup(
        released ? pointer : buttonPLAlignment_->mapToGlobal(QPoint(0, buttonPLAlignment_->height())));
}

void TPartsListDocking::PLAlignmentClick(int tag) {
    const std::optional<PartsListPlacement> placement = PlacementOfMenuTag(tag);
    if (!placement || !parts_.ChoosePlacement)
        return;
    parts_.ChoosePlacement(*placement);
    ApplyPartsListAlignment();
}

// ==== Following the main window ===============================================================

void TPartsListDocking::PositionPartsListWindow() {
    TPartListForm* form = parts_.Form;
    if (Integrated() || !form->isVisible() || !CanPlaceWindows())
        return;
    // Beside the main window, taking the room its side leaves on the screen: narrower (lower)
    // than the user made it where the screen has less, down to the least the window's contents
    // need, and as large again where the screen has the room.
    // (Sizes are the window's own, without the frame, which the window manager may add only
    // once the window is mapped.)
    const QRect frame = GetWindowFrameRect(form);
    const QSize margins = frame.size() - form->size();
    const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
    const QSize wanted = wantedSize_.value_or(form->size()).expandedTo(least);
    const std::optional<QRect> place =
        DockedWindowFrame(CurrentPlacement(), GetWindowFrameRect(parts_.MainWindow), wanted + margins,
                          least + margins, GetMonitorWorkArea(parts_.MainWindow));
    if (!place || (form->pos() == place->topLeft() && frame.size() == place->size()))
        return;
    ownMove_->start();
    const QSize size = place->size() - margins;
    if (size != form->size()) {
        if (!wantedSize_)
            wantedSize_ = form->size();
        form->resize(size);
    }
    placedSize_ = size;
    form->move(place->topLeft());
}

void TPartsListDocking::WMMove() {
    // Moves caused while another window is active (the list's own snapping, a dialog) do not
    // drag the list along.
    if (!parts_.MainWindow->isActiveWindow())
        return;
    PositionPartsListWindow();
    if (parts_.AlignCADPreviewWindow)
        parts_.AlignCADPreviewWindow();
}

void TPartsListDocking::FormResize() {
    if (!Integrated() && PlacementFollowsResize(CurrentPlacement()))
        PositionPartsListWindow();
    if (parts_.AlignCADPreviewWindow)
        parts_.AlignCADPreviewWindow();
}

void TPartsListDocking::WMExitSizeMove() {
    // Still held: the user is only pausing.
    if (PointerButtonDown()) {
        sizeMoveQuiet_->start();
        return;
    }
    // A size the user gave is the one the window keeps wherever there is room for it.
    if (parts_.Form->size() != placedSize_)
        wantedSize_ = parts_.Form->size();
    PositionPartsListWindow();
}

// ==== Showing =================================================================================

void TPartsListDocking::ShowPartslistClick() {
    TPartListForm* form = parts_.Form;
    const bool visible = !form->isVisible();
    // Kept as the window is: after the close box hid it, one click shows it again.
    partsListShown_ = visible;
    form->setVisible(visible);
    if (visible) {
        if (form->isMinimized())
            form->showNormal();
        form->raise();
    }
    UpdateShowButtonHint();
    PositionPartsListWindow();
}

void TPartsListDocking::ShowAtStart(bool shownAtLastClose) {
    const bool integrated = CurrentPlacement() == PartsListPlacement::Integrated;
    partsListShown_ = shownAtLastClose || integrated;
    if (partsListShown_ && !integrated) {
        TPartListForm* form = parts_.Form;
        form->setAttribute(Qt::WA_ShowWithoutActivating);
        form->show();
        form->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    ApplyPartsListAlignment();
}

std::optional<QRect> TPartsListDocking::IntegratedRoomAtLeast(int minimumHeight) {
    QWidget* panel = parts_.PanelPartsList;
    if (!Integrated() || panel->isHidden())
        return std::nullopt;
    QSplitter* splitter = parts_.SplitterPartsList;
    QList<int> sizes = splitter ? splitter->sizes() : QList<int>();
    if (sizes.size() == 2 && sizes[1] < minimumHeight) {
        const int total = sizes[0] + sizes[1];
        sizes = {qMax(1, total - minimumHeight), qMin(total, minimumHeight)};
        splitter->setSizes(sizes);
    }
    return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
}

// ==== Window events ===========================================================================

void TPartsListDocking::WatchWindowHandles() {
    for (QWidget* widget : {parts_.MainWindow, static_cast<QWidget*>(parts_.Form)})
        if (widget->isWindow() && widget->windowHandle())
            widget->windowHandle()->installEventFilter(this);
}

bool TPartsListDocking::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == parts_.MainWindow) {
        if (type == QEvent::Move) {
            WMMove();
        } else if (type == QEvent::Show) {
            WatchWindowHandles();
            if (parts_.MainWindow->windowHandle())
                awaitingMapping_.insert(parts_.MainWindow->windowHandle());
        }
    } else if (watched == parts_.Form) {
        switch (type) {
        case QEvent::Show:
            // The window manager's frame is known once the window is mapped: placed again then.
            WatchWindowHandles();
            if (!Integrated() && parts_.Form->windowHandle())
                awaitingMapping_.insert(parts_.Form->windowHandle());
            ownMove_->start();
            UpdateShowButtonHint();
            break;
        case QEvent::Hide:
            UpdateShowButtonHint();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (!Integrated() && parts_.Form->isVisible() && !ownMove_->isActive())
                sizeMoveQuiet_->start();
            break;
        default:
            break;
        }
    } else if (type == QEvent::Expose) {
        // A window shown is mapped now: with the frames known, the floating window is placed.
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isExposed() && awaitingMapping_.remove(window))
            QTimer::singleShot(0, this, &TPartsListDocking::PositionPartsListWindow);
    }
    return QObject::eventFilter(watched, event);
}

void TPartsListDocking::RestoreIntegratedHeight(const SettingsStore& store) {
    integratedHeight_ = ReadSetting(store, Setting::PanelPartsListHeight);
    if (!parts_.PanelPartsList->isHidden())
        ShowIntegratedHeight(integratedHeight_);
}

void TPartsListDocking::ShowIntegratedHeight(int wanted) {
    QSplitter* splitter = parts_.SplitterPartsList;
    const int room = std::max(0, splitter->height() - splitter->handleWidth());
    const int least = parts_.Form->minimumSizeHint().height();
    const int above = splitter->widget(0)->minimumSizeHint().height();
    const int height = std::max(least, std::min(wanted, room - above));
    splitter->setSizes({std::max(0, room - height), height});
}

void TPartsListDocking::SaveIntegratedHeight(SettingsStore& store) const {
    if (!parts_.PanelPartsList->isHidden())
        WriteSetting(store, Setting::PanelPartsListHeight, parts_.PanelPartsList->height());
}

} // namespace zembrix
