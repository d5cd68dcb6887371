// Finding the cache record in the web dump's record chain.
#pragma once

#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

// Walks the chain of run.web_file and sets run.cache_data_start from the last record named
// like the dump file, or leaves it unset. Never ends the run.
void search_cache_record(Run& run);

}  // namespace dumpcarve
