#pragma once
// Reading a QR picture back with zbarimg, the independent decoder of the tests.
#include <QImage>
#include <QString>

namespace zembrix::test {

// What zbarimg reads from the picture; "(not saved)" or "(not decoded)" when it cannot.
QString DecodeQrPicture(const QImage& picture);

} // namespace zembrix::test
