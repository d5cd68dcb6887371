// Dump folders as an engineer brings them to a triage, one of each kind, with findings known
// in advance: a flagged hardware-status area, a loop area with known suspects, obstacle and
// error trace entries planted in the rings, and damaged copies that make one program fail.
#pragma once

#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/gen/web_dump.hpp"

namespace gen {

// A file of the folder and what the triage must take it for: the inventory's kind name, and for
// early traces the generation read from the header ("first" or "second").
struct TriageInput {
  std::string path;  // relative to the folder, "/" between a subfolder and the name
  std::string kind;
  std::string generation;
};

// Error trace entries planted in one trace block of a dump, counted by the code the listing
// shows (the first word of the message text).
struct PlantedMessages {
  std::string dump;  // the file the block comes from
  int block;
  std::string code;
  std::size_t count;
};

struct PlantedObstacles {
  std::string dump;
  int block;
  PlantedObstacle obstacle;
  std::size_t count;
};

// The "L" flag that the hardware-status areas of a dump carry in all four records, or not.
struct HardFlagFact {
  std::string dump;
  HardFlag flag;
};

// What the folder holds and what a triage of it must find.
struct TriageFolder {
  std::vector<TriageInput> inputs;
  std::vector<std::string> unrecognised;  // files the triage lists as not recognised
  std::vector<std::string> ignored;       // files more than one folder down, never listed
  std::vector<HardFlagFact> hard_flags;
  bool loop_suspects = false;             // a back-end error area names failing parts
  bool obstacles = false;                 // some trace ring holds obstacle entries
  std::vector<PlantedMessages> messages;
  std::vector<PlantedObstacles> planted_obstacles;
  std::vector<std::string> failing_programs;  // damaged kinds: the programs that cannot read their input
};

struct TriageFolderKind {
  const char* name;
  const char* help;
};

// Every kind, in the order "dumpgen" lists them.
const std::vector<TriageFolderKind>& triage_folder_kinds();

// Writes the folder of that kind into folder (which must exist); nothing when the kind is
// unknown or a file cannot be written (the failure is reported on standard error).
std::optional<TriageFolder> write_triage_folder(const std::string& kind, const std::string& folder,
                                                std::uint32_t seed);

}  // namespace gen
