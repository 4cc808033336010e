#pragma once
// TrkSmartTabs: a browser-like strip of tabs. Trapezoid tabs with slanted, overlapping sides,
// close buttons, an add button, pinned tabs of fixed narrow width at the left, a scrolling mode
// when the tabs do not fit, reordering by dragging, hints with the full caption and a built-in
// menu that lists the tabs and renames them. The strip holds no pages: the host reacts to
// OnTabChange and shows its own content for ActiveTab.
#include "core/controls/image_list.h"
#include "core/controls/smart_tabs_model.h"

#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QHelpEvent;

namespace zembrix {

// Fill, caption, border and outline colours of the three tab states, with the fill opacities.
struct SmartTabsColors {
    QColor ColorTabActive = QColor(255, 255, 255);
    QColor ColorTabHot = QColor(255, 255, 255);
    QColor ColorTabInActive = QColor(255, 255, 255);
    QColor ColorTxtActive = QColor(0, 0, 0);
    QColor ColorTxtHot = QColor(0, 0, 0);
    QColor ColorTxtInActive = QColor(0, 0, 0);
    QColor ColorBrdActive = QColor(0, 0, 0);
    QColor ColorBrdHot = QColor(0, 0, 0);
    QColor ColorBrdInActive = QColor(0, 0, 0);
    QColor ColorBrdBottom = QColor(128, 128, 128);
    QColor ColorBackground; // invalid: the palette's button face
    QColor ColorOutActive = QColor(128, 128, 128);
    QColor ColorOutHot = QColor(128, 128, 128);
    QColor ColorOutInActive = QColor(128, 128, 128);
    int LevelTabActive = 255;
    int LevelTabHot = 192;
    int LevelTabInActive = 224;
    bool operator==(const SmartTabsColors&) const = default;
};

class TrkSmartTabs : public QWidget {
    Q_OBJECT
public:
    enum class TabState { stNormal, stHot, stSelected };

    explicit TrkSmartTabs(QWidget* parent = nullptr);
    ~TrkSmartTabs() override;

    // One string per tab, pinned tabs first.
    const QStringList& Tabs() const { return model_.Tabs(); }
    // Copies the strings, keeps the active tab inside them and fires OnTabChange.
    void SetTabs(const QStringList& tabs);
    int ActiveTab() const { return model_.ActiveTab(); }
    // A valid index becomes active and fires OnTabChange (also when it already was active);
    // any other value makes tab 0 active without an event.
    void SetActiveTab(int index);
    // Deletes a tab and fires OnTabChange and OnTabNameChange; an invalid index does nothing.
    void DeleteTab(int index);
    bool IsPinned(int index) const { return model_.IsPinned(index); }
    QString GetTabCaption(int index) const { return model_.GetTabCaption(index); }

    // What the host fills: ten names and ten item counts (tabs 0 to 9), which the rename
    // command edits and reads, and the texts of the rename entry and dialog.
    std::array<QString, SmartTabsModel::NamedTabs> TabNames;
    std::array<QString, SmartTabsModel::NamedTabs> TabCounts;
    QString RenameCaption;
    QString RenamePrompt;

    bool AllowTabDrag() const { return allowTabDrag_; }
    void SetAllowTabDrag(bool value) { allowTabDrag_ = value; }
    bool AutoHideClose() const { return model_.Options.AutoHideClose; }
    void SetAutoHideClose(bool value);
    bool AutoHideImages() const { return autoHideImages_; }
    void SetAutoHideImages(bool value);
    bool AutoSizeTabs() const { return model_.Options.AutoSizeTabs; }
    void SetAutoSizeTabs(bool value);
    bool GdiPlusText() const { return model_.Options.GdiPlusText; }
    bool Outline() const { return outline_; }
    // The prefix that pins a tab; an empty prefix pins nothing.
    QString PinnedStr() const { return model_.Options.PinnedStr; }
    void SetPinnedStr(const QString& value);
    // Tab fills may show the tabs underneath.
    bool SeeThruTabs() const { return seeThruTabs_; }
    void SetSeeThruTabs(bool value);
    bool ShowButton() const { return model_.Options.ShowButton; }
    void SetShowButton(bool value);
    bool ShowClose() const { return model_.Options.ShowClose; }
    void SetShowClose(bool value);
    bool ShowImages() const { return model_.Options.ShowImages; }
    int TabOffset() const { return model_.Options.TabOffset; }
    void SetTabOffset(int value);
    // The parent paints the background.
    bool Transparent() const { return transparent_; }
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }
    const SmartTabsColors& Colors() const { return colors_; }
    void SetColors(const SmartTabsColors& colors);
    // Tab images; not owned.
    ImageList* Images() const { return images_; }
    // A menu that replaces the built-in one on a right click; not owned.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Asks the image index of a tab (-1 for none).
    std::function<int(int tab)> OnGetImageIndex;
    // Asked when a close button is released over itself; the tab is deleted when it answers true.
    std::function<bool(int index)> OnCloseTab;
    // Draws over a tab the strip has drawn.
    std::function<void(QPainter& painter, const QRect& rect, const QString& text, TabState state, int index)>
        OnCustomDraw;

    // Layout and hit tests as of the last layout.
    const SmartTabsModel& Model() const { return model_; }
    int HotTab() const { return hotTab_; }
    bool Dragging() const { return dragging_; }

Q_SIGNALS:
    void OnTabChange();
    void OnTabNameChange();
    void OnAddClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct TabPaint;

    void Relayout();
    // A setting that changes the layout changed: new layout, then repaint.
    void RelayoutAndRepaint();
    void ScrollTabs(int direction);
    // After a scroll by one step: a dragged tab follows the strip's end it was dragged to.
    void Scrolled(int direction);
    void ScrollTimerTick();
    void SetScrollTimer(bool on);
    void MoveDraggedTab(int target);
    void TryStartDrag(const QMouseEvent* event);
    void NormalDragStep(int x);
    void ScrollingDragStep(int x);
    void ShowTabMenu(const QPoint& globalPos);
    void RenameTab(int tab);
    bool ShowHint(QHelpEvent* event);

    QImage PaintControl();
    void PaintTabs(QImage& buffer, const QImage& background, const QImage& tabTemplate);
    void PaintScrolledTabs(QImage& buffer, const QImage& background, const QImage& tabTemplate);
    void PaintTab(QPainter& painter, QImage& target, const TabPaint& tab);
    void DrawBaseLine(QPainter& painter, int width, int gapLeft, int gapRight);
    QFont PlusFont() const;
    QColor BackgroundColor() const;
    int CaptionWidth(const QString& caption) const;

    SmartTabsModel model_;
    SmartTabsColors colors_;
    bool allowTabDrag_ = false;
    bool autoHideImages_ = false;
    bool outline_ = false;
    bool seeThruTabs_ = false;
    bool transparent_ = false;
    QPointer<ImageList> images_;
    QPointer<QMenu> popupMenu_;
    std::unique_ptr<QMenu> tabMenu_;
    QTimer scrollTimer_;

    int hotTab_ = -1;
    int closeHotTab_ = -1;
    bool closePressed_ = false;
    bool closeUnderMouse_ = false;
    bool addHot_ = false;
    bool addDown_ = false;
    bool dragging_ = false;
    int dragIndex_ = 0;
    int dragX_ = NotPlaced;
    int dragGrabOffset_ = 0;
    bool dragMovingLeft_ = false;
    int downX_ = -1;
    int downY_ = -1;
    bool scrollLeftHeld_ = false;
    int menuTab_ = -1;

    static constexpr int NotPlaced = -1972;
};

// The look of the parts-list window's strip: tabs sized to their texts, no close or add
// buttons, a first-tab offset of 3 and no pinned marker, so that a list named "!x" keeps its
// caption and never becomes a pinned tab.
void ApplyPartsListTabsDesign(TrkSmartTabs& tabs);

} // namespace zembrix
