// The DEFLATE decoder: hand-made streams for each block kind and each way a
// stream can be wrong, then streams from zlib with every strategy.
#include "skinkit/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using skinkit::inflate;
using skinkit::InflateResult;
using Bytes = std::vector<std::uint8_t>;

// Packs bits the way a DEFLATE stream does: fields from their lowest bit up,
// prefix codes from their highest bit down.
class BitWriter {
 public:
  BitWriter& bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit(i < 32 ? (value >> i) & 1 : 0);  // beyond 32: zeros
    return *this;
  }
  BitWriter& code(std::uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1);
    return *this;
  }
  BitWriter& toByte() {
    used_ = 0;
    return *this;
  }
  BitWriter& bytes(const Bytes& b) {
    toByte();
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  // A block header: last-block flag, then the two-bit type.
  BitWriter& block(bool last, int type) { return bits(last ? 1 : 0, 1).bits(type, 2); }
  BitWriter& stored(const Bytes& data) {
    const std::uint16_t n = static_cast<std::uint16_t>(data.size());
    return bytes({static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                  static_cast<std::uint8_t>(~n >> 8)})
        .bytes(data);
  }
  // A symbol of the fixed literal/length code.
  BitWriter& fixed(int symbol) {
    if (symbol < 144) return code(0x30 + symbol, 8);
    if (symbol < 256) return code(0x190 + symbol - 144, 9);
    if (symbol < 280) return code(symbol - 256, 7);
    return code(0xC0 + symbol - 280, 8);
  }
  BitWriter& fixedDistance(int symbol) { return code(symbol, 5); }
  Bytes take() const { return bytes_; }

 private:
  void bit(std::uint32_t b) {
    if (used_ == 0) bytes_.push_back(0);
    bytes_.back() |= static_cast<std::uint8_t>(b << used_);
    used_ = (used_ + 1) % 8;
  }
  Bytes bytes_;
  int used_ = 0;
};

// The canonical codes of a set of code lengths (RFC 1951, 3.2.2).
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
  int count[16] = {};
  for (int l : lengths) ++count[l];
  count[0] = 0;
  std::uint32_t next[16] = {};
  std::uint32_t c = 0;
  for (int bits = 1; bits < 16; ++bits) next[bits] = c = (c + count[bits - 1]) << 1;
  std::vector<std::uint32_t> codes(lengths.size());
  for (std::size_t s = 0; s < lengths.size(); ++s)
    if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
  return codes;
}

// A dynamic block header. `codeLengthLengths` is indexed by code-length
// symbol (all 19 are written); `lengthSymbols` are (symbol, extra bits value)
// pairs of that code, so that repeats can be written too.
struct DynamicHeader {
  int literalCount = 257;
  int distanceCount = 1;
  std::vector<int> codeLengthLengths = std::vector<int>(19, 0);
  std::vector<std::pair<int, int>> lengthSymbols;

  // Lengths for 0..15 of four bits each (a complete code), no repeats, and
  // every literal/length and distance code length listed as it is.
  static DynamicHeader plain(const std::vector<int>& literalLengths, const std::vector<int>& distanceLengths) {
    DynamicHeader h;
    h.literalCount = static_cast<int>(literalLengths.size());
    h.distanceCount = static_cast<int>(distanceLengths.size());
    for (int s = 0; s < 16; ++s) h.codeLengthLengths[s] = 4;
    for (int l : literalLengths) h.lengthSymbols.push_back({l, 0});
    for (int l : distanceLengths) h.lengthSymbols.push_back({l, 0});
    return h;
  }

  void write(BitWriter& w) const {
    static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    w.bits(literalCount - 257, 5).bits(distanceCount - 1, 5).bits(19 - 4, 4);
    for (int s : kOrder) w.bits(codeLengthLengths[s], 3);
    const std::vector<std::uint32_t> codes = canonicalCodes(codeLengthLengths);
    for (auto [symbol, extra] : lengthSymbols) {
      w.code(codes[symbol], codeLengthLengths[symbol]);
      if (symbol == 16) w.bits(extra, 2);
      if (symbol == 17) w.bits(extra, 3);
      if (symbol == 18) w.bits(extra, 7);
    }
  }
};

// Literal/length code lengths with the given symbols set.
std::vector<int> literalLengths(std::initializer_list<std::pair<int, int>> set, int count = 257) {
  std::vector<int> lengths(count, 0);
  for (auto [symbol, length] : set) lengths[symbol] = length;
  return lengths;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Case {
  const char* what;
  std::function<void(BitWriter&)> write;
  std::size_t outSize;
  InflateResult expected;
  std::string output = "";  // when Ok
};

TEST(Inflate, HandMadeStreams) {
  // 'a' with a two-bit code, end of block with two bits, length 3 (symbol 257)
  // with one bit; one distance code of one bit, for distance 1.
  const std::vector<int> sparseLiterals = literalLengths({{'a', 2}, {256, 2}, {257, 1}}, 258);
  const Case cases[] = {
      {"empty input", [](BitWriter&) {}, 0, InflateResult::Truncated},
      // Stored blocks
      {"an empty stored block", [](BitWriter& w) { w.block(true, 0).stored({}); }, 0, InflateResult::Ok},
      {"a stored block", [](BitWriter& w) { w.block(true, 0).stored(text("abc")); }, 3, InflateResult::Ok, "abc"},
      {"a stored block, then a fixed one",
       [](BitWriter& w) { w.block(false, 0).stored(text("ab")).block(true, 1).fixed('c').fixed(256); }, 3,
       InflateResult::Ok, "abc"},
      {"stored length without its complement",
       [](BitWriter& w) { w.block(true, 0).bytes({3, 0, 0xFF, 0xFF}).bytes(text("abc")); }, 3, InflateResult::Corrupt},
      {"stored header cut", [](BitWriter& w) { w.block(true, 0).bytes({3, 0, 0xFC}); }, 3, InflateResult::Truncated},
      {"stored data cut",
       [](BitWriter& w) { w.block(true, 0).bytes({3, 0, 0xFC, 0xFF}).bytes(text("ab")); }, 3,
       InflateResult::Truncated},
      {"stored block longer than the output", [](BitWriter& w) { w.block(true, 0).stored(text("abc")); }, 2,
       InflateResult::Corrupt},
      {"reserved block type", [](BitWriter& w) { w.block(true, 3).bits(0, 13); }, 0, InflateResult::Corrupt},
      // Fixed code
      {"a copy overlapping itself",
       [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(259).fixedDistance(0).fixed(256); }, 6,
       InflateResult::Ok, "aaaaaa"},
      {"a copy from the very first byte",
       [](BitWriter& w) { w.block(true, 1).fixed('a').fixed('b').fixed(257).fixedDistance(1).fixed(256); }, 5,
       InflateResult::Ok, "ababa"},
      {"a back-reference with no output yet",
       [](BitWriter& w) { w.block(true, 1).fixed(257).fixedDistance(0).fixed(256); }, 3, InflateResult::Corrupt},
      {"a back-reference one before the start",
       [](BitWriter& w) { w.block(true, 1).fixed('a').fixed('b').fixed(257).fixedDistance(2).fixed(256); }, 5,
       InflateResult::Corrupt},
      {"a far back-reference (distance 24577)",
       [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(285).fixedDistance(29).bits(0, 13).fixed(256); }, 259,
       InflateResult::Corrupt},
      {"length symbol 286", [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(286).fixedDistance(0); }, 10,
       InflateResult::Corrupt},
      {"distance symbol 30", [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(257).fixedDistance(30); }, 10,
       InflateResult::Corrupt},
      {"a literal past the output's end", [](BitWriter& w) { w.block(true, 1).fixed('a').fixed('b').fixed(256); },
       1, InflateResult::Corrupt},
      {"a copy past the output's end",
       [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(259).fixedDistance(0).fixed(256); }, 3,
       InflateResult::Corrupt},
      {"less output than declared", [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(256); }, 2,
       InflateResult::Corrupt},
      {"no last block", [](BitWriter& w) { w.block(false, 1).fixed('a').fixed(256); }, 1, InflateResult::Truncated},
      {"cut inside a code", [](BitWriter& w) { w.block(true, 1).fixed('a').code(0, 3); }, 1,
       InflateResult::Truncated},
      {"cut inside the extra bits", [](BitWriter& w) { w.block(true, 1).fixed(200).fixed(284); }, 300,
       InflateResult::Truncated},
      {"a byte after the last block", [](BitWriter& w) { w.block(true, 1).fixed('a').fixed(256).bytes({0}); }, 1,
       InflateResult::Corrupt},
      // Dynamic codes
      {"a dynamic block",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(sparseLiterals, {1}).write(w);
         w.code(0b10, 2).code(0b0, 1).code(0b0, 1).code(0b10, 2).code(0b11, 2);  // a, copy 3 from 1, a, end
       },
       5, InflateResult::Ok, "aaaaa"},
      {"the unused code of a one-code distance code",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(sparseLiterals, {1}).write(w);
         w.code(0b10, 2).code(0b0, 1).code(0b1, 1).bits(0, 16);
       },
       4, InflateResult::Corrupt},
      {"a copy with no distance code",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(sparseLiterals, {0}).write(w);
         w.code(0b10, 2).code(0b0, 1).bits(0, 16);
       },
       4, InflateResult::Corrupt},
      {"more than 286 literal/length codes",
       [](BitWriter& w) { w.block(true, 2).bits(30, 5).bits(0, 5).bits(15, 4).bits(0, 60); }, 1,
       InflateResult::Corrupt},
      {"more than 30 distance codes",
       [](BitWriter& w) { w.block(true, 2).bits(0, 5).bits(30, 5).bits(15, 4).bits(0, 60); }, 1,
       InflateResult::Corrupt},
      {"dynamic header cut", [](BitWriter& w) { w.block(true, 2).bits(0, 5).bits(0, 5).bits(15, 4).bits(0, 20); },
       1, InflateResult::Truncated},
      {"an over-subscribed code-length code",
       [&](BitWriter& w) {
         DynamicHeader h = DynamicHeader::plain(literalLengths({{'a', 1}, {256, 1}}), {0});
         h.codeLengthLengths[0] = h.codeLengthLengths[1] = h.codeLengthLengths[2] = 1;
         w.block(true, 2);
         h.write(w);
       },
       100, InflateResult::Corrupt},
      {"an incomplete code-length code",
       [&](BitWriter& w) {
         DynamicHeader h = DynamicHeader::plain(literalLengths({{'a', 1}, {256, 1}}), {0});
         h.codeLengthLengths[15] = 0;
         w.block(true, 2);
         h.write(w);
       },
       100, InflateResult::Corrupt},
      {"a repeat with nothing before it",
       [&](BitWriter& w) {
         DynamicHeader h;
         for (int s : {0, 1, 16, 18}) h.codeLengthLengths[s] = 2;
         h.lengthSymbols = {{16, 0}};
         w.block(true, 2);
         h.write(w);
       },
       1, InflateResult::Corrupt},
      {"a repeat past the last code length",
       [&](BitWriter& w) {
         DynamicHeader h;
         for (int s : {0, 1, 16, 18}) h.codeLengthLengths[s] = 2;
         h.lengthSymbols = {{18, 127}, {18, 127}};  // 2 x 138 zeros, for 258 lengths
         w.block(true, 2);
         h.write(w);
       },
       1, InflateResult::Corrupt},
      {"no code for the end of the block",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(literalLengths({{'a', 1}, {'b', 1}}), {0}).write(w);
       },
       100, InflateResult::Corrupt},
      {"an over-subscribed literal/length code",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(literalLengths({{'a', 1}, {'b', 1}, {256, 1}}), {0}).write(w);
       },
       100, InflateResult::Corrupt},
      {"an incomplete literal/length code",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(literalLengths({{'a', 2}, {256, 2}}), {0}).write(w);
       },
       100, InflateResult::Corrupt},
      {"an incomplete distance code of two symbols",
       [&](BitWriter& w) {
         w.block(true, 2);
         DynamicHeader::plain(literalLengths({{'a', 1}, {256, 1}}), {2, 2}).write(w);
       },
       100, InflateResult::Corrupt},
  };
  // A wrongly accepted code table mostly shows as a different error: the
  // cases give room for output, so decoding runs on into the end of the input.
  for (const Case& c : cases) {
    BitWriter w;
    c.write(w);
    const Bytes in = w.take();
    // Exactly sized buffers, so that the sanitized run catches a stray access.
    std::vector<std::uint8_t> out(c.outSize);
    std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[in.size()]);
    std::copy(in.begin(), in.end(), input.get());
    EXPECT_EQ(inflate(input.get(), in.size(), out.data(), out.size()), c.expected) << c.what;
    if (c.expected == InflateResult::Ok) {
      EXPECT_EQ(std::string(out.begin(), out.end()), c.output) << c.what;
    }
  }
}

Bytes zlibRaw(const Bytes& data, int level, int strategy) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
  Bytes out(deflateBound(&z, data.size()));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Something like the skins' pixels: runs, repeats far apart, noise.
Bytes sampleData(std::size_t size) {
  Bytes data(size);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245 + 12345;
    if (i >= 40000 && i % 3000 < 1500) data[i] = data[i - 32768];       // the longest distance
    else if (i % 5000 < 1000) data[i] = static_cast<std::uint8_t>(i / 5000);  // long runs
    else data[i] = static_cast<std::uint8_t>((seed >> 16) % ((i / 7000) % 4 == 0 ? 4 : 256));
  }
  return data;
}

TEST(Inflate, DecodesWhatZlibWrites) {
  const Bytes data = sampleData(90000);
  for (int level : {0, 1, 6, 9})
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", strategy " + std::to_string(strategy));
      const Bytes stream = zlibRaw(data, level, strategy);
      Bytes out(data.size());
      ASSERT_EQ(inflate(stream.data(), stream.size(), out.data(), out.size()), InflateResult::Ok);
      EXPECT_EQ(out, data);
      // A declared size that lies either way.
      Bytes longer(data.size() + 1), shorter(data.size() - 1);
      EXPECT_EQ(inflate(stream.data(), stream.size(), longer.data(), longer.size()), InflateResult::Corrupt);
      EXPECT_EQ(inflate(stream.data(), stream.size(), shorter.data(), shorter.size()), InflateResult::Corrupt);
    }
  const Bytes empty = zlibRaw({}, 9, Z_DEFAULT_STRATEGY);
  EXPECT_EQ(inflate(empty.data(), empty.size(), nullptr, 0), InflateResult::Ok);
}

TEST(Inflate, EveryCutOfAStreamIsTruncated) {
  const Bytes data = sampleData(3000);
  for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
    const Bytes stream = zlibRaw(data, 9, strategy);
    Bytes out(data.size());
    for (std::size_t n = 0; n < stream.size(); ++n) {
      std::unique_ptr<std::uint8_t[]> cut(new std::uint8_t[n]);
      std::copy(stream.begin(), stream.begin() + n, cut.get());
      ASSERT_EQ(inflate(cut.get(), n, out.data(), out.size()), InflateResult::Truncated) << "cut at " << n;
    }
  }
}

}  // namespace
