// Writes the program's icon as PNG files in the sizes of the desktop's icon theme:
//
//   zembrix_write_program_icons FOLDER NAME
//
// makes FOLDER/<size>x<size>/apps/NAME.png for every size, the layout of an icon theme.
#include "gui/controls/program_icon.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zembrix_write_program_icons FOLDER NAME\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : zembrix::ProgramIconSizes) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder + u'/' + sub + u'/' + name + QStringLiteral(".png");
        QSaveFile file(path);
        if (!QDir(folder).mkpath(sub) || !file.open(QIODevice::WriteOnly) ||
            !zembrix::PaintProgramIcon(size).save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "zembrix_write_program_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
