/*
 * Turns a bare picture name into an embedded PNG's path and checks that it exists before loading,
 * so an unknown name gives a null pixmap or empty icon.
 */
#include "gui/controls/program_pictures.h"

#include <QFile>

namespace zembrix {

namespace {
QString PicturePath(const QString& name) {
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".png");
}
} // namespace

QPixmap ProgramPixmap(const QString& name) {
    const QString path = PicturePath(name);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

QIcon ProgramIcon(const QString& name) {
    const QString path = PicturePath(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace zembrix
