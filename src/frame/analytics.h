// Reports to the phone's analytics SDKs. Nothing waits for an answer, and on a desktop nothing is sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/facade.h"

namespace tarvo {

// Milestones, for the general SDK of every edition.
namespace utils {

void logAchievedLevel(int level);
void logCompletedRegistration(const std::string& account_channel_id);
void logCompletedTutorial(int id);
void logCompletedTutorialStep(int id);
void logViewedContent(int recharge_id, const std::string& currency);
void logPlayerLevel(int level);
void logPurchase(double price, const std::string& product_id, const std::string& currency);

}  // namespace utils

// What the player does, for the SDK of the edition's account channel. Only Vosku and Pelmora on Android listen.
class PlayerInfoGatherProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PlayerInfoGatherProxy";

  void onLoginAccount(std::int64_t account_id, bool is_guest, const std::string& user_name);
  void onSelectGameServer(int server_id);
  void onLoginGameServer();
  void onLevelUpgrade();

  void onEnterScene(const std::string& id, const std::string& name) { gatherEvent("enter_scene", {id, name}); }
  void onExitScene(const std::string& id, const std::string& name) { gatherEvent("exit_scene", {id, name}); }
  void onClickCDKey(const std::string& code) { gatherEvent("click_cd_key", {code}); }
  void onClickGift(const std::string& id, const std::string& name) { gatherEvent("click_gift", {id, name}); }
  void onClickGameLevel(int level, const std::string& name);
  void onGameLevelFinish(int level, const std::string& name);
  void onTaskFinish(int task_id, const std::string& name);

 private:
  void gatherRole(const std::string& event);
  void gatherEvent(const std::string& event, std::vector<std::string> values);
  void gatherLevel();
};

inline PlayerInfoGatherProxy& retrievePlayerInfoGatherProxy() { return retrieveProxy<PlayerInfoGatherProxy>(); }

}  // namespace tarvo
