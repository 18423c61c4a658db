// The physics layer's neighbour queries answer from a camp index that follows the units as they walk, blink, change
// camp, die and grow: they must find exactly what a walk over every agent finds.
#include <gmock/gmock.h>

#include <set>

#include "battle/physics/physics_layer.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

using Found = std::set<std::pair<int, double>>;  // rvo index, squared distance

// What the simulator's own walk over every agent gives, less the agents of other camps.
Found walked(const PhysicsLayer& physics, const BattleUnit& from, double range, Camp camp) {
  Found found;
  physics.simulator().forEachAgentInRange(from.rvo_index, range, [&](AgentDistance near) {
    const BattleUnit* unit = physics.getFromRvoTable(near.rvo_index);
    if (unit && (camp == CAMP_BOTH || unit->camp == camp)) found.insert({near.rvo_index, near.dis_sq});
  });
  return found;
}

Found indexed(const PhysicsLayer& physics, const BattleUnit& from, double range, Camp camp) {
  Found found;
  physics.forEachNeighbor(from.rvo_index, range, camp, [&](const Neighbor& near) {
    EXPECT_TRUE(found.insert({near.rvo_index, near.dis_sq}).second) << "met twice";
  });
  return found;
}

// Everything that lies within the range and nearer than what the visit last cared for: of `camp`, or with `others`,
// of every camp but that one.
Found sweptOutwards(const PhysicsLayer& physics, const BattleUnit& from, double range, Camp camp, double cared,
                    bool others = false) {
  Found found;
  const auto visit = [&](const Neighbor& near) {
    if (near.dis_sq <= cared) {
      EXPECT_TRUE(found.insert({near.rvo_index, near.dis_sq}).second) << "met twice";
    }
    return cared;
  };
  if (others) {
    physics.forEachOtherNeighborOutwards(from.rvo_index, range, camp, visit);
  } else {
    physics.forEachNeighborOutwards(from.rvo_index, range, camp, visit);
  }
  return found;
}

Found without(Found all, const Found& left_out) {
  for (const auto& one : left_out) all.erase(one);
  return all;
}

Found nearerThan(const Found& all, double cared) {
  Found found;
  for (const auto& one : all) {
    if (one.second <= cared) found.insert(one);
  }
  return found;
}

TEST(Neighbours, TheIndexFindsWhatAWalkFindsAsUnitsMoveBlinkChangeCampAndDie) {
  TestBattle battle;
  std::vector<BattleUnit*> units;
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 5; ++column) {
      const Camp camp = (row + column) % 2 ? CAMP_PLAYER : CAMP_ENEMY;
      units.push_back(&battle.addUnit(camp, {column * 70.0 - 140, row * 45.0 - 110}, {.fights = true}));
    }
  }
  PhysicsLayer& physics = battle.engine().physics();
  const auto expectAgreement = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const BattleUnit* unit : units) {
      for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY, CAMP_BOTH}) {
        for (const double range : {0.0, 60.0, 150.0, 5000.0}) {
          const Found all = walked(physics, *unit, range, camp);
          EXPECT_EQ(indexed(physics, *unit, range, camp), all) << unit->entity_id << " " << camp << " " << range;
          EXPECT_EQ(sweptOutwards(physics, *unit, range, camp, 40 * 40), nearerThan(all, 40 * 40));
          if (camp == CAMP_BOTH) continue;
          EXPECT_EQ(sweptOutwards(physics, *unit, range, camp, 40 * 40, true),
                    nearerThan(without(walked(physics, *unit, range, CAMP_BOTH), all), 40 * 40));
        }
      }
      if (!unit->isAlive()) continue;
      EXPECT_GE(physics.largestRadius(unit->camp), unit->radius) << unit->entity_id;
      for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY}) {
        const Found all = walked(physics, *unit, 5000, camp);
        for (const double within : {0.0, 40.0 * 40, 80.0 * 80, 200.0 * 200}) {
          EXPECT_EQ(physics.anyNeighborWithin(unit->rvo_index, camp, within), !nearerThan(all, within).empty())
              << unit->entity_id << " " << camp << " " << within;
        }
      }
    }
  };
  expectAgreement("at the start");
  battle.tick(12);
  expectAgreement("after walking");
  physics.setAgentPosition(units[3]->rvo_index, battle.at({300, 200}));
  expectAgreement("after a blink");
  battle.engine().units().changeUnitCamp(*units[4], -units[4]->camp, true);
  expectAgreement("after a charm");
  units[5]->die();
  battle.tick(40);
  expectAgreement("after a death");
  units[6]->resetScale(4);
  expectAgreement("after growing");
}

}  // namespace
}  // namespace tarvo::test
