/*
 * Holds the player's progress through the normal and elite chapters in two maps built from config,
 * and fills in stars, chests and attack counts from server replies. A button goes through tryFight
 * or trySweep, which check locally before a request goes out; the matching reply handler then
 * updates the model, and after that sends a notification or opens a screen. A fight runs in the
 * order reqStartFight, onFightStart, startFight, reqFightEnd, onFightEnd, and recordWin works out
 * where the chapter scene should go next. The furthest chapter of each mode is cached, so code
 * that changes passes or stars must drop both caches before anything reads them again.
 */
#include "models/hero_battle/hero_battle_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/star_reward_config.h"
#include "frame/analytics.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "models/bag/chest_routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/fight/fight_task.h"
#include "models/flows/daily_mode.h"
#include "models/guide/newbie_guide.h"
#include "models/hero_battle/notifications.h"
#include "models/player/player_proxy.h"
#include "models/store/pay_gather_proxy.h"
#include "platform/settings_store.h"
#include "proto/hero_battle.h"

namespace tarvo {
namespace {

using namespace pb::hero_battle;

constexpr int COM = HERO_BATTLE_CHAPTER_MODE_COM;
constexpr int ELITE = HERO_BATTLE_CHAPTER_MODE_ELTIE;
constexpr int SWEEP_TEN = 10;
constexpr int CHEST_ART = CHEST_TYPE_SILVER;  // every chest of the hero battle opens in the same art

// Puts the festival items ahead of the ordinary rewards; the win screen and the sweep runs both
// rely on this order.
ItemList festivalThen(const TarvoProto::ItemList& festival, const TarvoProto::ItemList& rewards) {
  return utils::mergeItems(utils::unpackItemList(festival), utils::unpackItemList(rewards));
}

}  // namespace

void HeroBattleProxy::onCreate() {
  buildChapters();
  pre_com_chapter_info_.reset();
  pre_eltie_chapter_info_.reset();
}

// This is where entries enter the two maps. Later code looks chapters up and changes them in
// place, so a pointer to a map entry stays valid while replies are applied.
void HeroBattleProxy::buildChapters() {
  for (const StarRewardRow& row : configReader().rows(STAR_REWARD_CONFIG)) {
    Chapters& list = row.chapter_type == ELITE ? eltie_chapter_list_ : com_chapter_list_;
    // The subscript creates the chapter when its id is new, and initialized then fills it from the
    // config row.
    list[row.chapter_id].initialized(row.chapter_id, row.chapter_type, row);
  }
}

// Queries

const HeroBattleChapterData* HeroBattleProxy::dataHeroBattleChapter(int chapter_id, int mode) const {
  const Chapters& list = mode == COM ? com_chapter_list_ : eltie_chapter_list_;
  const auto found = list.find(chapter_id);
  return found == list.end() ? nullptr : &found->second;
}

// Reuses the const lookup and removes const from its result. That is legal because the maps are
// ordinary members and this method is not const itself.
HeroBattleChapterData* HeroBattleProxy::chapter(int chapter_id, int mode) {
  return const_cast<HeroBattleChapterData*>(std::as_const(*this).dataHeroBattleChapter(chapter_id, mode));
}

const HeroBattleData* HeroBattleProxy::dataHeroBattle(int chapter_id, int mode, int level_id) const {
  const HeroBattleChapterData* found = dataHeroBattleChapter(chapter_id, mode);
  return found ? found->dataHeroBattleByLevel(level_id) : nullptr;
}

const HeroBattleData* HeroBattleProxy::dataHeroBattleByLevel(int level_id) const {
  const std::optional<HeroBattlePlace> place = getChapterInfoByLevel(level_id);
  return place ? dataHeroBattle(place->chapter_id, place->mode, level_id) : nullptr;
}

HeroBattleData* HeroBattleProxy::level(int level_id) {
  const std::optional<HeroBattlePlace> place = getChapterInfoByLevel(level_id);
  HeroBattleChapterData* found = place ? chapter(place->chapter_id, place->mode) : nullptr;
  return found ? found->dataHeroBattleByLevel(level_id) : nullptr;
}

// Works from the id alone: the config row gives the chapter and heroBattleModeOf gives the mode. A
// level with a row that the model does not hold still gets a place, with index left at its default
// of 1.
std::optional<HeroBattlePlace> HeroBattleProxy::getChapterInfoByLevel(int level_id) const {
  const LevelInfoRow* row = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!row) return std::nullopt;
  HeroBattlePlace place{.chapter_id = row->chapter_id, .mode = heroBattleModeOf(level_id)};
  // Uses the lookup by chapter, mode and id. dataHeroBattleByLevel would call back into this
  // method and never end.
  if (const HeroBattleData* held = dataHeroBattle(place.chapter_id, place.mode, level_id))
    place.index = held->chapter_level;
  return place;
}

// A chapter needs the one before it in the same mode passed, and an elite chapter also needs the
// normal chapter of its own number passed. Elite 3, for example, needs elite 2 and normal 3.
// Player level is not looked at here; callers that care test isUnlockByLevel themselves.
bool HeroBattleProxy::isChapterUnlockByPreviousChapter(int chapter_id, int mode) const {
  if (!dataHeroBattleChapter(chapter_id, mode)) return false;
  const HeroBattleChapterData* previous = dataHeroBattleChapter(chapter_id - 1, mode);
  // Chapter 1 finds no previous chapter and so passes this test; a missing previous chapter does
  // not lock.
  if (previous && !previous->isPassChapter()) return false;
  if (mode != COM) {
    const HeroBattleChapterData* twin = dataHeroBattleChapter(chapter_id, COM);
    if (!twin || !twin->isPassChapter()) return false;
  }
  return true;
}

// Four conditions must hold: the model has the level, the chapter is open by player level, it is
// open by the earlier chapters, and the level before it is passed. Food and remaining attacks are
// separate checks.
bool HeroBattleProxy::isCanChallengeByLevelID(int level_id) const {
  const std::optional<HeroBattlePlace> place = getChapterInfoByLevel(level_id);
  if (!place) return false;
  const HeroBattleChapterData* found = dataHeroBattleChapter(place->chapter_id, place->mode);
  if (!found || !found->isUnlockByLevel() || !isChapterUnlockByPreviousChapter(place->chapter_id, place->mode))
    return false;
  const HeroBattleData* held = found->dataHeroBattleByLevel(level_id);
  if (!held) return false;
  const HeroBattleData* before = found->dataHeroBattleByIndex(held->chapter_level - 1);
  // Levels count from 1, so the first has nothing before it. Level 4 needs level 3 both present
  // and passed.
  return held->chapter_level == 1 || (before && before->isPass());
}

Verdict HeroBattleProxy::isCanChallengeLevelByFood(int level_id, int times) const {
  const HeroBattleData* held = dataHeroBattleByLevel(level_id);
  if (!held) return refuse("HERO_BATTLE_ERROR_LEVEL");
  // Having exactly the needed amount is enough: at 6 food a run, one run passes with 6 and is
  // refused with 5.
  if (retrievePlayerProxy().playerFood() < held->config->food * times)
    return refuse("FOOD_NOT_ENOUGH").shortOf(ITEM_ID_FOOD);
  return ALLOWED;
}

// Walks ids upward from 1 and keeps the last chapter reached. If normal 1 and 2 are passed and 3
// is open but unfinished, the result is 3; if 3 is still locked by level, it is 2. Ids must run
// without a gap, since the walk ends at the first missing one.
HeroBattlePlace HeroBattleProxy::bestChapter(int mode) const {
  // Starting with chapter 1 means there is an answer even when that chapter is itself locked.
  const HeroBattleChapterData* taken = dataHeroBattleChapter(1, mode);
  for (int id = 1;; ++id) {
    const HeroBattleChapterData* next = dataHeroBattleChapter(id, mode);
    if (!next || !next->isUnlockByLevel()) break;
    // The elite walk also stops where the normal chapter of the same number is unpassed, so elite
    // progress cannot run ahead of normal progress.
    if (mode != COM) {
      const HeroBattleChapterData* twin = dataHeroBattleChapter(id, COM);
      if (!twin || !twin->isPassChapter()) break;
    }
    taken = next;
    if (!next->isPassChapter()) break;
  }
  if (!taken) return {.mode = mode};
  return {.chapter_id = taken->chapter_id, .mode = mode, .index = taken->getCurLevelIndex()};
}

HeroBattlePlace HeroBattleProxy::getBestComChapterInfo() const {
  // Computed on first use after a reset. The cache is mutable so that this can happen in a const
  // getter.
  if (!pre_com_chapter_info_) pre_com_chapter_info_ = bestChapter(COM);
  return *pre_com_chapter_info_;
}

HeroBattlePlace HeroBattleProxy::getBestEltieChapterInfo() const {
  if (!pre_eltie_chapter_info_) pre_eltie_chapter_info_ = bestChapter(ELITE);
  return *pre_eltie_chapter_info_;
}

// Reminders

namespace {

// Counts up from chapter 1 and stops at the first missing id, so a chapter placed after a gap
// would not be seen.
bool anyChestReady(const HeroBattleProxy::Chapters& chapters) {
  for (int id = 1; chapters.contains(id); ++id) {
    if (chapters.at(id).hasCanGetChest()) return true;
  }
  return false;
}

}  // namespace

bool HeroBattleProxy::hasCommonChapterRemind() const { return anyChestReady(com_chapter_list_); }

bool HeroBattleProxy::hasEltieChapterRemind() const {
  return getNewEliteRemind() || anyChestReady(eltie_chapter_list_);
}

// The player's id is part of the key, so accounts sharing a device keep separate flags.
std::string HeroBattleProxy::eliteRemindKey() const {
  return "hero_battle_elite_" + std::to_string(retrievePlayerProxy().playerUID());
}

// True while the first elite level is unpassed, normal chapter 1 is passed and the stored flag has
// not been turned off. The flag defaults to true, so a player with nothing stored gets the
// reminder.
bool HeroBattleProxy::getNewEliteRemind() const {
  const HeroBattleChapterData* elite = dataHeroBattleChapter(1, ELITE);
  const HeroBattleData* first = elite ? elite->dataHeroBattleByIndex(1) : nullptr;
  if (!first || first->isPass()) return false;
  const HeroBattleChapterData* normal = dataHeroBattleChapter(1, COM);
  if (!normal || !normal->isPassChapter()) return false;
  return settingsStore().getBool(eliteRemindKey(), true);
}

bool HeroBattleProxy::saveNewEliteRemind(bool flag) {
  // The optional is empty until the first call, so that call writes to the store whatever its
  // value. Later calls write when the flag changes, and the result tells whether a write took
  // place.
  if (new_elite_remind_ == flag) return false;
  new_elite_remind_ = flag;
  settingsStore().setBool(eliteRemindKey(), flag);
  return true;
}

bool HeroBattleProxy::hasChallengeBubble() const {
  // Until a fetch has been applied the model does not know the player's real progress, so no
  // bubble is shown.
  if (!data_ready_) return false;
  const HeroBattlePlace best = getBestComChapterInfo();
  const HeroBattleChapterData* found = dataHeroBattleChapter(best.chapter_id, COM);
  const HeroBattleData* at = found ? found->dataHeroBattleByIndex(best.index) : nullptr;
  return at && !at->isPass();
}

// The fetch

bool HeroBattleProxy::reqFetchData(bool open, HeroBattleChapterArgs at) {
  auto fetch = request(*this, pb::CSBattleCmd_Fetch);
  // A fetch that opens no scene runs quietly, as the player did not ask for it.
  fetch.quietly(!open);
  std::optional<HeroBattleChapterArgs> opens;
  if (open) opens = std::move(at);
  return fetch.send([this, opens](const FetchRsp& reply) { onFetch(reply, opens); });
}

void HeroBattleProxy::tryFetchData() {
  // data_ready_ turns true when a reply is applied, not when the request is sent, so a failed
  // fetch is tried again on the next call.
  if (!data_ready_) reqFetchData(false);
}

void HeroBattleProxy::buildFetchData(Batch& batch) {
  // Shares onFetch with the single request but passes no place, so a batched fetch does not open
  // the scene.
  request(*this, pb::CSBattleCmd_Fetch).addTo(batch, [this](const FetchRsp& reply) { onFetch(reply, std::nullopt); });
}

void HeroBattleProxy::applyMode(const ModeProgress& progress, int mode) {
  (mode == COM ? com_battle_ : eltie_battle_) = {progress.curlevel(), progress.curchapter()};
  for (const auto& chests : progress.chapterchestinfo().chapterchests()) {
    // Chests for a chapter that the config does not list are skipped.
    if (HeroBattleChapterData* found = chapter(chests.chapter(), mode))
      found->setChestInfo(chests.star1stat(), chests.star2stat(), chests.star3stat());
  }
}

// Applies the normal half of the reply, then the elite half with its attack counts, and finishes
// with the caches, the ready flag, the notification and the optional scene. That tail must come
// last, because listeners and the scene read the model as soon as they are called.
void HeroBattleProxy::onFetch(const FetchRsp& reply, const std::optional<HeroBattleChapterArgs>& open) {
  const auto applyLevels = [this](const ModeProgress& progress, int mode) {
    for (const auto& entry : progress.levelinfo().battlelevels()) {
      const LevelInfoRow* row = configReader().read(LEVEL_INFO_CONFIG, entry.level());
      HeroBattleChapterData* found = row ? chapter(row->chapter_id, mode) : nullptr;
      // A level counts as passed from one star up; an entry with 0 stars is stored as not passed.
      if (found) found->setBattleInfo(entry.level(), entry.star(), entry.star() > 0);
    }
  };
  applyMode(reply.lowbattle(), COM);
  applyLevels(reply.lowbattle(), COM);
  applyMode(reply.highbattle(), ELITE);
  for (const auto& attack : reply.attackinfo().attack()) {
    // Attack entries carry no mode, so level() finds it from the id.
    if (HeroBattleData* held = level(attack.level()))
      held->setTimesInfo(attack.hadattacktimes(), attack.hadresettimes());
  }
  applyLevels(reply.highbattle(), ELITE);
  // The cached places were worked out from the old progress. Dropping them before the notification
  // makes listeners compute new ones.
  pre_com_chapter_info_.reset();
  pre_eltie_chapter_info_.reset();
  data_ready_ = true;
  // An empty value stands for no single chapter, as any of them may have changed.
  sendNotification(NOTI_HERO_BATTLE_CHAPTER_CHANGE, std::nullopt);
  if (open) openHeroBattleScene(*open);
}

void HeroBattleProxy::openHeroBattleScene(HeroBattleChapterArgs at) {
  openView(HERO_BATTLE_CHAPTER_SCENE, std::move(at));
}

// Chests

bool HeroBattleProxy::reqChestAward(int chapter_id, int mode, int star) {
  auto claim = request(*this, pb::CSBattleCmd_ChsetAward);
  claim->set_mod(mode);
  claim->set_chapter(chapter_id);
  claim->set_star(star);
  return claim.send([this](const ChsetAwardRsp& reply) { onChestAward(reply); });
}

void HeroBattleProxy::onChestAward(const ChsetAwardRsp& reply) {
  // The mode from the reply is reduced to the two known ones, and the star count is turned into
  // the index of the chest it belongs to. The rewards still open if the model lacks the chapter.
  if (HeroBattleChapterData* found = chapter(reply.chapter(), reply.mod() == COM ? COM : ELITE))
    found->setChestFlagByIndex(2, found->chestByStar(reply.star()));
  openView(CHEST_OPEN_LAYER, {.items = utils::unpackItemList(reply.list()), .chest_type = CHEST_ART});
  sendNotification(NOTI_HERO_BATTLE_CHAPTER_CHANGE, reply.chapter());
}

// Fights

bool HeroBattleProxy::reqStartFight(int /*chapter_id*/, int mode, int level_id) {
  auto start = request(*this, pb::CSBattleCmd_FightStart);
  start->set_mod(mode);
  start->set_level(level_id);
  // The battle is not built here. It waits for the reply, and the level id in that reply decides
  // which one starts.
  return start.send([this](const FightStartRsp& reply) { onFightStart(reply.level()); });
}

void HeroBattleProxy::onFightStart(int level_id) {
  const LevelInfoRow* row = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!row) return logWarn("not found level-info-config:{}", level_id);
  startFight(row->chapter_id, heroBattleModeOf(level_id), level_id);
}

// Leads back to the level just fought with its dialog open. A level without a config row gives
// empty arguments, and the scene then opens where the player has got to.
HeroBattleChapterArgs HeroBattleProxy::lossArgs(int level_id) const {
  const std::optional<HeroBattlePlace> place = getChapterInfoByLevel(level_id);
  if (!place) return {};
  return {.chapter_id = place->chapter_id, .mode = place->mode, .index = place->index, .open_detail = true};
}

// Prepares the battle and the ways out of it. A win is reported to the server and the win screen
// waits for the reply, a loss opens the lose screen without a report, and leaving from the pause
// menu goes straight back to the chapter scene.
bool HeroBattleProxy::startFight(int chapter_id, int mode, int level_id) {
  const HeroBattleData* held = dataHeroBattle(chapter_id, mode, level_id);
  if (!held) {
    logWarn("HeroBattleProxy:startFight -> not found hero battle data: {} {} {}", chapter_id, mode, level_id);
    return false;
  }
  FightParams params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, MAP_COMMON_1);
  // Stories are enabled only while the level is unpassed, so a replay goes without them.
  if (!takeLevel(params, level_id, {.stars = true, .stories = !held->isPass(), .scripted_up_to = 1000})) return false;
  params.game_speed_sys_name = "hero_battle";
  const BattleReturn back{.next_view = HERO_BATTLE_CHAPTER_SCENE.with(lossArgs(level_id))};
  params.fight_end_cb = {*this, [this, level_id](bool win, Fight& fight) {
                           if (!win) return onFightLost(level_id);
                           newbieGuide().doPveSucces();
                           // The star conditions are copied out as plain rows here, while the
                           // fight is at hand, because the win screen opens later, after the
                           // server's reply.
                           const FightTask* task = fight.fightTask();
                           std::vector<HeroBattleStarRow> additions;
                           if (task) {
                             for (const CondtionBase* cond : task->listCondtion())
                               additions.push_back({cond->genDesc(false), cond->isFailed()});
                           }
                           const std::optional<HeroBattlePlace> place = getChapterInfoByLevel(level_id);
                           if (place)
                             reqFightEnd(place->chapter_id, place->mode, level_id, task ? task->getCompleteCnt() : 1,
                                         std::move(additions));
                         }};
  params.fight_pause_cb = {*this, [back](Fight&) {
                             newbieGuide().doPveFailed();
                             leaveBattle(back);
                           }};
  params.fight_lose_confirm_cb = {*this, [] { newbieGuide().doPveFailed(); }};
  params.result_args = back.resultArgs();
  return launchBattle({.params = std::move(params), .back = back});
}

void HeroBattleProxy::onFightLost(int level_id) const {
  openView(FIGHT_LOSE_LAYER, {.next_view = HERO_BATTLE_CHAPTER_SCENE.with(lossArgs(level_id))});
}

// A refused report changes nothing, and the player goes back to the level as after a loss.
bool HeroBattleProxy::reqFightEnd(int /*chapter_id*/, int mode, int level_id, int star,
                                  std::vector<HeroBattleStarRow> additions) {
  // The chapter is not sent; the mode and level identify the fight.
  auto report = request(*this, pb::CSBattleCmd_FightEnd);
  report->set_mod(mode);
  report->set_level(level_id);
  report->set_star(star);
  // Without this the player would be left in a finished battle, since the win screen opens only
  // from a successful reply.
  report.onFailure([this, level_id](int result) {
    showErrorInfo(result);
    leaveBattle({.next_view = HERO_BATTLE_CHAPTER_SCENE.with(lossArgs(level_id))});
  });
  return report.send(
      [this, star, additions = std::move(additions)](const FightEndRsp& reply) { onFightEnd(reply, star, additions); });
}

// Stores the win and returns what the chapter scene should replay and where it should stand. The
// first win of level 3 in a chapter of 5 moves the place to 4 with is_level_chg set. The first win
// of level 5 sets is_chapter_pass and looks for a newly opened chapter. Returns nothing if the
// model lacks the level.
std::optional<HeroBattleChapterArgs> HeroBattleProxy::recordWin(int level_id, int star) {
  const std::optional<HeroBattlePlace> place = getChapterInfoByLevel(level_id);
  HeroBattleChapterData* found = place ? chapter(place->chapter_id, place->mode) : nullptr;
  HeroBattleData* won = found ? found->dataHeroBattleByLevel(level_id) : nullptr;
  if (!won) return std::nullopt;
  const int chapter_id = place->chapter_id;
  const int mode = place->mode;
  const int index = won->chapter_level;
  // The old pass state and stars must be read before setBattleInfo overwrites them; both decide
  // what is replayed.
  const bool was_passed = won->isPass();
  const int old_stars = won->numberStar();
  HeroBattleChapterArgs next{.chapter_id = chapter_id, .mode = mode, .index = index};
  // A weaker result never lowers the stored stars. Going from 1 star to 3 stores 3 and plays stars
  // 2 to 3; winning again with 2 changes nothing.
  if (old_stars < star) {
    found->setBattleInfo(level_id, star, true);
    next.play_star_info = HeroBattleStarPlay{chapter_id, mode, index, old_stars + 1, std::min(star, 3)};
  }
  // Comes before the early return because a repeated win uses up an attack too.
  won->addAttackTimesOnce();
  if (was_passed) return next;
  const HeroBattleData* after = found->dataHeroBattleByIndex(index + 1);
  if (after && !after->isPass()) {
    next.index = index + 1;
    next.is_level_chg = true;
  }
  // A level follows this one, so the chapter has not ended and no other chapter needs a look.
  if (after) return next;
  next.is_chapter_pass = true;
  const auto moveTo = [&next](int to_chapter, int to_mode) {
    next.chapter_id = to_chapter;
    next.mode = to_mode;
    next.index = 1;
    next.is_chapter_chg = next.is_level_chg = true;
  };
  const HeroBattleChapterData* following = dataHeroBattleChapter(chapter_id + 1, mode);
  // The next chapter of the same mode goes first. If it is open, the elite twin is not considered,
  // even when its first level was already passed and the place stays where it was.
  if (following && following->isUnlockByLevel() && isChapterUnlockByPreviousChapter(chapter_id + 1, mode)) {
    const HeroBattleData* first = following->dataHeroBattleByIndex(1);
    if (first && !first->isPass()) moveTo(chapter_id + 1, mode);
    return next;
  }
  // The elite twin is shown by the previous chapter's rule alone: its level lock is the normal chapter's.
  const HeroBattleChapterData* twin = dataHeroBattleChapter(chapter_id, ELITE);
  if (mode == COM && twin && isChapterUnlockByPreviousChapter(chapter_id, ELITE)) moveTo(chapter_id, ELITE);
  return next;
}

void HeroBattleProxy::onFightEnd(const FightEndRsp& reply, int star, const std::vector<HeroBattleStarRow>& additions) {
  const FightAward& award = reply.award();
  std::vector<CardExpVO> exp_list = utils::unpackCardExpList(award.explist());
  for (const CardExpVO& card : exp_list) {
    // The deck is asked only about cards that gained a level in this fight.
    if (card.is_level_up) retrieveDeckProxy().getCardInfo(card.card_id);
  }
  const std::optional<HeroBattleChapterArgs> next = recordWin(reply.level(), star);
  // recordWin may have moved the furthest chapter, so the caches are dropped after it and before
  // the win screen opens.
  pre_com_chapter_info_.reset();
  pre_eltie_chapter_info_.reset();
  openView(HERO_BATTLE_FIGHT_WIN_LAYER, {.star = star,
                                         .additions = additions,
                                         .item_list = festivalThen(award.festivallist(), award.list()),
                                         .player_exp = award.roleexp(),
                                         .exp_list = std::move(exp_list),
                                         .next_view_params = next});
  retrievePayGatherProxy().onHeroBattleFightEnd(reply.level());
  // The level is looked up again because its name comes from the model; without the level this
  // report is skipped.
  if (const HeroBattleData* won = dataHeroBattleByLevel(reply.level()))
    retrievePlayerInfoGatherProxy().onGameLevelFinish(reply.level(), won->config->level_name);
}

// Sweeps and resets

bool HeroBattleProxy::reqSweep(int /*chapter_id*/, int mode, int level_id, int method) {
  auto sweep = request(*this, pb::CSBattleCmd_Sweep);
  sweep->set_mod(mode);
  sweep->set_level(level_id);
  sweep->set_method(method);
  return sweep.send([this](const SweepRsp& reply) { onSweep(reply); });
}

void HeroBattleProxy::onSweep(const SweepRsp& reply) {
  HeroBattleSweepArgs result{.level = reply.level(), .method = reply.method()};
  // Stops at the smaller of the two counts, so no award is read past the end of the list. If ten
  // runs were asked and realtimes is 4 with 4 awards, the result has runs 1 to 4.
  for (int run = 0; run < std::min(reply.realtimes(), reply.awards_size()); ++run) {
    const SweepAward& award = reply.awards(run);
    ItemList items = festivalThen(award.festivallist(), award.list());
    // The sweep's extras are unpacked with a different flag, which marks them, and are merged last
    // so that they follow the ordinary rewards.
    items = utils::mergeItems(std::move(items), utils::unpackItemList(award.sweeplist(), false, true));
    result.result_list.push_back({.items = std::move(items), .index = run + 1, .exp = award.roleexp()});
  }
  if (HeroBattleData* swept = level(reply.level())) {
    // Adds one attack for the whole reply. This matches elite levels, for which trySweep asks for
    // a single run.
    swept->addAttackTimesOnce();
    sendNotification(NOTI_HERO_BATTLE_TIMES_CHANGE, reply.level());
  }
  sendNotification(NOTI_HERO_BATTLE_SWEEP, result);
}

bool HeroBattleProxy::reqReset(int level_id) {
  auto reset = request(*this, pb::CSBattleCmd_Reset);
  reset->set_level(level_id);
  return reset.send([this](const ResetRsp& reply) { onReset(reply); });
}

void HeroBattleProxy::onReset(const ResetRsp& reply) {
  HeroBattleData* held = level(reply.level());
  if (!held) return;
  // Both counts come from the server rather than being worked out here, so the model follows its
  // figures after a reset.
  held->setTimesInfo(reply.hadattacktimes(), reply.hadresettimes());
  sendNotification(NOTI_HERO_BATTLE_TIMES_CHANGE, reply.level());
}

// The buttons

void HeroBattleProxy::tryFight(int level_id) {
  // This check also refuses a level that the model lacks, which is why held can be used below
  // without a null test.
  if (!allowedOrExplain(isCanChallengeLevelByFood(level_id))) return;
  const HeroBattleData* held = dataHeroBattleByLevel(level_id);
  if (held->isElite() && !held->haveAttackTimes()) {
    floatMsg(tr("HERO_BATTLE_NOT_HAVE_TIMES"));
    // The message about missing attacks is already on screen, so the offer is made without
    // explaining a refusal of its own.
    offerReset(level_id, false);
  } else {
    reqStartFight(held->chapter_id, held->level_type, level_id);
  }
  // Reached whether the fight was requested or a reset was offered, but not after a failed food
  // check.
  retrievePlayerInfoGatherProxy().onClickGameLevel(level_id, held->config->level_name);
}

void HeroBattleProxy::trySweep(int level_id, int method) {
  // The player level gate applies to ten runs only and comes before the food check, so its message
  // is the one shown when both would fail.
  if (method == SWEEP_TEN) {
    const int needed = configReader().param(Param::SWEEP_TEN_OPEN_LEVEL);
    if (retrievePlayerProxy().playerLevel() < needed) return floatMsg(tr("HERO_BATTLE_UNKOCK_SWEEP_10", needed));
  }
  if (!allowedOrExplain(isCanChallengeLevelByFood(level_id))) return;
  const HeroBattleData* held = dataHeroBattleByLevel(level_id);
  if (!held->isElite()) {
    reqSweep(held->chapter_id, held->level_type, level_id, method);
  } else if (held->haveAttackTimes()) {
    // An elite level sweeps once whichever button was pressed, because its attacks are limited;
    // the method asked for is ignored.
    reqSweep(held->chapter_id, held->level_type, level_id, 1);
  } else {
    floatMsg(tr("HERO_BATTLE_NOT_HAVE_TIMES"));
    offerReset(level_id, false);
  }
}

void HeroBattleProxy::offerReset(int level_id, bool explain) {
  const HeroBattleData* held = dataHeroBattleByLevel(level_id);
  if (!held) return;
  // The verdict and the price come from the level itself, so the confirmation shows the same price
  // that the attempt is offered at.
  const ResetOffer offer = held->canResetTimes();
  if (!offer.verdict) {
    if (explain) allowedOrExplain(offer.verdict);
    return;
  }
  offerAttempt(
      *this,
      {.price = offer.price,
       .confirm = tr("HERO_BATTLE_RESET_TIPS", offer.price, held->numberResetTimes(), held->nunberMaxtResetTimes()),
       .rich = true,
       .confirm_label = tr("HERO_BATTLE_RESET_TEXT")},
      [this, level_id] { reqReset(level_id); });
}

}  // namespace tarvo
