/*
 * Runs the union's shared boss raid on the client: chapters of boss levels whose health and damage
 * carry over between players' fights. The config rows build the chapters once, and each server
 * fetch then overwrites their levels' health, damage and state. A fight starts with a request, is
 * launched against a deck set to the health that is left, and ends in a report of damage and
 * remaining health sent back to the server. The screens open after a fetch or read what the last
 * one stored, so the open chapter and the damage chapter must be set before anything is shown.
 */
#include "models/union/union_challenge_proxy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/log.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/battle_statistics.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/buy_union_challenge_num_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/card_data.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/home/home_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_about_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/union/union_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/lm.h"

namespace tarvo {
namespace {

using namespace pb::lm;

constexpr int PARAM_DURATION_DAYS = 248;
constexpr int PARAM_FREE_TIMES = 249;
// The state written for a beaten boss, both in a fight report and when a chapter that is no longer
// open is rebuilt from its damage.
constexpr int KILLED = 2;

// A missing, zero or negative parameter counts as 1, so neither the duration nor the free attempts
// can drop to nothing.
int tuning(int row) {
  const int value = configReader().param(row);
  return value > 0 ? value : 1;
}

// The chapter of a level lies in its tens: 9031 is of chapter 3.
int chapterOfLevel(int level_id) { return level_id / 10 % 10; }

// Sorts by damage, highest first, and equal damage by the lower uid, so the order is the same on
// each call. Ties still get separate ranks. The percentage is relative to the leader, not to the
// total: damages of 400 and 100 give 100 and 25.
RaidRanking ranked(const std::map<std::int64_t, std::int64_t>& damages) {
  RaidRanking list;
  for (const auto& [uid, damage] : damages) list.push_back({.uid = uid, .damage = damage});
  std::ranges::sort(list, [](const RaidDamage& a, const RaidDamage& b) {
    return a.damage != b.damage ? a.damage > b.damage : a.uid < b.uid;
  });
  const std::int64_t top = list.empty() ? 0 : list.front().damage;
  int rank = 0;
  for (RaidDamage& entry : list) {
    entry.rank = ++rank;
    // With a top damage of zero the percentages keep their default, which avoids a division by
    // zero.
    if (top > 0) entry.damage_percent = 100.0 * static_cast<double>(entry.damage) / static_cast<double>(top);
  }
  return list;
}

}  // namespace

// ---- A boss level.

std::optional<UnionChallengeLevelData> UnionChallengeLevelData::create(int level_id, int chapter, int number) {
  // Both config rows are required, and a level missing either one is not made. A missing boss hero
  // is tolerated and stored as 0.
  UnionChallengeLevelData data;
  data.config_ = configReader().read(UNION_CHALLENGE_BOSS_CONFIG, level_id);
  if (!data.config_) {
    logWarn("cann't found union-challenge-boss-config of level:{}", level_id);
    return std::nullopt;
  }
  data.level_config_ = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!data.level_config_) {
    logWarn("cann't found level-info-config:{}", level_id);
    return std::nullopt;
  }
  data.level_id_ = level_id;
  data.chapter_index_ = chapter;
  data.level_index_ = number;
  data.boss_hero_id_ = utils::getBossHeroIDByLevelID(level_id).value_or(0);
  return data;
}

// Replaces the whole live state of the level, so anything absent from the new info is dropped. The
// cached enemy deck is left alone, because getNpcDeckData writes the health into it again on each
// call.
void UnionChallengeLevelData::setInfo(const RaidLevelInfo& info) {
  enemy_infos_ = info.enemy_infos;
  damage_infos_ = info.damage_info;
  state_ = info.state;
  fighting_stamp_ = info.fighting_time;
  fighting_uid_ = info.fighting_uid;
}

// A fight lock expires: once a level has been in FIGHTING for longer than RAID_FIGHT_LOCK_SECONDS,
// another player may enter, so a fight that never reported does not block the boss for good. A
// beaten level is refused with the same busy message.
Verdict UnionChallengeLevelData::isCanChallenge(TimeStamp now) const {
  if (state_ == FREE) return ALLOWED;
  if (state_ == FIGHTING && now - fighting_stamp_ > RAID_FIGHT_LOCK_SECONDS) return ALLOWED;
  return refuse("UNION_CHALLENGE_BOSS_BUSYNESS");
}

// Each unit starts the fight with the health its place has left, so that the union's damage adds up.
const NpcDeckData& UnionChallengeLevelData::getNpcDeckData() {
  // The deck is built on first use and kept. A level without a deck gets an empty one with no
  // places.
  if (!npc_deck_) {
    npc_deck_ = utils::npcDeckDataFromNpcDeck(level_config_->npc_deck_id, 1).value_or(NpcDeckData{});
    enemy_max_index_ = 0;
    // Counts places from 1 and stops at the first gap: places 1, 2 and 4 give a maximum of 2, and
    // place 4 is then ignored by the health handling here and in the report.
    for (int place = 1; npc_deck_->npc_list.contains(place); ++place) enemy_max_index_ = place;
  }
  // Must run on each call and not just when the deck is built, since setInfo may have changed the
  // health in between. The place is stamped on the unit so that makeFightInfo can match survivors
  // to it, and a place without a record is at full health.
  for (int place = 1; place <= enemy_max_index_; ++place) {
    UnitData& unit = npc_deck_->npc_list.at(place);
    unit.variables.deck_place = place;
    const auto found = enemy_infos_.find(place);
    unit.variables.hp_ratio_realtime = found == enemy_infos_.end() ? RAID_FULL_HEALTH : found->second;
  }
  return *npc_deck_;
}

// Returns the total and the remaining health, in that order. Each unit's remainder is rounded down
// before adding: a unit of 999 health with half its ratio left counts as 499.
std::pair<double, double> UnionChallengeLevelData::getDeckCardsHpInfo() {
  const NpcDeckData& deck = getNpcDeckData();
  double total = 0;
  double remaining = 0;
  for (int place = 1; place <= enemy_max_index_; ++place) {
    const UnitData& unit = deck.npc_list.at(place);
    const double hp = unit.baseProperty().hp;
    total += hp;
    remaining += std::floor(hp * unit.variables.hp_ratio_realtime.value_or(RAID_FULL_HEALTH) / RAID_FULL_HEALTH);
  }
  return {total, remaining};
}

// Types and values are paired by their index, so both columns must have the same length. A pair
// with either half at zero or below is left out.
std::vector<RaidAddition> UnionChallengeLevelData::listAdditionRace() const {
  std::vector<RaidAddition> list;
  for (std::size_t k = 0; k < config_->damage_type.size(); ++k) {
    if (config_->damage_type[k] > 0 && config_->damage_param[k] > 0)
      list.push_back({.add_type = config_->damage_type[k], .add_value = config_->damage_param[k]});
  }
  return list;
}

// The first number of a pair tells the source: 1 for the battle drop, 2 the kill drop, 3 the
// random drop and 4 the union drop. It advances even when a drop yields no items, so the numbers
// keep their meaning.
std::vector<std::pair<int, BagItemVO>> UnionChallengeLevelData::listAwards() const {
  std::vector<std::pair<int, BagItemVO>> awards;
  int kind = 0;
  for (const int drop : {config_->battle_drop, config_->kill_drop, config_->random_drop, config_->union_drop}) {
    ++kind;
    for (BagItemVO& item : utils::getItemListByDropID(drop)) awards.emplace_back(kind, std::move(item));
  }
  return awards;
}

std::vector<int> UnionChallengeLevelData::listSuggestHero() const {
  std::vector<int> heroes;
  for (const int hero : config_->hero_id) {
    if (hero > 0) heroes.push_back(hero);
  }
  return heroes;
}

RaidRanking UnionChallengeLevelData::listDamageInfos() const { return ranked(damage_infos_); }

// ---- A chapter.

bool UnionChallengeChapterData::initialize(int chapter, const UnionChallengeRow& row) {
  // Keeps a pointer to the row, not a copy, so the config table must outlive the chapter.
  chapter_index_ = chapter;
  config_ = &row;
  return true;
}

// Levels are created on the first call and reused later, which keeps their cached decks. A level
// missing from the map is reset to a default state, so passing an empty map wipes the chapter.
// Slots without a level id, or whose config is missing, stay out, so numbers may have gaps and
// level() can return null.
void UnionChallengeChapterData::setLevelInfos(const std::map<int, RaidLevelInfo>& infos) {
  for (int number = 1; number <= UnionChallengeLevelData::MAX_LEVEL; ++number) {
    const int level_id = config_->boss_level_id[number - 1];
    if (level_id <= 0) continue;
    if (!levels_.contains(number)) {
      auto made = UnionChallengeLevelData::create(level_id, chapter_index_, number);
      if (!made) continue;
      levels_.emplace(number, std::move(*made));
    }
    const auto info = infos.find(level_id);
    levels_.at(number).setInfo(info == infos.end() ? RaidLevelInfo{} : info->second);
  }
}

UnionChallengeLevelData* UnionChallengeChapterData::level(int number) {
  const auto found = levels_.find(number);
  return found == levels_.end() ? nullptr : &found->second;
}

const UnionChallengeLevelData* UnionChallengeChapterData::level(int number) const {
  const auto found = levels_.find(number);
  return found == levels_.end() ? nullptr : &found->second;
}

// The last level's boss stands for the whole chapter.
std::optional<int> UnionChallengeChapterData::getChapterBossID() const {
  return utils::getBossHeroIDByLevelID(config_->boss_level_id[UnionChallengeLevelData::MAX_LEVEL - 1]);
}

ItemList UnionChallengeChapterData::listDisplayAwards() const {
  ItemList items;
  for (const int item : config_->item_id) {
    if (item > 0) items.push_back(utils::makeItemData(item, 0));
  }
  return items;
}

// Pages 1 and up are the levels by number, and page 0 is the chapter's sum per player. Someone
// with 300 on level 1 and 200 on level 2 shows 500 on page 0.
std::map<int, RaidRanking> UnionChallengeChapterData::listDamageInfos() const {
  std::map<int, RaidRanking> pages;
  std::map<std::int64_t, std::int64_t> totals;
  for (const auto& [number, data] : levels_) {
    pages[number] = data.listDamageInfos();
    for (const auto& [uid, damage] : data.damageInfos()) totals[uid] += damage;
  }
  pages[0] = ranked(totals);
  return pages;
}

// ---- The model.

void UnionChallengeProxy::onCreate() {
  // The parameter is in days and the window is kept in seconds: 3 days become 259200.
  duration_ = static_cast<TimeStamp>(tuning(PARAM_DURATION_DAYS)) * SECONDS_PER_DAY;
  free_times_ = tuning(PARAM_FREE_TIMES);
  for (const UnionChallengeRow& row : configReader().rows(UNION_CHALLENGE_CONFIG))
    chapters_[row.id].initialize(row.id, row);
}

Verdict UnionChallengeProxy::isSysOpen() const { return refuse("CARD_EXCLUSIVE_DISABLE"); }

bool UnionChallengeProxy::isCanChallenge() const { return can_challenge_ && timeRemainChallenge() > 0; }

// Turns down the plain member post. A player without a member record passes this check.
bool UnionChallengeProxy::isCanOpenChallenge() const {
  const UnionMenberData* own = retrieveUnionProxy().mineUnionMemberData();
  return !own || own->post != UNION_POST_MEMBER;
}

// Chapter 1 needs no progress, and later ones open up to one past the furthest passed: with
// chapter 2 passed, 3 can open and 4 cannot.
bool UnionChallengeProxy::isCanOpenChapterByIndex(int chapter) const {
  return chapters_.contains(chapter) && (chapter == 1 || chapter <= pass_chapter_ + 1);
}

// Gives the diamond price of the next purchase, or nothing when the VIP cap is reached or the
// price table ends. The rows count from 1, so after two purchases row 3 is read.
std::optional<int> UnionChallengeProxy::isCanBuyTimes() const {
  if (buy_times_ >= timesMaxBuy()) return std::nullopt;
  const BuyUnionChallengeNumRow* row = configReader().read(BUY_UNION_CHALLENGE_NUM_CONFIG, buy_times_ + 1);
  if (!row) return std::nullopt;
  return row->diamond;
}

// The first level not yet passed, skipping numbers that have no data. Returns 0 both when no
// chapter is open and when all its levels are passed.
int UnionChallengeProxy::indexCurChallengeLevel() const {
  const UnionChallengeChapterData* open = open_chapter_ ? dataChapter(*open_chapter_) : nullptr;
  if (!open) return 0;
  for (int number = 1; number <= UnionChallengeLevelData::MAX_LEVEL; ++number) {
    if (const UnionChallengeLevelData* level = open->level(number); level && !level->isPass()) return number;
  }
  return 0;
}

int UnionChallengeProxy::timesMaxBuy() const { return retrieveVIPSystemProxy().timesUnionChallenge(); }

// A stamp of 0 means that no window is running. The result stops at 0 after the end, so callers
// can test it with a plain comparison.
TimeStamp UnionChallengeProxy::timeRemainChallenge() const {
  if (open_stamp_ <= 0) return 0;
  return std::max<TimeStamp>(duration_ - (serverNow() - open_stamp_), 0);
}

const UnionChallengeChapterData* UnionChallengeProxy::dataChapter(int id) const {
  const auto found = chapters_.find(id);
  return found == chapters_.end() ? nullptr : &found->second;
}

UnionChallengeChapterData* UnionChallengeProxy::dataChapterByCurrent() {
  if (!open_chapter_) return nullptr;
  const auto found = chapters_.find(*open_chapter_);
  return found == chapters_.end() ? nullptr : &found->second;
}

const UnionChallengeChapterData* UnionChallengeProxy::dataChapterByCurrentDamage() const {
  return dataChapter(damage_chapter_);
}

// The window is counted from the server midnight of the day the chapter opened.
void UnionChallengeProxy::setChallengeBaseInfo(bool running, int fight_times, int buy_times, TimeStamp open_time) {
  can_challenge_ = running;
  fight_times_ = fight_times;
  buy_times_ = buy_times;
  if (open_time <= 0) {
    open_stamp_ = 0;
    return;
  }
  const TimeTable at = retrieveMsgServerProxy().getServerTimeTableByStamp(open_time);
  // Takes off the time of day: a chapter opened at 15:30:20 moves back 55820 seconds. The opening
  // day thus counts as a full day, and the window ends at a midnight.
  open_stamp_ = open_time - (at.hour * 3600 + at.min * 60 + at.sec);
}

void UnionChallengeProxy::onUnionChallengeStateChg() {
  // Fetches again just while the raid screen is the current scene; elsewhere the entry points
  // fetch when they open it.
  if (retrieveUIManagerProxy().getCurSceneName() == UNION_CHALLENGE_LAYER.path) reqFetchData();
}

bool UnionChallengeProxy::reqFetchData(std::function<void()> callback) {
  // There is one callback slot. Each fetch overwrites it, also with an empty one, so an earlier
  // caller's callback does not run on a later reply.
  fetch_cb_ = std::move(callback);
  return request(*this, pb::CSLmCmd_LmRaidsFetch).send([this](const lmraidsfetchrsp& reply) { onFetchData(reply); });
}

void UnionChallengeProxy::onFetchData(const lmraidsfetchrsp& reply) {
  const RaidInfo& info = reply.info();
  std::map<int, std::map<std::int64_t, std::int64_t>> damages;  // by level
  int candidate = 0;
  for (const RaidPlayerDamage& player : info.damageinfo()) {
    for (const RaidLevelDamage& entry : player.damages()) {
      damages[entry.levelid()][player.uid()] = entry.damage();
      // The last damage entry read decides the candidate chapter, which is used when no known
      // chapter is open. Damage on level 9031 leads to chapter 3.
      candidate = chapterOfLevel(entry.levelid());
    }
  }
  int damage_chapter = candidate;
  const auto open = chapters_.find(info.openchapter());
  if (info.openchapter() > 0 && open != chapters_.end()) {
    std::map<int, RaidLevelInfo> infos;
    for (const RaidLevel& level : info.levelinfo()) {
      RaidLevelInfo& entry = infos[level.levelid()];
      for (const RaidMonster& monster : level.monsterinfo()) entry.enemy_infos[monster.pos()] = monster.remain();
      if (const auto found = damages.find(level.levelid()); found != damages.end()) entry.damage_info = found->second;
      entry.state = level.state();
      entry.fighting_time = level.fighttime();
      entry.fighting_uid = level.fightinguid();
    }
    // Damage of levels outside this chapter is dropped here, because setLevelInfos looks up its
    // own level ids alone.
    open->second.setLevelInfos(infos);
    damage_chapter = info.openchapter();
  } else if (candidate > 0 && chapters_.contains(candidate)) {
    std::map<int, RaidLevelInfo> infos;
    // With no chapter open the damage is the basis for the rebuild, so the ranking can still be
    // shown. Levels with damage are marked as beaten, and the others fall back to the default
    // state.
    for (const auto& [level_id, by_player] : damages) infos[level_id] = {.damage_info = by_player, .state = KILLED};
    chapters_.at(candidate).setLevelInfos(infos);
  }
  pass_chapter_ = info.maxchapter();
  open_chapter_ =
      info.openchapter() > 0 && open != chapters_.end() ? std::optional<int>(info.openchapter()) : std::nullopt;
  damage_chapter_ = damage_chapter;
  // Sent after all the fields are set, since listeners and the callback read them;
  // reqOpenChallengeLayer's callback, for one, chooses its screen by open_chapter_.
  sendNotification(NOTI_UNION_CHALLENGE_CHANGE);
  if (fetch_cb_) fetch_cb_();
}

// Only an officer opens a chapter; the opened chapter's damage is the one ranked from then on.
bool UnionChallengeProxy::reqOpenChapter(int chapter) {
  if (!isCanOpenChallenge()) {
    floatMsg(tr("UNION_CHALLENGE_OPEN_POST_LIMIT"));
    return false;
  }
  auto open = request(*this, pb::CSLmCmd_LmRaidsOpen);
  open->set_chapter(chapter);
  return open.send([this, chapter] {
    const auto found = chapters_.find(chapter);
    if (found == chapters_.end()) return;
    // The new chapter's state is set locally without another fetch: counters at zero, the window
    // starting today, and levels cleared of any earlier run.
    setChallengeBaseInfo(true, 0, 0, serverNow());
    found->second.setLevelInfos({});
    open_chapter_ = chapter;
    damage_chapter_ = chapter;
    openUnionChallengeLayer();
  });
}

bool UnionChallengeProxy::reqStartFight(int level_id) {
  auto start = request(*this, pb::CSLmCmd_LmRaidsStartFight);
  start->set_levelid(level_id);
  return start.send([this](const lmraidsstartfightrsp& reply) {
    // An attempt is counted once the server has answered, not when the button is pressed. The
    // reply names a level id, while startChallenge wants the number within the chapter, hence the
    // search.
    ++fight_times_;
    UnionChallengeChapterData* open = dataChapterByCurrent();
    if (!open) return;
    for (const auto& [number, level] : open->listLevels()) {
      if (level.levelId() == reply.info().levelid()) {
        startChallenge(open->chapterIndex(), number);
        return;
      }
    }
  });
}

bool UnionChallengeProxy::reqEndFight(int level_id, const RaidFightReport& report) {
  auto end = request(*this, pb::CSLmCmd_LmRaidsEndFight);
  RaidFought& fought = *end->mutable_info();
  fought.set_levelid(level_id);
  for (const auto& [place, remain] : report.remains) {
    RaidMonster& monster = *fought.add_monsterinfo();
    monster.set_remain(remain);
    monster.set_pos(place);
  }
  // The state is set on a kill alone; otherwise the field stays unset and the remaining health
  // tells the progress.
  if (report.killed) fought.set_state(KILLED);
  end->set_damage(static_cast<int>(report.damage));
  return end.send([](const lmraidsendfightrsp& reply) {
    // The reward screen opens for any answered report, whether the boss fell or not.
    openView(UNION_CHALLENGE_WIN_LAYER, {.item_list = utils::unpackItemList(reply.list())});
  });
}

bool UnionChallengeProxy::reqBuyTimes() {
  return request(*this, pb::CSLmCmd_LmRaidsBuyTimes).send([this] {
    // Raising the count also moves isCanBuyTimes on to the next price.
    ++buy_times_;
    sendNotification(NOTI_UNION_CHALLENGE_BUY_TIMES);
  });
}

bool UnionChallengeProxy::startChallenge(int chapter, int number) {
  const auto found = chapters_.find(chapter);
  if (found == chapters_.end()) {
    logWarn(" can not found union challenge chapter data:{}", chapter);
    return false;
  }
  UnionChallengeLevelData* level = found->second.level(number);
  if (!level) {
    logWarn(" con not found union challenge level data:chapter-{} level-{}", chapter, number);
    return false;
  }
  FightParams params = styledParams(MODE_BOSS, BATTLE_PARAM_BOSS, MAP_FIRE, TMX_BOSS);
  params.battle.npc_deck_data = level->getNpcDeckData();
  const int level_id = level->levelId();
  // Captures the number and the id by value, because the report runs long after this function
  // returns. Ending and pausing share it, and the win flag is ignored since makeFightInfo reads
  // the kill off the units left.
  const auto report = [this, number, level_id](Fight& fight) {
    if (auto info = makeFightInfo(number, fight)) reqEndFight(level_id, *info);
  };
  params.fight_end_cb = {*this, [report](bool, Fight& fight) { report(fight); }};
  params.fight_pause_cb = {*this, [report](Fight& fight) { report(fight); }};
  retrieveUIManagerProxy().closeAllLayer();
  return launchBattle({.scene = BOSS_FIGHT_SCENE, .params = std::move(params), .build_decks = true, .retry = false});
}

// The damage the player's side dealt, and each enemy place's health left: no more than it had before the fight.
std::optional<RaidFightReport> UnionChallengeProxy::makeFightInfo(int number, Fight& fight) {
  UnionChallengeChapterData* open = dataChapterByCurrent();
  if (!open) {
    logWarn("not uninon-challenge chapter data");
    return std::nullopt;
  }
  UnionChallengeLevelData* level = open->level(number);
  if (!level) {
    logWarn("not uninon-challenge level data:{}", number);
    return std::nullopt;
  }
  RaidFightReport report;
  const BattleEngine& engine = fight.engine();
  for (const auto& [entity, entry] : engine.statistics().table(CAMP_PLAYER, Statistic::HIT)) {
    report.damage += static_cast<std::int64_t>(entry.value);
  }
  const int places = level->enemyMaxIndex();
  // Each place starts at 0 and survivors overwrite theirs, so a dead unit is reported with no
  // health instead of being left out.
  for (int place = 1; place <= places; ++place) report.remains[place] = 0;
  const auto& alive = engine.units().getAliveUnits(CAMP_ENEMY);
  report.killed = alive.empty();
  for (const BattleUnit* unit : alive) {
    const std::optional<int> place = unit->data->variables.deck_place;
    // Units without a place, or beyond the counted ones, have no stored health to update. They
    // still count as alive for the kill above.
    if (!place || *place > places) continue;
    const auto stored = level->enemyInfos().find(*place);
    const double before = stored == level->enemyInfos().end() ? RAID_FULL_HEALTH : stored->second;
    const double base = unit->data->baseProperty().hp;
    const double now = base > 0 ? unit->health.hp() / base * RAID_FULL_HEALTH : 0;
    // The smaller of the two shares wins, so healing during a fight cannot give the boss back what
    // others took. A unit with 500 of 2000 health left is at a quarter; if it entered with a
    // fifth, a fifth is reported.
    report.remains[*place] = static_cast<int>(std::floor(std::min(before, now)));
  }
  return report;
}

void UnionChallengeProxy::openUnionChallengeLayer() {
  retrieveUIManagerProxy().closeAllLayer();
  openView(UNION_CHALLENGE_LAYER);
}

void UnionChallengeProxy::reqOpenChallengeLayer() {
  reqFetchData([this] {
    // The window may have closed since the button was shown. Without an open chapter the player is
    // taken home and on to the union's activity page.
    if (open_chapter_) return openUnionChallengeLayer();
    retrieveUIManagerProxy().closeAllLayer();
    retrieveHomeProxy().goHomeAndDo({*this, [] { retrieveUnionProxy().reqFetchUnionList(true, UnionPage::ACTIVITY); }});
  });
}

void UnionChallengeProxy::reqOpenChapterLayer() {
  reqFetchData([] { openView(UNION_CHALLENGE_CHAPTER_LAYER); });
}

void UnionChallengeProxy::reqOpenChallengeLevelLayer(int number) {
  openView(UNION_CHALLENGE_LEVEL_LAYER, {.level = number});
}

// Without a fetch the ranking uses the data already held.
void UnionChallengeProxy::reqOpenDamageRankLayer(std::optional<int> page, bool fetch) {
  if (!fetch) return openDamageRank(page);
  reqFetchData([this, page] { openDamageRank(page); });
}

void UnionChallengeProxy::openDamageRank(std::optional<int> page) {
  const UnionChallengeChapterData* chapter = dataChapterByCurrentDamage();
  if (!chapter) return;
  std::map<int, RaidRanking> rank_data = chapter->listDamageInfos();
  std::vector<std::int64_t> uids;
  // Page 0 holds each player who appears on any level page, so its uids cover all the pages. The
  // ranking is captured by value, because the screen opens later, once the player details have
  // arrived.
  for (const RaidDamage& entry : rank_data[0]) uids.push_back(entry.uid);
  retrievePlayerBaseInfoCacheProxy().fetch(uids, {*this, [rank_data, page](const auto&) {
                                                    openView(UNION_CHALLENGE_DAMAGE_RANK_LAYER,
                                                             {.rank_data = rank_data, .page = page});
                                                  }});
}

void UnionChallengeProxy::reqDisplayDamageRankView(int number, std::function<void()> callback) {
  UnionChallengeChapterData* open = dataChapterByCurrent();
  const UnionChallengeLevelData* level = open ? open->level(number) : nullptr;
  // For a level that is not there the callback is not called, so callers must not rely on it to
  // finish their work.
  if (!level) return;
  std::vector<std::int64_t> uids;
  for (const auto& [uid, damage] : level->damageInfos()) uids.push_back(uid);
  retrievePlayerBaseInfoCacheProxy().fetch(uids, {*this, [callback](const auto&) {
                                                    if (callback) callback();
                                                  }});
}

}  // namespace tarvo
