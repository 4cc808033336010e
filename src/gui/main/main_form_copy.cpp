// The main window's side of the information sheet, the product table and the copy commands:
// it creates them, tells them about its search fields, and keeps their names as forwarders.
#include "gui/details/copy_commands.h"
#include "gui/details/copy_menus.h"
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"

#include <QAction>

namespace zembrix {

void TMainForm::CreateCopyCommands() {
    copyCommands_ = new TCopyCommands(state_, shown_, *linkHandOver_, *onlinePanel_, this);
    copyCommands_->IdentSelections = [this] { return searchPanel_->IdentSelections(); };
    state_.Hooks.PrepareHeaderForClipboard = [this] { PrepareHeaderForClipboard(); };
    copyCommands_->FillQuickCommands(state_.Hooks.Actions);
    connect(detailPanel_, &DetailPanel::CopyAllClicked, this, [this] { CopyAllClick(); });
    // Ctrl+C of the result list copies the selected products; in a search field it copies its text.
    auto* dmCopy = new QAction(this);
    dmCopy->setObjectName(QStringLiteral("DMCopy"));
    dmCopy->setShortcut(QKeySequence::Copy);
    connect(dmCopy, &QAction::triggered, this, [this] { CopyAllClick(); });
    resultListPanel_->AddListAction(dmCopy);

    copyMenus_ = new TCopyMenus(state_, shown_, *copyCommands_, *onlinePanel_, this);
    connect(detailPanel_, &DetailPanel::LabelClicked, copyMenus_, &TCopyMenus::LabelClick);
    connect(detailPanel_, &DetailPanel::LabelDoubleClicked, copyMenus_, &TCopyMenus::LabelDblClickToCopy);
}

void TMainForm::PrepareHeaderForClipboard() { copyCommands_->PrepareHeaderForClipboard(); }
void TMainForm::PrepareHTML_and_TXTStrings(const QString& pictureId, const QString& symbolId) {
    copyCommands_->PrepareHTML_and_TXTStrings(pictureId, symbolId);
}
void TMainForm::CopyProductTable(int mode, bool noDialog) { copyCommands_->CopyProductTable(mode, noDialog); }
void TMainForm::CopyAllClick() { copyCommands_->CopyAllClick(); }
void TMainForm::CopyTableLineClick() { copyCommands_->CopyTableLineClick(); }
void TMainForm::CopyOutlookTableLineClick() { copyCommands_->CopyOutlookTableLineClick(); }
void TMainForm::OutlookCopyAllClick() { copyCommands_->OutlookCopyAllClick(); }
void TMainForm::CopyA4Click() { copyCommands_->CopyA4Click(); }
void TMainForm::CopyA4OutlookClick() { copyCommands_->CopyA4OutlookClick(); }

} // namespace zembrix
