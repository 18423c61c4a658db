// Ranked matches between the players of one script. docs/journeys.md describes the command.
#include <fmt/format.h>

#include <map>

#include "models/qualifying/fight_proxy.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {
namespace {

constexpr double LONGEST_MATCH = 600;

// What each name was given first: the tick, the fingerprint and the winner at the decision of a player's match.
std::map<std::string, FightProxy::Decision, std::less<>>& decisions() {
  static std::map<std::string, FightProxy::Decision, std::less<>> kept;
  return kept;
}

std::string describe(const FightProxy::Decision& decision) {
  return fmt::format("tick {}, hash {:016x}, {} won", decision.ticks, decision.hash,
                     decision.attacker_won ? "the attacker" : "the defender");
}

// Waits for the played player's match to be decided; the first call of a name keeps where it stood, every later call
// of that name, by any player, must find the same.
void sameBattle(Driver& driver, Words words) {
  driver.waitOut([] { return retrieveFightProxy().decision() ? "" : "the match has not been decided"; }, LONGEST_MATCH);
  const FightProxy::Decision decision = *retrieveFightProxy().decision();
  const auto [kept, first] = decisions().try_emplace(words[0], decision);
  const FightProxy::Decision& other = kept->second;
  if (!first &&
      (other.ticks != decision.ticks || other.hash != decision.hash || other.attacker_won != decision.attacker_won)) {
    throw StepFailure(fmt::format("the battle differs: {} here, {} before", describe(decision), describe(other)));
  }
}

const Commands COMMANDS{
    {"same-battle", "NAME", sameBattle},
};

}  // namespace
}  // namespace tarvo::drive
