#include "triage/trace_runs.hpp"

#include <cstring>
#include <memory>
#include <optional>

#include "common/encoding.hpp"
#include "ringview/merge_key.hpp"

namespace triage {

namespace {

// A record of a spool: its head, then the text and the JSON bytes it gives the listings. A
// message (a file dropped, a system error) keeps its place after the entry before it.
enum RecordType : std::uint8_t { kEntry = 0, kPowerOn = 1, kMessage = 2 };

struct RecordHead {
  std::uint8_t type = kEntry;
  std::uint64_t key = 0;
  std::uint64_t power_on = 0;
  std::uint32_t text_size = 0;
  std::uint32_t json_size = 0;
};

constexpr std::size_t kHeadSize = 1 + 8 + 8 + 4 + 4;

void put_bytes(char*& at, const void* value, std::size_t size) {
  std::memcpy(at, value, size);
  at += size;
}

void take_bytes(const char*& at, void* value, std::size_t size) {
  std::memcpy(value, at, size);
  at += size;
}

// The key of the merge for an entry, as ringview orders its default listing.
std::uint64_t entry_key(const ringview::ListedEntry& entry) {
  return ringview::merge_key(static_cast<std::uint8_t>(entry.power_on), entry.time_ms, entry.total_number);
}

// A power-on start goes before every entry of its count.
std::uint64_t power_on_key(std::uint64_t power_on) {
  return ringview::merge_key(static_cast<std::uint8_t>(power_on), 0, 0);
}

// One run's spool, read a record at a time.
class SpoolReader {
 public:
  explicit SpoolReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~SpoolReader() {
    if (file_) std::fclose(file_);
  }
  SpoolReader(const SpoolReader&) = delete;
  SpoolReader& operator=(const SpoolReader&) = delete;

  bool is_open() const { return file_ != nullptr; }
  bool failed() const { return failed_; }
  // The record read last, while there is one.
  bool has_record() const { return has_record_; }
  const RecordHead& head() const { return head_; }
  std::string_view text() const { return std::string_view(bytes_).substr(0, head_.text_size); }
  std::string_view json() const { return std::string_view(bytes_).substr(head_.text_size); }

  void next() {
    has_record_ = false;
    char raw[kHeadSize];
    const std::size_t got = std::fread(raw, 1, kHeadSize, file_);
    if (got != kHeadSize) {
      failed_ = got != 0 || std::ferror(file_);
      return;
    }
    const char* at = raw;
    take_bytes(at, &head_.type, 1);
    take_bytes(at, &head_.key, 8);
    take_bytes(at, &head_.power_on, 8);
    take_bytes(at, &head_.text_size, 4);
    take_bytes(at, &head_.json_size, 4);
    bytes_.resize(std::size_t{head_.text_size} + head_.json_size);
    if (std::fread(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
      failed_ = true;
      return;
    }
    has_record_ = true;
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
  bool has_record_ = false;
  RecordHead head_;
  std::string bytes_;
};

// The P/S ON START line of the whole listing, in both its forms.
class PowerOnLines {
 public:
  explicit PowerOnLines(const ringview::Settings& settings) : text_listing_(text_out_, settings), json_listing_(json_out_) {
    text_out_.set_encoding(common::Encoding::utf8);
  }
  void print(std::uint64_t power_on, common::Output& text, common::Output& json) {
    text_listing_.power_on_started(power_on);
    json_listing_.power_on_started(power_on);
    text_out_.flush();
    json_out_.flush();
    text.put(text_);
    json.put(json_);
    text_.clear();
    json_.clear();
  }

 private:
  std::string text_, json_;
  common::Output text_out_{text_}, json_out_{json_};
  ringview::TextListing text_listing_;
  ringview::JsonListing json_listing_;
};

}  // namespace

RunSpool::RunSpool(const std::string& path, const ringview::Settings& settings)
    : file_(std::fopen(path.c_str(), "wbx")), text_listing_(text_out_, settings), json_listing_(json_out_) {
  text_out_.set_encoding(common::Encoding::utf8);
}

RunSpool::~RunSpool() { close(); }

bool RunSpool::close() {
  if (file_ == nullptr) return false;
  failed_ |= std::fclose(file_) != 0;
  file_ = nullptr;
  return !failed_;
}

void RunSpool::input_failed(std::string_view name, ringview::InputFailure failure) {
  text_listing_.input_failed(name, failure);
  json_listing_.input_failed(name, failure);
  record(kMessage, 0);
}

void RunSpool::power_on_started(std::uint64_t power_on) { record(kPowerOn, power_on); }

void RunSpool::entry_listed(const ringview::ListedEntry& entry) {
  text_listing_.entry_listed(entry);
  json_listing_.entry_listed(entry);
  key_ = entry_key(entry);
  record(kEntry, entry.power_on);
}

void RunSpool::system_error() {
  text_listing_.system_error();
  json_listing_.system_error();
  record(kMessage, 0);
}

void RunSpool::record(std::uint8_t type, std::uint64_t power_on) {
  if (file_ == nullptr || failed_) return;
  text_out_.flush();
  json_out_.flush();
  const RecordHead head{type, type == kPowerOn ? power_on_key(power_on) : key_, power_on,
                        static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(json_.size())};
  char raw[kHeadSize];
  char* at = raw;
  put_bytes(at, &head.type, 1);
  put_bytes(at, &head.key, 8);
  put_bytes(at, &head.power_on, 8);
  put_bytes(at, &head.text_size, 4);
  put_bytes(at, &head.json_size, 4);
  failed_ = std::fwrite(raw, 1, kHeadSize, file_) != kHeadSize ||
            std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size() ||
            std::fwrite(json_.data(), 1, json_.size(), file_) != json_.size();
  text_.clear();
  json_.clear();
}

std::string merge_spools(const std::vector<std::string>& spools, const ringview::Settings& settings,
                         common::Output& text, common::Output& json) {
  std::vector<std::unique_ptr<SpoolReader>> runs;
  for (const std::string& path : spools) {
    runs.push_back(std::make_unique<SpoolReader>(path));
    if (!runs.back()->is_open()) return "cannot read " + path;
    runs.back()->next();
  }
  PowerOnLines power_on_lines(settings);
  std::uint64_t last_power_on = 0;
  for (;;) {
    // The first run whose record comes first: ties go to the earlier run, as ringview gives
    // them to the ring named first.
    SpoolReader* first = nullptr;
    for (const std::unique_ptr<SpoolReader>& run : runs) {
      if (run->has_record() && (first == nullptr || run->head().key < first->head().key)) first = run.get();
    }
    if (first == nullptr) break;
    const RecordHead& head = first->head();
    if (head.type != kMessage) {
      if (head.power_on > last_power_on) power_on_lines.print(head.power_on, text, json);
      last_power_on = head.power_on;
    }
    text.put(first->text());
    json.put(first->json());
    first->next();
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i]->failed()) return "cannot read " + spools[i];
  }
  return "";
}

}  // namespace triage
