#include "battle/script/story_trigger.h"

#include <algorithm>
#include <utility>

#include "battle/core/battle_context.h"
#include "battle/core/battle_events.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"

namespace tarvo {
namespace {

constexpr double LOW_HP_PERCENT = 30;

}  // namespace

StoryGate::StoryGate(BattleContext& engine, StoryHost& host) : host_(host) {
  engine.events().registerEvent(EVENT_STORY_OVER, listener_, [this] { onStoryOver(); });
}

bool StoryGate::showAndHold(int number, Callback<> on_closed) {
  // A missing story is never over, so nothing may wait for it.
  if (!host_.showStory(number, std::move(on_closed))) return false;
  is_story_ = true;
  return true;
}

void StoryGate::onStoryOver() {
  is_story_ = false;
  // A callback may close the scene, and this trigger with it.
  for (const Callback<>& function : std::exchange(end_funcs_, {})) function();
}

StoryTrigger::StoryTrigger(BattleContext& engine, StoryHost& host, std::vector<LevelStoryRow> story_list)
    : StoryGate(engine, host), story_list_(std::move(story_list)) {
  BattleEventPool& events = engine.events();
  events.registerEvent(EVENT_UNIT_BORN, listener_, [this](BattleUnit& unit) { showStory(UNIT_BORN, &unit); });
  events.registerEvent(EVENT_UNIT_DEAD, listener_, [this](BattleUnit& unit) { showStory(UNIT_DEAD, &unit); });
  events.registerEvent(EVENT_UNIT_HP_DOWN, listener_, [this](BattleUnit& unit) {
    if (unit.health.hp() * 100 <= LOW_HP_PERCENT * unit.health.limit()) showStory(UNIT_LOW, &unit);
  });
  events.registerEvent(EVENT_WAR_BEGIN, listener_, [this] { showStory(BATTLE_BEGUN); });
  events.registerEvent(EVENT_WAR_END, listener_, [this](bool won) { showStory(won ? BATTLE_WON : BATTLE_LOST); });
}

void StoryTrigger::showStory(Moment moment, const BattleUnit* unit) {
  const auto row = std::ranges::find(story_list_, static_cast<int>(moment), &LevelStoryRow::type);
  if (row == story_list_.end() || hasStory()) return;
  if (unit && (unit->camp != CAMP_ENEMY || unit->data->id != row->monster_id)) return;
  if (story_viewd_.insert(row->story_id).second) showAndHold(row->story_num, {});
}

}  // namespace tarvo
