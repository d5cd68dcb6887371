// autocarve: writes every file of both controllers' automatic-dump areas, found in CACHE00.DMP,
// CACHE01.DMP or ctlfdump.00 and ctlfdump.01, into the current folder, with a status text and
// a directory copy per controller. Its command line is ignored.
#include "autocarve/run.hpp"

int main(int argc, char** argv) { return common::main_entry(autocarve::kProgram, argc, argv); }
