// Achievements, counted from what the player owns and has done; and the login's snapshot of red dots.
#include "proto/achievement.h"

#include <algorithm>
#include <set>

#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "config/tables/achievement_config.h"
#include "devserver/activities.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"
#include "proto/remind.h"

namespace tarvo::devserver {
namespace {

// Sent to the client as numbers in fetch(), so the order of the names is part of the protocol.
enum Flag { NOT_DONE, CLAIMABLE, CLAIMED };

// The kinds, as the table's sub-types.
enum Kind {
  CASTLE_LEVEL = 1,
  PLAYER_LEVEL = 2,
  HERO_BATTLE_STARS = 3,
  HEROES_OWNED = 4,
  HERO_LEVEL = 5,
  HERO_STAR = 6,
  ARENA_WINS = 7,
  RANKED_WINS = 8,
  ARENA_PLACE = 15,  // the lower, the better
  ACCOUNT_BOUND = 20,
  RANKED_STAGE = 21,
};

struct Achievements {
  std::set<int> claimed;
  std::set<int> reminded;  // claimable ones that a reminder has spoken of

  TARVO_STORED(Achievements, claimed, reminded)
};

// Without a measure this counts the heroes; with one it gives the highest value among them. Three
// heroes of levels 3, 7 and 5 give 3 and 7 respectively, and no heroes give 0.
int heroes(const Player& player, int OwnedCard::*measure = nullptr) {
  int found = 0;
  for (const auto& [id, card] : player.state<Cards>().owned) {
    // The second test also leaves out lairds whose ids would pass the first.
    if (!utils::isHeroIdRange(id) || utils::isLairdIdRange(id)) continue;
    found = measure ? std::max(found, card.*measure) : found + 1;
  }
  return found;
}

// What the goal counts. The modes that are not played here yet count nothing.
int progressOf(const Player& player, const AchievementRow& row) {
  switch (row.sub_type) {
    case CASTLE_LEVEL:
      return buildingLevel(player, BUILDING_CASTLE_ID);
    case PLAYER_LEVEL:
      return levelOf(player);
    case HEROES_OWNED:
      return heroes(player);
    case HERO_LEVEL:
      return heroes(player, &OwnedCard::level);
    case HERO_STAR:
      return heroes(player, &OwnedCard::star);
    case ARENA_WINS:
      return taskCount(player, TASK_TYPE::BATTLE_ARENA);
    case RANKED_WINS:
      return taskCount(player, TASK_TYPE::BATTLE_QUALIFYING);
    case ARENA_PLACE:
      return player.state<Role>().rank;
    case ACCOUNT_BOUND:
      return player.state<Role>().open_id.empty() ? 0 : 1;
    // Kinds without a case, such as HERO_BATTLE_STARS and RANKED_STAGE, end here and stay
    // unreached for any positive goal.
    default:
      return 0;
  }
}

bool reached(int progress, const AchievementRow& row) {
  // A place counts downwards, and 0 means no place yet. With a goal of 100, place 57 reaches it,
  // while 101 and 0 do not.
  if (row.sub_type == ARENA_PLACE) return progress > 0 && progress <= row.param_value;
  return progress >= row.param_value;
}

Flag flagOf(const Player& player, const AchievementRow& row) {
  // Looked up before the progress, so that a claimed achievement stays claimed when its progress
  // falls back, as an arena place can.
  if (player.state<Achievements>().claimed.contains(row.id)) return CLAIMED;
  return reached(progressOf(player, row), row) ? CLAIMABLE : NOT_DONE;
}

// Those that the client would offer: open by level, and after their predecessor.
std::vector<int> claimable(const Player& player) {
  const std::set<int>& claimed = player.state<Achievements>().claimed;
  std::vector<int> ids;
  for (const AchievementRow& row : player.config().rows(ACHIEVEMENT_CONFIG)) {
    // The predecessor must have been claimed, not just reached, so a chain is offered one link at
    // a time.
    if (row.open_lvl > levelOf(player) || (row.pre_id != 0 && !claimed.contains(row.pre_id))) continue;
    if (flagOf(player, row) == CLAIMABLE) ids.push_back(row.id);
  }
  return ids;
}

void fetch(Call& call, const pb::Pad1&, pb::achievement::FetchRsp& reply) {
  for (const AchievementRow& row : call.config().rows(ACHIEVEMENT_CONFIG)) {
    auto& entry = *reply.mutable_achievementinfo()->add_achievements();
    entry.set_id(row.id);
    // The flag ignores the opening level and the predecessor; claim() checks both before it pays
    // out.
    entry.set_doneflag(flagOf(call, row));
    entry.set_totaltimes(row.param_value);
    entry.set_hadtimes(progressOf(call, row));
  }
}

void claim(Call& call, const pb::achievement::DoneReq& request, pb::achievement::DoneRsp& reply) {
  const AchievementRow& row = required(call.config().read(ACHIEVEMENT_CONFIG, request.id()));
  std::set<int>& claimed = call.state<Achievements>().claimed;
  const Flag flag = flagOf(call, row);
  require(flag == CLAIMABLE, flag == CLAIMED ? ERR_ALREADY_CLAIMED : ERR_NOT_FINISHED);
  require(levelOf(call) >= row.open_lvl, ERR_LEVEL_NOT_ENOUGH);
  require(row.pre_id == 0 || claimed.contains(row.pre_id), ERR_NOT_FINISHED);
  // Recorded before noteProgress() runs, because a successor counts as claimable only once its
  // predecessor is in this set.
  claimed.insert(row.id);
  reply.set_id(row.id);
  *reply.mutable_list() = giveDrop(call, row.drop_id);
  noteProgress(call);  // the next link may be reached already
}

}  // namespace

// Besides filling in the count, this marks the same achievements as reminded, so that
// remindAchievements() does not announce again what the login's snapshot has already shown.
void describeAchievementTips(const Player& player, pb::remind::RedTips& tips) {
  const std::vector<int> ids = claimable(player);
  tips.set_achievementdonenum(static_cast<int>(ids.size()));
  player.state<Achievements>().reminded = {ids.begin(), ids.end()};
}

// Gathers the tips of every part into one message, so the client gets a single reminder at login
// instead of one for each part.
void pushLoginSnapshot(const Player& player) {
  pb::remind::RemindMsg remind;
  remind.set_type(REMIND_RED_TIPS);
  pb::remind::RedTips& tips = *remind.mutable_redtipsarg();
  describeTaskTips(player, tips);
  describeAchievementTips(player, tips);
  describeActivityTips(player, tips);
  describeTempleTips(player, tips);
  describeChallengeTips(player, tips);
  for (const int card : player.state<Cards>().unseen) tips.add_newcards(card);
  pushRemind(player, remind);
}

// Pushes a reminder only when something claimable was not in the last set, so calling it
// repeatedly without a change sends nothing.
void remindAchievements(const Player& player) {
  const std::vector<int> ids = claimable(player);
  std::set<int>& reminded = player.state<Achievements>().reminded;
  const bool fresh = std::ranges::any_of(ids, [&reminded](int id) { return !reminded.contains(id); });
  // Replaced rather than added to, and before the early return: an achievement that stops being
  // claimable drops out, and is announced again if it comes back.
  reminded = {ids.begin(), ids.end()};
  if (!fresh) return;
  pushRemind(player, REMIND_ACHIEVEMENT);
}

void installAchievement(DevServer& server) {
  server.on(pb::CSAchievementCmd_Fetch, fetch);
  server.on(pb::CSAchievementCmd_Done, claim);
  // Right after the login's reply, before the first fetches; a link that no role has logged in on hears nothing.
  server.onSignIn(GAME_NAME, [](const Player& player) {
    if (hasRole(player)) pushLoginSnapshot(player);
  });
}

}  // namespace tarvo::devserver
