#include "common/program.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

void Console::drain_report() {
  // A report and messages that share one writer keep their order by themselves.
  if (report_ != &errors_) report_->flush();
}

void Console::message(std::string_view text) {
  drain_report();
  errors_.put(text);
  errors_.flush();
}

void Console::file_message(std::string_view name, std::string_view text) {
  drain_report();
  common::file_message(errors_, name, text);
  errors_.flush();
}

void Console::input_failure(std::string_view name, std::string_view text) {
  file_message(name, text);
  record_failure(name, text);
}

void Console::record_failure(std::string_view name, std::string_view text) {
  // Without a sink nothing is recorded.
  if (sink_ != nullptr) sink_->file_failure(name, text);
}

}  // namespace ringweave
