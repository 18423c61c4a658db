// The player's accounts on this device, and every request about them to the authentication server.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/scheduler.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/login/account_book.h"
#include "models/login/account_channel.h"

namespace TarvoProto::account {
class LoginRsp;
}

namespace tarvo {

// A yes means that the request has left. Success is announced by NOTI_LOGIN_COMPLETE.
class LoginProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.LoginProxy";

  const std::vector<Account>& accountList() const { return book_.accounts(); }
  // The last to log in during this run, whether or not it has logged out since.
  const Account* getloginAccount() const { return book_.loggedIn(); }
  // That of the account logged in, for what is sent in the player's name outside the game's links.
  std::optional<std::string> loginSession() const {
    const Account* account = getloginAccount();
    return account ? account->session : std::nullopt;
  }
  std::optional<std::string> getLoginChannel() const;
  bool isFacebookLogin() const { return getLoginChannel() == ACCOUNT_CHANNEL::FACEBOOK; }
  void topAccount(std::int64_t account_id);
  void deleteAccount(const std::string& username);

  // Registers; its success is announced by NOTI_CHANGE_PAGE.
  Verdict addAccount(const std::string& name, const std::string& password, bool adult);
  // With what was typed, and with what is remembered.
  Verdict login1(const std::string& name, const std::string& password);
  Verdict login(std::int64_t account_id, const std::string& username);
  Verdict touristLogin();
  void openIdLogin(const ChannelCredentials& credentials);
  // The first remembered account, unless it is a guest.
  bool autoLogin();
  void logout();

  // The guest that is logged in becomes an existing account, a new one, or a channel's.
  Verdict touristBinding(const std::string& name, const std::string& password);
  Verdict touristRAndB(const std::string& name, const std::string& password, bool adult);
  Verdict touristOpenIdBinding(const ChannelCredentials& credentials);
  Verdict officialBinding(const ChannelCredentials& credentials);
  Verdict bindingToOpenID(const ChannelCredentials& credentials);

  // Asks the edition's SDK who is playing. An edition without one never answers.
  void doSdkLogin(LoginBase::Succeeded on_success, LoginBase::Failed on_failure = {});
  void sdkLogin();
  void sdkLoginBinding();
  void sdkLogout(Callback<> done);

  // Tells the server the attribution SDK's ids of this device.
  void AppsFlyerBing();

  void openLoginScene(bool auto_login = true) const;
  void openUpdateLoginScene(bool auto_login = true) const;

 private:
  using LoginRsp = TarvoProto::account::LoginRsp;

  Verdict checkGuest() const;
  void sendLogin(const std::string& name, const std::string& password);
  // The password is the one the player gave, if the login took one: no reply carries it back.
  void onGuestBound(const std::optional<std::string>& password, const LoginRsp& reply);
  void completeLogin(const LoginRsp& reply, bool offer_binding, bool is_tour = false,
                     const std::optional<std::string>& password = {});
  void remember(const LoginRsp& reply, bool is_tour, const std::optional<std::string>& password);
  void reqPushBinding(const std::string& session);
  // The server checks one password at a time, in the order they came: a player whose check waits its turn longer than
  // the busy indicator shows is told so.
  void awaitPasswordCheck();
  void passwordChecked() { password_check_.cancel(); }

  AccountBook book_;
  Timer password_check_;
  std::unique_ptr<LoginBase> channel_login_helper_ = LoginBase::createAccountChannelLoginHalper();
};

inline LoginProxy& retrieveLoginProxy() { return retrieveProxy<LoginProxy>(); }

}  // namespace tarvo
