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

std::string hexOf(const skinkit::Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// Keys worked out apart from this code (Python's hashlib, from the written
// derivation) for the salt 1..16: passwords up to one SHA-256 block (64
// bytes) are used as written, longer ones by their digest.
TEST(KeyDerivation, ShortPasswordsAsWrittenLongOnesByTheirDigest) {
  struct Case {
    std::string password;
    std::uint32_t iterations;
    const char* key;
  };
  const Case cases[] = {
      {"pw", 0, "54786ced90bfdf1e9ddc40f31848100974295d380819979337a047e46c9d7067"},
      {"pw", 3, "3e73e7ced2c200cf748a7f8a665d17c710149da446421e465ff2024c667f3053"},
      {"", 1, "c16c427191984646a4b28b79e3f1891980a130fd58ab5a73b4d59b0629977eff"},
      {std::string(64, 'r'), 5, "41c1b24eaaf385e0745e74133303a9766796fee1d32a2f8647e2d7ef7cd02ad9"},
      {std::string(65, 'q'), 5, "92f8f804b91933f9c238a3944609177b1748e3c15af7192b818a03bd70361b49"},
      {std::string(10000, 'q'), 5, "eff7fdca6b7e4227e6ca5a5654ff1c1b716dbb4918c10269169ed76e2e1d28d4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.password.size()) + " bytes, " + std::to_string(c.iterations) + " iterations");
    EXPECT_EQ(hexOf(skinkit::protection::deriveKey(kSalt, sizeof kSalt, c.password, c.iterations)), c.key);
  }
}

}  // namespace
