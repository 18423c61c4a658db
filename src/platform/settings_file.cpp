/*
 * Loads a settings object from a file when constructed and writes it back whole on `save`.
 */
#include "platform/settings_file.h"

#include "base/log.h"
#include "base/resources.h"
#include "base/strings.h"

namespace tarvo {

SettingsFile::SettingsFile(std::string_view name) : path_(resources().writablePath() / name) {
  std::error_code ignored;
  if (!std::filesystem::exists(path_, ignored)) {
    write("\r\n");
    return;
  }
  const auto text = readFile(path_);
  // A blank file, such as the constructor itself creates, is a valid start and must not be set
  // aside as corrupt.
  if (text && trim(*text).empty()) return;
  if (auto parsed = parseJson(text.value_or("")); parsed && parsed->is_object()) {
    values_ = std::move(*parsed);
  } else {
    // Also reached by valid JSON that is no object, such as a list; `values_` stays empty.
    setAside(path_);
  }
}

void SettingsFile::save() const { write(utils::toSserializeStrJson(values_)); }

void SettingsFile::write(std::string_view text) const {
  if (const auto written = writeFileAtomic(path_, text); !written) logWarn("{}", written.error());
}

}  // namespace tarvo
