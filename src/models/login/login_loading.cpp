/*
 * Builds the tail of the login's loading from three tasks, each a function that returns its
 * progress in percent. The first adds up the shares of the data that has arrived, the second
 * reports completion to the recovery, and the third picks the next scene and preloads for it. The
 * order matters, because the third reads player data that the first has waited for. If the data
 * stays away too long, the loading is stopped and the recovery started instead.
 */
#include "models/login/login_loading.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/battle_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/login/auto_recovery_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player_info/player_info_proxy.h"
#include "models/task/task_proxy.h"

namespace tarvo {
namespace {

constexpr double TASK_WEIGHT = 4;
constexpr double LOGIN_TIMEOUT_DEFAULT = 20;

struct DataPart {
  std::string_view name;
  int share;
  bool ready;
};

// The shares add up to 100 and must go on doing so, since awaitFirstData returns the sum of the
// ready ones as its percentage. The flags are read afresh at each call.
std::vector<DataPart> firstData() {
  return {{"player", 20, retrievePlayerProxy().playerDataReady()},
          {"bag", 15, retrieveBagProxy().dataReady()},
          {"decks", 20, retrieveDeckProxy().dataReady()},
          {"player info", 10, retrievePlayerInfoProxy().playerInfoDataReady()},
          {"buildings", 15, retrieveBuildingProxy().dataReady()},
          {"seven-day event", 5, true},  // It is never waited for.
          {"activities", 10, retrieveActivityProxy().dataReady()},
          {"tasks", 5, retrieveTaskProxy().dataReady()}};
}

void timeOut() {
  for (const DataPart& part : firstData()) logInfo("Login timed out: {} {}", part.name, part.ready ? "in" : "missing");
  floatMsg(tr("SERVER_TIMEOUT"));
  retrieveAutoRecoveryProxy().start1();
  retrieveLoadingProxy().stop();
}

double awaitFirstData(double) {
  int percent = 0;
  // With only the bag and the tasks missing this gives 100 - 15 - 5 = 80, and the time-out can
  // still strike. At 100 it no longer can, however long the loading has taken.
  for (const DataPart& part : firstData()) percent += part.ready ? part.share : 0;
  if (percent < 100 && retrieveLoadingProxy().currentLoadTime() > LOGIN_TIMEOUT_DEFAULT) timeOut();
  return percent;
}

double reportToRecovery(double) {
  utils::reportAutoRecoveryStage(AUTO_RECOVERY_STAGE::COMPLETE);
  return 100;
}

// The loading stands still until the player, and after a yes the server, has answered.
void startSelecteSkipGuide() {
  LoadingProxy& loading = retrieveLoadingProxy();
  const auto skip = [&loading] {
    retrievePlayerInfoProxy().reqCancelGuide({loading, [&loading](bool) { loading.doResume(); }});
  };
  loading.doBlocking();
  openView(CONFIRM_BOX, {.msg = tr("GUIDE_SKIP_DES"),
                         .is_rich = true,
                         .confirm_handle = {loading, skip},
                         .cancel_handle = {loading, [&loading] { loading.doResume(); }},
                         .auto_close = true,
                         .text_confirm = tr("GUIDE_SKIP_BTN_CONFIRM_DES"),
                         .text_cancel = tr("GUIDE_SKIP_BTN_CANCEL_DES")});
}

// Decides where the player goes, and then preloads for that.
class NextSceneTask {
 public:
  double operator()(double dt) {
    // Once a preload has been chosen the destination is not reconsidered: later calls go straight
    // to it.
    if (preload_) return preload_(dt);
    if (isNewBier()) {
      // The question is put at most once, and only to an old player. The next call finds asked_
      // set: if isNewBier still holds, the battle is launched, otherwise the checks below decide.
      if (std::exchange(asked_, true) || !retrievePlayerProxy().isOldPlayer()) {
        preload_ = launchInLoading({.scene = OPENER_FIGHT_SCENE,
                                    .params = retrieveBattleProxy().openerParams(),
                                    .build_decks = false,
                                    .retry = false})
                       .func;
      } else {
        startSelecteSkipGuide();
      }
      return 0;
    }
    if (!isNewbieMapCompleted()) {
      retrieveLoadingProxy().setNextScene(NEWBIE_MAP_SCENE.with());
      return 100;
    }
    // Only func is kept: the weight that counts is the one startLoginLoading gives this whole
    // task.
    preload_ = utils::makeViewPreloadTask(TASK_WEIGHT, HOME_SCENE.path).func;
    return preload_(dt);
  }

 private:
  std::function<double(double)> preload_;
  bool asked_ = false;
};

}  // namespace

void startLoginLoading(ViewRequest next_scene, LoadingTasks tasks) {
  tasks.push_back({TASK_WEIGHT, awaitFirstData});
  tasks.push_back({TASK_WEIGHT, reportToRecovery});
  tasks.push_back({TASK_WEIGHT, NextSceneTask()});
  retrieveLoadingProxy().startCommonLoading(std::move(next_scene), std::move(tasks));
}

}  // namespace tarvo
