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
  // The pool hears one handler of this trigger for an event: of several rows of one moment, it refuses all but the
  // first listed, and traces each refusal.
  for (const LevelStoryRow& row : story_list_) listenFor(events, row);
  events.registerEvent(EVENT_WAR_END, listener_, [this](bool won) { onBattleEnd(won); });
}

void StoryTrigger::listenFor(BattleEventPool& events, const LevelStoryRow& row) {
  const LevelStoryRow* told = &row;
  switch (row.type) {
    case UNIT_BORN:
      events.registerEvent(EVENT_UNIT_BORN, listener_, [this, told](BattleUnit& unit) { showUnitStory(*told, unit); });
      break;
    case UNIT_DEAD:
      events.registerEvent(EVENT_UNIT_DEAD, listener_, [this, told](BattleUnit& unit) { showUnitStory(*told, unit); });
      break;
    case UNIT_LOW:
      events.registerEvent(EVENT_UNIT_HP_DOWN, listener_, [this, told](BattleUnit& unit) {
        if (unit.health.hp() * 100 <= LOW_HP_PERCENT * unit.health.limit()) showUnitStory(*told, unit);
      });
      break;
    case BATTLE_BEGUN:
      events.registerEvent(EVENT_WAR_BEGIN, listener_, [this, told] { showStory(*told); });
      break;
    default:
      break;
  }
}

void StoryTrigger::onBattleEnd(bool won) {
  const auto row =
      std::ranges::find(story_list_, static_cast<int>(won ? BATTLE_WON : BATTLE_LOST), &LevelStoryRow::type);
  if (row != story_list_.end()) showStory(*row);
}

void StoryTrigger::showUnitStory(const LevelStoryRow& row, const BattleUnit& unit) {
  if (unit.camp == CAMP_ENEMY && unit.data->id == row.monster_id) showStory(row);
}

void StoryTrigger::showStory(const LevelStoryRow& row) {
  if (hasStory()) return;
  if (story_viewd_.insert(row.story_id).second) showAndHold(row.story_num, {});
}

}  // namespace tarvo
