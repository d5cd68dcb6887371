// Opening the dumps dumpcarve reads.
#pragma once

#include <cstdio>
#include <string>

#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

// Opens name in the run's folder for reading; null when nothing opens under the name. Something there
// that is no regular file (a folder, a FIFO, a device) opens as an input without bytes: it
// meets the read error of an empty dump at once, as a folder at the name always did, and
// nothing waits on a FIFO.
std::FILE* open_input(Run& run, const std::string& name);

}  // namespace dumpcarve
