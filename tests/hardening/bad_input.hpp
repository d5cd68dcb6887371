// The bad-input suite's common ground: damaged copies of generated dumps, and one run of a
// program on them in a fresh working folder that is checked for everything a damaged dump
// must never cause.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hardening {

// Files by name, as a folder holds them.
using Files = std::map<std::string, std::string>;

// An entry of the working folder that is no regular file: a FIFO, or a symbolic link to
// target (a name in the folder, "../NAME" for a file beside it, an absolute path, or nothing).
struct Planted {
  enum class Kind { fifo, symlink };
  std::string name;
  Kind kind;
  std::string target;  // symlinks only
};

// Beside every working folder lies this file, as a link in the folder reaches it; nothing may
// write it, and nothing may be made beside it (kOutsideNew).
inline constexpr const char* kOutsideFile = "../outside/victim";
inline constexpr const char* kOutsideNew = "../outside/new";

// One damaged input set and what the engineer must read about it.
struct BadInput {
  std::string name;
  Files files;                    // placed in the working folder ("sub/NAME" in a subfolder)
  std::vector<std::string> args;  // the command-line words after the program name
  std::string expect;             // text the output must hold; empty when surviving is all
  std::string stdin_text;
  std::vector<Planted> planted{};  // made in the working folder after the files
  // Files beside the working folder, which a planted link may lead to; they must hold their
  // bytes after the run, and nothing else may appear beside the working folder.
  Files outside{};
  // Every file of `files` must hold its bytes after the run (for programs that read only).
  bool files_unchanged = false;
  // A folder of the working folder that the program only reads: afterwards it holds exactly
  // the files and planted entries put there, nothing new.
  std::string read_only_folder{};
};

// Plants a symbolic link to target, or a FIFO, at name in the working folder.
void plant_link(BadInput& input, const std::string& name, const std::string& target);
void plant_fifo(BadInput& input, const std::string& name);

// Runs program on the input in a working folder of its own, inside a parent folder that must
// hold nothing else afterwards but kOutsideFile and the files of `outside`, untouched, and
// fails the current test on a signal, a run that had to be stopped, a sanitizer report, a
// missing expected text, or a changed dump (or any changed file, with files_unchanged).
void expect_survives(const std::string& program, const BadInput& input);

// The files that dumpgen COMMAND writes, read back; the generator runs once per command line.
const Files& generated(const std::vector<std::string>& command);

// Damage.
std::string cut(const std::string& bytes, std::uint64_t size);
std::string filled(std::uint64_t size, char byte);
std::string random_bytes(std::uint64_t size, std::uint32_t seed);
// The bytes with a 32-bit word written at offset, least significant byte first or last.
std::string with_word(std::string bytes, std::uint64_t offset, std::uint32_t value, bool least_first);

// The values every count, size and offset field is tried with.
inline constexpr std::uint32_t kFieldValues[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF};

// Names that must lead no program out of its folder, into the shell or past a name buffer.
std::vector<std::string> hostile_names(const std::string& stem);

// The input with the named files taken away.
BadInput without(const BadInput& good, const std::vector<std::string>& names, const std::string& expect);

// Adds to cases the whole-file damages of the file `name` taken from a good input set: empty,
// all zeros, all 0xFF, random bytes, and cut at every boundary given (inside the file) and one
// byte before it. The last boundary is the end of what the program reads: a file cut there is
// whole to the program, one cut a byte before it is not.
void add_file_damages(std::vector<BadInput>& cases, const BadInput& good, const std::string& name,
                      const std::vector<std::uint64_t>& boundaries, const std::string& expect_when_cut);

// Adds, for the input `name` of a good input set, the entries a hostile folder may hold in its
// place: a FIFO, and symbolic links to a copy beside the working folder, to the input dump
// other_input in the folder (holding the same bytes), to a FIFO, to a device, to a folder and
// to nothing. Every case must leave each file as it was. A link to a copy is read as the file
// itself (expect_read); every other entry is refused at once, as a missing file is
// (expect_refused).
void add_hostile_entries(std::vector<BadInput>& cases, const BadInput& good, const std::string& name,
                         const std::string& other_input, const std::string& expect_read,
                         const std::string& expect_refused);

// Adds a copy of the last case with `option` as its first argument ("NAME with OPTION").
void add_with_option(std::vector<BadInput>& cases, const std::string& option);

// Adds three copies of good with a link at every name of outputs: to a file outside the folder,
// to the input files in turn, and dangling. Each run must still print good.expect.
void add_links_at(std::vector<BadInput>& cases, const BadInput& good, const std::vector<std::string>& outputs);

// A copy of good with a FIFO at name, in place of the file there, if any.
BadInput with_fifo(const BadInput& good, const std::string& name, const std::string& expect);

}  // namespace hardening
