/*
 * Builds three tool buttons with drop-down menus that choose what happens when the clipboard
 * changes, when Return is pressed and when an F-key is pressed, and runs what was chosen through
 * the hooks in the program state. The clipboard and Return items live in `items_` under their
 * object names, and reading, saving and running all look them up there. The F-key menus share one
 * layout, built for the language shown, and each key keeps just the tag of its action. The
 * constructor builds the first two menus, but F-keys have no action menus until BuildFKeyMenus has
 * run, and RelabelFKeyMenus must follow a change of language.
 */
#include "gui/settings/automation_panel.h"

#include "core/text/user_text.h"

#include "core/partslist/other_forms_captions.h"

#include "core/settings/main_captions.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "gui/controls/drawable_symbols.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace zembrix {

namespace {

// The picture of an F-key item: the key's name ("F1" to "F12") on a key cap, in `font` bold, a
// name wider than the cap narrowed to fit. A chosen action replaces the item's caption, so the
// picture is what then tells the keys apart.
QIcon FKeyPicture(int n, QFont font) {
    const QString name = QStringLiteral("F%1").arg(n);
    font.setBold(true);
    QIcon icon;
    // One pixmap per size, so the icon has a sharp picture to pick from for different icon sizes
    // and screen scalings.
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays crisp and
        // inside the pixmap: at size 16 the cap runs from 0.5 to 15.5.
        const QRectF cap(0.5, 0.5, size - 1.0, size - 1.0);
        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.setBrush(QColor(0xF2, 0xF2, 0xF2));
        painter.drawRoundedRect(cap, size * 0.18, size * 0.18);
        // Five eighths of the cap, in whole pixels: 10 at size 16, 15 at 24, 20 at 32 and 30 at
        // 48.
        font.setPixelSize(size * 5 / 8);
        painter.setFont(font);
        const qreal width = QFontMetricsF(font).horizontalAdvance(name);
        const qreal room = size - 2.0;
        // With the origin in the middle of the cap, the narrowing below squeezes the name evenly
        // from both sides and it stays centred.
        painter.translate(cap.center());
        // Just the width shrinks. At size 16 the room is 14, so a name 20 wide is drawn at 0.7 of
        // its width and full height.
        if (width > room)
            painter.scale(room / width, 1.0);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(-width / 2, -size / 2.0, width, size), Qt::AlignCenter, name);
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Every check item of the clipboard and Return menus and the settings value it is kept in.
const QList<QPair<QString, SettingKey<bool>>>& StoredItems() {
    // The text is the object name given to AddItem and must match it to the letter; it may differ
    // in case from the key beside it, as "AT_Partslist" does from AT_PartsList. A name that finds
    // no item is skipped on reading and written as false on saving. The two no-action items have
    // no entry, since ReadSettings works them out from the others, and the two on/off items are
    // read by ReadActivationSettings.
    static const QList<QPair<QString, SettingKey<bool>>> items = {
        {"MNU_WindowFlash", Setting::MNU_WindowFlash},
        {"MNU_BringToFront", Setting::MNU_BringToFront},
        {"MNU_BringToFrontNotFocused", Setting::MNU_BringToFrontNotFocused},
        {"MNU_ShowMessageWhenPhasedOut", Setting::MNU_ShowMessageWhenPhasedOut},
        {"CB_PartNo", Setting::CB_PartNo},
        {"CB_PartNoType", Setting::CB_PartNoType},
        {"CB_Designation", Setting::CB_Designation},
        {"CB_PartNotypeDesignation", Setting::CB_PartNotypeDesignation},
        {"CB_PartNoTypeDesignationPU", Setting::CB_PartNotypeDesignationPU},
        {"CB_Type", Setting::CB_Type},
        {"CB_TypePartNo", Setting::CB_TypePartNo},
        {"CB_TypePartNoDesignation", Setting::CB_TypePartNoDesignation},
        {"CB_LineDrawing", Setting::CB_LineDrawing},
        {"CB_Photo", Setting::CB_Photo},
        {"CB_Symbol", Setting::CB_Symbol},
        {"CB_FullProductinformation", Setting::CB_FullProductinformation},
        {"CB_FullProductinformationTableLine", Setting::CB_FullProductinformationTableLine},
        {"PR_Worddocument", Setting::PR_Worddocument},
        {"PR_Outlookmailtableline", Setting::PR_Outlookmailtableline},
        {"PR_Outlookfullinfo", Setting::PR_Outlookfullinfo},
        {"AT_ShippingDate", Setting::AT_ShippingDate},
        {"AT_Kelmora", Setting::AT_Kelmora},
        {"AT_OnlineBasket", Setting::AT_OnlineBasket},
        {"AT_Partslist", Setting::AT_PartsList},
        {"DO_Documentation", Setting::DO_Documentation},
        {"DO_Accessories", Setting::DO_Accessories},
        {"DO_Datasheet", Setting::DO_Datasheet},
        {"DO_Spareparts", Setting::DO_Spareparts},
        {"DO_LocalCAD", Setting::DO_LocalCAD},
        {"RET_ShippingDate", Setting::RET_ShippingDate},
        {"RET_Search", Setting::RET_Search},
        {"RET_PDF", Setting::RET_PDF},
        {"RET_CAD", Setting::RET_CAD},
        {"RET_Accessories", Setting::RET_Accessories},
        {"RET_Datasheet", Setting::RET_Datasheet},
        {"RET_Add2Basket", Setting::RET_Add2Basket},
        {"RET_SPC", Setting::RET_SPC},
        {"RET_PL", Setting::RET_PL},
        {"RET_PDM", Setting::RET_PDM},
        {"RET_Kelmora", Setting::RET_Kelmora},
        {"RET_UserManual", Setting::RET_UserManual},
        {"RET_PartNo", Setting::RET_PartNo},
        {"RET_PartNoType", Setting::RET_PartNoType},
        {"RET_PartNoTypeDes", Setting::RET_PartNoTypeDes},
        {"RET_PartNoTypeDesPU", Setting::RET_PartNoTypeDesPU},
        {"RET_Type", Setting::RET_Type},
        {"RET_Des", Setting::RET_Des},
        {"RET_Photo", Setting::RET_Photo},
        {"RET_LineDrawing", Setting::RET_LineDrawing},
        {"RET_Symbol", Setting::RET_Symbol},
        {"RET_OutlookComplete", Setting::RET_OutlookComplete},
        {"RET_Complete", Setting::RET_Complete},
        {"RET_CompleteTableline", Setting::RET_CompleteTableLine},
        {"RET_WordComplete", Setting::RET_WordComplete},
        {"RET_OutlookTableLine", Setting::RET_OutlookTableline},
    };
    return items;
}

// The command an item of the clipboard or Return menu starts, if any.
const QHash<QString, QuickCommand>& ItemCommands() {
    // Built once, at the first call, from the same two lists that the run methods walk, so an item
    // is greyed by the very command it would start. Should a name stand in both lists, the Return
    // list's command wins.
    static const QHash<QString, QuickCommand> commands = [] {
        QHash<QString, QuickCommand> all;
        for (const TActionItem& item : ClipboardActionOrder())
            all.insert(QLatin1String(item.Item), item.Command);
        for (const TActionItem& item : ReturnActionOrder())
            all.insert(QLatin1String(item.Item), item.Command);
        return all;
    }();
    return commands;
}

// In menu order, with "-" for a separator. ReadSettings walks the same array to see whether the
// radio group has a choice, so an item added here also needs its entry in StoredItems to be
// remembered.
const char* const ClipboardCopyItems[] = {"CB_PartNo",
                                          "CB_PartNoType",
                                          "CB_PartNotypeDesignation",
                                          "CB_PartNoTypeDesignationPU",
                                          "CB_Type",
                                          "CB_TypePartNo",
                                          "CB_TypePartNoDesignation",
                                          "CB_Designation",
                                          "CB_LineDrawing",
                                          "CB_Photo",
                                          "CB_Symbol",
                                          "-",
                                          "CB_FullProductinformation",
                                          "CB_FullProductinformationTableLine",
                                          "-",
                                          "PR_Worddocument",
                                          "PR_Outlookfullinfo",
                                          "PR_Outlookmailtableline",
                                          "-",
                                          "CB_DoNothing"};
// Same scheme as the clipboard array. The last entry is the choice to copy nothing, and it is
// checked whenever no other one is.
const char* const ReturnCopyItems[] = {"RET_PartNo",
                                       "RET_PartNoType",
                                       "RET_PartNoTypeDes",
                                       "RET_PartNoTypeDesPU",
                                       "RET_Type",
                                       "RET_Des",
                                       "RET_LineDrawing",
                                       "RET_Photo",
                                       "RET_Symbol",
                                       "-",
                                       "RET_Complete",
                                       "RET_CompleteTableline",
                                       "-",
                                       "RET_WordComplete",
                                       "RET_OutlookComplete",
                                       "RET_OutlookTableLine",
                                       "-",
                                       "RET_NoAction"};

} // namespace

// The order matters: a button is given its menu when made, the menus must be filled before the
// state can be read from them, and UpdateAutomationButtons at the end needs both the buttons and
// the on/off items.
AutomationPanel::AutomationPanel(ProgramState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("AutomationPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto button = [this, layout](const char* name, QMenu* menu, QToolButton::ToolButtonPopupMode mode) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMenu(menu);
        b->setPopupMode(mode);
        // The comparison goes by the characters, not by the pointers. The other two buttons start
        // empty and get their text from UpdateAutomationButtons.
        b->setText(QLatin1String(name == QByteArrayView("ToolButton7") ? "F1..F12" : ""));
        layout->addWidget(b);
        return b;
    };
    menuClipboard_ = new QMenu(this);
    menuClipboard_->setObjectName(QStringLiteral("PopupMenuActionOnClipboard"));
    menuReturn_ = new QMenu(this);
    menuReturn_->setObjectName(QStringLiteral("PopupMenuActionOnReturn"));
    menuF_ = new QMenu(this);
    menuF_->setObjectName(QStringLiteral("PopupMenuActionOnF"));
    // The first two buttons are split: a click on the button toggles the on/off item and the arrow
    // opens the menu. The F-key button has nothing to toggle, so a click anywhere on it opens its
    // menu.
    btnClipBrdMonitoring_ = button("BtnClipBrdMonitoring", menuClipboard_, QToolButton::MenuButtonPopup);
    buttonActionOnReturn_ = button("ButtonActionOnReturn", menuReturn_, QToolButton::MenuButtonPopup);
    toolButton7_ = button("ToolButton7", menuF_, QToolButton::InstantPopup);
    BuildClipboardMenu();
    BuildReturnMenu();

    // The F-key items; their action menus come at the first activation.
    for (int n = 1; n <= FKeyCount; ++n) {
        QAction* item = menuF_->addAction(FKeyPicture(n, menuF_->font()), QStringLiteral("F%1").arg(n));
        item->setObjectName(QStringLiteral("F%1").arg(n));
        item->setData(n);
        // Keys count from 1 and the array from 0, so F1 is kept at index 0 and F12 at index 11.
        // The same shift recurs wherever a key number is used.
        fkeys_[size_t(n - 1)].Item = item;
        // Splits the keys into F1 to F4, F5 to F8 and F9 to F12, as on a keyboard.
        if (n == 4 || n == 8)
            menuF_->addSeparator();
    }

    // Setting the check from code does not emit `triggered`, so the item's own connection stays
    // silent and the button has to be refreshed here by hand.
    connect(btnClipBrdMonitoring_, &QToolButton::clicked, this, [this] {
        SetChecked(QStringLiteral("ClipboardMonitoringOnOff"),
                   !Checked(QStringLiteral("ClipboardMonitoringOnOff")));
        UpdateAutomationButtons();
    });
    connect(buttonActionOnReturn_, &QToolButton::clicked, this, [this] {
        SetChecked(QStringLiteral("RET_Enabled"), !Checked(QStringLiteral("RET_Enabled")));
        UpdateAutomationButtons();
    });
    // Hooks may be filled in after the panel is made, so availability is worked out each time a
    // menu opens rather than once. Sub-menus get the same connection in AddSubMenu.
    for (QMenu* menu : {menuClipboard_, menuReturn_})
        connect(menu, &QMenu::aboutToShow, this, &AutomationPanel::UpdateAvailability);
    UpdateAutomationButtons();
}

// The name serves as the first text, the object name and the key in `items_`. Both menus share
// that one table, so a name must be unique across them: a second insert would hide the first item
// from every lookup by name.
QAction* AutomationPanel::AddItem(QMenu* menu, const QString& name, bool checkable) {
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    action->setCheckable(checkable);
    items_.insert(name, action);
    return action;
}

// The sub-menu's own entry in the parent menu is checkable too. Its check is a summary of the
// items inside, worked out by ActionOnClipboard, and is not stored.
QMenu* AutomationPanel::AddSubMenu(QMenu* menu, const QString& name) {
    QMenu* sub = menu->addMenu(name);
    QAction* parent = sub->menuAction();
    parent->setObjectName(name);
    parent->setCheckable(true);
    items_.insert(name, parent);
    connect(sub, &QMenu::aboutToShow, this, &AutomationPanel::UpdateAvailability);
    return sub;
}

void AutomationPanel::BuildClipboardMenu() {
    QMenu* m = menuClipboard_;
    QAction* onOff = AddItem(m, QStringLiteral("ClipboardMonitoringOnOff"));
    onOff->setChecked(true);
    // `triggered` fires when the user picks the item but not on setChecked, so the defaults set
    // while building start no handler.
    connect(onOff, &QAction::triggered, this, &AutomationPanel::UpdateAutomationButtons);
    m->addSeparator();

    QMenu* addTo = AddSubMenu(m, QStringLiteral("AT_Addto"));
    atAddto_ = addTo->menuAction();
    // These items belong to no group, so several can be checked at once, unlike the copy items
    // further down.
    for (const char* name : {"AT_ShippingDate", "AT_Partslist", "AT_OnlineBasket", "AT_Kelmora"})
        connect(AddItem(addTo, QLatin1String(name)), &QAction::triggered, this,
                &AutomationPanel::ActionOnClipboard);
    QMenu* open = AddSubMenu(m, QStringLiteral("DO_DirectlyOpen"));
    doDirectlyOpen_ = open->menuAction();
    for (const char* name :
         {"DO_Documentation", "DO_Datasheet", "DO_Spareparts", "DO_Accessories", "DO_LocalCAD"})
        connect(AddItem(open, QLatin1String(name)), &QAction::triggered, this,
                &AutomationPanel::ActionOnClipboard);
    QMenu* copy = AddSubMenu(m, QStringLiteral("CB_Copybacktoclipboard"));
    cbCopyBack_ = copy->menuAction();
    // An action group is exclusive by default: checking one copy item unchecks the one before, and
    // a click on the checked item leaves it checked.
    auto* copyGroup = new QActionGroup(copy);
    for (const char* name : ClipboardCopyItems) {
        if (QByteArrayView(name) == "-") {
            copy->addSeparator();
            continue;
        }
        QAction* item = AddItem(copy, QLatin1String(name));
        copyGroup->addAction(item);
        connect(item, &QAction::triggered, this, &AutomationPanel::ActionOnClipboard);
    }
    // The group needs a choice from the start. The summary check of the sub-menu is off at this
    // point, which already agrees with it.
    items_.value(QStringLiteral("CB_DoNothing"))->setChecked(true);
    m->addSeparator();

    QAction* flash = AddItem(m, QStringLiteral("MNU_WindowFlash"));
    flash->setChecked(true);
    // The two ways to the front exclude each other; neither is the default.
    auto* front = new QActionGroup(m);
    // With the plain exclusive policy a click could not uncheck the chosen item again; this one
    // allows both to be off.
    front->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    front->addAction(AddItem(m, QStringLiteral("MNU_BringToFront")));
    front->addAction(AddItem(m, QStringLiteral("MNU_BringToFrontNotFocused")));
    AddItem(m, QStringLiteral("MNU_ShowMessageWhenPhasedOut"));
}

void AutomationPanel::BuildReturnMenu() {
    QMenu* m = menuReturn_;
    QAction* enabled = AddItem(m, QStringLiteral("RET_Enabled"));
    enabled->setChecked(true);
    connect(enabled, &QAction::triggered, this, &AutomationPanel::UpdateAutomationButtons);
    m->addSeparator();
    // These are independent checks, and RunReturnActions starts all the checked ones. Their order
    // here is just that of the menu; the order of running comes from ReturnActionOrder.
    for (const char* name : {"RET_Search", "RET_ShippingDate", "RET_PDF", "RET_CAD", "RET_PDM",
                             "RET_Accessories", "RET_Datasheet", "RET_SPC", "RET_UserManual", "-",
                             "RET_Add2Basket", "RET_PL", "RET_Kelmora", "-"}) {
        if (QByteArrayView(name) == "-")
            m->addSeparator();
        else
            AddItem(m, QLatin1String(name));
    }
    items_.value(QStringLiteral("RET_Search"))->setChecked(true);
    QMenu* copy = AddSubMenu(m, QStringLiteral("RET_CopyToClip"));
    retCopyToClip_ = copy->menuAction();
    auto* group = new QActionGroup(copy);
    for (const char* name : ReturnCopyItems) {
        if (QByteArrayView(name) == "-") {
            copy->addSeparator();
            continue;
        }
        QAction* item = AddItem(copy, QLatin1String(name));
        group->addAction(item);
        // The handler is shared with the clipboard menu because it refreshes the summary checks of
        // both menus in one go.
        connect(item, &QAction::triggered, this, &AutomationPanel::ActionOnClipboard);
    }
    items_.value(QStringLiteral("RET_NoAction"))->setChecked(true);
}

// ==== Settings =================================================================================

void AutomationPanel::ReadSettings(const SettingsStore& store) {
    // Within a radio group, checking one item unchecks the others, so if the store holds several
    // as true, the last one in StoredItems order stays.
    for (const auto& [name, key] : StoredItems())
        SetChecked(name, ReadSetting(store, key));
    // A radio group without a stored choice has its no-action item.
    auto noneChecked = [this](const auto& names) {
        for (const char* name : names)
            if (QByteArrayView(name) != "-" && Checked(QLatin1String(name)))
                return false;
        return true;
    };
    if (noneChecked(ClipboardCopyItems))
        SetChecked(QStringLiteral("CB_DoNothing"), true);
    if (noneChecked(ReturnCopyItems))
        SetChecked(QStringLiteral("RET_NoAction"), true);
    // SetChecked triggers no handler, so the summary checks would still show the state before
    // reading.
    ActionOnClipboard();
}

// Kept apart from ReadSettings, which leaves these two switches alone, so restoring everything
// takes both calls. SaveSettings, in contrast, writes both parts.
void AutomationPanel::ReadActivationSettings(const SettingsStore& store) {
    SetChecked(QStringLiteral("ClipboardMonitoringOnOff"), ReadSetting(store, Setting::ClipboardMonitoring));
    SetChecked(QStringLiteral("RET_Enabled"), ReadSetting(store, Setting::ActionOnReturn));
    UpdateAutomationButtons();
}

// Writes what the menus hold at this moment. The F-key tags are loaded by BuildFKeyMenus, so a
// save made before that call would replace the stored tags with the initial ones.
void AutomationPanel::SaveSettings(SettingsStore& store) const {
    for (const auto& [name, key] : StoredItems())
        WriteSetting(store, key, Checked(name));
    WriteSetting(store, Setting::ClipboardMonitoring, Checked(QStringLiteral("ClipboardMonitoringOnOff")));
    WriteSetting(store, Setting::ActionOnReturn, Checked(QStringLiteral("RET_Enabled")));
    SaveFKeyActions(store);
}

// Keys are stored under their numbers 1 to 12, the same index BuildFKeyMenus reads them with.
void AutomationPanel::SaveFKeyActions(SettingsStore& store) const {
    for (int n = 1; n <= FKeyCount; ++n)
        WriteSetting(store, Setting::FKeyAction, n, FKeyTag(n));
}

// ==== Clipboard menu ===========================================================================

bool AutomationPanel::Checked(const QString& item) const {
    // A name without an item counts as unchecked, so callers can ask for a name without testing
    // for it first.
    const QAction* action = items_.value(item);
    return action && action->isChecked();
}

// An unknown name is ignored. As no `triggered` comes from this, the caller has to refresh what
// depends on the item: ActionOnClipboard for the summary checks, UpdateAutomationButtons for the
// two switches.
void AutomationPanel::SetChecked(const QString& item, bool checked) {
    if (QAction* action = items_.value(item))
        action->setChecked(checked);
}

// Runs no command; it works out the checks on the four sub-menu entries. It also undoes the toggle
// that a click may have made on such an entry's neighbours' summaries, since all four are always
// set afresh from the items inside.
void AutomationPanel::ActionOnClipboard() {
    auto any = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (Checked(QLatin1String(name)))
                return true;
        return false;
    };
    // One item of a copy group is checked at all times, so asking for any checked item would
    // always say yes. The test is on the no-action item instead: choosing CB_Type makes the group
    // uncheck CB_DoNothing, and the summary goes on.
    cbCopyBack_->setChecked(!Checked(QStringLiteral("CB_DoNothing")));
    doDirectlyOpen_->setChecked(
        any({"DO_Documentation", "DO_Datasheet", "DO_Spareparts", "DO_Accessories", "DO_LocalCAD"}));
    atAddto_->setChecked(any({"AT_ShippingDate", "AT_Partslist", "AT_OnlineBasket", "AT_Kelmora"}));
    retCopyToClip_->setChecked(!Checked(QStringLiteral("RET_NoAction")));
}

void AutomationPanel::UpdateAutomationButtons() {
    // The two buttons share one range of image numbers: 0 and 1 are monitoring off and on, 2 and 3
    // the Return action off and on. With both switched on the properties are 1 and 3.
    const int monitoring = Checked(QStringLiteral("ClipboardMonitoringOnOff")) ? 1 : 0;
    const int onReturn = Checked(QStringLiteral("RET_Enabled")) ? 3 : 2;
    btnClipBrdMonitoring_->setProperty("ImageIndex", monitoring);
    buttonActionOnReturn_->setProperty("ImageIndex", onReturn);
    // Until the image list is joined, the state shows as the buttons' text.
    btnClipBrdMonitoring_->setText(monitoring ? QStringLiteral("❐ ●") : QStringLiteral("❐ ○"));
    buttonActionOnReturn_->setText(onReturn == 3 ? QStringLiteral("↵ ●") : QStringLiteral("↵ ○"));
}

// Goes through the items of both menus, whichever one is opening. An item without a command, such
// as MNU_WindowFlash, is left as it is. Greying does not clear a check, so a choice survives while
// its command has no hook. F-key items are not covered; AddFKeyMenuItem sets theirs when it makes
// them.
void AutomationPanel::UpdateAvailability() {
    const QHash<QString, QuickCommand>& commands = ItemCommands();
    for (auto it = commands.begin(); it != commands.end(); ++it)
        if (QAction* action = items_.value(it.key()))
            action->setEnabled(state_.Hooks.Actions.Has(it.value()));
}

// A command without a hook is passed over silently, which is why the run methods need not test for
// availability. An exception from the hook goes on to the caller.
void AutomationPanel::RunCommand(QuickCommand command) const {
    if (const auto& hook = state_.Hooks.Actions[command])
        hook();
}

// Runs the checked items in the order of ClipboardActionOrder, not that of the menu. The
// monitoring switch is not looked at here, whereas RunReturnActions tests its own switch first.
void AutomationPanel::RunClipboardActions() {
    for (const TActionItem& item : ClipboardActionOrder())
        if (Checked(QLatin1String(item.Item)))
            RunCommand(item.Command);
}

// ==== Return ===================================================================================

void AutomationPanel::RunReturnActions() {
    if (!Checked(QStringLiteral("RET_Enabled")))
        return;
    for (const TActionItem& item : ReturnActionOrder())
        if (Checked(QLatin1String(item.Item)))
            RunCommand(item.Command);
}

// ==== F-keys ===================================================================================

QString AutomationPanel::Caption(const QString& target, bool hint) const {
    return state_.Language.Captions.Text(target, hint ? TextRole::Hint : TextRole::Caption);
}

// Tells whether the hook for this kind of action is set. For languages, quick starts, browsers and
// shop targets one hook serves the whole kind, so all items of a kind are enabled or greyed
// together.
bool AutomationPanel::Available(int tag) const {
    const TFKeyAction action = FKeyActionOfTag(tag);
    const TQuickCommands& hooks = state_.Hooks.Actions;
    switch (action.What) {
    case TFKeyAction::None:
        return false;
    case TFKeyAction::Command:
        return hooks.Has(action.Which);
    case TFKeyAction::Language:
        return bool(hooks.SelectLanguage);
    case TFKeyAction::QuickStart:
        return bool(hooks.QuickStart);
    case TFKeyAction::Browser:
        return bool(hooks.SelectBrowser);
    case TFKeyAction::ShopTarget:
        return bool(hooks.SelectShopTarget);
    }
    return false;
}

// The key's group must exist before this is called, and the item belongs to the menu it is added
// to. The no-action item is kept out of the key's item table and is always enabled, because it
// needs no hook.
QAction* AutomationPanel::AddFKeyMenuItem(int n, QMenu* parent, const QString& caption, int tag) {
    FKey& key = fkeys_[size_t(n - 1)];
    QAction* item = parent->addAction(DrawableSymbols(caption, parent->font()));
    item->setObjectName(tag == NoActionItemTag ? QStringLiteral("FKeyNoAction")
                                               : QStringLiteral("FKeyAction%1").arg(tag));
    item->setCheckable(true);
    item->setData(tag);
    item->setEnabled(tag == NoActionItemTag || Available(tag));
    key.Group->addAction(item);
    if (tag != NoActionItemTag) {
        key.Items.insert(tag, item);
        // The menu is filled long after the tag was read, so the stored choice gets its check
        // here.
        item->setChecked(tag == key.Tag);
    }
    connect(item, &QAction::triggered, this, [this, item] { SetFMenuCaptions(item); });
    return item;
}

// Makes the one list that all the key menus are filled from, and the table from tag to caption
// that decides which tags are valid. Both hold finished texts, so they must be rebuilt when the
// language or the choices change.
void AutomationPanel::BuildFKeyMenuLayout(const TFKeyMenuChoices& choices) {
    fkeyLayout_.clear();
    fkeyCaptions_.clear();
    // The entries are laid out in order: a group's items and separators follow it. A group is
    // named by its caption, which its items' F-key captions begin with; its sub-menu has an
    // object name of its own, the same in every language.
    auto group = [this](const char* name, const QString& caption) {
        // Handing the caption back lets each item below name its group, so that a key can show
        // "group > item".
        fkeyLayout_.push_back({FKeyMenuEntry::Group, caption, 0, QLatin1String(name)});
        return caption;
    };
    // A separator lands in whichever group was opened last, so its place in the sequence of calls
    // is what counts.
    auto separator = [this] { fkeyLayout_.push_back({FKeyMenuEntry::Separator, {}, 0, {}}); };
    // The group passed in goes into the F-key caption only; it does not place the item, which
    // always lands in the group opened last. A tag may be used once, since a second insert would
    // replace the caption of the first.
    auto item = [this](const QString& group, const QString& caption, int tag) {
        fkeyLayout_.push_back({FKeyMenuEntry::Item, caption, tag, {}});
        fkeyCaptions_.insert(tag, {group, caption});
    };
    // The parts-list window's texts in the language shown (that window's own captions).
    TOtherFormsInput partsListInput;
    partsListInput.ProgramString = [this](int i) { return state_.ProgramString(i); };
    partsListInput.Main = &state_.Language.Captions;
    partsListInput.IsInternalUser = state_.IsInternalUser();
    const TOtherFormsCaptions partsList = BuildOtherFormsCaptions(partsListInput);
    auto partsListText = [&partsList](const char* control, TextRole role) {
        // A hint of several lines names the command by its first.
        return partsList.Text(TOtherForm::PartListForm, QString::fromLatin1(control), role).section(u'\r', 0, 0);
    };
    // Joins the button's caption and a field's caption with a space, so that the three quick-add
    // items differ by the field alone.
    auto quickAdd = [&partsListText](const QString& rest) {
        return partsListText("QuickAddButton", TextRole::Caption) + u' ' + rest;
    };

    const QString product = group("FKeyProduct", Caption(QStringLiteral("NoOfItemsInProductList"), true));
    // The tag is what the settings keep, so it must go on meaning the same action, while the order
    // in the menu is free: 95 follows 3 here, and 99 stands between 83 and 84 in the copy group.
    item(product, Caption(QStringLiteral("RET_PL")), 1);
    item(product, Caption(QStringLiteral("RET_Add2Basket")), 2);
    item(product, Caption(QStringLiteral("RET_Kelmora")), 3);
    item(product, QStringLiteral("Check ID Code"), 95);

    const QString list =
        group("FKeyPartsList", Caption(QStringLiteral("Label_PartsList")) + QStringLiteral(".."));
    item(list, partsListText("DelAll", TextRole::Hint), 11);
    separator();
    item(list, state_.ProgramString(28), 13);
    item(list, Caption(QStringLiteral("BtnCAD")), 14);
    item(list, partsListText("ButtonDeliveryDatePartsList", TextRole::Hint), 15);
    item(list, partsListText("DownloadAllDatasheets", TextRole::Hint), 16);
    separator();
    item(list, quickAdd(Caption(QStringLiteral("CB_PartNo"))), 18);
    item(list, quickAdd(Caption(QStringLiteral("RET_Type"))), 19);
    item(list,
         quickAdd(Caption(QStringLiteral("CB_PartNo")) + QStringLiteral(" + ") +
                  Caption(QStringLiteral("RET_Type"))),
         20);
    separator();
    item(list, partsListText("ExcelRun", TextRole::Hint), 22);
    item(list, partsListText("BtnAddPartslistToOnlineBasket", TextRole::Hint), 23);
    item(list, Caption(QStringLiteral("RET_Kelmora")), 24);

    const QString open = group("FKeyOpen", Caption(QStringLiteral("DO_DirectlyOpen")));
    item(open, Caption(QStringLiteral("AT_ShippingDate")), 51);
    item(open, Caption(QStringLiteral("DO_Documentation")), 52);
    item(open, Caption(QStringLiteral("DO_Accessories")), 53);
    item(open, Caption(QStringLiteral("DO_Datasheet")), 54);
    item(open, Caption(QStringLiteral("DO_Spareparts")), 55);
    item(open, Caption(QStringLiteral("DO_LocalCAD")), 56);
    item(open, state_.ProgramString(29), 96);

    const QString copy = group("FKeyCopy", Caption(QStringLiteral("CB_Copybacktoclipboard")));
    const QPair<const char*, int> copies[] = {{"CB_PartNo", 81},
                                              {"CB_PartNoType", 82},
                                              {"CB_PartNotypeDesignation", 83},
                                              {"CB_PartNoTypeDesignationPU", 99},
                                              {"CB_Designation", 84},
                                              {"CB_Type", 85},
                                              {"CB_TypePartNo", 97},
                                              {"CB_TypePartNoDesignation", 98},
                                              {"CB_LineDrawing", 86},
                                              {"CB_Photo", 87},
                                              {"CB_Symbol", 88}};
    for (const auto& [name, tag] : copies)
        item(copy, Caption(QLatin1String(name)), tag);
    // For other users tag 94 has no caption, so a key that has it stored is reset to no action by
    // BuildFKeyActionMenu, and the next save writes that.
    if (state_.IsInternalUser())
        item(copy, QStringLiteral("IC -> SAP =*"), 94);
    separator();
    item(copy, Caption(QStringLiteral("CB_FullProductinformation")), 89);
    item(copy, Caption(QStringLiteral("CB_FullProductinformationTableLine")), 90);
    separator();
    item(copy, Caption(QStringLiteral("PR_Worddocument")), 91);
    item(copy, Caption(QStringLiteral("PR_Outlookmailtableline")), 92);
    item(copy, Caption(QStringLiteral("PR_Outlookfullinfo")), 93);

    const QString quickStart = group("FKeyQuickStart", QStringLiteral("Quick Start Buttons"));
    // Quick start 1 gets tag 301 and quick start 20 gets 320; numbers outside that range get no
    // item.
    for (const auto& [number, hint] : choices.QuickStarts)
        if (number >= 1 && number <= 20)
            item(quickStart, hint, 300 + number);

    const QString settings =
        group("FKeySettings", Caption(QStringLiteral("TSettings")) + QStringLiteral(".."));
    item(settings, QStringLiteral("Browser: Firefox"), 501);
    item(settings, QStringLiteral("Browser: Chrome"), 502);
    item(settings, QStringLiteral("Browser: Internet Explorer"), 503);
    item(settings, QStringLiteral("Browser: Edge"), 504);
    separator();
    const QString shop = Caption(QStringLiteral("TSettings.GroupBox_ShopLink")) + QStringLiteral(": ");
    // The first two shop targets are offered as a pair or not at all, and the third needs the
    // first to be shown. With OspShown and CpqShown alone the menu has just 513; without OspShown
    // it has no shop item.
    if (choices.OspShown && choices.OlsShown) {
        item(settings, shop + choices.OspCaption, 511);
        item(settings, shop + choices.OlsCaption, 512);
    }
    if (choices.OspShown && choices.CpqShown)
        item(settings, shop + choices.CpqCaption, 513);
    separator();
    // The tag comes from the position in the list: the first language is 100 and the 68th, at
    // index 67, is 167. Later ones are left out. Changing the order of the languages would change
    // what a stored tag selects.
    for (int i = 0; i < choices.Languages.size() && i <= 67; ++i)
        item(settings, choices.Languages[i], 100 + i);

    // Not part of the layout, because it belongs below the groups rather than in one of them;
    // FillFKeyActionMenu adds it last.
    noActionCaption_ = Caption(QStringLiteral("CB_DoNothing"));
}

// Needs the layout to be built and the key's tag to be set. It makes an empty menu and checks the
// tag against the caption table, which works without any items being made.
void AutomationPanel::BuildFKeyActionMenu(int n) {
    FKey& key = fkeys_[size_t(n - 1)];
    // Deleting the menu takes its sub-menus, items and action group with it. The item table and
    // the group pointer would then dangle, so both are cleared at once.
    delete key.Menu;
    key.Items.clear();
    key.Group = nullptr;
    // The items come when the menu is first opened (or one of them is asked for): twelve menus
    // of some eighty items each are too many to make at start for menus rarely opened.
    key.Menu = new QMenu(menuF_);
    key.Item->setMenu(key.Menu);
    connect(key.Menu, &QMenu::aboutToShow, this, [this, n] { FillFKeyActionMenu(n); });

    // A stored tag without its item leaves the key without an action.
    if (!fkeyCaptions_.contains(key.Tag))
        key.Tag = NoFKeyAction;
}

// Fills a key's menu once. The group doubles as the mark for "already filled", so opening the menu
// again adds nothing, and BuildFKeyActionMenu gets a refill by setting it to null.
void AutomationPanel::FillFKeyActionMenu(int n) {
    FKey& key = fkeys_[size_t(n - 1)];
    if (!key.Menu || key.Group)
        return;
    // One group spans all sub-menus of the key, so a choice in one of them unchecks the choice
    // made in another.
    key.Group = new QActionGroup(key.Menu);
    QMenu* current = key.Menu;
    for (const FKeyMenuEntry& entry : fkeyLayout_) {
        switch (entry.What) {
        case FKeyMenuEntry::Group:
            current = key.Menu->addMenu(entry.Caption);
            current->setObjectName(entry.Name);
            break;
        case FKeyMenuEntry::Item:
            AddFKeyMenuItem(n, current, entry.Caption, entry.Tag);
            break;
        case FKeyMenuEntry::Separator:
            current->addSeparator();
            break;
        }
    }
    // It has to be the last one added: FKeyItem finds it as the final action of the group.
    AddFKeyMenuItem(n, key.Menu, noActionCaption_, NoActionItemTag);
}

// The layout comes first, since the tags are checked against it, and the captions last, since that
// check can still change a tag.
void AutomationPanel::BuildFKeyMenus(const SettingsStore& store, const TFKeyMenuChoices& choices) {
    BuildFKeyMenuLayout(choices);
    for (int n = 1; n <= FKeyCount; ++n) {
        fkeys_[size_t(n - 1)].Tag = ReadSetting(store, Setting::FKeyAction, n);
        BuildFKeyActionMenu(n);
    }
    SetFMenuCaptions(nullptr);
}

// Keeps each key's tag and rebuilds just its texts, without reading the store, so choices not yet
// saved survive a change of language. A tag that the new choices no longer offer is dropped.
// Before BuildFKeyMenus there are no menus, and none are made here.
void AutomationPanel::RelabelFKeyMenus(const TFKeyMenuChoices& choices) {
    BuildFKeyMenuLayout(choices);
    for (int n = 1; n <= FKeyCount; ++n)
        if (fkeys_[size_t(n - 1)].Menu)
            BuildFKeyActionMenu(n);
    SetFMenuCaptions(nullptr);
}

// Does two jobs: with a sender it first records the choice for the key whose group holds that
// item, and in either case it then writes the captions of all the keys. A null sender just
// refreshes the texts.
void AutomationPanel::SetFMenuCaptions(QAction* sender) {
    if (sender) {
        // Every key has its own item for the same tag, so the tag alone does not tell which key
        // was meant; membership in the group does. Keys whose menu is still unfilled have no group
        // and are skipped.
        for (FKey& key : fkeys_) {
            if (!key.Group || !key.Group->actions().contains(sender))
                continue;
            const int tag = sender->data().toInt();
            // Picking no action is told apart from never having picked one, although both leave
            // the same tag. The flag affects the caption only and is not saved, so after a restart
            // such a key shows its language caption.
            key.NoActionChosen = tag == NoActionItemTag;
            key.Tag = key.NoActionChosen ? NoFKeyAction : tag;
            sender->setChecked(true);
        }
    }
    for (int n = 1; n <= FKeyCount; ++n) {
        FKey& key = fkeys_[size_t(n - 1)];
        // Tried in order: the action's caption, the no-action text, then the language's name for
        // the key. If that is empty too, the item keeps the text it has. Tag 81 gives the copy
        // group's caption, " > " and the CB_PartNo caption.
        if (const auto chosen = fkeyCaptions_.constFind(key.Tag); chosen != fkeyCaptions_.cend())
            key.Item->setText(
                DrawableSymbols(chosen->first + QStringLiteral(" > ") + chosen->second, menuF_->font()));
        else if (key.NoActionChosen)
            key.Item->setText(noActionCaption_);
        // Without a choice the key keeps the caption the language gave it.
        else if (const QString caption = Caption(QStringLiteral("F%1").arg(n)); !caption.isEmpty())
            key.Item->setText(caption);
    }
}

// A number outside 1 to 12 answers with no action, so RunFKeyAction can pass on whatever it is
// given.
int AutomationPanel::FKeyTag(int n) const {
    if (n < 1 || n > FKeyCount)
        return NoFKeyAction;
    return fkeys_[size_t(n - 1)].Tag;
}

// Fills the menu first, so an item can be had without the menu ever being opened. The result is
// null for a key number out of range, for a tag without an item and while the key has no menu yet.
QAction* AutomationPanel::FKeyItem(int n, int tag) {
    if (n < 1 || n > FKeyCount)
        return nullptr;
    FillFKeyActionMenu(n);
    const FKey& key = fkeys_[size_t(n - 1)];
    // The no-action item is missing from the item table and is therefore taken as the last action
    // of the group.
    return tag == NoActionItemTag && key.Group ? key.Group->actions().value(key.Group->actions().size() - 1)
                                               : key.Items.value(tag);
}

// Works from the tag alone, so a key acts even if its menu was never filled. An unset hook is
// skipped without a sound, and `Number` tells the shared hooks which language, quick start,
// browser or shop target is meant.
void AutomationPanel::RunFKeyAction(int n) {
    const TFKeyAction action = FKeyActionOfTag(FKeyTag(n));
    const TQuickCommands& hooks = state_.Hooks.Actions;
    // A failing key action is dropped without a message.
    try {
        switch (action.What) {
        case TFKeyAction::None:
            break;
        case TFKeyAction::Command:
            RunCommand(action.Which);
            break;
        case TFKeyAction::Language:
            if (hooks.SelectLanguage)
                hooks.SelectLanguage(action.Number);
            break;
        case TFKeyAction::QuickStart:
            if (hooks.QuickStart)
                hooks.QuickStart(action.Number);
            break;
        case TFKeyAction::Browser:
            if (hooks.SelectBrowser)
                hooks.SelectBrowser(action.Number);
            break;
        case TFKeyAction::ShopTarget:
            if (hooks.SelectShopTarget)
                hooks.SelectShopTarget(action.Number);
            break;
        }
    } catch (...) {
    }
}

// Both names are tried in both menus, and the one that is absent is passed over. The search goes
// down into sub-menus, which it must, as AT_ShippingDate sits in the AT_Addto sub-menu. F-key
// items keep the text that BuildFKeyMenuLayout gave them.
void AutomationPanel::SetDeliveryDateCaption(const QString& caption) {
    for (QMenu* menu : {menuClipboard_, menuReturn_})
        for (const char* name : {"AT_ShippingDate", "RET_ShippingDate"})
            if (auto* item = menu->findChild<QAction*>(QLatin1String(name)))
                item->setText(LiteralAmpersands(DrawableSymbols(caption, menu->font())));
}

} // namespace zembrix
