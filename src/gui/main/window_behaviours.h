#pragma once
// The main window's small behaviours, apart from the window: its dialog keys (Tab, Shift+Tab,
// Return, Enter, Esc), the PDF menu's two radio items, the main tool bar's texts and the
// stay-on-top style of the program's windows. Built from the program state and the window it
// serves; what the keys ask of other panels goes out as signals.
#include <QObject>

class QAction;
class QMenu;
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

    // The main tool bar `ToolBarMain` with captions under the pictures (57 high) or pictures only
    // (40 high); the datasheet bar follows it, the tool-bar menu's item shows the state.
    void ApplyButtonsWithText(bool withText);
    // The tool bars' context menu `PopupMenuToolBar` with its item `ButtonsWithText1`.
    QMenu* ToolBarMenu() const { return toolBarMenu_; }
    // Sets or clears the stay-on-top style of a window; a shown window stays shown where it was.
    static void SetStayOnTop(QWidget* window, bool on);

    // Tab or Shift+Tab in the window: from `EditID1` to the result list and from the list back;
    // true when it asked for the move (the key is then consumed).
    bool CMDialogKeyTab();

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

    ProgramState& state_;
    QWidget& window_;
    QMenu* pdfMenu_ = nullptr;
    QMenu* toolBarMenu_ = nullptr;
    QAction* buttonsWithText_ = nullptr;
    QAction* mnuShowPDFInBrowser_ = nullptr;
    QAction* mnuShowPDFInDownloadsFolder_ = nullptr;
};

} // namespace zembrix
