// loopdiag: back-end loop diagnosis of the two-path model.
#include "loopdiag/run.hpp"

int main(int argc, char** argv) { return common::main_entry(loopdiag::kProgram, argc, argv); }
