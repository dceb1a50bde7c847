#include "skinc/zlib_deflate.h"

#include <zlib.h>

#include <climits>

namespace skinc {
namespace {

bool deflateWith(int strategy, const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  if (size > UINT_MAX / 2) return false;
  z_stream z{};
  // Negative window bits: a raw stream, no zlib header or checksum.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, strategy) != Z_OK) return false;
  out.resize(deflateBound(&z, static_cast<uLong>(size)));
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return result == Z_STREAM_END;
}

}  // namespace

// The smaller of the two strategies that suit pixel and coverage data.
bool zlibDeflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> filtered;
  const bool plainOk = deflateWith(Z_DEFAULT_STRATEGY, data, size, out);
  const bool filteredOk = deflateWith(Z_FILTERED, data, size, filtered);
  if (filteredOk && (!plainOk || filtered.size() < out.size())) out.swap(filtered);
  return plainOk || filteredOk;
}

}  // namespace skinc
