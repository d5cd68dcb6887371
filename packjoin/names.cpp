/*
 * Decides from the spelling of a name alone whether it is an archive or a piece, and derives the
 * prefix that ties the two together.
 */
#include "packjoin/names.hpp"

namespace packjoin {

namespace {

bool ends_with_ignoring_case(std::string_view name, std::string_view tail) {
  return name.size() >= tail.size() && equal_ignoring_case(name.substr(name.size() - tail.size()), tail);
}

constexpr std::string_view kArchiveExtension = ".lzh";
constexpr std::string_view kPieceExtension = ".DMP";
constexpr std::size_t kPieceNumberDigits = 2;

}  // namespace

bool is_archive_name(std::string_view name) { return ends_with_ignoring_case(name, kArchiveExtension); }

bool is_piece_name(std::string_view name, std::string_view prefix) {
  // The length test comes first and fixes the gap at two characters, which are not checked to be
  // digits: prefix ABC needs 3 + 2 + 4 = 9, as in abc07.dmp.
  return name.size() == prefix.size() + kPieceNumberDigits + kPieceExtension.size() &&
         equal_ignoring_case(name.substr(0, prefix.size()), prefix) &&
         ends_with_ignoring_case(name, kPieceExtension);
}

bool piece_prefix(std::string_view archive_name, std::string& prefix) {
  const std::size_t dot = archive_name.rfind('.');
  std::string_view base = archive_name;
  if (dot != std::string_view::npos) {
    base = archive_name.substr(0, dot);
  } else if (!base.empty()) {
    base.remove_suffix(1);
  }
  // Cleared before base is read, so archive_name must not be a view of prefix itself. DUMP01.lzh
  // gives DUMP; a base of just 01 gives true with an empty prefix.
  prefix.clear();
  if (base.size() < kPieceNumberDigits || base.substr(base.size() - kPieceNumberDigits) != "01") return false;
  prefix = base.substr(0, base.size() - kPieceNumberDigits);
  return true;
}

}  // namespace packjoin
