#include "gui/details/detail_panel.h"

#include "core/text/user_text.h"

#include "core/catalogue/result_list_rules.h"
#include "core/details/online_prices.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/controls/drawable_symbols.h"
#include "gui/controls/eliding_button.h"
#include "gui/controls/focus_frame.h"
#include "gui/controls/lnk_label.h"
#include "gui/controls/program_pictures.h"
#include "gui/controls/tool_bar_items.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace zembrix {

namespace {

void SetBackground(QWidget* widget, quint32 bgr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorFromBgr(bgr));
    palette.setColor(QPalette::Base, ColorFromBgr(bgr));
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
}

void SetTextColour(QWidget* widget, quint32 bgr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorFromBgr(bgr));
    palette.setColor(QPalette::Text, ColorFromBgr(bgr));
    palette.setColor(QPalette::ButtonText, ColorFromBgr(bgr)); // what a button draws its caption with
    widget->setPalette(palette);
}

// Labels show data as it stands: a designation "<b>x" is never read as markup.
template <typename Label = QLabel> Label* NewLabel(const QString& name, QWidget* parent) {
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

template <typename Button> Button* NewButton(const QString& name, QWidget* parent) {
    auto* button = new Button(parent);
    button->setObjectName(name);
    return button;
}

// A hint is shown as rich text when it looks like markup: escape it.
QString HintText(const QString& text) {
    return text.toHtmlEscaped();
}

// The delivery-date button is as wide as its text and a margin while the row has room; in a
// narrow window it gives way (the tool buttons beside it go to their bars' overflow first).
void SetDeliveryButtonWidth(QPushButton* button, int width) {
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    button->setMinimumWidth(std::min(width, 60));
    button->setMaximumWidth(width);
}

// The tool buttons' pictures from the program's picture set, by the button's name.
void SetToolButtonPictures(QToolBar* bar) {
    static const std::pair<const char*, const char*> pictures[] = {
        {"BtnAccessories", "accessories"},
        {"BtnDocumentation", "documentation"},
        {"BtnDataSheet", "datasheet"},
        {"BtnCAD", "cad"},
        {"BtnCopyAll", "copy"},
        {"BtnCopyAllMulti", "copy"},
        {"ButtonAdd2Kelmora", "kelmora"},
        {"BtnAdd2Basket", "basket"},
        {"BtnAdd2BasketMulti", "basket"},
        {"BtnSpareParts", "spare_parts"},
        {"BtnUserManual", "operating_instructions"},
        {"BtnCompareMulti", "compare"},
        {"BtnCADCompare", "cad_compare"},
        {"BtnShowOnline", "show_online"},
        {"BtnRelDataSheet", "reliability_datasheet"}};
    bar->setIconSize(QSize(24, 24));
    for (const auto& [button, picture] : pictures)
        if (auto* target = bar->findChild<QToolButton*>(QLatin1String(button)))
            target->setIcon(ProgramIcon(QLatin1String(picture)));
}

quint32 ToBgr(const QColor& colour) {
    if (!colour.isValid())
        return DetailColours::White;
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

} // namespace

DetailPanel::DetailPanel(ProgramState& state, ShownProduct& shown, QWidget* parent)
    : QWidget(parent), state_(state), shown_(shown) {
    setObjectName(QStringLiteral("DetailPanel"));
    BuildControls();
    ConnectOnlineButtons();
    ConnectDocumentButtons();
    // A new parts-list line of the shown product takes its queried date, nothing else.
    state_.Hooks.PartsList.QueriedDeliveryDate = [panel = QPointer<DetailPanel>(this)] {
        const TProductNode* row = panel ? panel->shown_.FocusedRow() : nullptr;
        return row && row->Data.PartNo == panel->queriedDeliveryPartNo_ ? panel->queriedDeliveryDate_
                                                                        : QString();
    };
}

void DetailPanel::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    // The top panel's splitter decides the height; the details take what they get.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // The product's identity and its marks.
    auto* identity = new QHBoxLayout;
    identityRow_ = identity;
    labelPartNo_ = NewLabel(QStringLiteral("LabelPartNo"), this);
    // A type code with no room is cut with "…" (its hint shows it whole), never clipped.
    labelTypeCode_ = NewLabel<TElidingLabel>(QStringLiteral("LabelTypeCode"), this);
    for (QLabel* label : {labelPartNo_, labelTypeCode_}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        identity->addWidget(label);
    }
    for (const char* name : {"LabelStar", "LabelStarVoll", "LabelStar3"}) {
        // The last one carries the core range's caption after its star; cut first (see ArrangeRows).
        QLabel* star = qstrcmp(name, "LabelStar3") == 0
                           ? starCaption_ = NewLabel<TElidingLabel>(QLatin1String(name), this)
                           : NewLabel(QLatin1String(name), this);
        star->setText(QStringLiteral("★"));
        SetTextColour(star, ResultColours::CodeCoreRange);
        star->hide();
        // The first belongs to no row: the window places it on the photo.
        if (qstrcmp(name, "LabelStar") == 0)
            star_ = star;
        else
            identity->addWidget(star);
    }
    btnTovrane_ = NewButton<QToolButton>(QStringLiteral("BtnTovrane"), this);
    btnTovrane_->hide();
    identity->addWidget(btnTovrane_);
    btnConfigure_ = NewButton<QToolButton>(QStringLiteral("BtnConfigure"), this);
    btnCheckConfiguration_ = NewButton<QToolButton>(QStringLiteral("BtnCheckConfiguration"), this);
    for (QToolButton* button : {btnConfigure_, btnCheckConfiguration_}) {
        button->hide();
        identity->addWidget(button);
    }
    connect(btnConfigure_, &QToolButton::clicked, this, &DetailPanel::ConfigureClicked);
    connect(btnCheckConfiguration_, &QToolButton::clicked, this, &DetailPanel::CheckConfigurationClicked);
    identity->addStretch(1);
    editNo_ = new QLineEdit(this);
    editNo_->setObjectName(QStringLiteral("EditNo"));
    editNo_->setFixedWidth(60);
    // The quantity the next line of the shown product gets; each product shown presets it.
    connect(editNo_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.Details.EditNo = text; });
    identity->addWidget(editNo_);
    layout->addLayout(identity);

    auto* description = new QHBoxLayout;
    descriptionRow_ = description;
    labelDescription_ = NewLabel(QStringLiteral("LabelDESCRIPTION"), this);
    labelDescription_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    description->addWidget(labelDescription_, 1);
    // The customer's message for the product: a click opens its link (or the message file's).
    labelAddMessage_ = NewLabel<TLnkLabel>(QStringLiteral("Label_Add_Message"), this);
    labelAddMessage_->SetShowAccelChar(false); // the customer's text, drawn as written
    description->addWidget(labelAddMessage_);
    // Product filter 9's label belongs to no row: the window places it on the photo.
    filter9_ = new TLnkLabel(this);
    filter9_->setObjectName(QStringLiteral("LnkLabelFilter9"));
    filter9_->SetShowAccelChar(false); // the customer's text, drawn as written
    // Never wider than the photo: a longer text is cut, its whole in the hint.
    filter9_->SetElideMode(Qt::ElideRight);
    filter9_->hide();
    // The picture that opens the internal users' tools menu (left button) and the scrambling
    // menu (right button): it is their only way to those menus, so it must be seen.
    QLabel* korva = NewLabel(QStringLiteral("ImageKORVA"), this);
    korva->setPixmap(
        ProgramIcon(QStringLiteral("intranet_search")).pixmap(QSize(20, 20), devicePixelRatioF()));
    korva->setCursor(Qt::PointingHandCursor);
    korva->hide();
    korva->installEventFilter(this);
    description->addWidget(korva);
    layout->addLayout(description);
    // The customer message when it has no room beside the description.
    messageRow_ = new QHBoxLayout;
    layout->addLayout(messageRow_);

    // The notice of phased-out and additional products, and the online search.
    auto* notice = new QHBoxLayout;
    panelOutdated_ = NewLabel(QStringLiteral("PanelOutdatedProducts"), this);
    panelOutdated_->setAutoFillBackground(true);
    panelOutdated_->setCursor(Qt::PointingHandCursor);
    panelOutdated_->installEventFilter(this);
    panelOutdated_->hide();
    notice->addWidget(panelOutdated_);
    auto* searchSP = new TLnkLabel(this);
    searchSP->setObjectName(QStringLiteral("LabelSearchSP"));
    searchSP->setTextFormat(Qt::PlainText);
    searchSP->SetShowAccelChar(false); // the text typed, drawn as typed
    // It repeats what was typed: a long text is cut, never widening the window.
    searchSP->SetElideMode(Qt::ElideMiddle);
    searchSP->hide();
    notice->addWidget(searchSP);
    notice->addStretch(1);
    layout->addLayout(notice);

    // The tool buttons.
    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    toolsRow_ = tools;
    auto* toolBarMain = new QToolBar(this);
    toolBarMain_ = toolBarMain;
    toolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    for (const char* name : {"BtnAccessories", "BtnDocumentation", "BtnDataSheet", "BtnCAD", "BtnCopyAll",
                             "ButtonAdd2Kelmora", "BtnAdd2Basket", "BtnSpareParts", "BtnUserManual"})
        toolBarMain->addWidget(NewButton<QToolButton>(QLatin1String(name), toolBarMain));
    tools->addWidget(toolBarMain);
    btnDeliveryDate_ = NewButton<TElidingPushButton>(QStringLiteral("BtnDeliveryDate"), this);
    btnFiori_ = NewButton<QPushButton>(QStringLiteral("BtnFiori"), this);
    btnFiori_->setText(QStringLiteral("Fiori"));
    btnFiori_->hide();
    tools->addWidget(btnDeliveryDate_);
    tools->addWidget(btnFiori_);
    // The commands of several selected rows, on the multi-selection's bar: copy, show online,
    // the basket and the two comparisons.
    auto* toolBarMulti = new QToolBar(this);
    toolBarMulti->setObjectName(QStringLiteral("ToolBarMulitSelect"));
    for (const char* name :
         {"BtnCopyAllMulti", "BtnShowOnline", "BtnAdd2BasketMulti", "BtnCompareMulti", "BtnCADCompare"})
        toolBarMulti->addWidget(NewButton<QToolButton>(QLatin1String(name), toolBarMulti));
    toolBarMulti->hide();
    tools->addWidget(toolBarMulti);
    auto* toolBarRel = new QToolBar(this);
    toolBarRel->setObjectName(QStringLiteral("ToolBarRelDataSheet"));
    toolBarRel->addWidget(NewButton<QToolButton>(QStringLiteral("BtnRelDataSheet"), toolBarRel));
    toolBarRel->hide();
    tools->addWidget(toolBarRel);
    // Every bar's buttons are within reach: those it has no room for are listed by its "»".
    for (QToolBar* bar : {toolBarMain, toolBarMulti, toolBarRel}) {
        SetToolButtonPictures(bar);
        AddOverflowMenu(bar);
    }
    tools->addStretch(1);
    layout->addLayout(tools);

    // The additional information, with the bare values in hidden twins.
    auto* addInfo = new QGridLayout;
    addInfoGrid_ = addInfo;
    for (int n = 0; n < 9; ++n) {
        const QString name = QStringLiteral("Label_Add_Info%1").arg(n + 1);
        addInfo_[size_t(n)] = NewLabel(name, this);
        addInfo_[size_t(n)]->hide();
        addInfo->addWidget(addInfo_[size_t(n)], n / 3, n % 3);
        addInfoHelper_[size_t(n)] = NewLabel(name + QStringLiteral("_Helper"), this);
        addInfoHelper_[size_t(n)]->hide();
    }
    layout->addLayout(addInfo);
    // Texts of any length never widen the window: a label keeps its text's width while there
    // is room and gives way to a narrower window (the window's width is the user's).
    for (QLabel* label : {labelDescription_, static_cast<QLabel*>(labelAddMessage_), panelOutdated_,
                          static_cast<QLabel*>(searchSP)})
        label->setMinimumWidth(1);
    for (QLabel* label : addInfo_)
        label->setMinimumWidth(1);
    // The quick datasheet below, as wide as the details and as high as they leave it.
    auto* quickDatasheet = new QWidget(this);
    quickDatasheet->setObjectName(QStringLiteral("QuickDatasheet"));
    layout->addWidget(quickDatasheet, 1);
    // The product labels open their copy menus: a click, or from the keyboard, which reaches
    // them with Ctrl+Tab (they show a focus frame then), the menu key or Shift+F10.
    QList<QLabel*> copyLabels{labelPartNo_, labelTypeCode_, labelDescription_};
    for (QLabel* label : addInfo_)
        copyLabels << label;
    for (QLabel* label : copyLabels) {
        label->installEventFilter(this);
        label->setFocusPolicy(Qt::TabFocus);
        DrawFocusFrame(label);
    }

    // Link labels that only carry their links for buttons, menus and QR codes.
    for (const char* name :
         {"LnkLabelDocumentation", "LnkLabelDatasheet", "LnkLabelRelDatasheet", "LnkLabelManual",
          "LnkLabelEPLAN", "LnkLabelAccessories", "LabelPhoto", "LabelDrawing", "LabelSymbol",
          "LnkLabelSpareParts", "LnkLabelCAD", "LabelAdd2OnlineBasket", "LabelSearch", "LabelKORVA"}) {
        auto* carrier = new TLnkLabel(this);
        carrier->setObjectName(QLatin1String(name));
        carrier->setTextFormat(Qt::PlainText);
        carrier->hide();
    }
}

bool DetailPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"ImageKORVA") {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Q_EMIT KorvaReleased(mouse->button(), mouse->globalPosition().toPoint());
        return QWidget::eventFilter(watched, event);
    }
    if (watched == panelOutdated_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !state_.Details.Links.LabelSearchSP.Link.isEmpty())
            Q_EMIT OpenLinkRequested(state_.Details.Links.LabelSearchSP.Link);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // Below the label, from its start (its right end when the window runs right to left).
        auto* label = static_cast<QWidget*>(watched);
        const QPoint corner(label->isRightToLeft() ? label->width() : 0, label->height());
        Q_EMIT LabelMenuKeyPressed(label->objectName(), label->mapToGlobal(corner));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonDblClick)
                Q_EMIT LabelDoubleClicked(watched->objectName());
            else
                Q_EMIT LabelClicked(watched->objectName(), mouse->globalPosition().toPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}

const DetailPanelState& DetailPanel::Details() const {
    return state_.Details;
}

template <typename Hook, typename... Args> void DetailPanel::RunHook(const Hook& hook, Args&&... args) {
    if (!hook)
        return;
    // A part built elsewhere that fails leaves its part of the panel as it is.
    try {
        hook(std::forward<Args>(args)...);
    } catch (const std::exception&) {
    }
}

void DetailPanel::SetPhotoMarksHost(QWidget* host) {
    for (QWidget* mark : {static_cast<QWidget*>(filter9_), static_cast<QWidget*>(star_)}) {
        if (mark) {
            mark->setParent(host);
            mark->hide();
        }
    }
}

QObject* DetailPanel::Control(const QString& name) const {
    for (QWidget* mark : {static_cast<QWidget*>(filter9_), static_cast<QWidget*>(star_)})
        if (mark && name == mark->objectName())
            return mark;
    return findChild<QObject*>(name);
}

// Product filter 9's label on the photo: the filter's texts, hint and link, shown for the rows
// of the filter while the filter's file asks for it.
void DetailPanel::ShowFilter9Label() {
    TLnkLabel* label = filter9_;
    const std::optional<TProductFilterFile>& filter = state_.Customer.ProductFilters[8];
    if (!label || !filter)
        return;
    label->setText(filter->LabelText.isEmpty() ? filter->Info.Caption : filter->LabelText);
    label->setToolTip(filter->Info.Hint);
    label->SetLink(filter->Link);
    label->SetFontColor(filter->Info.FontColor.isValid() ? filter->Info.FontColor : QColor(Qt::blue));
    // On the filter's back colour, as its button draws its caption: the font colour chosen for
    // that colour (light yellow unless the file names another) was all but unreadable on the
    // details' white.
    label->setAutoFillBackground(filter->Info.FontColor.isValid() && filter->Info.BackColor.isValid());
    if (label->autoFillBackground()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, filter->Info.BackColor);
        label->setPalette(palette);
    }
}

TDetailInputs DetailPanel::Inputs(bool keepKeySelection) {
    const TProductNode* node = shown_.FocusedRow();
    const MainCaptions& captions = state_.Language.Captions;
    const TResultListState& list = state_.ListModel.State();
    TDetailInputs in;
    in.Row = node ? &node->Data : nullptr;
    in.KeepKeySelection = keepKeySelection;
    in.EditID1 = shown_.EditID1();
    in.EditID2 = shown_.EditID2();
    in.EditX = shown_.EditX();
    in.EditID2Visible = state_.Details.Ident.EditID2Visible;
    in.IsInternalUser = state_.IsInternalUser();
    in.Shop = ShopChoiceOf(state_.Language.Shop);
    in.EplanBasketVisible = eplanBasketVisible_;
    in.MatchCodeOption = state_.SearchOptions.MatchCode;
    in.FastTypeMode = state_.Customer.FastTypeMode;
    in.KeyPanelShown = state_.Customer.Tree.SearchKeyPanelShown;
    in.Keys = &state_.Customer.AddSearchKeys;
    in.KeyLegendColour = ToBgr(list.CustKeyColour);
    in.AddInfo = &state_.Customer.AddInfo;
    in.Groups.Captions = list.AddProductGroupCaptions;
    for (size_t g = 0; g < in.Groups.LegendColours.size(); ++g) {
        in.Groups.LegendColours[g] = ToBgr(list.AddProductGroupBackColors[g]);
        in.Groups.NoticeColours[g] = ToBgr(list.AddProductGroupFontColors[g]);
    }
    in.Texts.OutdatedNotice = captions.PhasedOutText;
    in.Texts.CopyWord = state_.ProgramString(28);
    in.Texts.StrokeCaption = captions.StrokeCaption;
    in.Texts.SearchFor = captions.Text(QStringLiteral("LabelSearchFor"));
    in.Texts.SearchFieldHint = captions.Text(QStringLiteral("EditID1"), TextRole::TextHint);
    in.Texts.OlsCaption = captions.Text(QStringLiteral("TSettings.RB_OLS"));
    in.Texts.ShippingDate = state_.ProgramString(117);
    in.Texts.CountryName = state_.ProgramString(202);
    in.Texts.WindowTitleSuffix = state_.Folders.WindowTitleSuffix;
    in.Texts.KeyLegend = state_.Customer.Tree.SearchKeyLegend;
    in.Links.Language = state_.Language.Fields;
    in.Links.CampaignInfo = state_.CampaignInfo;
    in.Links.Services = state_.Services();
    in.Links.Products = &state_.Products;
    in.Links.Catalogue = &state_.Catalogue;
    in.Links.CustomerKeys = list.CustomerKeys;
    in.Links.FindByPartNoOrType = [this](const QString& text) -> const TProductNodeData* {
        const TProductNode* found = FindNodeByPartNoOrType(state_.SearchIndex(), text);
        return found ? &found->Data : nullptr;
    };
    if (const auto& filter9 = state_.Customer.ProductFilters[8])
        in.Filter9ShowsHints = filter9->ShowDescriptionOnImage;
    const TCatalogue& catalogue = state_.Catalogue;
    in.HasTwoLineIdentCodes = [&catalogue](const QString& p) {
        return catalogue.TwoLineIdentCodes.Contains(p);
    };
    in.HasRelDatasheet = [&catalogue](const QString& p) { return catalogue.RelDatasheetPartNos.Contains(p); };
    in.IsAppPortalPartNo = [&catalogue](const QString& p) { return catalogue.AppPortalPartNos.Contains(p); };
    if (state_.Hooks.Details.CustomerNumber) {
        try {
            in.CustomerNumber = state_.Hooks.Details.CustomerNumber();
        } catch (const std::exception&) {
        }
    }
    return in;
}

void DetailPanel::ShowProductDetails(bool keepKeySelection) {
    const quint64 call = ++detailsShown_;
    const TDetailHooks& hooks = state_.Hooks.Details;
    RunHook(hooks.ClearCadParameters);
    state_.Customer.History.HistoryMenuOpen = false; // every search ends an open history menu
    const TDetailInputs in = Inputs(keepKeySelection);
    shown_.SetShownRow(shown_.FocusedRow());
    DetailPanelState& details = state_.Details;
    zembrix::ShowProductDetails(details, in);

    // The search fields as the details leave them.
    if (details.Ident.EditID1)
        shown_.SetEditID1(*details.Ident.EditID1);
    if (details.Ident.EditID2)
        shown_.SetEditID2(*details.Ident.EditID2);
    if (details.Ident.EditX)
        shown_.SetEditX(*details.Ident.EditX);
    Q_EMIT IdentFieldsChanged(details.Ident);

    if (in.Row && in.Row->Kind == u"F") {
        RunHook(hooks.SetConfigurationStatus, 0);
        RunHook(hooks.UpdateConfigureButton);
    }
    ShowState();
    ShowFilter9Label();
    // The window's title and the shipping date name this product before its pictures come: the
    // window serves its events while they are read or downloaded, which against a slow picture
    // server takes seconds.
    Q_EMIT WindowTitleChanged(details.Captions.WindowTitle);
    UpdateDeliveryDateCaption();
    Q_EMIT PicturesChanged();
    // A product chosen meanwhile has shown its own details, which stand.
    if (call != detailsShown_)
        return;
    if (in.Row) {
        if (details.Controls.BtnConfigure.Visible)
            RunHook(hooks.UpdateConfigureButton);
        if (in.AddInfo && in.AddInfo->AlternativesInAddInfo4 && details.AddInfo[3].Shown) {
            RunHook(hooks.ShowAlternatives, *in.Row);
            // The title names the alternatives as their line shows them, not their raw fields.
            if (!addInfo_[3]->isHidden()) {
                const QString line = addInfo_[3]->text();
                details.Captions.WindowTitle = ProductWindowTitle(details, in.Texts.WindowTitleSuffix, &line);
                Q_EMIT WindowTitleChanged(details.Captions.WindowTitle);
            }
        }
        RunHook(state_.Hooks.Search.RestartHistoryTimer);
    }
    Q_EMIT DetailsShown();
}

void DetailPanel::ShowState() {
    const DetailPanelState& s = state_.Details;
    labelPartNo_->setText(s.LabelPartNo);
    labelTypeCode_->setText(s.LabelTypeCode);
    labelDescription_->setText(s.LabelDESCRIPTION);
    labelDescription_->setToolTip(HintText(s.LabelDESCRIPTION));
    editNo_->setText(s.EditNo);
    SetBackground(editNo_, s.EditNoColour);
    SetTextColour(editNo_, 0);
    labelAddMessage_->setText(s.LabelAddMessage);
    labelAddMessage_->SetLink(s.LabelAddMessageLink);
    SetBackground(this, s.PanelColour);
    panelOutdated_->setText(s.Notice.Text);
    SetBackground(panelOutdated_, s.Notice.Colour);
    SetTextColour(panelOutdated_, s.Notice.FontColour);
    btnTovrane_->setText(s.TovraneCaption);
    btnTovrane_->setToolTip(HintText(s.TovraneCaption));

#define ZEMBRIX_SHOW_CONTROL(name)                                                                           \
    if (QObject* object = Control(QStringLiteral(#name))) {                                                  \
        if (auto* action = qobject_cast<QAction*>(object)) {                                                 \
            action->setVisible(s.Controls.name.Visible);                                                     \
            action->setEnabled(s.Controls.name.Enabled);                                                     \
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {                                          \
            ShowOnToolBar(widget, s.Controls.name.Visible);                                                  \
            widget->setEnabled(s.Controls.name.Enabled);                                                     \
        }                                                                                                    \
    }
    ZEMBRIX_DETAIL_CONTROLS(ZEMBRIX_SHOW_CONTROL)
#undef ZEMBRIX_SHOW_CONTROL
    // The details of the focused row, shown while several rows are selected (a language chosen
    // by an F-key), leave the multi-selection's bar in the single product's place.
    if (multiSelectionShown_)
        ShowMultiSelectionBar(true);

    ShowLinks();
    ShowAddInfoLabels();
    Rearrange();
}

void DetailPanel::ShowNoProductSearchTexts() {
    zembrix::ShowNoProductSearchTexts(state_.Details, Inputs(false));
    ShowLinks();
    ShowAddInfoLabels();
    Rearrange();
}

void DetailPanel::ShowLinks() {
    const DetailPanelState& s = state_.Details;
#define ZEMBRIX_SHOW_LINK(name)                                                                              \
    if (auto* label = findChild<TLnkLabel*>(QStringLiteral(#name))) {                                        \
        label->SetLink(s.Links.name.Link);                                                                   \
        if (!s.Links.name.Caption.isEmpty() || QStringLiteral(#name) == u"LabelSearchSP")                    \
            label->setText(s.Links.name.Caption);                                                            \
        label->setToolTip(HintText(s.Links.name.Hint));                                                      \
        label->setWhatsThis(s.Links.name.HelpKeyword);                                                       \
    }
    ZEMBRIX_DETAIL_LINKS(ZEMBRIX_SHOW_LINK)
#undef ZEMBRIX_SHOW_LINK
}

void DetailPanel::ShowAddInfoLabels() {
    const DetailPanelState& s = state_.Details;
    for (size_t n = 0; n < addInfo_.size(); ++n) {
        const TAddInfoLabelState& info = s.AddInfo[n];
        addInfo_[n]->setHidden(!info.Shown);
        addInfo_[n]->setText(info.Text);
        addInfo_[n]->setToolTip(HintText(info.Text));
        SetBackground(addInfo_[n], info.Colour);
        addInfoHelper_[n]->setText(info.Helper);
    }
}

void DetailPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Rearrange();
}

void DetailPanel::Rearrange() {
    FitToolsRow();
    const bool moved = ArrangeRows();
    FitQuickDatasheet();
    if (moved)
        Q_EMIT RowsRearranged();
}

void DetailPanel::FitToolsRow() {
    // "Fiori" asks for the room of its caption, not for the style's least push-button width.
    const QStyle* style = btnFiori_->style();
    btnFiori_->setMaximumWidth(btnFiori_->fontMetrics().horizontalAdvance(btnFiori_->text()) +
                               2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, btnFiori_) +
                                    style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, btnFiori_)));
    // A row narrower than its controls ask takes the same from each of them, so the caption was
    // cut while the bar kept buttons it could have listed under its "»".
    const int spacing = std::max(0, toolsRow_->spacing());
    int others = 0;
    for (int i = 0; i < toolsRow_->count(); ++i) {
        // (Hidden widgets and the stretch take neither room nor spacing.)
        QLayoutItem* item = toolsRow_->itemAt(i);
        if (item->widget() == toolBarMain_ || item->isEmpty())
            continue;
        // (The item's hint: bounded by the widget's least and greatest width.)
        others += item->sizeHint().width() + spacing;
    }
    const QMargins margins = layout()->contentsMargins() + toolsRow_->contentsMargins();
    const int room = width() - margins.left() - margins.right() - others;
    // The bar may give up even its first button: its least width is that of its "»".
    const QMargins barMargins = toolBarMain_->layout()->contentsMargins();
    const int barLeast =
        barMargins.left() + barMargins.right() +
        toolBarMain_->style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, toolBarMain_);
    toolBarMain_->setMinimumWidth(barLeast);
    toolBarMain_->setMaximumWidth(std::max(barLeast, room));
}

int DetailPanel::StarCaptionLeast() const {
    return std::min(starCaption_->minimumSizeHint().width(), starCaption_->sizeHint().width());
}

int DetailPanel::IdentityWidthBesideCaption() const {
    const int spacing = std::max(0, identityRow_->spacing());
    int width = 0;
    int shown = 0;
    for (int i = 0; i < identityRow_->count(); ++i) {
        // (The item's hint: a widget's own is not bounded by its fixed width.)
        QLayoutItem* item = identityRow_->itemAt(i);
        if (QWidget* widget = item->widget(); widget && !widget->isHidden()) {
            width += (widget == starCaption_ ? 0 : item->sizeHint().width()) + (shown > 0 ? spacing : 0);
            ++shown;
        }
    }
    return width;
}

int DetailPanel::WholeIdentityWidth() const {
    const QMargins margins = layout()->contentsMargins();
    return IdentityWidthBesideCaption() + (starCaption_->isHidden() ? 0 : StarCaptionLeast()) +
           margins.left() + margins.right();
}

bool DetailPanel::ArrangeRows() {
    const QMargins margins = layout()->contentsMargins();
    const int width = this->width() - margins.left() - margins.right();
    bool moved = false;

    // The type code whole while the core range's caption beside it can give way: the caption is
    // cut first, down to its least width, and only then the type code.
    if (!starCaption_->isHidden()) {
        starCaption_->setMaximumWidth(std::max(StarCaptionLeast(), width - IdentityWidthBesideCaption()));
    }

    // The message beside the description while the row holds both whole.
    const int rowSpacing = std::max(0, descriptionRow_->spacing());
    int descriptionRow = 0;
    for (int i = 0; i < descriptionRow_->count(); ++i)
        if (QWidget* widget = descriptionRow_->itemAt(i)->widget();
            widget && widget != labelAddMessage_ && !widget->isHidden())
            descriptionRow += widget->sizeHint().width() + (descriptionRow > 0 ? rowSpacing : 0);
    const bool ownRow = !labelAddMessage_->text().isEmpty() &&
                        descriptionRow + rowSpacing + labelAddMessage_->sizeHint().width() > width;
    if (ownRow != messageOwnRow_) {
        (ownRow ? descriptionRow_ : messageRow_)->removeWidget(labelAddMessage_);
        if (ownRow)
            messageRow_->addWidget(labelAddMessage_);
        else
            descriptionRow_->insertWidget(1, labelAddMessage_);
        messageOwnRow_ = ownRow;
        moved = true;
    }

    // The customer columns shown, as many side by side as fit whole.
    QList<QLabel*> shown;
    for (QLabel* label : addInfo_)
        if (!label->isHidden())
            shown << label;
    const int gridSpacing = std::max(0, addInfoGrid_->horizontalSpacing());
    int columns = 1;
    for (int n = 3; n > 1; --n) {
        int needed = (n - 1) * gridSpacing;
        for (int column = 0; column < n; ++column) {
            int widest = 0;
            for (qsizetype i = column; i < shown.size(); i += n)
                widest = std::max(widest, shown[i]->sizeHint().width());
            needed += widest;
        }
        if (needed <= width) {
            columns = n;
            break;
        }
    }
    if (columns != addInfoColumns_ || shown != arrangedAddInfo_) {
        for (QLabel* label : addInfo_)
            addInfoGrid_->removeWidget(label);
        // The hidden ones after those shown, taking no room.
        QList<QLabel*> order = shown;
        for (QLabel* label : addInfo_)
            if (label->isHidden())
                order << label;
        for (int place = 0; place < int(order.size()); ++place)
            addInfoGrid_->addWidget(order[place], place / columns, place % columns);
        moved = moved || shown != arrangedAddInfo_ || (!shown.isEmpty() && columns != addInfoColumns_);
        addInfoColumns_ = columns;
        arrangedAddInfo_ = shown;
    }
    return moved;
}

void DetailPanel::UpdateDeliveryDateCaption() {
    QString customerNumber;
    if (state_.Hooks.Details.CustomerNumber) {
        try {
            customerNumber = state_.Hooks.Details.CustomerNumber();
        } catch (const std::exception&) {
        }
    }
    TDetailTexts texts;
    texts.ShippingDate = state_.ProgramString(117);
    texts.CountryName = state_.ProgramString(202);
    const QString caption = DeliveryDateCaption(texts, customerNumber);
    queriedDeliveryDate_.clear();
    queriedDeliveryPartNo_.clear();
    state_.Details.Captions.DeliveryDate = caption;
    QFont plain = btnDeliveryDate_->font();
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    btnDeliveryDate_->setFont(plain);
    // The customer number's sign is drawn as its stand-in where the fonts lack it, and an "&" in
    // the number as itself, not as the underline of the next letter.
    const QString drawn = DrawableSymbols(caption, plain);
    btnDeliveryDate_->setText(LiteralAmpersands(drawn));
    SetTextColour(btnDeliveryDate_, DetailColours::DeliveryFont);
    SetDeliveryButtonWidth(btnDeliveryDate_, btnDeliveryDate_->fontMetrics().horizontalAdvance(drawn) + 100);
    FitToolsRow();
    // `BtnFiori` stands 2 pixels right of it (the row's spacing).
    Q_EMIT DeliveryDateCaptionChanged(caption);
}

void DetailPanel::ShowOrderIdButton(const QString& orderId) {
    zembrix::ShowOrderIdButton(state_.Details, orderId);
    btnTovrane_->setText(orderId);
    btnTovrane_->setHidden(orderId.isEmpty());
}

void DetailPanel::ShowProductKeyFound(const TProductKeyLinks& links) {
    zembrix::ShowProductKeyFound(state_.Details, Inputs(false), links);
    ShowState();
}

void DetailPanel::ShowProductKeyNotFound(const TProductKeyLinks& links) {
    shown_.SetShownRow(nullptr);
    zembrix::ShowProductKeyNotFound(state_.Details, Inputs(false), links);
    Q_EMIT IdentFieldsChanged(state_.Details.Ident);
    Q_EMIT WindowTitleChanged(state_.Details.Captions.WindowTitle);
    ShowState();
    Q_EMIT PicturesChanged();
    Q_EMIT DetailsShown();
}

void DetailPanel::StrokeEdited(const QString& typeWithStroke) {
    ShowStrokeEdited(state_.Details, typeWithStroke);
    labelTypeCode_->setText(typeWithStroke);
    const TProductNode* node = shown_.FocusedRow();
    if (node && state_.Customer.AddInfo.AlternativesInAddInfo4)
        RunHook(state_.Hooks.Details.ShowAlternatives, node->Data);
}

// ---- The online side ----------------------------------------------------------------------

void DetailPanel::ConnectOnlineButtons() {
    connect(btnDeliveryDate_, &QPushButton::clicked, this, &DetailPanel::DeliveryDateClicked);
    connect(btnTovrane_, &QToolButton::clicked, this, &DetailPanel::TovraneClicked);
    connect(btnFiori_, &QPushButton::clicked, this, &DetailPanel::FioriClicked);
    const std::pair<const char*, void (DetailPanel::*)()> buttons[] = {
        {"BtnAdd2Basket", &DetailPanel::Add2BasketClicked},
        {"BtnAdd2BasketMulti", &DetailPanel::Add2BasketClicked},
        {"BtnCompareMulti", &DetailPanel::CompareMultiClicked},
        {"BtnCADCompare", &DetailPanel::CadCompareClicked},
        {"BtnCopyAll", &DetailPanel::CopyAllClicked},
        {"BtnCopyAllMulti", &DetailPanel::CopyAllClicked},
        {"BtnCAD", &DetailPanel::CadClicked},
        {"ButtonAdd2Kelmora", &DetailPanel::Add2KelmoraClicked}};
    for (const auto& [name, signal] : buttons)
        if (auto* button = findChild<QToolButton*>(QLatin1String(name)))
            connect(button, &QToolButton::clicked, this, signal);
    // A click on copy-all keeps the search field's focus, and with it the field's selection; the
    // keyboard reaches the button (and its drop-down) all the same.
    for (const char* name : {"BtnCopyAll", "BtnCopyAllMulti"})
        if (auto* copyAll = findChild<QToolButton*>(QLatin1String(name)))
            copyAll->setFocusPolicy(Qt::TabFocus);
}

void DetailPanel::ConnectDocumentButtons() {
    for (const char* name : {"BtnAccessories", "BtnDocumentation", "BtnDataSheet", "BtnSpareParts", "BtnUserManual",
                             "BtnRelDataSheet", "BtnShowOnline"}) {
        auto* button = findChild<QToolButton*>(QLatin1String(name));
        if (!button)
            continue;
        const QString command = QLatin1String(name);
        connect(button, &QToolButton::clicked, this, [this, command] { Q_EMIT DocumentCommandRequested(command); });
    }
    // The save-as downloads hang below the datasheet buttons.
    const std::pair<const char*, const char*> downloads[] = {{"BtnDataSheet", "DownloadDatasheet"},
                                                             {"BtnRelDataSheet", "DownloadRelDatasheet"}};
    for (const auto& [buttonName, actionName] : downloads) {
        auto* button = findChild<QToolButton*>(QLatin1String(buttonName));
        if (!button)
            continue;
        QMenu* menu = ControlMenu(QLatin1String(buttonName));
        QAction* action = menu->addAction(QLatin1String(actionName));
        action->setObjectName(QLatin1String(actionName));
        const QString command = QLatin1String(actionName);
        connect(action, &QAction::triggered, this, [this, command] { Q_EMIT DocumentCommandRequested(command); });
    }
}

void DetailPanel::ShowMultiSelectionBar(bool shown) {
    multiSelectionShown_ = shown;
    // The bar of the single product goes while several rows are selected, and comes back as the
    // product's details left it.
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBarMulitSelect")))
        bar->setVisible(shown);
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBarMain")))
        bar->setVisible(!shown && state_.Details.Controls.ToolBarMain.Visible);
}

bool DetailPanel::FocusQuantityField() {
    if (!toolBarMain_->isVisible() || !editNo_->isVisible() || !editNo_->isEnabled())
        return false;
    editNo_->setFocus(Qt::TabFocusReason);
    editNo_->selectAll();
    return true;
}

QMenu* DetailPanel::ControlMenu(const QString& name) {
    if (auto* button = findChild<QToolButton*>(name)) {
        if (!button->menu()) {
            auto* menu = new QMenu(button);
            menu->setObjectName(QStringLiteral("PopupMenu") + name.mid(3));
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        return button->menu();
    }
    auto* label = qobject_cast<TLnkLabel*>(Control(name));
    if (!label)
        return nullptr;
    if (auto* menu = label->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        return menu;
    auto* menu = new QMenu(label);
    menu->setObjectName(QStringLiteral("PopupMenu") + name);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, menu,
            [label, menu](const QPoint& at) { menu->popup(label->mapToGlobal(at)); });
    return menu;
}

void DetailPanel::ShowDeliveryDate(const QString& text) {
    const TProductNode* row = shown_.ShownRow();
    queriedDeliveryDate_ = row ? text : QString();
    queriedDeliveryPartNo_ = row ? row->Data.PartNo : QString();
    btnDeliveryDate_->setText(text);
    QFont bold = btnDeliveryDate_->font();
    bold.setBold(true);
    btnDeliveryDate_->setFont(bold);
    SetTextColour(btnDeliveryDate_, DeliveryDateResultColour);
    // The answer is drawn whole: the button is as wide as its text and the margin, and the tool
    // bar beside it gives way (its buttons move to its "»" menu), where the caption before it
    // gave way to the tool bar.
    const int width = QFontMetrics(window()->font()).horizontalAdvance(text) + 100;
    SetDeliveryButtonWidth(btnDeliveryDate_, width);
    btnDeliveryDate_->setMinimumWidth(width);
    FitToolsRow();
}

void DetailPanel::ShowAlternativesLabel(bool visible, const QString& text) {
    QLabel* label = addInfo_[3];
    label->setHidden(!visible);
    if (visible) {
        label->setText(text);
        label->setToolTip(HintText(text));
        QFont underlined = label->font();
        underlined.setUnderline(true);
        label->setFont(underlined);
        SetTextColour(label, AlternativesColour);
    }
    // The line comes or goes, or takes two lines for several alternatives: the rows are arranged
    // anew and the window gives the details the height they now need, so that none is cut off.
    Rearrange();
    Q_EMIT RowsRearranged();
}

void DetailPanel::EnableSelectionButtons(bool basket, bool compare, bool cadCompare) {
    const std::pair<const char*, bool> buttons[] = {
        {"BtnAdd2BasketMulti", basket}, {"BtnCompareMulti", compare}, {"BtnCADCompare", cadCompare}};
    for (const auto& [name, enabled] : buttons)
        if (auto* button = findChild<QWidget*>(QLatin1String(name)))
            button->setEnabled(enabled);
}

void DetailPanel::PlaceQuickDatasheet(QWidget* view) {
    auto* placeholder = findChild<QWidget*>(QStringLiteral("QuickDatasheet"), Qt::FindDirectChildrenOnly);
    if (!placeholder || placeholder == view)
        return;
    // It takes the height the details leave, but keeps room for a few of its rows.
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    quickDatasheet_ = view;
    for (QLayout* row : findChildren<QLayout*>()) {
        if (row->indexOf(placeholder) >= 0) {
            delete row->replaceWidget(placeholder, view);
            delete placeholder;
            break;
        }
    }
    FitQuickDatasheet();
}

int DetailPanel::QuickDatasheetRoom() const { return 4 * fontMetrics().height(); }

int DetailPanel::LeastHeight() const {
    const int least = layout()->minimumSize().height();
    return quickDatasheet_ && !quickDatasheet_->isHidden()
               ? least - quickDatasheet_->minimumHeight() + QuickDatasheetRoom()
               : least;
}

void DetailPanel::FitQuickDatasheet() {
    if (!quickDatasheet_)
        return;
    const int room = QuickDatasheetRoom();
    const int lacking = LeastHeight() - height();
    quickDatasheet_->setMinimumHeight(std::clamp(room - std::max(lacking, 0), 0, room));
}

} // namespace zembrix

namespace zembrix {

void DetailPanel::ShowConfigurationStatus(int status) {
    // Unchecked orange, confirmed green, not valid red; the check button also shows the
    // status as its picture (images 9 unchecked, 11 confirmed, 10 not valid of the image list).
    static const QColor colours[] = {QColor(255, 150, 0), QColor(0, 150, 60), QColor(208, 0, 25)};
    if (status < 0 || status > 2)
        return;
    for (QToolButton* button : {btnConfigure_, btnCheckConfiguration_}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, colours[status]);
        button->setPalette(palette);
    }
    static const char* pictures[] = {"configuration_unchecked", "configuration_confirmed", "configuration_not_valid"};
    btnCheckConfiguration_->setIcon(ProgramIcon(QLatin1String(pictures[status])));
}

void DetailPanel::SetConfigureCaption(const QString& caption) { btnConfigure_->setText(caption); }

} // namespace zembrix
