// What a battle's ticks take from the heap. Every allocation of this program goes through the counter below; a test
// counts only what it is looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/battle/unit/unit_fixture.h"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* room = std::malloc(size == 0 ? 1 : size)) return room;
  throw std::bad_alloc();
}
void operator delete(void* room) noexcept { std::free(room); }
void operator delete(void* room, std::size_t) noexcept { std::free(room); }

namespace tarvo::test {
namespace {

// The allocations that `work` makes.
template <typename Work>
long allocationsOf(Work&& work) {
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}

class Allocations : public UnitFixture {};

TEST_F(Allocations, BuffsThatComeAndGoTakeTheRoomOfTheSpentOnes) {
  BattleUnit& unit = spawn();
  const int stun = defineEffect("stun");
  const int slow = defineBuff({.move_speed = -5000});
  const auto rounds = [&](int count) {
    for (int round = 0; round < count; ++round) {
      for (int copy = 0; copy < 4; ++copy) {
        unit.createBuff(stun, 0.25);
        unit.createBuff(slow, 0.25);
      }
      tick(3);
    }
  };
  // The pool, the unit's list and the spent list grow to what the battle needs.
  EXPECT_GT(allocationsOf([&] { rounds(100); }), 0);
  ASSERT_FALSE(unit.has(ControlEffect::STUN));

  EXPECT_EQ(allocationsOf([&] { rounds(100); }), 0);
  EXPECT_FALSE(unit.has(ControlEffect::STUN));
}

TEST_F(Allocations, ARebornUnitsBuffsComeAndGoInTheRoomOfItsFormerLife) {
  BattleUnit& unit = spawn();
  const int slow = defineBuff({.move_speed = -5000});
  const auto rounds = [&](int count) {
    for (int round = 0; round < count; ++round) {
      for (int copy = 0; copy < 6; ++copy) unit.createBuff(slow, 0.25);
      tick(3);
    }
  };
  rounds(20);
  unit.die();
  step();
  engine().units().rebornUnit(unit);
  stepsUntil([&] { return unit.lifespan.deployed(); });

  EXPECT_EQ(allocationsOf([&] { rounds(20); }), 0);
}

TEST_F(Allocations, ListsLentForWalksAreEachTheirOwnAndComeBackWithTheirRoom) {
  std::vector<BattleUnit*> heroes;
  for (int i = 0; i < 20; ++i) heroes.push_back(&spawn({.offset = {10.0 * i, 0}}));
  spawn({.camp = CAMP_ENEMY, .offset = {0, 200}});
  const UnitRegistry& units = engine().units();
  const auto walk = [&] {
    const UnitLease outer = units.getAliveHeroUnits(CAMP_PLAYER);
    for (BattleUnit* hero : outer) {
      const UnitLease inner = units.getAliveHeroUnits(CAMP_ENEMY);
      ASSERT_EQ(inner.size(), 1U);
      EXPECT_NE(*inner->begin(), hero);
    }
    EXPECT_EQ(*outer, heroes);
  };
  walk();

  EXPECT_EQ(allocationsOf(walk), 0);
}

}  // namespace
}  // namespace tarvo::test
