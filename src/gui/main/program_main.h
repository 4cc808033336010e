#pragma once

namespace zembrix {

// The program entry: application object, splash, main window, message loop. Returns the exit
// code. With ZEMBRIX_SCREENSHOT set to a file name, the main window is saved there once
// start-up is done and the program ends.
int ProgramMain(int argc, char* argv[]);

} // namespace zembrix
