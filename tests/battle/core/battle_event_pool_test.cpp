#include "battle/core/battle_event_pool.h"

#include <gmock/gmock.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "battle/core/battle_events.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using Role = EventSubject::Role;

constexpr Event<int> SCORED{"SCORED"};

struct Cheer {
  int camp;
};
constexpr Event<Cheer> CHEERED{"CHEERED"};

}  // namespace

template <>
struct EventSubjects<Cheer> {
  static std::array<EventSubject, 1> of(const Cheer& cheer) { return {EventSubject::ofCamp(cheer.camp)}; }
};

namespace {

// Units are only told apart by address here.
struct Units {
  std::array<std::max_align_t, 3> storage{};
  BattleUnit& operator[](int which) { return *reinterpret_cast<BattleUnit*>(&storage[which]); }
};

TEST(BattleEventPool, ListenersFiledUnderASubjectKeepTheirPlaceInTheOrderOfRegistration) {
  BattleEventPool pool;
  Units units;
  Owner a, b, c, d;
  std::vector<char> heard;
  const auto hurt = [&](int victim, int attacker) {
    pool.fireEvent(EVENT_UNIT_HURT, HurtEvent{.victim = units[victim], .attacker = &units[attacker]});
  };
  pool.registerEventAbout(EVENT_UNIT_HURT, {&units[0], Role::VICTIM}, a, [&] { heard.push_back('a'); });
  pool.registerEvent(EVENT_UNIT_HURT, b, [&] { heard.push_back('b'); });
  pool.registerEventAbout(EVENT_UNIT_HURT, {&units[1], Role::ATTACKER}, c, [&] { heard.push_back('c'); });
  pool.registerEventAbout(EVENT_UNIT_HURT, {&units[0], Role::ATTACKER}, d, [&] { heard.push_back('d'); });

  hurt(0, 1);
  heard.push_back('|');
  hurt(1, 0);
  heard.push_back('|');
  hurt(2, 2);
  EXPECT_THAT(heard, ElementsAre('a', 'b', 'c', '|', 'b', 'd', '|', 'b'));

  // Withdrawn and registered again, a listener comes last, as in the game's pools.
  heard.clear();
  pool.unRegisterEvent(a);
  pool.registerEventAbout(EVENT_UNIT_HURT, {&units[0], Role::VICTIM}, a, [&] { heard.push_back('A'); });
  hurt(0, 1);
  EXPECT_THAT(heard, ElementsAre('b', 'c', 'A'));
}

TEST(BattleEventPool, AFiringReachesWhatWasThereWhenItBeganWhileItsOwnerIsThere) {
  BattleEventPool pool;
  Units units;
  Owner first, withdrawn, late;
  std::optional<Owner> destroyed(std::in_place);
  std::vector<int> heard;
  pool.registerEvent(SCORED, first, [&](int score) {
    heard.push_back(score);
    pool.unRegisterEvent(withdrawn);
    destroyed.reset();
    if (score == 7) pool.registerEvent(SCORED, late, [&] { heard.push_back(-3); });
  });
  pool.registerEventAbout(EVENT_UNIT_DEAD, {&units[0]}, withdrawn, [&] { heard.push_back(-10); });
  pool.registerEvent(SCORED, withdrawn, [&] { heard.push_back(-1); });
  pool.registerEvent(SCORED, *destroyed, [&] { heard.push_back(-2); });

  pool.fireEvent(SCORED, 7);
  pool.fireEvent(SCORED, 8);
  pool.fireEvent(EVENT_UNIT_DEAD, units[0]);
  EXPECT_THAT(heard, ElementsAre(7, -1, 8, -3));
}

TEST(BattleEventPool, AnOwnerHearsAnEventOnceAndCanBeWithdrawnFromOneEvent) {
  BattleEventPool pool;
  Units units;
  Owner owner;
  LogCapture log;
  int heard = 0;
  EXPECT_TRUE(pool.registerEventAbout(EVENT_UNIT_DEAD, {&units[0]}, owner, [&] { heard += 1; }));
  EXPECT_FALSE(pool.registerEvent(EVENT_UNIT_DEAD, owner, [&] { heard += 10; }));
  EXPECT_TRUE(pool.registerEvent(SCORED, owner, [&] { heard += 100; }));
  pool.fireEvent(EVENT_UNIT_DEAD, units[0]);
  pool.fireEvent(EVENT_UNIT_DEAD, units[1]);
  pool.debug();
  pool.unRegisterEvent(SCORED, owner);
  pool.fireEvent(SCORED, 1);
  pool.fireEvent(EVENT_UNIT_DEAD, units[0]);
  EXPECT_EQ(heard, 2);
  EXPECT_THAT(log.errors(), ElementsAre("event EVENT_UNIT_DEAD handler id 1 is not null!"));
  EXPECT_TRUE(log.contains("[event SCORED] 1 "));
}

// A listener filed by camp that moves to the other camp keeps its place, and a firing that is running when it moves
// reaches the listeners of both camps from there on, as one list would.
TEST(BattleEventPool, AListenerFiledByCampMovesWithItsCampInOrder) {
  BattleEventPool pool;
  Owner a, b, c, d;
  std::vector<std::string> heard;
  const auto cheer = [&](int camp) {
    heard.emplace_back(camp == 0 ? "player:" : "enemy:");
    pool.fireEvent(CHEERED, Cheer{camp});
  };
  const auto hear = [&](const char* name) { return [&heard, name](const Cheer&) { heard.back() += name; }; };
  pool.registerEventAbout(CHEERED, EventSubject::ofCamp(0), a, hear("a"));
  pool.registerEventAbout(CHEERED, EventSubject::ofCamp(1), b, [&](const Cheer& cheered) {
    heard.back() += "b";
    if (cheered.camp == 1 && heard.size() == 3) pool.refileUnderCamp(CHEERED, d, 1);
  });
  pool.registerEvent(CHEERED, c, hear("c"));
  pool.registerEventAbout(CHEERED, EventSubject::ofCamp(0), d, hear("d"));
  cheer(0);
  cheer(1);
  pool.refileUnderCamp(CHEERED, a, 1);
  cheer(1);  // d moves while b is heard: this firing reaches it, and each later one in its new camp
  cheer(1);
  cheer(0);
  EXPECT_THAT(heard, ElementsAre("player:acd", "enemy:bc", "enemy:abcd", "enemy:abcd", "player:c"));
}

// Many owners come and go while others keep listening, from inside firings too, and inside firings that reach nobody:
// those left hear in order.
TEST(BattleEventPool, OwnersComingAndGoingInsideFiringsLeaveTheOthersInOrder) {
  BattleEventPool pool;
  Units units;
  Owner watcher;
  pool.registerEventAbout(EVENT_UNIT_DEAD, {&units[0]}, watcher, [] {});
  std::vector<Owner> owners(200);
  std::vector<int> heard;
  for (int each = 0; each < 200; ++each) {
    pool.registerEvent(SCORED, owners[each], [&, each](int round) {
      heard.push_back(each);
      if (each % 2 == round % 2 && each + 1 < 200) pool.unRegisterEvent(owners[each + 1]);
      pool.fireEvent(EVENT_UNIT_DEAD, units[1]);
    });
  }
  pool.fireEvent(SCORED, 0);
  EXPECT_EQ(heard.size(), 200u);  // withdrawn inside the firing, yet reached by it
  heard.clear();
  pool.fireEvent(SCORED, 0);
  std::vector<int> evens;
  for (int each = 0; each < 200; each += 2) evens.push_back(each);
  EXPECT_EQ(heard, evens);
}

}  // namespace
}  // namespace tarvo
