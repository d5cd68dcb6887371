// packjoin [target folder]: unpacks every LHA archive of the current folder into the target
// folder (or the current one) and joins the numbered pieces of every "...01" archive.
#include "common/program.hpp"
#include "packjoin/run.hpp"

int main(int argc, char** argv) { return common::main_entry(packjoin::kProgram, argc, argv); }
