/*
 * Builds the fixed-size start-up window wholly in its constructor: a coloured ground, then title,
 * version and dealer name stacked from top to bottom, centred on the screen.
 */
#include "gui/main/splash.h"

#include "core/base/program_version.h"
#include "core/settings/dealer_edition.h"

#include <QScreen>
#include <QVBoxLayout>

namespace zembrix {

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x5B, 0x96));
    // The labels are children without a palette of their own, so they inherit this white for their
    // text.
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* title = new QLabel(QStringLiteral("Zembrix"), this);
    QFont big = title->font();
    // A 10-point default font gives a 24-point title.
    big.setPointSize(big.pointSize() * 2 + 4);
    big.setBold(true);
    title->setFont(big);
    LabelVersion = new QLabel(QStringLiteral("Version ") + GetFileVersionText(), this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    // The dealer's name in a dealer edition.
    LabelTest = new QLabel(BuiltInDealerEdition().Name, this);
    LabelTest->setObjectName(QStringLiteral("LabelTest"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(title);
    layout->addWidget(LabelVersion);
    layout->addWidget(LabelTest);
    setFixedSize(360, 160);
    // Needs the final size set above: rect().center() is (179, 79) here, so an available area
    // centred on (959, 519) puts the corner at (780, 440).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace zembrix
