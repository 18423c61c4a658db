/*
 * Reads, replaces and lists files, reporting failure through return values or the log. A
 * replacement goes through a synced draft that is renamed over the target, so a reader finds
 * either the old content or the new. Folders are made from the outermost inward, and walking a
 * tree builds on listing one folder.
 */
#include "base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/log.h"

namespace tarvo {
namespace {

bool writeAll(int file, std::string_view bytes) {
  // write may take just part of the bytes, so the loop drops what was written and goes on; an
  // interrupted call is tried again.
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

namespace fs = std::filesystem;

bool writeAndSync(const Path& path, std::string_view bytes) {
  // O_EXCL refuses an existing file, so the caller removes a leftover draft first.
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return false;
  const bool written = writeAll(file, bytes) && ::fsync(file) == 0;
  // close comes first in the condition so that the descriptor is released even when writing
  // failed.
  return ::close(file) == 0 && written;
}

}  // namespace

std::optional<std::string> readFile(const Path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  // A read that comes up short, as when the file shrank after its size was taken, counts as a
  // failure.
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

Result<> writeFileAtomic(const Path& path, std::string_view bytes) {
  std::error_code ignored;
  makeFolders(path.parent_path());
  // The draft sits beside the target because rename works only within one file system, and the
  // process id keeps two processes from sharing a draft.
  const Path draft = fmt::format("{}.{}.tmp", path.string(), ::getpid());
  std::filesystem::remove(draft, ignored);
  if (writeAndSync(draft, bytes) && std::rename(draft.c_str(), path.c_str()) == 0) return {};
  Failure failure{fmt::format("cannot write {}: {}", path.string(), std::strerror(errno))};
  std::filesystem::remove(draft, ignored);
  return failure;
}

void setAside(const Path& path) {
  std::error_code error;
  Path aside = path.string() + ".corrupt";
  // Earlier copies are kept: for "a.db" the names tried are "a.db.corrupt", "a.db.corrupt2",
  // "a.db.corrupt3" and so on.
  for (int n = 2; std::filesystem::exists(aside, error); ++n) aside = fmt::format("{}.corrupt{}", path.string(), n);
  std::filesystem::rename(path, aside, error);
  if (!error) fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write, error);
  if (error) {
    logWarn("{} is unreadable and cannot be set aside: {}", path.string(), error.message());
  } else {
    logWarn("{} is unreadable; it is kept as {}", path.string(), aside.filename().string());
  }
}

bool makeFolders(const Path& folder) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return !folder.empty();
  // Parents are made first; comparing the parent with the folder ends the recursion at the root,
  // which is its own parent.
  if (folder.has_parent_path() && folder.parent_path() != folder) makeFolders(folder.parent_path());
  if (fs::create_directory(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
  return fs::is_directory(folder, error);
}

void keepToOwner(const Path& file) {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a link is left alone and its target keeps its
  // permissions.
  if (fs::is_regular_file(fs::symlink_status(file, ignored))) {
    fs::permissions(file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ignored);
  }
}

std::vector<fs::directory_entry> listFolder(const Path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  // An error midway ends the loop, and the entries read so far are still returned. A missing
  // folder gives an empty list without a warning.
  for (fs::directory_iterator next(folder, error), end; !error && next != end; next.increment(error)) {
    entries.push_back(*next);
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    logWarn("{} cannot be read: {}", folder.string(), error.message());
  }
  return entries;
}

void walkFolder(const Path& folder, const std::function<void(const fs::directory_entry&)>& visit) {
  for (const fs::directory_entry& entry : listFolder(folder)) {
    visit(entry);
    std::error_code ignored;
    // Links are visited but not entered, so a link to a parent folder cannot make the walk
    // endless.
    if (!entry.is_symlink(ignored) && entry.is_directory(ignored)) walkFolder(entry.path(), visit);
  }
}

bool isContainedPath(std::string_view name) {
  // The length is given because the set holds a zero character, at which a plain literal would
  // end.
  if (name.empty() || name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  const Path path(name);
  // Whole components are compared: "a/../b" is refused, while "a..b/c" passes.
  return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace tarvo
