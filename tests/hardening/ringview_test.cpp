// ringview on damaged trace dump files: every decoded kind and a hex-dump kind, cut at the
// header and entry boundaries, with hostile header fields, names and options.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/hardening/bad_input.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace hardening {
namespace {

// Builds ringview inputs as BadInput cases, each holding files, arguments and the text to expect,
// and passes them through run_all to expect_survives. Cases start as a copy of an intact generated
// trace file and then change its bytes, name or arguments. The last test leaves this path: it
// makes FIFOs, links and folders on disk itself and runs the program directly.
constexpr std::uint64_t kHeaderSize = 16;

// One file of each decoder, as the generator writes them (word-swapped storage).
const char* const kTraceFiles[] = {"s1host.00", "s1module.00", "s1job.00", "s1ssb.00", "s1err.00",
                                   "s1fail.01", "s1drv.00",    "s1fcmodu.01", "s1share.00"};

// Walks from the highest address down, so the byte at offset ends up least significant: 20 00 00
// 00 gives 0x20. The four bytes from offset on must exist.
std::uint32_t stored_word(const std::string& bytes, std::uint64_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

// The file is also the only argument, so tests that add an option put it in front or replace the
// whole list.
BadInput good_input(const std::string& name) {
  return {"intact " + name, {{name, generated({"traces"}).at(name)}}, {name}, "", ""};
}

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("ringview", bad);
}

TEST(RingviewBadInput, DamagedFilesOfEveryDecoder) {
  std::vector<BadInput> cases;
  for (const char* name : kTraceFiles) {
    const BadInput good = good_input(name);
    const std::string& bytes = good.files.at(name);
    const std::uint64_t entry_size = stored_word(bytes, 8);
    // The cut points come from the intact header: with an entry size of 32 they are 16, 48, 80 and
    // the full length.
    add_file_damages(cases, good, name, {kHeaderSize, kHeaderSize + entry_size, kHeaderSize + 2 * entry_size, bytes.size()},
                     std::string(name) + " : read error\n");
    // The last damage read as hex dumps and as JSON Lines too.
    add_with_option(cases, "-c");
    add_with_option(cases, "--json");
    // The copied case still expects the plain text message, which JSON output words as a failure
    // record. An empty expectation names no text and stays empty.
    if (!cases.back().expect.empty()) {
      cases.back().expect = "{\"type\":\"failure\",\"file\":\"" + std::string(name) + "\",\"message\":\"read error\"}\n";
    }
  }
  run_all(cases);
}

TEST(RingviewBadInput, HeaderFieldsAtTheirLimits) {
  struct Field {
    const char* what;
    std::uint64_t offset;
  };
  const Field fields[] = {{"oldest_entry_address", 0}, {"entry_count", 4}, {"entry_size", 8}, {"header_spare", 12}};
  std::vector<BadInput> cases;
  for (const char* name : {"s1err.00", "s1fail.01", "s1host.00"}) {
    const BadInput good = good_input(name);
    for (const Field& field : fields) {
      for (const std::uint32_t value : kFieldValues) {
        // Starts from the intact input again, so a case differs in one header field only.
        BadInput bad = good;
        bad.name = std::string(name) + " " + field.what + " " + std::to_string(value);
        // The final true stores the value least significant byte first, the order that stored_word
        // reads.
        bad.files[name] = with_word(good.files.at(name), field.offset, value, true);
        if (field.offset == 4 && value == 0) bad.expect = std::string(name) + " : NO trace\n";
        if (field.offset == 4 && value >= 0x7FFFFFFF) bad.expect = std::string(name) + " : read error\n";
        // Only the file name prefix is expected here, which leaves the wording of the message
        // open.
        if (field.offset == 8 && value >= 0x7FFFFFFF) bad.expect = std::string(name) + " : ";
        // The list takes a copy, so the changes for -e below do not reach this case.
        cases.push_back(bad);
        // Big-endian storage reads the same bytes as other values.
        bad.name += " with -e";
        bad.args.insert(bad.args.begin(), "-e");
        // The expectations above hold for one byte order only: 0x7FFFFFFF is stored as FF FF FF
        // 7F, which reads as 0xFFFFFF7F in the other.
        bad.expect.clear();
        cases.push_back(bad);
      }
    }
  }
  run_all(cases);
}

TEST(RingviewBadInput, HostileNamesAndOptions) {
  std::vector<BadInput> cases;
  const BadInput good = good_input("s1host.00");
  for (const std::string& name : hostile_names("s1host.00")) {
    BadInput bad = good;
    bad.name = "argument " + name;
    // The intact file follows the hostile name, so the run also has a good input to go on to.
    bad.args = {name, "s1host.00"};
    bad.expect = name + " : ";
    cases.push_back(bad);
    bad.name += " with --json";
    bad.args.insert(bad.args.begin(), "--json");
    bad.expect.clear();
    cases.push_back(bad);
  }
  // The numbers sit at or past integer limits: 0xFFFFFFFF is the largest 32-bit value, 4294967296
  // is one more, and twenty nines exceed 64 bits. No text is expected for these options.
  for (const char* option : {"-p0xFFFFFFFF", "-p4294967296", "-p99999999999999999999", "-p-0x7FFFFFFF", "-p--",
                             "-", "-pz", "-p0-0xFFFFFFFFFF", "--from=-1", "--to=99999999999999999999", "--kind=,,",
                             "--kind=HCMDTRC,", "--encoding=", "--json=", "--from=0x", "--help=x"}) {
    BadInput bad = good;
    bad.name = std::string("option ") + option;
    bad.args = {option, "s1host.00"};
    cases.push_back(bad);
  }
  BadInput many = good;
  many.name = "65 inputs";
  many.args.assign(65, "s1host.00");
  many.expect = "s1host.00 : ";
  cases.push_back(many);
  run_all(cases);
}

// Names that are no regular file: a FIFO (nobody writes to it), a link to a FIFO, a device
// and a folder. Each is a read error at once; the good ring is still listed.
TEST(RingviewBadInput, InputsThatAreNoRegularFiles) {
  // The run gets a subfolder, so that a file written one level up shows in the listing of parent
  // at the end.
  const test_support::TempDir parent;
  const std::string work = parent.file("work");
  ASSERT_EQ(::mkdir(work.c_str(), 0755), 0);
  const std::string good = generated({"traces"}).at("s1host.00");
  {
    std::ofstream file(work + "/s1host.00", std::ios::binary);
    file.write(good.data(), static_cast<std::streamsize>(good.size()));
  }
  ASSERT_EQ(::mkfifo((work + "/s1err.00").c_str(), 0644), 0);
  // The target is relative to the link's own folder, so this leads to the FIFO made above.
  ASSERT_EQ(::symlink("s1err.00", (work + "/s1fail.01").c_str()), 0);
  // /dev/zero never reaches an end, so reading it to the end would not finish.
  ASSERT_EQ(::symlink("/dev/zero", (work + "/s1drv.00").c_str()), 0);
  ASSERT_EQ(::mkdir((work + "/s1job.00").c_str(), 0755), 0);
  const std::vector<std::string> odd = {"s1err.00", "s1fail.01", "s1drv.00", "s1job.00", "S1ERR.00"};
  for (const char* option : {"-c", "-t"}) {
    std::vector<std::string> args = {option};
    args.insert(args.end(), odd.begin(), odd.end());
    // The good file comes last: its listing shows that the odd names before it did not end the
    // run.
    args.push_back("s1host.00");
    const test_support::RunResult run =
        test_support::run_program(test_support::program_path("ringview"), args, work, "", 30);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (const std::string& name : odd) expected += name + " : read error\n";
    // Compares only the start of the output: the read errors come first, in argument order and
    // with each name spelled as given.
    EXPECT_EQ(run.out.substr(0, expected.size()), expected);
    EXPECT_NE(run.out.find("P/S ON START"), std::string::npos) << "the good ring was not listed";
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(parent.names(), std::vector<std::string>{"work"});
}

}  // namespace
}  // namespace hardening
