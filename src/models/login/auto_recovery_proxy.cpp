/*
 * Runs a recovery as a chain of steps, where step_ names the current one and reportStage() moves
 * the chain on. The quick way is CONNECT_GAME_SERVER1, then SESSION_LOGIN1; if that login fails,
 * the full way goes through patch check, account server, login and game server. Each method that
 * starts a step sets step_ first and then makes its request, whose outcome comes back as a stage.
 * For SESSION_LOGIN1 and CONNECT_GAME_SERVER2 the stage has to be reported from outside. A
 * watchdog limits the time of a step, and giving up leads to the login scene.
 */
#include "models/login/auto_recovery_proxy.h"

#include <memory>
#include <utility>

#include "base/log.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "frame/socket_mgr.h"
#include "models/debug/debug_proxy.h"
#include "models/login/login_proxy.h"
#include "models/login/server_proxy.h"
#include "models/login/session_proxy.h"
#include "models/screens/ui_manager_proxy.h"

namespace tarvo {
namespace {

using enum AUTO_RECOVERY_STAGE;
using Step = AUTO_RECOVERY_STEP;

constexpr int MAX_ACCOUNT_ATTEMPTS = 5;

}  // namespace

void AutoRecoveryProxy::onCreate() {
  socketMgr().game_fell_silent.connect(*this, [this] { start(); });
  // A hang-up skips the recovery and goes to the login scene, even when none is running.
  socketMgr().game_hung_up.connect(*this, [this] { giveUp(); });
}

void AutoRecoveryProxy::start() {
  if (begin()) reconnectGameServer();
}

void AutoRecoveryProxy::start1() {
  if (begin()) checkPatches();
}

bool AutoRecoveryProxy::begin() {
  if (started()) {
    logInfo("AutoRecoveryProxy already start");
    return false;
  }
  // started() asks this timer, so it must run before the first step; otherwise reportStage() would
  // drop the answers.
  watchdog_ = scheduler().every(*this, 1, [this] { checkTimeOut(); });
  return true;
}

void AutoRecoveryProxy::stop() {
  // step_ is left alone, so step() still tells where the recovery ended.
  watchdog_.cancel();
  step_tick_ = 0;
}

void AutoRecoveryProxy::checkTimeOut() {
  // With a limit of 10, ticks 1 to 10 pass and the 11th gives up.
  if (++step_tick_ <= TIMEOUT_INTERVAL) return;
  logInfo("AutoRecoveryProxy:_check ({}:{})", static_cast<int>(step_), static_cast<int>(WAIT));
  giveUp();
}

void AutoRecoveryProxy::giveUp() {
  // Stopping first makes reportStage() ignore whatever the abandoned step still reports.
  stop();
  gotoLoginScene();
}

void AutoRecoveryProxy::reportStage(AUTO_RECOVERY_STAGE stage) {
  if (!started()) return;
  logInfo("AutoRecoveryProxy:onAutoRecoverEvent ({}:{})", static_cast<int>(step_), static_cast<int>(stage));
  if (stage == COMPLETE) onStepComplete();
  if (stage == FAILURE) onStepFailure();
}

void AutoRecoveryProxy::onStepComplete() {
  step_tick_ = 0;
  switch (step_) {
    case Step::CONNECT_GAME_SERVER1:
      return sessionLogin();
    case Step::CONNECT_PATCH_SERVER:
      retrieveUIManagerProxy().closeAllLayer();
      return connectAccountServer([] { retrieveSessionProxy().cleanUserData(); });
    case Step::CONNECT_ACCOUNT_SERVER:
      return loginAccount();
    case Step::LOGIN:
      closeNextFrame(AUTH_NAME);
      return connectGameServer();
    default:
      // Reached from SESSION_LOGIN1 and from CONNECT_GAME_SERVER2, the last steps of the two ways.
      step_ = Step::SYNC_DATA;
      return stop();
  }
}

// A step that is tried again keeps its time, so that the watchdog ends the tries.
void AutoRecoveryProxy::onStepFailure() {
  switch (step_) {
    case Step::CONNECT_GAME_SERVER1:
      return reconnectGameServer();
    case Step::SESSION_LOGIN1:
      // The full way is a new step, not another try, so it gets fresh time.
      step_tick_ = 0;
      closeNextFrame(GAME_NAME);
      floatMsg(tr("SERVER_AUTO_RECOVERY"));
      return checkPatches();
    case Step::LOGIN:
      return giveUp();
    case Step::CONNECT_GAME_SERVER2:
      return connectGameServer();
    default:
      return;
  }
}

void AutoRecoveryProxy::reconnectGameServer() {
  step_ = Step::CONNECT_GAME_SERVER1;
  socketMgr().reconnectGameServer(
      *this, [this] { reportStage(COMPLETE); }, [this] { reportStage(FAILURE); });
}

void AutoRecoveryProxy::sessionLogin() {
  step_ = Step::SESSION_LOGIN1;
  retrieveSessionProxy().reqPlayerLogin();
}

void AutoRecoveryProxy::checkPatches() {
  step_ = Step::CONNECT_PATCH_SERVER;
  retrieveSessionProxy().checkHotUpdate({*this, [this] { reportStage(COMPLETE); }});
}

void AutoRecoveryProxy::connectAccountServer(std::function<void()> on_connected) {
  step_ = Step::CONNECT_ACCOUNT_SERVER;
  account_attempts_ = 1;
  // The handlers stay with the connection, which others connect later on: they act for this attempt alone.
  auto pending = std::make_shared<std::function<void()>>(std::move(on_connected));
  const auto connected = [this, pending] {
    if (!*pending) return;
    const auto continuation = std::exchange(*pending, {});
    // After giveUp() the watchdog is off, so this does nothing and only the continuation runs.
    reportStage(COMPLETE);
    continuation();
  };
  const auto failed = [this, pending] {
    if (!*pending) return;
    // The first connect counts as attempt 1, so there are at most five connects; the fifth failure
    // ends in playerOffline().
    if (++account_attempts_ <= MAX_ACCOUNT_ATTEMPTS) return socketMgr().connect(AUTH_NAME);
    *pending = {};
    retrieveSessionProxy().playerOffline();
  };
  socketMgr().replaceSocket(AUTH_NAME, retrieveDebugProxy().authEndpoint());
  socketMgr().registerSocketEventHandler(AUTH_NAME, *this,
                                         {.connected = connected, .connect_failure = failed, .auto_reconnect = [] {
                                            logInfo("Auto reconnect auth server");
                                          }});
  socketMgr().connect(AUTH_NAME);
}

void AutoRecoveryProxy::loginAccount() {
  step_ = Step::LOGIN;
  LoginProxy& accounts = retrieveLoginProxy();
  const Account* account = accounts.getloginAccount();
  // hasOwnChannel() is true for the default channel, so this branch takes non-guest accounts of
  // other channels, which go through their SDK again. Success goes to openIdLogin, and failure is
  // reported as that of the step.
  if (account && !account->is_tour && !account->hasOwnChannel()) {
    accounts.doSdkLogin({accounts, std::bind_front(&LoginProxy::openIdLogin, &accounts)},
                        {*this, [this](const std::string&) { reportStage(FAILURE); }});
  } else if (!account || !accounts.login(account->account_id, account->username)) {
    // There is no account, or login() returned false: report it now instead of waiting for the
    // watchdog.
    reportStage(FAILURE);
  }
}

void AutoRecoveryProxy::connectGameServer() {
  step_ = Step::CONNECT_GAME_SERVER2;
  retrieveServerProxy().connectServer();
}

// Never inside the handler of that connection's own event.
void AutoRecoveryProxy::closeNextFrame(std::string_view connection) {
  // The lambda keeps only a view, so the text of the name must outlive this frame.
  scheduler().nextFrame(*this, [connection] { socketMgr().closeSocket(connection); });
}

void AutoRecoveryProxy::gotoLoginScene() {
  closeNextFrame(GAME_NAME);
  closeNextFrame(PATCH_NAME);
  retrieveUIManagerProxy().closeAllLayer();
  const auto log_out = [] { retrieveSessionProxy().playerLogut(/*auto_login=*/true); };
  // The logout runs with the account server connected, so a missing connection is made first and
  // the logout follows as its continuation.
  if (socketMgr().isConnectSocket(AUTH_NAME)) return log_out();
  connectAccountServer(log_out);
}

}  // namespace tarvo
