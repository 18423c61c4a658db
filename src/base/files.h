#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace tarvo {

using Path = std::filesystem::path;

// Nothing for a missing or unreadable file.
std::optional<std::string> readFile(const Path& path);

// Makes the folders on the way. Killed at any moment, the process leaves the old file or the new one. The file is
// the user's own: nobody else may read it.
Result<> writeFileAtomic(const Path& path, std::string_view bytes);

// Renames a corrupt file to "<name>.corrupt" (numbered, if that is taken), so that the next write does not destroy it.
// What it held may be secret: only its owner can read the copy.
void setAside(const Path& path);

// Makes the folders on the way that are missing, each for its owner alone; those that exist keep their rights, since a
// player may keep files of their own beside ours. False when the folder is not there after all.
bool makeFolders(const Path& folder);

// Takes from group and others every right to one file of ours, which an earlier version may have left open.
void keepToOwner(const Path& file);

// What a folder holds, without what lies below. A folder that cannot be read holds nothing, with a warning unless it is
// missing.
std::vector<std::filesystem::directory_entry> listFolder(const Path& folder);

// Everything below a folder, each folder before what it holds, without following links. A folder that cannot be read is
// passed over with a warning.
void walkFolder(const Path& folder, const std::function<void(const std::filesystem::directory_entry&)>& visit);

// Whether a name that came from outside stays inside the folder it is joined to: relative, and without "..".
bool isContainedPath(std::string_view name);

}  // namespace tarvo
