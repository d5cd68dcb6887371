// loopdiag2: back-end loop diagnosis of the one-path, twelve-drive model.
#include "loopdiag/run.hpp"

int main(int argc, char** argv) { return common::main_entry(loopdiag::kProgram2, argc, argv); }
