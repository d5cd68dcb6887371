// The report's files, each made whole in memory from the report: the model is bounded, so the
// texts are too.
#pragma once

#include <string>

#include "triage/report_model.hpp"

namespace triage {

// summary.txt: UTF-8, the findings first, short enough to read in a minute.
std::string summary_text(const Report& report);

// triage.json: everything of the summary as data (the schema is docs/triage-json.md).
std::string triage_json(const Report& report);

// report.html: one self-contained page, readable without scripts, pictures as inline SVG.
std::string report_html(const Report& report);

}  // namespace triage
