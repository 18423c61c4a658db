// What the endless battle's panel shows and when it offers a blessing, apart from the scene.
#pragma once

#include <string>

#include "battle/core/battle_define.h"

namespace tarvo::forever_fight {

// At the start of a wave: after every fifth wave passed, when another wave follows, but never at the battle's first.
constexpr bool offersBlessing(bool first_wave_of_battle, int passed_waves, bool next_wave_exists) {
  return !first_wave_of_battle && next_wave_exists && passed_waves % FIGHT_FOREVER_BUFF_WAVE_CYCLE == 0;
}

// The mark of the wave fought among the five of its stretch, from 1; the marks before it are lit.
constexpr int waveMarkPlace(int wave) {
  const int place = wave % FIGHT_FOREVER_BUFF_WAVE_CYCLE;
  return place == 0 ? FIGHT_FOREVER_BUFF_WAVE_CYCLE : place;
}

// The waves passed, which the rewards go by; nothing before the first.
inline std::string rewardLevelText(int passed_waves) {
  return passed_waves > 0 ? "Lv." + std::to_string(passed_waves) : "";
}

}  // namespace tarvo::forever_fight
