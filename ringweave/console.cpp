#include "common/program.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

void Console::message(std::string_view text) {
  report_->flush();
  errors_.put(text);
  errors_.flush();
}

void Console::file_message(std::string_view name, std::string_view text) {
  report_->flush();
  common::file_message(errors_, name, text);
  errors_.flush();
}

}  // namespace ringweave
