// What the game writes while it is timed goes to a folder of the benchmarks' own, made afresh and removed after: never
// the system's temporary folder itself, which holds others' files.
#pragma once

#include <cstdlib>
#include <string>

#include "base/files.h"

namespace tarvo {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const Path& path() const { return path_; }

 private:
  Path path_;
};

}  // namespace tarvo
