// Reads resources into their caches ahead of their use, and knows which are meant to stay there.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tarvo {

// Types are those of RES_TYPE.
class ResidentManager {
 public:
  // False for a type that needs no loading. A missing file is left for whoever shows it to report.
  static bool loadResource(std::string_view path, std::string_view type);
  // By the path's folder or ending.
  static std::string_view typeOf(std::string_view path);

  void setResident(std::string_view path, std::string_view type, bool load_now = false);
  bool checkResident(std::string_view path, std::string_view type) const;

 private:
  std::set<std::string> resident_list_;
};

ResidentManager& residentManager();

}  // namespace tarvo
