/*
 * Compresses bytes in one call and inflates them chunk by chunk, so that the output limit is
 * checked while the data grows.
 */
#include "base/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <new>

namespace tarvo::utils {

std::string zip(std::string_view bytes) {
  // compressBound gives the worst-case size, so the buffer cannot be too small; `size` then
  // becomes the real length, to which the string is cut.
  uLongf size = compressBound(bytes.size());
  std::string compressed(size, '\0');
  const int status = compress(reinterpret_cast<Bytef*>(compressed.data()), &size,
                              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  if (status != Z_OK) throw std::bad_alloc();
  compressed.resize(size);
  return compressed;
}

std::optional<std::string> unzip(std::string_view compressed, std::size_t limit) {
  // Adding 32 to the window bits tells zlib to detect a zlib or gzip header by itself.
  constexpr int ZLIB_OR_GZIP = MAX_WBITS + 32;
  z_stream stream{};
  if (inflateInit2(&stream, ZLIB_OR_GZIP) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<const Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());

  std::string bytes;
  std::array<char, 16384> chunk;
  int status = Z_OK;
  // The output can pass the limit by at most one chunk before the loop stops. A truncated stream
  // ends it too, as inflate reports an error when it can make no progress.
  while (status == Z_OK && bytes.size() <= limit) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = chunk.size();
    status = inflate(&stream, Z_NO_FLUSH);
    bytes.append(chunk.data(), chunk.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END || bytes.size() > limit) return std::nullopt;
  return bytes;
}

}  // namespace tarvo::utils
