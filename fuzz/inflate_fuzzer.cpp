// Arbitrary bytes as a compressed chunk: the first two as the declared length
// (little-endian), the rest as the raw DEFLATE stream. Both buffers are sized
// exactly, so the sanitizers catch any access past either. zlib decodes the
// same stream as the reference: the kit's decoder must succeed exactly when
// zlib ends the stream having made the declared number of bytes from all of
// the input, and then make the same bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_check.h"
#include "skinkit/inflate.h"

namespace {

// zlib's verdict and output, with room for one byte more than declared so
// that a stream which makes too much is seen as such.
bool zlibInflates(const std::uint8_t* stream, std::size_t size, std::size_t declared, std::vector<std::uint8_t>& out) {
  out.assign(declared + 1, 0);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(stream);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  const bool ok = result == Z_STREAM_END && z.total_out == declared && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t declared = data[0] | (data[1] << 8);
  const std::size_t streamSize = size - 2;
  std::unique_ptr<std::uint8_t[]> stream(new std::uint8_t[streamSize]);
  if (streamSize != 0) std::memcpy(stream.get(), data + 2, streamSize);
  std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[declared]);

  const skinkit::InflateResult result = skinkit::inflate(stream.get(), streamSize, out.get(), declared);
  std::vector<std::uint8_t> reference;
  const bool zlibOk = zlibInflates(stream.get(), streamSize, declared, reference);
  PINEFORT_FUZZ_CHECK((result == skinkit::InflateResult::Ok) == zlibOk);
  if (zlibOk) PINEFORT_FUZZ_CHECK(declared == 0 || std::memcmp(out.get(), reference.data(), declared) == 0);
  return 0;
}
