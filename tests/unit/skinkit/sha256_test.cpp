#include "skinkit/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hex(const skinkit::Sha256Digest& d) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (auto b : d) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// FIPS 180-4 / NIST example vectors.
TEST(Sha256, KnownVectors) {
  struct Case {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // 64 bytes: the padding needs a block of its own.
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(skinkit::sha256(c.input.data(), c.input.size())), c.digest) << c.input;
}

TEST(Sha256, MillionAsFedInOddPieces) {
  skinkit::Sha256 h;
  const std::string piece(7, 'a');
  for (int i = 0; i < 142857; ++i) h.update(piece.data(), piece.size());
  h.update("a", 1);  // 142857 * 7 + 1 = 1,000,000
  EXPECT_EQ(hex(h.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
