/*
 * Runs the hero boss challenges: it builds the levels from the tables, lays the server's attempts,
 * refills and sweep flags over them, and takes a fight from the start request to its result
 * screen. The checks answer with verdicts and read the same boss map that the replies update. A
 * fight passes through reqChallengeStart, onStartHeroChallenge and the end callback, then through
 * reqResult and onWin after a win, or straight to the lose screen. The id of the last launched
 * level is kept for a retry and for reopening the difficulty screen on the map.
 */
#include "models/boss/hero_challenge_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/buy_challenge_config.h"
#include "config/tables/hero_challenge_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/error_display.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/boss/notifications.h"
#include "models/boss/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/hero_boss.h"

namespace tarvo {
namespace {

using namespace pb::hero_boss;

// The heroes whose faces stand for bosses 1 to 5 in the battle's record.
constexpr int BOSS_TYPE_HERO_ID[] = {15, 5, 35, 45, 22};

// Shared by the pause exit, the lose screen, a refused result and the launch itself, so that they
// lead to the same scene.
BattleReturn backToMap() { return {.next_view = BIG_MAP_SCENE.with()}; }

// The skills that the boss fights with. The ultimate always leads, even an id of 0, which the screen lists as a skill
// without a row; the numbered skills follow where they are not 0.
std::vector<int> bossSkills(const PveEnemyRow& enemy) {
  std::vector<int> skills = utils::enemySkillIds(enemy);
  // Starting one past begin() spares the ultimate: 0, 7, 0, 9 becomes 0, 7, 9. The list must not
  // be empty here.
  skills.erase(std::remove(skills.begin() + 1, skills.end(), 0), skills.end());
  return skills;
}

}  // namespace

// Keeps the address of the row, so the row has to outlive this object. When the deck or the enemy
// is missing, the level still exists, with an empty boss_skill.
HeroChallengeLevelInfoVO::HeroChallengeLevelInfoVO(const HeroChallengeRow& row)
    : id(row.id), config(&row), open_time(WeekdayOpening::parse(row.open_day)), level_limit(row.open_level) {
  const NpcDeckRow* deck = configReader().read(NPC_DECK_CONFIG, row.deck_id);
  if (!deck) {
    logWarn("npc_deck_config nont found id({})", row.deck_id);
    return;
  }
  const PveEnemyRow* enemy = configReader().read(PVE_ENEMY_CONFIG, deck->boss_id);
  if (!enemy) {
    logWarn("npc_deck_config nont found id({})", deck->boss_id);
    return;
  }
  boss_skill = bossSkills(*enemy);
}

void HeroChallengeProxy::onCreate() {
  // The bosses are entered before the rows are read, so a lookup by type succeeds even for one
  // without levels.
  for (int type = 1; type <= RANGE; ++type) boss_tab_[type].boss_type = type;
  for (const HeroChallengeRow& row : configReader().rows(HERO_CHALLENGE_CONFIG)) {
    if (row.boss_type >= 1 && row.boss_type <= RANGE) boss_tab_[row.boss_type].boss_tab.emplace(row.level, row);
  }
  open_level_ = configReader().param(Param::BOSS_OPEN_LEVEL);
  daily_challenge_times_ = configReader().param(Param::BOSS_DAILY_CHALLENGES);
  // Row ids number the refills, so the highest id is how many can be bought.
  for (const BuyChallengeRow& row : configReader().rows(BUY_CHALLENGE_CONFIG))
    max_reset_times_ = std::max(max_reset_times_, row.id);
}

// Queries

const HeroChallengeBossData* HeroChallengeProxy::dataBossByType(int type) const {
  const auto found = boss_tab_.find(type);
  return found == boss_tab_.end() ? nullptr : &found->second;
}

// The const_cast is sound because this overload is called on a non-const proxy, whose map may be
// changed.
HeroChallengeBossData* HeroChallengeProxy::boss(int type) {
  return const_cast<HeroChallengeBossData*>(std::as_const(*this).dataBossByType(type));
}

const HeroChallengeLevelInfoVO* HeroChallengeProxy::dataBossByLevel(int type, int level) const {
  const HeroChallengeBossData* data = dataBossByType(type);
  if (!data) return nullptr;
  const auto found = data->boss_tab.find(level);
  return found == data->boss_tab.end() ? nullptr : &found->second;
}

const HeroChallengeLevelInfoVO* HeroChallengeProxy::dataBossByID(int id) const {
  for (const auto& [type, data] : boss_tab_) {
    for (const auto& [level, info] : data.boss_tab) {
      if (info.id == id) return &info;
    }
  }
  return nullptr;
}

// One level that is open today opens the boss as a whole.
bool HeroChallengeProxy::checkBossTodayIsOpen(int type) const {
  const HeroChallengeBossData* data = dataBossByType(type);
  if (!data) return false;
  return std::ranges::any_of(data->boss_tab, [](const auto& entry) { return entry.second.open_time.isOpenToday(); });
}

const HeroChallengeLevelInfoVO* HeroChallengeProxy::dataHighestByBossType(int type) const {
  const HeroChallengeBossData* data = dataBossByType(type);
  const HeroChallengeLevelInfoVO* best = nullptr;
  if (!data) return best;
  for (const auto& [level, info] : data->boss_tab) {
    // The last match wins, so this relies on boss_tab running from low to high. With limits 10, 20
    // and 30 and a player of level 25, the second level is the answer.
    if (info.level_limit <= retrievePlayerProxy().playerLevel()) best = &info;
  }
  return best;
}

int HeroChallengeProxy::timesTodayChallengeBoss(int type) const {
  const HeroChallengeBossData* data = dataBossByType(type);
  return data ? data->times : 0;
}

int HeroChallengeProxy::timesAllCanChallenge() const {
  // Before the first fetch the counts are still unknown, and counting them would report attempts
  // that may be used up.
  if (!data_ready_) return 0;
  int left = 0;
  for (const auto& [type, data] : boss_tab_) {
    // Clamped for each boss, so that one with more attempts than the limit does not eat into
    // another's: with a limit of 2, counts of 3 and 1 leave 0 + 1.
    if (checkBossTodayIsOpen(type)) left += std::max(0, daily_challenge_times_ - data.times);
  }
  return left;
}

// Checks

Verdict HeroChallengeProxy::isOpenChallengeSys() const {
  if (retrievePlayerProxy().playerLevel() < open_level_) return refuse("HERO_CHALLENGE_SYS_LEVEL_OPEN", open_level_);
  return ALLOWED;
}

// The first reason that applies is the one refused with. The lookup has to come first, as the
// later checks read info; food comes last and names the item that is short.
Verdict HeroChallengeProxy::isTodayCanChallenge(int type, int level) const {
  const HeroChallengeLevelInfoVO* info = dataBossByLevel(type, level);
  if (!info) return refuse("HERO_CHALLENGE_NOT_FOUND_DATA");
  if (!checkBossTodayIsOpen(type)) return refuse("HERO_CHALLENGE_TODAY_NOT_OPEN");
  if (retrievePlayerProxy().playerLevel() < info->level_limit)
    return refuse("HERO_CHALLENGE_DIFF_LEVEL_OPEN", info->level_limit);
  if (timesTodayChallengeBoss(type) >= daily_challenge_times_) return refuse("HERO_CHALLENGE_TODAY_TIMES_NOT_ENOUGH");
  if (retrievePlayerProxy().playerFood() < info->config->food) return refuse("FOOD_NOT_ENOUGH").shortOf(ITEM_ID_FOOD);
  return ALLOWED;
}

// An unknown level passes here; isCanSweeping has already refused it through isTodayCanChallenge.
Verdict HeroChallengeProxy::isCanSweepingByPlayerLevel(int type, int level) const {
  const HeroChallengeLevelInfoVO* info = dataBossByLevel(type, level);
  if (info && retrievePlayerProxy().playerLevel() < info->config->sweep_level)
    return refuse("HERO_CHALLENGE_CAN_NOT_SWEEPING_LEVEL", info->config->sweep_level);
  return ALLOWED;
}

Verdict HeroChallengeProxy::isCanSweepingByKill(int type, int level) const {
  const HeroChallengeLevelInfoVO* info = dataBossByLevel(type, level);
  // The flag comes from a fetch, or from a win in this session.
  if (info && !info->is_sweeping) return refuse("HERO_CHALLENGE_CAN_NOT_SWEEPING_KILL");
  return ALLOWED;
}

// A sweep needs what a fight needs, food and a free attempt included, and then the sweep level and
// an earlier win.
Verdict HeroChallengeProxy::isCanSweeping(int type, int level) const {
  if (Verdict fight = isTodayCanChallenge(type, level); !fight) return fight;
  if (Verdict by_level = isCanSweepingByPlayerLevel(type, level); !by_level) return by_level;
  return isCanSweepingByKill(type, level);
}

// A refill is for used-up attempts: with a limit of 2, a count of 1 is still too early.
bool HeroChallengeProxy::isCanResetTimesByTimes(int type) const {
  return timesTodayChallengeBoss(type) >= daily_challenge_times_;
}

bool HeroChallengeProxy::isCanResetTimesByDiamond(int type) const {
  const HeroChallengeBossData* data = dataBossByType(type);
  // The price is in the row of the next refill: after 2 refills that is row 3. No such row means
  // that the refills are used up, and the answer is false.
  const BuyChallengeRow* row = data ? configReader().read(BUY_CHALLENGE_CONFIG, data->reset_times + 1) : nullptr;
  return row && retrievePlayerProxy().playerDiamond() >= row->diamond;
}

// The text is the question to confirm, empty beside a refusal. Diamonds are not part of the
// verdict; isCanResetTimesByDiamond looks at those.
std::pair<Verdict, std::string> HeroChallengeProxy::isCanResetTimes(int type) const {
  const HeroChallengeBossData* data = dataBossByType(type);
  if (!data) return {refuse("HERO_CHALLENGE_NOT_FOUND_DATA"), ""};
  if (!isCanResetTimesByTimes(type)) return {refuse("HERO_CHALLENGE_CAN_NOT_RESET_TIMES_TIMES"), ""};
  const BuyChallengeRow* row = configReader().read(BUY_CHALLENGE_CONFIG, data->reset_times + 1);
  if (!row) return {refuse("HERO_CHALLENGE_CAN_NOT_RESET_TIMES_MAX"), ""};
  return {ALLOWED, tr("HERO_CHALLENGE_RESET_TIMES_TIPS", row->diamond, data->reset_times, max_reset_times_)};
}

// Requests

void HeroChallengeProxy::reqFetchSvTimeAndInfo() {
  Batch batch;
  retrieveMsgServerProxy().buildReqServerTime(batch);
  // The info is asked for from the batch's callback, once the server time has been dealt with.
  sendBatch(*this, std::move(batch), [this] { reqInfo(); });
}

// no_open serves background refreshes: the request is made quiet, and the reply updates the data
// without opening the challenge screen.
bool HeroChallengeProxy::reqInfo(bool no_open) {
  auto fetch = request(*this, pb::CSHeroBossCmd_Fetch);
  fetch.quietly(no_open);
  return fetch.send([this, no_open](const FetchRsp& reply) { onFetch(reply, no_open); });
}

void HeroChallengeProxy::tryReqInfo(bool force) {
  // Nothing is asked below the opening level, nor again once data is there, unless forced.
  if (isOpenChallengeSys() && (force || !data_ready_)) reqInfo(true);
}

// The tables decide which bosses and levels exist: entries of the reply that they lack are
// skipped. The counts are absolute and replace those that were raised locally after wins and
// sweeps.
void HeroChallengeProxy::onFetch(const FetchRsp& reply, bool no_open) {
  for (const auto& info : reply.infos()) {
    HeroChallengeBossData* data = boss(info.type());
    if (!data) continue;
    for (const auto& level : info.levelinfo().levels()) {
      if (auto found = data->boss_tab.find(level.level()); found != data->boss_tab.end())
        found->second.is_sweeping = level.sweepingflag() == 1;
    }
    data->times = info.times();
    data->reset_times = info.buytimes();
  }
  // Set before the notification, as timesAllCanChallenge answers 0 to listeners until then.
  data_ready_ = true;
  sendNotification(NOTI_HERO_CHALLENGE_INFO);
  if (!no_open) openHeroChallengeLayer();
}

void HeroChallengeProxy::openHeroChallengeLayer() { openView(HERO_CHALLENGE_LAYER); }

bool HeroChallengeProxy::reqChallengeStart(int type, int level) {
  if (!dataBossByLevel(type, level)) return false;
  auto start = request(*this, pb::CSHeroBossCmd_ChallengeStart);
  start->set_type(type);
  start->set_level(level);
  // The battle is launched from the reply, so a start that the server refuses opens no fight.
  return start.send([this, type, level] { onStartHeroChallenge(type, level); });
}

bool HeroChallengeProxy::onStartHeroChallenge(int type, int level) {
  const HeroChallengeLevelInfoVO* info = dataBossByLevel(type, level);
  if (!info) return false;
  FightParams params = styledParams(MODE_BOSS, BATTLE_PARAM_BOSS, MAP_FIRE, TMX_BOSS);
  params.deck_id = info->config->deck_id;
  // Bosses count from 1 and the array from 0, so boss 3 reads index 2. The array needs an entry
  // for each type up to RANGE. A missing hero or unit row just leaves enemy_desc at its default.
  if (const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, BOSS_TYPE_HERO_ID[type - 1])) {
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, hero->unit_id))
      params.battle.enemy_desc = {.nick = unit->name, .icon = unit->icon_res};
  }
  params.fight_end_cb = {*this, [this, type, level](bool win, Fight&) {
                           // A win is reported to the server, and its reply opens the win screen;
                           // a loss sends nothing and opens the lose screen at once. The cast
                           // drops the bool of reqResult, so that both paths of the lambda return
                           // void.
                           if (win) return static_cast<void>(reqResult(type, level, true));
                           openView(HERO_CHALLENGE_LOSE_LAYER, backToMap().resultArgs());
                           makeAutoOpenLayerListener();
                         }};
  // Leaving from the pause ends the battle without a result for the server, and so uses no attempt
  // here.
  params.fight_pause_cb = {*this, [this](Fight&) {
                             leaveBattle(backToMap());
                             makeAutoOpenLayerListener();
                           }};
  params.result_args = backToMap().resultArgs();
  // Stored as an id and looked up again when needed; retryChallenge, scrollAndOpenDiffBossLayer
  // and the scene listener depend on it.
  last_challenge_id_ = info->id;
  return launchBattle({.scene = BOSS_FIGHT_SCENE, .params = std::move(params), .back = backToMap()});
}

// Goes straight to the launch, without a new start request. It returns false when no fight has
// been launched yet.
bool HeroChallengeProxy::retryChallenge() {
  const HeroChallengeLevelInfoVO* last = last_challenge_id_ ? dataBossByID(*last_challenge_id_) : nullptr;
  return last && onStartHeroChallenge(last->config->boss_type, last->config->level);
}

// A win counts its attempt and opens the sweep at once, before any reply; a refusal leads back to the map, and the
// next fetch brings the server's counts.
bool HeroChallengeProxy::reqResult(int type, int level, bool win) {
  if (!dataBossByLevel(type, level)) return false;
  auto done = request(*this, pb::CSHeroBossCmd_ChallengeDone);
  done->set_type(type);
  done->set_level(level);
  done->set_iswin(win ? 1 : 0);
  done.onFailure([this](int result) {
    showErrorInfo(result);
    leaveBattle(backToMap());
    makeAutoOpenLayerListener();
  });
  const bool sent = done.send([this](const ChallengeDoneRsp& reply) { onWin(reply); });
  // With win false the pointer is null and neither the count nor the sweep flag changes.
  if (HeroChallengeBossData* data = win ? boss(type) : nullptr) {
    ++data->times;
    if (auto found = data->boss_tab.find(level); found != data->boss_tab.end()) found->second.is_sweeping = true;
  }
  return sent;
}

void HeroChallengeProxy::onWin(const ChallengeDoneRsp& reply) {
  std::vector<CardExpVO> exp_list = utils::unpackCardExpList(reply.explist());
  // Has to run before the list is moved into the arguments of the win screen.
  for (const CardExpVO& card : exp_list) {
    if (card.is_level_up) retrieveDeckProxy().getCardInfo(card.card_id);
  }
  openView(HERO_CHALLENGE_WIN_LAYER, {.item_list = utils::unpackItemList(reply.iteminfolist()),
                                      .player_exp = reply.roleexp(),
                                      .exp_list = std::move(exp_list),
                                      .next_view = BIG_MAP_SCENE.with()});
  sendNotification(NOTI_HERO_CHALLENGE_DONE);
  makeAutoOpenLayerListener();
}

// Only the existence of the level is checked here; whether a sweep is allowed is for isCanSweeping
// to say beforehand.
bool HeroChallengeProxy::reqSweepingHero(int type, int level) {
  if (!dataBossByLevel(type, level)) return false;
  auto sweep = request(*this, pb::CSHeroBossCmd_Sweeping);
  sweep->set_type(type);
  sweep->set_level(level);
  return sweep.send([this, type](const SweepingRsp& reply) {
    // Counted when the reply arrives, unlike a win, which is counted as its request goes out.
    if (HeroChallengeBossData* data = boss(type)) ++data->times;
    utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist()));
    sendNotification(NOTI_HERO_CHALLENGE_SWEEPING);
    sendNotification(NOTI_HERO_CHALLENGE_CHANGE);
  });
}

bool HeroChallengeProxy::reqResetTimes(int type) {
  auto refill = request(*this, pb::CSHeroBossCmd_BuyTimes);
  refill->set_type(type);
  return refill.send([this](const BuyTimesRsp& reply) {
    // The boss is taken from the reply, not from the request. Its refill count is absolute, and it
    // moves the next price on by itself, as the price row is reset_times + 1.
    if (HeroChallengeBossData* data = boss(reply.type())) {
      data->times = 0;
      data->reset_times = reply.hadbuytimes();
    }
    sendNotification(NOTI_HERO_CHALLENGE_CHANGE);
  });
}

void HeroChallengeProxy::scrollAndOpenDiffBossLayer() {
  const HeroChallengeLevelInfoVO* last = last_challenge_id_ ? dataBossByID(*last_challenge_id_) : nullptr;
  if (last) openView(DIFFICULTY_SELECT_LAYER, {.boss_type = last->config->boss_type, .page = last->config->level});
}

// Armed once: the next scene that is not a loading scene disarms it, and opens the difficulty screen when it is the
// map. So a retried fight, whose own scene comes first, arms it anew, and the screen opens once.
void HeroChallengeProxy::makeAutoOpenLayerListener() {
  // An id means that a listener is waiting already, so a second call adds none.
  if (uievent_id_) return;
  uievent_id_ = retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this] {
    UIManagerProxy& screens = retrieveUIManagerProxy();
    // A loading scene comes between the battle and the map, so the listener stays armed through
    // it.
    if (screens.curScene() && screens.curScene()->traits().is_loading_scene) return;
    // The exchange empties uievent_id_ while handing over the old id, which lets a later fight arm
    // the listener again.
    screens.removeSceneChangeEventCallFunc(*std::exchange(uievent_id_, std::nullopt));
    const HeroChallengeLevelInfoVO* last = last_challenge_id_ ? dataBossByID(*last_challenge_id_) : nullptr;
    if (!screens.isCurBigMapScene() || !last) return;
    // The path ties the queued screen to the map scene.
    screens.addAutoOpenLayerQueue(
        DIFFICULTY_SELECT_LAYER.with({.boss_type = last->config->boss_type, .page = last->config->level}),
        {std::string(BIG_MAP_SCENE.path)});
  });
}

void HeroChallengeProxy::offerRefill(int type) {
  auto [verdict, question] = isCanResetTimes(type);
  if (!allowedOrExplain(verdict)) return;
  // Neither data nor row is tested for null: an allowed verdict means that isCanResetTimes has
  // just found both. The request for the refill is left to the callback given to offerAttempt, not
  // sent here.
  const HeroChallengeBossData* data = dataBossByType(type);
  const BuyChallengeRow* row = configReader().read(BUY_CHALLENGE_CONFIG, data->reset_times + 1);
  offerAttempt(*this, {.price = row->diamond, .confirm = question, .rich = true, .confirm_label = tr("ARENA_BUY")},
               [this, type] { reqResetTimes(type); });
}

}  // namespace tarvo
