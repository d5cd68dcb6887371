#include "tools/gen/lha_archive.hpp"

namespace gen {

namespace {

// Level-0 header: size and checksum bytes, then 20 fixed bytes, the name and the CRC.
constexpr std::size_t kFixedHeaderBytes = 22;
constexpr std::size_t kMaxName = 255 - kFixedHeaderBytes;
// 2020-06-15 12:00:00 as an MS-DOS time stamp and as Unix time, so that generated archives
// are reproducible.
constexpr std::uint32_t kDosTimeStamp = (40u << 25) | (6u << 21) | (15u << 16) | (12u << 11);
constexpr std::uint32_t kUnixTimeStamp = 1592222400;

// Level 2: the fixed part is 24 bytes before the chain of extended headers.
constexpr std::size_t kLevel2HeaderCrcAt = 27;  // inside the common extended header, the first one
constexpr std::size_t kMaxLevel2Header = 0xFFFF;
constexpr std::uint8_t kUnixOs = 'U';
constexpr std::uint8_t kCommonExtension = 0x00;
constexpr std::uint8_t kFileNameExtension = 0x01;
constexpr std::uint8_t kFolderExtension = 0x02;
constexpr std::uint8_t kUnixModeExtension = 0x50;
constexpr std::uint8_t kFolderSeparator = 0xFF;
constexpr std::uint16_t kRegularFileMode = 0100644;
constexpr std::uint16_t kSymbolicLinkMode = 0120777;

void put_le16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_le32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_text(Bytes& out, const std::string& text) {
  for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
}

Bytes level0_header(const ArchiveMember& member) {
  Bytes header;
  header.push_back(static_cast<std::uint8_t>(kFixedHeaderBytes + member.name.size()));
  header.push_back(0);  // checksum, filled in below
  put_text(header, "-lh0-");
  const auto size = static_cast<std::uint32_t>(member.data.size());
  put_le32(header, size);  // packed size
  put_le32(header, size);  // original size
  put_le32(header, kDosTimeStamp);
  header.push_back(0x20);  // archive attribute
  header.push_back(0);     // header level
  header.push_back(static_cast<std::uint8_t>(member.name.size()));
  put_text(header, member.name);
  put_le16(header, lha_crc16(member.data));
  std::uint8_t sum = 0;
  for (std::size_t i = 2; i < header.size(); ++i) sum = static_cast<std::uint8_t>(sum + header[i]);
  header[1] = sum;
  return header;
}

// One extended header: its type and data, then the size of the next one (0 for none), which
// the caller patches when another follows.
void put_extension(Bytes& header, std::uint8_t type, const Bytes& data) {
  const std::size_t size = 1 + data.size() + 2;
  header[header.size() - 2] = static_cast<std::uint8_t>(size);
  header[header.size() - 1] = static_cast<std::uint8_t>(size >> 8);
  header.push_back(type);
  header.insert(header.end(), data.begin(), data.end());
  put_le16(header, 0);
}

// A level-2 header; empty when it would not fit its 16-bit size.
Bytes level2_header(const ArchiveMember& member) {
  const bool link = !member.link_target.empty();
  const std::size_t slash = member.name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : member.name.substr(0, slash + 1);
  const std::string file_name = slash == std::string::npos ? member.name : member.name.substr(slash + 1);
  const auto size = static_cast<std::uint32_t>(link ? 0 : member.data.size());

  Bytes header;
  put_le16(header, 0);  // header size, filled in below
  put_text(header, link ? "-lhd-" : "-lh0-");
  put_le32(header, size);  // packed size
  put_le32(header, size);  // original size
  put_le32(header, kUnixTimeStamp);
  header.push_back(0x20);
  header.push_back(2);  // header level
  put_le16(header, link ? 0 : lha_crc16(member.data));
  header.push_back(kUnixOs);
  put_le16(header, 0);  // size of the first extended header

  put_extension(header, kCommonExtension, {0, 0});  // the header's own CRC, filled in below
  Bytes name;
  put_text(name, link ? file_name + "|" + member.link_target : file_name);
  put_extension(header, kFileNameExtension, name);
  if (!folder.empty()) {
    Bytes path;
    for (char c : folder) path.push_back(c == '/' ? kFolderSeparator : static_cast<std::uint8_t>(c));
    put_extension(header, kFolderExtension, path);
  }
  Bytes mode;
  put_le16(mode, link ? kSymbolicLinkMode : kRegularFileMode);
  put_extension(header, kUnixModeExtension, mode);
  // A header size whose low byte is zero would read as the end of the archive: one byte of
  // padding, as the archivers add.
  if ((header.size() & 0xFF) == 0) header.push_back(0);
  if (header.size() > kMaxLevel2Header) return {};

  header[0] = static_cast<std::uint8_t>(header.size());
  header[1] = static_cast<std::uint8_t>(header.size() >> 8);
  const std::uint16_t crc = lha_crc16(header);
  header[kLevel2HeaderCrcAt] = static_cast<std::uint8_t>(crc);
  header[kLevel2HeaderCrcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
  return header;
}

}  // namespace

std::uint16_t lha_crc16(const Bytes& data) {
  std::uint16_t crc = 0;
  for (std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

Bytes lha_archive(const std::vector<ArchiveMember>& members, HeaderLevel level) {
  Bytes archive;
  for (const ArchiveMember& member : members) {
    if (member.name.empty()) return {};
    Bytes header;
    if (level == HeaderLevel::zero) {
      if (member.name.size() > kMaxName || !member.link_target.empty()) return {};
      header = level0_header(member);
    } else {
      header = level2_header(member);
      if (header.empty()) return {};
    }
    archive.insert(archive.end(), header.begin(), header.end());
    if (member.link_target.empty()) archive.insert(archive.end(), member.data.begin(), member.data.end());
  }
  archive.push_back(0);
  return archive;
}

}  // namespace gen
