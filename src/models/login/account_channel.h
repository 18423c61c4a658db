// The SDKs through which an edition's players log in instead of with the game's own accounts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"

namespace tarvo {

struct ChannelCredentials {
  std::string channel_id;
  std::string open_id;
  std::string token;
};

// An SDK has no time-out, and where the platform lacks it nothing ever answers. A late answer goes to the newest call.
class LoginBase : public Owner {
 public:
  using Succeeded = Callback<const ChannelCredentials&>;
  using Failed = Callback<const std::string&>;  // gets the reason

  // Null for the game's own accounts.
  static std::unique_ptr<LoginBase> createAccountChannelLoginHalper();

  virtual ~LoginBase() = default;

  void login(Succeeded succeeded, Failed failed);
  // A failure is only logged.
  void logout(Callback<> done);

  // The player's ids in the publisher's other apps.
  virtual std::vector<std::string> getOpenIdList() const { return {}; }
  // For an account to which the server gives no name.
  virtual std::string getAccountName() const { return {}; }

 protected:
  explicit LoginBase(std::string_view name) : name_(name) {}

  virtual void doLogin() = 0;
  virtual void doLogout() = 0;

  void loginSucceed(std::string open_id, std::string token) const;
  void loginFailed(const std::string& reason) const;
  void logoutSucceed() const { logout_call_(); }
  void logoutFailed(std::string_view reason) const;

 private:
  std::string_view name_;
  Succeeded succeed_call_;
  Failed failed_call_;
  Callback<> logout_call_;
};

}  // namespace tarvo
