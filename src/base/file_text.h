// The parts of a file's path, and the rows of a CSV file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace tarvo::utils {

// The letters and digits after the last point.
std::optional<std::string> getPostfix(std::string_view path);

// The folder and the last part of a path that has both a folder and a postfix.
std::optional<std::string> getPath(std::string_view path);
std::optional<std::string> getFileName(std::string_view path);

// Whether the folder exists or could be made; its parent must exist.
bool checkDirOk(const Path& folder);

// The runs of characters that are none of the separators.
std::vector<std::string> splitAtAny(std::string_view text, std::string_view separators);

// The rows of a resource, its first line included. That line says how many columns there are, and the last column takes
// the rest of its line, commas and all. Blank lines and empty fields vanish; quotes mean nothing.
std::vector<std::vector<std::string>> loadCsvFile(std::string_view name);

}  // namespace tarvo::utils
