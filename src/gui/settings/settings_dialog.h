#pragma once
// The settings dialog: the options that are not menu check marks. It is made once by the main
// window, filled from the settings store there, shown modally any number of times, and writes
// its options into the store through the value table when it closes, however it was closed
// (the store's file is written when the main window closes).
#include "core/settings/language_switch.h"
#include "core/settings/settings_dialog_values.h"

#include <QDialog>
#include <QHash>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zembrix {

class ProgramState;

class TSettings final : public QDialog {
    Q_OBJECT
public:
    explicit TSettings(ProgramState& state, QWidget* parent = nullptr);

    // The entries of `LanguageSettings` (the language names of the program strings).
    void SetLanguageNames(const QStringList& names);
    // The grey identity labels: user code, domain code, abbreviated system language.
    void SetIdentity(int userCode, int domainCode, const QString& windowsLanguage);
    // Shows or hides the user-dependent parts; the dialog's size follows its contents.
    void ApplyLayout(const TSettingsLayout& layout);
    // The hints of the EMEA and world-wide range buttons: their country codes.
    void SetRangeHints(const QString& emea, const QString& worldWide);

    void ShowValues(const TSettingsValues& values);
    // Without an override the override's list shows the language in use, the one ticking the
    // override keeps; a chosen override stays.
    void FollowLanguage(int index);
    TSettingsValues Values() const;
    // Shows the stored options.
    void ReadFromStore(const TSettingsContext& context);
    // The choices a language switch reads: the stored ones, with those the dialog shows.
    SettingsDialogChoices ShownChoices() const;
    // The F-key choices of a browser (1 Firefox .. 4 Edge) and of a basket target (1 `RB_OSP`,
    // 2 `RB_OLS`, 3 `RB_CPQ`): shown and stored at once, as the dialog's OK does; false for a
    // number outside the choices (nothing changes).
    bool ChooseBrowser(int number);
    bool ChooseShopTarget(int number);
    // OK and the close box both end here.
    void done(int result) override;

    // Texts of the version check: the program's version (major and minor number), the newest
    // version found online ("-1" while unknown), and the text shown when there is no newer one.
    QString InstalledVersion;
    QString OnlineVersion = QStringLiteral("-1");
    QString NoNewerVersionText;

Q_SIGNALS:
    // `ButtonCheckforNewVersion` was clicked.
    void CheckForNewVersionRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void StoreChoice(const TSettingsValues& values);
    void WWMouseDown();
    void OverwriteLanguageClick();
    // The restart hint beside the phased-out option: shown while the option differs from the
    // one the result list was built with at the start.
    void ShowOutdatedProductsHint();
    ProgramState& state_;
    QRadioButton* AddRadio(QWidget* parent, const char* name, const QString& text, QButtonGroup* group,
                           int id);

    QPushButton* buttonCheckforNewVersion_ = nullptr;
    QCheckBox* checkBoxMatchcode_ = nullptr;
    QCheckBox* cbLiveIDCodeSearch_ = nullptr;
    QButtonGroup* productRange_ = nullptr;
    QLabel* labelHint_ = nullptr;
    QCheckBox* overwriteLanguage_ = nullptr;
    QComboBox* languageCB_Settings_ = nullptr;
    QGroupBox* groupBoxShopLink_ = nullptr;
    QButtonGroup* shopLink_ = nullptr;
    QGroupBox* groupBoxPlacement_ = nullptr;
    QButtonGroup* placement_ = nullptr;
    QCheckBox* checkBoxOutdatedProducts_ = nullptr;
    QLabel* labelOutdatedProductsHint_ = nullptr;
    bool outdatedProductsBuilt_ = false; // the option the shown list was built with
    QCheckBox* checkBoxStayOnTop_ = nullptr;
    QCheckBox* checkBoxButtonsWithText_ = nullptr;
    QCheckBox* vrqCopy_ = nullptr;
    QSpinBox* spinEditMaxHistoryItems_ = nullptr;
    QSpinBox* spinEditMaxPhotoWidth_ = nullptr;
    QLabel* labelMaxHistoryItems_ = nullptr;
    QLabel* labelMaxPhotoWidth_ = nullptr;
    QComboBox* cbBrowser_ = nullptr;
    QLabel* labelUserID_ = nullptr;
    QLabel* labelUserDomain_ = nullptr;
    QLabel* labelWindowsLanguageID_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
};

} // namespace zembrix
