// A report whose every part is known: the model the writer and browser tests render. Its trace
// is fed entry by entry through the collector, as a listing would feed it.
#pragma once

#include <cstddef>

#include "triage/report_model.hpp"

namespace triage_test {

// entries: how many trace entries the stream's lanes hold together (about).
triage::Report sample_report(std::size_t entries = 6000);

// The decoded texts the sample's error and obstacle entries carry, as the analysers print them.
extern const std::vector<std::string> kSampleMessages;
extern const std::vector<std::vector<std::string>> kSampleObstacles;

}  // namespace triage_test
