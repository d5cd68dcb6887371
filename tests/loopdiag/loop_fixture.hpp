// Dumps of the back-end error area built from given counters, and runs of both programs on them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/byte_order.hpp"
#include "loopdiag/model.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/loop_area.hpp"

namespace loop_test {

inline constexpr int kCtl = -1;  // the CTL block in place of an HDU code

// One counter block of the area, its HDU named by hdu_code (or kCtl).
struct Count {
  int ctl;
  int path;
  int loop;
  int hdu;
  gen::LoopCounters counts;
  int kind = gen::kEvacuation;
};

// Record position of hdu_code on the path of the model, or the CTL block for kCtl.
int block_of(const loopdiag::Model& model, int path, int hdu);

gen::LoopArea area_with(const loopdiag::Model& model, const std::vector<Count>& counts);

// Writes the area as a dump file named `name`, at the default offset.
void put_dump(const test_support::TempDir& dir, const std::string& name, const gen::LoopArea& area,
              common::Storage storage);
std::string text_of(const gen::Bytes& bytes);

// Writes the generator's sample dumps into dir: "dumpgen loops DIR" and sample_args after it.
void write_sample(const test_support::TempDir& dir, const std::vector<std::string>& sample_args);

test_support::RunResult run(const std::string& program, const std::vector<std::string>& args,
                            const test_support::TempDir& dir);

// The lines of text, each without its line end.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace loop_test
