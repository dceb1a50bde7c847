#include "skinkit/skin_protection.h"

#include "base/byte_reader.h"
#include "skinkit/skin_format.h"

namespace skinkit::protection {
namespace {

constexpr char kKeyLabel[] = "SKN-KEY";
constexpr char kVerifyLabel[] = "SKN-VERIFY";
constexpr char kStreamLabel[] = "SKN-STREAM";
constexpr std::size_t kBlockSize = 64;  // SHA-256's

class Keystream {
 public:
  explicit Keystream(const Key& key) noexcept : key_(key) {}

  void apply(std::uint8_t* data, std::size_t size) noexcept {
    for (std::size_t i = 0; i < size; ++i) {
      if (used_ == block_.size()) refill();
      data[i] ^= block_[used_++];
    }
  }

 private:
  void refill() noexcept {
    const std::uint8_t counter[4] = {static_cast<std::uint8_t>(counter_), static_cast<std::uint8_t>(counter_ >> 8),
                                     static_cast<std::uint8_t>(counter_ >> 16),
                                     static_cast<std::uint8_t>(counter_ >> 24)};
    Sha256 h;
    h.update(kStreamLabel, sizeof kStreamLabel - 1);
    h.update(key_.data(), key_.size());
    h.update(counter, sizeof counter);
    block_ = h.finish();
    used_ = 0;
    ++counter_;
  }

  Key key_;
  Sha256Digest block_{};
  std::size_t used_ = block_.size();
  std::uint32_t counter_ = 0;
};

}  // namespace

Key deriveKey(const std::uint8_t* salt, std::size_t saltSize, std::string_view password,
              std::uint32_t iterations) noexcept {
  const Sha256Digest longPasswordDigest =
      password.size() > kBlockSize ? sha256(password.data(), password.size()) : Sha256Digest{};
  const std::string_view keying =
      password.size() > kBlockSize
          ? std::string_view(reinterpret_cast<const char*>(longPasswordDigest.data()), longPasswordDigest.size())
          : password;
  Sha256 first;
  first.update(kKeyLabel, sizeof kKeyLabel - 1);
  first.update(salt, saltSize);
  first.update(keying.data(), keying.size());
  Key h = first.finish();
  for (std::uint32_t i = 0; i < iterations; ++i) {
    Sha256 next;
    next.update(h.data(), h.size());
    next.update(keying.data(), keying.size());
    h = next.finish();
  }
  return h;
}

Sha256Digest verifier(const Key& key) noexcept {
  Sha256 h;
  h.update(kVerifyLabel, sizeof kVerifyLabel - 1);
  h.update(key.data(), key.size());
  return h.finish();
}

bool xorChunkPayloads(const Key& key, std::uint8_t* chunks, std::size_t size) noexcept {
  Keystream stream(key);
  base::ByteReader r(chunks, size);
  while (!r.atEnd()) {
    std::uint32_t tag, length;
    if (!r.readU32(tag) || !r.readU32(length)) return false;
    const std::size_t at = r.position();
    if (!r.skip(length)) return false;
    stream.apply(chunks + at, length);
  }
  return true;
}

}  // namespace skinkit::protection
