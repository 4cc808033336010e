#pragma once
// A push button and a label that draw their caption cut with "…" when the layout gives them less
// room than the caption needs, instead of clipping it; text() keeps the whole caption (other code
// reads it), and the hint shows it whole while it is cut.
#include <QLabel>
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

// A plain-text label of one line; drawn whole (and selectable, when it is so made) while it fits.
// It asks for no more room than a character and the "…" need (a width that does not depend on
// the text), so a long text never widens its window.
class TElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;
    // The text as the label draws it at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace zembrix
