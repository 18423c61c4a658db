/*
 * Resolves relative names against an ordered list of root folders and picks the folder for
 * writable files. Lookups test the name before they touch the disk, and read() goes through
 * find(), so both settle on the same root. The shared instance belongs to the current Runtime.
 */
#include "base/resources.h"

#include <cstdlib>
#include <set>

#include "base/runtime.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

Path installFolder() {
  std::error_code ignored;
  // Drops the program's name and its folder: /opt/game/bin/run gives /opt/game. If the link cannot
  // be read, the path is empty and the roots become relative.
  return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
}

Path userDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "tarvo";
  const char* home = std::getenv("HOME");
  return Path(home ? home : ".") / ".local/share/tarvo";
}

}  // namespace

Resources::Resources() : roots_{installFolder() / "res", installFolder() / "baked"} {}

std::optional<Path> Resources::find(std::string_view name) const {
  if (!isContainedPath(name)) return std::nullopt;
  std::error_code ignored;
  for (const Path& root : roots_) {
    if (Path path = root / name; fs::is_regular_file(path, ignored)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::read(std::string_view name) const {
  const auto path = find(name);
  return path ? readFile(*path) : std::nullopt;
}

std::vector<std::string> Resources::list(std::string_view folder) const {
  if (!isContainedPath(folder)) return {};
  std::set<std::string> names;
  std::error_code ignored;
  for (const Path& root : roots_) {
    walkFolder(root / folder, [&](const fs::directory_entry& entry) {
      // Names are kept relative to their root, so the set lists a file that is in both roots once.
      if (entry.is_regular_file(ignored)) names.insert(entry.path().lexically_relative(root).generic_string());
    });
  }
  return {names.begin(), names.end()};
}

const Path& Resources::writablePath() {
  if (writable_path_.empty()) writable_path_ = userDataFolder();
  makeFolders(writable_path_);
  return writable_path_;
}

Resources& resources() { return service<Resources>(); }

}  // namespace tarvo
