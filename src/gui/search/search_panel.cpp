#include "gui/search/search_panel.h"

#include "core/catalogue/catalogue_fixed_data.h"
#include "core/catalogue/ident_codes.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/wait_cursor.h"
#include "core/services/http_client.h"
#include "core/services/material_info_lookup.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/controls/focus_frame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <memory>

namespace zembrix {

namespace {

// Field colours (the program's $00BBGGRR values as RGB).
const QColor ProductKeyNotFoundBackground(0xF2, 0xF8, 0xFC); // $FCF8F2
const QColor StrokeValidText(0xFF, 0x96, 0x00);              // $0096FF
const QColor StrokeInvalidBackground(0xD0, 0x00, 0x19);      // $1900D0

// Upper case for whatever a field gets typed or pasted, without control characters (which
// would only draw as boxes) and without invisible format characters (`SearchFieldText`).
class TUpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Takes code 2 of a pasted pair (see `SplitPastedIdentCodes`); without it, the pieces of a
    // pasted text are kept side by side.
    std::function<std::pair<QString, QString>(const QString&)> SplitPasted;
    std::function<void(const QString&)> SecondCode;

    State validate(QString& input, int& position) const override {
        if (SplitPasted) {
            // A TAB or a line break comes only with a pasted or dropped text: a typed TAB moves
            // on and Return searches.
            const auto [first, second] = SplitPasted(input);
            if (first != input) {
                input = first;
                position = int(input.size());
                if (!second.isEmpty() && SecondCode)
                    SecondCode(second);
            }
        }
        const QString before = SearchFieldText(input.left(position)).toUpper();
        input = SearchFieldText(input).toUpper();
        position = int(std::min(before.size(), input.size()));
        return Acceptable;
    }
};

void SetFieldColours(QLineEdit* edit, const QColor& text, const QColor& background) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    edit->setPalette(palette);
}

void SetFieldBackground(QLineEdit* edit, const QColor& background) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, background);
    edit->setPalette(palette);
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta ||
           key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The panel as the search input sees it.
class SearchPanel::Window final : public TSearchWindow {
public:
    explicit Window(SearchPanel& panel) : panel_(panel) {}

    QString EditID1Text() const override { return panel_.editID1_->text(); }
    void SetEditID1Text(const QString& text) override { panel_.shown_.SetEditID1(text); }
    QString EditID2Text() const override { return panel_.editID2_->text(); }
    void SetEditID2Text(const QString& text) override { panel_.shown_.SetEditID2(text); }
    bool EditID2Visible() const override { return !panel_.editID2_->isHidden(); }
    void SetEditID2Visible(bool visible) override { panel_.SetEditID2Visible(visible); }
    void SetEditXText(const QString& text) override { panel_.shown_.SetEditX(text); }

    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                       TSearchMatching matching) override {
        return panel_.SearchProduct(text, showHit, keepIdentCodes, matching);
    }
    const TProductNodeData* FocusedRow() const override {
        const TProductNode* node = panel_.shown_.FocusedRow();
        return node ? &node->Data : nullptr;
    }
    const TProductNodeData* FindProductByPartNo(const QString& partNo) const override {
        return panel_.state_.Products.FindProductByPartNo(partNo);
    }
    void ShowProductDetails(bool keepIdentCodes) override {
        Q_EMIT panel_.ProductDetailsRequested(keepIdentCodes);
    }
    bool AddSearchKeyPanelVisible() const override { return panel_.state_.Customer.Tree.SearchKeyPanelShown; }

    void ShowOrderIdButton(const QString& orderId) override {
        if (const auto& hook = panel_.state_.Hooks.Search.ShowOrderIdButton)
            hook(orderId);
    }
    void ShowProductKeyFound(const TProductKeyLinks& links) override {
        if (const auto& hook = panel_.state_.Hooks.Search.ProductKeyFound)
            hook(links);
    }
    void ShowProductKeyNotFound(const TProductKeyLinks& links) override {
        SetFieldBackground(panel_.editID1_, ProductKeyNotFoundBackground);
        SetFieldBackground(panel_.editID2_, ProductKeyNotFoundBackground);
        if (const auto& hook = panel_.state_.Hooks.Search.ProductKeyNotFound)
            hook(links);
    }
    void ReportServiceFailure(const QString& message) override { ReportError(panel_.window(), message); }

private:
    SearchPanel& panel_;
};

// The keys and clicks of the search, stroke and designation fields. It keeps its own copies of
// the fields, so that the events the fields get while the panel is destroyed touch nothing of it.
class SearchPanel::FieldFilter final : public QObject {
public:
    FieldFilter(SearchPanel& panel) : QObject(&panel), panel_(panel) {
        editID1_ = panel.editID1_;
        editID2_ = panel.editID2_;
        editX_ = panel.editX_;
        editSearchByDesignation_ = panel.editSearchByDesignation_;
        for (QLineEdit* field :
             {panel.editID1_, panel.editID2_, panel.editX_, panel.editSearchByDesignation_})
            field->installEventFilter(this);
        // A key that changed the text searches when it is released (see EditID1KeyUp). A change
        // without a key (the clear button, the context menu's paste, delete or undo, a
        // middle-click paste, a drop, an input method) searches once the field has finished its
        // own handling.
        for (QLineEdit* edit : {panel.editID1_, panel.editID2_})
            connect(edit, &QLineEdit::textEdited, this, [this] {
                panel_.identEdited_ = true;
                if (!keyInField_)
                    QMetaObject::invokeMethod(&panel_, &SearchPanel::SearchEditedText, Qt::QueuedConnection);
            });
        connect(panel.editX_, &QLineEdit::textEdited, this, [this] {
            if (!keyInField_)
                QMetaObject::invokeMethod(&panel_, &SearchPanel::Edit_XKeyUp, Qt::QueuedConnection);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool identField = watched == editID1_ || watched == editID2_;
        switch (event->type()) {
        case QEvent::ContextMenu:
            if (identField) {
                // The menu's copy and cut are writes of the program's own.
                auto* edit = static_cast<QLineEdit*>(watched);
                const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
                std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
                panel_.state_.Clipboard.WriteOwn([&menu, at] { menu->exec(at); });
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (identField || watched == editX_)
                keyInField_ = true;
            if (identField && (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))) {
                // A copy from the field is no new search text for the clipboard monitor.
                auto* edit = static_cast<QLineEdit*>(watched);
                const bool cut = key->matches(QKeySequence::Cut);
                panel_.state_.Clipboard.WriteOwn([edit, cut] { cut ? edit->cut() : edit->copy(); });
                return true;
            }
            if (identField)
                return panel_.EditIDKeyDown(static_cast<QLineEdit*>(watched), key->key(), key->modifiers());
            if (watched == editX_ && IsReturnKey(key->key())) {
                panel_.Edit_XKeyPress();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat())
                break; // the last release of a held key counts
            keyInField_ = false;
            if (identField)
                panel_.EditID1KeyUp(key->key());
            else if (watched == editX_)
                panel_.Edit_XKeyUp();
            break;
        }
        case QEvent::FocusOut:
            // A key released elsewhere ends its stroke here too.
            keyInField_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            if (identField) {
                static_cast<QLineEdit*>(watched)->selectAll();
                return true;
            }
            break;
        case QEvent::DragEnter:
            // Dragged files are no search text: the drag goes on to the window, which reads
            // parts-list files dropped on it.
            if (watched == editID1_ && HoldsLocalFiles(*static_cast<QDropEvent*>(event))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (watched == editSearchByDesignation_)
                panel_.EditSearchByDesignationClick();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool HoldsLocalFiles(const QDropEvent& event) {
        const QMimeData* data = event.mimeData();
        return data && std::ranges::any_of(data->urls(), [](const QUrl& url) { return url.isLocalFile(); });
    }

    SearchPanel& panel_;
    const QObject* editID1_;
    const QObject* editID2_;
    const QObject* editX_;
    const QObject* editSearchByDesignation_;
    bool keyInField_ = false; // a key pressed in an ident or stroke field is not yet released
};

SearchPanel::SearchPanel(ProgramState& state, ShownProduct& shown, QWidget* parent)
    : QWidget(parent), state_(state), shown_(shown),
      searchTransport_(std::make_unique<HttpClient>(kSearchTimeouts)),
      offlineMis_(std::make_unique<TOfflineMisNotInstalled>()) {
    setObjectName(QStringLiteral("PanelSearch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    // The search field: ident code 1 and, for two-line ident codes, ident code 2.
    panelInput_ = new QWidget(this);
    panelInput_->setObjectName(QStringLiteral("PanelInput"));
    auto* inputLayout = new QHBoxLayout(panelInput_);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    editID1_ = new QLineEdit(panelInput_);
    editID1_->setObjectName(QStringLiteral("EditID1"));
    editID1_->setClearButtonEnabled(true);
    QFont editFont = editID1_->font();
    editFont.setPointSize(editFont.pointSize() + 3);
    editID1_->setFont(editFont);
    editID2_ = new QLineEdit(panelInput_);
    editID2_->setObjectName(QStringLiteral("EditID2"));
    editID2_->setFont(editFont);
    editID2_->hide();
    // Two ident codes pasted into the search field fill both fields.
    auto* validator1 = new TUpperCaseValidator(editID1_);
    validator1->SplitPasted = [this](const QString& text) {
        return SplitPastedIdentCodes(text, state_.Catalogue.IdentCodeStarts);
    };
    validator1->SecondCode = [this](const QString& code) {
        editID2_->setText(code);
        SetEditID2Visible(true);
    };
    editID1_->setValidator(validator1);
    editID2_->setValidator(new TUpperCaseValidator(editID2_));
    // The search button at the right end of both fields: the shown product online.
    for (QLineEdit* edit : {editID1_, editID2_}) {
        QAction* search =
            edit->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        search->setObjectName(edit == editID1_ ? QStringLiteral("RightButton") : QStringLiteral("EditID2RightButton"));
        connect(search, &QAction::triggered, this, &SearchPanel::SearchButtonClicked);
        // The keyboard reaches it too: Ctrl+Tab gives it the focus (drawn as a frame), Space
        // opens the page, the menu key or Shift+F10 its menu.
        for (QObject* object : search->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(object)) {
                button->setFocusPolicy(Qt::TabFocus);
                DrawFocusFrame(button);
            }
    }
    inputLayout->addWidget(editID1_, 2);
    inputLayout->addWidget(editID2_, 1);

    // The stroke of a product with a stroke length: the field and the limits beside it.
    panelXLength_ = new QWidget(panelInput_);
    panelXLength_->setObjectName(QStringLiteral("Panel_XLength"));
    auto* strokeLayout = new QHBoxLayout(panelXLength_);
    strokeLayout->setContentsMargins(0, 0, 0, 0);
    labelX_ = new QLabel(panelXLength_);
    labelX_->setObjectName(QStringLiteral("Label_X"));
    editX_ = new QLineEdit(panelXLength_);
    editX_->setObjectName(QStringLiteral("Edit_X"));
    // Room for a stroke of five digits, whatever the panel's font.
    editX_->setMinimumWidth(editX_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    editX_->setMaximumWidth(std::max(90, editX_->minimumWidth()));
    labelX2_ = new QLabel(panelXLength_);
    labelX2_->setObjectName(QStringLiteral("LabelX2"));
    strokeLayout->addWidget(labelX_);
    strokeLayout->addWidget(editX_);
    strokeLayout->addWidget(labelX2_);
    panelXLength_->hide();
    inputLayout->addWidget(panelXLength_);

    editSearchByDesignation_ = new QLineEdit(panelInput_);
    editSearchByDesignation_->setObjectName(QStringLiteral("EditSearchByDesignation"));
    editSearchByDesignation_->hide();
    inputLayout->addWidget(editSearchByDesignation_);
    layout->addWidget(panelInput_);

    // The multi-selection view, shown in place of the search field.
    panelMultiSelect_ = new QWidget(this);
    panelMultiSelect_->setObjectName(QStringLiteral("PanelMultiSelect"));
    auto* multiLayout = new QVBoxLayout(panelMultiSelect_);
    multiLayout->setContentsMargins(0, 0, 0, 0);
    labelMultiSelect_ = new QLabel(panelMultiSelect_);
    labelMultiSelect_->setObjectName(QStringLiteral("LabelMultiSelect"));
    listBoxMultiSelect_ = new QListWidget(panelMultiSelect_);
    listBoxMultiSelect_->setObjectName(QStringLiteral("ListBoxMultiSelect"));
    listBoxMultiSelect_->setSelectionMode(QAbstractItemView::NoSelection); // it only shows the selection
    listBoxMultiSelect_->setMaximumHeight(160);
    multiLayout->addWidget(labelMultiSelect_);
    multiLayout->addWidget(listBoxMultiSelect_);
    panelMultiSelect_->hide();
    layout->addWidget(panelMultiSelect_);

    // The fields show the shown product's identifiers, and what is typed becomes them.
    connect(&shown_, &ShownProduct::IdentifiersChanged, this, &SearchPanel::ShowIdentifiers);
    connect(editID1_, &QLineEdit::textChanged, &shown_, &ShownProduct::SetEditID1);
    connect(editID2_, &QLineEdit::textChanged, &shown_, &ShownProduct::SetEditID2);
    connect(editX_, &QLineEdit::textChanged, &shown_, &ShownProduct::SetEditX);
    connect(editSearchByDesignation_, &QLineEdit::textChanged, this,
            [this](const QString& text) { EditSearchByDesignationChange(text); });
    new FieldFilter(*this);
}

SearchPanel::~SearchPanel() {
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    disconnect(editID1_, nullptr, &shown_, nullptr);
    disconnect(editID2_, nullptr, &shown_, nullptr);
    disconnect(editX_, nullptr, &shown_, nullptr);
    // The field's check calls back into the panel; the field may still check its text (losing
    // the focus) while it goes.
    editID1_->setValidator(nullptr);
}

void SearchPanel::SetSearchTransport(std::unique_ptr<HttpTransport> transport) {
    searchTransport_ = std::move(transport);
}

void SearchPanel::SetOfflineMisServer(std::unique_ptr<TOfflineMisServer> server) {
    offlineMis_->Stop();
    offlineMis_ = std::move(server);
}

void SearchPanel::StopOfflineMis() {
    offlineMis_->Stop();
}

void SearchPanel::ShowIdentifiers() {
    if (editID1_->text() != shown_.EditID1())
        editID1_->setText(shown_.EditID1());
    if (editID2_->text() != shown_.EditID2())
        editID2_->setText(shown_.EditID2());
    if (editX_->text() != shown_.EditX())
        editX_->setText(shown_.EditX());
}

void SearchPanel::ApplyIdentFields(const TIdentFieldState& fields) {
    SetEditID2Visible(fields.EditID2Visible);
    const QColor colour = ColorFromBgr(fields.EditIDColour);
    SetFieldBackground(editID1_, colour);
    SetFieldBackground(editID2_, colour);
    labelX_->setText(fields.LabelX);
    panelXLength_->setHidden(!fields.XLengthVisible);
    if (fields.XLengthVisible) {
        if (const TProductNode* focused = shown_.FocusedRow())
            CheckForXLengthMinMax(focused->Data.PartNo);
        LayoutXLengthPanel();
    }
}

void SearchPanel::SetEditID2Visible(bool visible) {
    if (editID2_->isHidden() != visible)
        return;
    editID2_->setVisible(visible);
    Q_EMIT HeightChanged();
}

void SearchPanel::LayoutXLengthPanel() {
    // As wide as its caption, the field and the limits need (their widths as laid out are not
    // known yet while the panel is hidden).
    if (!panelXLength_->isHidden())
        panelXLength_->setFixedWidth(panelXLength_->layout()->sizeHint().width());
}

int SearchPanel::ExtraHeight() const {
    return editID2_->isHidden() ? 0 : editID2_->sizeHint().height();
}

void SearchPanel::ShowMultiSelection(const QStringList& lines, const QString& caption, bool shown) {
    listBoxMultiSelect_->clear();
    listBoxMultiSelect_->addItems(lines);
    labelMultiSelect_->setText(caption);
    listBoxMultiSelect_->setVisible(shown);
    panelMultiSelect_->setVisible(shown);
    panelInput_->setVisible(!shown);
}

void SearchPanel::LeaveMultiSelection() {
    listBoxMultiSelect_->hide();
    panelMultiSelect_->hide();
    panelMultiSelect_->lower();
    panelInput_->show();
}

void SearchPanel::ShowSingleSelection() {
    SetEditID2Visible(!editID2_->text().isEmpty());
    LeaveMultiSelection();
}

void SearchPanel::TypeIntoSearchField(QChar character) {
    editID1_->setFocus();
    shown_.SetEditID1(QString(character));
    editID1_->end(false);
    // The character starts a new search, as if typed into the field: once the key's own
    // handling is over (its release may come to the field or stay with the list).
    identEdited_ = true;
    QMetaObject::invokeMethod(this, &SearchPanel::SearchEditedText, Qt::QueuedConnection);
}

void SearchPanel::FocusSearchField() {
    editID1_->setFocus();
    editID1_->selectAll();
}

// ==== Start-up and close ======================================================================

void SearchPanel::ReadSearchOptions() {
    const SettingsStore& store = *state_.Settings;
    state_.SearchOptions.MatchCode = ReadSetting(store, Setting::Matchcode);
    state_.SearchOptions.LiveIdSearch = ReadSetting(store, Setting::LiveIDSearch);
    SetEditID2Visible(ReadSetting(store, Setting::TopPanelExpanded));
}

void SearchPanel::SaveSearchFields() {
    SettingsStore& store = *state_.Settings;
    WriteSetting(store, Setting::TopPanelExpanded, !editID2_->isHidden());
    WriteSetting(store, Setting::LastID1, editID1_->text());
    WriteSetting(store, Setting::LastID2, editID2_->text());
    WriteSetting(store, Setting::LastX, editX_->text());
    const TProductNode* shown = shown_.FocusedRow();
    WriteSetting(store, Setting::LastPartNo, shown ? shown->Data.PartNo : QString());
}

void SearchPanel::RunLastSearch() {
    const SettingsStore& store = *state_.Settings;
    shown_.SetEditID1(ReadSetting(store, Setting::LastID1));
    shown_.SetEditID2(ReadSetting(store, Setting::LastID2));
    shown_.SetEditX(ReadSetting(store, Setting::LastX));
    const QString fixedPartNo = QString::fromLatin1(DefaultLastPartNo);
    if (!SearchProduct(ReadSettingOr(store, Setting::LastPartNo, fixedPartNo), false, false)) {
        SearchProduct(fixedPartNo, false, false);
        shown_.SetEditID1(QString::fromLatin1(DefaultLastTypeCode));
    }
}

// ==== The search ==============================================================================

void SearchPanel::ClearListSelection() {
    shown_.ClearSelection();
}

bool SearchPanel::SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                                TSearchMatching matching) {
    if (text.isEmpty())
        return false;
    const TProductSearchIndex& index = state_.SearchIndex();
    if (!showHit) {
        // Every row shows: no filter may stand as on, whatever the search finds.
        Q_EMIT FilterButtonsUpRequested();
        Q_EMIT ColumnFiltersOffRequested();
        Q_EMIT ShowAllRowsRequested();
        ClearListSelection();
    }

    TSearchRequest request;
    request.Text = text;
    request.ShowHit = showHit;
    request.KeepIdentCodes = keepIdentCodes;
    request.Matching = matching;
    request.MatchCodeOption = state_.SearchOptions.MatchCode;
    request.Keys = &state_.Customer.AddSearchKeys.Keys();
    request.FastTypeMode = state_.Customer.FastTypeMode;
    const TSearchResult hit = zembrix::SearchProduct(index, request);
    if (hit.Stopped)
        return false;
    if (!hit.Node) {
        if (showHit && keepIdentCodes)
            ClearListSelection();
        return false;
    }

    if (hit.EditID1)
        shown_.SetEditID1(*hit.EditID1);
    if (hit.ClearEditID2)
        shown_.SetEditID2(QString());
    if (hit.EditX)
        shown_.SetEditX(*hit.EditX);

    // The column filters go off first: a change of the shown rows would drop the selection.
    Q_EMIT ColumnFiltersOffRequested();
    if (showHit) {
        Q_EMIT ShowAllRowsRequested();
        const bool focusMoves = shown_.FocusedRow() != hit.Node;
        SelectProductNode(hit.Node);
        Q_EMIT ProductDetailsRequested(hit.KeepIdentCodes);
        if (!focusMoves)
            Q_EMIT FocusedRowConfirmed();
    } else {
        SelectProductNode(hit.Node);
        if (state_.Hooks.Search.RestartHistoryTimer)
            state_.Hooks.Search.RestartHistoryTimer();
    }
    return true;
}

bool SearchPanel::SelectProductNode(TProductNode* node) {
    return shown_.Select(node);
}

TSearchInputContext SearchPanel::SearchInputContext() {
    TSearchInputContext context;
    context.Transport = searchTransport_.get();
    context.Services = state_.Services();
    context.Links.WebBase = state_.Language.Fields.WebBase;
    context.Links.LangPath = state_.Language.Fields.LangPath;
    context.Links.CampaignSuffixAmp = state_.CampaignInfo.SuffixAmp;
    context.Links.SearchForCaption = state_.Language.Captions.Text(QStringLiteral("LabelSearchFor"));
    context.Links.CopyWord = state_.ProgramString(28);
    context.Links.SearchFieldHint = editID1_->placeholderText();
    context.UserAgentText = state_.UserAgentText;
    context.MatchCodeOption = state_.SearchOptions.MatchCode;
    context.LiveIdSearch = state_.SearchOptions.LiveIdSearch;
    context.Offline = state_.Hooks.Search.OfflineSelected && state_.Hooks.Search.OfflineSelected();
    context.OfflineMis = offlineMis_.get();
    context.IdentCodeStarts = &state_.Catalogue.IdentCodeStarts;
    context.UnansweredTyping = &unansweredTyping_;
    return context;
}

bool SearchPanel::ResolveIdentCodes(const QString& text) {
    Window window(*this);
    return zembrix::ResolveIdentCodes(window, SearchInputContext(), text);
}

QString SearchPanel::RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                         bool offline, bool* unanswered, bool cancelEndsCommand) {
    const WaitCursor wait;
    const TMaterialInfoSource source{searchTransport_.get(), state_.Services(), offline, offlineMis_.get(),
                                     cancelEndsCommand};
    return zembrix::RequestMaterialInfo(source, requested, part1, part2, unanswered);
}

void SearchPanel::ProcessSearchInput(bool fromTyping) {
    Window window(*this);
    zembrix::ProcessSearchInput(window, SearchInputContext(), fromTyping);
}

bool SearchPanel::LookUpClipboardText(const QString& raw, const TClipboardKeyHooks& keys) {
    Window window(*this);
    return zembrix::LookUpClipboardText(window, SearchInputContext(), keys, raw);
}

QString SearchPanel::IdentSelections() const {
    // Only the field being edited shows its selection (a field without the focus may still hold
    // the selection a search left in it).
    QString text;
    if (editID1_->hasFocus())
        text += editID1_->selectedText();
    if (state_.Details.Ident.EditID2Visible && editID2_->hasFocus())
        text += editID2_->selectedText();
    return text;
}

QString SearchPanel::GetEditID2IfVisible(const QString& prefix) const {
    return editID2_->isHidden() ? QString() : prefix + editID2_->text();
}

void SearchPanel::CheckForXLengthMinMax(const QString& partNo) {
    const TXLengthCheck check = CheckXLength(state_.Catalogue.FindXLengthInfo(partNo), editX_->text());
    if (!check.HasLimits) {
        // No limits of this part number: none of the previous product's stay shown.
        labelX2_->clear();
        editX_->setPalette(QPalette());
        return;
    }
    labelX2_->setText(check.LimitsText);
    if (check.Valid)
        SetFieldColours(editX_, StrokeValidText, Qt::white);
    else
        SetFieldColours(editX_, Qt::white, StrokeInvalidBackground);
}

// ==== Keys and clicks =========================================================================

bool SearchPanel::EditIDKeyDown(QLineEdit* edit, int key, Qt::KeyboardModifiers) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        Q_EMIT ListFocusRequested();
        return true;
    case Qt::Key_Tab:
        Q_EMIT NextControlFocusRequested();
        return true;
    case Qt::Key_Escape:
        edit->selectAll();
        return true;
    default:
        return false;
    }
}

void SearchPanel::EditID1KeyUp(int key) {
    if (IsReturnKey(key)) {
        if (orderIdPending_)
            ProcessSearchInput(true);
        return;
    }
    // A modifier alone, a shortcut such as Ctrl+A or Ctrl+C and the cursor keys leave the text as
    // it was: they search nothing (and ask no service).
    if (!IsModifierKey(key))
        SearchEditedText();
}

void SearchPanel::SearchEditedText() {
    if (!identEdited_)
        return;
    // An order id ("C" and a digit) is searched on Return only: no service call per key stroke.
    const QString text = editID1_->text();
    if (text.size() >= 2 && text[0].toUpper() == u'C' && text[1] >= u'0' && text[1] <= u'9') {
        identEdited_ = false;
        orderIdPending_ = true;
        return;
    }
    // The keys typed while a lookup held the window come one after another: the text they end
    // in is searched, not each one on the way (each might wait for the service again).
    if (KeptKeysPending())
        return;
    identEdited_ = false;
    ProcessSearchInput(true);
}

void SearchPanel::Edit_XKeyPress() {
    ProcessSearchInput(true);
    if (!panelXLength_->isHidden())
        editX_->setFocus();
}

void SearchPanel::Edit_XKeyUp() {
    const TProductNode* focused = shown_.FocusedRow();
    if (!focused)
        return;
    CheckForXLengthMinMax(focused->Data.PartNo);
    const QString typeWithStroke = TypeWithStroke(focused->Data.TypeCode, editX_->text());
    shown_.SetEditID1(typeWithStroke);
    if (state_.Hooks.Search.StrokeEdited)
        state_.Hooks.Search.StrokeEdited(typeWithStroke);
}

void SearchPanel::EditSearchByDesignationClick() {
    Q_EMIT DesignationSearchStarted();
}

void SearchPanel::EditSearchByDesignationChange(const QString& text) {
    if (TProductNode* node = FindByDesignationPrefix(state_.ListModel, text))
        SelectProductNode(node);
}

} // namespace zembrix
