// The modes in which the enemy comes in waves. They announce them by EVENT_WAVE_NEXT and EVENT_WAVE_PASS.
#pragma once

#include <deque>

#include "battle/deck/npc_deck_data.h"
#include "battle/match/mode_rules.h"

namespace tarvo {

// Waves that guard a base. Hitting the base calls the next one early.
class GuardRules : public ModeRules {
 public:
  using ModeRules::ModeRules;

  void initDecks() override;
  void update(double dt) final;
  void onUnitDie(const BattleUnit& unit) final;

 protected:
  // Asked each tick on which the base does not call for help.
  virtual bool nextWaveIsDue(double dt) = 0;
  virtual bool hasWaveLeft() const = 0;
  virtual void sendWave() = 0;
  void watch(const CardList& wave);

  // By card, so that a unit whose deployment a freeze has put off counts too.
  CardList current_wave_alives_;
  double next_wave_delay_ = 2;

 private:
  bool baseIsAttacked(double dt);

  double next_base_attacked_check_time_ = BASE_ATTACKED_CHECK_INTERVAL;
};

// A level's waves, each after the last is wiped out.
class WaveRules final : public GuardRules {
 public:
  using GuardRules::GuardRules;

  void initDecks() override;
  WaveInfo waveInfo() const override;

 private:
  bool nextWaveIsDue(double dt) override;
  bool hasWaveLeft() const override { return !waves_data_.empty(); }
  void sendWave() override;

  std::deque<PveWaveData> waves_data_;
};

// A resource point's defence lines, each after a delay, once at most one defender is left.
class DefenceRules final : public GuardRules {
 public:
  using GuardRules::GuardRules;

  WaveInfo waveInfo() const override;

 private:
  bool nextWaveIsDue(double dt) override;
  bool hasWaveLeft() const override;
  void sendWave() override;
  double lineDelay() const;

  size_t next_line_ = 0;
};

enum FightForeverState : int {
  FIGHT_FOREVER_STOPPED,
  FIGHT_FOREVER_BEGIN,
  FIGHT_FOREVER_IN_WAVE,
  FIGHT_FOREVER_WAITING_SEND,  // the wave is cleared; the survivors are about to regroup
  FIGHT_FOREVER_WAITING_NEXT_WAVE,
};

// The endless mode. It always ends as a victory: what counts is the number of waves passed.
class EndlessRules final : public ModeRules {
 public:
  using ModeRules::ModeRules;

  void initDecks() override;
  void update(double dt) override;
  // Regrouping, the waves left and the grace are the rule's own: a replay runs it to place no wave.
  bool followsReplays() const override { return true; }
  std::optional<BattleResult> battleEndCheck() override;

  // Gives the player's base this skill in place of its last blessing, and casts it.
  void fightforeverBless(int skill_id);
  int currentWaveIndex() const { return current_wave_index_; }  // of the last wave started, from 1
  FightForeverState state() const { return fight_forever_state_; }

 private:
  bool playerIsSpent() const;
  void regroupAfterWave(double dt);
  void sendWaveWhenDue(double dt);

  std::deque<PveWaveData> waves_data_;
  FightForeverState fight_forever_state_ = FIGHT_FOREVER_STOPPED;
  int current_wave_index_ = 0;
  double next_wave_delay_ = 2;
  double fight_forever_next_send_time_ = 0;
  std::optional<double> fight_forever_end_time_check_;  // the grace that a spent player gets
  std::optional<int> fight_forever_last_skill_id_;
};

}  // namespace tarvo
