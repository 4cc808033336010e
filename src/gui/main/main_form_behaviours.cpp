// The main window's small behaviours: the dialog keys Tab and Esc, the parts-list menu items,
// the PDF menu's two radio items, stay-on-top and the tool-bar texts.
#include "core/settings/value_table.h"
#include "gui/main/dialog_key_filter.h"
#include "gui/main/main_form.h"
#include "gui/main/main_window_controls.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"
#include "gui/settings/settings_dialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

namespace {

// The images of the PDF menu for its two choices.
constexpr int PdfInBrowserImage = 23;
constexpr int PdfInDownloadsImage = 5;

bool IsOrInside(const QWidget* widget, const QWidget* container) {
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace

void TMainForm::CreateWindowBehaviours() {
    DialogKeyFilter::Handlers keys;
    keys.Window = [this] { return windowHandle(); };
    keys.Tab = [this] { return CMDialogKeyTab(); };
    keys.Escape = [this] {
        if (state_.Hooks.CloseHiResPanels)
            state_.Hooks.CloseHiResPanels();
    };
    new DialogKeyFilter(std::move(keys), this);

    // Where a document opens: in the browser, or saved in the downloads folder.
    auto* pdfMenu = new QMenu(QStringLiteral("Show PDF in"), this);
    pdfMenu->setObjectName(QStringLiteral("ShowPDFIn"));
    pdfMenu->menuAction()->setObjectName(QStringLiteral("ShowPDFIn"));
    auto* group = new QActionGroup(pdfMenu);
    const auto radio = [&](const char* name, const QString& text, void (TMainForm::*click)()) {
        QAction* item = pdfMenu->addAction(text);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, click);
        return item;
    };
    mnuShowPDFInBrowser_ = radio("MNUShowPDFInBrowser", QStringLiteral("Browser"), &TMainForm::MNUShowPDFInBrowserClick);
    mnuShowPDFInDownloadsFolder_ = radio("MNUShowPDFInDownloadsFolder", QStringLiteral("Downloads folder"),
                                         &TMainForm::MNUShowPDFInDownloadsFolderClick);
    if (auto* documentation = findChild<QToolButton*>(QStringLiteral("BtnDocumentation"))) {
        QMenu* menu = documentation->menu();
        if (!menu) {
            menu = new QMenu(documentation);
            documentation->setMenu(menu);
            documentation->setPopupMode(QToolButton::MenuButtonPopup);
        }
        menu->addMenu(pdfMenu);
    }

    SetOwnerDrawnItemHeight(languageCB_);
}

bool TMainForm::CMDialogKeyTab() {
    const QWidget* focus = QApplication::focusWidget();
    const auto* edit = findChild<QWidget*>(QStringLiteral("EditID1"));
    const auto* list = findChild<QWidget*>(QStringLiteral("ProductList"));
    if (focus && focus == edit) {
        resultListPanel_->FocusList();
        return true;
    }
    if (IsOrInside(focus, list)) {
        searchPanel_->FocusSearchField();
        return true;
    }
    return false;
}

void TMainForm::PL1Click(int tag) {
    if (tag >= 0 && tag < PartsListCount)
        partListForm_->SelectList(tag + 1);
}

void TMainForm::MNUShowPDFInBrowserClick() {
    mnuShowPDFInBrowser_->setChecked(true);
    if (QAction* parent = findChild<QMenu*>(QStringLiteral("ShowPDFIn"))->menuAction())
        parent->setProperty("imageIndex", PdfInBrowserImage);
}

void TMainForm::MNUShowPDFInDownloadsFolderClick() {
    mnuShowPDFInDownloadsFolder_->setChecked(true);
    if (QAction* parent = findChild<QMenu*>(QStringLiteral("ShowPDFIn"))->menuAction())
        parent->setProperty("imageIndex", PdfInDownloadsImage);
}

bool TMainForm::ShowPDFInBrowser() const { return mnuShowPDFInBrowser_->isChecked(); }

void TMainForm::ApplyShowPDFInStep() {
    if (ReadSetting(*state_.Settings, Setting::ShowPDFInBrowser))
        MNUShowPDFInBrowserClick();
    else
        MNUShowPDFInDownloadsFolderClick();
}

void TMainForm::CheckBoxButtonsWithTextClick() {
    const bool withText = settings_->Values().ButtonsWithText;
    auto* toolBar = findChild<QToolBar*>(QStringLiteral("ToolBarMain"));
    if (!toolBar)
        return;
    // With text: the caption under the picture and the bar 57 high; without: pictures only.
    toolBar->setToolButtonStyle(withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    for (QToolButton* button : toolBar->findChildren<QToolButton*>())
        button->setToolButtonStyle(withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    toolBar->setFixedHeight(withText ? 57 : 40);
}

} // namespace zembrix
