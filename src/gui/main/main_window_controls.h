#pragma once
// The main window's small control variants: combo boxes whose items are drawn at one fixed
// height, and the photo panel's room.
#include <QLabel>

#include <algorithm>

class QComboBox;

namespace zembrix {

// The photo panel: as wide as the photo asks while the window has room; in a narrower window it
// gives way down to `leastWidth` (the symbol's width), so that the window's width stays the user's.
class TPhotoPanel final : public QWidget {
public:
    explicit TPhotoPanel(int leastWidth, QWidget* parent = nullptr)
        : QWidget(parent), least_(leastWidth), preferred_(leastWidth) {}
    void SetPreferredWidth(int width) {
        preferred_ = width;
        Apply();
    }
    // The width the details leave it: it is never wider (nor narrower than its least width).
    void SetRoom(int width) {
        room_ = width;
        Apply();
    }
    QSize sizeHint() const override { return {preferred_, QWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {minimumWidth(), QWidget::minimumSizeHint().height()}; }

private:
    void Apply() {
        setMinimumWidth(std::min(preferred_, least_));
        setMaximumWidth(std::max(minimumWidth(), std::min(preferred_, room_)));
        updateGeometry();
    }

    int least_;
    int preferred_;
    int room_ = QWIDGETSIZE_MAX;
};

// The items of a combo box that draws its own items: each 22 pixels high.
inline constexpr int OwnerDrawnItemHeight = 22;
void SetOwnerDrawnItemHeight(QComboBox* box);

} // namespace zembrix
