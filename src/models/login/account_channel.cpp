/*
 * Logs players in and out through the SDK of the edition's channel.
 * createAccountChannelLoginHalper picks a subclass of LoginBase; login() and logout() store the
 * caller's callbacks and hand over to doLogin() and doLogout(), which reach the platform with a
 * bridge callback. The reply is checked there and ends in loginSucceed, loginFailed, logoutSucceed
 * or logoutFailed, which call the stored callbacks or, for a failed logout, only log. Some answers
 * come inside the call and others later, so callers must be ready for both.
 */
#include "models/login/account_channel.h"

#include "base/json.h"
#include "base/log.h"
#include "base/table_text.h"
#include "config/client_localize.h"
#include "frame/channel_config.h"
#include "frame/prompts.h"
#include "frame/server_config.h"
#include "platform/phone_bridge.h"
#include "wire/channel_token.h"

namespace tarvo {
namespace {

using namespace utils;

constexpr const char* INVALID_RETURN = "invalid return";
constexpr const char* LOGIN_FAILED = "login failed";
constexpr const char* LOGOUT_FAILED = "logout failed";
constexpr const char* RESULT_OK = "1";

class FacebookLogin final : public LoginBase {
 public:
  FacebookLogin() : LoginBase("FacebookLogin") {}

  std::vector<std::string> getOpenIdList() const override {
    std::vector<std::string> ids;
    if (isIOS()) {
      for (const auto& [_, id] : callOCStaticMethod(SDK_WARP_OC_CLS, "getOpenIdList").members) ids.push_back(id);
    } else if (isAndroid()) {
      const auto list =
          fromTableLiteral(callAndroidStaticMethod(SDK_WARP_CLS, "getOpenIdList", {}, Returns::TEXT).value);
      // Text that does not parse yields an empty list, the same as having no ids.
      if (!list) return {};
      for (const auto& [_, id] : list->root().entries()) {
        if (const auto* text = std::get_if<std::string>(&id)) ids.push_back(*text);
      }
    }
    return ids;
  }

 private:
  void doLogin() override {
    if (isAndroid()) {
      const BridgeCallback answer(*this, [this](const std::string& status) { onAndroidStatus(status); });
      callAndroidStaticMethod(SDK_WARP_CLS, "login", {answer}, Returns::BOOLEAN);
    } else if (isIOS()) {
      // iOS delivers everything in one record: param1 is the status, param2 the open id and param4
      // the token. Android sends only the status, and onAndroidStatus fetches the rest.
      const BridgeRecordCallback answer(*this, [this](BridgeRecord record) {
        if (accept(record["param1"])) loginSucceed(record["param2"], record["param4"]);
      });
      callOCStaticMethod(SDK_WARP_OC_CLS, "login", {{"functionId", answer}});
    }
  }

  void doLogout() override {
    const BridgeCallback done(*this, [this](const std::string&) { logoutSucceed(); });
    if (isAndroid()) callAndroidStaticMethod(SDK_WARP_CLS, "logout", {done}, Returns::BOOLEAN);
    if (isIOS()) callOCStaticMethod(SDK_WARP_OC_CLS, "logout", {{"functionId", done}});
  }

  void onAndroidStatus(const std::string& status) {
    if (!accept(status)) return;
    const auto property = [](int index) {
      return callAndroidStaticMethod(SDK_WARP_CLS, "getAccountProperty", {index}, Returns::TEXT);
    };
    const BridgeResult open_id = property(0);
    // Its value goes unused, but the login fails if this property cannot be read.
    const BridgeResult unused = property(1);
    const BridgeResult token = property(2);
    if (open_id && unused && token) return loginSucceed(open_id.value, token.value);
    fail(tr("ACCOUNT_SDK_PROPERTY_ERROR"));
  }

  // Reports a cancelled or failed login itself, so a caller goes on only when this returns true
  // and must not report those again.
  bool accept(const std::string& status) {
    if (status == "CANCEL") fail(tr("ACCOUNT_SDK_CANCEL"));
    if (status == "FIELD") fail(tr("ACCOUNT_SDK_FAILED"));
    return status == "SUCCESS";
  }

  // Unlike the other two channels, this one also passes the reason to floatMsg.
  void fail(const std::string& reason) {
    floatMsg(reason);
    loginFailed(reason);
  }
};

// Reads replies written as table literals. On Android they come through the bridge, on iOS login
// does nothing, and elsewhere a fixed reply goes through the same onReply. Logout succeeds at once
// on every platform because no SDK call is made.
class PelmoraLogin final : public LoginBase {
 public:
  PelmoraLogin() : LoginBase("PelmoraLogin") {}

 private:
  // What the publisher's SDK answers on a desktop, which has none.
  static constexpr std::string_view DESKTOP_REPLY = "{ id = '1234678910', result = '1', username = '000' }";

  void doLogin() override {
    if (isAndroid()) {
      const BridgeCallback answer(*this, [this](const std::string& text) { onReply(text); });
      callAndroidStaticMethod(PELMORA_SDK_WARP_CLS, "pelMoraLogin", {answer});
    } else if (!isIOS()) {
      onReply(std::string(DESKTOP_REPLY));
    }
  }

  void doLogout() override { logoutSucceed(); }

  void onReply(const std::string& text) {
    const auto reply = fromTableLiteral(text);
    if (!reply) return loginFailed(INVALID_RETURN);
    if (reply->root().text("result") != RESULT_OK) return loginFailed(LOGIN_FAILED);
    const std::string open_id = reply->root().text("id").value_or("");
    if (open_id.empty()) return loginFailed(INVALID_RETURN);
    if (!isAndroid()) {
      // The stand-in takes no channel's login without a token that it can check: the desktop signs its open id with
      // the key that the two share, where the publisher's servers would vouch for it.
      return loginSucceed(open_id, channelToken(serverConfig().channel_key, open_id));
    }
    // Only Android gets this far, as the branch above returns.
    callAndroidStaticMethod(PELMORA_SDK_WARP_CLS, "ShowPelmoraFloatingAction");
    loginSucceed(open_id, "");
  }
};

// Reads replies as JSON and keeps the player's name from a login until a logout that succeeds.
// Login starts only on Android; logout is also answered on desktops.
class VoskuLogin final : public LoginBase {
 public:
  VoskuLogin() : LoginBase("VoskuLogin") {}

  std::string getAccountName() const override { return account_user_name_; }

 private:
  // A missing member reads as empty, so the callers need one test for both.
  static std::string field(const Json& reply, const std::string& name) {
    return jsonMember<std::string>(reply, name).value_or("");
  }

  void doLogin() override {
    const BridgeCallback answer(*this, [this](const std::string& text) { onLoginReply(text); });
    if (isAndroid()) callAndroidStaticMethod(VOSKU_SDK_WARP_CLS, "voskuLogin", {answer});
  }

  void doLogout() override {
    const BridgeCallback answer(*this, [this](const std::string& text) { onLogoutReply(text); });
    if (isAndroid()) {
      callAndroidStaticMethod(VOSKU_SDK_WARP_CLS, "voskuLogout", {answer});
    } else if (!isIOS()) {
      // Feeds the callback a successful reply, so that the desktop takes the same path through
      // onLogoutReply.
      answer(R"({"result": "1"})");
    }
  }

  void onLoginReply(const std::string& text) {
    const auto reply = parseJson(text);
    if (!reply) return loginFailed(INVALID_RETURN);
    if (field(*reply, "result") != RESULT_OK) return loginFailed(LOGIN_FAILED);
    if (field(*reply, "uid").empty()) return loginFailed(INVALID_RETURN);
    // Set before loginSucceed, whose callback may already ask getAccountName().
    account_user_name_ = field(*reply, "userName");
    loginSucceed(field(*reply, "uid"), field(*reply, "token"));
  }

  void onLogoutReply(const std::string& text) {
    const auto reply = parseJson(text);
    if (!reply) return logoutFailed(INVALID_RETURN);
    if (field(*reply, "result") != RESULT_OK) return logoutFailed(LOGOUT_FAILED);
    account_user_name_.clear();
    logoutSucceed();
  }

  std::string account_user_name_;
};

}  // namespace

std::unique_ptr<LoginBase> LoginBase::createAccountChannelLoginHalper() {
  const std::string channel = getAccountChannel();
  if (channel == ACCOUNT_CHANNEL::FACEBOOK) return std::make_unique<FacebookLogin>();
  if (channel == ACCOUNT_CHANNEL::PELMORA) return std::make_unique<PelmoraLogin>();
  if (channel == ACCOUNT_CHANNEL::VOSKU) return std::make_unique<VoskuLogin>();
  return nullptr;
}

void LoginBase::login(Succeeded succeeded, Failed failed) {
  succeed_call_ = std::move(succeeded);
  failed_call_ = std::move(failed);
  // The callbacks must be in place first: on a desktop PelmoraLogin answers before this returns.
  doLogin();
}

void LoginBase::logout(Callback<> done) {
  logout_call_ = std::move(done);
  // logoutSucceed() may run inside this call too, so logout_call_ is set above.
  doLogout();
}

void LoginBase::loginSucceed(std::string open_id, std::string token) const {
  logInfo("---> {} login succed", name_);
  succeed_call_({getAccountChannelId(), std::move(open_id), std::move(token)});
}

void LoginBase::loginFailed(const std::string& reason) const {
  logInfo("---> {} login failed:{}", name_, reason);
  failed_call_(reason);
}

void LoginBase::logoutFailed(std::string_view reason) const { logWarn("---> {} logout failed:{}", name_, reason); }

}  // namespace tarvo
