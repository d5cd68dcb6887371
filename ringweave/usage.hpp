// The texts that open every run and that answer a run without arguments.
#pragma once

namespace ringweave {

extern const char* const kBanner;
extern const char* const kUsage;

}  // namespace ringweave
