/*
 * Loads the kinds, levels and purchase prices from the tables, lays the server's counts, sweep
 * flags and decks over them, and answers from the result what may be fought, swept or bought. A
 * fetch round sends one request per kind open today and marks the data ready once the last answer
 * is in. A fight goes from the start request through the battle to the report of a win, whose
 * reply opens the win screen. Deck editing works on the model's own deck, against a snapshot that
 * decides whether leaving the editor sends a save.
 */
#include "models/copies/copies_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/buy_resource_lv_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/resource_lv_data_config.h"
#include "config/tables/resource_lv_info_config.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/boss/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/copies/copy_kinds.h"
#include "models/copies/notifications.h"
#include "models/copies/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/fight/battle_launch.h"
#include "models/fight/routes.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/resource.h"

namespace tarvo {
namespace {

using namespace pb::resource;

constexpr int RACES = 6;
constexpr int PRICE_UNKNOWN = 9999;

// "1_3" gives races 1 and 3. Parts that are not positive numbers are dropped, and when nothing
// remains, as for "0" or an empty text, all six races are allowed.
std::vector<int> racesOf(const std::string& text) {
  std::vector<int> races;
  for (const std::string& part : split(text, '_')) {
    if (const auto race = parseNumber<int>(part); race && *race > 0) races.push_back(*race);
  }
  if (races.empty()) {
    for (int race = 1; race <= RACES; ++race) races.push_back(race);
  }
  return races;
}

// The screens on show when the battle started come back after it, or else the world map.
BattleReturn backToSaved() { return {.next_view = BIG_MAP_SCENE.with(), .save_ui_state = true}; }

}  // namespace

// The kinds must be filled before the levels, because a level row whose kind is not there yet is
// dropped. Each entry made here gets its config row and a deck, so the other methods use both
// without a null check once they have found the kind.
void CopiesProxy::onCreate() {
  const ConfigReader& config = configReader();
  for (const ResourceLvInfoRow& row : config.rows(RESOURCE_LV_INFO_CONFIG)) {
    CopiesData& data = copies_data_[row.level_type];
    data.copies_type = row.level_type;
    data.config = &row;
    data.open_time = kindOpening(row.open_time);
    data.deck_race = racesOf(row.race);
    data.deck = std::make_shared<DeckVO>();
  }
  for (const ResourceLvDataRow& row : config.rows(RESOURCE_LV_DATA_CONFIG)) {
    if (CopiesData* data = copies(row.level_type)) data->lv_data_tab[row.level] = {.level = row.level, .config = &row};
  }
  for (const BuyResourceLvRow& row : config.rows(BUY_RESOURCE_LV_CONFIG))
    buy_times_configs_[row.level_type][row.num] = row.diamond;
  open_lv_ = config.param(Param::COPIES_OPEN_LEVEL);
}

// ---- Queries.

const CopiesData* CopiesProxy::dataCopies(int type) const {
  const auto found = copies_data_.find(type);
  return found == copies_data_.end() ? nullptr : &found->second;
}

// Shares the const lookup. Casting the const away is valid because this method is not const
// itself, so the map belongs to an object that may be changed.
CopiesData* CopiesProxy::copies(int type) { return const_cast<CopiesData*>(std::as_const(*this).dataCopies(type)); }

const CopiesLevel* CopiesProxy::dataLevel(int type, int level) const {
  const CopiesData* data = dataCopies(type);
  if (!data) return nullptr;
  const auto found = data->lv_data_tab.find(level);
  return found == data->lv_data_tab.end() ? nullptr : &found->second;
}

Verdict CopiesProxy::isOpenSys() const { return modeOpen(open_lv_); }

Verdict CopiesProxy::isUnlockCopies(int type) const { return kindUnlocked(dataCopies(type)); }

Verdict CopiesProxy::isTodayOpenCopies(int type) const { return kindOpenToday(dataCopies(type)); }

int CopiesProxy::timesTatolCopies(int type) const {
  const CopiesData* data = dataCopies(type);
  return data ? data->config->reward_num + data->buy_times : 0;
}

// With 2 attempts in the table, 1 used and 1 bought, 2 - 1 + 1 = 2 remain. A kind not in the
// tables has none, so the checks built on this refuse it.
int CopiesProxy::timesRemainCopies(int type) const {
  const CopiesData* data = dataCopies(type);
  return data ? data->config->reward_num - data->times + data->buy_times : 0;
}

// Gives 0 until a fetch round has ended, since before that the used and bought counts are still
// the zeros they started with and would promise a full day's attempts.
int CopiesProxy::timesAllCanChallenge() const {
  if (!data_ready_) return 0;
  int left = 0;
  for (const auto& [type, data] : copies_data_) {
    if (isTodayOpenCopies(type)) left += timesRemainCopies(type);
  }
  return left;
}

int CopiesProxy::timesMaxBuy() const { return retrieveVIPSystemProxy().timesCopies(); }

// Two limits apply: the price table must have a row for the next purchase, and the VIP allowance
// must be above the number already bought. With 2 bought, row 3 must exist and the allowance must
// be at least 3. A refusal carries price 0 and leaves the question untouched.
std::pair<Verdict, int> CopiesProxy::isCanBuyCopiesTimes(int type, std::string* question) const {
  const CopiesData* data = dataCopies(type);
  if (!data) return {refuse("COPIES_BUY_TIMES_MAX"), 0};
  const auto ladder = buy_times_configs_.find(type);
  if (ladder == buy_times_configs_.end() || !ladder->second.contains(data->buy_times + 1))
    return {refuse("COPIES_BUY_TIMES_MAX"), 0};
  const int most = timesMaxBuy();
  if (most <= data->buy_times) return {refuse("COPIES_BUY_TIMES_MAX"), 0};
  const int price = ladder->second.at(data->buy_times + 1);
  // A price of zero or less is shown in the question as PRICE_UNKNOWN, while the returned pair
  // keeps the table's number.
  if (question) *question = tr("COPIES_BUY_TIMES_TIPS", price > 0 ? price : PRICE_UNKNOWN, data->buy_times, most);
  return {ALLOWED, price};
}

// Attempts are checked before food, so a player short of both hears about the attempts. The food
// refusal also names the missing item. A level not in the tables skips the food check; the
// requests to start or sweep turn it down themselves.
Verdict CopiesProxy::checkCanChallengeOrSweep(int type, int level) const {
  if (!checkCanChallengeOrSweepByTimes(type)) return refuse("COPIES_TIMES_OVER");
  const CopiesLevel* entry = dataLevel(type, level);
  if (entry && retrievePlayerProxy().playerFood() < entry->config->food)
    return refuse("FOOD_NOT_ENOUGH").shortOf(ITEM_ID_FOOD);
  return ALLOWED;
}

// ---- Fetching.

bool CopiesProxy::reqFetchData(int type) {
  auto fetch = request(*this, pb::CSResourceCmd_Fetch);
  fetch->set_type(type);
  fetch.quietly(is_not_open_);
  // A refused fetch is never counted as answered: the round stays open, the layer does not open on stale counts, and
  // the next round starts the count anew.
  fetch.onFailure([](int result) { showErrorInfo(result); });
  return fetch.send([this](const FetchRsp& reply) {
    onFetched(reply.info());
    countFetched();
  });
}

// The kinds must be numbered from 1 without a gap, as the loop ends at the first number missing.
// The flag is stored before any request goes out, because each request reads it to decide whether
// to be quiet, and the last answer reads it to decide whether to open the layer.
void CopiesProxy::reqFetchAllData(bool no_open) {
  is_not_open_ = no_open;
  std::vector<int> open_today;
  for (int type = 1; dataCopies(type); ++type) {
    if (isTodayOpenCopies(type)) open_today.push_back(type);
  }
  // The whole count is set before the first request is sent, so that no early answer can bring it
  // to zero and end the round while other kinds are still waiting.
  delay_reference_count_ = static_cast<int>(open_today.size());
  if (open_today.empty()) {
    if (!no_open) openMaterialCopiesLayer();
    return;
  }
  for (const int type : open_today) reqFetchData(type);
}

// With three kinds open the count goes 3, 2, 1, 0, and just the third answer gets past the return.
// The data is marked ready before the layer opens and the notification goes out, so whoever reads
// the counts then finds them ready.
void CopiesProxy::countFetched() {
  if (--delay_reference_count_ > 0) return;
  delay_reference_count_ = 0;
  data_ready_ = true;
  if (!is_not_open_) openMaterialCopiesLayer();
  sendNotification(NOTI_COPIES_DATA_CHANGE);
}

void CopiesProxy::onFetched(const FetchRsp::Info& info) {
  CopiesData* data = copies(info.type());
  if (!data) return;
  // Levels are looked up and not created: one the tables lack is skipped, since a new entry would
  // have no config row for later readers.
  for (const auto& level : info.levelinfo().levels()) {
    if (auto found = data->lv_data_tab.find(level.level()); found != data->lv_data_tab.end())
      found->second.is_sweep = level.sweepingflag() == 1;
  }
  data->times = info.times();
  data->buy_times = info.buytimes();
  // Fills the existing deck object instead of replacing it, so an editor that shares the pointer
  // keeps looking at the model's deck.
  loadWireDeck(*data->deck, info.attackdeack().card());
}

// The clock is fetched first because the set of kinds open today depends on the server's weekday.
// Choosing them with an old clock could ask for the wrong ones around midnight.
void CopiesProxy::reFetchSvTimeAndAllData() {
  Batch batch;
  retrieveMsgServerProxy().buildReqServerTime(batch);
  sendBatch(*this, std::move(batch), [this] { reqFetchAllData(false); });
}

// A background refresh that does not open the layer. Without force it does nothing once a round
// has been completed, and a closed system is not asked even with force.
void CopiesProxy::tryReqFetchAllData(bool force) {
  if (isOpenSys() && (force || !data_ready_)) reqFetchAllData(true);
}

// ---- The deck.

void CopiesProxy::startEditDeck(int type) {
  cur_edit_copies_type_ = type;
  const CopiesData* data = dataCopies(type);
  cur_edit_old_cards_ = data ? data->deck->getCardIds() : std::vector<int>{};
  cur_edit_old_laird_ = data ? data->deck->getLairdID() : 0;
}

// A change of order alone is no change.
bool CopiesProxy::checkEditDeckHasChg() const {
  const CopiesData* data = dataCopies(cur_edit_copies_type_);
  if (!data) return false;
  DeckVO& deck = *data->deck;
  if (deck.getLairdID() != cur_edit_old_laird_) {
    deck.modify = false;
    return true;
  }
  if (!deck.modify) return false;
  deck.modify = false;
  const std::vector<int> now = deck.getCardIds();
  if (now.size() != cur_edit_old_cards_.size()) return true;
  // At equal sizes, and with no card held twice, finding each present id among the old ones means
  // the same set. From 1, 2, 3 the order 3, 1, 2 is no change, while 1, 2, 4 is one because 4 is
  // not found.
  return std::ranges::any_of(
      now, [this](int id) { return std::ranges::find(cur_edit_old_cards_, id) == cur_edit_old_cards_.end(); });
}

// The check returns true just for a kind that exists, which is why the data is used here without a
// null test. The notification goes out without waiting for the server's reply.
void CopiesProxy::saveDeck() {
  if (!checkEditDeckHasChg()) return;
  const CopiesData* data = dataCopies(cur_edit_copies_type_);
  reqSaveAttackDeck(cur_edit_copies_type_, data->deck->getCardIds(), data->deck->getLairdID());
  sendNotification(NOTI_COPIES_DECK_CHANGE);
}

bool CopiesProxy::reqSaveAttackDeck(int type, const std::vector<int>& card_ids, int laird_id) {
  auto save = request(*this, pb::CSResourceCmd_SaveDeck);
  save->set_type(type);
  putWireDeck(*save, card_ids, laird_id);
  return save.send();
}

// ---- Fights, sweeps and purchases.

bool CopiesProxy::reqStartChallenge(int type, int level) {
  if (!dataLevel(type, level)) return false;
  save_challenge_ = {type, level};
  auto start = request(*this, pb::CSResourceCmd_ChallengeStart);
  start->set_type(type);
  start->set_level(level);
  return start.send([this, type, level] { startChallenge(type, level); });
}

// The map style by kind: the relic fights on the second common map.
bool CopiesProxy::startChallenge(int type, int level) {
  const CopiesLevel* entry = dataLevel(type, level);
  if (!entry) return false;
  std::optional<FightParams> battle = kindBattle(type, entry->config->level_id, *dataCopies(type)->deck);
  if (!battle) return false;
  FightParams& params = *battle;
  params.game_speed_sys_name = "copies";
  // A win is reported first, and its reply or refusal leads out of the battle. A defeat sends no
  // request from here and goes straight to the lose layer, from which the level can be fought
  // again without a new start request.
  params.fight_end_cb = {*this, [this, type, level](bool win, Fight&) {
                           if (win) return static_cast<void>(reqChallengeDone(type, level, true));
                           openView(COPIES_LOSE_LAYER, backToSaved().resultArgs());
                         }};
  params.fight_pause_cb = {*this, [](Fight&) { leaveBattle(backToSaved()); }};
  params.result_args = backToSaved().resultArgs();
  return launchBattle({.params = std::move(params), .back = backToSaved()});
}

bool CopiesProxy::retryChallenge(int type, int level) { return startChallenge(type, level); }

// A win counts its attempt and makes the level sweepable at once, before the reply; the next fetch brings the server's
// counts.
bool CopiesProxy::reqChallengeDone(int type, int level, bool win) {
  if (!dataLevel(type, level)) return false;
  auto done = request(*this, pb::CSResourceCmd_ChallengeDone);
  done->set_type(type);
  done->set_level(level);
  done->set_iswin(win ? 1 : 0);
  // A refused report counts nothing and still leads out of the battle.
  done.onFailure([](int result) {
    showErrorInfo(result);
    leaveBattle(backToSaved());
  });
  const bool sent = done.send([](const ChallengeDoneRsp& reply) {
    std::vector<CardExpVO> exp_list = utils::unpackCardExpList(reply.explist());
    for (const CardExpVO& card : exp_list) {
      if (card.is_level_up) retrieveDeckProxy().getCardInfo(card.card_id);
    }
    ItemList items = utils::unpackItemList(reply.festivallist());
    ItemList won = utils::unpackItemList(reply.iteminfolist());
    // Festival items come first in the list, then the ordinary winnings.
    items.insert(items.end(), won.begin(), won.end());
    openView(HERO_CHALLENGE_WIN_LAYER, {.item_list = std::move(items),
                                        .player_exp = reply.roleexp(),
                                        .exp_list = std::move(exp_list),
                                        .next_view = BIG_MAP_SCENE.with(),
                                        .resume = true});
  });
  if (CopiesData* data = win ? copies(type) : nullptr) {
    ++data->times;
    data->lv_data_tab[level].is_sweep = true;
  }
  return sent;
}

bool CopiesProxy::reqSweep(int type, int level) {
  if (!dataLevel(type, level)) return false;
  save_sweep_ = {type, level};
  auto sweep = request(*this, pb::CSResourceCmd_Sweeping);
  sweep->set_type(type);
  sweep->set_level(level);
  // Unlike a won fight, a sweep counts its attempt when the reply arrives. The level was checked
  // before sending, so the index below finds an existing entry. The three item lists are joined to
  // be shown in one window.
  return sweep.send([this, type, level](const SweepingRsp& reply) {
    CopiesData* data = copies(type);
    ++data->times;
    data->lv_data_tab[level].is_sweep = true;
    ItemList items = utils::unpackItemList(reply.festivallist());
    ItemList won = utils::unpackItemList(reply.iteminfolist());
    ItemList extra = utils::unpackItemList(reply.sweepiteminfolist(), true, true);
    items.insert(items.end(), won.begin(), won.end());
    items.insert(items.end(), extra.begin(), extra.end());
    utils::showGainItemsLayer(std::move(items));
    sendNotification(NOTI_COPIES_SWEEPING, level);
  });
}

bool CopiesProxy::reqBuyTimes(int type) {
  auto buy = request(*this, pb::CSResourceCmd_BuyTimes);
  buy->set_type(type);
  return buy.send([this](const BuyTimesRsp& reply) {
    // Takes the server's total instead of adding one, so the count matches the server's even if it
    // had drifted. The kind also comes from the reply.
    if (CopiesData* data = copies(reply.type())) data->buy_times = reply.hadbuytimes();
    sendNotification(NOTI_COPIES_TIMES_CHANGE);
  });
}

void CopiesProxy::offerBuyTimes(int type, bool only_if_can) {
  std::string question;
  // The verdict is computed in its own statement because it fills the question. Inside the call
  // below, the question could be moved away before it was written, as the order in which arguments
  // are evaluated is not fixed.
  const std::pair<Verdict, int> can_buy = isCanBuyCopiesTimes(type, &question);
  offerKindAttempt(*this, can_buy, std::move(question), VIP_PRIVILEGES_TYPE_COPIES, only_if_can,
                   [this, type] { reqBuyTimes(type); });
}

void CopiesProxy::openMaterialCopiesLayer() { openView(MATERIAL_COPIES_LAYER); }

void CopiesProxy::openDeckScene(int type) {
  const CopiesData* data = dataCopies(type);
  if (!data) return;
  // The snapshot must be taken before the editor gets the deck. The editor shares the model's
  // pointer, so its edits land in this deck at once, and saveDeck has just the snapshot to tell
  // what changed.
  startEditDeck(type);
  openView(COPIES_DECK_SCENE, {.mode = EDIT_DECK_MODE::COPIES,
                               .copy_type = type,
                               .decks = std::make_shared<ModeDecks>(std::vector{data->deck}),
                               .always_save = true,
                               .save = {*this, [this] { saveDeck(); }},
                               .races = data->deck_race,
                               .race_refusal = "COPIES_DECK_RACE_ERROR",
                               .deck_name = "COPIES_DECK_TEXT"});
}

}  // namespace tarvo
