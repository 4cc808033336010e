#pragma once

#include <QHeaderView>

namespace zembrix {

// A horizontal header whose captions end in "…" where they are wider than their columns. The
// style of this Qt draws a header's text unelided whatever the header's elide mode, so that a
// caption was clipped at its column's edge (a right-aligned one lost its beginning). Controls
// placed on the header over a column's far end (filter switches, filter buttons) take their
// width from the caption's room: it ends in "…" before them instead of running under them.
class TElidingHeader : public QHeaderView {
public:
    explicit TElidingHeader(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How far from the label's start a caption may reach before the first control placed over
    // the label, in the viewport's coordinates; `reach` when no control stands there.
    int ClearOfControls(const QRect& label, int reach) const;
};

} // namespace zembrix
