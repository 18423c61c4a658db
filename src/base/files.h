#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// Takes from group and others every right to a folder and all it holds.
void keepToOwner(const Path& folder);

// Whether a name that came from outside stays inside the folder it is joined to: relative, and without "..".
bool isContainedPath(std::string_view name);

}  // namespace tarvo
