#include "models/home/train_proxy.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "frame/request.h"
#include "models/building/building_proxy.h"
#include "models/deck/card_data.h"
#include "models/fight/battle_proxy.h"
#include "models/home/notifications.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/train_mode.h"

namespace tarvo {
namespace {

constexpr int ROBOT_HEAD_ID = 29;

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
  train_unit_list_.clear();
  for (const auto& card : deck.cards()) {
    const auto parsed = utils::parseCardInfo(card, deck.buildavglv());
    if (!parsed || parsed->id == 0 || parsed->unit_id == 0 || parsed->id == deck.usinglordid()) continue;
    if (const CardPtr unit = UnitData::initialize(configReader(), *parsed)) train_unit_list_.push_back(*unit);
  }

  FightParams params{.battle = {.mode = MODE_PVE,
                                .battle_param_type = BATTLE_PARAM_PVE,
                                .map = styledMap(MAP_COMMON_1, TMX_PVE),
                                .enemy_desc = makeRandomRobotDesc()},
                     .fight_end_cb = {*this, [this](bool win, Fight&) { onFightEnd(win); }},
                     .fight_pause_cb = {*this, [](Fight&) { openView(LOADING_SCENE, {HOME_SCENE.with()}); }},
                     .extras = RivalCards{train_unit_list_, retrieveBuildingProxy().levelCastle()}};
  params.battle.enemy.laird_info_list = utils::unpackLairdInfoList(deck.lordlist());
  if (!retrieveBattleProxy().startFightLoading(NORMAL_FIGHT_SCENE, std::move(params))) return;
  sendNotification(NOTI_PVP_UI_OPEN);
  retrieveUIManagerProxy().closeAllLayer();
}

void TrainProxy::onFightEnd(bool win) {
  if (win) sendTrainResult();
  FightResultArgs args{.next_view = HOME_SCENE.with(), .again_func_cb = {*this, [this] { reqTrainEnemyDeck(); }}};
  openView(win ? FIGHT_WIN_LAYER : FIGHT_LOSE_LAYER, std::move(args));
}

}  // namespace tarvo
