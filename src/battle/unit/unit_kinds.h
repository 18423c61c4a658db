// The kinds of unit that differ from a plain fighter. `createUnit` chooses among them.
#pragma once

#include "base/lifetime.h"
#include "battle/unit/battle_unit.h"

namespace tarvo {

// Never walks, and holds the `building` effect for good.
class BuildingUnit : public BattleUnit {
 public:
  using BattleUnit::BattleUnit;

  void initialize(bool reborn) override;
};

using TowerUnit = BuildingUnit;

// Turns to its target and, while it waits, sweeps its aim from side to side. Its `std_degree` is a screen angle.
class TowerUnitDirection16 final : public BuildingUnit {
 public:
  using BuildingUnit::BuildingUnit;

  void initialize(bool reborn) override;
  void checkDirection(double dt) override;
  void checkTargetDirection(const BattleUnit* other = nullptr, bool force = false) override;

  // Its aim in sixteenths of a turn, anticlockwise from the right. Clips are named for the nearest of the eight
  // facings.
  int facingStep() const;
  bool relaxing() const { return relaxing_; }

 private:
  void startRelax();
  void aim(double screen_degrees);

  double relax_turn_speed_ = 0;  // degrees a second
  double relax_elapsed_ = 0;
  double relax_cd_remaining_ = 0;
  bool relaxing_ = false;
};

// A player's base, who throws the cards that are played from the hand.
class LordUnit final : public BuildingUnit {
 public:
  using BuildingUnit::BuildingUnit;

  void initialize(bool reborn) override;
  void onRemoved() override;
  void dieAction(std::string_view effect = {}) override;

 private:
  void playCard(BattleUnit& played);

  Owner handlers_;
};

// Tells its camp's deploy area while it is being attacked, which the robot player watches for.
class AlarmedBuilding : public BuildingUnit {
 public:
  using BuildingUnit::BuildingUnit;

  void initialize(bool reborn) override;
  void update(double dt) override;
  void hurt(bool electric) override;

 private:
  double attacked_time_ = 0;
};

// The base of a camp without a lord.
class CrystalUnit final : public AlarmedBuilding {
 public:
  CrystalUnit(UnitContext& engine, const Deployment& deployment);

  void hurt(bool electric) override;
};

// Shows its state by parts of its puppet, and counts as dead only once it has collapsed.
class BarrackUnit final : public AlarmedBuilding {
 public:
  using AlarmedBuilding::AlarmedBuilding;

  void hurt(bool electric) override;
  void idle() override;
  void dieAction(std::string_view effect = {}) override;
  void onActionFinished() override;

 private:
  void showOnly(std::string_view part) const;
};

// What a magic card becomes. It "dies" at the end of its deploy time, and its spell is the skill that answers that.
// It has no agent and no mind, and is in no alive list. A spell that is cast at once leaves the unit in place, so
// that its skills' timers keep running.
class MagicUnit final : public BattleUnit {
 public:
  using BattleUnit::BattleUnit;

  void initialize(bool reborn) override;
  void update(double dt) override;
  void unitCome() override;
  void idle() override {}
  void die(BattleUnit* by = nullptr, bool silent = false) override;
  void onActionFinished() override;
};

// Gains no energy while its overload skill runs.
class RobotUnit final : public BattleUnit {
 public:
  using BattleUnit::BattleUnit;

  void addEnergy(double amount, bool popup = false) override;
};

}  // namespace tarvo
