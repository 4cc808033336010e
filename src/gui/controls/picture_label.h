#pragma once
// TPictureLabel: a label that draws its picture whole in the room it has, scaled with its sides
// in proportion (up or down) and placed at its leading top corner. Its pixmap stays the picture
// as it came, for the copies and for the window's layout that measures it.
#include <QLabel>
#include <QPixmap>

namespace zembrix {

class TPictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPictureLabel(QWidget* parent = nullptr);

    // Where the picture is drawn inside the label; empty without a picture.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture scaled to the drawn size, kept while neither changes.
    QPixmap scaled_;
    qint64 scaledKey_ = 0;
};

} // namespace zembrix
