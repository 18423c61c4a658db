// The dialogues of a battle. The fight scene has one trigger, and holds its banner and its result back while that has
// a story on screen.
#pragma once

#include <set>
#include <vector>

#include "base/lifetime.h"
#include "battle/script/script_host.h"
#include "config/tables/level_story_config.h"

namespace tarvo {

class BattleEventPool;

class StoryGate {
 public:
  StoryGate(BattleContext& engine, StoryHost& host);
  virtual ~StoryGate() = default;

  bool hasStory() const { return is_story_; }
  // Runs when the story on screen is over.
  void pushFunc(Callback<> function) { end_funcs_.push_back(std::move(function)); }
  // Shows a story for a script. False, without calling back, when there is no such story.
  virtual bool triggerStory(int number, Callback<> on_closed) { return host_.showStory(number, std::move(on_closed)); }
  void exit() { listener_.dropCallbacks(); }

 protected:
  // As triggerStory, and the scene waits for it.
  bool showAndHold(int number, Callback<> on_closed);

  Owner listener_;

 private:
  void onStoryOver();

  StoryHost& host_;
  std::vector<Callback<>> end_funcs_;
  bool is_story_ = false;
};

// Shows stories on request only.
class OpenerStoryTrigger final : public StoryGate {
 public:
  using StoryGate::StoryGate;

  bool triggerStory(int number, Callback<> on_closed) override { return showAndHold(number, std::move(on_closed)); }
};

// Shows a level's stories at their moments, each once. Of several rows of one type only the first counts.
class StoryTrigger final : public StoryGate {
 public:
  StoryTrigger(BattleContext& engine, StoryHost& host, std::vector<LevelStoryRow> story_list);

 private:
  enum Moment { UNIT_BORN = 1, UNIT_DEAD, UNIT_LOW, BATTLE_BEGUN, BATTLE_WON, BATTLE_LOST };

  void listenFor(BattleEventPool& events, const LevelStoryRow& row);
  void onBattleEnd(bool won);
  // Only if the story is about that unit.
  void showUnitStory(const LevelStoryRow& row, const BattleUnit& unit);
  void showStory(const LevelStoryRow& row);

  std::vector<LevelStoryRow> story_list_;
  std::set<int> story_viewd_;
};

}  // namespace tarvo
