/*
 * Logs players in, registers them and binds guests and channels, and keeps the resulting accounts
 * in the account book. A login's reply with a session runs through completeLogin into remember,
 * which puts the account first in the book; a reply without one changes nothing there.
 * Registration stops at remember and shows the new account instead of announcing a login. The
 * returned verdict speaks only of what was checked before sending, so results arrive later through
 * notifications.
 */
#include "models/login/login_proxy.h"

#include <random>

#include "base/log.h"
#include "base/table_text.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "frame/analytics.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/login/auto_recovery_proxy.h"
#include "models/login/notifications.h"
#include "models/login/routes.h"
#include "platform/phone_bridge.h"
#include "proto/account.h"
#include "proto/push_token.h"

namespace tarvo {
namespace {

using namespace utils;
using pb::account::Credentials;

constexpr int SHORTEST_NAME = 5;
constexpr int SHORTEST_PASSWORD = 6;
// Under the busy indicator's time-out, so that the word comes before the indicator goes.
constexpr double PASSWORD_CHECK_PATIENCE = 4;

// An empty text gets its own refusal before the length is looked at. For a name, a length of 4 is
// refused and 5 passes.
Verdict checkLength(const std::string& text, int shortest) {
  if (text.empty()) return refuse("ACCOUNT_OR_PASSWD_IS_NULL");
  return utfStrLen(text) < shortest ? refuse("ACCOUNT_TO_SHORT") : ALLOWED;
}

Verdict checkAccount(const std::string& name, const std::string& password) {
  const Verdict name_verdict = checkLength(name, SHORTEST_NAME);
  return name_verdict ? checkLength(password, SHORTEST_PASSWORD) : name_verdict;
}

void fill(Credentials& block, const std::string& name, const std::string& password, std::optional<bool> adult = {}) {
  auto& info = *block.mutable_accountinfo();
  info.set_name(name);
  info.set_passwd(password);
  if (adult) info.set_adflag(*adult);
}

void fill(Credentials& block, const ChannelCredentials& credentials) {
  auto& info = *block.mutable_openidinfo();
  info.set_channelid(credentials.channel_id);
  info.set_openid(credentials.open_id);
  info.set_token(credentials.token);
}

// A method without arguments that answers a text on both phones.
BridgeResult askPhone(const char* android_class, const char* ios_class, const std::string& method) {
  if (isAndroid()) return callAndroidStaticMethod(android_class, method, {}, Returns::TEXT);
  return isIOS() ? callOCStaticMethod(ios_class, method) : BridgeResult{};
}

// On a phone the key is the device's id, and without an id there is no key. Elsewhere each call
// makes a different one, so the caller has to store it.
std::optional<std::string> makeTourKey() {
  if (isAndroid() || isIOS()) {
    const BridgeResult device_id = askPhone(PLATFORM_CLS, PLATFORM_OC_CLS, "getUID");
    return device_id && !device_id.value.empty() ? std::optional(device_id.value) : std::nullopt;
  }
  // It is the guest's only credential, so it must not be guessed.
  std::random_device system;
  // Four draws of eight hexadecimal digits follow the prefix: 8 + 32 = 40 characters, leading
  // zeros included.
  return fmt::format("tourists{:08x}{:08x}{:08x}{:08x}", system(), system(), system(), system());
}

const Route<LoginSceneArgs>& sceneOfEdition(const Route<LoginSceneArgs>& usual) {
  if (getAccountChannel() == ACCOUNT_CHANNEL::PELMORA) return PELMORA_LOGIN_SCENE;
  return getAccountChannel() == ACCOUNT_CHANNEL::VOSKU ? VOSKU_LOGIN_SCENE : usual;
}

}  // namespace

std::optional<std::string> LoginProxy::getLoginChannel() const {
  const Account* account = getloginAccount();
  return account ? std::optional(getChannelById(account->channel_id)) : std::nullopt;
}

// The first place matters beyond display, as autoLogin takes the account at the front.
void LoginProxy::topAccount(std::int64_t account_id) {
  if (book_.moveToFront(account_id)) sendNotification(NOTI_RELOAD_DROPLIST);
}

void LoginProxy::deleteAccount(const std::string& username) {
  book_.removeNamed(username);
  sendNotification(NOTI_RELOAD_DROPLIST);
}

Verdict LoginProxy::addAccount(const std::string& name, const std::string& password, bool adult) {
  if (Verdict verdict = checkAccount(name, password); !verdict) return verdict;
  auto registration = request(*this, pb::CSAccountCmd_Register);
  fill(*registration, name, password, adult);
  registration.onFailure([this](int result) {
    passwordChecked();
    showErrorInfo(result);
  });
  // The timer starts before the send, so that the reply or the failure finds it to cancel. Both
  // handlers must do so, or the waiting message would still appear after the answer.
  awaitPasswordCheck();
  registration.send([this, password](const LoginRsp& reply) {
    passwordChecked();
    if (!reply.has_session()) return;
    remember(reply, false, password);
    sendNotification(NOTI_CHANGE_PAGE, {reply.accountinfo().name(), password});
    sendNotification(NOTI_LOGIN_SHOW_TOUR_BINDING, isFBAccountChannel());
  });
  return ALLOWED;
}

// The password is not measured here, unlike in addAccount; only the name's length can stop the
// request.
Verdict LoginProxy::login1(const std::string& name, const std::string& password) {
  if (utfStrLen(name) < SHORTEST_NAME) return refuse("ACCOUNT_TO_SHORT");
  sendLogin(name, password);
  return ALLOWED;
}

Verdict LoginProxy::login(std::int64_t account_id, const std::string& username) {
  const Account* account = book_.find(account_id, username);
  if (!account) return refuse("ACCOUNT_NO_EXIST");
  // A remembered guest needs neither name nor password: touristLogin identifies it by the tour
  // key.
  if (account->is_tour) return touristLogin();
  sendLogin(account->username, book_.passwordOf(*account));
  return ALLOWED;
}

void LoginProxy::sendLogin(const std::string& name, const std::string& password) {
  auto login = request(*this, pb::CSAccountCmd_Login);
  fill(*login, name, password);
  login.onFailure([this](int result) {
    passwordChecked();
    showErrorInfo(result);
  });
  awaitPasswordCheck();
  login.send([this, password](const LoginRsp& reply) {
    passwordChecked();
    // The offer needs both conditions: where isFBAccountChannel is true, a hasbindingopenid of 0
    // gives an offer and 1 gives none; elsewhere there is none whatever the reply says.
    completeLogin(reply, isFBAccountChannel() && reply.hasbindingopenid() == 0, false, password);
  });
}

void LoginProxy::awaitPasswordCheck() {
  password_check_.cancel();
  password_check_ = scheduler().after(*this, PASSWORD_CHECK_PATIENCE, [] { floatMsg(tr("LOGIN_PASSWORD_IN_LINE")); });
}

Verdict LoginProxy::touristLogin() {
  auto key = book_.tourKey();
  if (!key) {
    key = makeTourKey();
    if (!key) return refuse();
    // Stored before the request leaves, so that a retry after a failure uses the same key and not
    // a fresh random one.
    book_.setTourKey(*key);
  }
  auto login = request(*this, pb::CSAccountCmd_TouristLogin);
  login->set_hardwarename(*key);
  login.onFailure([](int result) { showErrorInfo(result); });
  login.send([this](const LoginRsp& reply) { completeLogin(reply, /*offer_binding=*/true, /*is_tour=*/true); });
  return ALLOWED;
}

void LoginProxy::openIdLogin(const ChannelCredentials& credentials) {
  auto login = request(*this, pb::CSAccountCmd_OpenIDLogin);
  fill(*login, credentials);
  if (channel_login_helper_) {
    for (const auto& id : channel_login_helper_->getOpenIdList()) login->mutable_openidinfo()->add_otheropenidlist(id);
  }
  // The reply is taken by value because its name may be filled in below: remember uses that name
  // as the account's username.
  login.send([this](LoginRsp reply) {
    if (reply.accountinfo().name().empty() && channel_login_helper_) {
      reply.mutable_accountinfo()->set_name(channel_login_helper_->getAccountName());
    }
    completeLogin(reply, false);
  });
}

// True means that a login was started, not that it succeeded. An empty list or a guest in front
// gives false. An account with its own channel logs in with the remembered password, while the
// rest go through the SDK.
bool LoginProxy::autoLogin() {
  if (accountList().empty() || accountList().front().is_tour) {
    logInfo("{}", accountList().empty() ? "No top account" : "Tour cannot autologin");
    return false;
  }
  const Account& account = accountList().front();
  if (account.hasOwnChannel()) return static_cast<bool>(login(account.account_id, account.username));
  sdkLogin();
  return true;
}

// The account is not taken out of the book. One with its own channel is logged out by a request,
// and the notifications wait for the reply; for the rest the SDK is logged out and no login layer
// is asked for.
void LoginProxy::logout() {
  const Account* account = getloginAccount();
  if (!account) return;
  if (!account->hasOwnChannel()) return sdkLogout({*this, [] { sendNotification(NOTI_LOGIN_CANCEL); }});
  request(*this, pb::CSAccountCmd_LogOut).send([] {
    sendNotification(NOTI_LOGIN_CANCEL);
    sendNotification(NOTI_LOGIN_ADD_LOGIN_LAYER);
  });
}

Verdict LoginProxy::checkGuest() const {
  const Account* account = getloginAccount();
  return account && account->is_tour ? ALLOWED : refuse("ACCOUNT_IS_NOT_TOUR");
}

Verdict LoginProxy::touristBinding(const std::string& name, const std::string& password) {
  if (Verdict verdict = checkAccount(name, password); !verdict) return verdict;
  if (Verdict verdict = checkGuest(); !verdict) return verdict;
  auto binding = request(*this, pb::CSAccountCmd_TouristBinding);
  // The tour key tells the server which guest is meant; the name and password belong to the
  // account it becomes.
  binding->set_hardwarename(book_.tourKey().value_or(""));
  fill(*binding, name, password);
  binding.send(std::bind_front(&LoginProxy::onGuestBound, this, password));
  return ALLOWED;
}

Verdict LoginProxy::touristRAndB(const std::string& name, const std::string& password, bool adult) {
  if (Verdict verdict = checkAccount(name, password); !verdict) return verdict;
  if (Verdict verdict = checkGuest(); !verdict) return verdict;
  auto binding = request(*this, pb::CSAccountCmd_TouristRAndB);
  binding->set_hardwarename(book_.tourKey().value_or(""));
  fill(*binding, name, password, adult);
  binding.send(std::bind_front(&LoginProxy::onGuestBound, this, password));
  return ALLOWED;
}

Verdict LoginProxy::touristOpenIdBinding(const ChannelCredentials& credentials) {
  if (Verdict verdict = checkGuest(); !verdict) return verdict;
  auto binding = request(*this, pb::CSAccountCmd_TouristBinding);
  binding->set_hardwarename(book_.tourKey().value_or(""));
  fill(*binding, credentials);
  binding.send(std::bind_front(&LoginProxy::onGuestBound, this, std::nullopt));
  return ALLOWED;
}

Verdict LoginProxy::officialBinding(const ChannelCredentials& credentials) {
  const Account* account = getloginAccount();
  if (!account || account->is_tour) return refuse("ACCOUNT_NOT_LOGIN");
  auto binding = request(*this, pb::CSAccountCmd_OpenIDBindOfficial);
  fill(*binding, credentials);
  // Copied now and carried to the reply, since remember builds the account's entry anew and would
  // otherwise have no password to put in it.
  const std::string password = book_.passwordOf(*account);
  fill(*binding, account->username, password, account->is_adult);
  binding.send([this, password](const LoginRsp& reply) { completeLogin(reply, false, false, password); });
  return ALLOWED;
}

Verdict LoginProxy::bindingToOpenID(const ChannelCredentials& credentials) {
  return checkGuest() ? touristOpenIdBinding(credentials) : officialBinding(credentials);
}

void LoginProxy::onGuestBound(const std::optional<std::string>& password, const LoginRsp& reply) {
  // The guest goes before the new account is remembered, because remember announces the changed
  // list, which would otherwise still hold both. Without a session the guest stays.
  if (reply.has_session()) book_.removeFirstGuest();
  completeLogin(reply, false, false, password);
}

void LoginProxy::completeLogin(const LoginRsp& reply, bool offer_binding, bool is_tour,
                               const std::optional<std::string>& password) {
  if (!reply.has_session()) return;
  // The book is brought up to date first, so that listeners to NOTI_LOGIN_COMPLETE already find
  // the new account and its session.
  remember(reply, is_tour, password);
  sendNotification(NOTI_LOGIN_COMPLETE);
  sendNotification(NOTI_LOGIN_SHOW_TOUR_BINDING, offer_binding);
}

void LoginProxy::remember(const LoginRsp& reply, bool is_tour, const std::optional<std::string>& password) {
  const auto& info = reply.accountinfo();
  // The entry is built from the reply alone, apart from the password. An absent adult flag counts
  // as adult, as does 1; a 0 does not.
  Account account{.account_id = info.accountid(),
                  .username = info.name(),
                  .session = reply.session(),
                  .is_tour = is_tour,
                  .is_adult = !info.has_adflag() || info.adflag() == 1};
  if (password) account.password = *password;
  if (info.has_channelid()) account.channel_id = info.channelid();
  book_.putFirst(std::move(account));
  sendNotification(NOTI_RELOAD_DROPLIST);
  reqPushBinding(reply.session());
  reportAutoRecoveryStage(AUTO_RECOVERY_STAGE::COMPLETE);
  retrievePlayerInfoGatherProxy().onLoginAccount(info.accountid(), is_tour, info.name());
}

// The binding is tied to the session, so it is sent anew for each remembered login. Without a push
// channel or a device token nothing is sent, and the login goes on all the same.
void LoginProxy::reqPushBinding(const std::string& session) {
  if (getPushChannelId() == DEFAULT_CHANNEL_ID) return logDebug("No push channel id");
  const BridgeResult token = askPhone(SDK_WARP_CLS, SDK_WARP_OC_CLS, "getDeviceToken");
  if (!token) return logDebug("No push device token");
  auto binding = request(*this, pb::CSThirdMsgPushCmd_Binding);
  binding->set_session(session);
  binding->set_token(token.value);
  binding->set_channelid(getPushChannelId());
  binding.send();
}

void LoginProxy::doSdkLogin(LoginBase::Succeeded on_success, LoginBase::Failed on_failure) {
  if (channel_login_helper_) channel_login_helper_->login(std::move(on_success), std::move(on_failure));
}

void LoginProxy::sdkLogin() { doSdkLogin({*this, std::bind_front(&LoginProxy::openIdLogin, this)}); }

void LoginProxy::sdkLoginBinding() { doSdkLogin({*this, std::bind_front(&LoginProxy::touristOpenIdBinding, this)}); }

// Without a helper, done is called at once, so that a logout still completes; otherwise the helper
// receives it.
void LoginProxy::sdkLogout(Callback<> done) {
  if (!channel_login_helper_) return done();
  channel_login_helper_->logout(std::move(done));
}

void LoginProxy::AppsFlyerBing() {
  BridgeResult answer = askPhone(SDK_WARP_CLS, SDK_WARP_OC_CLS, "getAppsFlyerBingInfo");
  if (!answer) return;
  auto binding = request(*this, pb::CSAccountCmd_AppFlyerBind);
  if (isAndroid()) {
    // Android answers with one text that holds a table and has to be parsed first; if that fails,
    // the request built above is dropped unsent. The other phone's answer already comes split into
    // members.
    const auto ids = fromTableLiteral(answer.value);
    if (!ids) return;
    binding->set_appflyerid(ids->root().text("appsflyer_id").value_or(""));
    binding->set_advertisingid(ids->root().text("ad_id").value_or(""));
  } else {
    binding->set_appflyerid(answer.members["appsflyer_id"]);
    binding->set_idfa(answer.members["idfa"]);
    binding->set_bundleid(answer.members["bundle_id"]);
  }
  if (!accountList().empty()) binding->set_accid(accountList().front().account_id);
  binding.send();
}

void LoginProxy::openLoginScene(bool auto_login) const {
  openView(sceneOfEdition(LOGIN_SCENE), {.auto_login = auto_login});
}

// An edition with a scene of its own opens the same one here as in openLoginScene, and is_update
// tells the two uses apart.
void LoginProxy::openUpdateLoginScene(bool auto_login) const {
  openView(sceneOfEdition(UPDATE_LOGIN_SCENE), {.auto_login = auto_login, .is_update = true});
}

}  // namespace tarvo
