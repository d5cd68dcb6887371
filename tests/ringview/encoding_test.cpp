// UTF-8 output: every text ringview holds converts to UTF-8 and back exactly, and a listing
// asked for in UTF-8 is the code page 932 listing converted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.hpp"
#include "ringview/error_catalogue.hpp"
#include "ringview/input_failure.hpp"
#include "ringview/job_tables.hpp"
#include "ringview/module_events.hpp"
#include "ringview/obstacle_tables.hpp"
#include "ringview/run.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/ringview/ring_fixture.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/temp_dir.hpp"

namespace ringview_test {
namespace {

void add_table(std::vector<std::string_view>& texts, common::CodeTable table) {
  for (const common::CodeName& row : table) texts.push_back(row.text);
}

// Every catalogue and table text of the library, as compiled: code page 932 bytes.
std::vector<std::string_view> every_table_text() {
  std::vector<std::string_view> texts(ringview::err_catalogue.begin(), ringview::err_catalogue.end());
  using namespace ringview::job;
  for (common::CodeTable table : {job_types, job_states, awaited_events, first_causes, second_causes,
                                  released_resources, completed_events, ringview::module_events}) {
    add_table(texts, table);
  }
  using namespace ringview::obstacle;
  for (common::CodeTable table : {detector_names(), failed_part_names(), pair_state_names(), copy_kind_names()}) {
    add_table(texts, table);
  }
  for (unsigned part = 0; part < 256; ++part) add_table(texts, detail_names(static_cast<std::uint8_t>(part)));
  for (const ringview::TraceKind& kind : ringview::trace_kinds) texts.push_back(kind.label);
  for (ringview::InputFailure failure : {ringview::InputFailure::name, ringview::InputFailure::too_many,
                                         ringview::InputFailure::open, ringview::InputFailure::read,
                                         ringview::InputFailure::no_trace, ringview::InputFailure::entry_size}) {
    texts.push_back(ringview::failure_text(failure));
  }
  texts.push_back(ringview::kProgram.help);
  return texts;
}

TEST(Encoding, EveryTextConvertsToUtf8AndBackExactly) {
  const std::vector<std::string_view> texts = every_table_text();
  std::size_t japanese = 0;
  for (std::string_view text : texts) {
    const std::string utf8 = common::cp932_to_utf8(text);
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "not code page 932 text: " << utf8;
    EXPECT_EQ(test_support::cp932(utf8), text) << utf8;
    if (utf8.size() != text.size()) ++japanese;
  }
  EXPECT_GT(texts.size(), ringview::err_catalogue.size() + 900);  // the catalogue and about 1000 table rows
  EXPECT_GT(japanese, 900u);  // the tables are Japanese for the most part
}

// DUMPSUITE_ENCODING for the programs this test starts, as long as the object lives.
class EncodingVariable {
 public:
  explicit EncodingVariable(const char* value) { ::setenv(common::kEncodingVariable, value, 1); }
  ~EncodingVariable() { ::unsetenv(common::kEncodingVariable); }
};

std::vector<std::string> with(const std::string& option, std::vector<std::string> args) {
  args.insert(args.begin(), option);
  return args;
}

TEST(Encoding, AUtf8ListingIsTheCodePage932ListingConverted) {
  test_support::TempDir dir;
  generate_traces(dir, "word-swapped");
  const std::vector<std::string> files = dir.names();
  // The listing both ways, the usage, the -p error, and an unknown letter with a file message.
  for (const std::vector<std::string>& args : {files, with("-c", files), {}, {"-p"}, {"-x", "s1err.00", "nothing"}}) {
    SCOPED_TRACE(args.empty() ? "no argument" : args.front());
    const test_support::RunResult cp932 = run_ringview(dir, args);
    const test_support::RunResult utf8 = run_ringview(dir, with("--encoding=utf-8", args));
    EXPECT_EQ(utf8.status, cp932.status);
    EXPECT_EQ(utf8.out, test_support::utf8_from_cp932(cp932.out));
  }

  // The standing wish in the environment, and the option above it.
  const std::string listing = run_ringview(dir, files).out;
  const std::string converted = test_support::utf8_from_cp932(listing);
  ASSERT_NE(listing, converted);
  const EncodingVariable wish("UTF-8");
  EXPECT_EQ(run_ringview(dir, files).out, converted);
  EXPECT_EQ(run_ringview(dir, with("--encoding=cp932", files)).out, listing);
}

}  // namespace
}  // namespace ringview_test
