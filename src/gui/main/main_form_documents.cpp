// The main window's document commands: the detail panel's document buttons, their quick
// actions, and the window's names for them.
#include "gui/details/detail_panel.h"
#include "gui/details/document_commands.h"
#include "gui/main/main_form.h"

namespace zembrix {

// Routes a press in the detail panel, which arrives as a name, and a quick command, which arrives
// as a stored callback, to the same click methods of the window. Those methods hand the call on to
// the object in documents_. CreateDocumentCommands has to run after linkHandOver_ and detailPanel_
// are set, because it dereferences the first and connects to the second. The click methods use
// documents_ unchecked, so none may run before it.
void TMainForm::CreateDocumentCommands() {
    documents_ = new DocumentCommands(state_, shown_, *linkHandOver_, this);
    // The PDF viewer follows the menu's choice at once (behaviours are made later).
    documents_->ShowPDFInBrowser = [this] { return ShowPDFInBrowser(); };
    // The keys must match the names the panel's signal carries, letter for letter; BtnUserManual
    // leads to BtnUserClick, the one method named differently from its key.
    const QHash<QString, std::function<void()>> commands{
        {QStringLiteral("BtnAccessories"), [this] { BtnAccessoriesClick(); }},
        {QStringLiteral("BtnDocumentation"), [this] { BtnDocumentationClick(); }},
        {QStringLiteral("BtnDataSheet"), [this] { BtnDataSheetClick(); }},
        {QStringLiteral("BtnSpareParts"), [this] { BtnSparePartsClick(); }},
        {QStringLiteral("BtnUserManual"), [this] { BtnUserClick(); }},
        {QStringLiteral("BtnRelDataSheet"), [this] { BtnRelDataSheetClick(); }},
        {QStringLiteral("DownloadDatasheet"), [this] { DownloadDatasheetClick(); }},
        {QStringLiteral("DownloadRelDatasheet"), [this] { DownloadRelDatasheetClick(); }},
        {QStringLiteral("BtnShowOnline"), [this] { BtnShowOnlineClick(); }},
    };
    // The table is captured by copy because the local one is gone when this method returns. A name
    // without an entry does nothing.
    connect(detailPanel_, &DetailPanel::DocumentCommandRequested, this, [commands](const QString& name) {
        if (const auto it = commands.constFind(name); it != commands.constEnd())
            (*it)();
    });
    // A reference, so that the entries land in the shared state and not in a copy.
    TQuickCommands& actions = state_.Hooks.Actions;
    actions[QuickCommand::Documentation] = [this] { BtnDocumentationClick(); };
    actions[QuickCommand::Accessories] = [this] { BtnAccessoriesClick(); };
    actions[QuickCommand::Datasheet] = [this] { BtnDataSheetClick(); };
    actions[QuickCommand::SpareParts] = [this] { BtnSparePartsClick(); };
    actions[QuickCommand::UserManual] = [this] { BtnUserClick(); };
}

void TMainForm::BtnDataSheetClick() {
    documents_->BtnDataSheetClick();
}
void TMainForm::BtnRelDataSheetClick() {
    documents_->BtnRelDataSheetClick();
}
void TMainForm::BtnDocumentationClick() {
    documents_->BtnDocumentationClick();
}
void TMainForm::DownloadDatasheetClick() {
    documents_->DownloadDatasheetClick();
}
void TMainForm::DownloadRelDatasheetClick() {
    documents_->DownloadRelDatasheetClick();
}
void TMainForm::BtnAccessoriesClick() {
    documents_->BtnAccessoriesClick();
}
void TMainForm::BtnSparePartsClick() {
    documents_->BtnSparePartsClick();
}
void TMainForm::BtnShowOnlineClick() {
    documents_->BtnShowOnlineClick();
}
void TMainForm::BtnUserClick() {
    documents_->BtnUserClick();
}

} // namespace zembrix
