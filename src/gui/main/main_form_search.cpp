// The main window's part in the search: the search field (ident codes 1 and 2), the stroke
// field and the designation search, their key handling, and the search calls that move the
// focused row of the result list.
#include "core/catalogue/catalogue_fixed_data.h"
#include "core/catalogue/ident_codes.h"
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/wait_cursor.h"
#include "gui/main/main_form.h"
#include "gui/main/product_tree_view.h"
#include "gui/main/result_list_view.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QValidator>

namespace zembrix {

namespace {

// Field colours (the program's $00BBGGRR values as RGB).
const QColor ProductKeyNotFoundBackground(0xF2, 0xF8, 0xFC); // $FCF8F2
const QColor StrokeValidText(0xFF, 0x96, 0x00);              // $0096FF
const QColor StrokeInvalidBackground(0xD0, 0x00, 0x19);      // $1900D0

// Upper case for whatever a field gets, typed or set by the program.
class TUpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Rejects nothing: the text is changed in place and always accepted. Upper case can be longer
    // than what was typed, so the cursor moves by the difference: "ß" with the cursor at 1 becomes
    // "SS" with the cursor at 2.
    State validate(QString& input, int& position) const override {
        const QString upper = input.toUpper();
        position += int(upper.size() - input.size());
        input = upper;
        return Acceptable;
    }
};

// Works on a copy of the field's palette, so the roles not named here keep their colours.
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

// Control is left out because EditID1KeyUp deals with it before it asks here.
bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta ||
           key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// Qt reports the main Return key and the keypad's Enter as two different keys.
bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The main window as the search input sees it.
class TMainFormSearchWindow final : public TSearchWindow {
public:
    // Holds only a reference. The adapter is made on the stack for one search call and must not be
    // kept beyond it.
    explicit TMainFormSearchWindow(TMainForm& form) : form_(form) {}

    QString EditID1Text() const override { return form_.editID1_->text(); }
    void SetEditID1Text(const QString& text) override { form_.editID1_->setText(text); }
    QString EditID2Text() const override { return form_.editID2_->text(); }
    void SetEditID2Text(const QString& text) override { form_.editID2_->setText(text); }
    // Asks whether the field itself was hidden, not whether it is on screen, so the answer is also
    // right while the main window is not shown yet.
    bool EditID2Visible() const override { return !form_.editID2_->isHidden(); }
    void SetEditID2Visible(bool visible) override { form_.editID2_->setVisible(visible); }
    void SetEditXText(const QString& text) override { form_.editX_->setText(text); }

    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                       TSearchMatching matching) override {
        return form_.SearchProduct(text, showHit, keepIdentCodes, matching);
    }
    // The data belongs to the list's node, so the pointer is good only as long as that node; it is
    // null when no row has the focus.
    const TProductNodeData* FocusedRow() const override {
        const TProductNode* node = form_.productList_->FocusedNode();
        return node ? &node->Data : nullptr;
    }
    const TProductNodeData* FindProductByPartNo(const QString& partNo) const override {
        return form_.products_.FindProductByPartNo(partNo);
    }
    void ShowProductDetails(bool keepIdentCodes) override { form_.ShowProductDetails(keepIdentCodes); }
    bool AddSearchKeyPanelVisible() const override { return form_.AddSearchKeyPanelVisible(); }

    void ShowOrderIdButton(const QString& orderId) override {
        if (form_.SearchHooks.ShowOrderIdButton)
            form_.SearchHooks.ShowOrderIdButton(orderId);
    }
    void ShowProductKeyFound(const TProductKeyLinks& links) override {
        if (form_.SearchHooks.ProductKeyFound)
            form_.SearchHooks.ProductKeyFound(links);
    }
    void ShowProductKeyNotFound(const TProductKeyLinks& links) override {
        // Both fields are marked even if no hook is set; the hook only adds what the rest of the
        // window shows.
        SetFieldBackground(form_.editID1_, ProductKeyNotFoundBackground);
        SetFieldBackground(form_.editID2_, ProductKeyNotFoundBackground);
        if (form_.SearchHooks.ProductKeyNotFound)
            form_.SearchHooks.ProductKeyNotFound(links);
    }

private:
    TMainForm& form_;
};

// The keys and clicks of the search, stroke and designation fields. It keeps its own copies of
// the fields, so that the events the fields get while the window is destroyed touch nothing of it.
class TSearchFieldFilter final : public QObject {
public:
    TSearchFieldFilter(TMainForm& form, QLineEdit* editID1, QLineEdit* editID2, QLineEdit* editX,
                       QLineEdit* editSearchByDesignation)
        : QObject(&form), form_(form), editID1_(editID1), editID2_(editID2), editX_(editX),
          editSearchByDesignation_(editSearchByDesignation) {
        // One filter serves all four fields; eventFilter tells them apart by address.
        for (QLineEdit* field : {editID1, editID2, editX, editSearchByDesignation})
            field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool identField = watched == editID1_ || watched == editID2_;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The result decides whether the field still gets the key: true swallows it, false
            // lets the field edit its text as usual.
            if (identField)
                return form_.EditIDKeyDown(static_cast<QLineEdit*>(watched), key->key(), key->modifiers());
            // Return is used up here; every other key in the stroke field goes on to the field and
            // is dealt with on its release.
            if (watched == editX_ && IsReturnKey(key->key())) {
                form_.Edit_XKeyPress();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat())
                break; // the last release of a held key counts
            // Both ident fields lead to the same method, which is told the key but not the field.
            if (identField)
                form_.EditID1KeyUp(key->key());
            else if (watched == editX_)
                form_.Edit_XKeyUp();
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (identField) {
                // Replaces the field's own double click, which would select just one word.
                static_cast<QLineEdit*>(watched)->selectAll();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            // The event is not used up, so the field still takes the focus and places its cursor.
            if (watched == editSearchByDesignation_)
                form_.EditSearchByDesignationClick();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TMainForm& form_;
    // Held as plain objects because they are only compared with the watched object, never called.
    const QObject* editID1_;
    const QObject* editID2_;
    const QObject* editX_;
    const QObject* editSearchByDesignation_;
};

void TMainForm::BuildSearchControls() {
    for (QLineEdit* edit : {editID1_, editID2_})
        edit->setValidator(new TUpperCaseValidator(edit));

    // The stroke of a product with a stroke length: the field and the limits beside it.
    panelXLength_ = new QWidget(panelInput_);
    panelXLength_->setObjectName(QStringLiteral("Panel_XLength"));
    auto* strokeLayout = new QHBoxLayout(panelXLength_);
    strokeLayout->setContentsMargins(0, 0, 0, 0);
    labelX_ = new QLabel(panelXLength_);
    labelX_->setObjectName(QStringLiteral("Label_X"));
    editX_ = new QLineEdit(panelXLength_);
    editX_->setObjectName(QStringLiteral("Edit_X"));
    editX_->setMaximumWidth(90);
    labelX2_ = new QLabel(panelXLength_);
    labelX2_->setObjectName(QStringLiteral("LabelX2"));
    strokeLayout->addWidget(labelX_);
    strokeLayout->addWidget(editX_);
    strokeLayout->addWidget(labelX2_);
    panelXLength_->hide();
    panelInput_->layout()->addWidget(panelXLength_);

    editSearchByDesignation_ = new QLineEdit(panelInput_);
    editSearchByDesignation_->setObjectName(QStringLiteral("EditSearchByDesignation"));
    editSearchByDesignation_->hide();
    panelInput_->layout()->addWidget(editSearchByDesignation_);
    connect(editSearchByDesignation_, &QLineEdit::textChanged, this,
            [this](const QString& text) { EditSearchByDesignationChange(text); });

    // The form is its parent and deletes it, so no pointer is kept. It has to be made after the
    // stroke and designation fields, since it installs itself on all four at once.
    new TSearchFieldFilter(*this, editID1_, editID2_, editX_, editSearchByDesignation_);

    searchTransport_ = std::make_unique<HttpClient>(kSearchTimeouts);
    offlineMis_ = std::make_unique<TOfflineMisNotInstalled>();
    // Only sets the hook; the last search runs when the hook is called, not while the controls are
    // being built.
    LastSearchHook = [this] { RunLastSearch(); };
}

void TMainForm::ReadSearchOptions() {
    // With nothing stored, match code search is off and live ident search is on.
    const SettingsStore& store = *settingsStore_;
    searchOptions_.MatchCode = store.ReadBool(QStringLiteral("Matchcode"), false);
    searchOptions_.LiveIdSearch = store.ReadBool(QStringLiteral("LiveIDSearch"), true);
}

void TMainForm::SaveSearchFields() {
    SettingsStore& store = *settingsStore_;
    store.WriteString(QStringLiteral("LastID1"), editID1_->text());
    store.WriteString(QStringLiteral("LastID2"), editID2_->text());
    store.WriteString(QStringLiteral("LastX"), editX_->text());
    const TProductNode* shown = productList_->FocusedNode();
    // With no focused row an empty part number is stored. SearchProduct refuses an empty text, so
    // RunLastSearch then falls back to the fixed product.
    store.WriteString(QStringLiteral("LastPartNo"), shown ? shown->Data.PartNo : QString());
}

void TMainForm::RunLastSearch() {
    const SettingsStore& store = *settingsStore_;
    // The fields are filled before the search, because a hit may replace their texts with its own.
    editID1_->setText(store.ReadString(QStringLiteral("LastID1")));
    editID2_->setText(store.ReadString(QStringLiteral("LastID2")));
    editX_->setText(store.ReadString(QStringLiteral("LastX")));
    const QString fixedPartNo = QString::fromLatin1(DefaultLastPartNo);
    if (!SearchProduct(store.ReadString(QStringLiteral("LastPartNo"), fixedPartNo), false, false)) {
        SearchProduct(fixedPartNo, false, false);
        // Set after the fallback search, so that this type code is what remains in the field and
        // not the stored text of a product that was not found.
        editID1_->setText(QString::fromLatin1(DefaultLastTypeCode));
    }
}

const TProductSearchIndex& TMainForm::SearchIndex() {
    // The index is built on first use and again once it no longer belongs to the products. Callers
    // should fetch it anew for each search and not keep the reference, whose content a later call
    // may rebuild.
    if (!searchIndex_.IsBuiltFor(products_))
        searchIndex_.Build(products_);
    return searchIndex_;
}

void TMainForm::ClearProductListSelection() {
    // clear() also drops the current index, so the list has no focused row afterwards. There is no
    // selection model while the view has no model.
    if (QItemSelectionModel* selection = productList_->selectionModel())
        selection->clear();
}

// Finds a product, fills the fields the result names and selects its row. With showHit the details
// are shown as well; without it only the row is selected and the history timer restarted. True
// means that a product was found; an empty text gives false and changes nothing.
bool TMainForm::SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                              TSearchMatching matching) {
    if (text.isEmpty())
        return false;
    const TProductSearchIndex& index = SearchIndex();
    // The quiet search resets the list before it looks, so the filters and the selection are gone
    // even when nothing is found. With showHit the rows are reset only after a hit, so a miss
    // while typing leaves the list in place.
    if (!showHit) {
        FilterButtonsUp();
        ShowAllRows();
        ClearProductListSelection();
        ShowResultCount();
    }

    TSearchRequest request;
    request.Text = text;
    request.ShowHit = showHit;
    request.KeepIdentCodes = keepIdentCodes;
    request.Matching = matching;
    request.MatchCodeOption = searchOptions_.MatchCode;
    // Borrowed for this one call, not copied: the keys must stay unchanged until the search
    // returns.
    request.Keys = &addSearchKeys_.Keys();
    request.FastTypeMode = FastTypeMode;
    // The namespace is needed: inside the class the plain name would mean this method, not the
    // free function that searches the index.
    const TSearchResult hit = zembrix::SearchProduct(index, request);
    // A stopped search is kept apart from a miss: it leaves the selection alone even where a miss
    // would clear it.
    if (hit.Stopped)
        return false;
    if (!hit.Node) {
        // Clears the old row so that it is not taken for the product of the codes now in the
        // fields.
        if (showHit && keepIdentCodes)
            ClearProductListSelection();
        return false;
    }

    // A field is touched only if the result says so; a text without a value leaves the user's
    // input standing.
    if (hit.EditID1)
        editID1_->setText(*hit.EditID1);
    if (hit.ClearEditID2)
        editID2_->clear();
    if (hit.EditX)
        editX_->setText(*hit.EditX);

    // The column filters go off first: a change of the shown rows would drop the selection.
    ColumnFiltersOff();
    if (showHit) {
        ShowAllRows();
        ShowResultCount();
        // Compared before the selection, since afterwards the focused row is the hit in either
        // case.
        const bool focusMoves = productList_->FocusedNode() != hit.Node;
        SelectProductNode(hit.Node);
        ShowProductDetails(hit.KeepIdentCodes);
        // Selecting a row that already has the focus reports no focus change, so the hook is
        // called by hand. When the focus does move it is not called here, which would run it
        // twice.
        if (!focusMoves && ProductListFocusChangedHook)
            ProductListFocusChangedHook();
    } else {
        SelectProductNode(hit.Node);
        if (SearchHooks.RestartHistoryTimer)
            SearchHooks.RestartHistoryTimer();
    }
    return true;
}

bool TMainForm::SelectProductNode(TProductNode* node) {
    if (!node)
        return false;
    // A node the list model does not hold gives an invalid index; the selection then stays as it
    // was and the caller gets false.
    const QModelIndex index = productListModel_->IndexOf(node);
    if (!index.isValid())
        return false;
    // Only vertical scrolling: the columns stay where the user put them.
    QScrollBar* horizontal = productList_->horizontalScrollBar();
    // Selecting and scrolling to a cell can also move the view sideways, so the position is taken
    // before both and put back after them.
    const int left = horizontal->value();
    productList_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    productList_->ScrollToMiddle(index);
    horizontal->setValue(left);
    return true;
}

TProductNode* TMainForm::FindNodeByPartNoOrType(const QString& text) {
    return zembrix::FindNodeByPartNoOrType(SearchIndex(), text);
}

// The text is passed by reference all the way, so the pattern search may change the caller's
// string.
TProductNode* TMainForm::FindNodeByTypePattern(QString& text, bool matchCodeMode) {
    return zembrix::FindNodeByTypePattern(SearchIndex(), text, matchCodeMode);
}

// Gathered anew for each search, so that a change of language, options or offline switch counts
// from the next call on. The transport, the offline source and the ident code starts are pointers
// to the window's own members, so the context must not outlive the window.
TSearchInputContext TMainForm::SearchInputContext() {
    TSearchInputContext context;
    context.Transport = searchTransport_.get();
    context.Services = Services();
    context.Links.WebBase = language_.Fields.WebBase;
    context.Links.LangPath = language_.Fields.LangPath;
    context.Links.CampaignSuffixAmp = campaign_.SuffixAmp;
    context.Links.SearchForCaption = language_.Captions.Text(QStringLiteral("LabelSearchFor"));
    context.Links.CopyWord = ProgramString(28);
    context.Links.SearchFieldHint = editID1_->placeholderText();
    context.UserAgentText = userAgentText_;
    context.MatchCodeOption = searchOptions_.MatchCode;
    context.LiveIdSearch = searchOptions_.LiveIdSearch;
    // Without a hook the search counts as online.
    context.Offline = SearchHooks.OfflineSelected && SearchHooks.OfflineSelected();
    context.OfflineMis = offlineMis_.get();
    context.IdentCodeStarts = &catalogue_.IdentCodeStarts;
    return context;
}

bool TMainForm::ResolveIdentCodes(const QString& text) {
    TMainFormSearchWindow window(*this);
    // The adapter and the context live just for this call. The free function of the same name does
    // the work and reaches the window through the adapter.
    return zembrix::ResolveIdentCodes(window, SearchInputContext(), text);
}

QString TMainForm::RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                       bool offline) {
    // Named on purpose: the object lasts until the method returns, by an exception too, whereas an
    // unnamed one would end on this line.
    const WaitCursor wait;
    const TMaterialInfoSource source{searchTransport_.get(), Services(), offline, offlineMis_.get()};
    return zembrix::RequestMaterialInfo(source, requested, part1, part2);
}

void TMainForm::ProcessSearchInput(bool fromTyping) {
    TMainFormSearchWindow window(*this);
    zembrix::ProcessSearchInput(window, SearchInputContext(), fromTyping);
}

QString TMainForm::GetEditID2IfVisible(const QString& prefix) const {
    // The prefix appears only together with the field: prefix "|" and text "AB" give "|AB", a
    // shown but empty field gives "|" and a hidden one nothing at all.
    return editID2_->isHidden() ? QString() : prefix + editID2_->text();
}

void TMainForm::ShowProductDetails(bool keepIdentCodes) {
    // Showing a product ends the wait for Return, so a later Return does not search again for an
    // order id typed before.
    orderIdPending_ = false;
    if (ShowProductDetailsHook)
        ShowProductDetailsHook(keepIdentCodes);
}

bool TMainForm::AddSearchKeyPanelVisible() const {
    // Looked up by name at each call, so a panel that does not exist simply counts as not visible.
    const auto* panel = findChild<QWidget*>(QStringLiteral("PanelAddSearchKey"));
    return panel && !panel->isHidden();
}

void TMainForm::CheckForXLengthMinMax(const QString& partNo) {
    // The stroke is judged by the limits of the given part number, against the text now in the
    // field.
    const TXLengthCheck check = CheckXLength(catalogue_.FindXLengthInfo(partNo), editX_->text());
    if (!check.HasLimits) {
        // No limits of this part number: none of the previous product's stay shown.
        labelX2_->clear();
        // An empty palette removes the field's own colours, so it takes those of its surroundings
        // again.
        editX_->setPalette(QPalette());
        return;
    }
    labelX2_->setText(check.LimitsText);
    // A stroke within the limits gets coloured text on white, one outside them white text on a
    // coloured ground. Both cases set both colours, so nothing of the other state remains.
    if (check.Valid)
        SetFieldColours(editX_, StrokeValidText, Qt::white);
    else
        SetFieldColours(editX_, Qt::white, StrokeInvalidBackground);
}

bool TMainForm::EditIDKeyDown(QLineEdit* edit, int key, Qt::KeyboardModifiers modifiers) {
    // The press of Control itself may arrive before the modifier is set, so the key is tested too.
    // The method goes on afterwards: Control together with a key below still has that key's
    // effect.
    if ((modifiers & Qt::ControlModifier) || key == Qt::Key_Control) {
        // A copy from the field is no new search text for the clipboard monitor.
        if (SearchHooks.MarkOwnClipboardChange)
            SearchHooks.MarkOwnClipboardChange();
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The key is used up, so the first press only moves the focus; the next one moves the row.
        productList_->setFocus();
        return true;
    case Qt::Key_Tab: {
        const auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBarMain"));
        auto* quantity = findChild<QLineEdit*>(QStringLiteral("EditNo"));
        // Tab leads to the quantity field if the tool bar is shown, its content selected so that
        // typing replaces it; otherwise it leads to the result list.
        if (toolBar && !toolBar->isHidden() && quantity) {
            quantity->selectAll();
            quantity->setFocus(Qt::TabFocusReason);
        } else {
            productList_->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    case Qt::Key_Escape:
        edit->selectAll();
        return true;
    default:
        return false;
    }
}

void TMainForm::EditID1KeyUp(int key) {
    if (key == Qt::Key_Control) {
        // The release is reported as well as the press, before any search, because letting go of
        // Control changes no text.
        if (SearchHooks.MarkOwnClipboardChange)
            SearchHooks.MarkOwnClipboardChange();
        return;
    }
    if (IsReturnKey(key)) {
        // Any other text was already searched when its keys were released, so Return has work to
        // do only for an order id held back below.
        if (orderIdPending_)
            ProcessSearchInput(true);
        return;
    }
    if (IsModifierKey(key))
        return; // the text did not change
    // An order id ("C" and a digit) is searched on Return only: no service call per key stroke.
    const QString text = editID1_->text();
    // The first field decides, even if the key was released in the second. "C1" and "c12" wait for
    // Return; "C" alone and "CA1" are searched at once.
    if (text.size() >= 2 && text[0].toUpper() == u'C' && text[1] >= u'0' && text[1] <= u'9') {
        orderIdPending_ = true;
        return;
    }
    ProcessSearchInput(true);
}

void TMainForm::Edit_XKeyPress() {
    ProcessSearchInput(true);
    // The search may have moved the focus. It goes back to the stroke only if the panel is still
    // shown, as the product now shown may have no stroke.
    if (!panelXLength_->isHidden())
        editX_->setFocus();
}

void TMainForm::Edit_XKeyUp() {
    const TProductNode* focused = productList_->FocusedNode();
    // Without a focused product there is neither a type code to extend nor a part number whose
    // limits could apply.
    if (!focused)
        return;
    CheckForXLengthMinMax(focused->Data.PartNo);
    const QString typeWithStroke = TypeWithStroke(focused->Data.TypeCode, editX_->text());
    // Setting the text sends no key event, so the filter starts no search from it; the hook passes
    // on the new type instead.
    editID1_->setText(typeWithStroke);
    if (SearchHooks.StrokeEdited)
        SearchHooks.StrokeEdited(typeWithStroke);
}

void TMainForm::EditSearchByDesignationClick() {
    // The tree collapsed with its first node selected, and every product in the list.
    productTree_->collapseAll();
    // Selected before the rows are reset, so that whatever the tree's selection does to the list
    // is undone by the steps after it.
    productTree_->setCurrentIndex(productTreeModel_->index(0, 0));
    ShowAllRows();
    ClearProductListSelection();
    ShowResultCount();
    // Sorted by designation, so that products with the same beginning stand together while the
    // user types.
    productList_->sortByColumn(ColDesignation, Qt::AscendingOrder);
}

void TMainForm::EditSearchByDesignationChange(const QString& text) {
    // If no designation matches, the row selected last stays selected.
    if (TProductNode* node = FindByDesignationPrefix(*productListModel_, text))
        SelectProductNode(node);
}

} // namespace zembrix
