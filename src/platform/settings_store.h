// The key-value settings of this device, whoever is logged in: settings.json in the writable folder.
#pragma once

#include <memory>
#include <string>

namespace tarvo {

class SettingsFile;

// A value that is missing or of another type reads as the fallback. Every change is written at once.
class SettingsStore {
 public:
  SettingsStore();
  ~SettingsStore();

  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

 private:
  template <typename Value>
  void set(const std::string& key, const Value& value);

  std::unique_ptr<SettingsFile> file_;
};

SettingsStore& settingsStore();

}  // namespace tarvo
