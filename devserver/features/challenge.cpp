// The star challenge map. Each order (easy, hard) opens its levels one after another: a win is taken for the open level
// or one won before, with one to three stars, the better kept; the first win pays the level's drop, later ones its
// sweep drop. A level's chest is earned with its first win and claimed once; the awards for the star total are claimed
// once each when the total reaches them.
#include "proto/challenge.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/level_info_config.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

using namespace pb::challenge;

constexpr int HARD_OFFSET = 1000;
constexpr int MAX_STARS = 3;
constexpr int CHEST_NOT_EARNED = 0;
constexpr int CHEST_CLAIMABLE = 1;
constexpr int CHEST_CLAIMED = 2;

struct StarAward {
  int stars;
  int drop_id;
};
// The awards for the star total, which the client learns only from here.
constexpr StarAward STAR_AWARDS[] = {{15, 28901},  {30, 28902},  {60, 28903},  {90, 28904},
                                     {150, 28905}, {240, 28906}, {360, 28907}, {480, 28908}};

struct Challenge {
  std::map<int, int> stars;  // by level won
  std::set<int> chests;      // levels whose chest was claimed
  Claims awards;             // by star total

  TARVO_STORED(Challenge, stars, chests, awards)
};

// The levels of an order in level order.
std::vector<const LevelInfoRow*> levelsOf(const Player& player, int mode) {
  std::vector<const LevelInfoRow*> levels;
  for (const LevelInfoRow& row : player.config().rows(LEVEL_INFO_CONFIG)) {
    if (row.level_difficulty == mode && (mode == CHALLENGE_TYPE_HARD) == (row.level_id > HARD_OFFSET)) {
      levels.push_back(&row);
    }
  }
  return levels;
}

int totalStars(const Challenge& challenge) {
  int total = 0;
  for (const auto& [level, stars] : challenge.stars) total += stars;
  return total;
}

int chestStat(const Challenge& challenge, const LevelInfoRow& level) {
  if (level.chest_drop_id <= 0 || !challenge.stars.contains(level.level_id)) return CHEST_NOT_EARNED;
  return challenge.chests.contains(level.level_id) ? CHEST_CLAIMED : CHEST_CLAIMABLE;
}

// The levels won, then the first one not yet won.
void describeOrder(const Player& player, int mode, ChallengeList& list) {
  const Challenge& challenge = player.state<Challenge>();
  for (const LevelInfoRow* level : levelsOf(player, mode)) {
    auto& entry = *list.add_challenges();
    entry.set_level(level->level_id);
    const auto won = challenge.stars.find(level->level_id);
    entry.set_star(won == challenge.stars.end() ? 0 : won->second);
    entry.set_cheststat(chestStat(challenge, *level));
    if (won == challenge.stars.end()) return;
  }
}

// A level of the order that is won or open; refused otherwise.
const LevelInfoRow& playableLevel(const Player& player, int mode, int level_id) {
  const Challenge& challenge = player.state<Challenge>();
  for (const LevelInfoRow* level : levelsOf(player, mode)) {
    if (level->level_id == level_id) return *level;
    if (!challenge.stars.contains(level->level_id)) break;
  }
  throw Refused{ERR_ILLEGAL_REQ};
}

int claimableAwards(const Challenge& challenge) {
  const int total = totalStars(challenge);
  return static_cast<int>(std::ranges::count_if(
      STAR_AWARDS, [&](const StarAward& award) { return total >= award.stars && !challenge.awards.has(award.stars); }));
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  reply.set_totalstars(totalStars(call.state<Challenge>()));
  describeOrder(call, CHALLENGE_TYPE_EASY, *reply.mutable_challengelist_easy());
  describeOrder(call, CHALLENGE_TYPE_HARD, *reply.mutable_challengelist_hard());
}

void starAwardFetch(Call& call, const auto&, AwardFetchRsp& reply) {
  const Challenge& challenge = call.state<Challenge>();
  const int total = totalStars(challenge);
  reply.set_totalstars(total);
  for (const StarAward& award : STAR_AWARDS) {
    auto& entry = *reply.add_starawards();
    entry.set_star(award.stars);
    entry.set_flag(challenge.awards.has(award.stars) ? 2 : total >= award.stars ? 1 : 0);
    *entry.mutable_iteminfolist() = packItems(rollDrop(call, award.drop_id));
  }
}

void firstWin(Call& call, const FisrtWinReq& request, ItemsRsp& reply) {
  require(request.star() >= 1 && request.star() <= MAX_STARS, ERR_ILLEGAL_REQ);
  const LevelInfoRow& level = playableLevel(call, request.mod(), request.level());
  Challenge& challenge = call.state<Challenge>();
  const int claimable = claimableAwards(challenge);
  int& stars = challenge.stars[level.level_id];
  const bool first = stars == 0;
  stars = std::max(stars, request.star());
  if (claimableAwards(challenge) > claimable) {
    pb::remind::RemindMsg remind;
    remind.set_type(REMIND_CHALLENGE_STAR);
    pushRemind(call, remind);
  }
  countTask(call, TASK_TYPE::BATTLE_PVE);
  const int drop = first ? level.drop_id : level.sweep_drop;
  if (drop > 0) *reply.mutable_iteminfolist() = giveDrop(call, drop);
}

void starAward(Call& call, const StarAwardReq& request, StarAwardRsp& reply) {
  const auto award = std::ranges::find(STAR_AWARDS, request.star(), &StarAward::stars);
  require(award != std::end(STAR_AWARDS), ERR_ILLEGAL_REQ);
  Challenge& challenge = call.state<Challenge>();
  challenge.awards.claim(award->stars, totalStars(challenge) >= award->stars);
  reply.set_star(award->stars);
  reply.set_flag(2);
  *reply.mutable_iteminfolist() = giveDrop(call, award->drop_id);
}

void winFetch(Call& call, const WinFetchReq& request, ItemsRsp& reply) {
  const LevelInfoRow& level = playableLevel(call, request.mod(), request.level());
  const int drop = call.state<Challenge>().stars.contains(level.level_id) ? level.sweep_drop : level.drop_id;
  if (drop > 0) *reply.mutable_iteminfolist() = packItems(rollDrop(call, drop));
}

void chestFetch(Call& call, const ChestFetchReq& request, ChestFetchRsp& reply) {
  const LevelInfoRow& level = required(call.config().read(LEVEL_INFO_CONFIG, request.levelid()), ERR_ILLEGAL_REQ);
  require(level.level_difficulty == request.mod() && level.chest_drop_id > 0, ERR_ILLEGAL_REQ);
  Challenge& challenge = call.state<Challenge>();
  reply.set_mod(request.mod());
  reply.set_levelid(level.level_id);
  reply.set_flag(request.flag());
  if (request.flag() == 1) {
    require(chestStat(challenge, level) != CHEST_CLAIMED, ERR_ALREADY_CLAIMED);
    require(chestStat(challenge, level) == CHEST_CLAIMABLE, ERR_NOT_FINISHED);
    challenge.chests.insert(level.level_id);
    *reply.mutable_iteminfolist() = giveDrop(call, level.chest_drop_id);
  } else {
    *reply.mutable_iteminfolist() = packItems(rollDrop(call, level.chest_drop_id));
  }
  reply.set_stat(chestStat(challenge, level));
}

}  // namespace

void describeChallengeTips(const Player& player, pb::remind::RedTips& tips) {
  tips.set_challengestaraward(claimableAwards(player.state<Challenge>()));
}

void installChallenge(DevServer& server) {
  server.on(pb::CSChallengeCmd_Fetch,
            [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSChallengeCmd_StarAwardFetch,
            [](Call& call, const auto& request, auto& reply) { starAwardFetch(call, request, reply); });
  server.on(pb::CSChallengeCmd_FisrtWin, firstWin);
  server.on(pb::CSChallengeCmd_StarAward, starAward);
  server.on(pb::CSChallengeCmd_WinFetch, winFetch);
  server.on(pb::CSChallengeCmd_ChestFetch, chestFetch);
  // "challenge MODE LEVEL STARS": the levels of that order up to this one are won with so many stars.
  server.onGrant("challenge", [](const Player& player, const auto& numbers) {
    Challenge& challenge = player.state<Challenge>();
    for (const LevelInfoRow* level : levelsOf(player, numbers.at(0))) {
      if (level->level_id > numbers.at(1)) break;
      challenge.stars[level->level_id] = std::clamp(numbers.at(2), 1, MAX_STARS);
    }
  });
}

}  // namespace tarvo::devserver
