/*
 * Reads and writes one JSON file in which each player has an object of values, under a key made
 * from the uid. Reads go through stored, which leaves the file's values as they are; changes go
 * through section, which makes the player's object if need be, and are then saved. The key is
 * worked out at each call, so a change of player changes the section in use.
 */
#include "frame/user_default_proxy.h"

#include "frame/player_identity.h"
#include "platform/settings_file.h"

namespace tarvo {
namespace {

constexpr const char* SEVEN_DAY_NEW = "seven_day_new";

Json& section(SettingsFile& file, const std::string& user_key) {
  Json& values = file.values()[user_key];
  // A value that isn't an object, as for a player without a section yet, gives way to an empty
  // one, so that callers can set and erase by name.
  if (!values.is_object()) values = Json::object();
  return values;
}

template <typename Value>
std::optional<Value> stored(const SettingsFile& file, const std::string& user_key, const std::string& key) {
  // Uses find rather than indexing, so that a read adds no section for an unknown player.
  const auto values = file.values().find(user_key);
  return values == file.values().end() ? std::nullopt : jsonMember<Value>(*values, key);
}

}  // namespace

UserDefaultProxy::UserDefaultProxy() : file_(std::make_unique<SettingsFile>("user_default.json")) {}
// Defaulted here because unique_ptr needs the complete SettingsFile to delete it, and the header
// only declares that class.
UserDefaultProxy::~UserDefaultProxy() = default;

std::string UserDefaultProxy::getUserKey() const { return "user_" + std::to_string(playerIdentity().uid); }

bool UserDefaultProxy::getUserData(const std::string& key, bool fallback) const {
  return stored<bool>(*file_, getUserKey(), key).value_or(fallback);
}

UserDefaultProxy::Switches UserDefaultProxy::getUserSwitches(const std::string& key) const {
  return stored<Switches>(*file_, getUserKey(), key).value_or(Switches());
}

void UserDefaultProxy::saveUserData(const std::string& key, bool value) {
  section(*file_, getUserKey())[key] = value;
  file_->save();
}

void UserDefaultProxy::saveUserSwitches(const std::string& key, const Switches& switches) {
  section(*file_, getUserKey())[key] = switches;
  file_->save();
}

void UserDefaultProxy::cleanUserDataByKey(const std::string& key) {
  section(*file_, getUserKey()).erase(key);
  file_->save();
}

bool UserDefaultProxy::isSevenDayNew() const { return getUserData(SEVEN_DAY_NEW, true); }

bool UserDefaultProxy::saveSevenDayNew() {
  // A missing flag reads as new, so the first call stores false and answers true; later ones write
  // nothing.
  if (!isSevenDayNew()) return false;
  saveUserData(SEVEN_DAY_NEW, false);
  return true;
}

}  // namespace tarvo
