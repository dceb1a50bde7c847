#include "skinkit/inflate.h"

#include <cstring>

namespace skinkit {
namespace {

constexpr int kMaxCodeBits = 15;
// The fixed code defines 288 literal/length and 32 distance symbols; the last
// two of each never occur in valid data, and a dynamic block may define at
// most 286 and 30.
constexpr int kLiteralLengthSymbols = 288;
constexpr int kDistanceSymbols = 32;
constexpr int kDynamicLiteralLengthSymbols = 286;
constexpr int kDynamicDistanceSymbols = 30;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kLengthSymbols = 29;

// Base values and extra bits of the length symbols 257..285 and of the
// distance symbols 0..29.
constexpr std::uint16_t kLengthBase[kLengthSymbols] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtraBits[kLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[kDynamicDistanceSymbols] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtraBits[kDynamicDistanceSymbols] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the lengths of the code-length code.
constexpr std::uint8_t kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

// Bits in the order the stream packs them: each byte from its least
// significant bit up.
class BitInput {
 public:
  BitInput(const std::uint8_t* data, std::size_t size) noexcept : next_(data), end_(data + size) {}

  // Reads `count` (0..16) bits, the first one read as the lowest. Fewer than
  // eight bits stay held afterwards, never a whole byte.
  bool read(int count, std::uint32_t& value) noexcept {
    while (held_ < count) {
      if (next_ == end_) return false;
      bits_ |= static_cast<std::uint32_t>(*next_++) << held_;
      held_ += 8;
    }
    value = bits_ & ((1u << count) - 1);
    bits_ >>= count;
    held_ -= count;
    return true;
  }
  // A stored block starts on a byte boundary: the held bits are padding.
  void skipToByte() noexcept {
    bits_ = 0;
    held_ = 0;
  }
  bool readBytes(std::size_t count, const std::uint8_t*& bytes) noexcept {
    if (static_cast<std::size_t>(end_ - next_) < count) return false;
    bytes = next_;
    next_ += count;
    return true;
  }
  bool atEnd() const noexcept { return next_ == end_; }

 private:
  const std::uint8_t* next_;
  const std::uint8_t* end_;
  std::uint32_t bits_ = 0;
  int held_ = 0;
};

// A canonical prefix code: how many codes each length has, and the symbols
// in code order (by length, then by symbol value).
struct PrefixCode {
  std::uint16_t codesOfLength[kMaxCodeBits + 1];
  std::uint16_t symbols[kLiteralLengthSymbols];
};

enum class Fill { Complete, MayBeSparse };

// Builds the code from each symbol's code length (0: unused, at most 15).
// An over-subscribed set never works; a set that leaves codes unused is
// refused too, except, where `fill` allows it, a code of no symbols or of a
// single one-bit code, which encoders write for a block with (nearly) no
// back-references.
bool buildCode(PrefixCode& code, const std::uint8_t* lengths, int symbolCount, Fill fill) noexcept {
  for (std::uint16_t& n : code.codesOfLength) n = 0;
  for (int s = 0; s < symbolCount; ++s) ++code.codesOfLength[lengths[s]];
  int free = 1;
  int used = 0;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    free = free * 2 - code.codesOfLength[length];
    if (free < 0) return false;
    used += code.codesOfLength[length];
  }
  if (free > 0) {
    const bool sparse = used == 0 || (used == 1 && code.codesOfLength[1] == 1);
    if (fill != Fill::MayBeSparse || !sparse) return false;
  }
  std::uint16_t next[kMaxCodeBits + 1];
  next[1] = 0;
  for (int length = 1; length < kMaxCodeBits; ++length)
    next[length + 1] = static_cast<std::uint16_t>(next[length] + code.codesOfLength[length]);
  for (int s = 0; s < symbolCount; ++s)
    if (lengths[s] != 0) code.symbols[next[lengths[s]]++] = static_cast<std::uint16_t>(s);
  return true;
}

constexpr int kOutOfInput = -1;
constexpr int kNotACode = -2;

// Reads one symbol, a bit at a time: the codes of one length are consecutive
// numbers, and the first code of a length follows the last of the one before,
// doubled.
int decodeSymbol(BitInput& in, const PrefixCode& code) noexcept {
  int value = 0;
  int first = 0;
  int index = 0;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    std::uint32_t bit;
    if (!in.read(1, bit)) return kOutOfInput;
    value |= static_cast<int>(bit);
    const int count = code.codesOfLength[length];
    if (value - first < count) return code.symbols[index + value - first];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return kNotACode;
}

InflateResult failureOf(int symbol) noexcept {
  return symbol == kOutOfInput ? InflateResult::Truncated : InflateResult::Corrupt;
}

class Decoder {
 public:
  Decoder(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) noexcept
      : in_(in, inSize), out_(out), outSize_(outSize) {}

  InflateResult run() noexcept {
    std::uint32_t last = 0;
    while (last == 0) {
      std::uint32_t type;
      if (!in_.read(1, last) || !in_.read(2, type)) return InflateResult::Truncated;
      InflateResult result = InflateResult::Corrupt;  // type 3 is reserved
      if (type == 0)
        result = storedBlock();
      else if (type == 1)
        result = fixedBlock();
      else if (type == 2)
        result = dynamicBlock();
      if (result != InflateResult::Ok) return result;
    }
    if (written_ != outSize_ || !in_.atEnd()) return InflateResult::Corrupt;
    return InflateResult::Ok;
  }

 private:
  std::size_t room() const noexcept { return outSize_ - written_; }

  InflateResult storedBlock() noexcept {
    in_.skipToByte();
    const std::uint8_t* header;
    if (!in_.readBytes(4, header)) return InflateResult::Truncated;
    const unsigned length = header[0] | (header[1] << 8);
    const unsigned complement = header[2] | (header[3] << 8);
    if ((length ^ complement) != 0xFFFF) return InflateResult::Corrupt;
    if (length > room()) return InflateResult::Corrupt;
    const std::uint8_t* bytes;
    if (!in_.readBytes(length, bytes)) return InflateResult::Truncated;
    if (length != 0) std::memcpy(out_ + written_, bytes, length);
    written_ += length;
    return InflateResult::Ok;
  }

  InflateResult fixedBlock() noexcept {
    std::uint8_t lengths[kLiteralLengthSymbols + kDistanceSymbols];
    int s = 0;
    for (; s < 144; ++s) lengths[s] = 8;
    for (; s < 256; ++s) lengths[s] = 9;
    for (; s < 280; ++s) lengths[s] = 7;
    for (; s < kLiteralLengthSymbols; ++s) lengths[s] = 8;
    for (; s < kLiteralLengthSymbols + kDistanceSymbols; ++s) lengths[s] = 5;
    PrefixCode literals, distances;
    buildCode(literals, lengths, kLiteralLengthSymbols, Fill::Complete);
    buildCode(distances, lengths + kLiteralLengthSymbols, kDistanceSymbols, Fill::Complete);
    return codedData(literals, distances);
  }

  InflateResult dynamicBlock() noexcept {
    std::uint32_t literalField, distanceField, codeLengthField;
    if (!in_.read(5, literalField) || !in_.read(5, distanceField) || !in_.read(4, codeLengthField))
      return InflateResult::Truncated;
    const int literalCount = static_cast<int>(literalField) + 257;
    const int distanceCount = static_cast<int>(distanceField) + 1;
    if (literalCount > kDynamicLiteralLengthSymbols || distanceCount > kDynamicDistanceSymbols)
      return InflateResult::Corrupt;

    std::uint8_t codeLengthLengths[kCodeLengthSymbols] = {};
    for (int i = 0; i < static_cast<int>(codeLengthField) + 4; ++i) {
      std::uint32_t length;
      if (!in_.read(3, length)) return InflateResult::Truncated;
      codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(length);
    }
    PrefixCode codeLengthCode;
    if (!buildCode(codeLengthCode, codeLengthLengths, kCodeLengthSymbols, Fill::Complete))
      return InflateResult::Corrupt;

    // The literal/length and distance code lengths form one sequence; a
    // repeat may run from one into the other.
    std::uint8_t lengths[kDynamicLiteralLengthSymbols + kDynamicDistanceSymbols];
    const int total = literalCount + distanceCount;
    int filled = 0;
    while (filled < total) {
      const int symbol = decodeSymbol(in_, codeLengthCode);
      if (symbol < 0) return failureOf(symbol);
      if (symbol < 16) {
        lengths[filled++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t value = 0;
      std::uint32_t extra;
      int times;
      if (symbol == 16) {
        if (filled == 0) return InflateResult::Corrupt;  // nothing to repeat
        value = lengths[filled - 1];
        if (!in_.read(2, extra)) return InflateResult::Truncated;
        times = 3 + static_cast<int>(extra);
      } else if (symbol == 17) {
        if (!in_.read(3, extra)) return InflateResult::Truncated;
        times = 3 + static_cast<int>(extra);
      } else {
        if (!in_.read(7, extra)) return InflateResult::Truncated;
        times = 11 + static_cast<int>(extra);
      }
      if (times > total - filled) return InflateResult::Corrupt;
      while (times-- > 0) lengths[filled++] = value;
    }
    if (lengths[kEndOfBlock] == 0) return InflateResult::Corrupt;  // the block could never end

    PrefixCode literals, distances;
    if (!buildCode(literals, lengths, literalCount, Fill::MayBeSparse) ||
        !buildCode(distances, lengths + literalCount, distanceCount, Fill::MayBeSparse))
      return InflateResult::Corrupt;
    return codedData(literals, distances);
  }

  // Literals and back-references up to the end-of-block symbol.
  InflateResult codedData(const PrefixCode& literals, const PrefixCode& distances) noexcept {
    for (;;) {
      int symbol = decodeSymbol(in_, literals);
      if (symbol < 0) return failureOf(symbol);
      if (symbol < kEndOfBlock) {
        if (room() == 0) return InflateResult::Corrupt;
        out_[written_++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      if (symbol == kEndOfBlock) return InflateResult::Ok;
      symbol -= kFirstLengthSymbol;
      if (symbol >= kLengthSymbols) return InflateResult::Corrupt;
      std::uint32_t extra;
      if (!in_.read(kLengthExtraBits[symbol], extra)) return InflateResult::Truncated;
      const std::size_t length = kLengthBase[symbol] + extra;

      symbol = decodeSymbol(in_, distances);
      if (symbol < 0) return failureOf(symbol);
      if (symbol >= kDynamicDistanceSymbols) return InflateResult::Corrupt;
      if (!in_.read(kDistanceExtraBits[symbol], extra)) return InflateResult::Truncated;
      const std::size_t distance = kDistanceBase[symbol] + extra;
      if (distance > written_) return InflateResult::Corrupt;  // before the start of the output
      if (length > room()) return InflateResult::Corrupt;
      // Byte by byte, forwards: a copy may overlap what it is writing.
      const std::uint8_t* from = out_ + written_ - distance;
      std::uint8_t* to = out_ + written_;
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
      written_ += length;
    }
  }

  BitInput in_;
  std::uint8_t* out_;
  std::size_t outSize_;
  std::size_t written_ = 0;
};

}  // namespace

InflateResult inflate(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) noexcept {
  return Decoder(in, inSize, out, outSize).run();
}

}  // namespace skinkit
