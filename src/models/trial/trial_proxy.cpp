/*
 * Runs the trial on the client: it holds the rivals, the heroes' carried health and the deck, and
 * sends each step to the server. A fetch or reset reply rebuilds that state through makeTrialInfo.
 * A fight goes from reqStartFight through onStartFight to startTrialFight, and its end callback
 * reports both sides through reqFightResult. Only an accepted result reaches onFightResult, which
 * stores the new health and unlocks the chest. Claiming that chest completes the step: the next
 * trial becomes current for isCurTrial, and checkAreaEnd may offer the next area or a reset.
 */
#include "models/trial/trial_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "battle/match/battle_engine.h"
#include "battle/match/carried_state.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/hero_trial_buy_config.h"
#include "config/tables/hero_trial_reward_config.h"
#include "config/tables/param_base_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/chest_routes.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/fight/routes.h"
#include "models/flows/daily_mode.h"
#include "models/home/routes.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/expedition.h"

namespace tarvo {
namespace {

using namespace pb::expedition;

// The result screens and the pause dialog lead back through the loading scene to the screens saved at the start.
BattleReturn backToTrial() { return {.save_ui_state = true}; }

// If a card id comes twice, the later entry wins.
TrialHpMap unpackStats(const google::protobuf::RepeatedPtrField<CardStat>& stats) {
  TrialHpMap infos;
  for (const CardStat& stat : stats) infos[stat.cardid()] = {.hp_ratio = stat.nowblood(), .energy = stat.nowenergy()};
  return infos;
}

void packStats(const TrialHpMap& infos, google::protobuf::RepeatedPtrField<CardStat>& stats) {
  for (const auto& [id, info] : infos) {
    CardStat& stat = *stats.Add();
    stat.set_cardid(id);
    stat.set_nowblood(info.hp_ratio);
    stat.set_nowenergy(info.energy);
  }
}

std::vector<int> cardIds(const std::vector<UnitData>& deck) {
  std::vector<int> ids;
  for (const UnitData& card : deck) ids.push_back(card.id);
  return ids;
}

}  // namespace

// The single deck sits behind a shared pointer that deckSceneArgs also hands to the editor, so
// both work on the same deck.
void TrialProxy::onCreate() {
  open_lv_ = configReader().param(Param::TRIAL_OPEN_LEVEL);
  decks_ = std::make_shared<ModeDecks>(std::vector<DeckPtr>{std::make_shared<TrialDeckVO>()});
}

// Queries

Verdict TrialProxy::isOpenTrialSys() const {
  if (retrievePlayerProxy().playerLevel() < open_lv_) return refuse("TRIAL_SYS_OPEN_TIPS", open_lv_);
  return ALLOWED;
}

// The pointer refers into trial_list_, so it must not be kept across a fetch or reset, which
// replace the whole map.
const TrialEnemyData* TrialProxy::dataTrialByID(int trial_id) const {
  const auto found = trial_list_.find(trial_id);
  return found == trial_list_.end() ? nullptr : &found->second;
}

// Being the first trial not yet passed is not enough: the chest of the trial before must have been
// received too. After trial 3 is won, trial 4 is current only once chest 3 is claimed. Trial 1 has
// nothing before it and needs no chest.
bool TrialProxy::isCurTrial(int trial_id) const {
  if (!cur_trial_id_ || *cur_trial_id_ != trial_id) return false;
  const TrialEnemyData* before = dataTrialByID(trial_id - 1);
  return !before || before->isReceive();
}

// Looks at the last trial alone. Its chest counts as well, so a win there with the chest still
// closed is not yet the end.
bool TrialProxy::isPassAllTrial() const {
  const TrialEnemyData* last = dataTrialByID(TRIAL_MAX_NUM);
  return last && last->isPass() && last->isReceive();
}

int TrialProxy::timesMaxBuyReset() const { return retrieveVIPSystemProxy().timesTrial(); }

// Rows are keyed by the number of the purchase: after 2 purchases the price comes from row 3.
// Empty when the VIP limit is reached or the table has no such row.
std::optional<int> TrialProxy::nextResetPrice() const {
  if (buy_times_ >= timesMaxBuyReset()) return std::nullopt;
  const HeroTrialBuyRow* row = configReader().read(HERO_TRIAL_BUY_CONFIG, buy_times_ + 1);
  return row ? std::optional(row->diamond) : std::nullopt;
}

std::pair<Verdict, std::string> TrialProxy::isCanBuyResetTimes() const {
  const std::optional<int> price = nextResetPrice();
  if (!price) return {refuse("TRIAL_BUY_TIMES_MAX_TIPS"), ""};
  return {ALLOWED, tr("TRIAL_BUY_TIMES_TIPS", *price, buy_times_, timesMaxBuyReset())};
}

// Trials are numbered through all areas from 1, so area 2 begins at AREA_TRIAL_NUM + 1. An area
// out of range gives an empty list, but a trial that is missing inside a valid area gives a null
// entry in its place, which callers must expect.
std::vector<const TrialEnemyData*> TrialProxy::listTrialByAreaID(int area) const {
  std::vector<const TrialEnemyData*> list;
  if (area < 1 || area > TRIAL_MAX_NUM / AREA_TRIAL_NUM) return list;
  for (int pos = 1; pos <= AREA_TRIAL_NUM; ++pos) list.push_back(dataTrialByID((area - 1) * AREA_TRIAL_NUM + pos));
  return list;
}

// A hero without a record has not been hurt and counts as living.
bool TrialProxy::isDieByCardID(int card_id) const {
  const auto found = hero_info_library_.find(card_id);
  return found != hero_info_library_.end() && found->second.hp_ratio <= 0;
}

std::optional<TrialHpInfo> TrialProxy::getMineHeroInfo(int card_id) const {
  const auto found = hero_info_library_.find(card_id);
  return found == hero_info_library_.end() ? std::nullopt : std::optional(found->second);
}

// With every trial passed, the last one decides the area. Otherwise an unclaimed chest holds the
// player back: if the current trial is the first of area 2 and the chest before it can still be
// claimed, the step back by one gives area 1.
int TrialProxy::currentArea() const {
  int trial = cur_trial_id_.value_or(TRIAL_MAX_NUM);
  if (const TrialEnemyData* before = dataTrialByID(trial - 1); before && before->isCanGetAward()) --trial;
  return areaOf(trial);
}

// Works on copies, so the carried values never reach the cards of the deck library. A hero without
// a record enters with full health and no energy, and one that the library lacks is skipped.
TrialAttackDeck TrialProxy::getAttackDeck() const {
  const DeckProxy& library = retrieveDeckProxy();
  TrialAttackDeck attack{.lords = library.getLairdInfoList()};
  for (const int id : deckVO().getCardIds()) {
    const CardPtr card = library.dataCardUnitByID(id);
    if (!card) continue;
    UnitData& unit = attack.cards.emplace_back(*card);
    const TrialHpInfo info = getMineHeroInfo(id).value_or(TrialHpInfo{});
    unit.variables.hp_ratio_realtime = info.hp_ratio;
    unit.variables.energy_realtime = info.energy;
  }
  if (const CardPtr lord = library.dataLairdByID(deckVO().getLairdID())) attack.lord = *lord;
  return attack;
}

// Fetch and reset

bool TrialProxy::reqFetchData() {
  auto fetch = request(*this, pb::CSExpeditionCmd_Fetch);
  fetch->set_pad(1);
  return fetch.send([this](const FetchRsp& reply) { onFetchTrialInfo(reply.expeditioninfo(), true); });
}

// Does nothing once data has arrived or while the player's level is too low. Unlike reqFetchData
// it leaves the scene closed when the reply comes.
void TrialProxy::tryReqFetchData() {
  if (data_ready_ || !isOpenTrialSys()) return;
  auto fetch = request(*this, pb::CSExpeditionCmd_Fetch);
  fetch->set_pad(1);
  fetch.quietly();
  fetch.send([this](const FetchRsp& reply) { onFetchTrialInfo(reply.expeditioninfo(), false); });
}

void TrialProxy::makeTrialInfo(const ExpeditionInfo& info) {
  reset_times_ = info.resettimes();
  buy_times_ = info.todaybuytimes();
  // Must come before the deck is filtered, because isDieByCardID reads this map.
  hero_info_library_ = unpackStats(info.cardstat());
  std::vector<int> living;
  for (const int id : info.cards()) {
    if (!isDieByCardID(id)) living.push_back(id);
  }
  retrieveDeckProxy().loadDeck(deck(), living, info.attacklord());
  deck().modify = false;
  // Built aside and then swapped in whole, so no trial of the previous state survives. An entry
  // that cannot be built is left out.
  std::map<int, TrialEnemyData> trials;
  for (const ExLevel& entry : info.exlevelinfo().exlevels()) {
    if (auto trial = TrialEnemyData::createWithCSCode(entry))
      trials.insert_or_assign(trial->trial_id, std::move(*trial));
  }
  trial_list_ = std::move(trials);
  // The current trial is the lowest one not passed; it stays empty when all are passed. A trial
  // missing from the map is stepped over.
  cur_trial_id_.reset();
  for (int id = 1; id <= TRIAL_MAX_NUM; ++id) {
    const TrialEnemyData* trial = dataTrialByID(id);
    if (trial && !trial->isPass()) {
      cur_trial_id_ = id;
      break;
    }
  }
}

void TrialProxy::onFetchTrialInfo(const ExpeditionInfo& info, bool open) {
  makeTrialInfo(info);
  // Entries that could not be built are absent from the map, so this catches them as well as a
  // short reply. The scene then stays closed, while the notification still goes out.
  if (trial_list_.size() != TRIAL_MAX_NUM) {
    logWarn("fetch trial number error");
  } else if (open) {
    gotoCurrentArea(true);
  }
  data_ready_ = true;
  sendNotification(NOTI_TRIAL_INFO_CHANGE);
}

// The reply has the same form as a fetch, so the state is rebuilt the same way. The area is
// announced after that, since currentArea reads the new trials.
bool TrialProxy::reqResetTrial() {
  auto reset = request(*this, pb::CSExpeditionCmd_Reset);
  reset->set_pad(1);
  return reset.send([this](const FetchRsp& reply) {
    makeTrialInfo(reply.expeditioninfo());
    gotoCurrentArea(false);
    sendNotification(NOTI_TRIAL_RESET);
  });
}

// Asks first only while there is progress left to lose; with everything passed and claimed the
// reset goes out at once.
void TrialProxy::offerReset() {
  if (isPassAllTrial()) return static_cast<void>(reqResetTrial());
  openView(CONFIRM_BOX,
           {.msg = tr("TRIAL_RESET_TIPS"), .confirm_handle = {*this, [this] { reqResetTrial(); }}, .auto_close = true});
}

bool TrialProxy::reqBuyTimes() {
  auto buy = request(*this, pb::CSExpeditionCmd_BuyTimes);
  buy->set_pad(1);
  return buy.send([this](const BuyTimesRsp& reply) {
    // The reply gives the new totals, so they are assigned, not added.
    reset_times_ = reply.resettimes();
    buy_times_ = reply.hadbuytimes();
    sendNotification(NOTI_TRIAL_TIMES_CHANGE);
  });
}

void TrialProxy::offerBuyReset() {
  auto [verdict, question] = isCanBuyResetTimes();
  // The price is left empty whenever isCanBuyResetTimes refuses; the question text is empty then
  // too.
  offerAttempt(*this,
               {.price = verdict ? nextResetPrice() : std::nullopt,
                .confirm = question,
                .rich = true,
                .confirm_label = tr("ARENA_BUY"),
                .vip_privilege = VIP_PRIVILEGES_TYPE_TRIAL_RESET,
                .none_left = "TRIAL_BUY_TIMES_MAX_TIPS"},
               [this] { reqBuyTimes(); });
}

// The deck

bool TrialProxy::reqSaveDeck(const std::vector<int>& card_ids, int laird_id) {
  // The reply changes nothing here; it is only logged.
  auto save = request(*this, pb::CSExpeditionCmd_Deck);
  for (const int id : card_ids) save->add_cards(id);
  save->set_attacklord(laird_id);
  return save.send([] { logInfo("trial deck saved"); });
}

// A fallen hero stays out of the deck until a reset; a wounded one shows what it carries.
ModeDeckArgs TrialProxy::deckSceneArgs() {
  return {.mode = EDIT_DECK_MODE::TRIAL,
          .decks = decks_,
          .save = {*this, [this] { saveDeck(); }},
          .fallen = [](int card_id) { return retrieveTrialProxy().isDieByCardID(card_id); },
          .fallen_refusal = "TRIAL_HERO_IS_DIE",
          .wounds = [](int card_id) { return retrieveTrialProxy().heroWounds(card_id); }};
}

// Converts to percent: a hp_ratio of 7350 becomes 73.5, while energy already runs from 0 to 100. A
// hero without a record gets the default wounds.
CardWounds TrialProxy::heroWounds(int card_id) const {
  const std::optional<TrialHpInfo> info = getMineHeroInfo(card_id);
  if (!info) return {};
  return {.health = info->hp_ratio / 100.0, .energy = static_cast<double>(info->energy)};
}

// Called once the editor found a change: the deck is kept here at once, and sent.
void TrialProxy::saveDeck() {
  // The notification does not wait for the server's answer.
  reqSaveDeck(deckVO().getCardIds(), deckVO().getLairdID());
  sendNotification(NOTI_TRIAL_DECK_CHANGE);
}

// Areas

void TrialProxy::gotoCurrentArea(bool open) {
  // Either opens the scene or tells an open one to change its area, as after a reset.
  const int area = currentArea();
  if (open) return openTrialLayer(area);
  sendNotification(NOTI_TRIAL_CHANGE_AREA, area);
}

void TrialProxy::openTrialLayer(int area) { openView(TRIAL_SCENE, {.area_id = area}); }

// Runs when the chest layer of a claim ends. The finished trial is handled first, because the last
// area has no next one; without resets left, nothing opens.
void TrialProxy::checkAreaEnd(int area) {
  if (isPassAllTrial()) {
    if (reset_times_ > 0) {
      openView(CONFIRM_BOX, {.msg = tr("TRIAL_FINISH_AND_RESET_TIPS"),
                             .confirm_handle = {*this, [this] { reqResetTrial(); }},
                             .auto_close = true});
    }
    return;
  }
  const int last = area * AREA_TRIAL_NUM;
  // An area ends only when its last trial is both passed and its chest received.
  const TrialEnemyData* trial = dataTrialByID(last);
  if (trial && last < TRIAL_MAX_NUM && trial->isPass() && trial->isReceive()) openView(TRIAL_TO_NEXT_AREA_LAYER);
}

// Chests: a preview and a claim each read their own reply.

bool TrialProxy::reqFetchChest(int trial_id) {
  auto chest = request(*this, pb::CSExpeditionCmd_Chest);
  chest->set_level(trial_id);
  // The same command serves preview and claim: 1 here asks to look, 2 in reqGetChest asks to take.
  chest->set_way(1);
  return chest.send([this](const ChestRsp& reply) { onPreviewChest(reply); });
}

bool TrialProxy::reqGetChest(int trial_id) {
  auto chest = request(*this, pb::CSExpeditionCmd_Chest);
  chest->set_level(trial_id);
  chest->set_way(2);
  return chest.send([this](const ChestRsp& reply) { onClaimChest(reply); });
}

// Gold is put at the front and trial coins wait in their own list to be appended, so the order
// holds however the server sorts them. For coins, another item and gold, the preview shows gold,
// then coins, with `unknown` at 1. That number counts entries, not amounts. The chest's state is
// not changed.
void TrialProxy::onPreviewChest(const ChestRsp& reply) {
  TrialRewardPreview preview{.trial_id = reply.level()};
  ItemList coins;
  for (BagItemVO& item : utils::unpackItemList(reply.iteminfolist())) {
    if (item.item_id == ITEM_ID_GOLD) {
      preview.items.insert(preview.items.begin(), std::move(item));
    } else if (item.item_id == ITEM_ID_TRIAL_COIN) {
      coins.push_back(std::move(item));
    } else {
      ++preview.unknown;
    }
  }
  std::ranges::move(coins, std::back_inserter(preview.items));
  const TrialEnemyData* trial = dataTrialByID(reply.level());
  preview.name =
      tr("TRIAL_CHEST_NAME_" + std::to_string(trial && trial->chest_config ? trial->chest_config->box_type : 1));
  sendNotification(NOTI_TRIAL_FETCH_REWARD, preview);
}

void TrialProxy::onClaimChest(const ChestRsp& reply) {
  const auto found = trial_list_.find(reply.level());
  if (found == trial_list_.end()) return;
  TrialEnemyData& trial = found->second;
  // Set before the chest layer opens, because its end callback runs checkAreaEnd, which asks
  // whether the chest was received.
  trial.setChestFlag(TrialEnemyData::VIEW_RECEIVE);
  ItemList items = utils::unpackItemList(reply.iteminfolist());
  const VIPSystemProxy& vip = retrieveVIPSystemProxy();
  for (BagItemVO& item : items) {
    // The first privilege that holds decides, so the order matters: a player with both the
    // fourfold and the double gold privilege gets a rate of 3 on every item, not a mark on gold
    // alone. The plain double award leaves out whatever also appears in the chest's treasure drop.
    if (vip.isTrialFourfoldAward()) {
      item.is_vip = true;
      item.vip_rate = 3;
    } else if (vip.isTrialTreasureDouble()) {
      item.is_vip = true;
    } else if (vip.isTrialDoubleAward()) {
      item.is_vip = !trial.isHasTreasureAward(item.item_id);
    } else if (vip.isTrialDoubleGold()) {
      item.is_vip = item.item_id == ITEM_ID_GOLD;
    }
  }
  // Festival items join after the marking, so the privileges above are not applied to them.
  items = utils::mergeItems(utils::unpackItemList(reply.festivallist()), items);
  const int box = trial.chest_config ? trial.chest_config->box_type : CHEST_TYPE_BRONZE;
  // Taken by value for the callback, which runs later, when the trial record may have been
  // replaced.
  const int area = areaOf(trial.trial_id);
  openView(CHEST_OPEN_LAYER, {.items = std::move(items),
                              .chest_type = box == CHEST_TYPE_SILVER ? CHEST_TYPE_TRIAL_SILVER : box,
                              .end_cb_func = {*this, [this, area] { checkAreaEnd(area); }}});
  sendNotification(NOTI_TRIAL_RECEIVE_REWARD, reply.level());
}

// Fights

bool TrialProxy::reqStartFight(int trial_id) {
  // An unknown trial is turned down here without a request.
  if (!dataTrialByID(trial_id)) return false;
  auto start = request(*this, pb::CSExpeditionCmd_FightStart);
  start->set_level(trial_id);
  return start.send([this, trial_id](const FightStartRsp& reply) { onStartFight(trial_id, reply); });
}

void TrialProxy::onStartFight(int trial_id, const FightStartRsp& reply) {
  // Looked up again, since a fetch may have replaced the records while the request was under way.
  const TrialEnemyData* trial = dataTrialByID(trial_id);
  if (!trial) return;
  CampSetup enemy;
  // A robot's side comes wholly from the stored record, whose cards are already scaled. A player's
  // cards are built anew from this reply, so they take their carried values from the record and
  // are scaled here.
  if (trial->isRobot()) {
    enemy = trial->robot_side;
    enemy.deck = trial->getAliveCards();
  } else {
    const auto& list = reply.cardlist();
    for (const TarvoProto::Card& wire : list.cards()) {
      const CardPtr card = utils::makeCardFromInfo(wire, list.buildavglv());
      // isAlive is also false for a card that the stored deck lacks, so fallen and unknown cards
      // alike stay out.
      if (!card || !trial->isAlive(card->id)) continue;
      UnitData unit = *card;
      const TrialHpInfo info = trial->getHeroInfo(unit.id).value_or(TrialHpInfo{});
      unit.variables.hp_ratio_realtime = info.hp_ratio;
      unit.variables.energy_realtime = info.energy;
      trial->scale(unit);
      if (unit.id == list.usinglordid()) {
        enemy.laird_unit = std::move(unit);
      } else {
        enemy.deck.push_back(std::move(unit));
      }
    }
    enemy.laird_info_list = utils::unpackLairdInfoList(list.lordlist());
    enemy.treasure_info_list = utils::unpackTreasureInfoList(reply.extrainfoforpvp());
  }
  // Covers robots and players without a usable lord. The lord list is replaced along with the
  // unit, so it names the default lord and no other.
  if (!enemy.laird_unit) {
    if (const CardPtr lord = DeckProxy::makeUnitDataByID(LAIRD_DEFAULT_ID, 1)) enemy.laird_unit = *lord;
    enemy.laird_info_list = {LordInfo{.id = LAIRD_DEFAULT_ID, .level = 1, .star = 0}};
  }
  startTrialFight(*trial, std::move(enemy));
}

void TrialProxy::startTrialFight(const TrialEnemyData& trial, CampSetup enemy) {
  FightParams params = styledParams(MODE_ARENA, BATTLE_PARAM_ARENA, MAP_FOREST, TMX_ARENA);
  params.battle.is_trial_arena = true;
  params.battle.trial_id = trial.trial_id;
  params.game_speed_sys_name = "trial";
  TrialAttackDeck attack = getAttackDeck();
  // Both id lists must be taken before the decks are moved into `params`; they later tell
  // makeDeckAliveInfo who started the fight.
  const std::vector<int> mine = cardIds(attack.cards);
  const std::vector<int> theirs = cardIds(enemy.deck);
  params.battle.player = {.deck = std::move(attack.cards),
                          .laird_unit = std::move(attack.lord),
                          .laird_info_list = std::move(attack.lords)};
  params.battle.enemy = std::move(enemy);
  params.battle.enemy_desc = {.uid = trial.uid,
                              .nick = trial.name,
                              .icon = utils::headIdToHeadRes(trial.image),
                              .image = trial.image,
                              .level = trial.level};
  // Copied because `trial` refers into trial_list_, which may be rebuilt before the fight ends.
  const int trial_id = trial.trial_id;
  // A fight that runs out of time is reported won, with every card of both sides fallen.
  params.fight_end_cb = {*this, [this, trial_id, mine, theirs](bool win, Fight& fight) {
                           const std::optional<BattleResult>& result = fight.engine().result();
                           const bool by_time = result && result->reason == BattleResult::TIME_UP;
                           // Running out of time therefore passes the trial, but costs the player
                           // every hero that took part.
                           reqFightResult(trial_id, makeDeckAliveInfo(fight, mine, CAMP_PLAYER, by_time),
                                          makeDeckAliveInfo(fight, theirs, CAMP_ENEMY, by_time), win || by_time);
                         }};
  // This handler only leaves the battle and sends no result.
  params.fight_pause_cb = {*this, [](Fight&) { leaveBattle({.next_view = HOME_SCENE.with(), .save_ui_state = true}); }};
  launchBattle({.scene = TRIAL_FIGHT_SCENE, .params = std::move(params), .back = backToTrial(), .retry = false});
}

// A unit that the fight no longer holds alive is dead; summons do not count. When time ran out, every card is.
TrialHpMap TrialProxy::makeDeckAliveInfo(const Fight& fight, const std::vector<int>& deck, Camp camp, bool by_time) {
  // On time-up the map is left empty, so each lookup below misses and yields a dead card.
  const std::map<int, CarriedState> living =
      by_time ? std::map<int, CarriedState>{} : carriedStates(fight.engine(), camp);
  TrialHpMap infos;
  // Goes through the starting deck rather than the survivors, so the dead get an explicit entry of
  // 0. With a deck of 11 and 12, and 11 alive at 4200 health and 30 energy beside a summoned 90,
  // the result holds 11 at 4200 and 30, and 12 at 0 and 0; 90 is absent.
  for (const int id : deck) {
    const auto found = living.find(id);
    infos[id] = found == living.end() ? TrialHpInfo{.hp_ratio = 0, .energy = 0}
                                      : TrialHpInfo{.hp_ratio = found->second.hp_ratio, .energy = found->second.energy};
  }
  return infos;
}

// The outcome counts once the server takes it; a refusal shows its error and leads back to the trial's screens.
bool TrialProxy::reqFightResult(int trial_id, const TrialHpMap& mine, const TrialHpMap& enemy, bool win) {
  auto over = request(*this, pb::CSExpeditionCmd_FightOver);
  over->set_level(trial_id);
  packStats(mine, *over->mutable_usdeck());
  packStats(enemy, *over->mutable_opdeck());
  over->set_result(win ? 1 : 0);
  over.onFailure([](int result) {
    showErrorInfo(result);
    leaveBattle(backToTrial());
  });
  // The maps are captured by value because the reply arrives after this call has returned.
  return over.send([this, trial_id, mine, enemy, win] { onFightResult(trial_id, mine, enemy, win); });
}

void TrialProxy::onFightResult(int trial_id, const TrialHpMap& mine, const TrialHpMap& enemy, bool win) {
  if (win) {
    openView(TRIAL_FIGHT_WIN_LAYER, {.next_view = HOME_SCENE.with(), .resume = true});
  } else {
    openView(TRIAL_FIGHT_LOSE_LAYER, {.next_view = HOME_SCENE.with(), .resume = true});
  }
  // Heroes who did not fight keep their earlier values. The update must precede the removal below,
  // which asks isDieByCardID who has fallen.
  for (const auto& [id, info] : mine) hero_info_library_[id] = info;
  std::erase_if(deck().unit_list, [this](const CardPtr& card) { return isDieByCardID(card->id); });
  const auto found = trial_list_.find(trial_id);
  if (found == trial_list_.end()) return;
  TrialEnemyData& trial = found->second;
  if (win) {
    // `enemy` is not needed after a win, since makePass marks the whole rival deck dead.
    trial.makePass();
    trial.setChestFlag(TrialEnemyData::VIEW_GET);
    const auto next = trial_list_.find(trial_id + 1);
    // After the last trial there is no next one and the current trial stays empty. Otherwise the
    // next chest can be viewed at once, though isCurTrial holds back the next trial until this
    // one's chest is received.
    cur_trial_id_.reset();
    if (next != trial_list_.end()) {
      cur_trial_id_ = trial_id + 1;
      next->second.setChestFlag(TrialEnemyData::VIEW_NOT_GET);
    }
  } else {
    // The rival keeps its wounds and losses, so the next attempt meets only the survivors.
    trial.makeHeroInfoList(enemy);
  }
  sendNotification(NOTI_TRIAL_INFO_CHANGE);
}

}  // namespace tarvo
