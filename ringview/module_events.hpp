// The events of the "hcr" module that its trace entries name (byte 18, exact match).
#pragma once

#include "common/code_table.hpp"

namespace ringview {

extern const common::CodeTable module_events;

}  // namespace ringview
