#include "ringweave/run_settings.hpp"

namespace ringweave {

void Console::message(std::string_view text) {
  report_->flush();
  errors_.put(text);
  errors_.flush();
}

void Console::file_message(std::string_view name, std::string_view text) {
  report_->flush();
  errors_.put(name);
  errors_.put(" : ");
  errors_.put(text);
  errors_.put('\n');
  errors_.flush();
}

}  // namespace ringweave
