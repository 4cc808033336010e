#pragma once
// The parts-list window's comparisons of its selected lines: the web shop's
// product comparison and the spare-parts comparison (open, copy the link, send to a target),
// and the CAD comparison of two products. The
// links are built in core (compare_links.h); this holds the buttons and menus and hands the
// links to the browsers, the clipboard or a mail.
#include "core/partslist/compare_links.h"

#include <QObject>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace zembrix {

class LinkHandOver;
class ProgramState;
class TPartListForm;

class TListCompareCommands : public QObject {
    Q_OBJECT
public:
    // Puts its buttons on the window's tool bar `bar` and "Compare selected" into the lists'
    // context menu `listMenu`.
    TListCompareCommands(ProgramState& state, TPartListForm& form, QToolBar* bar, QMenu* listMenu);

    // The buttons of a selection of `selectedCount` lines of the current list.
    void UpdateButtons(int selectedCount);

    QString GetSelectedPartNos() const;
    // The product comparison's link of the selected lines; without a qualifying line the hint
    // box and the empty text.
    QString BuildProductCompareLink();
    void BtnPartslistCompareClick();
    void CopyProductCompareLinkClick();
    // `target`: the send target (image index) of the menu item.
    void MenuItemProductCompareClick(int target);

    // The spare-parts comparison's link and caption (`LabelSPCCompare`); a failed build says
    // why in a box and leaves both empty.
    bool BuildSparePartsCompareLink();
    void BtnSPCCompareClick();
    void CopyLinkSPCCompareClick();
    void SPCCompareClick(int target);
    const QString& SparePartsCompareLink() const { return spcLink_; }
    const QString& SparePartsCompareCaption() const { return spcCaption_; }

    void BtnCADComparePLClick();

private:
    const QList<PartsListLine>& Lines() const;
    QList<bool> Selected() const;
    QMenu* SendMenu(QToolButton* button, const char* menuName, const char* linkItem,
                    void (TListCompareCommands::*copy)(), void (TListCompareCommands::*send)(int));

    ProgramState& state_;
    TPartListForm& form_;
    LinkHandOver* links_ = nullptr;
    QToolButton* compare_ = nullptr;
    QToolButton* cadCompare_ = nullptr;
    QToolButton* spcCompare_ = nullptr;
    QAction* compareEntry_ = nullptr;
    QString productCompareLink_; // the link of `LabelProductCompare`
    QString spcLink_;            // the link of `LabelSPCCompare`
    QString spcCaption_;         // its caption
};

} // namespace zembrix
