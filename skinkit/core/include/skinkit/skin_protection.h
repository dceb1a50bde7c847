// Password protection of skin files: an iterated-SHA-256 key derived from the
// password and a per-file salt, a verifier that tells a wrong password from a
// right one, and a SHA-256 counter-mode keystream XORed over the payloads of
// every chunk that follows the protection chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skinkit/sha256.h"

namespace skinkit::protection {

using Key = Sha256Digest;

// With P the password, or SHA256(password) when the password is longer than
// one SHA-256 block (64 bytes), as HMAC treats a long key:
// h0 = SHA256("SKN-KEY" | salt | P), h(i) = SHA256(h(i-1) | P),
// key = h(iterations). iterations >= 1. A long password is thus hashed once,
// and every iteration costs at most two compressions, whatever its length.
Key deriveKey(const std::uint8_t* salt, std::size_t saltSize, std::string_view password,
              std::uint32_t iterations) noexcept;

// SHA256("SKN-VERIFY" | key): stored in the file, compared on reading.
Sha256Digest verifier(const Key& key) noexcept;

// XORs the keystream over the payload of every chunk in `chunks` (a run of
// tag/length/payload records), one continuous stream in file order. Returns
// false, with the data partly processed, when a chunk header or payload runs
// past the end.
bool xorChunkPayloads(const Key& key, std::uint8_t* chunks, std::size_t size) noexcept;

}  // namespace skinkit::protection
