// A battle record: the seed, both sides, and the operations stamped with their tick. That is enough to play the battle
// again. Everything in it is in the attacker's frame; `view` only tells from which side it is watched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/deck/camp_setup.h"

namespace tarvo {

// A blessing is the endless mode's own: the player chose it while the battle waited.
enum RecordOp : int { RECORD_OP_ADD_UNIT = 1, RECORD_OP_QTE = 2, RECORD_OP_BLESS = 3 };

// A unit placed, a manual skill cast or a blessing. The same form travels through the fight server.
struct RecordOpData {
  RecordOp op = RECORD_OP_ADD_UNIT;
  Camp camp = CAMP_PLAYER;
  int ticks = 0;
  UnitBasicData unit_basic_data = {};  // the card, or the caster's
  Vec2 pos = {};
  Direction born_dir = UP_RIGHT;
  int entity_id = 0;     // of the caster, or of a ranked match's lord
  int skill_id = 0;      // of the cast or of the blessing
  bool by_hand = false;  // the card was dropped by a player, so the lord throws it
};

struct MapResources {
  std::string bg_res;
  std::string bg_type;
  std::string bg_tmx;
  std::string sky_res;
  std::string ground_res;

  bool operator==(const MapResources&) const = default;
};

// A player as replays show them.
struct PlayerDesc {
  std::int64_t uid = 0;
  std::string nick = {};
  std::string icon = {};  // head art
  int image = 0;          // head frame
  int level = 0;
  // Known in ranked matches only.
  int score = 0;
  int uiRankStage = 0;
  int playerLv = 0;
  int RoleID = 0;
  int laird_id = 0;

  bool operator==(const PlayerDesc&) const = default;
};

struct RecordSide {
  PlayerDesc desc = {};
  std::vector<UnitBasicData> deck = {};  // in dealing order; in the arena, the team
  std::optional<UnitBasicData> lord_basic_data = {};
  std::vector<LordInfo> lords_info = {};
  std::vector<TreasureInfo> treasure_list = {};
};

struct RecordData {
  int record_id = 0;
  std::int64_t random_seed = 0;
  BattleMode mode = MODE_PVE;
  MapResources map = {};
  ViewSide view = VIEW_ATTACK;                // of the client that recorded it: `robot_pk_type` speaks from that side
  std::optional<ViewSide> watched_from = {};  // when a replay is shown from the other side; not stored
  int min_stage = 0;
  int start_wave = 1;  // MODE_FIGHT_FOREVER: the first wave fought
  std::optional<RobotMode> robot_pk_type = {};
  PerCamp<RecordSide> sides = {};
  std::vector<RecordOpData> op_list = {};
  int total_ticks = 0;  // 0 while the record is open: its replay runs until the battle decides itself

  ViewSide watchedView() const { return watched_from.value_or(view); }
  const RecordSide& viewingSide() const { return sides[watchedView() == VIEW_DEFEND ? CAMP_ENEMY : CAMP_PLAYER]; }
  const RecordSide& otherSide() const { return sides[watchedView() == VIEW_DEFEND ? CAMP_PLAYER : CAMP_ENEMY]; }
  // The defender watches from their own side; for anyone else the recorded view stays.
  void setViewByUID(std::int64_t uid);
  void stopRecord(int ticks) { total_ticks = ticks + 1; }
  // A mode names the players as it knows them; without `player`, the recording player's stays.
  void setDesc(PlayerDesc enemy, std::optional<PlayerDesc> player = std::nullopt);

  // A camp's stored deck or, in a record that stores none, every unit that it placed, lord included.
  std::vector<UnitData> makeDeck(const ConfigReader& config, Camp camp) const;
  CampSetup makeSetup(const ConfigReader& config, Camp camp) const;
  // The viewing side's deck, then the other's.
  std::pair<std::vector<UnitData>, std::vector<UnitData>> makeDecks(const ConfigReader& config) const;
};

// The records of one best-of-three.
struct RecordSetData {
  PlayerDesc player_desc = {};
  PlayerDesc enemy_desc = {};
  std::vector<RecordData> data_set = {};

  // For playing the set back: the defender of its first match becomes the "player".
  void setViewByUID(std::int64_t uid);
};

}  // namespace tarvo
