#pragma once
// The main window's small behaviours, apart from the window: its dialog keys (Tab, Shift+Tab,
// Return, Enter, Esc), the PDF menu's two radio items, the main tool bar's texts and the
// stay-on-top style of the program's windows. Built from the program state and the window it
// serves; what the keys ask of other panels goes out as signals.
#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QPoint;
class QToolBar;
class QWidget;

namespace zembrix {

class ProgramState;

class WindowBehaviours : public QObject {
    Q_OBJECT
public:
    // The PDF menu images for its two choices.
    static constexpr int PdfInBrowserImage = 23;
    static constexpr int PdfInDownloadsImage = 5;

    // `window` is the main window: its keys count, its widgets are named there.
    WindowBehaviours(ProgramState& state, QWidget& window);

    // The PDF menu `ShowPDFIn`, added to the documentation button's menu when there is one.
    QMenu* PdfMenu() const { return pdfMenu_; }
    void MNUShowPDFInBrowserClick();
    void MNUShowPDFInDownloadsFolderClick();
    bool ShowPDFInBrowser() const;
    // The stored choice ("ShowPDFInBrowser") selects its item.
    void ApplyShowPDFInStep();

    // The "buttons with text" items of the tool buttons' menus, by the button that holds each;
    // each toggles the one option "ButtonsWithText".
    struct TButtonsWithTextItem {
        int Number; // `ButtonsWithText<Number>`
        const char* Button;
    };
    static constexpr TButtonsWithTextItem ButtonsWithTextItems[] = {
        {1, "BtnDataSheet"}, {2, "BtnRelDataSheet"}, {3, "BtnUserManual"},
        {4, "BtnSpareParts"}, {5, "BtnAccessories"}, {7, "BtnDocumentation"},
        {8, "BtnCAD"},       {9, "BtnAdd2Basket"},   {10, "BtnCompareMulti"}};
    // Adds the items at the end of the buttons' menus (`buttonMenu` gives a button's menu by its
    // name; nullptr leaves the item out).
    void AddButtonsWithTextItems(const std::function<QMenu*(const QString& button)>& buttonMenu);

    // The main tool bar `ToolBarMain` with captions under the pictures (57 high) or pictures only
    // (40 high); the datasheet and multi-selection bars follow it, every "buttons with text"
    // item shows the state, and a right click on a bar opens the menu that holds the item.
    void ApplyButtonsWithText(bool withText);
    // Sets or clears the stay-on-top style of a window; a shown window stays shown where it was.
    static void SetStayOnTop(QWidget* window, bool on);

    // Tab or Shift+Tab in the window: from `EditID1` to the result list and from the list back;
    // true when it asked for the move (the key is then consumed).
    bool CMDialogKeyTab();
    // Ctrl+Tab or Ctrl+Shift+Tab (backward): the focus goes to the next (previous) control of
    // the window in its Tab order, whatever control has it, so that a user without a mouse
    // reaches every button; true when consumed.
    bool WalkControls(bool backward);

Q_SIGNALS:
    void ListFocusRequested();
    void SearchFieldFocusRequested();
    // Return or Enter pressed in the window, once per press; the key goes on to its widget.
    void ReturnPressed();
    // Esc pressed in the window; the key goes on to its widget.
    void EscapePressed();
    // The tool-bar menu's "buttons with text" item was chosen: the option is to be toggled.
    void ButtonsWithTextToggleRequested();

private:
    QAction* RadioItem(const char* name, const QString& text, void (WindowBehaviours::*click)());
    QMenu* ToolBarMenuAt(QToolBar* bar, const QPoint& at) const;

    ProgramState& state_;
    QWidget& window_;
    QMenu* pdfMenu_ = nullptr;
    QList<QAction*> buttonsWithText_;
    QAction* mnuShowPDFInBrowser_ = nullptr;
    QAction* mnuShowPDFInDownloadsFolder_ = nullptr;
};

} // namespace zembrix
