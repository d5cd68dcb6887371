// dumpgen: writes sample dumps of the disk array for the demo and the benchmarks.
#include "tools/gen/registry.hpp"

int main(int argc, char** argv) { return gen::run_command_line(argc, argv); }
