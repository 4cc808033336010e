#pragma once
// The "QR-Code" sub-menus of the link menus: opening one encodes the menu's link and shows the
// code centred inside the menu; its copy entry copies the code made last. The codes come from
// the window's one QR encoder.
#include <QObject>
#include <functional>

class QLabel;
class QMenu;
class QWidget;

namespace zembrix {

class ProgramState;
class TQRBarcode;

class TQRMenus : public QObject {
    Q_OBJECT
public:
    TQRMenus(ProgramState& state, QWidget* window);

    // Adds a "QR-Code" sub-menu named `parentName` to `menu`: a picture entry named
    // `pictureName` (may be empty), a separator and the copy entry `copyName`. `link` gives the
    // link to encode when the sub-menu opens (rebuilding it where the menu asks that); a picture
    // with a link of its own (`pictureLink`) is encoded with that one next, else it keeps the
    // parent's.
    QMenu* AddQRCodeMenu(QMenu* menu, const QString& parentName, const QString& pictureName,
                         const QString& copyName, std::function<QString()> link,
                         std::function<QString()> pictureLink = {});

    TQRBarcode& Barcode() { return *barcode_; }

private:
    // The copy entries: the code made last goes to the clipboard; nothing when there is none
    // (a link too long for any code).
    void QRCopyClick();
    // Encodes `link` (the code made last is then that one's).
    void Generate(const QString& link);
    // Shows the code made last in `picture`; no picture when there is none.
    void ShowCode(QLabel* picture);

    ProgramState& state_;
    QWidget* window_;
    TQRBarcode* barcode_;
};

} // namespace zembrix
