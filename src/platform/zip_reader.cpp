/*
 * Unpacks a zip archive held in memory into a map from entry name to content, using libzip.
 * readZip opens the bytes, checks the entry count, then takes the entries in order, and readEntry
 * inflates one at a time. One byte budget runs through the whole archive, and the first failure
 * drops everything read so far.
 */
#include "platform/zip_reader.h"

#include <zip.h>

#include <array>
#include <memory>

#include "base/files.h"

namespace tarvo {
namespace {

// The sizes that an archive states are not trusted. The checksum is tested by reading to the end.
Result<std::string> readEntry(zip_t* archive, zip_int64_t index, std::size_t max_size) {
  // Closed on every return, and so before the caller discards the archive it belongs to.
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
  if (!file) return Failure{zip_strerror(archive)};
  std::string bytes;
  std::array<char, 65536> chunk;
  // Zero ends the loop and the entry; an error is negative, hence non-zero, and is caught inside.
  while (const zip_int64_t size = zip_fread(file.get(), chunk.data(), chunk.size())) {
    if (size < 0) return Failure{zip_file_strerror(file.get())};
    // Tested before the append, so the string never grows past the limit.
    if (bytes.size() + size > max_size) return Failure{"the archive unpacks to too much"};
    bytes.append(chunk.data(), size);
  }
  return bytes;
}

}  // namespace

Result<std::map<std::string, std::string>> readZip(std::string_view bytes, std::size_t max_size,
                                                   std::size_t max_entries) {
  // The 0 leaves the bytes with the caller; libzip reads them in place until the archive is
  // discarded.
  zip_source_t* source = bytes.empty() ? nullptr : zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(source, ZIP_RDONLY, nullptr),
                                                               zip_discard);
  if (!archive) {
    // An opened archive owns its source, but a failed opening leaves it to be freed here.
    zip_source_free(source);
    return Failure{"this is no whole zip archive"};
  }

  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  if (entries < 0 || static_cast<std::size_t>(entries) > max_entries)
    return Failure{"the archive has too many entries"};
  std::map<std::string, std::string> files;
  for (zip_int64_t index = 0; index < entries; ++index) {
    const char* stated_name = zip_get_name(archive.get(), index, 0);
    const std::string name = stated_name ? stated_name : "";
    // Folder entries are tested too, since they are skipped only afterwards.
    if (!isContainedPath(name)) return Failure{"an entry lies outside the archive's folder: " + name};
    if (name.ends_with('/')) continue;
    auto content = readEntry(archive.get(), index, max_size);
    if (!content) return Failure{name + ": " + content.error()};
    // With a limit of 100, a first entry of 60 leaves 40 for the rest. readEntry returns no more
    // than the limit, so this cannot wrap below zero.
    max_size -= content->size();
    files[name] = std::move(*content);
  }
  return files;
}

}  // namespace tarvo
