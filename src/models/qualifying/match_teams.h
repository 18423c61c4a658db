// Both sides of a made match, as every client builds them alike from the one reply: the same cards in the same order,
// the same seed, and the robot's deck where the defender is one.
#pragma once

#include <optional>

#include "base/result.h"
#include "battle/match/battle_params.h"

namespace TarvoProto::qualifying {
class MatchRsp;
}

namespace tarvo {

class ConfigReader;

// The kinds of made match.
enum class MatchType : int { RANKED = 0, DUEL = 1, CARD_DRAFTING = 2 };

// A defender of this uid or below is a robot that the attacker's client plays.
inline constexpr std::int64_t HIGHEST_ROBOT_UID = 1000;

struct MatchTeams {
  MatchType type = MatchType::RANKED;
  std::int64_t seed = 0;
  CampSetup attack;
  CampSetup defend;
  PlayerDesc attack_desc;
  PlayerDesc defend_desc;
  bool is_mirror = false;  // the local player defends
  bool is_robot = false;
  int min_stage = 1;
  int max_stage = 1;
  std::optional<int> local_stage;  // when the local player is one of the sides
};

// Cards that the tables lack are left out. `local_uid` tells which side is the player's.
MatchTeams buildTeams(const ConfigReader& config, const TarvoProto::qualifying::MatchRsp& made, std::int64_t local_uid);

// The robot's cards: its lord, then its monsters in slot order, each at the stage's level (magic at most at its row's).
CampSetup makeRobotDeck(const ConfigReader& config, int robot_id, int stage);

// The battle of a made match: the arena's map of the style that the higher stage calls for, both sides, the seed.
BattleParams matchBattle(const MatchTeams& teams);

}  // namespace tarvo
