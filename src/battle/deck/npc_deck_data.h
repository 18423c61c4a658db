// The computer's line-ups: an NPC deck by slot, and the waves that come out of one.
#pragma once

#include <map>
#include <vector>

#include "battle/unit/unit_data.h"

namespace tarvo {

class ConfigReader;
struct FightForeverDataRow;

struct NpcDeckData {
  static constexpr int LORD_SLOT = 0;

  int deck_id = 0;
  std::map<int, UnitData> npc_list = {};  // the lord, then monsters in slots 1 to 20, with gaps

  // The monsters, in slot order.
  std::vector<UnitData> getUnitDataList() const;
};

// At most five monsters on the spawn grid.
struct PveWaveData {
  static constexpr int WAVE_SIZE = 5;
  static constexpr int WAVES_PER_LEVEL = 4;

  struct Monster {
    int index;  // its slot, from 1
    int id;     // in the enemy table
    int pos;    // its cell, 1 to 15: three rows of five
  };

  // `wave` counts from 1. Empty when the level has no such wave.
  static PveWaveData ofLevel(const ConfigReader& config, int level_id, int wave);
  static PveWaveData ofFightForever(const FightForeverDataRow& row);

  std::vector<Monster> npc_list;
};

}  // namespace tarvo
