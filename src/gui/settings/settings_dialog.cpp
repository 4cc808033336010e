#include "gui/settings/settings_dialog.h"

#include "core/state/program_state.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zembrix {

namespace {

constexpr int ClientWidth = 457;
constexpr int ClientHeight = 464;
constexpr int GroupLeft = 8;
constexpr int GroupWidth = 441;

struct RangeButton {
    const char* Name;
    const char* Caption;
    int Id; // the product-range button number (see ReadProductRange)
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

constexpr PlacementButton PlacementButtons[] = {
    {"PL_TOP", "Top", PartsListPlacement::Top},
    {"PL_BOTTOM", "Bottom", PartsListPlacement::Bottom},
    {"PL_LEFT", "Left", PartsListPlacement::Left},
    {"PL_RIGHT", "Right", PartsListPlacement::Right},
    {"PL_NONE", "Floating", PartsListPlacement::None},
    {"PL_INTEGRATED", "Integrated", PartsListPlacement::Integrated},
};

template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TSettings::TSettings(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPixelSize(13);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFixedSize(ClientWidth, ClientHeight);

    buttonCheckforNewVersion_ =
        Named(new QPushButton(QStringLiteral("Check for new version"), this), "ButtonCheckforNewVersion");
    buttonCheckforNewVersion_->setGeometry(GroupLeft, 6, GroupWidth, 26);
    connect(buttonCheckforNewVersion_, &QPushButton::clicked, this, &TSettings::CheckForNewVersionRequested);

    auto* matchCode = Named(new QGroupBox(QStringLiteral(" Search "), this), "GroupBoxMatchCode");
    matchCode->setGeometry(GroupLeft, 36, GroupWidth, 50);
    checkBoxMatchcode_ = Named(new QCheckBox(QStringLiteral("Matchcode"), matchCode), "CheckBoxMatchcode");
    checkBoxMatchcode_->setGeometry(10, 16, 260, 16);
    cbLiveIDCodeSearch_ =
        Named(new QCheckBox(QStringLiteral("Live ID search"), matchCode), "CBLiveIDCodeSearch");
    cbLiveIDCodeSearch_->setGeometry(10, 32, 260, 16);
    Named(new QLabel(matchCode), "Label7")->setGeometry(275, 32, 160, 16);

    auto* range = Named(new QGroupBox(QStringLiteral("Product range"), this), "GroupBox2");
    range->setGeometry(GroupLeft, 88, 290, 90);
    productRange_ = new QButtonGroup(this);
    int index = 0;
    for (const RangeButton& b : RangeButtons) {
        QRadioButton* radio = AddRadio(range, b.Name, QLatin1String(b.Caption), productRange_, b.Id);
        radio->setGeometry(10 + (index % 3) * 92, 16 + (index / 3) * 18, 90, 17);
        radio->setToolTip(QLatin1String(b.Countries));
        ++index;
    }
    // Kept for the stored form of a limited range; never offered.
    AddRadio(range, "RBLimited", QStringLiteral("Limited"), productRange_, 1)->hide();
    labelHint_ =
        Named(new QLabel(QStringLiteral("Restart application to apply changes"), range), "LabelHint");
    labelHint_->setGeometry(10, 70, 275, 16);
    labelHint_->setStyleSheet(QStringLiteral("color: red"));
    labelHint_->hide();
    // A press shows the hint at once; a choice by keyboard shows it too.
    connect(productRange_, &QButtonGroup::buttonPressed, this, &TSettings::WWMouseDown);
    connect(productRange_, &QButtonGroup::buttonClicked, this, &TSettings::WWMouseDown);

    auto* language = Named(new QGroupBox(QStringLiteral("Language"), this), "GroupBox1");
    language->setGeometry(GroupLeft + 296, 88, GroupWidth - 296, 90);
    overwriteLanguage_ =
        Named(new QCheckBox(QStringLiteral("Overwrite language"), language), "OverwriteLanguage");
    overwriteLanguage_->setGeometry(8, 18, 130, 17);
    connect(overwriteLanguage_, &QCheckBox::toggled, this, &TSettings::OverwriteLanguageClick);
    languageCB_Settings_ = Named(new QComboBox(language), "LanguageCB_Settings");
    languageCB_Settings_->setGeometry(8, 42, 129, 24);
    languageCB_Settings_->setMaxVisibleItems(40);

    groupBoxShopLink_ = Named(new QGroupBox(QStringLiteral("Basket"), this), "GroupBox_ShopLink");
    shopLink_ = new QButtonGroup(this);
    const std::pair<const char*, ShopTarget> shops[] = {
        {"RB_OLS", ShopTarget::Ols}, {"RB_OSP", ShopTarget::Osp}, {"RB_CPQ", ShopTarget::Cpq}};
    index = 0;
    for (const auto& [name, target] : shops) {
        AddRadio(groupBoxShopLink_, name, QLatin1String(name + 3), shopLink_, int(target))
            ->setGeometry(10 + index * 140, 20, 135, 17);
        ++index;
    }

    groupBoxPlacement_ = Named(new QGroupBox(QStringLiteral("Parts list"), this), "GroupBox_PL_Alignment");
    placement_ = new QButtonGroup(this);
    index = 0;
    for (const PlacementButton& b : PlacementButtons) {
        AddRadio(groupBoxPlacement_, b.Name, QLatin1String(b.Caption), placement_, int(b.Placement))
            ->setGeometry(10 + (index % 3) * 140, 20 + (index / 3) * 24, 135, 17);
        ++index;
    }

    checkBoxOutdatedProducts_ =
        Named(new QCheckBox(QStringLiteral("Outdated products"), this), "CheckBoxOutdatedProducts");
    checkBoxStayOnTop_ = Named(new QCheckBox(QStringLiteral("Stay on top"), this), "CheckBoxStayOnTop");
    checkBoxButtonsWithText_ =
        Named(new QCheckBox(QStringLiteral("Buttons with text"), this), "CheckBoxButtonsWithText");
    vrqCopy_ = Named(new QCheckBox(QStringLiteral("VRQ copy"), this), "VRQ_Copy");

    spinEditMaxHistoryItems_ = Named(new QSpinBox(this), "SpinEditMaxHistoryItems");
    spinEditMaxHistoryItems_->setRange(MaxHistoryItemsMin, MaxHistoryItemsMax);
    spinEditMaxPhotoWidth_ = Named(new QSpinBox(this), "SpinEditMaxPhotoWidth");
    spinEditMaxPhotoWidth_->setRange(MaxPhotoWidthMin, MaxPhotoWidthMax);
    spinEditMaxPhotoWidth_->setSingleStep(MaxPhotoWidthStep);
    cbBrowser_ = Named(new QComboBox(this), "CBBrowser");
    cbBrowser_->addItems({QStringLiteral("SYSTEM"), QStringLiteral("Firefox"), QStringLiteral("Chrome"),
                          QStringLiteral("Int. Explorer"), QStringLiteral("Edge")});

    labelUserID_ = Named(new QLabel(this), "LabelUserID");
    labelUserDomain_ = Named(new QLabel(this), "LabelUserDomain");
    labelWindowsLanguageID_ = Named(new QLabel(this), "LabelWindowsLanguageID");
    for (QLabel* label : {labelUserID_, labelUserDomain_, labelWindowsLanguageID_})
        label->setStyleSheet(QStringLiteral("color: grey"));

    buttonOK_ = Named(new QPushButton(QStringLiteral("OK"), this), "ButtonOK");
    buttonOK_->setDefault(true);
    connect(buttonOK_, &QPushButton::clicked, this, &QDialog::accept);

    ApplyLayout(ComputeSettingsLayout(false, false));
}

QRadioButton* TSettings::AddRadio(QWidget* parent, const char* name, const QString& text, QButtonGroup* group,
                                  int id) {
    auto* radio = Named(new QRadioButton(text, parent), name);
    group->addButton(radio, id);
    return radio;
}

void TSettings::SetLanguageNames(const QStringList& names) {
    const int current = languageCB_Settings_->currentIndex();
    languageCB_Settings_->clear();
    languageCB_Settings_->addItems(names);
    languageCB_Settings_->setCurrentIndex(current < names.size() ? current : -1);
}

void TSettings::SetIdentity(int userCode, int domainCode, const QString& windowsLanguage) {
    labelUserID_->setText(QString::number(userCode));
    labelUserDomain_->setText(QStringLiteral("D-") + QString::number(domainCode));
    labelWindowsLanguageID_->setText(windowsLanguage);
}

void TSettings::ApplyLayout(const TSettingsLayout& l) {
    setFixedSize(ClientWidth, l.DialogHeight);
    groupBoxShopLink_->setGeometry(GroupLeft, l.ShopLinkTop, GroupWidth, l.ShopLinkHeight);
    groupBoxShopLink_->setVisible(l.ShopLinkHeight > 0);
    groupBoxPlacement_->setGeometry(GroupLeft, l.PlacementTop, GroupWidth,
                                    qMax(0, l.OutdatedProductsTop - l.PlacementTop - 4));
    buttonOK_->setGeometry(180, l.ButtonOKTop, 90, 28);
    checkBoxOutdatedProducts_->setGeometry(GroupLeft, l.OutdatedProductsTop, 220, 18);
    checkBoxStayOnTop_->setGeometry(GroupLeft, l.StayOnTopTop, 165, 18);
    spinEditMaxHistoryItems_->setGeometry(230, l.StayOnTopTop, 52, 22);
    spinEditMaxPhotoWidth_->setGeometry(230, spinEditMaxHistoryItems_->geometry().bottom() + 1 + 2, 52, 22);
    cbBrowser_->setGeometry(292, l.StayOnTopTop, 157, 22);
    checkBoxButtonsWithText_->setGeometry(GroupLeft, l.ButtonsWithTextTop, 165, 18);
    vrqCopy_->setGeometry(GroupLeft, l.VrqCopyTop, 165, 18);
    vrqCopy_->setVisible(l.VrqCopyVisible);
    labelUserDomain_->setGeometry(360, l.UserDomainTop, 89, 15);
    labelUserID_->setGeometry(360, l.UserIdTop, 89, 15);
    labelWindowsLanguageID_->setGeometry(360, l.WindowsLanguageTop, 89, 15);
}

void TSettings::ShowValues(const TSettingsValues& v) {
    checkBoxMatchcode_->setChecked(v.MatchCode);
    cbLiveIDCodeSearch_->setChecked(v.LiveIdSearch);
    if (QAbstractButton* range = productRange_->button(v.ProductRange))
        range->setChecked(true);
    overwriteLanguage_->setChecked(v.OverwriteLanguage);
    languageCB_Settings_->setCurrentIndex(
        v.OverwriteLanguageIndex < languageCB_Settings_->count() ? v.OverwriteLanguageIndex : -1);
    shopLink_->button(int(v.Shop))->setChecked(true);
    placement_->button(int(v.Placement))->setChecked(true);
    checkBoxOutdatedProducts_->setChecked(v.OutdatedProducts);
    checkBoxStayOnTop_->setChecked(v.StayOnTop);
    checkBoxButtonsWithText_->setChecked(v.ButtonsWithText);
    vrqCopy_->setChecked(v.VRQ_Copy);
    spinEditMaxHistoryItems_->setValue(v.MaxHistoryItems);
    spinEditMaxPhotoWidth_->setValue(v.MaxPhotoWidth);
    cbBrowser_->setCurrentIndex(v.Browser);
    OverwriteLanguageClick();
}

TSettingsValues TSettings::Values() const {
    TSettingsValues v;
    v.MatchCode = checkBoxMatchcode_->isChecked();
    v.LiveIdSearch = cbLiveIDCodeSearch_->isChecked();
    v.ProductRange = productRange_->checkedId();
    v.OverwriteLanguage = overwriteLanguage_->isChecked();
    v.OverwriteLanguageIndex = languageCB_Settings_->currentIndex();
    v.Shop = ShopTarget(qMax(0, shopLink_->checkedId()));
    v.Placement = placement_->checkedId() < 0 ? PartsListPlacement::Integrated
                                              : PartsListPlacement(placement_->checkedId());
    v.OutdatedProducts = checkBoxOutdatedProducts_->isChecked();
    v.StayOnTop = checkBoxStayOnTop_->isChecked();
    v.ButtonsWithText = checkBoxButtonsWithText_->isChecked();
    v.VRQ_Copy = vrqCopy_->isChecked();
    v.MaxHistoryItems = spinEditMaxHistoryItems_->value();
    v.MaxPhotoWidth = spinEditMaxPhotoWidth_->value();
    v.Browser = qMax(0, cbBrowser_->currentIndex());
    return v;
}

void TSettings::ReadFromStore(const TSettingsContext& context) {
    ShowValues(ReadSettingsValues(*state_.Settings, context));
}

void TSettings::done(int result) {
    if (state_.Settings)
        WriteSettingsValues(*state_.Settings, Values());
    QDialog::done(result);
}

void TSettings::showEvent(QShowEvent* event) {
    OverwriteLanguageClick();
    QDialog::showEvent(event);
}

void TSettings::WWMouseDown() {
    labelHint_->show();
}

void TSettings::OverwriteLanguageClick() {
    languageCB_Settings_->setEnabled(overwriteLanguage_->isChecked());
}

} // namespace zembrix
