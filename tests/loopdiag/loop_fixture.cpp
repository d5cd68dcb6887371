/*
 * Turns lists of counter blocks into an error area, stores it as a dump in a temporary folder and
 * runs a program on that folder. A test calls area_with, then put_dump, then run with the same
 * TempDir; write_sample takes the place of the first two when the generator's own dumps are
 * wanted. The captured text can then be split with lines_of.
 */
#include "tests/loopdiag/loop_fixture.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/gen/registry.hpp"

namespace loop_test {

int block_of(const loopdiag::Model& model, int path, int hdu) {
  if (hdu == kCtl) return gen::kCtlBlock;
  const auto& list = model.hdu_list[static_cast<std::size_t>(path)];
  // An HDU's block number is its index in the path's list, so the same code can have another block
  // under another model.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == hdu) return static_cast<int>(i);
  }
  ADD_FAILURE() << "HDU code " << hdu << " is not on path " << path;
  return 0;
}

gen::LoopArea area_with(const loopdiag::Model& model, const std::vector<Count>& counts) {
  gen::LoopArea area;
  for (const Count& c : counts) {
    area.counters({c.kind, c.ctl, c.path, c.loop}, block_of(model, c.path, c.hdu), c.counts);
  }
  return area;
}

std::string text_of(const gen::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void put_dump(const test_support::TempDir& dir, const std::string& name, const gen::LoopArea& area,
              common::Storage storage) {
  dir.write(name, text_of(gen::loop_dump_file(area, storage)));
}

void write_sample(const test_support::TempDir& dir, const std::vector<std::string>& sample_args) {
  std::vector<std::string> words = {"dumpgen", "loops", dir.path()};
  words.insert(words.end(), sample_args.begin(), sample_args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change until the call has returned.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  ASSERT_EQ(gen::run_command_line(static_cast<int>(words.size()), argv.data()), 0);
}

test_support::RunResult run(const std::string& program, const std::vector<std::string>& args,
                            const test_support::TempDir& dir) {
  return test_support::run_program(test_support::program_path(program), args, dir.path());
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace loop_test
