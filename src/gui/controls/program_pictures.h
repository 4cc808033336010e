#pragma once
// The program's own picture set: PNG files drawn for this program, kept in resources/pictures/
// and embedded under ":/pictures". Buttons, dialogs and status images take their pictures here
// by file name without extension, so one set serves every window.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zembrix {

// The picture `name` (for example "documentation" for resources/pictures/documentation.png);
// a null pixmap when the set has no such picture.
QPixmap ProgramPixmap(const QString& name);
// The same picture as an icon; an empty icon when the set has none.
QIcon ProgramIcon(const QString& name);

} // namespace zembrix
