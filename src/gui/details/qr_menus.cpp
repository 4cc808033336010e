#include "gui/details/qr_menus.h"

#include "core/state/program_state.h"
#include "gui/controls/picture_copy.h"
#include "gui/controls/qr_barcode.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace zembrix {

TQRMenus::TQRMenus(ProgramState& state, QWidget* window)
    : QObject(window), state_(state), window_(window), barcode_(new TQRBarcode(this)) {
    barcode_->setObjectName(QStringLiteral("QRBarcode"));
    barcode_->SetQuietZone(4);
    barcode_->SetZoom(2);
    barcode_->SetBlur(0);
    barcode_->SetColor0(Qt::white);
    barcode_->SetColor1(Qt::black);
    barcode_->SetShowBorder(false);
    barcode_->SetShowOverlay(false);
    barcode_->SetShowOverlayBorder(false);
    barcode_->SetDottedQR(false);
    barcode_->SetAutoVersion(true);
}

QMenu* TQRMenus::AddQRCodeMenu(QMenu* menu, const QString& parentName, const QString& pictureName,
                               const QString& copyName, std::function<QString()> link,
                               std::function<QString()> pictureLink) {
    QMenu* sub = menu->addMenu(QStringLiteral("QR-Code"));
    sub->setObjectName(parentName);
    sub->menuAction()->setObjectName(parentName);
    auto* pictureItem = new QWidgetAction(sub);
    pictureItem->setObjectName(pictureName);
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter); // centred across the menu's width
    picture->setObjectName(pictureName.isEmpty() ? parentName + QStringLiteral("Picture") : pictureName);
    pictureItem->setDefaultWidget(picture);
    sub->addAction(pictureItem);
    sub->addSeparator();
    QAction* copy = sub->addAction(state_.Language.Captions.Text(copyName));
    copy->setObjectName(copyName);
    connect(copy, &QAction::triggered, this, &TQRMenus::QRCopyClick);
    // Opening runs the parent's click, then the picture's measure: the links encoded anew.
    connect(sub, &QMenu::aboutToShow, this, [this, pictureItem, picture, link, pictureLink] {
        Generate(link ? link() : QString());
        if (pictureLink)
            Generate(pictureLink());
        ShowCode(picture);
        pictureItem->setVisible(!picture->pixmap().isNull()); // no code: no picture entry
    });
    return sub;
}

void TQRMenus::Generate(const QString& link) {
    barcode_->SetQRText(link);
    barcode_->GenerateQR();
}

void TQRMenus::ShowCode(QLabel* picture) {
    const QImage code = barcode_->GetQRBitmap();
    if (code.isNull()) {
        picture->clear();
        return;
    }
    picture->setPixmap(QPixmap::fromImage(code));
    picture->setMinimumSize(code.size());
}

void TQRMenus::QRCopyClick() {
    CopyPictureToClipboard(state_.Clipboard, barcode_->GetQRBitmap(), window_);
}

} // namespace zembrix
