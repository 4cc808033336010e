#pragma once
// A push button that draws its caption cut with "…" when the layout gives it less room than the
// caption needs, instead of clipping it; text() keeps the whole caption (other code reads it),
// and the button's hint shows it whole while it is cut.
#include <QPushButton>

namespace zembrix {

class TElidingPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The caption as the button draws it at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace zembrix
