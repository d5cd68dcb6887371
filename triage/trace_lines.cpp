/*
 * Takes the printed body lines of error and obstacle entries apart again. read_message and
 * read_obstacle both use the first line that carries their marker and return nothing if none does.
 * message_class then grades the code that read_message found.
 */
#include "triage/trace_lines.hpp"

namespace triage {

namespace {

// Returns a view into the argument, which must outlive it. A carriage return is removed only at
// the end, and tabs stay.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Message codes are a few capital letters and digits ("*" where a part number is unknown).
bool looks_like_code(std::string_view word) {
  // "RA1000" passes; "kind:1" has a fitting length but fails on its small letters.
  if (word.size() < 4 || word.size() > 8) return false;
  for (char c : word) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*')) return false;
  }
  return true;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The extra code "(xx)" that ends an obstacle line.
std::string_view without_extra_code(std::string_view text) {
  const std::size_t n = text.size();
  // The length is tested first, so the indexing cannot run below 0. Only exactly two hex digits
  // match, as in "(1F)".
  if (n >= 4 && text[n - 4] == '(' && is_hex(text[n - 3]) && is_hex(text[n - 2]) && text[n - 1] == ')') {
    text.remove_suffix(4);
  }
  return text;
}

// Takes every "[CDEV:...]" item out of text into drives.
std::string without_drives(std::string_view text, std::vector<std::string>& drives) {
  // "disk[CDEV:2,RDEV:1] x" gives "disk x" and the drive text "CDEV:2,RDEV:1", without brackets.
  // An item with no closing bracket stays in the text.
  std::string rest;
  for (;;) {
    const std::size_t open = text.find("[CDEV:");
    const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
    if (close == std::string_view::npos) break;
    rest += text.substr(0, open);
    drives.emplace_back(text.substr(open + 1, close - open - 1));
    text.remove_prefix(close + 1);
  }
  rest += text;
  return rest;
}

// The text up to the next ":" (all of it when there is none), and what follows.
std::string_view take_field(std::string_view& text) {
  // Without a colon the position is npos, and substr then takes everything; the remainder becomes
  // empty, so later fields come out empty too.
  const std::size_t colon = text.find(':');
  const std::string_view field = text.substr(0, colon);
  text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  return trimmed(field);
}

}  // namespace

std::optional<Message> read_message(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    const std::size_t open = line.find("[[ ");
    if (open == std::string::npos) continue;
    std::string_view text(line);
    text.remove_prefix(open + 3);
    // Searches from the end, so an earlier " ]]" stays part of the text. Without a closing mark
    // the rest of the line is taken.
    if (const std::size_t close = text.rfind(" ]]"); close != std::string_view::npos) text = text.substr(0, close);
    text = trimmed(text);
    const std::string_view word = text.substr(0, text.find(' '));
    return Message{std::string(looks_like_code(word) ? word : text), std::string(text)};
  }
  return std::nullopt;
}

std::optional<Obstacle> read_obstacle(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    const std::size_t jcb = line.find("[JCB:0x");
    if (jcb == std::string::npos) continue;
    const std::size_t start = line.find("]:", jcb);
    if (start == std::string::npos) continue;
    Obstacle obstacle;
    // The order matters. The extra code can only be recognised at the very end of the line, and
    // the drives must go before the split because "CDEV:2" holds colons that would be taken for
    // field ends. rest is a named string because the views below point into it.
    const std::string rest = without_drives(without_extra_code(trimmed(std::string_view(line).substr(start + 2))),
                                            obstacle.drives);
    std::string_view fields(rest);
    obstacle.detector = take_field(fields);
    obstacle.failed_part = take_field(fields);
    // Whatever follows the second colon is the detail, further colons included.
    obstacle.detail = trimmed(fields);
    return obstacle;
  }
  return std::nullopt;
}

MessageClass message_class(std::string_view code) {
  // front() needs at least one character, so an empty code is answered first.
  if (code.empty()) return MessageClass::information;
  if (code.front() == 'H' || code.front() == 'R') return MessageClass::error;
  if (code.front() == 'W') return MessageClass::warning;
  return MessageClass::information;
}

}  // namespace triage
