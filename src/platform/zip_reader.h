#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tarvo {

// The files of a zip archive by name, without its folders. It fails as a whole: on a truncated archive, a wrong
// checksum, a name that would leave the folder it is unpacked to, more than `max_entries` entries or more than
// `max_size` bytes in all.
Result<std::map<std::string, std::string>> readZip(std::string_view archive, std::size_t max_size,
                                                   std::size_t max_entries);

}  // namespace tarvo
