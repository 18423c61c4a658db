#include "models/login/session_proxy.h"

#include "base/scheduler.h"
#include "battle/match/battle_engine.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/head_info.h"
#include "config/tables/error_info_config.h"
#include "frame/analytics.h"
#include "frame/feature_registry.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/newbie_map_proxy.h"
#include "models/login/auto_recovery_proxy.h"
#include "models/login/login_loading.h"
#include "models/login/login_proxy.h"
#include "models/login/notifications.h"
#include "models/login/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/player/thing_change_proxy.h"
#include "models/player_info/player_info_proxy.h"
#include "models/screens/notice_proxies.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/task/task_proxy.h"
#include "models/update/game_loading_proxy.h"
#include "proto/loginout.h"
#include "proto/patch.h"

namespace tarvo {
namespace {

constexpr int ERR_SERVER_FULL = 1001701;
constexpr int ERR_SESSION_INVALID = 1001702;
constexpr int ERR_SESSION_EXPIRED = 1001703;
constexpr int NO_ROLE_UP_TO = 500;

int platformCode() {
  if (utils::isAndroid()) return 1;
  return utils::isIOS() ? 2 : 3;
}

void onRefused(int result) {
  const bool session_lost = result == ERR_SESSION_INVALID || result == ERR_SESSION_EXPIRED;
  if (!session_lost && result != ERR_SERVER_FULL) return showErrorInfo(result);
  if (const auto* error = configReader().read(ERROR_INFO_CONFIG, result)) floatMsg(error->error_name);
  if (!session_lost) return;
  utils::reportAutoRecoveryStage(AUTO_RECOVERY_STAGE::FAILURE);
  sendNotification(NOTI_LOGIN_GAME_SERVER_FAILURE);
}

// A session login that the server turns down for any other reason while it brings the player back leaves the quick way
// as closed as a lost session does: the full way starts now, not after the watchdog's wait.
void onLoginRefused(int result) {
  onRefused(result);
  const AutoRecoveryProxy& recovery = retrieveAutoRecoveryProxy();
  const bool has_own_answer =
      result == ERR_SESSION_INVALID || result == ERR_SESSION_EXPIRED || result == ERR_SERVER_FULL;
  if (!has_own_answer && recovery.started() && recovery.step() == AUTO_RECOVERY_STEP::SESSION_LOGIN1) {
    utils::reportAutoRecoveryStage(AUTO_RECOVERY_STAGE::FAILURE);
  }
}

// The box stays: there is no other way on. Its handler belongs to a proxy that a logout keeps.
void demandUpdate(std::string text, std::function<void()> update) {
  openView(
      CONFIRM_BOX,
      {.msg = std::move(text), .confirm_handle = {retrieveGameLoadingProxy(), std::move(update)}, .is_single = true});
}

void onPatchOffer(const pb::patch::FetchRsp& offer, const Callback<>& on_current) {
  socketMgr().closeSocket(PATCH_NAME);
  if (!offer.version().version().empty()) {
    demandUpdate(tr("HOT_UPDATE_NEED_NEW_PAKEGE_TIPS"),
                 [package = offer.version()] { utils::openApp(package.store(), package.url()); });
  } else if (offer.patchinfo().patchs().empty()) {
    on_current();
  } else {
    demandUpdate(tr("HOT_UPDATE_NEED_TIPS"), utils::restartApplication);
  }
}

}  // namespace

bool SessionProxy::reqPlayerLogin() {
  using pb::loginout::LoginReq;
  const Account* account = retrieveLoginProxy().getloginAccount();
  if (!account) return false;
  auto login = request(*this, pb::CSLoginoutCmd_Login);
  login->set_session(*account->session);
  login->set_platform(platformCode());
  if (LoginReq::Channel channel; LoginReq::Channel_Parse(utils::getChannelEnum().value_or(""), &channel)) {
    login->set_channelmacro(channel);
  }
  const bool sent = login.onFailure(onLoginRefused).send([this](const pb::loginout::LoginRsp& reply) {
    socketMgr().releaseRequests(GAME_NAME);
    retrieveMsgServerProxy().setChatTicket(reply.chatticket());
    const bool resumed = reply.logintype() == pb::loginout::CSLoginType_Offline;
    resumed&& retrievePlayerProxy().playerDataReady() ? onResumedLogin() : onNormalLogin(reply.roleinfo());
  });
  // A login always opens a new link. Until the server takes it, what the screens still ask for, such as a deck tapped
  // while a recovery logs in, waits; after a refusal it fails with the link.
  if (sent) socketMgr().holdRequests(GAME_NAME);
  return true;
}

void SessionProxy::onNormalLogin(const pb::RoleInfo& role) {
  PlayerProxy& player = retrievePlayerProxy();
  player.applyRoleInfo(role);
  player.setPlayerDataReady();
  socketMgr().setDefaultUid(player.playerUID());
  // These two hear pushes from now on.
  retrieveThingChangeProxy();
  retrieveErrorMsgProxy();
  retrieveMsgServerProxy().reqFetchMsgSvrInfo();
  retrieveNewbieMapProxy().setInfo(role.newbieinfo());
  checkRole();
  featureRegistry().openedSession();
  const Account* account = retrieveLoginProxy().getloginAccount();
  if (player.playerData().is_new && account) utils::logCompletedRegistration(account->channel_id);
  retrieveMsgServerProxy().reqServerTime();
  eventpool().fireEvent(EVENT_DATA_PLAYER_LEVEL_CHANGE);
}

void SessionProxy::onResumedLogin() {
  socketMgr().netAllCheck();
  retrieveMsgServerProxy().reqServerTime();
  if (!socketMgr().isConnectSocket(CHATSVR_NAME)) retrieveMsgServerProxy().reqFetchMsgSvrInfo();
  utils::reportAutoRecoveryStage(AUTO_RECOVERY_STAGE::COMPLETE);
  sendNotification(NOTI_LOGIN_RESUMED);
}

void SessionProxy::reqPlayerData() {
  request(*this, pb::CSLoginoutCmd_GetSimple).onFailure(onRefused).send([](const pb::loginout::GetSimpleRsp& reply) {
    retrievePlayerProxy().applyRoleInfo(reply.roleinfo());
    sendNotification(NOTI_PLAYER_INFO_CHANGED);
  });
}

void SessionProxy::reqSetRoleInfo(int hero_id) {
  auto choice = request(*this, pb::CSLoginoutCmd_SetRole);
  choice->set_role(hero_id);
  choice.onFailure(onRefused).send([this, hero_id] {
    PlayerProxy& player = retrievePlayerProxy();
    const int custom =
        player.playerOpenID().empty() ? PLAYER_HEAD_INFO_CUSTOM_DEFAULT : PLAYER_HEAD_INFO_CUSTOM_FACEBOOK;
    player.setPlayerRole(hero_id);
    player.chgPlayerHead(utils::makePlayerHeadInfo(hero_id, PLAYER_HEAD_INFO_FRAME_ID_DEFAULT, custom));
    checkRole();
  });
}

void SessionProxy::checkRole() {
  if (retrievePlayerProxy().playerRole() <= NO_ROLE_UP_TO) return openView(ROLE_SELECT_SCENE);
  retrieveGameLoadingProxy().closeAuthSocket();
  retrieveUIManagerProxy().closeAllLayer();
  startLoginLoading();
  reqGameInfo();
}

void SessionProxy::reqGameInfo() {
  Batch batch;
  retrieveDeckProxy().buildReqDeckInfo(batch);
  retrieveBagProxy().buildReqBagInfo(batch);
  retrievePlayerInfoProxy().reqPlayerInfo();
  featureRegistry().sendLoginRequests();
  retrieveBuildingProxy().buildFetchBuilding(batch);
  retrieveTaskProxy().buildFetchAllTaskData(batch);
  retrieveActivityProxy().buildFetchActivity(batch);
  retrieveMsgServerProxy().buildReqServerTime(batch);
  featureRegistry().buildLoginBatch(batch);
  sendBatch(*this, std::move(batch), [this] { gameInfoComplete(); });
}

void SessionProxy::gameInfoComplete() {
  featureRegistry().afterLogin();
  retrievePlayerInfoGatherProxy().onLoginGameServer();
}

void SessionProxy::logout() {
  const Account* account = retrieveLoginProxy().getloginAccount();
  if (!account || account->hasOwnChannel()) return trySwitchAccount();
  retrieveLoginProxy().sdkLogout({*this, [this] { trySwitchAccount(); }});
}

void SessionProxy::trySwitchAccount() {
  socketMgr().closeSocket(GAME_NAME);
  socketMgr().closeSocket(CHATSVR_NAME);
  checkHotUpdate({*this, [this] { leaveOrOfferRetry(); }});
}

void SessionProxy::leaveOrOfferRetry() {
  returnToLogin(/*auto_login=*/false, [this] {
    showConfirm(tr("SERVER_CONNECT_FAILED"), {*this, [this] { leaveOrOfferRetry(); }});
  });
}

void SessionProxy::playerOffline(std::optional<std::string> text) {
  const auto leave = [this, text] { returnToLogin(/*auto_login=*/false, [this, text] { playerOffline(text); }); };
  showConfirm(text.value_or(tr("SERVER_CONNECT_FAILED")), {*this, [this, leave] { checkHotUpdate({*this, leave}); }});
}

void SessionProxy::returnToLogin(bool auto_login, std::function<void()> on_unreachable) {
  if (socketMgr().isConnectSocket(AUTH_NAME)) return playerLogut(auto_login);
  retrieveGameLoadingProxy().createAuthSocket();
  socketMgr().registerSocketEventHandler(
      AUTH_NAME, *this,
      {.connected = [this, auto_login] { playerLogut(auto_login); }, .connect_failure = std::move(on_unreachable)});
}

void SessionProxy::playerLogut(bool auto_login) {
  cleanUserData();
  retrieveLoginProxy().openLoginScene(auto_login);
}

void SessionProxy::cleanUserData() {
  newbieGuide().exitGuide();
  renewGuide();
  if (retrieveBattleProxy().isInFightScene()) retrieveBattleProxy().loadedFight()->engine().freeze();
  // The screens waiting for the town and the ways back saved for a battle are the ended session's, not the next one's.
  UIManagerProxy& screens = retrieveUIManagerProxy();
  screens.closeAllLayer();
  screens.dropQueuedLayers();
  screens.removeAllUIState();
  for (const auto connection : {GAME_NAME, PVP_NAME, CHATSVR_NAME}) socketMgr().closeSocket(connection);
  featureRegistry().beforeLogout();
  retrievePlayerProxy().reset();
  // The screens' manager is no feature's: it carries the login scene that comes next.
  facade().retainProxy(UIManagerProxy::NAME);
  for (const std::string_view name : featureRegistry().keptProxies()) facade().retainProxy(name);
  facade().removeAllProxy();
}

void SessionProxy::checkHotUpdate(Callback<> on_current) {
  const auto on_offer = [this, on_current](const pb::patch::FetchRsp& offer) {
    scheduler().nextFrame(*this, [offer, on_current] { onPatchOffer(offer, on_current); });
  };
  retrieveGameLoadingProxy().createPatchSocket({*this, on_offer});
}

}  // namespace tarvo
