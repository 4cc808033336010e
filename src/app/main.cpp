/*
 * Passes the command line to ProgramMain and returns its result.
 */
#include "gui/main/program_main.h"

int main(int argc, char* argv[]) { return zembrix::ProgramMain(argc, argv); }
