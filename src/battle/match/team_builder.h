// Where whole teams and waves stand when they enter the field.
#pragma once

#include <span>
#include <vector>

#include "battle/match/battle_params.h"

namespace tarvo {

// Teams stand in four rows, by attack range. The row counts from 0, the front.
size_t teamRowOf(double attack_range);
// How far from its row's centre the member at `place` (from 0) of `count` stands, across the lane.
double teamRowOffset(int place, int count);

// On the camp's front lines.
void buildArenaTeam(BattleEngine& engine, Camp camp, const CardList& cards);
// Units that are on the field blink back to those lines.
void regroupTeam(BattleEngine& engine, Camp camp, const UnitList& units);

void buildBossTeam(BattleEngine& engine, const NpcDeckData& team);
void buildResourceTeam(BattleEngine& engine, std::span<const LayoutUnit> layout);

// These two place enemies and give the cards of those that came or wait for a freeze to end.

// In rows behind the enemy's forward landing point.
CardList buildDefenceLine(BattleEngine& engine, std::span<const UnitData> line);
// On the grid of three rows of five in front of the enemy's base.
CardList buildTeamByWave(BattleEngine& engine, const PveWaveData& wave);

}  // namespace tarvo
