#pragma once

#include "base/files.h"

namespace tarvo::test {

// An empty folder that is removed, with all in it, at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const Path& path() const { return path_; }
  Path write(std::string_view name, std::string_view bytes) const;

 private:
  Path path_;
};

}  // namespace tarvo::test
