/*
 * Turns the server's replies into an easy and a hard level list and starts battles from the map's
 * slots. onCreate ties each reply to its handler, so a request's result arrives later, through
 * that handler. A fetch rebuilds both lists before the map opens; pages, slots and the cursor are
 * then read from them. startWar keeps a copy of the launch for restartLastFight, and a won battle
 * goes on to requestWinAward, whose reply opens the win screen.
 */
#include "models/challenge/challenge_proxy.h"

#include <algorithm>

#include "base/event_pool.h"
#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/table_lookups.h"
#include "config/tables/level_info_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/challenge/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/fight_task.h"
#include "models/fight/routes.h"
#include "models/guide/newbie_guide.h"
#include "models/loading/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/challenge.h"

namespace tarvo {
namespace {

using namespace pb::challenge;

// Ids above this are hard levels: 1003 is number 3 of the hard order, while 1000 itself still
// counts as easy.
constexpr int HARD_OFFSET = 1000;
constexpr int LEVEL_NORMAL = 1;
constexpr int LEVEL_WAVES = 3;

bool isHard(int level_id) { return level_id > HARD_OFFSET; }

// Keeps a reply without a list apart from one with an empty list: the first gives none, the second
// an empty ItemList.
std::optional<ItemList> itemsOf(bool present, const TarvoProto::ItemList& list) {
  return present ? std::optional(utils::unpackItemList(list)) : std::nullopt;
}

// The map style of the level's page, or the first when there is none for that page.
MapStyleId styleOf(int level_id) {
  // Pages count from 1 and styles from 0, hence the minus one. A page past the end of MAP_STYLE,
  // or page 0 from an id of 0, falls back to MAP_COMMON.
  const int page = ChallengeProxy::pageOfLevel(level_id);
  return page >= 1 && page <= std::ssize(MAP_STYLE) ? static_cast<MapStyleId>(page - 1) : MAP_COMMON;
}

BattleReturn backToMap() { return {.next_view = CHALLENGE_LAYER.with()}; }

}  // namespace

void ChallengeProxy::onCreate() {
  onReply(*this, pb::CSChallengeCmd_Fetch, [this](const FetchRsp& reply) {
    // The lists must be rebuilt before the view opens, or the map would show the previous
    // progress.
    applyFetch(reply);
    openView(CHALLENGE_LAYER);
  });
  onReply(*this, pb::CSChallengeCmd_StarAwardFetch, [this](const AwardFetchRsp& reply) { onStarAwards(reply); });
  onReply(*this, pb::CSChallengeCmd_FisrtWin, [](const ItemsRsp& reply) {
    openView(CHALLENGE_MAP_WIN_LAYER, {.item_list = itemsOf(reply.has_iteminfolist(), reply.iteminfolist())});
  });
  onReply(*this, pb::CSChallengeCmd_StarAward, [this](const StarAwardRsp& reply) { onStarAwardClaim(reply); });
  onReply(*this, pb::CSChallengeCmd_WinFetch, [](const ItemsRsp& reply) {
    eventpool().fireEvent(EVENT_CHALLAGE_FLAG_INFO, itemsOf(reply.has_iteminfolist(), reply.iteminfolist()));
  });
  onReply(*this, pb::CSChallengeCmd_ChestFetch, [this](const ChestFetchRsp& reply) { onChest(reply); });
}

// Requests

void ChallengeProxy::requestInfo() { request(*this, pb::CSChallengeCmd_Fetch).send(); }

void ChallengeProxy::requestStarInfo() { request(*this, pb::CSChallengeCmd_StarAwardFetch).send(); }

// A refused report shows the error and leads from the finished battle back to the map.
void ChallengeProxy::requestWinAward(int mode, int level, int star) {
  auto win = request(*this, pb::CSChallengeCmd_FisrtWin);
  win->set_mod(mode);
  win->set_level(level);
  win->set_star(star);
  win.onFailure([](int result) {
    showErrorInfo(result);
    leaveBattle(backToMap());
  });
  win.send();
}

void ChallengeProxy::requestStarAward(int star) {
  auto claim = request(*this, pb::CSChallengeCmd_StarAward);
  claim->set_star(star);
  claim.send();
}

void ChallengeProxy::requestPreviewWinAward(int mode, int level) {
  auto preview = request(*this, pb::CSChallengeCmd_WinFetch);
  preview->set_mod(mode);
  preview->set_level(level);
  preview.send();
}

void ChallengeProxy::requestFetchChestAward(int mode, int level_id, int flag) {
  auto chest = request(*this, pb::CSChallengeCmd_ChestFetch);
  chest->set_mod(mode);
  chest->set_levelid(level_id);
  chest->set_flag(flag);
  chest.send();
}

// The lists: per difficulty its won levels in reply order, then the lowest level without stars, which is open.
void ChallengeProxy::applyFetch(const FetchRsp& reply) {
  // Both lists are emptied first because build only appends, and a reply may lack one of them.
  easy_ = {};
  hard_ = {};
  total_stars_ = reply.totalstars();
  int entries = 0;
  // Entries 1 with 3 stars, 2 with 1 star, then 4 and 3 with none give the list 1, 2, 3. Level 4
  // is dropped, so recordOfLevel finds nothing for it and its slot stays locked.
  const auto build = [&entries](const ChallengeList& list, ChallengeOrder& order) {
    std::optional<int> open;
    for (const Challenge& entry : list.challenges()) {
      ++entries;
      if (entry.star() != 0) {
        order.challenges.push_back({entry.level(), entry.star(), entry.cheststat()});
      } else if (!open || entry.level() < *open) {
        open = entry.level();
      }
    }
    // Added after the won levels, so the open level is the list's last; pageCount and
    // getLastChallengeCursor rely on that. With every level won, the last is simply the final one
    // of the reply.
    if (open) order.challenges.push_back({.Level = *open});
  };
  if (reply.has_challengelist_easy()) build(reply.challengelist_easy(), easy_);
  if (reply.has_challengelist_hard()) build(reply.challengelist_hard(), hard_);
  // Three stars for each entry of both difficulties, counting the levels that build left out: 4
  // easy and 2 hard entries give 18.
  max_stars_ = 3 * entries;
  data_ready_ = true;
}

// Readers

const ChallengeOrder& ChallengeProxy::getSubData(int mode) const { return mode == CHALLENGE_TYPE_HARD ? hard_ : easy_; }

const ChallengeRecord* ChallengeProxy::getChallengeInfo(int position, int mode) const {
  const auto& list = getSubData(mode).challenges;
  // The pointer leads into the list itself, so it must not be kept across a later applyFetch,
  // which replaces the records.
  return position >= 1 && position <= std::ssize(list) ? &list[static_cast<std::size_t>(position - 1)] : nullptr;
}

const ChallengeRecord* ChallengeProxy::recordOfLevel(int level_id) const {
  // The id alone picks the list, so callers need not pass a mode.
  const auto& list = getSubData(isHard(level_id) ? CHALLENGE_TYPE_HARD : CHALLENGE_TYPE_EASY).challenges;
  const auto found = std::ranges::find(list, level_id, &ChallengeRecord::Level);
  return found == list.end() ? nullptr : &*found;
}

int ChallengeProxy::pageOfLevel(int level_id) {
  // Strips the hard offset, then rounds up. With ten levels to a page, level 10 gives 19 / 10 = 1,
  // level 11 gives 20 / 10 = 2, and 1011 gives 2 as well.
  return (level_id % HARD_OFFSET + CHALLENGE_MAP_PAGE_SIZE - 1) / CHALLENGE_MAP_PAGE_SIZE;
}

int ChallengeProxy::pageCount(int mode) const {
  const auto& list = getSubData(mode).challenges;
  return list.empty() ? 0 : pageOfLevel(list.back().Level);
}

// The table's levels are numbered by page, so a page may have fewer than ten; a slot takes the record of its level.
std::vector<ChallengeSlot> ChallengeProxy::pageSlots(int page, int mode) const {
  // Slots start without a level and with star -1, which means locked. A record lifts that: the
  // open level gets 0, a won one its stars.
  std::vector<ChallengeSlot> slots(CHALLENGE_MAP_PAGE_SIZE);
  const std::vector<const LevelInfoRow*> rows = LevelInfoConfig::getConfigsByChapterID(configReader(), page, mode);
  for (std::size_t i = 0; i < rows.size() && i < slots.size(); ++i) {
    slots[i].config = rows[i];
    if (const ChallengeRecord* record = recordOfLevel(rows[i]->level_id)) {
      slots[i].star = record->Star;
      slots[i].cheststat = record->ChestStat;
    }
  }
  return slots;
}

std::optional<int> ChallengeProxy::getLastChallengeCursor(int mode) const {
  // A cursor set on the other difficulty is passed over, not cleared, so it applies again once
  // that difficulty is asked for.
  if (cusor_ && (isHard(*cusor_) ? CHALLENGE_TYPE_HARD : CHALLENGE_TYPE_EASY) == mode) return cusor_;
  const auto& list = getSubData(mode).challenges;
  return list.empty() ? std::nullopt : std::optional(list.back().Level);
}

void ChallengeProxy::setLastChallengeCursor(int level_id) {
  cusor_ = level_id;
  last_challenge_type_ = isHard(level_id) ? CHALLENGE_TYPE_HARD : CHALLENGE_TYPE_EASY;
}

// Star awards

int ChallengeProxy::starFlag(int star) const {
  // A star total that the server has not listed reads as 0, the same as one still to reach.
  const auto found = star_flag_list_.find(star);
  return found == star_flag_list_.end() ? 0 : found->second;
}

void ChallengeProxy::onStarAwards(const AwardFetchRsp& reply) {
  star_flag_list_.clear();
  total_stars_ = reply.totalstars();
  ChallengeStarArgs args;
  for (const StarAwardEntry& award : reply.starawards()) {
    ItemList items = utils::unpackItemList(award.iteminfolist());
    // The dialog gets just the first item of an award, and none when the award is empty.
    args.awardInfoList.push_back({.Star = award.star(),
                                  .Flag = award.flag(),
                                  .item = items.empty() ? std::nullopt : std::optional(items.front())});
    star_flag_list_[award.star()] = award.flag();
  }
  openView(CHALLENGE_STAR_LAYER, std::move(args));
}

void ChallengeProxy::onStarAwardClaim(const StarAwardRsp& reply) {
  // The new flag goes in before calcStarRemind, which reads the whole map; otherwise the award
  // just claimed could keep the reminder lit.
  star_flag_list_[reply.star()] = reply.flag();
  calcStarRemind();
  sendNotification(
      NOTI_CHALLENGE_GET_AWARD,
      {.item_list = utils::unpackItemList(reply.iteminfolist()), .star = reply.star(), .flag = reply.flag()});
}

bool ChallengeProxy::chgRewardFlag(int flag, bool notify) {
  // An unchanged flag notifies nobody, whatever `notify` says.
  if (flag == reward_flag_) return false;
  reward_flag_ = flag;
  if (notify) sendNotification(NOTI_CHALLENG_STAR_REMIND);
  return true;
}

void ChallengeProxy::calcStarRemind() {
  // One claimable award, flag 1, is enough to light the reminder. Unlike chgRewardFlag, this
  // notifies even when the result is the same.
  reward_flag_ = std::ranges::any_of(star_flag_list_, [](const auto& entry) { return entry.second == 1; }) ? 1 : 0;
  sendNotification(NOTI_CHALLENG_STAR_REMIND);
}

// Level chests: a claim updates the level's chest; a look opens the chest dialog.
void ChallengeProxy::onChest(const ChestFetchRsp& reply) {
  ItemList items = utils::unpackItemList(reply.iteminfolist());
  if (reply.flag() != 1) {
    return openView(
        CHALLENGE_CHEST_LAYER,
        {.item_list = std::move(items), .stat = reply.stat(), .mode = reply.mod(), .level = reply.levelid()});
  }
  // Must come before the event below, which moves the items away.
  utils::showGainItemsLayer(items);
  ChallengeOrder& order = reply.mod() == CHALLENGE_TYPE_HARD ? hard_ : easy_;
  for (ChallengeRecord& record : order.challenges) {
    if (record.Level == reply.levelid()) record.ChestStat = reply.stat();
  }
  eventpool().fireEvent(
      EVENT_CHALLAGE_CHEST_INFO,
      {.item_list = std::move(items), .stat = reply.stat(), .mode = reply.mod(), .level = reply.levelid()});
}

// Fights

bool ChallengeProxy::startWar(const ChallengeSlot& slot) {
  if (!slot.config) return false;
  if (retrieveDeckProxy().getCurrDeckList().empty()) {
    floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
    return false;
  }
  const LevelInfoRow& level = *slot.config;
  // Other level types are refused without a text.
  if (level.level_type != LEVEL_NORMAL && level.level_type != LEVEL_WAVES) return false;
  FightParams params = styledParams(level.level_type == LEVEL_WAVES ? MODE_PVE_WAVE : MODE_PVE, BATTLE_PARAM_PVE,
                                    styleOf(level.level_id));
  // Both 0 and -1 mean not yet won, so stories and once-only events are kept until the level has a
  // star.
  const bool first = slot.star <= 0;
  if (!takeLevel(params, level.level_id,
                 {.mode_by_row = false,
                  .stars = true,
                  .stories = first,
                  .keep_once_events = first,
                  .scripted_up_to = HARD_OFFSET})) {
    return false;
  }
  // Copied out because the callback runs after the battle, when the caller's slot may be gone.
  const int mode = level.level_difficulty;
  const int level_id = level.level_id;
  params.fight_end_cb = {*this, [this, mode, level_id](bool win, Fight& fight) {
                           const FightTask* task = fight.fightTask();
                           // A battle without a task object reports one star, since a win with 0
                           // would read as not won.
                           onFightEnd(win, mode, level_id, task ? task->getCompleteCnt() : 1);
                         }};
  params.fight_pause_cb = {*this, [](Fight&) {
                             newbieGuide().doPveFailed();
                             openView(LOADING_SCENE, {CHALLENGE_LAYER.with()});
                           }};
  // Kept as the mode made it, so that again starts it afresh, untouched by this loading.
  BattleLaunch launch{.params = std::move(params), .back = backToMap(), .retry = false};
  // Copied before the move below; the copy holds the callbacks too, so a repeated battle reports
  // its end the same way.
  fight_data_ = launch;
  last_challenge_type_ = mode;
  return launchBattle(std::move(launch));
}

void ChallengeProxy::onFightEnd(bool win, int mode, int level_id, int stars) {
  // The win screen waits for the server's reply to this report; a loss needs no request and opens
  // its screen at once.
  if (win) return requestWinAward(mode, level_id, stars);
  newbieGuide().doPveFailed();
  FightResultArgs args = backToMap().resultArgs();
  args.retry_enabled = false;
  openView(FIGHT_LOSE_LAYER, std::move(args));
}

bool ChallengeProxy::restartLastFight() {
  if (!fight_data_) return false;
  retrieveUIManagerProxy().closeAllLayer();
  // Passed without a move, so the kept launch can be started again any number of times.
  return launchBattle(*fight_data_);
}

}  // namespace tarvo
