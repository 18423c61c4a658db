#include "devserver/zip_writer.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace tarvo::devserver {
namespace {

// Every entry bears the same time, so that the same files always make the same archive: a package is described by its
// digest in one reply and fetched in another.
constexpr time_t ENTRY_TIME = 946684800;  // 2000-01-01

void check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("cannot write a zip archive");
}

}  // namespace

std::string makeZip(const std::map<std::string, std::string>& files) {
  const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
      zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  check(memory != nullptr);
  zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
  check(archive != nullptr);
  zip_source_keep(memory.get());  // The archive lets go of it when it closes.
  for (const auto& [name, bytes] : files) {
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    check(index >= 0 && zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), ENTRY_TIME, 0) == 0);
  }
  zip_stat_t written;
  check(zip_close(archive) == 0 && zip_source_stat(memory.get(), &written) == 0 && zip_source_open(memory.get()) == 0);
  std::string zip(written.size, '\0');
  check(zip_source_read(memory.get(), zip.data(), zip.size()) == std::ssize(zip));
  return zip;
}

}  // namespace tarvo::devserver
