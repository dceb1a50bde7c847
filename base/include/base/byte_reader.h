// Bounds-checked little-endian reading of a byte buffer. Every read either
// succeeds completely or fails and leaves the position where it was, so a
// reader of damaged data stops cleanly at the first field that does not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

class ByteReader {
 public:
  ByteReader(const void* data, std::size_t size) noexcept
      : data_(static_cast<const std::uint8_t*>(data)), size_(data ? size : 0) {}

  std::size_t position() const noexcept { return pos_; }
  std::size_t remaining() const noexcept { return size_ - pos_; }
  bool atEnd() const noexcept { return pos_ == size_; }

  bool readU8(std::uint8_t& out) noexcept {
    if (remaining() < 1) return false;
    out = data_[pos_++];
    return true;
  }
  bool readU16(std::uint16_t& out) noexcept {
    if (remaining() < 2) return false;
    out = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool readU32(std::uint32_t& out) noexcept {
    if (remaining() < 4) return false;
    out = static_cast<std::uint32_t>(data_[pos_]) | (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }
  bool readI32(std::int32_t& out) noexcept {
    std::uint32_t u;
    if (!readU32(u)) return false;
    out = static_cast<std::int32_t>(u);
    return true;
  }
  // Hands out a view of the next `count` bytes.
  bool readBytes(std::size_t count, const std::uint8_t*& out) noexcept {
    if (remaining() < count) return false;
    out = data_ + pos_;
    pos_ += count;
    return true;
  }
  bool readString(std::size_t count, std::string& out) {
    const std::uint8_t* p;
    if (!readBytes(count, p)) return false;
    out.assign(reinterpret_cast<const char*>(p), count);
    return true;
  }
  bool skip(std::size_t count) noexcept {
    if (remaining() < count) return false;
    pos_ += count;
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace base
