/*
 * Picks monsters out of NPC decks and configuration rows, skipping empty slots while each wave
 * monster keeps its slot number. Missing rows and waves out of range give an empty wave.
 */
#include "battle/deck/npc_deck_data.h"

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/fight_forever_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/npc_deck_config.h"

namespace tarvo {

std::vector<UnitData> NpcDeckData::getUnitDataList() const {
  std::vector<UnitData> monsters;
  // The map iterates by key, which gives the slot order.
  for (const auto& [slot, card] : npc_list) {
    if (slot != LORD_SLOT) monsters.push_back(card);
  }
  return monsters;
}

PveWaveData PveWaveData::ofLevel(const ConfigReader& config, int level_id, int wave) {
  const auto* level = config.read(LEVEL_INFO_CONFIG, level_id);
  if (!level) logError("pve level {} not exist, check it again!", level_id);
  const auto* deck = level ? config.read(NPC_DECK_CONFIG, level->npc_deck_id) : nullptr;
  if (!deck || wave < 1 || wave > WAVES_PER_LEVEL) return {};

  PveWaveData data;
  // Wave 2 reads columns 5 to 9 and stores them as slots 6 to 10.
  for (int slot = WAVE_SIZE * (wave - 1); slot < WAVE_SIZE * wave; ++slot) {
    if (deck->monster_id[slot] > 0)
      data.npc_list.push_back({slot + 1, deck->monster_id[slot], level->coordinate[slot]});
  }
  return data;
}

PveWaveData PveWaveData::ofFightForever(const FightForeverDataRow& row) {
  PveWaveData data;
  // One row is one wave, so slots run from 1 to 5.
  for (int slot = 0; slot < WAVE_SIZE; ++slot) {
    if (row.monster_id[slot] > 0) data.npc_list.push_back({slot + 1, row.monster_id[slot], row.pos[slot]});
  }
  return data;
}

}  // namespace tarvo
