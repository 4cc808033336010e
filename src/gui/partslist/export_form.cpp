/*
 * Shows the export options as a modal dialog and hands them back as one TExportOptions value. The
 * constructor builds the controls; the caller then sets captions, then options, then adapts the
 * form to copying or to the workbook, and after the dialog closes reads the result code and
 * Options. Captions come before options because SetOptions disables columns by the captions held
 * at that moment. Controls influence each other through their toggled signals, so code that must
 * not start such a chain sets boxes through SetCheckBox.
 */
#include "gui/partslist/export_form.h"

#include "core/text/user_text.h"
#include "gui/controls/screen_fitting.h"
#include "gui/services/window_utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {

// Creates a widget owned by `parent` under a fixed object name. Numbered controls pass an empty
// name and set their own afterwards.
template <typename W> W* Named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* Box(QWidget* parent, const char* name) {
    return Named<QCheckBox>(parent, name);
}

// The colour squares are tool buttons rather than labels so that they can be clicked.
QToolButton* Square(QWidget* parent, const char* name, const char* colour) {
    auto* b = Named<QToolButton>(parent, name);
    b->setFixedSize(17, 15);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("background-color:%1;border:none").arg(QLatin1String(colour)));
    return b;
}

// A row of widgets, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing = 2) {
    // The row has no parent yet; the layout it is added to takes it over.
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

// An empty list counts as all checked. A partly checked entry doesn't count as checked, and
// disabled entries are tested like the others.
bool AllChecked(const QListWidget* list) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() != Qt::Checked)
            return false;
    return true;
}

} // namespace

// SetOptions writes to the controls, so BuildControls has to run first. The default options fill
// both lists, so the form has its entries even before the caller sets options.
TExportForm::TExportForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportForm"));
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    BuildControls();
    SetOptions(TExportOptions());
}

void TExportForm::BuildControls() {
    // Two columns: the export's columns, links and options on the left with the buttons below
    // them, the parts lists to export on the right (workbook only). The dialog takes the size its
    // texts need, as far as the screen has room.
    auto* columns = new QHBoxLayout(ScreenFittingContents(this));
    // The contents are held at the size their layout asks for, so hiding a control or the right
    // column makes them smaller.
    columns->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    columns->addLayout(left);

    CheckBoxAllChecked = Box(this, "CheckBoxAllChecked");
    // A change by the user sets the whole form. CheckForSelection changes this box silently, so
    // the two don't call each other in a circle.
    connect(CheckBoxAllChecked, &QCheckBox::toggled, this, &TExportForm::SetAllCombosTo);
    left->addWidget(CheckBoxAllChecked);

    auto* pictures = Named<QWidget>(this, "PanelPictures");
    auto* picturesLayout = new QGridLayout(pictures);
    picturesLayout->setContentsMargins(4, 0, 0, 0);
    picturesLayout->setVerticalSpacing(2);
    CB_Photo_BIG = Box(pictures, "CB_Photo_BIG");
    CB_Photo_SMALL = Box(pictures, "CB_Photo_SMALL");
    CB_Symbol = Box(pictures, "CB_Symbol");
    CB_AsLinks = Box(pictures, "CB_AsLinks");
    ImageAsLink = Named<QToolButton>(pictures, "ImageAsLink");
    ImageAsLink->setText(QStringLiteral("⚯"));
    ImageAsLink->setAutoRaise(true);
    connect(ImageAsLink, &QToolButton::clicked, this, [this] { CB_AsLinks->setChecked(!CB_AsLinks->isChecked()); });
    // These three are connected because CheckForSelection reads them for the "all" box.
    for (QCheckBox* box : {CB_Photo_BIG, CB_Photo_SMALL, CB_Symbol})
        connect(box, &QCheckBox::toggled, this, &TExportForm::CheckForSelection);
    CBQRCodeTypeWanted = Box(pictures, "CBQRCodeTypeWanted");
    CBQRCodePartNoWanted = Box(pictures, "CBQRCodePartNoWanted");
    ImageQRCode = Named<QLabel>(pictures, "ImageQRCode");
    ImageQRCode->setFixedSize(14, 14);
    CBMultiLine = Box(pictures, "CBMultiLine");
    picturesLayout->addWidget(CB_Photo_BIG, 0, 0);
    picturesLayout->addLayout(Row({ImageQRCode, CBQRCodeTypeWanted}), 0, 1);
    picturesLayout->addWidget(CB_Photo_SMALL, 1, 0);
    picturesLayout->addWidget(CBQRCodePartNoWanted, 1, 1);
    picturesLayout->addLayout(Row({CB_Symbol, CB_AsLinks, ImageAsLink}), 2, 0);
    picturesLayout->addWidget(CBMultiLine, 2, 1);

    CBExport = Named<QListWidget>(pictures, "CBExport");
    CBExport->setMinimumSize(277, 152);
    CBExport->viewport()->installEventFilter(this);
    // The arrow buttons start disabled and become usable with the first click on an entry, which
    // gives them a current row to move.
    connect(CBExport, &QListWidget::itemClicked, this, [this] {
        ButtonUp->setEnabled(true);
        ButtonDown->setEnabled(true);
        CheckForSelection();
    });
    // itemChanged comes for a changed text as well as for a changed tick, so code that alters many
    // entries blocks the list's signals first.
    connect(CBExport, &QListWidget::itemChanged, this, &TExportForm::CheckForSelection);
    ButtonUp = Named<QPushButton>(pictures, "ButtonUp");
    ButtonUp->setText(QStringLiteral("▲"));
    ButtonDown = Named<QPushButton>(pictures, "ButtonDown");
    ButtonDown->setText(QStringLiteral("▼"));
    for (QPushButton* button : {ButtonUp, ButtonDown}) {
        button->setFixedSize(33, 53);
        button->setEnabled(false);
    }
    connect(ButtonUp, &QPushButton::clicked, this, &TExportForm::ButtonUpClick);
    connect(ButtonDown, &QPushButton::clicked, this, &TExportForm::ButtonDownClick);
    auto* upDown = new QVBoxLayout;
    upDown->addStretch(1);
    upDown->addWidget(ButtonUp);
    upDown->addWidget(ButtonDown);
    upDown->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(CBExport, 1);
    listRow->addLayout(upDown);
    picturesLayout->addLayout(listRow, 3, 0, 1, 2);

    CB_QuickData = Box(pictures, "CB_QuickData");
    CB_QuickData_SingleCell = Box(pictures, "CB_QuickData_SingleCell");
    ImageNew = Named<QLabel>(pictures, "ImageNew");
    ImageNew->setFixedSize(30, 14);
    Image1 = Named<QLabel>(pictures, "Image1");
    Image1->setFixedSize(14, 14);
    connect(CB_QuickData, &QCheckBox::toggled, this, &TExportForm::CB_QuickDataClick);
    connect(CB_QuickData_SingleCell, &QCheckBox::toggled, this, &TExportForm::CB_QuickData_SingleCellClick);
    picturesLayout->addWidget(CB_QuickData, 4, 0);
    picturesLayout->addLayout(Row({Image1, CB_QuickData_SingleCell, ImageNew}), 4, 1);
    left->addWidget(pictures);

    GBLinks = Named<QGroupBox>(this, "GBLinks");
    // The "all links" box sits in the frame's title, before the title's text.
    CB_AllLinks = Box(GBLinks, "CB_AllLinks");
    // Placed by hand and in no layout; the spaces that SetCaptions puts before the title keep the
    // text clear of it.
    CB_AllLinks->setGeometry(8, 0, 17, 17);
    // Each entry that changes emits itemChanged, so the "all" box is brought up to date on the
    // way. Ticking single entries doesn't change this box in return.
    connect(CB_AllLinks, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < CBExportLinks->count(); ++i)
            CBExportLinks->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    auto* linksLayout = new QGridLayout(GBLinks);
    linksLayout->setVerticalSpacing(4);
    CBExportLinks = Named<QListWidget>(GBLinks, "CBExportLinks");
    CBExportLinks->setMinimumSize(172, 161);
    // Mouse presses go to the list's viewport, not to the list itself, so the filter has to sit
    // there.
    CBExportLinks->viewport()->installEventFilter(this);
    connect(CBExportLinks, &QListWidget::itemChanged, this, &TExportForm::CheckForSelection);
    // The list spans every row beside it: row 0 for the QR box, row 1 for the label, one row per
    // language from row 2 on, and a last one that stretches. With N languages that makes N + 3
    // rows, the stretching one at index N + 2.
    linksLayout->addWidget(CBExportLinks, 0, 0, ExportLanguageCount + 3, 1);
    CBQRCodeLinksWanted = Box(GBLinks, "CBQRCodeLinksWanted");
    linksLayout->addWidget(CBQRCodeLinksWanted, 0, 1, 1, 2);
    LabelAddLangauge = Named<QLabel>(GBLinks, "LabelAddLangauge");
    linksLayout->addWidget(LabelAddLangauge, 1, 1, 1, 2);
    for (int m = 0; m < ExportLanguageCount; ++m) {
        // The names count from 1 and the arrays from 0, so m = 0 is `CBAddLinkLanguage1`.
        CBAddLinkLanguage[m] = Box(GBLinks, "");
        CBAddLinkLanguage[m]->setObjectName(QStringLiteral("CBAddLinkLanguage%1").arg(m + 1));
        AddLinkLanguage[m] = Named<QComboBox>(GBLinks, "");
        AddLinkLanguage[m]->setObjectName(QStringLiteral("AddLinkLanguage%1").arg(m + 1));
        AddLinkLanguage[m]->setMaxVisibleItems(30);
        AddLinkLanguage[m]->setMinimumWidth(130);
        // The items stand in the order of ExportLanguages(), and the options store only the item's
        // index, so the index has a meaning only together with that order.
        for (const TExportLanguage& language : ExportLanguages())
            AddLinkLanguage[m]->addItem(QString::fromUtf16(language.Item));
        connect(CBAddLinkLanguage[m], &QCheckBox::toggled, this, &TExportForm::CBAddLinkLanguageClick);
        linksLayout->addWidget(CBAddLinkLanguage[m], 2 + m, 1);
        linksLayout->addWidget(AddLinkLanguage[m], 2 + m, 2);
    }
    linksLayout->setRowStretch(ExportLanguageCount + 2, 1);
    linksLayout->setColumnStretch(0, 1);
    left->addWidget(GBLinks);

    CBTypeLink = Box(this, "CBTypeLink");
    CBWithTableHeader = Box(this, "CBWithTableHeader");
    CBWithLineNumbers = Box(this, "CBWithLineNumbers");
    CB_ColourCodes = Box(this, "CB_ColourCodes");
    Label13 = Square(this, "Label13", "#0091DC");
    Label1 = Square(this, "Label1", "#59C5FF");
    LabelOutdatedProductLegendSmall = Square(this, "LabelOutdatedProductLegendSmall", "red");
    // A click on any of the three squares acts like a click on the box beside them.
    for (QToolButton* square : {Label13, Label1, LabelOutdatedProductLegendSmall})
        connect(square, &QToolButton::clicked, this,
                [this] { CB_ColourCodes->setChecked(!CB_ColourCodes->isChecked()); });
    CBSelItemsOnly = Box(this, "CBSelItemsOnly");
    CBBasketLink = Box(this, "CBBasketLink");
    auto* options = new QVBoxLayout;
    options->setContentsMargins(13, 0, 0, 0);
    options->setSpacing(2);
    for (QWidget* box : std::initializer_list<QWidget*>{CBTypeLink, CBWithTableHeader, CBWithLineNumbers})
        options->addWidget(box);
    options->addLayout(Row({CB_ColourCodes, Label13, Label1, LabelOutdatedProductLegendSmall}, 6));
    options->addWidget(CBSelItemsOnly);
    options->addWidget(CBBasketLink);
    left->addLayout(options);

    ButtonWord = Named<QPushButton>(this, "ButtonWord");
    ButtonWord->setText(QStringLiteral("Word"));
    ButtonOutlook = Named<QPushButton>(this, "ButtonOutlook");
    ButtonOutlook->setText(QStringLiteral("Outlook"));
    ButtonExportOK = Named<QPushButton>(this, "ButtonExportOK");
    ButtonExportOK->setDefault(true);
    for (QPushButton* button : {ButtonWord, ButtonOutlook, ButtonExportOK})
        button->setMinimumSize(80, 32);
    ButtonExportOK->setMinimumWidth(119);
    // Each button closes the dialog with its own result code, by which the caller knows the target
    // chosen.
    connect(ButtonWord, &QPushButton::clicked, this, [this] { done(ResultWord); });
    connect(ButtonOutlook, &QPushButton::clicked, this, [this] { done(ResultOutlook); });
    connect(ButtonExportOK, &QPushButton::clicked, this, [this] { done(ResultOK); });
    // The OK button at the right end, or centred (the stretch after it then counts too).
    buttonRow_ = new QHBoxLayout;
    // The row holds five items, and the last, at index 4, is the stretch after the OK button. The
    // Adapt methods find it as count() - 1, so it has to stay last.
    buttonRow_->addWidget(ButtonWord);
    buttonRow_->addWidget(ButtonOutlook);
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(ButtonExportOK);
    buttonRow_->addStretch(0);
    left->addStretch(1);
    left->addLayout(buttonRow_);

    GroupBoxSelAll4Export = Named<QGroupBox>(this, "GroupBoxSelAll4Export");
    GroupBoxSelAll4Export->setStyleSheet(QStringLiteral("QGroupBox{background:#EAF4FB}"));
    auto* lists = new QVBoxLayout(GroupBoxSelAll4Export);
    lists->setSpacing(8);
    CheckBoxSelectAll = Box(GroupBoxSelAll4Export, "CheckBoxSelectAll");
    connect(CheckBoxSelectAll, &QCheckBox::toggled, this, &TExportForm::CheckBoxSelectAllClick);
    lists->addWidget(CheckBoxSelectAll);
    for (int i = 0; i < ExportListCount; ++i) {
        CBPartslist[i] = Box(GroupBoxSelAll4Export, "");
        CBPartslist[i]->setObjectName(QStringLiteral("CBPartslist%1").arg(i + 1));
        connect(CBPartslist[i], &QCheckBox::toggled, this, &TExportForm::CBPartslistClick);
        lists->addWidget(CBPartslist[i]);
    }
    CheckBoxAllInOneTab = Box(GroupBoxSelAll4Export, "CheckBoxAllInOneTab");
    LabelPartsListNames = Named<QLabel>(GroupBoxSelAll4Export, "LabelPartsListNames");
    In_Column = Box(GroupBoxSelAll4Export, "In_Column");
    In_Row = Box(GroupBoxSelAll4Export, "In_Row");
    // The list's type is written out because the pointers are of different classes and the loop
    // couldn't deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxAllInOneTab, LabelPartsListNames, In_Column, In_Row})
        lists->addWidget(w);
    lists->addStretch(1);
    // All three share one handler because the two name boxes force the first one on.
    for (QCheckBox* box : {CheckBoxAllInOneTab, In_Column, In_Row})
        connect(box, &QCheckBox::toggled, this, &TExportForm::CheckBoxAllInOneTabClick);
    GroupBoxSelAll4Export->setMinimumWidth(159);
    columns->addWidget(GroupBoxSelAll4Export, 0, Qt::AlignTop);
    // Writes to nearly every control made above, so it has to come last. Both lists are still
    // empty here and get their entries from SetOptions.
    SetCaptions(captions_);
}

// Centres the dialog on the owner, 80 below its top: with the owner's left at 100, its width 1000
// and a dialog 400 wide, the left edge is 100 + 500 - 200 = 400. The size has to be settled before
// the move, as width() goes into it, and the work area is applied last to the final place.
void TExportForm::PlaceBelowOwner(const QRect& owner) {
    ActivateScreenFittingLayout(this);
    adjustSize();
    move(owner.left() + owner.width() / 2 - width() / 2, owner.top() + 80);
    KeepInsideWorkArea(this);
}

// Keeps a copy for the Adapt methods and SetOptions, which read captions_ later. It changes texts
// only: an entry that SetOptions disabled for want of a caption stays disabled until SetOptions
// runs again.
void TExportForm::SetCaptions(const TExportFormCaptions& c) {
    captions_ = c;
    CheckBoxAllChecked->setText(u'[' + c.SelectAll + u']');
    CB_QuickData->setText(c.QuickData);
    CB_QuickData_SingleCell->setText(c.SingleCell);
    CBQRCodeTypeWanted->setText(QStringLiteral("QR-Code ") + c.TypeCaption);
    CBQRCodePartNoWanted->setText(QStringLiteral("QR-Code ") + c.PartNoCaption);
    CBMultiLine->setText(QStringLiteral("Multi Line Text"));
    // Eight spaces leave room for the "all links" box lying over the title.
    GBLinks->setTitle(QString(8, u' ') + c.Links);
    CBQRCodeLinksWanted->setText(QStringLiteral("QR-Code ") + c.Links);
    LabelAddLangauge->setText(u'*' + c.AddLanguages);
    CBTypeLink->setText(c.TypeLink);
    CBWithTableHeader->setText(c.WithTableHeader);
    CBWithLineNumbers->setText(c.WithLineNumbers);
    CBBasketLink->setText(c.BasketLink);
    CheckBoxSelectAll->setText(c.SelectAll);
    GroupBoxSelAll4Export->setTitle(c.PartsListsToExport);
    CheckBoxAllInOneTab->setText(c.AllInOneTab);
    LabelPartsListNames->setText(c.NameIn);
    In_Column->setText(c.InColumn);
    In_Row->setText(c.InRow);
    // The list entries keep their texts until they are filled again; captions follow.
    for (int i = 0; i < CBExport->count(); ++i) {
        // A column's caption is found by the id stored in the entry, since the user may have moved
        // the rows. The links have no move buttons, so there the row number is enough.
        QListWidgetItem* item = CBExport->item(i);
        item->setText(c.ColumnCaptions[item->data(Qt::UserRole).toInt()]);
    }
    for (int k = 0; k < CBExportLinks->count(); ++k)
        CBExportLinks->item(k)->setText(c.LinkCaptions[k]);
}

// Rebuilds both lists and sets the boxes without running their handlers. The choice of parts lists
// and the all-in-one settings in `o` aren't applied here; AdaptForWorkbook sets up the former.
void TExportForm::SetOptions(const TExportOptions& o) {
    {
        // Otherwise each entry added would run CheckForSelection on a half-filled list.
        const QSignalBlocker b1(CBExport), b2(CBExportLinks);
        CBExport->clear();
        for (int i = 0; i < ExportColumnCount; ++i) {
            const int id = o.Columns[i].Id;
            auto* item = new QListWidgetItem(captions_.ColumnCaptions[id], CBExport);
            // The id travels with the entry when it is moved; Options and SetCaptions identify the
            // column by it.
            item->setData(Qt::UserRole, id);
            item->setCheckState(o.Columns[i].Checked ? Qt::Checked : Qt::Unchecked);
            // An entry without caption (a column not loaded) is disabled.
            if (i > 0 && captions_.ColumnCaptions[id].isEmpty())
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
        CBExportLinks->clear();
        for (int k = 0; k < ExportLinkKindCount; ++k) {
            auto* item = new QListWidgetItem(captions_.LinkCaptions[k], CBExportLinks);
            item->setCheckState(o.Links[k] ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (const auto& [box, member] : OptionBoxes())
        SetCheckBox(box, o.*member);
    for (int m = 0; m < ExportLanguageCount; ++m) {
        SetCheckBox(CBAddLinkLanguage[m], o.Languages[m].Checked);
        AddLinkLanguage[m]->setCurrentIndex(o.Languages[m].ItemIndex);
    }
    // The boxes were set silently, so what their signals would have done is made up for here: the
    // language combos are enabled to match, then the "all" box is worked out from the finished
    // state.
    CBAddLinkLanguageClick();
    CheckForSelection();
}

// The one table that ties a box to its option, used by SetOptions for writing and by Options for
// reading, so both directions stay in step. A new plain yes/no option belongs here.
std::vector<std::pair<QCheckBox*, bool TExportOptions::*>> TExportForm::OptionBoxes() const {
    return {{CB_Photo_BIG, &TExportOptions::Photo},
            {CB_Photo_SMALL, &TExportOptions::Drawing},
            {CB_Symbol, &TExportOptions::Symbol},
            {CB_AsLinks, &TExportOptions::AsLinks},
            {CB_QuickData, &TExportOptions::QuickData},
            {CB_QuickData_SingleCell, &TExportOptions::QuickDataSingleCell},
            {CBQRCodeTypeWanted, &TExportOptions::QRCodeType},
            {CBQRCodePartNoWanted, &TExportOptions::QRCodePartNo},
            {CBQRCodeLinksWanted, &TExportOptions::QRCodeLinks},
            {CBMultiLine, &TExportOptions::MultiLine},
            {CBTypeLink, &TExportOptions::TypeLink},
            {CBWithTableHeader, &TExportOptions::WithTableHeader},
            {CBWithLineNumbers, &TExportOptions::WithLineNumbers},
            {CB_ColourCodes, &TExportOptions::ColourCodes},
            {CBSelItemsOnly, &TExportOptions::SelItemsOnly},
            {CBBasketLink, &TExportOptions::BasketLink}};
}

// Reads the controls as they stand, hidden ones included, so whoever hides a box that must not
// count has to untick it.
TExportOptions TExportForm::Options() const {
    TExportOptions o;
    for (const auto& [box, member] : OptionBoxes())
        o.*member = box->isChecked();
    // The columns are stored in the order shown, which carries the user's moves into the export:
    // an entry moved from row 2 to row 1 becomes Columns[1].
    for (int i = 0; i < CBExport->count() && i < ExportColumnCount; ++i)
        o.Columns[i] = {CBExport->item(i)->data(Qt::UserRole).toInt(), CBExport->item(i)->checkState() == Qt::Checked};
    for (int k = 0; k < CBExportLinks->count() && k < ExportLinkKindCount; ++k)
        o.Links[k] = CBExportLinks->item(k)->checkState() == Qt::Checked;
    for (int m = 0; m < ExportLanguageCount; ++m)
        o.Languages[m] = {CBAddLinkLanguage[m]->isChecked(), AddLinkLanguage[m]->currentIndex()};
    for (int i = 0; i < ExportListCount; ++i)
        o.PartsLists[i] = CBPartslist[i]->isChecked();
    // The box can be ticked and disabled at once, because a ticked In_Column or In_Row ticks it
    // again even with fewer than two lists chosen. Only an enabled box counts.
    o.AllInOneTab = CheckBoxAllInOneTab->isChecked() && CheckBoxAllInOneTab->isEnabled();
    o.InColumn = In_Column->isChecked();
    o.InRow = In_Row->isChecked();
    return o;
}

// Sets up the form for copying one list. SetCaptions has to come first, since the texts are taken
// from captions_. Visibility is set in both directions because the same form may have served the
// workbook before.
void TExportForm::AdaptForCopyAll(int lineCount, int selectedCount, const QRect& owner) {
    const TExportFormCaptions& c = captions_;
    setWindowTitle(c.CopyCaption);
    ButtonExportOK->setText(c.CopyCaption);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonOutlook, ButtonWord, CBBasketLink, CBSelItemsOnly,
                                                      CBWithTableHeader})
        w->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CBTypeLink, CB_QuickData_SingleCell, ImageNew,
                                                      CBQRCodeLinksWanted, CBQRCodeTypeWanted,
                                                      CBQRCodePartNoWanted, Image1, CBMultiLine, ImageQRCode})
        w->setVisible(false);
    // Datasheet values ask the service once per line: only for lists below 100 lines.
    CB_QuickData->setVisible(lineCount < 100);
    // Hiding alone isn't enough, as Options reads the box even when it can't be seen. At 99 lines
    // the box is offered; at 100 it is hidden and cleared.
    if (lineCount >= 100)
        CB_QuickData->setChecked(false);
    CBSelItemsOnly->setText(c.SelectionHint + QStringLiteral(" [") + QString::number(selectedCount) + u']');
    // Without the parts lists' column; the OK button at the right end.
    GroupBoxSelAll4Export->setVisible(false);
    // Stretch 0 at the end lets the one before the OK button take all the free width.
    buttonRow_->setStretch(buttonRow_->count() - 1, 0);
    CB_Photo_BIG->setText(c.PhotoCaption + QStringLiteral(" ■"));
    CB_Photo_SMALL->setText(c.DrawingCaption + QStringLiteral(" ▪"));
    CB_Symbol->setText(c.SymbolCaption);
    // Built from the texts of two boxes, so it has to follow the lines that set them.
    const QString hint = c.PhotoCaption + QStringLiteral(" + ") + CB_Photo_SMALL->text() + QStringLiteral(" + ") +
                         CB_Symbol->text() + QStringLiteral(" as Link");
    CB_AsLinks->setToolTip(hint);
    ImageAsLink->setToolTip(hint);
    PlaceBelowOwner(owner);
}

// Sets up the form for the workbook, starting with only the active list ticked; an `activeTab`
// that matches no index ticks none. As in AdaptForCopyAll, placing comes last, when the visible
// controls and so the size are settled.
void TExportForm::AdaptForWorkbook(const std::array<QString, ExportListCount>& tabs, int activeTab,
                                   const QRect& owner) {
    const TExportFormCaptions& c = captions_;
    for (int i = 0; i < ExportListCount; ++i) {
        CBPartslist[i]->setText(LiteralAmpersands(tabs[i])); // the list's name, as named
        SetCheckBox(CBPartslist[i], i == activeTab);
    }
    // Set silently, because its handler would pass the unticked state on to all lists and clear
    // the one just ticked.
    SetCheckBox(CheckBoxSelectAll, false);
    CBMultiLine->setVisible(true);
    // With the parts lists' column; the OK button centred.
    GroupBoxSelAll4Export->setVisible(true);
    ButtonExportOK->setText(QStringLiteral("Excel  ✔"));
    // Two equal stretches, before and after the OK button, share the free width and put it in the
    // middle.
    buttonRow_->setStretch(buttonRow_->count() - 1, 1);
    CBBasketLink->setVisible(false);
    CBSelItemsOnly->setVisible(false);
    setWindowTitle(OneLineTitle(c.ExcelHint));
    CB_Photo_BIG->setText(c.PhotoCaption + QStringLiteral(" ■"));
    CB_Photo_SMALL->setText(c.DrawingCaption + QStringLiteral(" ▪"));
    CB_Symbol->setText(c.SymbolCaption);
    CheckBoxAllInOneTab->setChecked(false);
    // One ticked list can't be combined with another, so the box starts disabled. The ticks above
    // were set silently and disabling a box emits no toggled signal, so the handler is called
    // directly to hide the name controls.
    CheckBoxAllInOneTab->setEnabled(false);
    CheckBoxAllInOneTabClick();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonOutlook, ButtonWord, CBWithTableHeader})
        w->setVisible(false);
    // The datasheet box too: the copy-all export hides it for long lists, the workbook skips
    // long lists that fetch anyway. It keeps its state (unchecked once hidden).
    for (QWidget* w : std::initializer_list<QWidget*>{CBTypeLink, ImageQRCode, CB_QuickData_SingleCell, ImageNew,
                                                      CBQRCodeLinksWanted, CBQRCodeTypeWanted,
                                                      CBQRCodePartNoWanted, Image1, CB_QuickData})
        w->setVisible(true);
    PlaceBelowOwner(owner);
}

// The "all" box is worked out afresh at each showing, after whatever the caller has set in
// between.
void TExportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CheckForSelection();
}

// The "all" box stands for both lists and the three picture boxes; the other options don't count.
// It has to be set silently: if unticking one column cleared it with a signal, SetAllCombosTo
// would run and clear everything else too.
void TExportForm::CheckForSelection() {
    const bool all = AllChecked(CBExport) && AllChecked(CBExportLinks) && CB_Photo_BIG->isChecked() &&
                     CB_Photo_SMALL->isChecked() && CB_Symbol->isChecked();
    SetCheckBox(CheckBoxAllChecked, all);
}

// Passes the "all" box on to the lists and most options. The single-cell box, CB_AsLinks,
// CBSelItemsOnly, the added languages and the parts lists keep their state.
void TExportForm::SetAllCombosTo(bool checked) {
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    {
        // Unblocked, the first ticked entry would run CheckForSelection, which finds the others
        // still unticked and clears the "all" box in the middle of the work.
        const QSignalBlocker b1(CBExport), b2(CBExportLinks);
        for (QListWidget* list : {CBExport, CBExportLinks})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(state);
    }
    for (QCheckBox* box : {CB_Photo_BIG, CB_Symbol, CB_Photo_SMALL, CBQRCodeLinksWanted, CBQRCodeTypeWanted,
                           CBQRCodePartNoWanted, CBTypeLink, CBWithTableHeader, CBBasketLink, CBWithLineNumbers,
                           CB_ColourCodes, CB_AllLinks, CBMultiLine})
        SetCheckBox(box, checked);
    // A hidden datasheet box (a list of 100 lines or more) is left alone: checking it would ask
    // the service for every line.
    if (!CB_QuickData->isHidden())
        SetCheckBox(CB_QuickData, checked);
}

// Changes a box without its toggled signal, so no handler runs and the caller has to bring
// dependent controls up to date itself. A plain setChecked is used where the handlers are meant to
// follow.
void TExportForm::SetCheckBox(QCheckBox* box, bool checked) {
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

// takeItem removes the entry without deleting it, so its id and tick move along. `to` counts in
// the list without the entry: with A, B, C, moving 0 to 1 leaves B, C and inserts A at 1, giving
// B, A, C. Making it current again lets repeated clicks carry the same entry on.
void TExportForm::MoveEntry(int from, int to) {
    const QSignalBlocker blocker(CBExport);
    QListWidgetItem* item = CBExport->takeItem(from);
    CBExport->insertItem(to, item);
    CBExport->setCurrentRow(to);
}

void TExportForm::ButtonUpClick() {
    // Row 0 has nowhere to go and -1 means no current row; both do nothing.
    const int p = CBExport->currentRow();
    if (p > 0)
        MoveEntry(p, p - 1);
}

void TExportForm::ButtonDownClick() {
    const int p = CBExport->currentRow();
    // Needs a current row with another one below it: of five entries, row 3 can still move and row
    // 4 can't.
    if (p >= 0 && p + 1 < CBExport->count())
        MoveEntry(p, p + 1);
}

// Ticking datasheet values clears the two options that exclude them. The clearing runs the
// handlers of those boxes in turn.
void TExportForm::CB_QuickDataClick() {
    if (!CB_QuickData->isChecked())
        return;
    CB_QuickData_SingleCell->setChecked(false);
    CheckBoxAllInOneTab->setChecked(false);
}

// The counterpart of CB_QuickDataClick. Each handler acts only on a ticked box, so the untick it
// causes in the other ends the chain.
void TExportForm::CB_QuickData_SingleCellClick() {
    if (CB_QuickData_SingleCell->isChecked())
        CB_QuickData->setChecked(false);
}

// Putting lists into one tab needs at least two of them: with one ticked the box is disabled, with
// two it is enabled. The call after it is needed because a change of the enabled state emits no
// toggled signal, yet the name controls depend on it.
void TExportForm::CBPartslistClick() {
    int count = 0;
    for (QCheckBox* box : CBPartslist)
        count += box->isChecked() ? 1 : 0;
    CheckBoxAllInOneTab->setEnabled(count >= 2);
    CheckBoxAllInOneTabClick();
}

// Each box that changes already runs CBPartslistClick with the count reached so far; the last call
// settles the result for the full set, also when no box had to change.
void TExportForm::CheckBoxSelectAllClick() {
    for (QCheckBox* box : CBPartslist)
        box->setChecked(CheckBoxSelectAll->isChecked());
    CBPartslistClick();
}

// Keeps three rules: a ticked In_Column or In_Row keeps the all-in-one box ticked, that box
// excludes datasheet values, and the name controls show only while it is enabled. It may call
// itself through setChecked, but setting a state a box already has emits nothing, so this ends.
void TExportForm::CheckBoxAllInOneTabClick() {
    if (In_Column->isChecked() || In_Row->isChecked())
        CheckBoxAllInOneTab->setChecked(true);
    if (CheckBoxAllInOneTab->isChecked())
        CB_QuickData->setChecked(false);
    const bool shown = CheckBoxAllInOneTab->isEnabled();
    LabelPartsListNames->setVisible(shown);
    In_Column->setVisible(shown);
    In_Row->setVisible(shown);
}

// Disabling a combo keeps its chosen index, so Options still returns the language for an unticked
// box and ticking it again brings the same one back.
void TExportForm::CBAddLinkLanguageClick() {
    for (int m = 0; m < ExportLanguageCount; ++m)
        AddLinkLanguage[m]->setEnabled(CBAddLinkLanguage[m]->isChecked());
}

bool TExportForm::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested first because the filter is already on CBExport's viewport while
    // CBExportLinks isn't created yet.
    if (event->type() == QEvent::MouseButtonPress && watched == CBExportLinks->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && CBExportMouseDown(mouse->position().toPoint()))
            return true;
    }
    // Reached by presses on an entry's box or on empty space too, which the list then handles in
    // its own way. Returning true above keeps the press from the list.
    return QDialog::eventFilter(watched, event);
}

// A click on an entry's text (not on its box) toggles the entry as a click on its box would.
bool TExportForm::CBExportMouseDown(QPoint position) {
    QListWidgetItem* item = CBExportLinks->itemAt(position);
    // Empty space and disabled entries are left to the list.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return false;
    const QRect rect = CBExportLinks->visualItemRect(item);
    // An estimate of the box's width from the style: an indicator of 13 with margins of 2 gives 13
    // + 4 + 4 = 21, so 20 pixels from the entry's edge is still the box and 21 is the text. In a
    // right-to-left layout the distance is taken from the right edge.
    const int boxWidth = CBExportLinks->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                         2 * CBExportLinks->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
    const bool onBox = CBExportLinks->layoutDirection() == Qt::LeftToRight ? position.x() - rect.left() < boxWidth
                                                                           : rect.right() - position.x() < boxWidth;
    // The list toggles the entry itself for a click there; doing it here as well would undo it.
    if (onBox)
        return false;
    const bool grayed = item->flags() & Qt::ItemIsUserTristate;
    // A plain entry switches between unchecked and checked. One that the user may set to partly
    // checked goes round from unchecked to partly checked to checked and back. The change emits
    // itemChanged, which brings the "all" box up to date.
    switch (item->checkState()) {
    case Qt::Unchecked:
        item->setCheckState(grayed ? Qt::PartiallyChecked : Qt::Checked);
        break;
    case Qt::Checked:
        item->setCheckState(Qt::Unchecked);
        break;
    case Qt::PartiallyChecked:
        item->setCheckState(Qt::Checked);
        break;
    }
    // The list never sees this press, so the entry has to be made current here.
    CBExportLinks->setCurrentItem(item);
    return true;
}

} // namespace zembrix
