// Battles without a login.
#include <algorithm>
#include <map>

#include "battle/core/unit_registry.h"
#include "models/fight/battle_proxy.h"
#include "tools/drive/driver.h"
#include "views/fight/sample_fights.h"

namespace tarvo::drive {
namespace {

const std::map<std::string, BattleMode, std::less<>> MODES{
    {"pve", MODE_PVE},   {"arena", MODE_ARENA},          {"boss", MODE_BOSS},
    {"wave", MODE_PVE_WAVE}, {"defence", MODE_NEW_RESOURCE}, {"match", MODE_REALTIME}};

int wholeNumberIn(const std::string& word) { return static_cast<int>(numberIn(word)); }

bool has(Words words, std::string_view word) { return std::ranges::find(words, word) != words.end(); }

// The numbers that follow the word.
std::vector<int> numbersAfter(Words words, std::string_view word) {
  std::vector<int> numbers;
  auto next = std::ranges::find(words, word);
  if (next == words.end()) return numbers;
  while (++next != words.end() && std::isdigit(next->front())) numbers.push_back(wholeNumberIn(*next));
  return numbers;
}

void openFight(Driver& driver, Words words) {
  const auto mode = MODES.find(words.empty() ? "" : words[0]);
  if (mode == MODES.end()) throw StepFailure("the modes are pve, arena, boss, wave, defence and match");
  driver.waitForApp();
  const std::vector<int> level = numbersAfter(words, "level");
  FightParams params = fight::sampleFightParams(mode->second, numbersAfter(words, "cards"), level.empty() ? 10 : level[0]);
  if (has(words, "robots")) params.battle.robot_pk_type = ROBOT_MODE_PK;
  params.battle.is_mirror = has(words, "mirror");
  const FightRoute& scene = mode->second == MODE_BOSS ? BOSS_FIGHT_SCENE : NORMAL_FIGHT_SCENE;
  openView(scene, {retrieveBattleProxy().loadFight(std::move(params))});
  driver.stepFrame();
}

const Commands COMMANDS{{"fight", "WORDS...", openFight}};

}  // namespace
}  // namespace tarvo::drive
