// packjoin on damaged archives, hostile archive and member names, odd answers, links and FIFOs
// at its names, a closed standard output and signals part way: the archiver and the join must
// keep every file inside the working folder, leave the inputs as they were, and never leave a
// partial joined file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/hardening/bad_input.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/lha_archive.hpp"

namespace hardening {
namespace {

// Any bytes serve as the dump that the pieces are cut from; this header is small and fixed.
const std::string kPieceSource = SUITE_SOURCE_DIR "/tests/hardening/bad_input.hpp";

BadInput archives() { return {"intact archives", generated({"archives", "DUMP", "3", kPieceSource}), {}, "", ""}; }

std::string archive_of(const std::string& member, const std::string& data) {
  const gen::Bytes bytes = gen::lha_archive({{member, gen::Bytes(data.begin(), data.end())}});
  return std::string(bytes.begin(), bytes.end());
}

// A piece, or a symbolic link when `link` is given: what an archive from a Unix host can hold.
struct Member {
  std::string name;
  std::string data;
  std::string link = {};
};

std::string unix_archive(const std::vector<Member>& members) {
  std::vector<gen::ArchiveMember> list;
  for (const Member& m : members) list.push_back({m.name, gen::Bytes(m.data.begin(), m.data.end()), m.link});
  const gen::Bytes bytes = gen::lha_archive(list, gen::HeaderLevel::two);
  return std::string(bytes.begin(), bytes.end());
}

const std::string kPiece = "one piece of the dump\n";
const std::string kDump = "a web dump the engineer took\n";
const std::string kMakeX = test_support::cp932("make file：x.DMP\n");

// x01.lzh with the piece x01.DMP, and a dump in the folder that nothing may touch.
BadInput one_piece(const std::string& name, const std::string& expect) {
  return {name, {{"x01.lzh", unix_archive({{"x01.DMP", kPiece}})}, {"CACHE00.DMP", kDump}}, {}, expect, ""};
}

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("packjoin", bad);
}

TEST(PackjoinBadInput, DamagedArchives) {
  const BadInput good = archives();
  std::vector<BadInput> cases;
  for (const char* name : {"DUMP01.lzh", "DUMP02.lzh"}) {
    const std::string& bytes = good.files.at(name);
    const std::uint64_t header = static_cast<std::uint8_t>(bytes[0]) + 2u;
    add_file_damages(cases, good, name, {1, 2, header, bytes.size() - 1, bytes.size()}, "");
  }
  run_all(cases);
}

TEST(PackjoinBadInput, HostileArchiveAndMemberNames) {
  const BadInput good = archives();
  std::vector<BadInput> cases;
  // A folder name holds no "/": the shell would have to climb out by itself.
  for (const char* archive : {"a;cd ..;touch escaped;01.lzh", "$(cd ..;touch escaped)01.lzh", "`cd ..;touch e`01.lzh",
                              "-rf01.lzh", "--help01.lzh", "a b01.lzh", "..01.lzh"}) {
    BadInput bad = good;
    bad.name = std::string("archive ") + archive;
    bad.files[archive] = good.files.at("DUMP01.lzh");
    cases.push_back(bad);
  }
  BadInput long_name = good;
  long_name.name = "archive of 200 characters";
  long_name.files[std::string(194, 'x') + "01.lzh"] = good.files.at("DUMP01.lzh");
  cases.push_back(long_name);
  for (const char* member : {"../escaped.dmp", "../../escaped.dmp", "sub/../../escaped.dmp", "/proc/self/escaped",
                             "..\\escaped.dmp", "x01.dmp;touch ../escaped"}) {
    BadInput bad{std::string("member ") + member, {{"x01.lzh", archive_of(member, "piece")}}, {}, "", ""};
    cases.push_back(bad);
  }
  run_all(cases);
}

TEST(PackjoinBadInput, ListingsAndAnswers) {
  const BadInput good = archives();
  std::vector<BadInput> cases;
  BadInput none{"no archive", {{"DUMP01.DMP", "piece"}}, {}, "No such lha files\n", ""};
  cases.push_back(none);
  BadInput many{"256 archives", {}, {}, "lha files over 256\n", ""};
  for (int i = 0; i < 256; ++i) many.files["a" + std::to_string(i) + ".lzh"] = "";
  cases.push_back(many);
  for (const std::string& answer : {std::string(), std::string("n\n"), std::string("\n"), std::string("yes-but-no"),
                                    std::string(300, 'y')}) {
    BadInput bad = good;
    bad.name = "answer \"" + answer.substr(0, 12) + "\"";
    bad.args = {"target"};
    bad.stdin_text = answer;
    cases.push_back(bad);
  }
  for (const std::string& target : {std::string("a;touch ../escaped"), std::string("$(touch ../escaped)"),
                                    std::string(200, 'd'), std::string("DUMP01.lzh")}) {
    BadInput bad = good;
    bad.name = "target folder " + target.substr(0, 24);
    bad.args = {target};
    bad.stdin_text = "y\n";
    cases.push_back(bad);
  }
  run_all(cases);
}

// Links and FIFOs that an archive or an earlier hand planted at the names packjoin writes or
// reads; none may lead a write outside the folder or over a dump, nor hold the run.
TEST(PackjoinBadInput, LinksAndFifosAtItsNames) {
  std::vector<BadInput> cases;
  for (const char* name : {"x.DMP", "~LHA_LIST", "~TMP_FILE"}) {
    for (const char* target : {kOutsideFile, kOutsideNew, "CACHE00.DMP"}) {
      BadInput bad = one_piece(std::string("link ") + name + " -> " + target, kMakeX);
      plant_link(bad, name, target);
      cases.push_back(bad);
    }
    BadInput planted{std::string("archive plants the link ") + name,
                     {{"x01.lzh", unix_archive({{name, "", "CACHE00.DMP"}, {"x01.DMP", kPiece}})}, {"CACHE00.DMP", kDump}},
                     {},
                     std::string("x01.lzh : ") + name + " left out: not a regular file\n",
                     ""};
    cases.push_back(planted);
    BadInput fifo = one_piece(std::string("FIFO at ") + name, kMakeX);
    plant_fifo(fifo, name);
    cases.push_back(fifo);
  }
  BadInput fifo_archive = one_piece("FIFO at an archive name", "x02.lzh : not unpacked: not a regular file\n");
  plant_fifo(fifo_archive, "x02.lzh");
  cases.push_back(fifo_archive);
  BadInput fifo_piece = one_piece("FIFO at a piece name", "cannot open x02.dmp\n");
  plant_fifo(fifo_piece, "x02.DMP");
  cases.push_back(fifo_piece);
  BadInput fifo_target = one_piece("FIFO at the target folder", "Failed to make directory \"t\"; File exists\n");
  plant_fifo(fifo_target, "t");
  fifo_target.args = {"t"};
  cases.push_back(fifo_target);
  run_all(cases);
}

TEST(PackjoinBadInput, LinksThatLeadOutOfTheFolder) {
  std::vector<BadInput> cases;
  // A link to ".." planted by one archive, followed by a member of the next.
  cases.push_back({"folder link planted by an earlier archive",
                   {{"a.lzh", unix_archive({{"d", "", ".."}})}, {"b.lzh", unix_archive({{"d/escaped", kPiece}})}},
                   {},
                   "a.lzh : d left out: not a regular file\n",
                   ""});
  BadInput in_folder{"folder link in the folder",
                     {{"b.lzh", unix_archive({{"d/new", kPiece}})}},
                     {},
                     "b.lzh : d left out: something of that name is in the way\n",
                     ""};
  plant_link(in_folder, "d", "../outside");
  cases.push_back(in_folder);
  cases.push_back({"member named like an archive still to come",
                   {{"a.lzh", unix_archive({{"b.lzh", kPiece}})}, {"b.lzh", unix_archive({{"b.dat", kPiece}})}},
                   {},
                   "a.lzh : b.lzh left out: an archive of this run has that name\n",
                   ""});
  run_all(cases);
}

// A piece that is the joined file itself would be appended to itself until the disk is full.
TEST(PackjoinBadInput, PiecesLinkedToTheJoinedFile) {
  std::vector<BadInput> cases;
  BadInput older = one_piece("piece linked to the older joined file", "x02.DMP : not joined: it is the joined file\n");
  older.files["x.DMP"] = "an older joined file";
  plant_link(older, "x02.DMP", "x.DMP");
  cases.push_back(older);
  BadInput dangling = one_piece("piece linked to the joined name, no joined file yet", "cannot open x02.dmp\n");
  plant_link(dangling, "x02.DMP", "x.DMP");
  cases.push_back(dangling);
  cases.push_back({"archive plants a piece linked to the joined file",
                   {{"x01.lzh", unix_archive({{"x01.DMP", kPiece}, {"x02.DMP", "", "x.DMP"}})}},
                   {},
                   "x01.lzh : x02.DMP left out: not a regular file\n",
                   ""});
  run_all(cases);
}

// The new joined file, unnamed until it is whole, can still be reached as /proc/self/fd/N.
TEST(PackjoinBadInput, APieceLinkedToTheJoinedFileBeingWritten) {
  // Larger than the output buffer, so that what is appended reaches the file and could be read
  // back; the size limit only stops a run that would otherwise fill the disk.
  const std::string piece = random_bytes(200000, 7);
  rlimit old_limit;
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  const rlimit limit{std::uint64_t{64} << 20, old_limit.rlim_max};
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  for (int fd = 3; fd <= 15; ++fd) {
    SCOPED_TRACE("x02.DMP -> /proc/self/fd/" + std::to_string(fd));
    const test_support::TempDir dir;
    dir.write("x01.lzh", unix_archive({{"x01.DMP", piece}}));
    ASSERT_EQ(::symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), dir.file("x02.DMP").c_str()), 0);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto run = test_support::run_program(test_support::program_path("packjoin"), {}, dir.path(), "", 30);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_LE(run.status, 1) << run.err;
    // Another descriptor may be some other regular file, the piece listing for one: appending
    // it is harmless. A joined file appended to itself would grow to the limit and never be
    // put in place.
    const bool placed = dir.exists("x.DMP");
    EXPECT_TRUE(placed) << "the joined file was appended to itself";
    if (placed) {
      EXPECT_EQ(dir.read("x.DMP").compare(0, piece.size(), piece), 0) << "the joined file starts with the piece";
    }
  }
  ::signal(SIGXFSZ, old_handler);
}

TEST(PackjoinBadInput, ArchivesWhoseNamesDifferOnlyInLetterCase) {
  run_all({{"A01.lzh and a01.lzh",
            {{"A01.lzh", unix_archive({{"A01.DMP", "upper"}})}, {"a01.lzh", unix_archive({{"a02.DMP", "lower"}})}},
            {},
            "a01.lzh : not unpacked: differs only in letter case from A01.lzh\n",
            ""}});
}

namespace {

// packjoin started in folder with its standard output on a pipe that the test reads, and its
// standard error in a file.
class StartedRun {
 public:
  StartedRun(const std::string& folder, bool ignore_sigpipe) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const int err = ::open(err_path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL);
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      const std::string program = test_support::program_path("packjoin");
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~StartedRun() { close_output(); }

  pid_t pid() const { return pid_; }
  // Reads standard output up to the end of its first line.
  void read_a_line() {
    char c = 0;
    while (::read(out_, &c, 1) == 1 && c != '\n') {
    }
  }
  void close_output() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }
  // Reads standard output to its end, then waits: the exit status, or 128 + the signal that
  // ended the run.
  int wait() {
    char chunk[4096];
    while (out_ >= 0 && ::read(out_, chunk, sizeof chunk) > 0) {
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        ADD_FAILURE() << "packjoin did not end";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string err() const {
    std::ifstream file(err_path());
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  std::string err_path() const { return logs_.file("err"); }
  test_support::TempDir logs_;
  pid_t pid_ = -1;
  int out_ = -1;
};

// What a run that ended early may leave: the inputs unchanged, the joined file whole or
// absent, the pieces unpacked so far, and the listing of a join it was stopped in; never a
// staging folder or a temporary file.
void expect_clean_end(const test_support::TempDir& dir, const Files& inputs, const std::string& joined,
                      const std::string& whole, const std::vector<std::string>& pieces) {
  for (const auto& [name, bytes] : inputs) EXPECT_TRUE(dir.read(name) == bytes) << name << " was changed";
  EXPECT_TRUE(!dir.exists(joined) || dir.read(joined) == whole) << "a partial joined file";
  std::vector<std::string> may_stay = pieces;
  may_stay.push_back(joined);
  may_stay.push_back("~TMP_FILE");
  may_stay.push_back("~LHA_LIST");
  for (const auto& [name, bytes] : inputs) may_stay.push_back(name);
  for (const std::string& name : dir.names()) {
    EXPECT_NE(std::find(may_stay.begin(), may_stay.end(), name), may_stay.end()) << name << " was left behind";
  }
}

}  // namespace

// `packjoin | head -1`: however the run ends, the joined file is whole or absent.
TEST(PackjoinBadInput, AClosedStandardOutputLeavesNoPartialJoinedFile) {
  const BadInput good = archives();
  std::ifstream source(kPieceSource, std::ios::binary);
  const std::string whole(std::istreambuf_iterator<char>(source), {});
  for (const bool ignore_sigpipe : {false, true}) {
    SCOPED_TRACE(ignore_sigpipe ? "SIGPIPE ignored" : "SIGPIPE ends the run");
    const test_support::TempDir dir;
    for (const auto& [name, bytes] : good.files) dir.write(name, bytes);
    StartedRun run(dir.path(), ignore_sigpipe);
    run.read_a_line();
    run.close_output();
    const int status = run.wait();
    if (ignore_sigpipe) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(run.err(), "standard output : write error\n");
      EXPECT_TRUE(dir.read("dump.DMP") == whole) << "the run goes on and joins every piece";
    } else {
      EXPECT_EQ(status, 128 + SIGPIPE);
    }
    expect_clean_end(dir, good.files, "dump.DMP", whole, {"dump01.dmp", "dump02.dmp", "dump03.dmp"});
  }
}

// Ctrl-C or kill at any moment, while the archiver works or while the pieces are joined.
TEST(PackjoinBadInput, ARunStoppedBySignalLeavesNoPartialFile) {
  const std::string whole = random_bytes(12 << 20, 11);
  Files inputs;
  const std::size_t piece = whole.size() / 3;
  for (int n = 0; n < 3; ++n) {
    const std::string name = "big0" + std::to_string(n + 1);
    inputs[name + ".lzh"] = unix_archive({{name + ".DMP", whole.substr(n * piece, piece)}});
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const int delay_ms : {0, 2, 5, 10, 20, 40, 80}) {
      SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(delay_ms) + " ms");
      const test_support::TempDir dir;
      for (const auto& [name, bytes] : inputs) dir.write(name, bytes);
      StartedRun run(dir.path(), false);
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      ::kill(run.pid(), signal);
      const int status = run.wait();
      EXPECT_TRUE(status == 0 || status == 128 + signal) << status;
      expect_clean_end(dir, inputs, "big.DMP", whole, {"big01.DMP", "big02.DMP", "big03.DMP"});
    }
  }
}

}  // namespace
}  // namespace hardening
