// A patch archive as the patch server's site sends it, unpacked as the hot update does.
#include <cstdint>

#include "base/files.h"
#include "fuzz/fuzzing.h"
#include "platform/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  constexpr std::size_t MOST_UNPACKED = 1 << 20;
  constexpr std::size_t MOST_ENTRIES = 64;
  if (const auto files = readZip(fuzz::text(data, size), MOST_UNPACKED, MOST_ENTRIES)) {
    if (files->size() > MOST_ENTRIES) std::abort();
    std::size_t total = 0;
    for (const auto& [name, bytes] : *files) {
      if (!isContainedPath(name)) std::abort();
      total += bytes.size();
    }
    if (total > MOST_UNPACKED) std::abort();
  }
  guard.check();
  return 0;
}
