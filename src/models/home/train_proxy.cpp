/*
 * Runs one training fight from request to result. The server's card list is turned into enemy
 * units, a description of the robot opponent is added, and the battle is launched with a callback
 * that leads back here. That callback reports a win and then opens the matching result screen. The
 * unit list stays in the proxy between fights and is rebuilt from each reply.
 */
#include "models/home/train_proxy.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "frame/request.h"
#include "models/building/building_proxy.h"
#include "models/deck/card_data.h"
#include "models/fight/battle_launch.h"
#include "models/home/notifications.h"
#include "models/home/routes.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "proto/train_mode.h"

namespace tarvo {
namespace {

constexpr int ROBOT_HEAD_ID = 29;

BattleReturn backHome() { return {.next_view = HOME_SCENE.with()}; }

}  // namespace

void TrainProxy::reqTrainEnemyDeck() {
  request(*this, pb::CSTrainModeCmd_GetCardList).send([this](const auto& reply) { startTrainMatch(reply); });
}

void TrainProxy::sendTrainResult() { request(*this, pb::CSTrainModeCmd_Win).quietly().send(); }

PlayerDesc TrainProxy::makeRandomRobotDesc() {
  return {.uid = 0,
          .nick = tr("TRAN_FIGHT_ENEMY_NAME"),
          .icon = utils::headIdToHeadRes(ROBOT_HEAD_ID),
          .image = ROBOT_HEAD_ID,
          .level = retrievePlayerProxy().playerLevel()};
}

void TrainProxy::startTrainMatch(const pb::train_mode::GetCardListRsp& reply) {
  const auto& deck = reply.cardlist();
  // Emptied first, since a retry comes through here again and would otherwise add to the last
  // deck.
  train_unit_list_.clear();
  for (const auto& card : deck.cards()) {
    const auto parsed = utils::parseCardInfo(card, deck.buildavglv());
    // The lord in use is kept out of the units, because lords go to the battle separately through
    // laird_info_list. Cards without an id or a unit id are dropped too.
    if (!parsed || parsed->id == 0 || parsed->unit_id == 0 || parsed->id == deck.usinglordid()) continue;
    if (const CardPtr unit = UnitData::initialize(configReader(), *parsed)) train_unit_list_.push_back(*unit);
  }

  FightParams params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, MAP_COMMON_1);
  params.battle.enemy_desc = makeRandomRobotDesc();
  params.battle.enemy.laird_info_list = utils::unpackLairdInfoList(deck.lordlist());
  params.enemy_level = retrieveBuildingProxy().levelCastle();
  params.extras = RivalCards{train_unit_list_};
  params.fight_end_cb = {*this, [this](bool win, Fight&) { onFightEnd(win); }};
  // The notice goes out only when launchBattle reports success.
  if (launchBattle({.params = std::move(params), .back = backHome()})) sendNotification(NOTI_PVP_UI_OPEN);
}

// Its retry asks the server for a new deck.
void TrainProxy::onFightEnd(bool win) {
  if (win) sendTrainResult();
  FightResultArgs args = backHome().resultArgs();
  args.again_func_cb = {*this, [this] { reqTrainEnemyDeck(); }};
  openView(win ? FIGHT_WIN_LAYER : FIGHT_LOSE_LAYER, std::move(args));
}

}  // namespace tarvo
