/*
 * Builds the options dialog in code and carries its options between the controls and the settings
 * store as one TSettingsValues. ReadFromStore fetches the values and ShowValues puts them into the
 * controls; Values collects them again and done writes them. ChooseBrowser and ChooseShopTarget
 * work without the dialog being open: they collect the values, change one field, then show and
 * write the whole set. The radio buttons' group ids are the range numbers and enum values
 * themselves, so showing and collecting need no translation table.
 */
#include "gui/settings/settings_dialog.h"

#include "core/state/program_state.h"
#include "gui/controls/screen_fitting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zembrix {

namespace {

constexpr int GroupLeft = 8;

// One radio button of the product range; the constructor turns each row of the table below into a
// control.
struct RangeButton {
    const char* Name;
    const char* Caption;
    int Id; // the product-range button number (see ReadProductRange)
    // Becomes the tooltip; the rows left empty get theirs from SetRangeHints.
    const char* Countries;
};

constexpr RangeButton RangeButtons[] = {
    {"PR_DACH", "DACH", 3, "AT-CH-DE"},
    {"PR_EMEA", "EMEA", 4, ""},
    {"PR_GCN", "GCN", 5, "CN-HK-TW"},
    {"PR_IN", "IN", 6, "India"},
    {"PR_NAM", "NAM", 7, "CA-MX-US"},
    {"PR_NAS", "NAS", 8, "JP-KR"},
    {"PR_SAM", "SAM", 9, "AR-BR-CL-CO-PE"},
    {"PR_SEA", "SEA", 10, "AU-ID-MY-NZ-PH-SG-TH-VN"},
    {"WW", "World-wide", 2, ""},
};

struct PlacementButton {
    const char* Name;
    const char* Caption;
    PartsListPlacement Placement;
};

// Laid out three to a line like the ranges. The enum value doubles as the button's id in its
// group, which lets Values cast the checked id straight back.
constexpr PlacementButton PlacementButtons[] = {
    {"PL_TOP", "Top", PartsListPlacement::Top},
    {"PL_BOTTOM", "Bottom", PartsListPlacement::Bottom},
    {"PL_LEFT", "Left", PartsListPlacement::Left},
    {"PL_RIGHT", "Right", PartsListPlacement::Right},
    {"PL_NONE", "Floating", PartsListPlacement::None},
    {"PL_INTEGRATED", "Integrated", PartsListPlacement::Integrated},
};

// Returns the widget it was given, so that a control can be created, named and assigned in one
// expression.
template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Creates every control once and leaves the option values to ShowValues. The captions set here are
// starting texts; the labels of the two spin boxes are set again at each showing.
TSettings::TSettings(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    // CustomizeWindowHint switches off the default title bar buttons, so the bar has just the
    // title and the close box asked for here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPixelSize(13);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The controls in the form's order and groups, laid out so that every text fits whatever
    // the language: the dialog takes the size its contents need, as far as the screen has room.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this));
    // Ties the contents to the layout's size hint: the user cannot resize them, and a group hidden
    // by ApplyLayout gives up its room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(GroupLeft, 6, GroupLeft, 8);

    buttonCheckforNewVersion_ =
        Named(new QPushButton(QStringLiteral("Check for new version"), this), "ButtonCheckforNewVersion");
    // Signal to signal: the dialog does no version check itself, it only passes the click on to
    // whoever is connected.
    connect(buttonCheckforNewVersion_, &QPushButton::clicked, this, &TSettings::CheckForNewVersionRequested);
    layout->addWidget(buttonCheckforNewVersion_);

    auto* matchCode = Named(new QGroupBox(QStringLiteral(" Search "), this), "GroupBoxMatchCode");
    auto* matchLayout = new QGridLayout(matchCode);
    checkBoxMatchcode_ = Named(new QCheckBox(QStringLiteral("Matchcode"), matchCode), "CheckBoxMatchcode");
    cbLiveIDCodeSearch_ =
        Named(new QCheckBox(QStringLiteral("Live ID search"), matchCode), "CBLiveIDCodeSearch");
    matchLayout->addWidget(checkBoxMatchcode_, 0, 0, 1, 2);
    matchLayout->addWidget(cbLiveIDCodeSearch_, 1, 0);
    matchLayout->addWidget(Named(new QLabel(matchCode), "Label7"), 1, 1);
    matchLayout->setColumnStretch(1, 1);
    layout->addWidget(matchCode);

    auto* rangeAndLanguage = new QHBoxLayout;
    auto* range = Named(new QGroupBox(QStringLiteral("Product range"), this), "GroupBox2");
    auto* rangeLayout = new QGridLayout(range);
    productRange_ = new QButtonGroup(this);
    int index = 0;
    for (const RangeButton& b : RangeButtons) {
        QRadioButton* radio = AddRadio(range, b.Name, QLatin1String(b.Caption), productRange_, b.Id);
        rangeLayout->addWidget(radio, index / 3, index % 3);
        radio->setToolTip(QLatin1String(b.Countries));
        ++index;
    }
    // Kept for the stored form of a limited range; never offered.
    AddRadio(range, "RBLimited", QStringLiteral("Limited"), productRange_, 1)->hide();
    labelHint_ =
        Named(new QLabel(QStringLiteral("Restart application to apply changes"), range), "LabelHint");
    labelHint_->setStyleSheet(QStringLiteral("color: red"));
    // The hint keeps its room while hidden, so that showing it moves nothing.
    QSizePolicy keepRoom = labelHint_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    labelHint_->setSizePolicy(keepRoom);
    labelHint_->hide();
    rangeLayout->addWidget(labelHint_, 3, 0, 1, 3);
    // A press shows the hint at once; a choice by keyboard shows it too.
    connect(productRange_, &QButtonGroup::buttonPressed, this, &TSettings::WWMouseDown);
    connect(productRange_, &QButtonGroup::buttonClicked, this, &TSettings::WWMouseDown);
    rangeAndLanguage->addWidget(range, 1);

    auto* language = Named(new QGroupBox(QStringLiteral("Language"), this), "GroupBox1");
    auto* languageLayout = new QVBoxLayout(language);
    overwriteLanguage_ =
        Named(new QCheckBox(QStringLiteral("Overwrite language"), language), "OverwriteLanguage");
    // toggled also fires when the box is set from code, so the list is enabled or greyed in step
    // with ShowValues and not just with the mouse.
    connect(overwriteLanguage_, &QCheckBox::toggled, this, &TSettings::OverwriteLanguageClick);
    languageCB_Settings_ = Named(new QComboBox(language), "LanguageCB_Settings");
    languageCB_Settings_->setMaxVisibleItems(40);
    languageLayout->addWidget(overwriteLanguage_);
    languageLayout->addWidget(languageCB_Settings_);
    languageLayout->addStretch();
    rangeAndLanguage->addWidget(language);
    layout->addLayout(rangeAndLanguage);

    groupBoxShopLink_ = Named(new QGroupBox(QStringLiteral("Basket"), this), "GroupBox_ShopLink");
    auto* shopLayout = new QHBoxLayout(groupBoxShopLink_);
    shopLink_ = new QButtonGroup(this);
    const std::pair<const char*, ShopTarget> shops[] = {
        {"RB_OLS", ShopTarget::Ols}, {"RB_OSP", ShopTarget::Osp}, {"RB_CPQ", ShopTarget::Cpq}};
    // name + 3 skips the "RB_" prefix, so RB_OLS is captioned OLS; a name added here needs a
    // prefix of the same length.
    for (const auto& [name, target] : shops)
        shopLayout->addWidget(AddRadio(groupBoxShopLink_, name, QLatin1String(name + 3), shopLink_, int(target)));
    layout->addWidget(groupBoxShopLink_);

    groupBoxPlacement_ = Named(new QGroupBox(QStringLiteral("Parts list"), this), "GroupBox_PL_Alignment");
    auto* placementLayout = new QGridLayout(groupBoxPlacement_);
    placement_ = new QButtonGroup(this);
    index = 0;
    for (const PlacementButton& b : PlacementButtons) {
        placementLayout->addWidget(
            AddRadio(groupBoxPlacement_, b.Name, QLatin1String(b.Caption), placement_, int(b.Placement)),
            index / 3, index % 3);
        ++index;
    }
    layout->addWidget(groupBoxPlacement_);

    checkBoxOutdatedProducts_ =
        Named(new QCheckBox(QStringLiteral("Outdated products"), this), "CheckBoxOutdatedProducts");
    layout->addWidget(checkBoxOutdatedProducts_);
    // The result list takes the phased-out products in or leaves them out when it is built at
    // the start: a change waits for the next start, and the hint under the option says so.
    labelOutdatedProductsHint_ = Named(new QLabel(this), "LabelOutdatedProductsHint");
    labelOutdatedProductsHint_->setStyleSheet(QStringLiteral("color: red"));
    labelOutdatedProductsHint_->hide();
    layout->addWidget(labelOutdatedProductsHint_);
    connect(checkBoxOutdatedProducts_, &QCheckBox::toggled, this, &TSettings::ShowOutdatedProductsHint);
    checkBoxStayOnTop_ = Named(new QCheckBox(QStringLiteral("Stay on top"), this), "CheckBoxStayOnTop");
    checkBoxButtonsWithText_ =
        Named(new QCheckBox(QStringLiteral("Buttons with text"), this), "CheckBoxButtonsWithText");
    vrqCopy_ = Named(new QCheckBox(QStringLiteral("VRQ copy"), this), "VRQ_Copy");

    spinEditMaxHistoryItems_ = Named(new QSpinBox(this), "SpinEditMaxHistoryItems");
    // A spin box clamps what it is given: a stored number outside the range is shown as the
    // nearest limit, and that limit is what Values returns and the next write stores.
    spinEditMaxHistoryItems_->setRange(MaxHistoryItemsMin, MaxHistoryItemsMax);
    spinEditMaxPhotoWidth_ = Named(new QSpinBox(this), "SpinEditMaxPhotoWidth");
    spinEditMaxPhotoWidth_->setRange(MaxPhotoWidthMin, MaxPhotoWidthMax);
    // The step applies to the arrows; a width typed in between is accepted as it is.
    spinEditMaxPhotoWidth_->setSingleStep(MaxPhotoWidthStep);
    labelMaxHistoryItems_ = Named(new QLabel(QStringLiteral("History"), this), "LabelMaxHistoryItems");
    labelMaxHistoryItems_->setBuddy(spinEditMaxHistoryItems_);
    labelMaxPhotoWidth_ = Named(new QLabel(QStringLiteral("Max. width of product photo"), this), "LabelMaxPhotoWidth");
    labelMaxPhotoWidth_->setBuddy(spinEditMaxPhotoWidth_);
    cbBrowser_ = Named(new QComboBox(this), "CBBrowser");
    // The position in this list is the browser number in TSettingsValues, from 0 for SYSTEM to 4
    // for Edge. Reordering the entries would give stored numbers another meaning.
    cbBrowser_->addItems({QStringLiteral("SYSTEM"), QStringLiteral("Firefox"), QStringLiteral("Chrome"),
                          QStringLiteral("Int. Explorer"), QStringLiteral("Edge")});

    labelUserID_ = Named(new QLabel(this), "LabelUserID");
    labelUserDomain_ = Named(new QLabel(this), "LabelUserDomain");
    labelWindowsLanguageID_ = Named(new QLabel(this), "LabelWindowsLanguageID");
    for (QLabel* label : {labelUserID_, labelUserDomain_, labelWindowsLanguageID_})
        label->setStyleSheet(QStringLiteral("color: grey"));

    // Options on the left; history, photo width and browser beside them; the identity at the right.
    auto* options = new QGridLayout;
    options->addWidget(checkBoxStayOnTop_, 0, 0);
    options->addWidget(checkBoxButtonsWithText_, 1, 0);
    options->addWidget(vrqCopy_, 2, 0);
    options->addWidget(labelMaxHistoryItems_, 0, 1);
    options->addWidget(spinEditMaxHistoryItems_, 0, 2);
    options->addWidget(labelMaxPhotoWidth_, 1, 1);
    options->addWidget(spinEditMaxPhotoWidth_, 1, 2);
    options->addWidget(cbBrowser_, 0, 3);
    options->addWidget(labelUserDomain_, 1, 3);
    options->addWidget(labelUserID_, 2, 3);
    options->addWidget(labelWindowsLanguageID_, 3, 3);
    options->setColumnStretch(0, 1);
    layout->addLayout(options);

    buttonOK_ = Named(new QPushButton(QStringLiteral("OK"), this), "ButtonOK");
    buttonOK_->setDefault(true);
    buttonOK_->setMinimumWidth(90);
    // accept ends in done, which does the writing, so nothing is stored here.
    connect(buttonOK_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttonOK_, 0, Qt::AlignHCenter);

    // A starting state for the user-dependent parts, in force until ApplyLayout is called with
    // another layout.
    ApplyLayout(ComputeSettingsLayout(false, false));
}

// Creates a named radio button and enters it in the group under the given id. The id must not be
// -1: QButtonGroup takes that as a request to pick one itself and also returns it from checkedId
// when nothing is checked.
QRadioButton* TSettings::AddRadio(QWidget* parent, const char* name, const QString& text, QButtonGroup* group,
                                  int id) {
    auto* radio = Named(new QRadioButton(text, parent), name);
    group->addButton(radio, id);
    return radio;
}

// Replaces the names and keeps the selection by position, since the texts may differ in another
// language. The position is taken first because clear drops it, and set explicitly because filling
// an empty list selects its first entry. Position 5 with only three new names becomes -1, no
// selection.
void TSettings::SetLanguageNames(const QStringList& names) {
    const int current = languageCB_Settings_->currentIndex();
    languageCB_Settings_->clear();
    languageCB_Settings_->addItems(names);
    languageCB_Settings_->setCurrentIndex(current < names.size() ? current : -1);
}

// The domain code gets a prefix, so 7 reads "D-7"; the other two are shown as they come.
void TSettings::SetIdentity(int userCode, int domainCode, const QString& windowsLanguage) {
    labelUserID_->setText(QString::number(userCode));
    labelUserDomain_->setText(QStringLiteral("D-") + QString::number(domainCode));
    labelWindowsLanguageID_->setText(windowsLanguage);
}

// Hiding leaves a control's state alone, and Values still reads it, so a hidden option goes back
// to the store with the value it had.
void TSettings::ApplyLayout(const TSettingsLayout& l) {
    groupBoxShopLink_->setVisible(l.ShopLinkVisible);
    vrqCopy_->setVisible(l.VrqCopyVisible);
}

// 4 and 2 are the ids of EMEA and world-wide in RangeButtons; a change of ids there must be made
// here too.
void TSettings::SetRangeHints(const QString& emea, const QString& worldWide) {
    productRange_->button(4)->setToolTip(emea);
    productRange_->button(2)->setToolTip(worldWide);
}

// Puts a whole set of values into the controls without writing anything to the store.
void TSettings::ShowValues(const TSettingsValues& v) {
    checkBoxMatchcode_->setChecked(v.MatchCode);
    cbLiveIDCodeSearch_->setChecked(v.LiveIdSearch);
    // A range number without a button leaves the checked range as it was. Number 1 checks the
    // hidden RBLimited button, so a limited range comes back from Values although no visible
    // button is checked.
    if (QAbstractButton* range = productRange_->button(v.ProductRange))
        range->setChecked(true);
    overwriteLanguage_->setChecked(v.OverwriteLanguage);
    // The names must be in the list before values are shown: with an empty list even index 0
    // becomes -1, and Values would then hand -1 on to the store.
    languageCB_Settings_->setCurrentIndex(
        v.OverwriteLanguageIndex < languageCB_Settings_->count() ? v.OverwriteLanguageIndex : -1);
    // button returns null for an unknown id, so the basket target and the placement must be values
    // that were given a button in the constructor.
    shopLink_->button(int(v.Shop))->setChecked(true);
    placement_->button(int(v.Placement))->setChecked(true);
    checkBoxOutdatedProducts_->setChecked(v.OutdatedProducts);
    checkBoxStayOnTop_->setChecked(v.StayOnTop);
    checkBoxButtonsWithText_->setChecked(v.ButtonsWithText);
    vrqCopy_->setChecked(v.VRQ_Copy);
    spinEditMaxHistoryItems_->setValue(v.MaxHistoryItems);
    spinEditMaxPhotoWidth_->setValue(v.MaxPhotoWidth);
    cbBrowser_->setCurrentIndex(v.Browser);
    // toggled stays silent when a box already had the wanted state, so both dependent displays are
    // brought up to date directly.
    OverwriteLanguageClick();
    ShowOutdatedProductsHint();
}

// Reads the controls as they stand, whether the dialog is open or not, and replaces a missing
// choice for basket, placement and browser with a default.
TSettingsValues TSettings::Values() const {
    TSettingsValues v;
    v.MatchCode = checkBoxMatchcode_->isChecked();
    v.LiveIdSearch = cbLiveIDCodeSearch_->isChecked();
    v.ProductRange = productRange_->checkedId();
    v.OverwriteLanguage = overwriteLanguage_->isChecked();
    v.OverwriteLanguageIndex = languageCB_Settings_->currentIndex();
    // With no target checked the id is -1, which becomes the target numbered 0.
    v.Shop = ShopTarget(qMax(0, shopLink_->checkedId()));
    v.Placement = placement_->checkedId() < 0 ? PartsListPlacement::Integrated
                                              : PartsListPlacement(placement_->checkedId());
    v.OutdatedProducts = checkBoxOutdatedProducts_->isChecked();
    v.StayOnTop = checkBoxStayOnTop_->isChecked();
    v.ButtonsWithText = checkBoxButtonsWithText_->isChecked();
    v.VRQ_Copy = vrqCopy_->isChecked();
    v.MaxHistoryItems = spinEditMaxHistoryItems_->value();
    v.MaxPhotoWidth = spinEditMaxPhotoWidth_->value();
    // No selected browser, index -1, counts as 0, the SYSTEM entry.
    v.Browser = qMax(0, cbBrowser_->currentIndex());
    return v;
}

// Needs state_.Settings to be set; StoreChoice and done, by contrast, skip the store when it is
// null.
void TSettings::ReadFromStore(const TSettingsContext& context) {
    const TSettingsValues stored = ReadSettingsValues(*state_.Settings, context);
    // The baseline of the restart hint is taken here and nowhere else. Reading the store again
    // after a change would move it to the new value and hide the hint while the restart is still
    // due.
    outdatedProductsBuilt_ = stored.OutdatedProducts;
    ShowValues(stored);
}

// An index beyond the loaded names leaves the selection alone instead of clearing it.
void TSettings::FollowLanguage(int index) {
    if (!overwriteLanguage_->isChecked() && index < languageCB_Settings_->count())
        languageCB_Settings_->setCurrentIndex(index);
}

// Starts from the stored choices so that fields the dialog does not show keep their stored values,
// then lays the four shown ones over them.
SettingsDialogChoices TSettings::ShownChoices() const {
    SettingsDialogChoices choices = ReadSettingsDialogChoices(*state_.Settings);
    const TSettingsValues shown = Values();
    choices.ButtonsWithText = shown.ButtonsWithText;
    choices.Shop = shown.Shop;
    choices.BrowserIndex = shown.Browser;
    choices.VRQ_Copy = shown.VRQ_Copy;
    return choices;
}

// The number is the position in the browser list, with 0, the SYSTEM entry, refused.
bool TSettings::ChooseBrowser(int number) {
    if (number < 1 || number >= BrowserChoiceCount)
        return false;
    // The other fields come from the controls, so the complete set is written along with the new
    // browser.
    TSettingsValues values = Values();
    values.Browser = number;
    StoreChoice(values);
    return true;
}

bool TSettings::ChooseShopTarget(int number) {
    // This order differs from that of the dialog's buttons, where OLS comes first: number 2 gives
    // targets[1], which is Ols.
    static constexpr ShopTarget targets[] = {ShopTarget::Osp, ShopTarget::Ols, ShopTarget::Cpq};
    if (number < 1 || number > 3)
        return false;
    TSettingsValues values = Values();
    values.Shop = targets[number - 1];
    StoreChoice(values);
    return true;
}

// The controls must take the new choice as well as the store; otherwise the next done would
// collect the old one from them and write it back.
void TSettings::StoreChoice(const TSettingsValues& values) {
    ShowValues(values);
    if (state_.Settings)
        WriteSettingsValues(*state_.Settings, values);
}

// Cancelling does not discard anything: the result code plays no part in the writing. The values
// go into the store before QDialog::done hides the dialog and sends its signals, so code that runs
// on the close finds them there.
void TSettings::done(int result) {
    if (state_.Settings)
        WriteSettingsValues(*state_.Settings, Values());
    QDialog::done(result);
}

// Runs at each showing because the dialog outlives a language change: texts and dependent states
// are refreshed before the size is worked out from them.
void TSettings::showEvent(QShowEvent* event) {
    OverwriteLanguageClick();
    ShowOutdatedProductsHint();
    // The spin boxes' labels in the current language.
    labelMaxHistoryItems_->setText(state_.ProgramStringOr(183, QStringLiteral("History")));
    labelMaxPhotoWidth_->setText(state_.ProgramStringOr(259, QStringLiteral("Max. width of product photo")));
    // The dialog takes the size its texts need now, before it is shown.
    ActivateScreenFittingLayout(this);
    QDialog::showEvent(event);
}

// The hint stays once shown; choosing the former range again does not take it away.
void TSettings::WWMouseDown() {
    labelHint_->show();
}

void TSettings::ShowOutdatedProductsHint() {
    // The same words as the product range's hint, in the language shown.
    labelOutdatedProductsHint_->setText(labelHint_->text());
    // Comparing with the baseline makes the hint go away when the option is put back: read as off,
    // ticking shows it and unticking hides it.
    labelOutdatedProductsHint_->setVisible(checkBoxOutdatedProducts_->isChecked() != outdatedProductsBuilt_);
}

// Greys the list without touching its selection, so the language shown is the one in effect when
// the box is ticked again.
void TSettings::OverwriteLanguageClick() {
    languageCB_Settings_->setEnabled(overwriteLanguage_->isChecked());
}

} // namespace zembrix
