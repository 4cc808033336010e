/*
 * Carries the main window's key, menu and tool bar behaviour in a child object of the window. Keys
 * arrive through the filter's handlers and leave as signals, except in WalkControls, which moves
 * the focus itself. The option's path is a circle: a chosen item only emits a request, and the new
 * state comes back through ApplyButtonsWithText, which sets the items and bars together. Add the
 * text items before that call, since an item added later stays unticked until the next one.
 * Widgets are looked up by object name at each call.
 */
#include "gui/main/window_behaviours.h"

#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "gui/controls/keyboard_menus.h"
#include "gui/main/dialog_key_filter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

namespace {

// A null on either side gives false. The equality test is needed because isAncestorOf is false for
// a widget and itself.
bool IsOrInside(const QWidget* widget, const QWidget* container) {
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace

// `state` is kept by reference and has to outlive this object. The Tab and WalkControls handlers
// report by their result whether the key was used; the Return and Escape handlers give nothing
// back, so they can't claim it.
WindowBehaviours::WindowBehaviours(ProgramState& state, QWidget& window)
    : QObject(&window), state_(state), window_(window) {
    DialogKeyFilter::Handlers keys;
    keys.Window = [this] { return window_.windowHandle(); };
    keys.Tab = [this] { return CMDialogKeyTab(); };
    keys.WalkControls = [this](bool backward) { return WalkControls(backward); };
    keys.Return = [this] { Q_EMIT ReturnPressed(); };
    keys.Escape = [this] { Q_EMIT EscapePressed(); };
    new DialogKeyFilter(std::move(keys), this);
    new KeyboardMenus(this);

    // Where a document opens: in the browser, or saved in the downloads folder.
    pdfMenu_ = new QMenu(QStringLiteral("Show PDF in"), &window);
    pdfMenu_->setObjectName(QStringLiteral("ShowPDFIn"));
    pdfMenu_->menuAction()->setObjectName(QStringLiteral("ShowPDFIn"));
    // RadioItem adds to pdfMenu_, so the menu has to exist before the two items are made.
    mnuShowPDFInBrowser_ =
        RadioItem("MNUShowPDFInBrowser", QStringLiteral("Browser"), &WindowBehaviours::MNUShowPDFInBrowserClick);
    mnuShowPDFInDownloadsFolder_ = RadioItem("MNUShowPDFInDownloadsFolder", QStringLiteral("Downloads folder"),
                                             &WindowBehaviours::MNUShowPDFInDownloadsFolderClick);
}

// Appends one checkable item to each menu that `buttonMenu` returns and remembers it in
// buttonsWithText_, by which ToolBarMenuAt later recognises a menu. A second call would add the
// items again.
void WindowBehaviours::AddButtonsWithTextItems(const std::function<QMenu*(const QString& button)>& buttonMenu) {
    for (const TButtonsWithTextItem& row : ButtonsWithTextItems) {
        QMenu* menu = buttonMenu(QLatin1String(row.Button));
        if (!menu)
            continue;
        // A separator parts the item from existing entries; an empty menu gets none at its top.
        if (!menu->isEmpty())
            menu->addSeparator();
        QAction* item = menu->addAction(QStringLiteral("Buttons with text"));
        item->setObjectName(QStringLiteral("ButtonsWithText%1").arg(row.Number));
        item->setCheckable(true);
        // The item's own check toggle is undone: the option's state is set by ApplyButtonsWithText.
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            // Choosing an unticked item arrives with checked = true, so it is set back to false.
            // setChecked emits no triggered signal, so this can't call itself.
            item->setChecked(!checked);
            Q_EMIT ButtonsWithTextToggleRequested();
        });
        buttonsWithText_ << item;
    }
}

// The first call creates the action group as a child of the menu and the second finds it there, so
// both items share it. A QActionGroup is exclusive by default: ticking one item unticks the other.
QAction* WindowBehaviours::RadioItem(const char* name, const QString& text, void (WindowBehaviours::*click)()) {
    auto* group = pdfMenu_->findChild<QActionGroup*>();
    if (!group)
        group = new QActionGroup(pdfMenu_);
    QAction* item = pdfMenu_->addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, click);
    return item;
}

// Runs on a click and from ApplyShowPDFInStep. The tick is set here too because the second way
// comes without a click; the image index goes on the menu's action as a dynamic property.
void WindowBehaviours::MNUShowPDFInBrowserClick() {
    mnuShowPDFInBrowser_->setChecked(true);
    pdfMenu_->menuAction()->setProperty("imageIndex", PdfInBrowserImage);
}

void WindowBehaviours::MNUShowPDFInDownloadsFolderClick() {
    mnuShowPDFInDownloadsFolder_->setChecked(true);
    pdfMenu_->menuAction()->setProperty("imageIndex", PdfInDownloadsImage);
}

bool WindowBehaviours::ShowPDFInBrowser() const {
    return mnuShowPDFInBrowser_->isChecked();
}

// Calls the click methods rather than ticking the items, so that tick and image change together.
void WindowBehaviours::ApplyShowPDFInStep() {
    if (ReadSetting(*state_.Settings, Setting::ShowPDFInBrowser))
        MNUShowPDFInBrowserClick();
    else
        MNUShowPDFInDownloadsFolderClick();
}

// The items are set first, so they show the state even when the window has no `ToolBarMain` and
// the rest is left out.
void WindowBehaviours::ApplyButtonsWithText(bool withText) {
    for (QAction* item : std::as_const(buttonsWithText_))
        item->setChecked(withText);
    auto* toolBar = window_.findChild<QToolBar*>(QStringLiteral("ToolBarMain"));
    if (!toolBar)
        return;
    // With text: the caption under the picture and the bar 57 high; without: pictures only.
    const Qt::ToolButtonStyle style = withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    QList<QToolBar*> bars{toolBar};
    for (const char* name : {"ToolBarRelDataSheet", "ToolBarMulitSelect"})
        if (auto* bar = window_.findChild<QToolBar*>(QLatin1String(name)))
            bars << bar;
    for (QToolBar* bar : bars) {
        bar->setToolButtonStyle(style);
        // The bar's own buttons; its "»" keeps its text.
        for (QAction* action : bar->actions())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                button->setToolButtonStyle(style);
        // A right click on the bar offers the menu of the button under the pointer, else the
        // bar's first menu that holds the option.
        if (bar->contextMenuPolicy() != Qt::CustomContextMenu) {
            // The policy also marks a bar that is already connected. Without the test each further
            // call would connect again and one right click would run the handler several times.
            bar->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
                if (QMenu* menu = ToolBarMenuAt(bar, at))
                    menu->popup(bar->mapToGlobal(at));
            });
        }
    }
    toolBar->setFixedHeight(withText ? 57 : 40);
}

// `at` is in the bar's own coordinates, as childAt expects. Hidden buttons and those without a
// menu don't count, and nullptr means that no menu opens.
QMenu* WindowBehaviours::ToolBarMenuAt(QToolBar* bar, const QPoint& at) const {
    auto holdsOption = [this](const QToolButton* button) {
        if (!button || !button->isVisible() || !button->menu())
            return false;
        for (QAction* item : button->menu()->actions())
            if (buttonsWithText_.contains(item))
                return true;
        return false;
    };
    auto* under = qobject_cast<QToolButton*>(bar->childAt(at));
    if (holdsOption(under))
        return under->menu();
    for (QAction* action : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (holdsOption(button))
            return button->menu();
    }
    return nullptr;
}

// Leaving early when the style is already right spares a shown window the hiding and showing
// again.
void WindowBehaviours::SetStayOnTop(QWidget* window, bool on) {
    if (!window || !window->isWindow() || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // A change of the flags hides a shown window: it is shown again in its place.
    const bool shown = window->isVisible();
    // Read before the flags change, because that change hides the window and may move it.
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        window->setGeometry(place);
        window->show();
    }
}

bool WindowBehaviours::CMDialogKeyTab() {
    const QWidget* focus = QApplication::focusWidget();
    const auto* edit = window_.findChild<QWidget*>(QStringLiteral("EditID1"));
    const auto* list = window_.findChild<QWidget*>(QStringLiteral("ProductList"));
    // The test for null matters: with no focus and no `EditID1` both pointers are null and would
    // compare equal.
    if (focus && focus == edit) {
        Q_EMIT ListFocusRequested();
        return true;
    }
    // Focus inside the list counts as well, for instance on an editor or another child widget.
    if (IsOrInside(focus, list)) {
        Q_EMIT SearchFieldFocusRequested();
        return true;
    }
    return false;
}

// Steps along Qt's focus chain, which is a ring, so the search ends at the starting widget at the
// latest. With A focused, B disabled and C ready, going forward passes B and stops at C. False is
// returned only when the focus is outside this window; with no other control to go to, the key
// still counts as used.
bool WindowBehaviours::WalkControls(bool backward) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !window_.isAncestorOf(focus))
        return false;
    // A widget with a focus proxy is passed over, as it would hand the focus on to another widget.
    const auto takesTab = [this](const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
               window_.isAncestorOf(w);
    };
    QWidget* next = focus;
    do
        next = backward ? next->previousInFocusChain() : next->nextInFocusChain();
    while (next != focus && !takesTab(next));
    if (next != focus)
        next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

} // namespace zembrix
