// The key derivation of protected skins: its work is counted in SHA-256
// compressions, so the cost of a long password is checked without timing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "skinkit/sha256.h"
#include "skinkit/skin_protection.h"

namespace {

const std::uint8_t kSalt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::uint32_t compressionsToDerive(const std::string& password, std::uint32_t iterations) {
  const std::uint32_t before = skinkit::sha256Compressions();
  skinkit::protection::deriveKey(kSalt, sizeof kSalt, password, iterations);
  return skinkit::sha256Compressions() - before;
}

// Each iteration costs the same for every password, the block-sized and the
// very long ones alike; a long one costs a single pass over it besides.
TEST(KeyDerivation, IterationsCostTheSameWhateverThePasswordsLength) {
  const std::uint32_t few = 10, many = 1010;
  for (std::size_t length : {0u, 1u, 55u, 64u, 65u, 10000u, 1000000u}) {
    SCOPED_TRACE(length);
    const std::string password(length, 'p');
    const std::uint32_t perThousand = compressionsToDerive(password, many) - compressionsToDerive(password, few);
    EXPECT_LE(perThousand, 2 * (many - few));
    EXPECT_LE(compressionsToDerive(password, few), 2 * (few + 1) + (length + 72) / 64);
  }
}

// The short passwords keep the key they always had; a long one derives the
// key its digest would, as HMAC defines a long key.
TEST(KeyDerivation, ShortPasswordsAsWrittenLongOnesByTheirDigest) {
  const std::string shortPassword = "pw";
  skinkit::Sha256 first;
  first.update("SKN-KEY", 7);
  first.update(kSalt, sizeof kSalt);
  first.update(shortPassword.data(), shortPassword.size());
  skinkit::Sha256Digest h = first.finish();
  for (int i = 0; i < 3; ++i) {
    skinkit::Sha256 next;
    next.update(h.data(), h.size());
    next.update(shortPassword.data(), shortPassword.size());
    h = next.finish();
  }
  EXPECT_EQ(skinkit::protection::deriveKey(kSalt, sizeof kSalt, shortPassword, 3), h);

  for (std::size_t length : {65u, 10000u}) {
    const std::string longPassword(length, 'q');
    const skinkit::Sha256Digest digest = skinkit::sha256(longPassword.data(), longPassword.size());
    const std::string digestAsPassword(digest.begin(), digest.end());
    EXPECT_EQ(skinkit::protection::deriveKey(kSalt, sizeof kSalt, longPassword, 5),
              skinkit::protection::deriveKey(kSalt, sizeof kSalt, digestAsPassword, 5))
        << length;
  }
  const std::string blockSized(64, 'r');
  const skinkit::Sha256Digest digest = skinkit::sha256(blockSized.data(), blockSized.size());
  EXPECT_NE(skinkit::protection::deriveKey(kSalt, sizeof kSalt, blockSized, 5),
            skinkit::protection::deriveKey(kSalt, sizeof kSalt, std::string(digest.begin(), digest.end()), 5))
      << "a 64-byte password is used as it is";
}

}  // namespace
