// keycode: the exit code of the first character typed.
#include "batch/keycode.hpp"

int main(int argc, char** argv) { return common::main_entry(keycode::kProgram, argc, argv); }
