/*
 * Typed access by key to the settings in one JSON file, held in memory. Reads touch only that
 * memory and use the caller's fallback where no value is found; a change is written to the file at
 * once, so there is no separate save to call.
 */
#include "platform/settings_store.h"

#include "base/numbers.h"
#include "base/runtime.h"
#include "platform/settings_file.h"

namespace tarvo {

SettingsStore::SettingsStore() : file_(std::make_unique<SettingsFile>("settings.json")) {}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  return jsonMember<bool>(file_->values(), key).value_or(fallback);
}

// Read as a double, which holds a 32-bit int exactly, so the fallback survives the detour.
int SettingsStore::getInt(const std::string& key, int fallback) const { return truncateTo(getDouble(key, fallback)); }

double SettingsStore::getDouble(const std::string& key, double fallback) const {
  return jsonMember<double>(file_->values(), key).value_or(fallback);
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  return jsonMember<std::string>(file_->values(), key).value_or(fallback);
}

template <typename Value>
void SettingsStore::set(const std::string& key, const Value& value) {
  Json& stored = file_->values()[key];
  // Setting the same value again costs no write, as each save rewrites the whole file.
  if (stored == Json(value)) return;
  stored = value;
  file_->save();
}

void SettingsStore::setBool(const std::string& key, bool value) { set(key, value); }
void SettingsStore::setInt(const std::string& key, int value) { set(key, value); }
void SettingsStore::setDouble(const std::string& key, double value) { set(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::remove(const std::string& key) {
  // Saves only if the key was there.
  if (file_->values().erase(key) > 0) file_->save();
}

SettingsStore& settingsStore() { return service<SettingsStore>(); }

}  // namespace tarvo
