/*
 * Builds an in-memory model of the boss levels from the config tables, overlays it with the
 * server's counts, and decides what the player may fight, sweep or buy. onCreate loads the fixed
 * data; onFetch then fills in the stage, purchases, attempts per hero and levels that may be
 * swept. The button handlers run the checks in a fixed order and send a request only when these
 * pass. Replies update the same counters that the checks read, then notify the screens or open a
 * result. A fight goes from reqStartChallenge through startChallenge to reqChallengeResult, which
 * counts a win before the server answers.
 */
#include "models/hero_soul/hero_soul_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/buy_hero_soul_num_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_soul_attack_config.h"
#include "config/tables/hero_soul_buy_config.h"
#include "config/tables/hero_soul_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/flows/daily_mode.h"
#include "models/hero_soul/notifications.h"
#include "models/hero_soul/routes.h"
#include "models/home/routes.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "platform/settings_store.h"
#include "proto/hero_soul.h"

namespace tarvo {
namespace {

using namespace pb::hero_soul;

constexpr std::string_view HERO_SOUL_FOOD_REMIND = "hs_food_remid_";
// Returned by foodByChallengeID when the level or its food row is missing, so that its callers get
// a plain number instead of an optional.
constexpr int FOOD_UNKNOWN = 99;
// Rows of the attack table are keyed by level and attempt together: level 3, attempt 2 is row
// 3002.
constexpr int LEVEL_KEY = 1000;

// The table counts weekdays from Sunday as 1; the texts from Monday.
std::string weekdayText(int day) { return trNumbered("WEEK_DAY_", (day + 5) % 7 + 1); }

// A static empty map, so that listSoulDataByHeroID can return a reference for an unknown hero
// without it dangling.
const HeroSoulLevels& noLevels() {
  static const HeroSoulLevels NONE;
  return NONE;
}

// The way back from a fight reopens the screens saved as it started.
BattleReturn backToScreens() { return {.next_view = HOME_SCENE.with(), .save_ui_state = true}; }

}  // namespace

// HeroSoulData

HeroSoulData::HeroSoulData(const HeroSoulRow& row)
    : id(row.id),
      hero_id(row.boss_id),
      config(&row),
      draw_items(row.drop_id ? utils::getItemListByDropID(row.drop_id) : ItemList{}) {
  // "2_5" becomes {2, 5}. Empty and non-numeric parts are dropped first, because std::stoi throws
  // on text without a number.
  for (const std::string& part : split(row.open_time, '_')) {
    if (!part.empty() && std::ranges::all_of(part, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      open_time.push_back(std::stoi(part));
  }
}

bool HeroSoulData::isTodayOpen() const {
  // A leading 0 in the list means no limit, just as an empty list does; only the first entry is
  // tested for it.
  if (open_time.empty() || open_time.front() == 0) return true;
  return WeekdayOpening(open_time).isOpenToday();
}

std::string HeroSoulData::getOpenTimeDescrition() const {
  std::string text;
  for (const int day : open_time) {
    // The parsed numbers are never negative, so this skips the 0 of an unlimited hero and leaves
    // its text empty.
    if (day <= 0) continue;
    // The first day gets the leading word, later ones a separator, so the text itself tells
    // whether a day was already written.
    text += text.empty() ? tr("WEEK_TEXT") : tr("CHARACTER_CHINESE_PUNCTUATION1");
    text += weekdayText(day);
  }
  return text.empty() ? text : text + tr("HERO_SOUL_DAY_OPEN_TEXT");
}

const std::vector<std::string>& HeroSoulData::skillsDescribe() const {
  if (skills_des_) return *skills_des_;
  // Filled before the lookups, so a missing boss is remembered as an empty list and its warning is
  // logged once per level object.
  skills_des_.emplace();
  const ConfigReader& tables = configReader();
  const NpcDeckRow* deck = tables.read(NPC_DECK_CONFIG, config->deck_id);
  const PveEnemyRow* boss = deck ? tables.read(PVE_ENEMY_CONFIG, deck->boss_id) : nullptr;
  if (!boss) {
    logWarn("hero soul {}: no boss for deck {}", id, config->deck_id);
    return *skills_des_;
  }
  // Those it fights with: its unit's, unless its row names skills of its own.
  for (const int skill : utils::enemySkillIds(*boss)) {
    // A skill id of 0 marks an empty slot and is not looked up; ids without a row are left out
    // too, so the list can be shorter than the boss's ids.
    if (const SkillDataRow* row = skill ? tables.read(SKILL_DATA_CONFIG, skill) : nullptr)
      skills_des_->push_back(row->description);
  }
  return *skills_des_;
}

// The model

void HeroSoulProxy::onCreate() {
  // The levels keep pointers to their table rows, so the rows have to outlive this proxy. If two
  // rows share stage, hero and level, emplace keeps the first.
  for (const HeroSoulRow& row : configReader().rows(HERO_SOUL_CONFIG))
    soul_data_[row.rank_id][row.boss_id].emplace(row.level, HeroSoulData(row));
  free_hero_times_ = configReader().param(Param::HERO_SOUL_FREE_CHALLENGES);
  sys_open_lv_ = configReader().param(Param::HERO_SOUL_OPEN_LEVEL);
  // Row ids number the purchases, so the highest id is the number of resets that can be bought per
  // hero.
  for (const HeroSoulBuyRow& row : configReader().rows(HERO_SOUL_BUY_CONFIG))
    buy_max_times_ = std::max(buy_max_times_, row.id);
}

bool HeroSoulProxy::isOpenSys() const { return retrievePlayerProxy().playerLevel() >= sys_open_lv_; }

// Reads the player's live item count, while soul_item_num_ holds the number from the last reply
// that carried one.
int HeroSoulProxy::timesAllHeroSoulRemain() const { return retrievePlayerProxy().numberByItemID(ITEM_ID_SOUL_ITEM); }

int HeroSoulProxy::timesAllHeroSoul() const {
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, ITEM_ID_SOUL_ITEM);
  return item ? item->stacking_ceiling : 0;
}

int HeroSoulProxy::timesBuyHeroSoulMax() const { return retrieveVIPSystemProxy().timesSoul(); }

// Returns a copy and never inserts, so asking about a hero without an entry gives zeros and leaves
// the map as it was.
HeroSoulCounts HeroSoulProxy::countsOf(int hero_id) const {
  const auto found = times_info_tab_.find(hero_id);
  return found == times_info_tab_.end() ? HeroSoulCounts{} : found->second;
}

// Ids are not a key of the nested maps, hence the full search. The pointer stays valid because the
// maps are filled in onCreate and no entry is erased afterwards.
const HeroSoulData* HeroSoulProxy::dataSoulByID(int id) const {
  for (const auto& [stage, heroes] : soul_data_) {
    for (const auto& [hero, levels] : heroes) {
      for (const auto& [level, data] : levels) {
        if (data.id == id) return &data;
      }
    }
  }
  return nullptr;
}

// Reuses the const search. Casting const away is legal because this method runs on a non-const
// proxy, which owns the levels.
HeroSoulData* HeroSoulProxy::data(int id) { return const_cast<HeroSoulData*>(std::as_const(*this).dataSoulByID(id)); }

// Takes the hero from the lowest stage that lists it; levels of the same hero under a higher stage
// would not be found.
const HeroSoulLevels& HeroSoulProxy::listSoulDataByHeroID(int hero_id) const {
  for (const auto& [stage, heroes] : soul_data_) {
    if (const auto found = heroes.find(hero_id); found != heroes.end()) return found->second;
  }
  return noLevels();
}

const std::vector<HeroSoulStageEntry>& HeroSoulProxy::listAllSoulData(std::optional<int> stage) const {
  // Grouping and sorting depend only on the tables, so they are done once. The entries point into
  // soul_data_, which must not lose levels afterwards.
  if (!soul_data_cache_) {
    soul_data_cache_.emplace();
    for (const auto& [group, heroes] : soul_data_) {
      HeroSoulStageEntry& entry = soul_data_cache_->emplace_back(HeroSoulStageEntry{.stage = group});
      for (const auto& [hero_id, levels] : heroes) {
        const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id);
        const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
        // Heroes without a unit row are left out, since the sort below dereferences unit_config.
        if (unit) entry.data.push_back({hero_id, &levels, unit});
      }
      // Orders by quality first and by id among equals, so the order is the same on each start.
      std::ranges::sort(entry.data, [](const HeroSoulHeroEntry& a, const HeroSoulHeroEntry& b) {
        return std::pair(a.unit_config->quality, a.id) < std::pair(b.unit_config->quality, b.id);
      });
    }
  }
  // The open flags are set anew on each call, as the stage can change: with stage 3, groups 1 to 3
  // are open and 4 is not. Callers share one vector, so a call with another stage also changes the
  // flags in a list handed out earlier.
  for (HeroSoulStageEntry& entry : *soul_data_cache_) entry.is_open = entry.stage <= stage.value_or(stage_);
  return *soul_data_cache_;
}

// The highest level that passes isCanChallenge. It is 1 when none passes or the hero is unknown,
// so the result alone does not prove that level 1 is open.
int HeroSoulProxy::levelHeroSoulMax(int hero_id) const {
  int best = 1;
  for (const auto& [level, data] : listSoulDataByHeroID(hero_id)) {
    if (isCanChallenge(data.id)) best = std::max(best, level);
  }
  return best;
}

std::optional<int> HeroSoulProxy::foodByLvAndTimes(int level, int used) const {
  // The attempt about to be made is used + 1, held at the last free one. With 3 free attempts,
  // used 1 reads attempt 2, and used 3 still reads attempt 3 instead of a row past the limit.
  const int attempt = std::min(free_hero_times_, used + 1);
  const HeroSoulAttackRow* row = configReader().read(HERO_SOUL_ATTACK_CONFIG, level * LEVEL_KEY + attempt);
  if (!row) {
    logWarn("not found hero-soul-acttack config: lv({}),c_times({})", level, attempt);
    return std::nullopt;
  }
  return row->food;
}

int HeroSoulProxy::foodByChallengeID(int id) const {
  const HeroSoulData* level = dataSoulByID(id);
  if (!level) return FOOD_UNKNOWN;
  // Attempts are counted per hero, not per level, so a fight on one difficulty can raise the food
  // price of the others.
  return foodByLvAndTimes(level->config->level, timesChallengeByHeroID(level->hero_id)).value_or(FOOD_UNKNOWN);
}

// Checks

namespace {

// The stage has to reach the row's rank_id; being equal is enough. Without a rank row the refusal
// still stands, with an empty name in its text.
Verdict stageCheck(int stage, const HeroSoulRow& row) {
  if (stage >= row.rank_id) return ALLOWED;
  const RankBattleRow* rank = configReader().read(RANK_BATTLE_CONFIG, row.rank_id);
  return refuse("HERO_SOUL_UNOPEN_STAGE_TIPS", rank ? rank->rank_name : std::string());
}

}  // namespace

// The checks go from the unknown id to the stage and then the player's level, and the first
// failure is the one explained. Attempts, food and soul items are left to other checks, so
// levelHeroSoulMax can use this one for what is unlocked.
Verdict HeroSoulProxy::isCanChallenge(int id) const {
  const HeroSoulData* level = dataSoulByID(id);
  if (!level) return refuse("HERO_SOUL_NOT_FOUND");
  if (Verdict stage = stageCheck(stage_, *level->config); !stage) return stage;
  if (retrievePlayerProxy().playerLevel() < level->config->open_level)
    return refuse("HERO_SOUL_UNOPEN_LEVEL_TIPS", level->config->open_level);
  return ALLOWED;
}

Verdict HeroSoulProxy::isCanSweeping(int id) const {
  const HeroSoulData* level = dataSoulByID(id);
  if (!level) return refuse("HERO_SOUL_NOT_FOUND");
  if (Verdict stage = stageCheck(stage_, *level->config); !stage) return stage;
  // Sweeping has a level limit of its own; open_level is not consulted here.
  if (retrievePlayerProxy().playerLevel() < level->config->sweep_level)
    return refuse("HERO_SOUL_SWEEP_LEVEL", level->config->sweep_level);
  // Set by onFetch from the passed levels, or by reqChallengeResult as soon as a win is reported.
  if (!level->sweeping_enabled) return refuse("HERO_SOUL_SWEEP_SKILL");
  return ALLOWED;
}

// An unknown id counts as having no attempts left.
bool HeroSoulProxy::isCanChallengeOrSweepingByTimes(int id) const {
  const HeroSoulData* level = dataSoulByID(id);
  return level && timesChallengeByHeroID(level->hero_id) < free_hero_times_;
}

Verdict HeroSoulProxy::isCanChallengeOrSweepingByRes(int id) const {
  if (!dataSoulByID(id)) return refuse("HERO_SOUL_NOT_FOUND");
  // Attempts come before food, because the food price of a hero without attempts left is only the
  // last attempt's price repeated.
  if (!isCanChallengeOrSweepingByTimes(id)) return refuse("HERO_SOUL_TIMES_OVER");
  if (retrievePlayerProxy().playerFood() < foodByChallengeID(id))
    return refuse("FOOD_NOT_ENOUGH").shortOf(ITEM_ID_FOOD);
  return ALLOWED;
}

HeroSoulOffer HeroSoulProxy::isCanBuyTimes(int hero_id) const {
  const HeroSoulCounts counts = countsOf(hero_id);
  // A reset sets the used attempts back to 0, so it is refused while free ones remain.
  if (counts.attack_times < free_hero_times_) return {refuse("HERO_SOUL_RESET_TIMES_FAIL")};
  // Rows are numbered by purchase: after 2 resets the third is priced by row 3. A missing row
  // means that the resets are used up.
  const HeroSoulBuyRow* row = configReader().read(HERO_SOUL_BUY_CONFIG, counts.buy_times + 1);
  if (!row) return {refuse("HERO_SOUL_BUY_TIMES_MAX")};
  // The verdict keeps its default here, which offerReset has to read as allowed.
  return {.price = row->diamond,
          .text = tr("HERO_SOUL_BUY_CHALLENGE_TIPS", row->diamond, counts.buy_times, buy_max_times_),
          .bought = counts.buy_times,
          .allowance = buy_max_times_};
}

HeroSoulOffer HeroSoulProxy::isCanBuyHeroSoulTimes() const {
  // Checked before the price, so a full bag is reported even when the purchases are used up as
  // well; offerSoulItems words the two cases differently.
  if (retrieveBagProxy().getItemUpperLimit(ITEM_ID_SOUL_ITEM) <= soul_item_num_) return {refuse("BAG_ITEM_MAX_NUM")};
  const BuyHeroSoulNumRow* row = configReader().read(BUY_HERO_SOUL_NUM_CONFIG, buy_times_ + 1);
  // Two limits apply: the VIP allowance and the rows of the price table. Whichever ends first
  // stops the purchase.
  if (buy_times_ >= timesBuyHeroSoulMax() || !row) return {refuse("HERO_SOUL_ALL_TIMES_MAX_TIPS")};
  return {.price = row->diamond, .bought = buy_times_, .allowance = timesBuyHeroSoulMax()};
}

std::optional<HeroSoulRemind> HeroSoulProxy::checkHasRemind(int id) const {
  const HeroSoulData* level = dataSoulByID(id);
  if (!level) return std::nullopt;
  const int used = timesChallengeByHeroID(level->hero_id);
  // A change of price needs an earlier attempt to compare with, so nothing is reported before the
  // second one.
  if (used <= 1) return std::nullopt;
  // foodByLvAndTimes adds one to its count: with 2 used, this reads attempt 3 and the next line
  // attempt 2. Once the free attempts are used up, both are held at the last one, compare equal
  // and give no reminder.
  const std::optional<int> next = foodByLvAndTimes(level->config->level, used);
  const std::optional<int> before = foodByLvAndTimes(level->config->level, used - 1);
  if (!next || !before || *next == *before) return std::nullopt;
  // The setting is read from the store once per count and defaults to showing. It is kept by
  // number of attempts, so the choice holds for all heroes.
  if (!remind_cache_.contains(used))
    remind_cache_[used] = settingsStore().getBool(std::string(HERO_SOUL_FOOD_REMIND) + std::to_string(used), true);
  return HeroSoulRemind{remind_cache_[used], used, *next};
}

void HeroSoulProxy::checkRemindAndOpenIfNeed(int id) {
  const std::optional<HeroSoulRemind> remind = checkHasRemind(id);
  if (remind && remind->show) openView(FOOD_CHANGE_REMIND_LAYER, {.food = remind->food, .times = remind->times});
}

void HeroSoulProxy::saveRemind(int count, bool show) {
  // Both copies are written, since checkHasRemind does not go back to the store for a count that
  // it has cached.
  remind_cache_[count] = show;
  settingsStore().setBool(std::string(HERO_SOUL_FOOD_REMIND) + std::to_string(count), show);
}

// Requests

bool HeroSoulProxy::reqFetchData(bool open) {
  auto fetch = request(*this, pb::CSHeroSoulCmd_Fetch);
  // Only a fetch that is to open the screen runs without the quiet flag.
  fetch.quietly(!open);
  return fetch.send([this, open](const FetchRsp& reply) { onFetch(reply, open); });
}

void HeroSoulProxy::tryFetchData() {
  // Once a reply has set data_ready_, this does nothing; a forced refresh goes through
  // reqFetchData.
  if (!data_ready_ && isOpenSys()) reqFetchData(false);
}

void HeroSoulProxy::onFetch(const FetchRsp& reply, bool open) {
  const FetchRsp::Info& info = reply.infos();
  attack_count_times_ = info.copychanllengetimes();
  buy_times_ = info.copybuytimes();
  // Held at 1 or more, so a player without a ranked stage still has the first group.
  stage_ = std::max(1, info.maxqualifyingstage());
  soul_item_num_ = info.herosoultoken();
  // The reply replaces the counts: heroes that it does not list go back to zero instead of keeping
  // old numbers.
  times_info_tab_.clear();
  for (const auto& attack : info.attackinfo().attack())
    times_info_tab_[attack.id()] = {attack.hadchallengetimes(), attack.hadbuytimes()};
  const auto& passed = info.passinfo().id();
  for (auto& [group, heroes] : soul_data_) {
    for (auto& [hero, levels] : heroes) {
      // Each level's flag is assigned, not just switched on, so one set early by a reported win is
      // cleared if the server does not list that level as passed.
      for (auto& [level, data] : levels) data.sweeping_enabled = std::ranges::find(passed, data.id) != passed.end();
    }
  }
  data_ready_ = true;
  // Sent after all fields are written, so that listeners read the new state; the empty id means
  // that no single hero is meant.
  sendNotification(NOTI_HERO_SOUL_CHANGE, std::nullopt);
  if (open) openHeroSoulLayer();
}

void HeroSoulProxy::openHeroSoulLayer() { openView(HERO_SOUL_LAYER); }

bool HeroSoulProxy::reqStartChallenge(int id) {
  auto start = request(*this, pb::CSHeroSoulCmd_ChallengeStart);
  start->set_id(id);
  // The fight starts only from the reply. A retry calls startChallenge directly and sends no start
  // request.
  return start.send([this, id] { startChallenge(id); });
}

bool HeroSoulProxy::startChallenge(int id) {
  const HeroSoulData* level = dataSoulByID(id);
  if (!level) {
    logWarn("not found soul data:{}", id);
    return false;
  }
  FightParams params = styledParams(MODE_BOSS, BATTLE_PARAM_BOSS, MAP_FIRE, TMX_BOSS);
  params.deck_id = level->config->deck_id;
  params.game_speed_sys_name = "hero_soul";
  // The opponent's name and icon need both rows; if one is missing, the fight starts without them.
  if (const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, level->hero_id)) {
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, hero->unit_id))
      params.battle.enemy_desc = {.nick = unit->name, .icon = unit->icon_res};
  }
  const BattleReturn back = backToScreens();
  // A win is reported to the server and its reply opens the result screen. A defeat sends nothing
  // and costs no attempt in the local counts.
  params.fight_end_cb = {*this, [this, id, back](bool win, Fight&) {
                           if (win) return static_cast<void>(reqChallengeResult(id, true));
                           openView(HERO_SOUL_LOSE_LAYER, back.resultArgs());
                         }};
  params.result_args = back.resultArgs();
  return launchBattle({.scene = BOSS_FIGHT_SCENE, .params = std::move(params), .back = back});
}

// A win counts its attempt and opens the level's sweep as it is reported, before any reply; a refusal leads back to
// the saved screens, and the next fetch brings the server's counts.
bool HeroSoulProxy::reqChallengeResult(int id, bool win) {
  auto done = request(*this, pb::CSHeroSoulCmd_ChallengeDone);
  done->set_id(id);
  done->set_iswin(win ? 1 : 0);
  done.onFailure([](int result) {
    showErrorInfo(result);
    leaveBattle(backToScreens());
  });
  const bool sent = done.send([this](const AwardRsp& reply) { onWin(reply); });
  if (win) {
    if (HeroSoulData* level = data(id)) {
      level->sweeping_enabled = true;
      // The index operator creates the hero's entry with zeros on its first win, which then
      // becomes 1.
      ++times_info_tab_[level->hero_id].attack_times;
    }
    ++attack_count_times_;
  }
  return sent;
}

// The attempt is not counted here, because reqChallengeResult has already done so; counting again
// would use up two for one win.
void HeroSoulProxy::onWin(const AwardRsp& reply) {
  soul_item_num_ = reply.herosoultoken();
  const auto& award = reply.award();
  std::vector<CardExpVO> exp_list = utils::unpackCardExpList(award.explist());
  for (const CardExpVO& card : exp_list) {
    if (card.is_level_up) retrieveDeckProxy().getCardInfo(card.card_id);
  }
  openView(CHALLENGE_WIN_LAYER, {.item_list = utils::mergeItems(utils::unpackItemList(award.festivallist()),
                                                                utils::unpackItemList(award.iteminfolist())),
                                 .player_exp = award.roleexp(),
                                 .exp_list = std::move(exp_list),
                                 .next_view = HOME_SCENE.with(),
                                 .resume = true});
}

bool HeroSoulProxy::reqSweeping(int id) {
  auto sweep = request(*this, pb::CSHeroSoulCmd_Sweeping);
  sweep->set_id(id);
  return sweep.send([this, id](const AwardRsp& reply) { onSweep(id, reply); });
}

// Unlike a win, a sweep is counted only now that the server has answered, so a refused one leaves
// the counts unchanged.
void HeroSoulProxy::onSweep(int id, const AwardRsp& reply) {
  soul_item_num_ = reply.herosoultoken();
  const auto& award = reply.award();
  ItemList items =
      utils::mergeItems(utils::unpackItemList(award.festivallist()), utils::unpackItemList(award.iteminfolist()));
  items = utils::mergeItems(std::move(items), utils::unpackItemList(award.sweepiteminfolist(), true, true));
  const HeroSoulData* level = dataSoulByID(id);
  // Has to come before the reminder callback, which compares food prices by this count.
  if (level) ++times_info_tab_[level->hero_id].attack_times;
  ++attack_count_times_;
  Callback<> after;
  // The reminder needs a known level; without one the gains are still shown, with an empty
  // callback.
  if (level) after = {*this, [this, id] { checkRemindAndOpenIfNeed(id); }};
  utils::showGainItemsLayer(std::move(items), after);
  sendNotification(NOTI_HERO_SOUL_CHANGE, level ? std::optional(level->hero_id) : std::nullopt);
}

bool HeroSoulProxy::reqBuyTimes(int hero_id) {
  auto reset = request(*this, pb::CSHeroSoulCmd_BuyTimes);
  reset->set_id(hero_id);
  return reset.send([this, hero_id] {
    // A hero with 3 used attempts and 1 reset goes to 0 used and 2 resets, so the next offer reads
    // price row 3.
    HeroSoulCounts& counts = times_info_tab_[hero_id];
    ++counts.buy_times;
    counts.attack_times = 0;
    sendNotification(NOTI_HERO_SOUL_CHANGE, hero_id);
  });
}

bool HeroSoulProxy::reqBuyHeroSoulTimes() {
  return request(*this, pb::CSHeroSoulCmd_BuyCopyTimes).send([this](const CopyBuyTimesRsp& reply) {
    // Both totals are taken from the reply rather than counted up here, so they match the
    // server's.
    buy_times_ = reply.copyhadbuytimes();
    soul_item_num_ = reply.herosoultoken();
    sendNotification(NOTI_HERO_SOUL_TIMES_CHANGE);
  });
}

// The buttons

bool HeroSoulProxy::hasSoulItem() {
  // Without an item, the purchase is offered and false returned, so the caller stops; the player
  // has to press the button again after buying.
  if (timesAllHeroSoulRemain() > 0) return true;
  offerSoulItems();
  return false;
}

void HeroSoulProxy::tryChallenge(int id) {
  // The order decides what the player sees: without a soul item only the purchase is offered, and
  // the level's own checks do not run.
  if (!hasSoulItem() || !allowedOrExplain(isCanChallenge(id))) return;
  if (!allowedOrExplain(isCanChallengeOrSweepingByRes(id))) {
    // Runs after a refusal for food as well. Attempts then remain, so isCanBuyTimes refuses and
    // offerReset ends silently.
    if (const HeroSoulData* level = dataSoulByID(id)) offerReset(level->hero_id, true);
    return;
  }
  reqStartChallenge(id);
}

// Follows the same steps as tryChallenge, with the sweep's own conditions in place of the
// challenge's.
void HeroSoulProxy::trySweep(int id) {
  if (!hasSoulItem() || !allowedOrExplain(isCanSweeping(id))) return;
  if (!allowedOrExplain(isCanChallengeOrSweepingByRes(id))) {
    if (const HeroSoulData* level = dataSoulByID(id)) offerReset(level->hero_id, true);
    return;
  }
  reqSweeping(id);
}

void HeroSoulProxy::offerReset(int hero_id, bool after_refusal) {
  const HeroSoulOffer offer = isCanBuyTimes(hero_id);
  if (!offer.verdict) {
    // After an earlier refusal a message has already been shown, so a second one is held back.
    if (!after_refusal) allowedOrExplain(offer.verdict);
    return;
  }
  // The price is copied because the offer is gone by the time the player confirms. The diamonds
  // are compared at that moment, not when the question opens.
  const auto buy = [this, hero_id, price = offer.price] {
    if (retrievePlayerProxy().playerDiamond() < price) return retrieveStoreProxy().handleDiamondShortage();
    reqBuyTimes(hero_id);
  };
  openView(CONFIRM_BOX, {.msg = offer.text,
                         .is_rich = true,
                         .confirm_handle = {*this, buy},
                         .auto_close = true,
                         .panel_close = !after_refusal,
                         .text_confirm = tr("ARENA_BUY")});
}

void HeroSoulProxy::offerSoulItems() {
  const HeroSoulOffer offer = isCanBuyHeroSoulTimes();
  // A full bag gets a message with the item's name and ends here; the other refusal goes on below
  // as an empty price.
  if (offer.verdict.is("BAG_ITEM_MAX_NUM"))
    return floatMsg(BagItemVO(ITEM_ID_SOUL_ITEM).config->item_name + tr("BAG_ITEM_MAX_NUM"));
  // On a refusal the offer's numbers are all 0. The question is still built from them, but the
  // empty price marks that nothing can be bought.
  offerAttempt(*this,
               {.price = offer.verdict ? std::optional(offer.price) : std::nullopt,
                .confirm = tr("HERO_SOUL_ALL_TIMES_TIPS", offer.price, offer.bought, offer.allowance),
                .rich = true,
                .confirm_label = tr("ARENA_BUY"),
                .vip_privilege = VIP_PRIVILEGES_TYPE_SOUL,
                .none_left = "HERO_SOUL_ALL_TIMES_MAX_TIPS"},
               [this] { reqBuyHeroSoulTimes(); });
}

}  // namespace tarvo
