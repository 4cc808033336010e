#pragma once

namespace zembrix {

// The program entry: application object, splash, main window, message loop. Returns the exit
// code. With ZEMBRIX_SCREENSHOT set to a file name, the main window is saved there once
// start-up is done and the program ends.
int ProgramMain(int argc, char* argv[]);

// The application's names (program, maker, version). No display name is set: on X11 the
// platform would append it to the title of every window.
void SetApplicationIdentity();

// The desktop's names: the desktop entry the windows belong to, and the window icon.
void SetDesktopIdentity();

} // namespace zembrix
