/*
 * Packs milestones and player events into arguments for the phone's SDKs. The utils functions
 * share logEvent(), which serves Android and iOS, while PlayerInfoGatherProxy goes through
 * gatherRole(), gatherEvent() and pelmoraLogEvent(), which return at once unless this is Android
 * with the matching account channel. Role, level and uid are read from playerIdentity() during the
 * call, so it must be up to date before an event is reported.
 */
#include "frame/analytics.h"

#include "base/json.h"
#include "base/log.h"
#include "base/numbers.h"
#include "frame/channel_config.h"
#include "frame/player_identity.h"
#include "platform/phone_bridge.h"

namespace tarvo {
namespace {

using std::to_string;
using namespace utils;

void logEvent(const std::string& event, const std::vector<std::pair<std::string, std::string>>& values) {
  if (isAndroid()) {
    constexpr std::size_t EVENT_AND_THREE_PAIRS = 7;
    AndroidArgs args{event};
    for (const auto& [key, value] : values) args.insert(args.end(), {key, value});
    // Android takes the values by position, always seven: "AchievedLevel" with its one pair fills
    // three places and gets four empty strings. A fourth pair would be cut off.
    args.resize(EVENT_AND_THREE_PAIRS, std::string());
    callAndroidStaticMethod(SDK_WARP_CLS, "logEvent", args);
  } else if (isIOS()) {
    OCArgs args(values.begin(), values.end());
    // On iOS the values go by name, and the event travels among them, so no pair may use this key
    // itself.
    args["eventType"] = event;
    callOCStaticMethod(SDK_WARP_OC_CLS, "logEvent", args);
  }
}

bool listens(std::string_view channel) { return isAndroid() && getAccountChannel() == channel; }

void pelmoraLogEvent(const std::string& event, const Json& parameters) {
  if (!listens(ACCOUNT_CHANNEL::PELMORA)) return;
  callAndroidStaticMethod(PELMORA_SDK_WARP_CLS, "logEvent", {event, toSserializeStrJson(parameters)}, Returns::BOOLEAN);
}

}  // namespace

namespace utils {

void logAchievedLevel(int level) { logEvent("AchievedLevel", {{"level", to_string(level)}}); }

void logCompletedRegistration(const std::string& account_channel_id) {
  logEvent("CompletedRegistration", {{"registrationMethod", account_channel_id}});
}

void logCompletedTutorial(int id) {
  logEvent("CompletedTutorial", {{"success", "true"}, {"contentID", to_string(id)}});
}

void logCompletedTutorialStep(int id) {
  logEvent("CompletedTutorialStep", {{"success", "true"}, {"contentID", to_string(id)}});
}

void logViewedContent(int recharge_id, const std::string& currency) {
  // Three pairs fill all the places that logEvent() has on Android.
  logEvent("ViewedContent", {{"contentType", ""}, {"contentID", to_string(recharge_id)}, {"currency", currency}});
}

void logPlayerLevel(int level) { logEvent("PlayerLevel", {{"level", to_string(level)}}); }

void logPurchase(double price, const std::string& product_id, const std::string& currency) {
  logInfo("utils.logPurchase price:{} {} {}", price, product_id, currency);
  logEvent("Purchase", {{"revenue", plainNumber(price)}, {"contentID", product_id}, {"currency", currency}});
}

}  // namespace utils

void PlayerInfoGatherProxy::onLoginAccount(std::int64_t account_id, bool is_guest, const std::string& user_name) {
  constexpr int AGE_UNKNOWN = 100;
  constexpr int SEX_UNKNOWN = 2;
  // The id goes as a string because a JSON reader that keeps numbers as doubles loses digits above
  // 2^53.
  pelmoraLogEvent("account_login", {{"userAge", AGE_UNKNOWN},
                                    {"userSex", SEX_UNKNOWN},
                                    {"userId", to_string(account_id)},
                                    {"userType", is_guest ? 0 : 1},
                                    {"userName", user_name}});
}

void PlayerInfoGatherProxy::onSelectGameServer(int server_id) {
  pelmoraLogEvent("set_player_server", {{"serverId", to_string(server_id)}});
}

void PlayerInfoGatherProxy::onLoginGameServer() {
  // A player without a role reports its creation first and then the login, so has_role must still
  // be false at this call for a new player.
  if (!playerIdentity().has_role) gatherRole("create_game_role");
  gatherRole("login_game_sever");
  // gatherRole() reports to Vosku and gatherLevel() to Pelmora, so both are called and the account
  // channel decides which one sends.
  gatherLevel();
}

void PlayerInfoGatherProxy::onLevelUpgrade() {
  gatherRole("player_level_upgrade");
  gatherLevel();
}

void PlayerInfoGatherProxy::onClickGameLevel(int level, const std::string& name) {
  gatherEvent("click_game_level", {to_string(level), name});
}

void PlayerInfoGatherProxy::onGameLevelFinish(int level, const std::string& name) {
  gatherEvent("game_level_finished", {to_string(level), name});
}

void PlayerInfoGatherProxy::onTaskFinish(int task_id, const std::string& name) {
  gatherEvent("task_finished", {to_string(task_id), name});
}

void PlayerInfoGatherProxy::gatherLevel() {
  // A level below 1 is sent as 1; gatherRole() sends the level as it stands.
  pelmoraLogEvent("set_player_level", {{"level", std::max(playerIdentity().level, 1)}});
}

void PlayerInfoGatherProxy::gatherRole(const std::string& event) {
  if (!listens(ACCOUNT_CHANNEL::VOSKU)) return;
  const PlayerIdentity player = playerIdentity();
  callAndroidStaticMethod(
      VOSKU_SDK_WARP_CLS, "setGameRoleData",
      {event, "", to_string(player.uid), to_string(player.level), player.name, to_string(player.union_id),
       player.server_id, player.server_name, to_string(player.create_time)},
      Returns::BOOLEAN);
}

void PlayerInfoGatherProxy::gatherEvent(const std::string& event, std::vector<std::string> values) {
  if (!listens(ACCOUNT_CHANNEL::VOSKU)) return;
  // Fills up to four values, so the call has six arguments with the event and the uid:
  // "click_cd_key" sends its code and three empty strings. A fifth value would be dropped.
  values.resize(4);
  AndroidArgs args{event, to_string(playerIdentity().uid)};
  args.insert(args.end(), values.begin(), values.end());
  callAndroidStaticMethod(VOSKU_SDK_WARP_CLS, "voskuLogEvent", args, Returns::BOOLEAN);
}

}  // namespace tarvo
