#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace tarvo {

// Finds the game's data by relative name in an ordered list of folders; the first that has the file wins.
// A name that would leave those folders finds nothing.
class Resources {
 public:
  // Starts with the shipped data: res/ and baked/ beside the program's folder.
  Resources();
  explicit Resources(std::vector<Path> roots) : roots_(std::move(roots)) {}

  const std::vector<Path>& roots() const { return roots_; }
  void addRootInFront(Path root) { roots_.insert(roots_.begin(), std::move(root)); }

  std::optional<Path> find(std::string_view name) const;
  bool exists(std::string_view name) const { return find(name).has_value(); }
  std::optional<std::string> read(std::string_view name) const;

  // The names of all files under a folder, at any depth and in any root, sorted: "texts" gives "texts/bag.json", ...
  std::vector<std::string> list(std::string_view folder) const;

  // Where the player's files go: the XDG data folder unless another is set. What of it is missing is made for its owner
  // alone; a folder that is there keeps its rights and whatever else it holds, and what we write in it is the owner's.
  const Path& writablePath();
  void setWritablePath(Path path) { writable_path_ = std::move(path); }

 private:
  std::vector<Path> roots_;
  Path writable_path_;
};

Resources& resources();

}  // namespace tarvo
