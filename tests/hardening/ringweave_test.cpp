// ringweave on damaged early trace files of both generations: cut at the prefix, header and
// slot boundaries, header fields at their limits, hostile input and -o names, and links and
// FIFOs planted at them.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

// Runs ringweave on early trace files of two generations, which differ in generator command,
// options, byte order and the place of the ring. The Generation table holds these differences, so
// the damage and header tests run the same code for both, while the tests of names, options, links
// and FIFOs use the first generation alone. Cases start from good_input, are altered, and go
// through run_all to expect_survives.
constexpr std::uint64_t kHeaderSize = 16;
constexpr std::uint64_t kDumpPrefixSize = 10;  // second-generation ".00" files only

struct Generation {
  const char* name;
  // Arguments for the generator, not for ringweave.
  std::vector<std::string> command;
  std::vector<std::string> options;
  // Byte order of the header words. Reading them and patching them both use it, so a wrong value
  // would misplace the cuts and store other numbers than intended.
  bool least_first;
  // Offset of the first slot, just past the ring header: 16 for the first generation, 10 + 16 = 26
  // for the second. The header itself starts kHeaderSize before it.
  std::uint64_t ring_base;
};

const Generation kGenerations[] = {
    {"first", {"early", "first"}, {}, true, kHeaderSize},
    {"second", {"early", "second"}, {"-qz220"}, false, kDumpPrefixSize + kHeaderSize},
};

// Both generations are looked up under these names, so the generator has to write each of them for
// both.
const char* const kTraceFiles[] = {"c0-hcmd.00", "c0-int.00", "c0-modu.00", "c0-job.00",
                                   "c0-err.00",  "c0-fail.00", "c0-dcmd.00"};

// The most significant byte is taken first in either order; only the index changes. Bytes 00 00 00
// 20 give 0x20 when least_first is false and 0x20000000 when it is true.
std::uint32_t word_at(const std::string& bytes, std::uint64_t offset, bool least_first) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[offset + (least_first ? 3 - i : i)]);
    value = value << 8 | byte;
  }
  return value;
}

BadInput good_input(const Generation& generation, const std::string& name) {
  BadInput good{std::string(generation.name) + " " + name, {{name, generated(generation.command).at(name)}},
                generation.options, "", ""};
  // The name goes after the generation's options, giving -qz220 and then the file for the second
  // generation.
  good.args.push_back(name);
  return good;
}

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("ringweave", bad);
}

TEST(RingweaveBadInput, DamagedFilesOfEveryDecoder) {
  for (const Generation& generation : kGenerations) {
    std::vector<BadInput> cases;
    for (const char* name : kTraceFiles) {
      const BadInput good = good_input(generation, name);
      const std::string& bytes = good.files.at(name);
      // Start of the ring header: 0 in the first generation, 10 in the second, after the dump
      // prefix.
      const std::uint64_t header = generation.ring_base - kHeaderSize;
      // Slot size and count are read from the intact file, so the cuts below fall on its real slot
      // boundaries.
      const std::uint64_t size = word_at(bytes, header + 8, generation.least_first);
      const std::uint64_t count = word_at(bytes, header + 4, generation.least_first);
      // Every slot is read once, so a ring cut anywhere names its file.
      add_file_damages(cases, good, name,
                       {header, generation.ring_base, generation.ring_base + size, generation.ring_base + 2 * size,
                        generation.ring_base + count * size},
                       std::string(name) + " : read error\n");
      add_with_option(cases, "-c");
    }
    // Runs one generation before the next is built, so the file copies of only one are held at a
    // time.
    run_all(cases);
  }
}

TEST(RingweaveBadInput, HeaderFieldsAtTheirLimits) {
  struct Field {
    const char* what;
    std::uint64_t offset;
  };
  const Field fields[] = {{"oldest_entry_address", 0}, {"entry_count", 4}, {"entry_size", 8}, {"write_position", 12}};
  for (const Generation& generation : kGenerations) {
    std::vector<BadInput> cases;
    for (const char* name : {"c0-err.00", "c0-fail.00", "c0-hcmd.00"}) {
      const BadInput good = good_input(generation, name);
      for (const Field& field : fields) {
        for (const std::uint32_t value : kFieldValues) {
          BadInput bad = good;
          bad.name = std::string(generation.name) + " " + name + " " + field.what + " " + std::to_string(value);
          // Field offsets count from the ring header, so entry_size of the second generation lies
          // at 26 - 16 + 8 = 18 in the file.
          bad.files[name] = with_word(good.files.at(name), generation.ring_base - kHeaderSize + field.offset, value,
                                      generation.least_first);
          // The expectation stays empty for every value, so these cases ask for no particular
          // message.
          cases.push_back(bad);
        }
      }
    }
    run_all(cases);
  }
}

TEST(RingweaveBadInput, HostileNamesAndOptions) {
  // The first generation has no options of its own, so the cases below can replace the whole
  // argument list without losing one.
  const BadInput good = good_input(kGenerations[0], "c0-err.00");
  std::vector<BadInput> cases;
  for (const std::string& name : hostile_names("c0-err.00")) {
    BadInput input = good;
    input.name = "input " + name;
    input.args = {name, "c0-err.00"};
    input.expect = name + " : ";
    cases.push_back(input);
    // The same name is tried as the report to write. No text is expected, since some of these
    // names may be usable.
    BadInput report = good;
    report.name = "-o " + name;
    report.args = {"-o", name, "c0-err.00"};
    cases.push_back(report);
  }
  for (const char* option : {"-p0xFFFFFFFF", "-p4294967296", "-p99999999999999999999", "-p--", "-pz", "-q", "-qz2200",
                             "-", "-o"}) {
    BadInput bad = good;
    bad.name = std::string("option ") + option;
    // The option comes after the input, so a bare -o ends the line with no name behind it.
    bad.args = {"c0-err.00", option};
    cases.push_back(bad);
  }
  BadInput many = good;
  many.name = "33 inputs";
  many.args.assign(33, "c0-err.00");
  cases.push_back(many);
  run_all(cases);
}

// A link or a FIFO at the -o name is replaced, never written through; a link on the way to it
// is refused; a FIFO named as an input is refused at once; the inputs keep their bytes.
TEST(RingweaveBadInput, LinksAndFifosAtTheReportAndTheInputs) {
  const BadInput good = good_input(kGenerations[0], "c0-err.00");
  std::vector<BadInput> cases;
  // Builds a case from the intact input, so c0-err.00 is there beside whatever is planted. The
  // links map a name in the folder to its target.
  const auto add = [&](const std::string& name, const std::vector<std::string>& args, const std::string& expect,
                       const std::map<std::string, std::string>& links, const std::vector<std::string>& fifos) {
    BadInput bad = good;
    bad.name = name;
    bad.args = args;
    bad.expect = expect;
    for (const auto& [at, target] : links) plant_link(bad, at, target);
    for (const std::string& at : fifos) plant_fifo(bad, at);
    // Asks for the input bytes to be compared after the run, which matters most where the -o name
    // is a link to the input itself.
    bad.files_unchanged = true;
    cases.push_back(bad);
  };
  const std::vector<std::string> report = {"-o", "result.txt", "c0-err.00"};
  const std::vector<std::string> json_report = {"-o", "result.txt", "c0-err.00", "--json"};
  const std::string outside_file = kOutsideFile;
  // The last target is the file being read: writing through that link would overwrite the run's
  // own input.
  for (const std::string& target : {outside_file, std::string(kOutsideNew), std::string("c0-err.00")}) {
    add("-o at a link to " + target, report, "", {{"result.txt", target}}, {});
    add("--json -o at a link to " + target, json_report, "", {{"result.txt", target}}, {});
  }
  add("-o at a FIFO", report, "", {}, {"result.txt"});
  // Here the link is a folder on the way to the report, so replacing the last name of the path
  // would still write outside.
  add("-o through a folder link", {"-o", "sub/result.txt", "c0-err.00"},
      "sub/result.txt : output file must lie in the working folder", {{"sub", "../outside"}}, {});
  // The FIFO is named before the good file and has no writer, so an open that waits for one would
  // hold the run.
  add("a FIFO named as an input", {"c0-err.01", "c0-err.00"}, "c0-err.01 : File open error", {}, {"c0-err.01"});
  add("an input linked to a file outside", {"c0-err.02", "c0-err.00"}, "c0-err.02 : ", {{"c0-err.02", outside_file}},
      {});
  run_all(cases);
}

}  // namespace
}  // namespace hardening
