// Small settings of the player who is logged in, such as what has been seen: user_default.json, a section per player.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "frame/facade.h"

namespace tarvo {

class SettingsFile;

// Every change is written at once.
class UserDefaultProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.UserDefaultProxy";

  // A group of reminder switches, by name.
  using Switches = std::map<std::string, bool>;

  UserDefaultProxy();
  ~UserDefaultProxy() override;

  bool getUserData(const std::string& key, bool fallback) const;
  Switches getUserSwitches(const std::string& key) const;
  void saveUserData(const std::string& key, bool value);
  void saveUserSwitches(const std::string& key, const Switches& switches);
  void cleanUserDataByKey(const std::string& key);

  // The name of the present player's section.
  std::string getUserKey() const;

  bool isSevenDayNew() const;
  // Marks the seven-day event as seen; false when it already was.
  bool saveSevenDayNew();

 private:
  std::unique_ptr<SettingsFile> file_;
};

inline UserDefaultProxy& retrieveUserDefaultProxy() { return retrieveProxy<UserDefaultProxy>(); }

}  // namespace tarvo
