#include "gui/details/online_panel.h"

#include "core/catalogue/result_list_rules.h"
#include "core/platform/wait_cursor.h"
#include "core/services/fetch_gate.h"
#include "core/services/graphql_request.h"
#include "core/services/service_requests.h"
#include "core/state/link_context.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/text/user_text.h"
#include "gui/controls/drawable_symbols.h"
#include "gui/controls/error_report.h"
#include "gui/controls/item_text_direction.h"
#include "gui/controls/worker_run.h"
#include "gui/details/link_hand_over.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zembrix {

namespace {

// A name or value of the service as the tree draws it: one line a value, none of which can
// reverse or reorder the others.
QString ShownLines(const QString& value) {
    return CloseDirectionalRunsPerLine(value);
}

} // namespace

OnlinePanel::OnlinePanel(ProgramState& state, ShownProduct& shown, LinkHandOver& links, QWidget* parent)
    : QWidget(parent), state_(state), shown_(shown), links_(links),
      transport_(std::make_unique<HttpClient>(kServiceTimeouts)) {
    setObjectName(QStringLiteral("OnlinePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    quickDatasheet_ = new QTreeWidget(this);
    quickDatasheet_->setObjectName(QStringLiteral("QuickDatasheet"));
    quickDatasheet_->setColumnCount(2);
    quickDatasheet_->setRootIsDecorated(false);
    quickDatasheet_->setUniformRowHeights(false);
    quickDatasheet_->setWordWrap(true);
    quickDatasheet_->header()->setStretchLastSection(true);
    // The names and values need no captions above them; a header would only show the view's
    // section numbers "1" and "2". It stays in place with no height rather than hidden: a hidden
    // header keeps a stale width, and right to left its columns were then drawn beside their
    // places once the vertical scroll bar came.
    quickDatasheet_->header()->setFixedHeight(0);
    // Feature names and values in Latin letters read as they do left to right, their "…" too.
    quickDatasheet_->setItemDelegate(new TOwnDirectionDelegate(quickDatasheet_));
    layout->addWidget(quickDatasheet_);
    // Without a header the name column cannot be dragged wider: it follows the names.
    quickDatasheet_->viewport()->installEventFilter(this);
    connect(quickDatasheet_, &QTreeWidget::itemDoubleClicked, this, &OnlinePanel::QuickDatasheetDoubleClicked);
    // A right click offers the quick datasheet's copy menu.
    quickDatasheet_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(quickDatasheet_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Q_EMIT QuickDatasheetMenuRequested(quickDatasheet_->viewport()->mapToGlobal(at));
    });
    BuildMenus();
}

OnlinePanel::~OnlinePanel() {
    // The view outlives this part of the panel; its last resize is no concern of the panel's.
    quickDatasheet_->viewport()->removeEventFilter(this);
}

void OnlinePanel::SetTransport(std::unique_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
}

void OnlinePanel::BuildMenus() {
    alternativesMenu_ = new QMenu(this);
    alternativesMenu_->setObjectName(QStringLiteral("PopupMenuAlternatives"));
    const auto item = [this](const QString& name) {
        auto* action = alternativesMenu_->addAction(QString());
        action->setObjectName(name);
        action->setVisible(false);
        return action;
    };
    copyItems_[0] = item(QStringLiteral("MenuItemCopyAddInfo4"));
    for (int k = 1; k < 4; ++k)
        copyItems_[size_t(k)] = item(QStringLiteral("MenuItemCopyAlternative%1").arg(k + 1));
    for (int k = 0; k < 4; ++k)
        copyPartNoItems_[size_t(k)] = item(QStringLiteral("MenuItemCopyPNAlternative%1").arg(k + 1));
    for (int k = 0; k < 4; ++k)
        copyAllItems_[size_t(k)] = item(QStringLiteral("MenuItemCopyAllAlternative%1").arg(k + 1));
    alternativesMenu_->addSeparator()->setObjectName(QStringLiteral("Trenner1"));
    compareItem_ = item(QStringLiteral("MNUAlternativesCompare"));
    compareCopyItem_ = item(QStringLiteral("MNUAlternativesCompareCOPY"));
    alternativesMenu_->addSeparator()->setObjectName(QStringLiteral("Trenner2"));
    connect(compareItem_, &QAction::triggered, this, [this] { MNUAlternativesCompareClick(); });
    connect(compareCopyItem_, &QAction::triggered, this, [this] { MNUAlternativesCompareCOPYClick(); });
    for (int k = 0; k < 4; ++k) {
        QAction* cad = item(QStringLiteral("MNUAlternativesCAD%1").arg(k + 1));
        cad->setData(2 * k + 1); // the field of the alternative's part number
        connect(cad, &QAction::triggered, this, [this, cad] { CADCompareAlternative(cad->data().toInt()); });
        cadItems_[size_t(k)] = cad;
    }
}

TLinkContext OnlinePanel::LinkContext() const {
    return LinkContextOf(state_);
}

TOnlineServices OnlinePanel::Services() const {
    return TOnlineServices{*transport_, state_.Services()};
}

TPriceChoice OnlinePanel::PriceChoice() const {
    TPriceChoice choice;
    choice.IsInternalUser = state_.IsInternalUser();
    if (state_.Hooks.Details.CustomerNumber)
        choice.CustNoText = state_.Hooks.Details.CustomerNumber();
    choice.CustNoVisible = !choice.CustNoText.isEmpty();
    choice.CountryText = state_.InternalUser.Country;
    choice.CountryToSalesOrg = state_.CountryToSalesOrg;
    choice.DefaultCustomerNo = state_.Language.Fields.DefaultCustomerNo;
    choice.SalesOrgCode = state_.Language.Fields.SalesOrgCode;
    choice.OnRequest = state_.ProgramString(116);
    choice.Locale = QLocale(state_.System.LocaleName());
    return choice;
}

// ---- Quick datasheet ----------------------------------------------------------------------

PdhConnection OnlinePanel::PimConnection() {
    const TQuickDatasheetAsk ask = QuickDatasheetAsk();
    return PdhConnection{*transport_, ask.Url, ask.Authorization, ask.UserAgent, units_, ask.Format};
}

void OnlinePanel::ShowQuickDatasheet(const QString& partNo) {
    const WaitCursor wait;
    AskQuickDatasheet(partNo, true);
}

void OnlinePanel::ShowQuickDatasheetAside(const QString& partNo) {
    AskQuickDatasheet(partNo, false);
}

void OnlinePanel::AskQuickDatasheet(const QString& partNo, bool awaited) {
    rows_.clear();
    rowsPartNo_ = partNo;
    ShowRows();
    Q_EMIT QuickDatasheetPairsChanged(rows_);
    // An answer of megabytes takes a while to come and to read: both happen on a worker, while
    // the window paints.
    const quint64 ask = ++asks_;
    if (gate_)
        gate_->Cancel();
    const auto gate = std::make_shared<TExportFetchGate>();
    gate_ = gate;
    TQuickDatasheetAsk question = QuickDatasheetAsk();
    QList<TQuickDatasheetRow> rows;
    const auto work = [&] {
        TGatedTransport gated(*transport_, *gate);
        rows = AskQuickDatasheetRows(question, gated, partNo);
    };
    try {
        if (awaited)
            AwaitOnWorkerThread(question.Url, work, [gate] { gate->Cancel(); });
        else
            RunOnWorkerThread(work);
    } catch (...) {
        if (ask != asks_)
            return; // ended for a later ask or product, which shows its own
        throw;
    }
    if (ask != asks_)
        return;
    // The unit table read for it serves the next datasheets too.
    if (question.Units.Current)
        units_ = question.Units;
    ShowQuickDatasheetRows(rows);
}

void OnlinePanel::EndQuickDatasheetAside() {
    if (!gate_)
        return;
    gate_->Cancel();
    gate_.reset();
    ++asks_;
}

TQuickDatasheetAsk OnlinePanel::QuickDatasheetAsk() const {
    return TQuickDatasheetAsk{GatewayAddress(state_.Services(), GatewayEndpoint::PimDataHub),
                              state_.Services().ApiKey,
                              state_.UserAgentText,
                              state_.Language.Fields.ServiceLanguage,
                              NumberFormat::FromLocale(QLocale(state_.System.LocaleName())),
                              units_};
}

void OnlinePanel::ShowQuickDatasheetRows(const QList<TQuickDatasheetRow>& rows) {
    rows_ = rows;
    ShowRows();
    Q_EMIT QuickDatasheetPairsChanged(rows_.mid(0, QuickDatasheetPairCount));
}

void OnlinePanel::ShowingProduct(const QString& partNo) {
    if (partNo == rowsPartNo_ && !partNo.isEmpty())
        return;
    rowsPartNo_ = partNo;
    // The datasheet of the product before, still asked, is not wanted anymore.
    EndQuickDatasheetAside();
    if (!rows_.isEmpty() || quickDatasheet_->topLevelItemCount() > 0)
        ShowQuickDatasheetRows({});
}

QString OnlinePanel::SymbolDrawingName(const QString& partNo) {
    if (!ArticleIdNumber(partNo))
        return {}; // asked for every product of an export: one without a number has no symbol
    const PdhConnection connection = PimConnection();
    WaitCursor wait;
    QString name;
    GetSingleAttributeText(connection, partNo, name);
    return name;
}

void OnlinePanel::ShowRows() {
    quickDatasheet_->setUpdatesEnabled(false);
    quickDatasheet_->clear();
    for (const TQuickDatasheetRow& row : rows_) {
        auto* item = new QTreeWidgetItem(quickDatasheet_, {ShownLines(row.Name), ShownLines(row.Value)});
        item->setToolTip(0, ShownLines(row.Name));
        item->setToolTip(1, ShownLines(row.Value));
    }
    FitNameColumn();
    quickDatasheet_->setUpdatesEnabled(true);
}

void OnlinePanel::FitNameColumn() {
    // As wide as the widest name, so that every name is drawn whole, while the values keep half
    // the view at least (a name longer still is cut, whole in its tooltip).
    if (quickDatasheet_->topLevelItemCount() == 0)
        return;
    quickDatasheet_->resizeColumnToContents(0);
    const int widest = quickDatasheet_->columnWidth(0);
    const int half = quickDatasheet_->viewport()->width() / 2;
    quickDatasheet_->setColumnWidth(0, std::max(1, std::min(widest, half)));
}

bool OnlinePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == quickDatasheet_->viewport() && event->type() == QEvent::Resize)
        FitNameColumn();
    return QWidget::eventFilter(watched, event);
}

void OnlinePanel::PrepareQuickDatasheetHeight(int fontSize, int rowHeight) {
    QFont font = quickDatasheet_->font();
    if (fontSize > 0)
        font.setPointSize(fontSize);
    quickDatasheet_->setFont(font);
    quickDatasheet_->header()->setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < quickDatasheet_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = quickDatasheet_->topLevelItem(i);
        const int lines = int(item->text(1).count(u'\n')) + 1;
        item->setSizeHint(1, QSize(0, std::max(rowHeight, lines * metrics.height() + 1)));
    }
    FitNameColumn();
}

// ---- Delivery date and price ----------------------------------------------------------------

QString OnlinePanel::GetDeliveryDateText(const TDeliveryDateQuery& query, bool skipPrice) {
    WaitCursor wait;
    return zembrix::GetDeliveryDateText(Services(), PriceChoice(), query, skipPrice);
}

void OnlinePanel::BtnDeliveryDateClick() {
    const TProductNode* node = shown_.ShownRow();
    if (!node || node->Data.IsGroupRow)
        return;
    const TDeliveryDateQuery query = DeliveryDateQueryOfRow(node->Data, shown_.EditID1(), shown_.EditID2(),
                                                            shown_.EditX(), state_.Details.EditNo);
    RunReported(this, [&] { Q_EMIT DeliveryDateShown(GetDeliveryDateText(query, false)); });
}

// ---- Basket ---------------------------------------------------------------------------------

void OnlinePanel::BtnAdd2BasketClick() {
    if (!shown_.FocusedRow())
        return;
    const QList<const TProductNodeData*> rows = shown_.SelectedDataInListOrder();
    const DetailPanelState& d = state_.Details;
    const TShopChoice shop = ShopChoiceOf(state_.Language.Shop);
    RunReported(this, [&] {
        if (rows.size() > 1) {
            HandOverLines(multiSelectCaption_,
                          BasketLinesOfRows(rows, state_.Customer.AdditionalProducts.ProtectedAddProducts));
            return;
        }
        const TLinkContext c = LinkContext();
        if (shop.UseCPQ) {
            TBasketLine line;
            line.PartNo = CustomerKeyToPartNo(d.LabelPartNo, c.CustomerKeys);
            line.Quantity = d.EditNo;
            line.TypeCode = d.LabelTypeCode;
            line.Designation = d.LabelDESCRIPTION;
            line.IdentCode1 = shown_.EditID1();
            line.IdentCode2 = d.Ident.EditID2Visible ? shown_.EditID2() : QString();
            line.PackingUnit = d.EditNo;
            line.Stroke = d.Ident.XLengthVisible ? shown_.EditX() : QString();
            HandOverLines(d.LabelTypeCode, {line});
            return;
        }
        const QString link =
            BuildAdd2BasketLink(c, ShownLinkProductOf(state_, shown_), shop, false, state_.Details.ShopBase);
        state_.Details.Links.LabelAdd2OnlineBasket.Link = link;
        WaitCursor wait;
        links_.OpenLinkInBrowser(link);
    });
}

void OnlinePanel::HandOverLines(const QString& description, const QList<TBasketLine>& lines) {
    const TShopChoice shop = ShopChoiceOf(state_.Language.Shop);
    const QString user = state_.Identity.WindowsUserName.toUpper();
    if (shop.UseCPQ) {
        // The request of a long list takes its moment to build: it is built beside the window.
        QByteArray body;
        RunOnWorkerHoldingInput(
            this, QStringLiteral("Preparing %1 position(s) for the transfer…").arg(lines.size()),
            [&] { body = BuildCpqBasketJson(user, description, lines); });
        TCpqPostResult result;
        {
            WaitCursor wait;
            result = PostCpqBasket(*transport_, state_.Services().CpqCart, state_.UserAgentText, body,
                                   int(lines.size()),
                                   state_.Language.Captions.Text(QStringLiteral("TSettings.RB_CPQ")), user);
        }
        ReportWarning(this, result.Caption, result.Text);
        return;
    }
    const TLinkContext c = LinkContext();
    // The page goes to the shop chosen now, whatever link was built last.
    BuildAdd2BasketLink(c, TLinkProduct{}, shop, false, state_.Details.ShopBase);
    TBasketPageTexts texts;
    texts.Title = state_.ProgramString(25);
    texts.QuantityHint = state_.ProgramString(15);
    texts.PartNoCaption = state_.ListModel.HeaderCaption(ColPartNo);
    texts.TypeCaption = state_.ListModel.HeaderCaption(ColType);
    texts.DesignationCaption = state_.ListModel.HeaderCaption(ColDesignation);
    texts.ShopBase = state_.Details.ShopBase;
    texts.WebSite = state_.Language.Fields.WebBase;
    texts.CampaignId = state_.CampaignInfo.Id;
    texts.ChinaLanguage = state_.LanguageIndex == ChinaLanguageIndex;
    texts.PublicShop = shop.UseOLS;
    const QString path = BasketPagePath(state_.Folders.TempFolder);
    // The page of a long list takes its moment to build: it is built beside the window, with
    // its write.
    HeldWriteRunner(QStringLiteral("Saving \"%1\"…").arg(QDir::toNativeSeparators(path)),
                    this)([&] { SaveBasketPage(path, BuildBasketPage(description, lines, texts)); });
    compareMultiLink_ = path;
    links_.OpenLinkInBrowser(path);
}

// ---- Alternatives and comparisons -------------------------------------------------------------

void OnlinePanel::ShowAlternatives(const TProductNodeData& row) {
    const MainCaptions& captions = state_.Language.Captions;
    // The mail of the product's sheet would leave its alternatives out: not offered beside them.
    state_.Details.Controls.CopyA4O.Visible = false;
    alternatives_ = ParseAlternatives(row.AddInfo[3], state_.Details.Ident.XLengthVisible, shown_.EditX());
    TAlternativesTexts texts;
    texts.Column = state_.ListModel.HeaderCaption(ColAddInfo1 + 3);
    texts.CopyWord = state_.ProgramString(28);
    texts.Compare = state_.ProgramString(18);
    texts.CompareWhat = state_.ProgramString(208);
    texts.CadCompare = state_.ProgramString(20);
    texts.LinkSearch = captions.Text(QStringLiteral("LinkSearch"));
    texts.ShownType = state_.Details.LabelTypeCode;
    const TAlternativesView view = zembrix::ShowAlternatives(alternatives_, texts);
    // The captions hold the products' types: an "&" in them is drawn, not taken as a mnemonic.
    for (size_t k = 0; k < 4; ++k) {
        copyItems_[k]->setText(LiteralAmpersands(view.CopyCaption[k]));
        copyItems_[k]->setToolTip(view.CopyHint[k]);
        copyPartNoItems_[k]->setText(LiteralAmpersands(view.CopyPartNoCaption[k]));
        copyPartNoItems_[k]->setData(alternatives_.PartNo[k]); // the part number as text: "0815" stays
        copyAllItems_[k]->setText(LiteralAmpersands(view.CopyAllCaption[k]));
        cadItems_[k]->setText(
            LiteralAmpersands(DrawableSymbols(view.CadCaption[k], QApplication::font("QMenu"))));
        for (QAction* action : {copyItems_[k], copyPartNoItems_[k], copyAllItems_[k], cadItems_[k]})
            action->setVisible(view.Visible[k]);
    }
    compareItem_->setText(LiteralAmpersands(view.CompareCaption));
    compareCopyItem_->setText(LiteralAmpersands(view.CompareCopyCaption));
    compareItem_->setVisible(true);
    compareCopyItem_->setVisible(true);
    Q_EMIT AlternativesLabelChanged(view.LabelVisible, view.LabelText);
}

void OnlinePanel::MNUAlternativesCompareClick() {
    const TLinkContext c = LinkContext();
    links_.OpenLinkInBrowser(
        BuildArticleCompareLink(c, AlternativesComparePartNos(c, state_.Details.LabelPartNo, alternatives_)));
}

void OnlinePanel::MNUAlternativesCompareCOPYClick() {
    const TLinkContext c = LinkContext();
    links_.CopyTextToClipboard(
        BuildArticleCompareLink(c, AlternativesComparePartNos(c, state_.Details.LabelPartNo, alternatives_)),
        true);
}

void OnlinePanel::CADCompareAlternative(int tag) {
    const int k = (tag - 1) / 2;
    if (k < 0 || k > 3 || !alternatives_.Has(k))
        return;
    RunCADCompare(alternatives_.PartNo[size_t(k)],
                  CustomerKeyToPartNo(state_.Details.LabelPartNo, LinkContext().CustomerKeys));
}

void OnlinePanel::SelectNodesByPartNo(const QString& partNo) {
    TProductListModel& model = shown_.Model();
    QItemSelection selection;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            const TProductNode* node = model.Node(index);
            if (node && node->Data.PartNo == partNo)
                selection.select(index, index);
            walk(index);
        }
    };
    walk(QModelIndex());
    shown_.Selection().select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void OnlinePanel::SelectAlternativeRows() {
    const QStringList partNos = AlternativePartNos(alternatives_);
    ShowHiddenRowsOf(partNos);
    for (const QString& partNo : partNos)
        SelectNodesByPartNo(partNo);
}

void OnlinePanel::ShowHiddenRowsOf(const QStringList& partNos) {
    // A row the tree or a filter hides is not in the list's view, where nothing can select it:
    // the alternatives of a product shown inside a family were left out of the copy of the
    // product with its alternatives. They are shown, as the selection they join.
    bool hidden = false;
    for (const auto& row : state_.Products.Rows())
        if (!row->Visible && partNos.contains(row->Data.PartNo)) {
            row->Visible = true;
            hidden = true;
        }
    if (!hidden)
        return;
    // The list shows its new rows in one reset, which forgets the selection and the focus.
    const QList<TProductNode*> selected = shown_.SelectedRowsInListOrder();
    TProductNode* focused = shown_.FocusedRow();
    TProductListModel& model = shown_.Model();
    model.ApplyVisibility();
    if (focused)
        shown_.Refocus(focused);
    QItemSelection selection;
    for (const TProductNode* node : selected)
        if (const QModelIndex index = model.IndexOf(node); index.isValid())
            selection.select(index, index);
    shown_.Selection().select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString OnlinePanel::BuildProductCompareLink() {
    compareMultiLink_ =
        BuildArticleCompareLink(LinkContext(), ProductComparePartNos(shown_.SelectedDataInListOrder()));
    return compareMultiLink_;
}

QString OnlinePanel::BuildSpecificSearchLink() {
    compareMultiLink_ = BuildShowOnlineLink(LinkContext(), shown_.SelectedDataInListOrder());
    return compareMultiLink_;
}

void OnlinePanel::BtnCompareMultiClick() {
    links_.OpenLinkInBrowser(BuildProductCompareLink());
}

void OnlinePanel::MenuItemProductCompareClick(int target) {
    const QString link = BuildProductCompareLink();
    const QString caption = ShownMenuText(state_.ProgramString(47)) + u' ' +
                            ProductComparePartNos(shown_.SelectedDataInListOrder()).join(u',');
    links_.SendLinkToTarget(caption, link, false, target, QString());
}

void OnlinePanel::BtnCADCompareClick() {
    const QList<const TProductNodeData*> rows = shown_.SelectedDataInListOrder();
    if (rows.size() != 2)
        return;
    const TCadCompareCheck check = CheckCadCompare(*rows.at(0), *rows.at(1));
    for (const QString& type : check.StrokeHintTypes)
        ReportInformation(this, StrokeHintCaption(), StrokeHintText(type));
    if (check.Configurable) {
        ReportInformation(this, ConfigurableCompareHintCaption(), ConfigurableCompareHintText());
        return;
    }
    RunCADCompare(check.PartNo1, check.PartNo2);
}

void OnlinePanel::RunCADCompare(const QString& partNo1, const QString& partNo2) {
    const TDetailHooks& hooks = state_.Hooks.Details;
    const QString assistant = hooks.CadAssistantProgram ? hooks.CadAssistantProgram() : QString();
    const QString script = hooks.CadCompareScript ? hooks.CadCompareScript() : QString();
    const TCadCompareCommand command = CadCompareCommand(assistant, script, partNo1, partNo2);
    const bool started = !assistant.isEmpty() && !script.isEmpty() && state_.Launch &&
                         state_.Launch->StartProgram(command.Program, command.Arguments);
    if (!started)
        ReportWarning(this, QStringLiteral("Error"), CadCompareStartFailure(command.Program));
}

void OnlinePanel::UpdateSelectionButtons(int count) {
    Q_EMIT SelectionButtonsChanged(count < 100, count < 20, count < 3);
}

} // namespace zembrix
