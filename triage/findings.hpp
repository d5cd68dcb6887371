// The rules that read a report's facts and state its findings, each with its stable id, the
// evidence behind it and the advice for the engineer.
#pragma once

#include <vector>

#include "triage/report_model.hpp"

namespace triage {

// Every rule's findings, the most severe first, rules in table order within a severity.
std::vector<Finding> derive_findings(const Report& report);

}  // namespace triage
