/*
 * Hands products to the drawing tool as an XML parts list. The routes meet in
 * ButtonAdd2KelmoraClick, which builds the XML and starts whatever program tools_.KelmoraProgram
 * names; the edition menus and Add2KelmoraPreferred set that field first, while the plain buttons
 * use it as it stands. ApplyInstalledTools has to run once the tools are known, because until then
 * the multi-selection button has no click handler and the edition menus stay hidden.
 */
#include "gui/tools/kelmora_commands.h"

#include "core/catalogue/ident_codes.h"
#include "core/catalogue/product_list.h"
#include "core/partslist/kelmora_xml.h"
#include "core/platform/wait_cursor.h"
#include "core/settings/quick_actions.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/tools/installed_tools.h"
#include "gui/controls/error_report.h"
#include "gui/partslist/hand_over_start.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

namespace zembrix {

namespace {
// An edition menu and its items, offered or not.
void ShowEditionMenu(QMenu* menu, bool shown) {
    // The menu's own action and its items are switched together, since hiding the one does not
    // hide the others.
    menu->menuAction()->setVisible(shown);
    for (QAction* item : menu->actions())
        item->setVisible(shown);
}
} // namespace

TKelmoraCommands::TKelmoraCommands(ProgramState& state, ShownProduct& shown, TInstalledTools& tools, QWidget* window)
    : QObject(window), state_(state), shown_(shown), tools_(tools), window_(window) {
    popupMenuKelmora_ = NewEditionMenu("PopupMenuKelmora");
    popupMenuKelmoraMulti_ = NewEditionMenu("PopupMenuKelmoraMulti");
    multiButton_ = new QToolButton(window);
    multiButton_->setObjectName(QStringLiteral("ButtonAdd2KelmoraMulti"));
    multiButton_->setText(QStringLiteral("Kelmora"));
    multiButton_->setToolTip(QStringLiteral("Insert in Kelmora"));
    state_.Hooks.Actions[QuickCommand::AddToKelmora] = [this] { Add2KelmoraPreferred(); };
}

QMenu* TKelmoraCommands::NewEditionMenu(const char* name) {
    auto* menu = new QMenu(window_);
    menu->setObjectName(QLatin1String(name));
    // Both menus hold the same two entries, so the suffix keeps their object names apart: the menu
    // "PopupMenuKelmoraMulti" gets "KelmoraStarterMulti", the other one "KelmoraStarter".
    const QString suffix = QLatin1String(name).endsWith(QLatin1String("Multi")) ? QStringLiteral("Multi") : QString();
    // The edition has to be stored before the click handler runs, which reads it from tools_. It
    // stays stored after the hand-over.
    menu->addAction(QStringLiteral("Kelmora Starter"), this, [this] {
            tools_.KelmoraProgram = tools_.KelmoraStarterProgram;
            ButtonAdd2KelmoraClick();
        })->setObjectName(QStringLiteral("KelmoraStarter") + suffix);
    menu->addAction(QStringLiteral("Kelmora Professional"), this, [this] {
            tools_.KelmoraProgram = tools_.KelmoraProProgram;
            ButtonAdd2KelmoraClick();
        })->setObjectName(QStringLiteral("KelmoraProfessional") + suffix);
    // The editions are offered only while both are installed (ApplyInstalledTools).
    ShowEditionMenu(menu, false);
    return menu;
}

void TKelmoraCommands::ApplyInstalledTools() {
    // Drops the handler of an earlier call. Without this a second call would leave two
    // connections, and one click would start the hand-over twice or open the menu as well.
    multiButton_->disconnect(this);
    const bool both = tools_.HasKelmoraPro && tools_.HasKelmoraStarter;
    for (QMenu* menu : {popupMenuKelmora_, popupMenuKelmoraMulti_})
        ShowEditionMenu(menu, both);
    if (both)
        connect(multiButton_, &QToolButton::clicked, this, &TKelmoraCommands::ButtonKelmoraMultiSelectMenuClick);
    else
        connect(multiButton_, &QToolButton::clicked, this, &TKelmoraCommands::ButtonAdd2KelmoraClick);
}

void TKelmoraCommands::SingleButtonClicked() {
    // Tested at each click, unlike the multi-selection button, whose handler ApplyInstalledTools
    // chooses in advance.
    if (tools_.HasKelmoraPro && tools_.HasKelmoraStarter)
        ButtonKelmoraSelectMenuClick();
    else
        ButtonAdd2KelmoraClick();
}

void TKelmoraCommands::ButtonKelmoraSelectMenuClick() {
    popupMenuKelmora_->popup(QCursor::pos());
}

void TKelmoraCommands::ButtonKelmoraMultiSelectMenuClick() {
    popupMenuKelmoraMulti_->popup(QCursor::pos());
}

void TKelmoraCommands::Add2KelmoraPreferred() {
    tools_.KelmoraProgram = ChooseKelmoraProgram(tools_.KelmoraProProgram, tools_.KelmoraStarterProgram);
    ButtonAdd2KelmoraClick();
}

// Builds the XML inside RunReported, so that a failure while collecting the items ends in a
// message and a false result. The file is written and the program started only after that has
// succeeded.
void TKelmoraCommands::ButtonAdd2KelmoraClick() {
    const TProductNode* focused = shown_.FocusedRow();
    if (!focused)
        return;
    QByteArray xml;
    const bool built = RunReported(window_, [&] {
        // Lives inside the lambda, so the normal cursor is back before the hand-over starts.
        WaitCursor wait;
        const TCustomerData& customer = state_.Customer;
        const bool keysShown = customer.Tree.SearchKeyPanelShown;
        // Collects a row's caption and value pairs: first the additional-information columns
        // marked for the clipboard, then the filters the row belongs to. Columns are numbered from
        // 1 but stored from 0, so n = 9 reads Columns[8]. A marked column is listed even when its
        // value is empty.
        auto attribs = [&](const TProductNodeData& row) {
            QList<std::pair<QString, QString>> list;
            for (int n = 1; n <= 9; ++n) {
                const TAddInfoColumn& column = customer.AddInfo.Columns[size_t(n - 1)];
                if (column.OnClipboard)
                    list << std::pair{column.Caption, customer.AddInfo.GetAddInfoValue(row.PartNo, n)};
            }
            // The row's flag alone is not enough: the filter in that slot may be null and is
            // tested before its hint and caption are read.
            for (size_t i = 0; i < 9; ++i)
                if (row.InFilterList[i] && customer.ProductFilters[i])
                    list << std::pair{customer.ProductFilters[i]->Info.Hint, customer.ProductFilters[i]->Info.Caption};
            return list;
        };
        // Without a SymbolName callback the symbol stays empty. An exception from the callback
        // leaves the whole lambda and ends the hand-over.
        auto symbol = [this](const QString& partNo) { return SymbolName ? SymbolName(partNo) : QString(); };
        const QList<TProductNode*> selected = shown_.SelectedRowsInListOrder();
        QList<TKelmoraItem> items;
        // Group rows and protected additional products never leave the program, in either form.
        const TProductNodeData& single = focused->Data;
        const bool singleLeftOut = single.IsGroupRow ||
                                   (single.Kind == u"A" && customer.AdditionalProducts.ProtectedAddProducts);
        if (selected.size() == 1 && singleLeftOut) {
            // The document holds the root element only.
        } else if (selected.size() == 1) {
            // One selected row is described by the detail panel and the focused row, which supply
            // quantity, stroke and identifiers. The loop for several rows has only the row data
            // and leaves those fields at their defaults.
            const DetailPanelState& d = state_.Details;
            TKelmoraProduct product;
            product.Quantity = d.EditNo;
            // In fast-type mode the label shows a customer key: the maker's part number goes out.
            product.PartNo = CustomerKeyToPartNo(d.LabelPartNo, customer.KeyLookup.get());
            product.Type = d.LabelTypeCode;
            product.Kind = focused->Data.Kind;
            product.Symbol = symbol(product.PartNo);
            product.EditX = shown_.EditX();
            product.TypeWithStroke = TypeWithStroke(d.LabelTypeCode, product.EditX);
            product.EditID1 = shown_.EditID1();
            product.EditID2 = shown_.EditID2();
            // The index -1 means no key. The test for key >= 0 must precede the cast, because -1
            // as size_t would be a huge number; index 0 is a valid key.
            const int key = SelectedKey ? SelectedKey() : -1;
            const auto& keys = customer.AddSearchKeys.Keys();
            if (keysShown && key >= 0 && size_t(key) < keys.size())
                product.CustomerKey = keys[size_t(key)].CustomerKey;
            product.Attribs = attribs(focused->Data);
            items << KelmoraItemOfShownProduct(product);
        } else {
            // An empty selection with a focused row comes here too; the loop then adds nothing and
            // the XML is built from an empty list.
            for (const TProductNode* node : selected) {
                const TProductNodeData& row = node->Data;
                // Rows of kind "O" are skipped only here; a single selected row of that kind still
                // goes out.
                if (row.IsGroupRow || row.Kind == u"O" ||
                    (row.Kind == u"A" && customer.AdditionalProducts.ProtectedAddProducts))
                    continue;
                TKelmoraProduct product;
                product.PartNo = row.PartNo;
                product.Type = row.TypeCode;
                product.Symbol = symbol(row.PartNo);
                // The last key of the row's part number.
                if (const auto keys = customer.AddSearchKeys.KeysOf(row.PartNo); keysShown && !keys.empty()) {
                    product.CustomerKey = keys.back()->CustomerKey;
                    product.KeyIdent1 = keys.back()->Ident1;
                    product.KeyIdent2 = keys.back()->Ident2;
                }
                product.Attribs = attribs(row);
                items << KelmoraItemOfRow(product);
            }
        }
        xml = BuildKelmoraXml(items);
    });
    // A failed symbol query was reported: nothing is written or started.
    if (!built)
        return;
    // The lambda returns the file's path unchanged, so the program is given it as it is.
    HandOverFile(window_, state_, tools_.KelmoraProgram, xml, [](const QString& path) { return path; },
                 QStringLiteral("Couldn't start Kelmora"));
}

} // namespace zembrix
