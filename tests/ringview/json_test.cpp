// ringview --json: JSON Lines read back with a real parser, held against the text listing of
// the same command line (one stream, two sinks), and a sink of the test's own on the library.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/encoding.hpp"
#include "ringview/body_lines.hpp"
#include "ringview/run.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/ringview/ring_fixture.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace ringview_test {
namespace {

using nlohmann::json;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Every line of the output is one JSON object, and the output ends with a line end.
std::vector<json> parse_lines(const std::string& out) {
  std::vector<json> objects;
  EXPECT_TRUE(out.empty() || out.back() == '\n');
  for (const std::string& line : lines_of(out)) {
    objects.push_back(json::parse(line));
    EXPECT_TRUE(objects.back().is_object()) << line;
  }
  return objects;
}

std::set<std::string> keys_of(const json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

// What the text listing says, event by event, in the form the JSON Lines give it.
std::vector<json> listing_events(const std::string& cp932_listing, bool blank_lines) {
  std::vector<json> events;
  const std::string kPowerOn = "<<<<<<<< P/S ON START : ";
  const std::string kHead = "Trace Kind = ";
  for (const std::string& line : lines_of(common::cp932_to_utf8(cp932_listing))) {
    if (line.rfind(kPowerOn, 0) == 0) {
      events.push_back({{"type", "power_on"}, {"power_on", std::stoul(line.substr(kPowerOn.size()))}});
    } else if (line.rfind(kHead, 0) == 0) {
      unsigned time = 0, total = 0, power_on = 0;
      char label[16] = {};
      EXPECT_EQ(std::sscanf(line.c_str(), "Trace Kind = %15s Time = %u ms  Total No = %u : PS Count = %u", label, &time,
                            &total, &power_on),
                4)
          << line;
      events.push_back({{"type", "entry"}, {"kind", label}, {"time_ms", time}, {"total", total},
                        {"power_on", power_on}, {"lines", json::array()}});
    } else if (!events.empty() && events.back()["type"] == "entry") {
      events.back()["lines"].push_back(line);
    } else {
      const std::size_t colon = line.find(" : ");
      EXPECT_NE(colon, std::string::npos) << line;
      events.push_back({{"type", "failure"}, {"file", line.substr(0, colon)}, {"message", line.substr(colon + 3)}});
    }
  }
  // The blank line after each entry is the listing's, not the entry's.
  for (json& event : events) {
    if (blank_lines && event["type"] == "entry") {
      EXPECT_EQ(event["lines"].back(), "");
      event["lines"].erase(event["lines"].size() - 1);
    }
  }
  return events;
}

// The entry size of a word-swapped trace file's header.
std::size_t stored_entry_size(const std::string& file) {
  std::size_t size = 0;
  for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<std::uint8_t>(file.at(8 + i));
  return size;
}

// The JSON object with only the keys that the listing also shows.
json as_listed(const json& object) {
  json shown = object;
  for (const char* key : {"controller", "address", "raw"}) shown.erase(key);
  if (shown["type"] == "entry") shown.erase("file");
  return shown;
}

TEST(JsonLines, EveryEventOfTheListingWithTheSameFieldsAndLines) {
  test_support::TempDir dir;
  generate_traces(dir, "word-swapped");
  std::vector<std::string> files = dir.names();
  files.insert(files.begin(), {"nothing.00", "s1drv.09"});
  for (const bool hex_mode : {false, true}) {
    SCOPED_TRACE(hex_mode ? "-c" : "decoded");
    std::vector<std::string> args = files;
    if (hex_mode) args.insert(args.begin(), "-c");
    const test_support::RunResult text = run_ringview(dir, args);
    args.insert(args.begin(), "--json");
    const test_support::RunResult lines = run_ringview(dir, args);
    ASSERT_EQ(lines.status, 0);
    EXPECT_EQ(lines.err, "");
    const std::vector<json> objects = parse_lines(lines.out);
    const std::vector<json> events = listing_events(text.out, !hex_mode);
    ASSERT_EQ(objects.size(), events.size());
    std::size_t entries = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const json& object = objects[i];
      EXPECT_EQ(as_listed(object), events[i]) << i;
      if (object["type"] != "entry") continue;
      ++entries;
      EXPECT_EQ(keys_of(object), (std::set<std::string>{"type", "file", "controller", "kind", "time_ms", "total",
                                                         "power_on", "address", "lines", "raw"}));
      const std::string file = object["file"];
      EXPECT_EQ(ringview::kind_name(static_cast<std::size_t>(ringview::kind_from_file_name(file))), object["kind"]);
      EXPECT_EQ(object["controller"], file.back() == '0' ? 0 : 1) << file;
      const std::string raw = object["raw"];
      EXPECT_EQ(raw.size(), 2 * stored_entry_size(dir.read(file))) << file;
      // A hex row is labelled with the entry's address and shows its first bytes.
      const std::string first_line = object["lines"].empty() ? "" : object["lines"][0].get<std::string>();
      if (hex_mode && first_line.size() > 48 && first_line[9] == ':') {
        char address[9];
        std::snprintf(address, sizeof address, "%08x", object["address"].get<unsigned>());
        EXPECT_EQ(first_line.substr(0, 8), address);
        std::string digits = first_line.substr(10, 36);
        std::erase(digits, ' ');
        EXPECT_EQ(raw.substr(0, 32), digits);
      }
    }
    EXPECT_GT(entries, 100u);
    EXPECT_EQ(objects[0], (json{{"type", "failure"}, {"file", "nothing.00"}, {"message", "File name error"}}));
    EXPECT_EQ(objects[1], (json{{"type", "failure"}, {"file", "s1drv.09"}, {"message", "File open error"}}));
  }
}

// The raw bytes are memory, not file: the same memory gives the same lines in both storages
// (module entries left out, whose name is tested as stored).
TEST(JsonLines, RawBytesInMemoryOrderWhateverTheStorage) {
  const std::vector<std::string> files = {"--json", "s1host.00", "s1host.01", "s1job.00", "s1job.01", "s1ssb.01",
                                          "s1drv.00", "s1err.00", "s1fail.01"};
  test_support::TempDir swapped;
  test_support::TempDir big;
  generate_traces(swapped, "word-swapped");
  generate_traces(big, "big-endian");
  const test_support::RunResult a = run_ringview(swapped, files);
  const test_support::RunResult b = run_ringview(big, files);
  EXPECT_GT(parse_lines(a.out).size(), 50u);
  EXPECT_EQ(a.out, b.out);
}

// Four entries in the header, three in the file: the ring fails after two entries and, as the
// only ring, ends the merge.
std::string truncated_ring() {
  const std::string whole =
      ring_file(common::Storage::word_swapped, {{9, 90, 19, 1}, {5, 10, 11, 1}, {6, 20, 12, 1}, {7, 30, 13, 1}});
  return whole.substr(0, whole.size() - 12);
}

TEST(JsonLines, FailuresAndTheSystemErrorAreObjectsToo) {
  test_support::TempDir dir;
  dir.write("s1drv.00", truncated_ring());
  dir.write("s1host", ring_file(common::Storage::word_swapped, {{1, 5, 1, 1}}));
  const test_support::RunResult run = run_ringview(dir, {"--json", "s1drv.00", "x\xFF.00", "s1host"});
  EXPECT_EQ(run.status, 13);
  const std::vector<json> objects = parse_lines(run.out);
  ASSERT_EQ(objects.size(), 7u);
  EXPECT_EQ(objects[0], (json{{"type", "failure"}, {"file", "x\xEF\xBF\xBD.00"}, {"message", "File name error"}}));
  EXPECT_EQ(objects[1], (json{{"type", "power_on"}, {"power_on", 1}}));
  EXPECT_EQ(objects[2]["file"], "s1host");
  EXPECT_TRUE(objects[2]["controller"].is_null());
  EXPECT_EQ(objects[3]["time_ms"], 10);
  EXPECT_EQ(objects[4]["time_ms"], 20);
  EXPECT_EQ(objects[5], (json{{"type", "failure"}, {"file", "s1drv.00"}, {"message", "read error"}}));
  EXPECT_EQ(objects[6], (json{{"type", "system_error"}}));
}

// Standard output holds JSON alone: what is said about the command line goes to standard error.
TEST(JsonLines, CommandLineMessagesGoToStandardError) {
  test_support::TempDir dir;
  dir.write("s1drv.00", ring_file(common::Storage::word_swapped, {{1, 5, 1, 1}}));
  const test_support::RunResult letters = run_ringview(dir, {"--json", "-x", "s1drv.00"});
  EXPECT_EQ(letters.status, 0);
  EXPECT_EQ(letters.err, "Invalid option --x\n");
  EXPECT_EQ(parse_lines(letters.out).size(), 2u);

  const test_support::RunResult alone = run_ringview(dir, {"--json"});
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.out, "");
  EXPECT_EQ(alone.err.rfind("Usage : ", 0), 0u);

  const test_support::RunResult kind = run_ringview(dir, {"--kind=FOO", "--json", "s1drv.00"});
  EXPECT_EQ(kind.status, 1);
  EXPECT_EQ(kind.out, "");
  EXPECT_EQ(kind.err.rfind("--kind=FOO : unknown trace kind \"FOO\"\nUsage : ", 0), 0u);

  // JSON is UTF-8 whatever the encoding asked for.
  EXPECT_EQ(run_ringview(dir, {"--json", "--encoding=utf-8", "s1drv.00"}).out,
            run_ringview(dir, {"--json", "--encoding=cp932", "s1drv.00"}).out);
}

// A sink of the engineer's own: entry metadata and the decoded lines are enough to print the
// listing again, byte for byte.
class ListingAgain final : public ringview::ListingSink {
 public:
  explicit ListingAgain(common::Output& out) : out_(out) {}
  void input_failed(std::string_view name, ringview::InputFailure failure) override {
    out_.printf("%.*s : %.*s\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(ringview::failure_text(failure).size()), ringview::failure_text(failure).data());
  }
  void power_on_started(std::uint64_t power_on) override { out_.put(power_on_line(static_cast<int>(power_on))); }
  void entry_listed(const ringview::ListedEntry& entry) override {
    out_.put(head_line(std::string(ringview::trace_kinds[entry.kind].label), entry.time_ms, entry.total_number,
                       static_cast<int>(entry.power_on)));
    for (std::string_view line : lines_.lines_of(entry)) {
      out_.put(line);
      out_.put('\n');
    }
    out_.put('\n');
  }
  void system_error() override { out_.put("System Error\n"); }

 private:
  common::Output& out_;
  ringview::BodyLines lines_;
};

TEST(ListingSink, AThirdSinkGetsEveryEntryAndItsDecodedLines) {
  test_support::TempDir dir;
  generate_traces(dir, "word-swapped");
  std::vector<std::string> files = dir.names();
  files.push_back("nothing.00");
  const common::Folder folder(dir.path());
  const std::string again = test_support::capture([&](common::Output& out) {
    ringview::Settings settings;
    ListingAgain sink(out);
    EXPECT_EQ(ringview::list_files(files, settings, folder, sink), 0);
  });
  const test_support::RunResult listing = run_ringview(dir, files);
  EXPECT_GT(again.size(), 10000u);
  EXPECT_EQ(again, listing.out);
}

}  // namespace
}  // namespace ringview_test
