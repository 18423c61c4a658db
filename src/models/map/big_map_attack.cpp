// Scouting a point, attacking it in a battle, and the line-up of a point that the player holds.
#include <algorithm>
#include <ranges>

#include "base/log.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/record_text.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/map_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/player_lv_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/fight/routes.h"
#include "models/guide/newbie_guide.h"
#include "models/loading/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/shop/shop_proxy.h"
#include "proto/map.h"

namespace tarvo {

using namespace pb::map;

// What a fight needs to know of the other side, read from one scouting reply by enemyOf and
// carried through attack to doAttack. The by_lines flag of enemyOf decides which of units and
// lines is filled; the other stays empty.
struct BigMapProxy::Enemy {
  std::vector<UnitData> units;               // a computer castle's cards
  std::vector<std::vector<UnitData>> lines;  // anyone else's line-up
  std::optional<UnitData> laird;
  std::vector<LordInfo> laird_info_list;
  std::vector<TreasureInfo> treasures;
};

namespace {

// An abandoned fight must have more picks than this to send a record: 3 picks send none, 4 do.
constexpr int MIN_CARDS_FOR_RECORD = 3;
// From this id on, a card is shown in a line-up only if its id lies in the lords' range.
constexpr int LAIRD_ID_BEGIN = 500;
// Scouting one's own point again after a refused save, so that the screens show what the server kept.
constexpr int RESTORE_DEFENCE = 0;
// The win screen's way to a point's defence, which waits for the map.
constexpr int DELAYED_DEFENCE = -1;

ViewRequest backToMap() { return LOADING_SCENE.with({.next_view = BIG_MAP_SCENE.with()}); }

// The result can be null, so callers test it and pass over such a card.
CardPtr unitOf(const TarvoProto::Card& card, int building_lv) { return utils::makeCardFromInfo(card, building_lv); }

// A short list is filled up with 0, the mark of an empty slot: 12 ids gain four zeros. A list
// longer than 16 is left as it is.
std::vector<int> paddedSlots(const google::protobuf::RepeatedField<int>& cards) {
  std::vector<int> slots(cards.begin(), cards.end());
  if (slots.size() < 16) slots.resize(16, 0);
  return slots;
}

// The reply holds the two lists in its own extra block, while the unpacking works on a
// TreasureInfo, so they are copied into one.
TarvoProto::TreasureInfo treasuresOf(const InvesteRsp& reply) {
  TarvoProto::TreasureInfo info;
  *info.mutable_treasurelist() = reply.extrainfoforpvp().treasurelist();
  *info.mutable_treasurepartlist() = reply.extrainfoforpvp().treasurepartlist();
  return info;
}

}  // namespace

int BigMapProxy::revengeCost() { return configReader().param(Param::REVENGE_FOOD, 10); }

// The purpose and the report stay on this side, held by the callback, and steer onInveste when the
// reply comes. The server is told only the point and, for a report with a known player, that
// player's uid.
void BigMapProxy::reqInveste(int map_id, int purpose, std::optional<BigMapReportVO> report) {
  auto investe = request(*this, pb::CSMapCmd_Investe);
  investe->set_mapid(map_id);
  if (report && report->player) investe->set_uid(report->player->uid);
  investe.send([this, purpose, report](const InvesteRsp& reply) { onInveste(reply, purpose, report); });
}

// The point's own price is checked, also for a revenge: the server keeps the accounts.
Verdict BigMapProxy::reqInvesteForAttack(int map_id, std::optional<BigMapReportVO> report) {
  const BigMapDataVO* point = getMapDataVO(map_id);
  if (!point) return refuse("Error map id");
  if (retrievePlayerProxy().playerActPower() < point->cost) {
    showConfirm(tr("ACT_NOT_ENOUGH1"), {*this, [] { retrieveShopProxy().reqFetchActInfo(false); }});
    return refuse("ACT_NOT_ENOUGH");
  }
  reqInveste(map_id, INVESTE_ATTACK, std::move(report));
  // This says only that scouting was asked for. The fight starts later, from the replies, and may
  // still not come about.
  return ALLOWED;
}

// Goes straight to investeResource, where DELAYED_DEFENCE matches none of the named purposes and
// so reaches the last step, the one that can wait for the map.
void BigMapProxy::reqDefenceInfoAndAutoOpenLayer(int map_id) {
  auto investe = request(*this, pb::CSMapCmd_Investe);
  investe->set_mapid(map_id);
  investe.send([this](const InvesteRsp& reply) { investeResource(reply, DELAYED_DEFENCE, std::nullopt); });
}

void BigMapProxy::onInveste(const InvesteRsp& reply, int purpose, std::optional<BigMapReportVO> report) {
  const BigMapDataVO* point = getMapDataVO(reply.mapid());
  if (!point) return logWarn("scouted map point {} is unknown", reply.mapid());
  if (purpose != INVESTE_ATTACK) return investeResource(reply, purpose, report);
  // A computer's point reached through a report is not a castle here: the revenge is on a player,
  // whose cards have to be read line by line.
  const bool castle = point->point_type == POINT_TYPE_NPC_ENEMY && !report;
  attack(reply.mapid(), enemyOf(reply, !castle), std::move(report));
}

// Builds one set of arguments from the reply, then lets the purpose pick who gets it: the point's
// screen, the line-up screens already open, or the adjusting screen now or once the map is shown.
void BigMapProxy::investeResource(const InvesteRsp& reply, int purpose, const std::optional<BigMapReportVO>& report) {
  const BigMapDataVO* point = getMapDataVO(reply.mapid());
  if (!point) return;
  DefenceViewArgs args{.restype = RES_TYPE_POINT,
                       .card_list = paddedSlots(reply.defence().cards()),
                       .map_id = point->id,
                       .cost = point->cost,
                       .map_lv = point->level,
                       .laird_id = reply.defence().lordid()};
  const int building_lv = reply.cardlist().buildavglv();
  for (const TarvoProto::Card& card : reply.cardlist().cards()) {
    const int id = card.baseinfo().id();
    const bool laird = utils::isLairdIdRange(id);
    // The lord test comes first, so a lord with an id of 500 or more is kept, while any other card
    // from 500 on is dropped. Id 499 passes as a hero.
    if (!laird && id >= LAIRD_ID_BEGIN) continue;  // neither a hero nor a lord
    CardPtr unit = unitOf(card, building_lv);
    if (!unit) continue;
    (laird ? args.laird_list : args.unit_list).push_back(std::move(unit));
  }
  // A revenge is presented as an attack on a player's home: level and price come from the report
  // and the revenge cost in place of the point's, with level 1 when the report has no player.
  if (report) {
    args.restype = RES_TYPE_ENEMY_HOME;
    args.map_lv = report->player ? report->player->level : 1;
    args.cost = revengeCost();
    args.report_seq = report->base_info.seq;
  } else if (point->point_type == POINT_TYPE_ENEMY) {
    args.restype = RES_TYPE_ENEMY_HOME;
  }
  // Each branch gives the arguments away, so it has to return at once; a later branch would find
  // them emptied.
  if (purpose == INVESTE) return openView(RES_LAND_LAYER, std::move(args));
  if (purpose == RESTORE_DEFENCE) return sendNotification(NOTI_BIG_MAP_DEFENCE_CHANGED, std::move(args));
  if (purpose == INVESTE_DEFENCE) return openView(RES_ADJUST_PREVIEW_LAYER, std::move(args));
  makeDelayAutoOpenDefence(std::move(args));
}

void BigMapProxy::makeDelayAutoOpenDefence(DefenceViewArgs args) {
  // With the map already on screen there is nothing to wait for. Otherwise the arguments are
  // stored in the callback, which opens the layer with them when it is run.
  if (retrieveUIManagerProxy().isCurBigMapScene()) return openView(RES_ADJUST_PREVIEW_LAYER, std::move(args));
  onInBigmapScene([args = std::move(args)] { openView(RES_ADJUST_PREVIEW_LAYER, args); });
}

// The lord of a line-up is the one it names; only without one listed does the first lord card stand in.
BigMapProxy::Enemy BigMapProxy::enemyOf(const InvesteRsp& reply, bool by_lines) const {
  // With by_lines the units are sorted into the lines of the defence and the lord is chosen by
  // name. Without it, all units go into one flat list in the order sent.
  Enemy enemy;
  const int building_lv = reply.cardlist().buildavglv();
  enemy.laird_info_list = utils::unpackLairdInfoList(reply.cardlist().lordlist());
  enemy.treasures = utils::unpackTreasureInfoList(treasuresOf(reply));
  const auto& cards = reply.cardlist().cards();
  const int named_lord = reply.defence().lordid();
  for (const TarvoProto::Card& card : cards) {
    CardPtr unit = unitOf(card, building_lv);
    if (!unit) continue;
    if (unit->isLaird()) {
      // A named lord of 0 means that none is named. With lords 3 and 7 sent, a line-up that names
      // 7 gets 7 and one that names 0 gets 3, the first. A castle takes each lord in turn, so the
      // last one, 7, stays.
      if (!by_lines || named_lord == unit->id || (!enemy.laird && named_lord == 0)) enemy.laird = *unit;
    } else if (!by_lines) {
      enemy.units.push_back(*unit);
    }
  }
  if (!by_lines) return enemy;
  // The server's count of lines is trusted no further than the lines a defence has.
  const int line_count = std::min(reply.defence().defencenum(), DEFENCE_LINES);
  const auto& slots = reply.defence().cards();
  // Without lines there is nothing to share out, and the division below would be by zero.
  if (line_count <= 0) return enemy;
  const int per_line = slots.size() / line_count;
  for (int line = 0; line < line_count; ++line) {
    // The line is added before its slots are looked at, so a line without units still keeps its
    // place in the order.
    std::vector<UnitData>& units = enemy.lines.emplace_back();
    for (int slot = 0; slot < per_line; ++slot) {
      const int id = slots[line * per_line + slot];
      // Empty slots leave no gap: the units behind them move up within the line.
      if (id == 0) continue;
      const auto card = std::ranges::find_if(cards, [id](const auto& sent) { return sent.baseinfo().id() == id; });
      // The defence may name a card that was not sent along. It is passed over like an empty slot,
      // since there is nothing to build a unit from.
      if (card == cards.end()) continue;
      if (CardPtr unit = unitOf(*card, building_lv)) units.push_back(*unit);
    }
  }
  return enemy;
}

// A castle is fought at once. Any other point, and every revenge, first needs the server's
// consent, and doAttack runs only from that reply.
void BigMapProxy::attack(int map_id, Enemy enemy, std::optional<BigMapReportVO> report) {
  const BigMapDataVO* point = getMapDataVO(map_id);
  if (!point) return;
  if (point->point_type == POINT_TYPE_NPC_ENEMY && !report) return doAttack(map_id, enemy, report);
  auto attempt = request(*this, pb::CSMapCmd_Attempt2Attack);
  attempt->set_mapid(map_id);
  if (report) attempt->set_reportseq(report->base_info.seq);
  attempt.send([this, map_id, enemy = std::move(enemy), report](const Attempt2AttackRsp& reply) {
    // Consent for a different point must not start this fight, as the enemy held by the callback
    // belongs to map_id.
    if (reply.mapid() != map_id) return logWarn("attack on point {} agreed for {}", map_id, reply.mapid());
    doAttack(map_id, enemy, report);
  });
}

void BigMapProxy::doAttack(int map_id, const Enemy& enemy, const std::optional<BigMapReportVO>& report) {
  // Looked up afresh instead of being handed down, because a request may lie between attack and
  // this call and the point may be gone by then.
  const BigMapDataVO* point = getMapDataVO(map_id);
  if (!point) return;
  const bool castle = point->point_type == POINT_TYPE_NPC_ENEMY && !report;
  // A castle is drawn in the style of its point, with the common one standing in where the point
  // has none. All other fights use the resource battlefield.
  FightParams params = castle ? styledParams(MODE_PVE, BATTLE_PARAM_PVE, point->getMapStyle().value_or(MAP_COMMON_1))
                              : styledParams(MODE_NEW_RESOURCE, BATTLE_PARAM_PVE, MAP_RESOURCE, TMX_RESOURCE);
  // This is a reference into params, so the changes made to it further down reach the battle
  // without being written back.
  PlayerDesc& desc = params.battle.enemy_desc;
  desc = {.uid = point->id,
          .nick = point->name,
          .icon = utils::headIdToHeadRes(point->head),
          .image = point->head,
          .level = point->player_level};
  // For a revenge the whole description is replaced, so that the fight names the report's player
  // and not whoever the point shows.
  if (report && report->player) {
    desc = {.uid = report->player->uid,
            .nick = report->player->name,
            .icon = utils::headIdToHeadRes(report->player->head),
            .image = report->player->head,
            .level = report->player->level};
  }
  CampSetup& foe = params.battle.enemy;
  foe.laird_unit = enemy.laird;
  foe.laird_info_list = enemy.laird_info_list;
  foe.treasure_info_list = enemy.treasures;
  // A castle's enemy level is looked up in the player level table by the point's level, with 1
  // when the row is absent, and its cards go along as one pool. Other points use their own level
  // as it is and pass their lines on.
  if (castle) {
    const PlayerLvRow* level = configReader().read(PLAYER_LEVEL_CONFIG, point->level);
    params.enemy_level = level ? level->npc_base_lv : 1;
    params.extras = RivalCards{enemy.units};
  } else {
    params.enemy_level = point->level;
    params.battle.enemy_deck_param = enemy.lines;
    const bool unknown = point->isResource() && point->state == 2 && !report;
    // A keeper who is not revealed is named after the unit that defends last; a line-up with no unit keeps the
    // point's own name.
    const auto last =
        std::ranges::find_if(enemy.lines | std::views::reverse, [](const auto& line) { return !line.empty(); });
    if (unknown && last != enemy.lines.rend()) {
      // With lines of A, B then C then none, the search from the back stops at the second line and
      // C gives the name, icon and level. An empty line has no front to read, which is why the
      // search passes over it.
      const UnitData& face = last->front();
      desc.nick = face.info->name;
      desc.icon = face.info->icon_res;
      desc.level = face.level;
    }
    if (unknown) params.extras = UnknownResourcePoint{};
  }
  const std::optional<int> report_seq = report ? std::optional(report->base_info.seq) : std::nullopt;
  // Copied only after the renaming above, so that the record names the same opponent as the fight
  // did. The callbacks need their own copy because desc lives inside params, which is moved away
  // at the end.
  const PlayerDesc described = desc;
  // A fight that ran to its end sends its record, won or lost, and asks for a result screen.
  params.fight_end_cb = {*this, [this, map_id, report_seq, described](bool win, Fight& fight) {
                           if (!win) newbieGuide().doPveFailed();
                           RecordData record = fight.engine().recorder().record();
                           record.setDesc(described);
                           reqMapAttack(map_id, win, packRecord(record), report_seq, true);
                         }};
  // Leaving the fight is reported as a loss without a result screen. The map is opened right away
  // and does not wait for the server's reply.
  params.fight_pause_cb = {*this, [this, map_id, report_seq, described](Fight& fight) {
                             newbieGuide().doPveFailed();
                             std::optional<std::string> packed;
                             if (fight.totalPickCard(CAMP_PLAYER) > MIN_CARDS_FOR_RECORD) {
                               RecordData record = fight.engine().recorder().stopRecord();
                               record.setDesc(described);
                               packed = packRecord(record);
                             }
                             reqMapAttack(map_id, false, std::move(packed), report_seq, false);
                             openView(backToMap());
                           }};
  std::optional<BigMapReportVO> again = report;
  params.fight_retry_cb = {*this,
                           [this, map_id, again] { return allowedOrExplain(reqInvesteForAttack(map_id, again)); }};
  params.game_speed_sys_name = "big_map";
  params.result_args = {.next_view = BIG_MAP_SCENE.with()};
  launchBattle({.params = std::move(params), .back = {.next_view = BIG_MAP_SCENE.with()}});
}

// Record and report number are set only when given, so an abandoned short fight sends no record
// and an ordinary attack names no report.
void BigMapProxy::reqMapAttack(int map_id, bool won, std::optional<std::string> record, std::optional<int> report_seq,
                               bool show_result) {
  auto result = request(*this, pb::CSMapCmd_Attack);
  result->set_mapid(map_id);
  result->set_iswin(won ? 1 : 0);
  if (record) result->set_warreport(*record);
  if (report_seq) result->set_reportseq(*report_seq);
  result.send(
      [this, show_result, won, report_seq](const AttackRsp& reply) { onAttack(reply, show_result, won, report_seq); });
}

void BigMapProxy::onAttack(const AttackRsp& reply, bool show_result, bool won, std::optional<int> report_seq) {
  const int map_id = reply.mapid();
  if (show_result && won) {
    if (report_seq) {
      // Marked in the held report at once, so that it counts as avenged without the reports being
      // fetched again. The report may have left the list by now, in which case nothing is marked.
      if (BigMapReportVO* avenged = findReport(*report_seq)) avenged->base_info.is_revenged = true;
    }
    const BigMapDataVO* point = getMapDataVO(map_id);
    const std::vector<CardExpVO> gains = utils::unpackCardExpList(reply.explist());
    openView(RES_WIN_LAYER, {.map_id = map_id,
                             .grow_item = point ? point->firstGrow() : std::nullopt,
                             .item_list = utils::unpackItemList(reply.itemlistreward()),
                             .player_exp = reply.roleexp(),
                             .exp_list = gains,
                             .point_type = point ? point->point_type : 0,
                             .show_defence_btn = point && point->isResource() && !report_seq,
                             .next_view = BIG_MAP_SCENE.with()});
    // The reply says that a card rose a level but the held card is still the old one, so it is
    // asked for again.
    for (const CardExpVO& gain : gains) {
      if (gain.is_level_up) retrieveDeckProxy().getCardInfo(gain.card_id);
    }
    save_play_win_id_ = map_id;
  } else if (show_result) {
    openView(FIGHT_LOSE_LAYER, {.next_view = BIG_MAP_SCENE.with()});
  }
  // Asked for after a loss and an abandoned fight as well, since the reply here does not update
  // the held point.
  reqPointInfo(map_id);
}

// Shows the new line-up at once, before the server has answered. If the save is refused, the point
// is scouted again with RESTORE_DEFENCE, which ends in the same notification with the server's
// line-up.
void BigMapProxy::reqSaveResDefence(int map_id, std::vector<CardPtr> units, std::vector<int> card_ids, int laird_id,
                                    std::vector<CardPtr> lairds) {
  const BigMapDataVO* point = getMapDataVO(map_id);
  if (!point) return logWarn("defence of unknown map point {}", map_id);
  auto save = request(*this, pb::CSMapCmd_RscPtDefend);
  save->set_mapid(map_id);
  // The ids have to be written into the request before card_ids is moved into the arguments below.
  for (const int id : card_ids) save->mutable_defence()->add_cards(id);
  save->mutable_defence()->set_lordid(laird_id);
  DefenceViewArgs shown{.restype = RES_TYPE_POINT,
                        .unit_list = std::move(units),
                        .card_list = std::move(card_ids),
                        .map_id = map_id,
                        .cost = point->cost,
                        .map_lv = point->level,
                        .laird_id = laird_id,
                        .laird_list = std::move(lairds)};
  // A refusal puts back on the screens what the server kept.
  save.onFailure([this, map_id](int result) {
        showErrorInfo(result);
        reqInveste(map_id, RESTORE_DEFENCE);
      })
      .send([] { openView(BIG_MAP_SCENE); });
  sendNotification(NOTI_BIG_MAP_DEFENCE_CHANGED, shown);
}

void BigMapProxy::reqChangePrey(int map_id) {
  auto swap = request(*this, pb::CSMapCmd_ChangePrey);
  swap->set_mapid(map_id);
  swap.send([this](const ChangePreyRsp& reply) { reqPointInfo(reply.mapid(), true); });
}

void BigMapProxy::getRsc(int map_id) {
  auto collect = request(*this, pb::CSMapCmd_GetRsc);
  collect->set_mapid(map_id);
  collect.quietly().send();
}

}  // namespace tarvo
