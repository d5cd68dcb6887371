/*
 * Carries a program from its command line to its exit status. main_entry wraps the process's
 * streams and arguments, then either answers the help or version option itself or passes on to
 * run_program. Both paths end in settle_output, so an unwritable standard output changes the
 * status in either case. take_long_options stands apart: it edits the argument list in place, for
 * a caller to use before parsing the rest.
 */
#include "common/program.hpp"

#include <unistd.h>

#include <algorithm>

namespace common {

std::string_view suite_version() { return SUITE_VERSION; }

void file_message(Output& out, std::string_view name, std::string_view text) {
  out.put(name);
  out.put(" : ");
  out.put(text);
  out.put('\n');
}

namespace {

// What a run leaves on standard output must all be written, or the engineer hears of it.
int settle_output(const Program& program, Streams& io, int status) {
  // A failed flush overrides even a nonzero status from the run.
  if (io.out.flush()) return status;
  io.err.put(kOutputWriteError);
  io.err.flush();
  return program.failed_output_status;
}

// The first "--help" or "--version" of the command line, or null.
const std::string* front_option(const Arguments& args) {
  const auto found = std::find_if(args.begin() + 1, args.end(),
                                  [](const std::string& word) { return word == "--help" || word == "--version"; });
  return found == args.end() ? nullptr : &*found;
}

}  // namespace

int run_program(const Program& program, const Arguments& args, Streams& io, const Folder& folder) {
  return settle_output(program, io, program.run(args, io, folder));
}

int main_entry(const Program& program, int argc, char** argv) {
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  Streams io{stdin, out, err};
  Arguments args(argv, argv + argc);
  // argc may be 0, and front_option starts at args.begin() + 1, which needs at least one word.
  if (args.empty()) args.emplace_back(program.name);

  if (const std::string* option = front_option(args)) {
    out.set_encoding(default_encoding());
    if (*option == "--help") {
      out.put(program.help);
    } else {
      out.put(program.name);
      out.put(" (dumpsuite) ");
      out.put(suite_version());
      out.put('\n');
    }
    return settle_output(program, io, 0);
  }
  return run_program(program, args, io, Folder::current());
}

std::vector<LongOption> take_long_options(Arguments& args, std::span<const std::string_view> names) {
  std::vector<LongOption> taken;
  if (args.empty()) return taken;
  const auto is_ours = [&](const std::string& word) {
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) return false;
    const std::string_view name = std::string_view(word).substr(0, word.find('='));
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // The kept words are compacted in place: for {"p", "--json", "x"} with "--json" among names,
  // kept stays at index 1, "x" moves there, and the erase drops index 2.
  auto kept = args.begin() + 1;
  for (auto word = args.begin() + 1; word != args.end(); ++word) {
    if (!is_ours(*word)) {
      if (kept != word) *kept = std::move(*word);
      ++kept;
      continue;
    }
    // Only the first "=" splits: "--out=a=b" gives the value "a=b", and "--out=" gives an empty
    // value with has_value true.
    const std::size_t equals = word->find('=');
    LongOption option;
    option.name = word->substr(0, equals);
    if (equals != std::string::npos) {
      option.value = word->substr(equals + 1);
      option.has_value = true;
    }
    taken.push_back(std::move(option));
  }
  args.erase(kept, args.end());
  return taken;
}

}  // namespace common
