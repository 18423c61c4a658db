// The player's session on the chosen game server: its login, the first data, and the ways back to the login scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/facade.h"

namespace TarvoProto {
class RoleInfo;
}

namespace tarvo {

class SessionProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SessionProxy";

  // Leads to the choice of a role or to the login loading, or resumes a session. False without a logged-in account.
  bool reqPlayerLogin();
  // Reads the player's record anew.
  void reqPlayerData();
  void reqSetRoleInfo(int hero_id);

  // Switches account: leaves the game, and the channel's SDK, for the login scene.
  void logout();
  // Says that the servers are out of reach, and goes to the login scene when they no longer are.
  void playerOffline(std::optional<std::string> text = std::nullopt);
  // Goes there as soon as the authentication server is connected.
  void returnToLogin(bool auto_login, std::function<void()> on_unreachable = {});
  // Goes there at once.
  void playerLogut(bool auto_login = false);
  // Ends the player's connections and all proxies, this one too, but for those that belong to the device.
  void cleanUserData();

  // Continues only when the client is up to date; otherwise it tells the player what to do.
  void checkHotUpdate(Callback<> on_current);

 private:
  void onNormalLogin(const TarvoProto::RoleInfo& role);
  void onResumedLogin();
  void checkRole();
  void reqGameInfo();
  void gameInfoComplete();
  void trySwitchAccount();
  void leaveOrOfferRetry();
};

inline SessionProxy& retrieveSessionProxy() { return retrieveProxy<SessionProxy>(); }

}  // namespace tarvo
