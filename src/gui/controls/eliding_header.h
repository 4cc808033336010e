#pragma once

#include <QHeaderView>

namespace zembrix {

// A horizontal header whose captions end in "…" where they are wider than their columns. The
// style of this Qt draws a header's text unelided whatever the header's elide mode, so that a
// caption was clipped at its column's edge (a right-aligned one lost its beginning).
class TElidingHeader : public QHeaderView {
public:
    explicit TElidingHeader(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace zembrix
