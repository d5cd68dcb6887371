// dumpcarve: cuts the engineer's FD, web and automatic trace dumps into one file per
// controller area and writes the controllers' message listings.
#include "dumpcarve/run.hpp"

int main(int argc, char** argv) { return common::main_entry(dumpcarve::kProgram, argc, argv); }
