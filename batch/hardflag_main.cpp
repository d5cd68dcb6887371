// hardflag: exit code 1 when the hardware-status areas of both blocks carry the "L" flag.
#include "batch/hardflag.hpp"

int main(int argc, char** argv) { return common::main_entry(hardflag::kProgram, argc, argv); }
