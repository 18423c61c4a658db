// Plays a battle's script: rows that each wait for a happening, then for a delay, and then take an action. Its clock
// counts only the ticks in which the battle is not frozen. Make it after the story trigger and before the start.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "config/tables/opener_config.h"

namespace tarvo {

class ScriptHost;
class StoryGate;

class ScriptDriver {
 public:
  ScriptDriver(EffectContext& engine, ScriptHost& host, StoryGate& stories, std::vector<OpenerStep> script);

  void exit() { listener_.dropCallbacks(); }

  // Whether the name, with or without "_once", is one that the driver knows: for checking the tables.
  static bool isEvent(std::string_view event);
  static bool isTrigger(std::string_view trigger);

 private:
  // A row being run. Only a `monster_born` row has a unit.
  struct Cue {
    const OpenerStep& row;
    BattleUnit* born = nullptr;
  };
  struct Action {
    void (ScriptDriver::*run)(const Cue&);
    bool ends_later = false;  // it calls onTriggerEnd itself
  };

  // Triggers and timing: script_driver.cpp.
  void listen();
  void onTimePoint(double dt);
  void trigger(std::string_view kind, const std::function<bool(int)>& param_matches, BattleUnit* born = nullptr);
  void trigger(std::string_view kind, int param, BattleUnit* born = nullptr);
  bool hasRow(std::string_view kind, int param) const;
  void execTrigger(const Cue& cue);
  void runRow(const Cue& cue);
  void onTriggerEnd(const OpenerStep& row);
  Callback<> ending(const OpenerStep& row);
  // A tick holds one action; the next free one takes any further.
  void pushDelayFunc(double ticks_ahead, std::function<void()> action);

  // The events: script_actions.cpp.
  static const Action* findAction(std::string_view event);
  void setPower(const Cue& cue);
  void dialog(const Cue& cue);
  void heroHp(const Cue& cue);
  void heroSkill(const Cue& cue);
  void monsterSkill(const Cue& cue);
  void monsterLanding(const Cue& cue);
  void heroLanding(const Cue& cue);
  void heroCard(const Cue& cue);
  void learnHeroSkill(const Cue& cue);
  void learnHeroLanding(const Cue& cue);
  void learnRule(const Cue& cue);
  void learnBase(const Cue& cue);
  void learnMove(const Cue& cue);
  void monsterLeave(const Cue& cue);
  void bossWarn(const Cue& cue);
  void freeCard(const Cue& cue);
  void teamCard(const Cue& cue);
  void heroTipOpen(const Cue& cue);
  void heroTipClose(const Cue& cue);
  void numTip(const Cue& cue);
  void monsterDialog(const Cue& cue);
  void skillShow(const Cue& cue);
  void nothing(const Cue& cue);

  BattleUnit* unitOf(Camp camp, const OpenerStep& row) const;
  BattleUnit* forceUltimate(Camp camp, const OpenerStep& row);
  BattleUnit* land(Camp camp, const OpenerStep& row, size_t slot);
  CardPtr makeCard(int enemy_id) const;
  void giveFreeCard(int enemy_id);
  void freezeAndDim(double seconds);

  EffectContext& engine_;
  ScriptHost& host_;
  StoryGate& stories_;
  const std::vector<OpenerStep> rows_;
  std::vector<const OpenerStep*> time_points_;  // not yet due, last row first
  std::map<int, std::function<void()>> delay_functor_;
  int tick_ = 0;
  double timer_interval_ = 0;
  bool has_landed_ = false;
  Owner listener_;
};

}  // namespace tarvo
