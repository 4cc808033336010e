#pragma once
// The program's icon: one drawing, painted at any size. The window shows it, and the build
// writes it as the PNG files the desktop's menus and task bars take (tools/icon).

#include <QIcon>
#include <QImage>

namespace zembrix {

// The desktop's id of the program: the name of its desktop entry (without ".desktop"), of its
// icon and of its metainfo file (cmake/install.cmake installs them under this name).
inline constexpr char ProgramDesktopId[] = "example.kavlo.Zembrix";

// The sizes of the icon files a desktop asks for (hicolor theme), smallest first.
inline constexpr int ProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon painted on a transparent square of size × size pixels.
QImage PaintProgramIcon(int size);

// The window icon: the drawing at every size of ProgramIconSizes.
QIcon ProgramWindowIcon();

} // namespace zembrix
