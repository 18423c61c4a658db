// Ranked matches between the players of one script, and their replays. docs/journeys.md describes the commands.
#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <optional>

#include "battle/match/battle_engine.h"
#include "battle/match/state_hash.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/qualifying/fight_proxy.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {
namespace {

constexpr double LONGEST_MATCH = 600;

// What each name was given first: the tick, the fingerprint and the winner at the decision of a match.
std::map<std::string, FightProxy::Decision, std::less<>>& decisions() {
  static std::map<std::string, FightProxy::Decision, std::less<>> kept;
  return kept;
}

std::string describe(const FightProxy::Decision& decision) {
  const std::string every_tick = decision.every_tick ? fmt::format(", every tick {:016x}", *decision.every_tick) : "";
  return fmt::format("tick {}, hash {:016x}{}, {} won", decision.ticks, decision.hash, every_tick,
                     decision.attacker_won ? "the attacker" : "the defender");
}

// A replay is watched from wherever it was started, so only the battles played from their first tick have a chain.
bool differ(const FightProxy::Decision& one, const FightProxy::Decision& other) {
  const bool chains_differ = one.every_tick && other.every_tick && *one.every_tick != *other.every_tick;
  return one.ticks != other.ticks || one.hash != other.hash || one.attacker_won != other.attacker_won || chains_differ;
}

// The first call of a name keeps where the match stood; every later call of that name, by any player, must find the
// same. Each call prints what it found, for the checks that play many matches.
void compare(std::string_view what, std::string_view name, const FightProxy::Decision& decision) {
  fmt::print("{} {}: {}\n", what, name, describe(decision));
  std::fflush(stdout);
  const auto [kept, first] = decisions().try_emplace(std::string(name), decision);
  const FightProxy::Decision& other = kept->second;
  if (!first && differ(decision, other)) {
    throw StepFailure(fmt::format("the battle differs: {} here, {} before", describe(decision), describe(other)));
  }
}

// Where the replay on the screen was decided.
std::optional<FightProxy::Decision> replayDecided() {
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  if (!fight || !fight->params.battle.replay() || !fight->engine().result()) return std::nullopt;
  const BattleEngine& engine = fight->engine();
  return FightProxy::Decision{.ticks = engine.ticks(), .hash = stateHash(engine), .attacker_won = engine.result()->win};
}

// Waits for the played player's match to be decided.
void sameBattle(Driver& driver, Words words) {
  driver.waitOut([] { return retrieveFightProxy().decision() ? "" : "the match has not been decided"; }, LONGEST_MATCH);
  compare("battle", words[0], *retrieveFightProxy().decision());
}

// Waits for the replay on the screen to be decided.
void sameReplay(Driver& driver, Words words) {
  driver.waitOut([] { return replayDecided() ? "" : "no replay has been decided"; }, LONGEST_MATCH);
  compare("replay", words[0], *replayDecided());
}

const Commands COMMANDS{
    {"same-battle", "NAME", sameBattle},
    {"same-replay", "NAME", sameReplay},
};

}  // namespace
}  // namespace tarvo::drive
