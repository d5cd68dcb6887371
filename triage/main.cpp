// dumptriage: from a dump folder to a report the engineer can act on.
#include "common/program.hpp"
#include "triage/run.hpp"

int main(int argc, char** argv) { return common::main_entry(triage::kProgram, argc, argv); }
