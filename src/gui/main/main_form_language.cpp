// The main window's installation, user identity and language: the language and quick-start
// tool bars, the steps of creation that read them, and the language switch.
#include "core/base/program_version.h"
#include "core/details/detail_panel_state.h"
#include "core/platform/picture_archive_copy.h"
#include "core/platform/wait_cursor.h"
#include "core/settings/value_table.h"
#include "gui/controls/combo_width.h"
#include "gui/controls/error_report.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/controls/worker_run.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"
#include "gui/settings/settings_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

namespace {

// The language box's width, in average characters of its font.
constexpr int LanguageBoxCharacters = 15;

// The language box: its drop-down list widens itself to the widest name as it opens, when that
// name does not fit. Measured only then: the names of every script need the fallback fonts of
// every script (about 5 MB, and milliseconds to load), which a pointer that merely passes over
// the box, or rests where the window comes up at start, never needs.
class LanguageComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(i)));
        if (widest + 13 > width())
            view()->setMinimumWidth(widest + 13 + 55);
        QComboBox::showPopup();
    }
};

} // namespace

// What the main window does with its own widgets during a language switch.
// The switch makes no control: every control it names is found through one walk of each window.
class TMainForm::LanguageView final : public zembrix::LanguageView {
public:
    explicit LanguageView(TMainForm& form) : form_(form), controls_(&form, form.CaptionFormsRegistered()) {}

    void LeaveMultiSelection() override { form_.LeaveMultiSelection(controls_); }

    void ShowCaptions(const MainCaptions& captions) override { ShowMainCaptions(captions, controls_); }

    void SetWritingDirection(bool leftToRight) override {
        // The mirrored layout swaps the input panel and the tool bars.
        form_.setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        const auto* dealer = qobject_cast<QWidget*>(controls_.InMainForm(QStringLiteral("ImageDealer")));
        const bool basket = leftToRight && !(dealer && !dealer->isHidden());
        form_.ShowBasketButtons(basket, basket);
    }

    void ShowBrowserButton(int image) override {
        // The browser button reads its image from the language state; the property lets a
        // button that exists show it at once.
        if (QObject* button = controls_.InMainForm(QStringLiteral("RightButton")))
            button->setProperty("imageIndex", image);
    }

private:
    TMainForm& form_;
    TNamedControls controls_;
};

void TMainForm::SetVisible(QObject* object, bool visible) {
    // A tool bar's button comes and goes with its action: the bar lays out only what its
    // actions show, and lists a shown one it has no room for under its "»".
    if (auto* widget = qobject_cast<QWidget*>(object); widget && ToolBarActionOf(widget))
        ShowOnToolBar(widget, visible);
    else if (object)
        object->setProperty("visible", visible);
}

void TMainForm::SetVisibleByName(const QString& name, bool visible) {
    SetVisible(findChild<QObject*>(name), visible);
}

void TMainForm::ShowBasketButtons(bool single, bool multi) {
    // Held in the state as well: a product shown afterwards shows the buttons from it.
    state_.Details.Controls.BtnAdd2Basket.Visible = single;
    SetVisibleByName(QStringLiteral("BtnAdd2Basket"), single);
    SetVisibleByName(QStringLiteral("BtnAdd2BasketMulti"), multi);
}

void TMainForm::CreateLanguageControls() {
    // The tool bars are fixed: no menu offers to hide them, so their titles are never shown.
    setContextMenuPolicy(Qt::NoContextMenu);
    languageBar_ = addToolBar(QString());
    languageBar_->setObjectName(QStringLiteral("ToolBarLanguage"));
    languageBar_->setMovable(false);
    languageCB_ = new LanguageComboBox(languageBar_);
    languageCB_->setObjectName(QStringLiteral("LanguageCB"));
    languageCB_->setMaxVisibleItems(40);
    // A fixed width, wide enough for the names of the Latin, Greek and Cyrillic scripts; the
    // drop-down widens itself to the widest name as it opens. Sizing the box
    // to its items would measure all 67 names at start, which loads the fallback fonts of every
    // script (about 5 MB) before anyone opens the list.
    languageCB_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    languageCB_->setMinimumContentsLength(LanguageBoxCharacters);
    languageBar_->addWidget(languageCB_);
    // Only the user's choice runs the switch; the program sets the index and calls it itself.
    connect(languageCB_, &QComboBox::activated, this, [this] { LanguageCB_Change(); });
    // The state's language is the combo's item, however it was chosen.
    connect(languageCB_, &QComboBox::currentIndexChanged, this,
            [this](int index) { state_.LanguageIndex = index; });

    quickStartBar_ = addToolBar(QString());
    quickStartBar_->setObjectName(QStringLiteral("ToolBarQuickStart"));
    quickStartBar_->setMovable(false);
    quickStartBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 1; i <= QuickStartSlotCount; ++i) {
        auto* button = new QToolButton(quickStartBar_);
        button->setObjectName(QStringLiteral("SpeedButtonAdd%1").arg(i));
        // A widget in a tool bar is shown and hidden through its action.
        QAction* action = quickStartBar_->addWidget(button);
        action->setVisible(false);
        speedButtonActions_.append(action);
        connect(button, &QToolButton::clicked, this, [this, i] {
            if (state_.Hooks.QuickStartClicked)
                state_.Hooks.QuickStartClicked(i);
        });
        speedButtons_.append(button);
    }
    quickStartBar_->setVisible(false);

    // Internal users' country field and customer-number combo, shown by the first activation.
    internalUserBar_ = addToolBar(QString());
    internalUserBar_->setObjectName(QStringLiteral("ToolBarCustNo"));
    internalUserBar_->setMovable(false);
    auto* country = new QLineEdit(internalUserBar_);
    country->setObjectName(QStringLiteral("EditCountry"));
    country->setReadOnly(true);
    country->setMaximumWidth(40);
    editCountryAction_ = internalUserBar_->addWidget(country);
    auto* custNo = new QComboBox(internalUserBar_);
    custNo->setObjectName(QStringLiteral("CBCustNo"));
    custNo->setEditable(true);
    // Its width comes from FitComboWidth, and its list shows one line of text an item: neither
    // the box nor its list measures each of the many thousand entries a customer file may hold,
    // which held the window for seconds at the start and at every opening of the list.
    custNo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* list = qobject_cast<QListView*>(custNo->view()))
        list->setUniformItemSizes(true);
    custNoAction_ = internalUserBar_->addWidget(custNo);
    internalUserBar_->setVisible(false);
}

void TMainForm::RegisterCaptionForm(const QString& formName, QWidget* form) {
    captionForms_.insert(formName, form);
}

void TMainForm::ReadUserIdentityStep() {
    state_.Identity = ReadUserIdentity(state_.System);
    state_.WindowsLanguageText = WindowsLanguageAbbreviation(state_.System.LocaleName());
}

void TMainForm::ReadInstallationStep() {
    state_.Installation = ReadAdditionalSettingsFile(state_.System.ProgramFolder(), DefaultServiceConfig());
    state_.Folders = ResolveInstallationFolders(state_.System, *state_.Settings, state_.Installation);
    // The data folder's description, until the detail panel sets the caption with a product.
    setWindowTitle(NoProductWindowTitle(state_.Folders.WindowTitleSuffix));
    ShowQuickStartButtons();
    if (!state_.Installation.Problems.isEmpty())
        ReportError(this, state_.Installation.Problems.join(u'\n'));

    // Menu items for internal users only; external users see the feedback button's other image.
    for (const char* name :
         {"CopyTypeCodeShortToClipboard", "CopyID1MatchCode", "CrossReferenceTool", "CopyIDforSAP"})
        SetVisibleByName(QLatin1String(name), state_.Identity.IsInternalUser);
    state_.FeedbackAlternateImage = !state_.Identity.IsInternalUser;
}

void TMainForm::ShowQuickStartButtons() {
    // A picture that cannot be loaded leaves its slot hidden; creation goes on.
    state_.QuickStartButtons = LoadQuickStartButtons(state_.Installation, state_.Folders.ProgramFolder);
    for (const QuickStartButton& slot : state_.QuickStartButtons) {
        QToolButton* button = speedButtons_[slot.Number - 1];
        button->setIcon(QIcon(QPixmap::fromImage(slot.Glyph)));
        button->setText(slot.Command);
        button->setToolTip(slot.Hint);
        button->setProperty("CloseOnStart", slot.CloseOnStart);
        speedButtonActions_[slot.Number - 1]->setVisible(true);
    }
    quickStartBar_->setVisible(!state_.QuickStartButtons.isEmpty());
}

void TMainForm::LoadProgramStringsStep() {
    languageCB_->clear();
    state_.ProgramStrings = ProgramStringTable::FromResource();
    if (state_.ProgramStrings.LineCount() > 0)
        languageCB_->addItems(state_.ProgramStrings.LanguageNames());
}

void TMainForm::ChooseStartLanguageStep() {
    const StartLanguage start = ChooseStartLanguage(*state_.Settings, state_.WindowsLanguageText);
    languageCB_->setCurrentIndex(start.Index < languageCB_->count() ? start.Index : -1);
    state_.DefaultProductRange = start.DefaultProductRange;
    state_.CampaignInfo = CampaignOf(languageCB_->currentIndex());
    if (IsSpanishSupportLanguage(languageCB_->currentIndex()))
        state_.FeedbackAlternateImage = true;
    state_.Language.Fields.RegionIndex = RegionFromLanguage(languageCB_->currentIndex());
}

void TMainForm::LanguageCB_Change() {
    RunReported(this, [this] { ApplyLanguage(); });
}

void TMainForm::ApplyLanguage() {
    const WaitCursor wait;
    LanguageSwitchInput input;
    input.LanguageIndex = state_.LanguageIndex;
    input.IsInternalUser = state_.Identity.IsInternalUser;
    input.StartingUp = state_.StartingUp;
    input.Services = state_.Installation.Services;
    input.Choices = ReadSettingsDialogChoices(*state_.Settings);
    input.VersionText = GetFileVersionText();
    LanguageView view(*this);
    RunLanguageSwitch(state_.Language, state_.ProgramStrings, input, view, languageHooks_);
    const MainCaptions& captions = state_.Language.Captions;
    resultListPanel_->ShowLanguageTexts(captions.SelectedText, captions.LnkLabelEPLAN);
    // The switch showed the single-product view; rows the user selected stay selected, and
    // their multi-selection view comes back in the new language.
    resultListPanel_->ShowMultiSelection();
    // The settings dialog offers the language in use to keep at the next start.
    settings_->FollowLanguage(state_.LanguageIndex);
}

std::function<QString()> TMainForm::PictureArchiveChoice() const {
    return [program = state_.Folders.ProgramFolder, appData = state_.Folders.AppDataFolder] {
        return PreparePictureArchiveCopy(program, appData, LocalArchives::PicName, ReleasePictureArchiveHash())
            .PathToOpen;
    };
}

void TMainForm::ApplyInternalUserControls() {
    if (!state_.Identity.IsInternalUser)
        return;
    // The user's directory entry may be asked (connection, sign-in and search, up to four seconds
    // each against a server that does not answer): on a worker, while the window paints and its
    // controls wait for the start's end.
    InternalUserControls controls;
    RunOnWorkerThread([&] {
        controls =
            ResolveInternalUserControls(state_.System, *state_.Directory, state_.Catalogue.PriceUsers.Lines(),
                                        state_.WindowsLanguageText);
    });
    state_.InternalUser = controls;
    auto* country = findChild<QLineEdit*>(QStringLiteral("EditCountry"));
    country->setText(state_.InternalUser.Country);
    editCountryAction_->setVisible(state_.InternalUser.CountryVisible);
    auto* custNo = findChild<QComboBox*>(QStringLiteral("CBCustNo"));
    custNoAction_->setVisible(state_.InternalUser.CustomerNumbersVisible);
    if (state_.InternalUser.CustomerNumbersVisible && !state_.Customer.CustomerNumbers.isEmpty()) {
        // A list model: an internal user's file may hold 200,000 customers, which as items of
        // their own would take the GUI thread most of a second to make.
        custNo->setModel(new QStringListModel(state_.Customer.CustomerNumbers, custNo));
    }
    FitComboWidth(custNo);
    custNo->setCurrentText(ReadSetting(*state_.Settings, Setting::EditCustNo));
    internalUserBar_->setVisible(state_.InternalUser.CountryVisible ||
                                 state_.InternalUser.CustomerNumbersVisible);
}

void TMainForm::SaveInternalUserValues() {
    if (!state_.Identity.IsInternalUser)
        return;
    if (auto* custNo = findChild<QComboBox*>(QStringLiteral("CBCustNo")))
        WriteSetting(*state_.Settings, Setting::EditCustNo, custNo->currentText());
}

// ==== end installation, user identity and language =======================================

} // namespace zembrix
