#pragma once

#include <map>
#include <string>

namespace tarvo::devserver {

// A zip archive of these files, by name. Throws std::runtime_error.
std::string makeZip(const std::map<std::string, std::string>& files);

}  // namespace tarvo::devserver
