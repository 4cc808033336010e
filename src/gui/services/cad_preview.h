#pragma once
// The 3D preview window: a small window on top of the others showing the maker's web 3D preview
// of the shown product. Its update button loads the preview of the product shown now; its
// docking button keeps it beside the main window. Closing it only hides it; its web view is made
// before it is first shown (PrepareBrowser), on the web module's profile the configurator window
// uses.
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QPushButton;

namespace zembrix {

class IWebPage;
class ImageList;
class ProgramState;
class SettingsStore;
class ShownProduct;
class TrkGlassButton;

class TFormCADPreview : public QWidget {
    Q_OBJECT
public:
    TFormCADPreview(ProgramState& state, ShownProduct& shown, QWidget* parent = nullptr);

    // Loads the preview of the shown product and names the window after it.
    void ButtonUpdatePreviewClick();
    bool Docked() const;
    // The address loaded last.
    QUrl PreviewAddress() const { return address_; }
    // Makes the web view at the first call; false after one error box saying that the web
    // module cannot be loaded (the window is then not to be shown).
    bool PrepareBrowser();
    QWidget* Browser() const { return browser_; }
    // The stored place, client size (at least 50 × 50) and docking; the place defaults to 100
    // right of and below the main window's `mainTopLeft`.
    void RestorePlacement(const SettingsStore& store, QPoint mainTopLeft);
    void SavePlacement(SettingsStore& store) const;
    // Docks the window at the right edge of the main window's frame `mainFrame`, wholly on
    // `workArea`: where that side has less room than the window is wide, the window takes the
    // room there is instead of lying over the main window, but never less than it needs to stay
    // usable (LeastDockedSize): beside a main window that fills the screen it lies over the main
    // window's right part at that width. The size the user gave it is kept: docked again where
    // there is room, and stored, it is that size.
    void PlaceDocked(const QRect& mainFrame, const QRect& workArea);
    // The least client size docking narrows the window to: its two buttons side by side, the
    // update button centred, and a square view below them (a window the user made smaller keeps
    // its own size).
    QSize LeastDockedSize() const;

Q_SIGNALS:
    // Shown or hidden: the main window's button shows which.
    void VisibilityChanged(bool shown);
    // Docking was switched: the main window places the window.
    void AlignRequested();

protected:
    // While a modal window of the program is open, the preview steps down from on top of the
    // others, so that it cannot cover that window; it is on top again when the modal window goes.
    bool event(QEvent* event) override;
    // The same while a dialog of the program that leaves the other windows usable is shown (the
    // part-data manager's "not found" notice): watched as it shows and hides.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The docking button: a click inverts its down state (docked while down), then the window
    // asks to be placed.
    void BtnAlign3DWindowClick();
    // The docking button down or up, with the picture of that state.
    void SetDocked(bool docked);
    // On top of the other windows unless a modal window blocks it or a dialog is shown.
    void UpdateOnTop();

    ProgramState& state_;
    ShownProduct& shown_;
    QWidget* browser_ = nullptr;
    IWebPage* page_ = nullptr;
    QPushButton* buttonUpdatePreview_ = nullptr;
    TrkGlassButton* btnAlign3DWindow_ = nullptr;
    ImageList* alignImages_ = nullptr; // 0 undocked, 1 docked
    QUrl address_;
    QSize userSize_;       // the size the user gave the window while docking narrowed it; else none
    QSize dockedSize_;     // the size docking gave it last
    bool blocked_ = false; // a modal window of the program is open
    QList<QPointer<QWidget>> dialogsShown_; // the dialogs of the program shown now
};

// The caption of the main window's preview button: "◄" while the preview is shown, else "►",
// each around "3D" on three lines.
QString CadPreviewButtonCaption(bool previewShown);

} // namespace zembrix
