// ringview: merges the trace rings of the current controller generation into one listing.
#include "common/program.hpp"
#include "ringview/run.hpp"

int main(int argc, char** argv) { return common::main_entry(ringview::kProgram, argc, argv); }
