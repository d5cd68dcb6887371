#include "dumpcarve/web_search.hpp"

#include <string>

#include "common/web_record.hpp"

namespace dumpcarve {

namespace {

// What the engineer is told when the chain ends other than at the end of the file. A record
// that cannot be followed is told like bytes that are not a record; data that run past the end
// of the file end the search as the end of the file does, silently.
const char* stop_message(common::WebChainStop stop) {
  using common::WebChainStop;
  switch (stop) {
    case WebChainStop::no_record_start:
      return "web header search err\n";
    case WebChainStop::not_a_record:
    case WebChainStop::bad_prefix:
    case WebChainStop::cut_short:
    case WebChainStop::no_data_length:
      return "no search web header\n";
    case WebChainStop::data_past_end:
    case WebChainStop::reading:
    case WebChainStop::end_of_file:
    case WebChainStop::zero_length:
      break;
  }
  return nullptr;
}

}  // namespace

void search_cache_record(Run& run) {
  const std::string wanted = "CACHE0" + std::to_string(run.digit);
  const common::WebSearchResult found = common::find_web_record(run.web_file, wanted);
  if (found.record) run.cache_data_start = found.record->data_position;
  if (const char* message = stop_message(found.stop)) run.out.put(message);
}

}  // namespace dumpcarve
