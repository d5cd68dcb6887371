// A bounded view of one entry or area of controller memory in a given storage.
//
// Decoders read fields by logical offset through this view and never outside it: a byte the
// view lacks reads as zero, so a short entry prints zeros instead of reading past its buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/byte_order.hpp"

namespace common {

class StorageView {
 public:
  StorageView(const std::uint8_t* data, std::size_t size, Storage storage)
      : data_(data), size_(size), storage_(storage) {}

  std::size_t size() const { return size_; }
  const std::uint8_t* data() const { return data_; }
  Storage storage() const { return storage_; }

  // The byte as stored at file offset i, without any byte-order map.
  std::uint8_t raw(std::size_t i) const { return i < size_ ? data_[i] : 0; }

  // The byte at logical offset b.
  std::uint8_t byte(std::size_t b) const { return raw(byte_offset(storage_, b)); }

  // The 16-bit field at even logical offset h.
  std::uint16_t half(std::size_t h) const {
    const std::size_t at = half_offset(storage_, h);
    // One bound check for a field wholly inside the view, the usual case.
    if (at < size_ && size_ - at >= 2) return get_u16(storage_, data_ + at);
    const std::uint8_t p[2] = {raw(at), raw(at + 1)};
    return get_u16(storage_, p);
  }

  // The 32-bit field at word-aligned logical offset w.
  std::uint32_t word(std::size_t w) const {
    if (w < size_ && size_ - w >= 4) return get_u32(storage_, data_ + w);
    const std::uint8_t p[4] = {raw(w), raw(w + 1), raw(w + 2), raw(w + 3)};
    return get_u32(storage_, p);
  }

  // The part from word-aligned logical offset `from`, `length` bytes long, cut to what exists.
  StorageView sub(std::size_t from, std::size_t length) const {
    if (from >= size_) return StorageView(data_ + size_, 0, storage_);
    const std::size_t left = size_ - from;
    return StorageView(data_ + from, length < left ? length : left, storage_);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  Storage storage_;
};

}  // namespace common
