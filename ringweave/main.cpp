// ringweave: merges the trace rings of the two earlier array generations into one listing in
// power-on and time order and decodes each entry.
#include "common/program.hpp"
#include "ringweave/run.hpp"

int main(int argc, char** argv) { return common::main_entry(ringweave::kProgram, argc, argv); }
