// The unions' raid: an officer opens a chapter of bosses for the week, members fight its first standing boss one at a
// time within their attempts, each report only lowering what the boss has left, and the chapter ends with its last
// boss.
#include <algorithm>

#include "base/calendar.h"
#include "base/strings.h"
#include "config/constants.h"
#include "config/game_codes.h"
#include "config/tables/buy_union_challenge_num_config.h"
#include "config/tables/union_challenge_boss_config.h"
#include "config/tables/union_challenge_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/feature.h"
#include "devserver/features/union_records.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"
#include "proto/lm.h"

namespace tarvo::devserver {
namespace {

using namespace pb::lm;

// Runs the raid from the LmRaid kept in the union's record. Opening a chapter replaces that
// record, starting a fight spends an attempt and locks the boss to one member, and the report
// stores the remaining health, releases the lock and gives the drops. Whether a chapter runs is
// worked out from its opening time on each request, so no timer closes it. Bosses fall in the
// order of the chapter's row, and the last one closes the chapter.
constexpr int PARAM_RAID_DAYS = 248;
constexpr int PARAM_RAID_FREE = 249;
constexpr int RAID_PLACES_FULL = 10000;
constexpr std::int64_t RAID_LOCK_SECONDS = 360;
constexpr int RAID_MOST_DAMAGE = 100000000;

// The opening day counts as the first, whatever the hour. The offset is added to round down to
// local midnight and then taken off again: with an offset of 28800, an opening at 100000 rounds to
// 57600, and 7 days end it at 662400. A setting below 1 still gives one day.
std::int64_t raidEnds(const Player& player, const LmRaid& raid) {
  const std::int64_t midnight =
      (raid.open_time + DevServer::TIME_ZONE) / SECONDS_PER_DAY * SECONDS_PER_DAY - DevServer::TIME_ZONE;
  return midnight + std::int64_t{std::max(player.config().param(PARAM_RAID_DAYS), 1)} * SECONDS_PER_DAY;
}

// The chapter runs until its week is over or its last boss falls.
bool raidRunning(const Player& player, const LmRaid& raid) {
  // The end itself is excluded. An expired chapter keeps its number in open_chapter, so testing
  // that field alone does not tell whether the raid runs.
  return raid.open_chapter > 0 && player.now() < raidEnds(player, raid);
}

// The first boss of the open chapter that still stands.
int currentRaidLevel(const Player& player, LmRaid& raid) {
  // A result of 0 means that the chapter has no row or that no boss is left standing; raidsEnd
  // relies on the second to close the chapter.
  const UnionChallengeRow* row = player.config().read(UNION_CHALLENGE_CONFIG, raid.open_chapter);
  if (!row) return 0;
  for (const int level_id : row->boss_level_id) {
    // Indexing creates an entry for a boss not met yet, with passed false, which is why the raid
    // cannot be const here. Ids of 0 or less in the row are skipped.
    if (level_id > 0 && !raid.levels[level_id].passed) return level_id;
  }
  return 0;
}

void raidsFetch(const Player& player, lmraidsfetchrsp& reply) {
  LmRaid& raid = requireOwn(player).raid;
  RaidInfo& info = *reply.mutable_info();
  info.set_maxchapter(raid.max_chapter);
  if (raidRunning(player, raid)) info.set_openchapter(raid.open_chapter);
  // Damage is sent even when no chapter runs, since it stays in the record until the next opening.
  // The bosses' states below are sent only during a running chapter.
  for (const auto& [uid, levels] : raid.damages) {
    RaidPlayerDamage& out = *info.add_damageinfo();
    out.set_uid(uid);
    for (const auto& [level_id, damage] : levels) {
      RaidLevelDamage& entry = *out.add_damages();
      entry.set_levelid(level_id);
      entry.set_damage(damage);
    }
  }
  if (!raidRunning(player, raid)) return;
  for (const auto& [level_id, level] : raid.levels) {
    RaidLevel& out = *info.add_levelinfo();
    out.set_levelid(level_id);
    for (const auto& [place, remain] : level.remains) {
      RaidMonster& monster = *out.add_monsterinfo();
      monster.set_pos(place);
      monster.set_remain(remain);
    }
    // The same limit as in raidsStart: at 360 seconds the lock still holds, at 361 another member
    // may start. An outdated lock is shown as free though fighting is still set.
    const bool locked = level.fighting != 0 && player.now() - level.fight_time <= RAID_LOCK_SECONDS;
    out.set_state(level.passed ? 2 : locked ? 1 : 0);
    out.set_fighttime(level.fight_time);
    out.set_fightinguid(locked ? level.fighting : 0);
  }
}

void raidsOpen(const Player& player, int chapter) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  LmRaid& raid = lm.raid;
  require(!raidRunning(player, raid), ERR_ILLEGAL_REQ);
  require(player.config().read(UNION_CHALLENGE_CONFIG, chapter) != nullptr, ERR_ILLEGAL_REQ);
  // Chapter 1 can always be chosen, and otherwise any up to one past the highest cleared: with 2
  // cleared, chapter 3 may open but 4 may not.
  require(chapter == 1 || chapter <= raid.max_chapter + 1, ERR_ILLEGAL_REQ);
  // Replacing the whole record clears the levels, damage, attempts and purchases of the previous
  // chapter. Only max_chapter is carried over, and it is read before the assignment overwrites it.
  raid = LmRaid{.open_chapter = chapter, .max_chapter = raid.max_chapter, .open_time = player.now()};
}

void raidsStart(const Player& player, int level_id, lmraidsstartfightrsp& reply) {
  LmRaid& raid = requireOwn(player).raid;
  require(raidRunning(player, raid), ERR_ACTIVITY_NOT_OPEN);
  require(level_id == currentRaidLevel(player, raid), ERR_ILLEGAL_REQ);
  LmRaidLevel& level = raid.levels[level_id];
  // The member who holds the lock may start again without waiting, but that spends another
  // attempt.
  require(level.fighting == 0 || level.fighting == player.uid() || player.now() - level.fight_time > RAID_LOCK_SECONDS,
          ERR_TOO_FREQUENT);
  int& fights = raid.fights[player.uid()];
  require(fights < player.config().param(PARAM_RAID_FREE) + raid.bought[player.uid()], ERR_TIMES_LIMIT);
  // The attempt is spent at the start, not at the report, so an abandoned fight is not given back.
  ++fights;
  level.fighting = player.uid();
  level.fight_time = player.now();
  reply.mutable_info()->set_levelid(level_id);
}

// A report may only lower each place's health; the boss falls when every place is down.
void raidsEnd(const Player& player, const lmraidsendfightreq& request, lmraidsendfightrsp& reply) {
  LmRaid& raid = requireOwn(player).raid;
  const int level_id = request.info().levelid();
  LmRaidLevel& level = raid.levels[level_id];
  // Only the member who started the fight may report it. The lock's age is not checked, so a slow
  // fight still counts if nobody else has taken the boss over.
  require(level.fighting == player.uid(), ERR_ILLEGAL_REQ);
  require(request.damage() >= 0 && request.damage() <= RAID_MOST_DAMAGE, ERR_ILLEGAL_REQ);
  for (const RaidMonster& monster : request.info().monsterinfo()) {
    const auto stored = level.remains.find(monster.pos());
    // A place without an entry has never been reported, so it counts as full. With 6000 stored, a
    // report of 7500 leaves 6000, 4000 is kept, and a negative number becomes 0. Places left out
    // of the report keep their health.
    const int before = stored == level.remains.end() ? RAID_PLACES_FULL : stored->second;
    level.remains[monster.pos()] = std::clamp(monster.remain(), 0, before);
  }
  // Releasing the lock lets the next member in and makes a repeat of the same report fail the
  // check above.
  level.fighting = 0;
  raid.damages[player.uid()][level_id] += request.damage();
  const UnionChallengeBossRow& boss = required(player.config().read(UNION_CHALLENGE_BOSS_CONFIG, level_id));
  Items rewards = rollDrop(player, boss.battle_drop);
  if (request.info().state() == 2) {
    level.passed = true;
    const Items kill = rollDrop(player, boss.kill_drop);
    rewards.insert(rewards.end(), kill.begin(), kill.end());
    // passed must be set before this call, or the boss just beaten would be found again and the
    // chapter would not close.
    if (currentRaidLevel(player, raid) == 0) {
      // Clearing an earlier chapter again does not lower the record: with 3 reached, finishing
      // chapter 1 leaves 3.
      raid.max_chapter = std::max(raid.max_chapter, raid.open_chapter);
      raid.open_chapter = 0;
    }
  }
  *reply.mutable_list() = give(player, rewards);
}

void raidsBuy(const Player& player) {
  LmRaid& raid = requireOwn(player).raid;
  require(raidRunning(player, raid), ERR_ACTIVITY_NOT_OPEN);
  int& bought = raid.bought[player.uid()];
  // Two limits apply, the VIP allowance and the price table, whose row bought + 1 must exist.
  // Purchases belong to the chapter and start from 0 when another opens.
  require(bought < vipAllows(player, &VipInfoRow::union_challenge_num), ERR_TIMES_LIMIT);
  const auto& price = required(player.config().read(BUY_UNION_CHALLENGE_NUM_CONFIG, bought + 1), ERR_TIMES_LIMIT);
  pay(player, ITEM_ID_DIAMOND, price.diamond);
  ++bought;
}

// "raid damage AMOUNT": the acting player has dealt that much to the open chapter's first standing boss, as a fight's
// report would add it, for a test of the rankings.
void control(DevServer& server, const DevServer::Words& words) {
  const auto amount = words.size() == 2 && words[0] == "damage" ? parseNumber<int>(words[1]) : std::nullopt;
  if (!amount || *amount < 0 || *amount > RAID_MOST_DAMAGE) throw std::invalid_argument("raid damage AMOUNT");
  server.actForControl([amount = *amount](const Player& player) {
    LmRaid& raid = requireOwn(player).raid;
    const int level_id = raidRunning(player, raid) ? currentRaidLevel(player, raid) : 0;
    require(level_id > 0, ERR_ACTIVITY_NOT_OPEN);
    // Only the damage table changes: the boss's health, the lock and the attempts stay as they
    // were, and no drop is given.
    raid.damages[player.uid()][level_id] += amount;
  });
}

}  // namespace

void describeRaidBase(const Player& player, LmRecord& lm, lmInfoRsp& reply) {
  const LmRaid& raid = lm.raid;
  if (!raidRunning(player, raid)) return;
  reply.set_raidsopentime(raid.open_time);
  // Looked up with find because the raid is const here; a member who has not fought or bought
  // reads as 0 without gaining an entry.
  const auto fights = raid.fights.find(player.uid());
  const auto bought = raid.bought.find(player.uid());
  reply.set_fighttimes(fights == raid.fights.end() ? 0 : fights->second);
  reply.set_boughttimes(bought == raid.bought.end() ? 0 : bought->second);
}

void installUnionRaid(DevServer& server) {
  server.on(pb::CSLmCmd_LmRaidsFetch, [](Call& call, const auto&, lmraidsfetchrsp& reply) { raidsFetch(call, reply); });
  server.on(pb::CSLmCmd_LmRaidsOpen,
            [](Call& call, const lmraidsopenreq& request, auto&) { raidsOpen(call, request.chapter()); });
  server.on(pb::CSLmCmd_LmRaidsStartFight,
            [](Call& call, const lmraidsstartfightreq& request, lmraidsstartfightrsp& reply) {
              raidsStart(call, request.levelid(), reply);
            });
  server.on(pb::CSLmCmd_LmRaidsEndFight, [](Call& call, const lmraidsendfightreq& request, lmraidsendfightrsp& reply) {
    raidsEnd(call, request, reply);
  });
  server.on(pb::CSLmCmd_LmRaidsBuyTimes, [](Call& call, const auto&, auto&) { raidsBuy(call); });
  // The handler keeps a reference to the server, so the server must outlive it.
  server.onControl("raid", [&server](DevServer::Words words) { control(server, words); });
}

}  // namespace tarvo::devserver
