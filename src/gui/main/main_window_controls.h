#pragma once
// The main window's two small control variants: a picture that can draw a highlight frame, and
// combo boxes whose items are drawn at one fixed height.
#include <QLabel>

class QComboBox;

namespace zembrix {

// A picture control with a highlight frame: a 3-pixel rectangle over the whole client area in
// the highlight colour (red 0x00, green 0x91, blue 0xDC), drawn over the picture.
class THighlightImage final : public QLabel {
    Q_OBJECT
public:
    static constexpr QRgb HighlightColour = 0xFF0091DC;
    static constexpr int HighlightWidth = 3;

    using QLabel::QLabel;
    // Stores the flag; repaints only when it changed.
    void SetHighlight(bool on);
    bool Highlight() const { return highlight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlight_ = false;
};

// The items of a combo box that draws its own items: each 22 pixels high.
inline constexpr int OwnerDrawnItemHeight = 22;
void SetOwnerDrawnItemHeight(QComboBox* box);

} // namespace zembrix
