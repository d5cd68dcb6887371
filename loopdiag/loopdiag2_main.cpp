// loopdiag2: back-end loop diagnosis of the one-path, twelve-drive model.
#include "loopdiag/run.hpp"

int main(int argc, char** argv) { return loopdiag::run(argc, argv, loopdiag::kOnePathModel); }
