// SHA-256 (FIPS 180-4), small and self-contained: the key derivation and the
// keystream of protected skins are built on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace skinkit {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256() noexcept;
  void update(const void* data, std::size_t size) noexcept;
  Sha256Digest finish() noexcept;  // the object must not be used afterwards

 private:
  void compress(const std::uint8_t* block) noexcept;

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t totalBytes_ = 0;
};

Sha256Digest sha256(const void* data, std::size_t size) noexcept;

// Blocks compressed so far by every Sha256 in the process (wrapping at 2^32).
// The difference of two readings is the work a computation did, a figure that
// tests can bound without timing anything.
std::uint32_t sha256Compressions() noexcept;

}  // namespace skinkit
