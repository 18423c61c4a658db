// Include from source files only: it brings in JSON.
#pragma once

#include <string_view>

#include "base/json.h"

namespace tarvo {

// A JSON object in the writable folder. A missing file is created blank, and a corrupt one is set aside; both read as
// an empty object.
class SettingsFile {
 public:
  explicit SettingsFile(std::string_view name);

  Json& values() { return values_; }
  const Json& values() const { return values_; }

  // A failure is logged; the values hold for this run all the same.
  void save() const;

 private:
  void write(std::string_view text) const;

  Path path_;
  Json values_ = Json::object();
};

}  // namespace tarvo
