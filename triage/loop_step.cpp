/*
 * Runs the loop diagnosis twice in the step's folder: once for the printed output that the step
 * keeps, and once with --json into memory. read_loop_document turns that second text into a
 * LoopDiagnosis, flattening each combination into cells and suspects, and run_loop_step adds it to
 * the report. A failed first run or an unreadable document adds nothing to the report.
 */
#include "triage/loop_step.hpp"

#include <nlohmann/json.hpp>

#include "loopdiag/run.hpp"
#include "triage/step_output.hpp"

namespace triage {

namespace {

using nlohmann::json;

// Flattens one block and the keys of its combination into a cell. A missing key or a value of the
// wrong type throws, and read_loop_document catches it.
LoopCell cell_of(const json& combination, const json& block, int unit, int drive) {
  const json& evacuation = block.at("evacuation");
  const json& current = block.at("current");
  LoopCell cell;
  cell.ctl = combination.at("ctl");
  cell.path = combination.at("path");
  cell.loop = combination.at("loop");
  cell.unit = unit;
  cell.drive = drive;
  cell.write = evacuation.at("write");
  cell.read = evacuation.at("read");
  cell.link = evacuation.at("link");
  cell.current_write = current.at("write");
  cell.current_read = current.at("read");
  cell.current_link = current.at("link");
  return cell;
}

LoopSuspect suspect_of(const json& combination, const json& suspect) {
  LoopSuspect out;
  out.ctl = combination.at("ctl");
  out.path = combination.at("path");
  out.loop = combination.at("loop");
  // The document's number is the suspect's rank; the number of the part itself is read below, from
  // a key that depends on the part.
  out.rank = suspect.at("number");
  out.text = suspect.at("text");
  const std::string part = suspect.at("part");
  if (part == "controller") {
    out.part = LoopSuspect::Part::controller;
    out.number = suspect.at("ctl");
  } else if (part == "enclosure") {
    out.part = LoopSuspect::Part::enclosure;
    out.unit = suspect.at("unit");
    out.number = suspect.at("enclosure");
  } else {
    out.part = LoopSuspect::Part::drive;
    out.unit = suspect.at("unit");
    out.number = suspect.at("drive");
  }
  return out;
}

}  // namespace

std::optional<LoopDiagnosis> read_loop_document(std::string_view document) {
  // With false as the last argument, bad syntax gives a discarded value instead of an exception.
  const json root = json::parse(document, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  try {
    LoopDiagnosis diagnosis;
    diagnosis.file = root.at("input").at("file");
    diagnosis.program = root.at("program");
    diagnosis.one_path = root.at("model").at("paths") == 1;
    for (const json& combination : root.at("combinations")) {
      // The controller's cell comes before the drives of its combination, with -1 for unit and
      // drive.
      diagnosis.cells.push_back(cell_of(combination, combination.at("controller"), -1, -1));
      for (const json& hdu : combination.at("hdus")) {
        diagnosis.cells.push_back(cell_of(combination, hdu, hdu.at("unit"), hdu.at("drive")));
      }
      for (const json& suspect : combination.at("isolation").at("suspects")) {
        diagnosis.suspects.push_back(suspect_of(combination, suspect));
      }
    }
    return diagnosis;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

StepOutcome run_loop_step(const StepCommand& command, Report& report) {
  // front() needs at least one word; the first one names the program.
  const common::Program& program = command.words.front() == "loopdiag2" ? loopdiag::kProgram2 : loopdiag::kProgram;
  StepOutcome outcome = run_step_program(program, command);
  if (!outcome.failure.empty()) return outcome;

  // The same diagnosis again as its JSON document, which is one line of bounded size.
  std::string document, messages;
  common::Output out(document), err(messages);
  common::Streams io{nullptr, out, err};
  // A copy, so that --json does not show up in the step's own command.
  common::Arguments words = command.words;
  words.push_back("--json");
  const common::Folder folder(command.folder);
  common::run_program(program, words, io, folder);
  // Flushed before document is read. The second run's messages and exit status are not looked at:
  // a readable document is what counts.
  out.flush();
  std::optional<LoopDiagnosis> diagnosis = read_loop_document(document);
  if (!diagnosis) {
    outcome.failure = "its --json document could not be read";
    return outcome;
  }
  // The report names the step's subject, not the file name the program was given.
  diagnosis->file = command.subject;
  report.loops.push_back(std::move(*diagnosis));
  return outcome;
}

}  // namespace triage
