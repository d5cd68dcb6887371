#include "tools/gen/lha_archive.hpp"

namespace gen {

namespace {

// Level-0 header: size and checksum bytes, then 20 fixed bytes, the name and the CRC.
constexpr std::size_t kFixedHeaderBytes = 22;
constexpr std::size_t kMaxName = 255 - kFixedHeaderBytes;
// 2020-06-15 12:00:00 as an MS-DOS time stamp, so that generated archives are reproducible.
constexpr std::uint32_t kDosTimeStamp = (40u << 25) | (6u << 21) | (15u << 16) | (12u << 11);

void put_le16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_le32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

Bytes member_header(const ArchiveMember& member) {
  Bytes header;
  header.push_back(static_cast<std::uint8_t>(kFixedHeaderBytes + member.name.size()));
  header.push_back(0);  // checksum, filled in below
  for (char c : std::string("-lh0-")) header.push_back(static_cast<std::uint8_t>(c));
  const auto size = static_cast<std::uint32_t>(member.data.size());
  put_le32(header, size);  // packed size
  put_le32(header, size);  // original size
  put_le32(header, kDosTimeStamp);
  header.push_back(0x20);  // archive attribute
  header.push_back(0);     // header level
  header.push_back(static_cast<std::uint8_t>(member.name.size()));
  for (char c : member.name) header.push_back(static_cast<std::uint8_t>(c));
  put_le16(header, lha_crc16(member.data));
  std::uint8_t sum = 0;
  for (std::size_t i = 2; i < header.size(); ++i) sum = static_cast<std::uint8_t>(sum + header[i]);
  header[1] = sum;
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

Bytes lha_archive(const std::vector<ArchiveMember>& members) {
  Bytes archive;
  for (const ArchiveMember& member : members) {
    if (member.name.empty() || member.name.size() > kMaxName) return {};
    const Bytes header = member_header(member);
    archive.insert(archive.end(), header.begin(), header.end());
    archive.insert(archive.end(), member.data.begin(), member.data.end());
  }
  archive.push_back(0);
  return archive;
}

}  // namespace gen
