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

// One damaged input set and what the engineer must read about it.
struct BadInput {
  std::string name;
  Files files;                    // placed in the working folder
  std::vector<std::string> args;  // the command-line words after the program name
  std::string expect;             // text the output must hold; empty when surviving is all
  std::string stdin_text;
  Files links = {};                     // symbolic links placed in the working folder: name, target
  std::vector<std::string> fifos = {};  // FIFOs placed in the working folder
  std::vector<std::string> kept = {};   // files besides the dumps that must keep their bytes
};

// A file beside the working folder, as a link in it reaches it. Nothing may write there.
inline constexpr const char* kOutsideFile = "../outside/victim";
// A name beside the working folder that nothing may create.
inline constexpr const char* kOutsideNew = "../outside/new";

// Runs program on the input in a working folder of its own, inside a parent folder that must
// hold nothing else afterwards but the untouched folder of kOutsideFile, and fails the current
// test on a signal, a run that had to be stopped, a sanitizer report, a missing expected text,
// or a changed input: every file of a dump's name (common::is_dump_name) and every kept file
// must hold its bytes still.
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

// Adds a copy of the last case with `option` as its first argument ("NAME with OPTION").
void add_with_option(std::vector<BadInput>& cases, const std::string& option);

}  // namespace hardening
