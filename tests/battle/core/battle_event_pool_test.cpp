#include "battle/core/battle_event_pool.h"

#include <gmock/gmock.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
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

// Units by their ids, as the battle's own events give them.
struct Blow {
  int victim;
  int attacker;
};
constexpr Event<Blow> STRUCK{"STRUCK"};
struct Fall {
  int unit;
};
constexpr Event<Fall> FELL{"FELL"};

// The same events in fixed slots, two of them in one.
constexpr SlottedEvent<Blow> SLOTTED_STRUCK{"STRUCK", 3};
constexpr SlottedEvent<Cheer> SLOTTED_CHEERED{"CHEERED", 5};
constexpr SlottedEvent<int> SLOTTED_SCORED{"SCORED", 3};

}  // namespace

template <>
struct EventSubjects<Cheer> {
  static std::array<EventSubject, 1> of(const Cheer& cheer) { return {EventSubject::ofCamp(cheer.camp)}; }
};

template <>
struct EventSubjects<Blow> {
  static std::array<EventSubject, 2> of(const Blow& blow) {
    return {{{blow.victim, EventSubject::Role::VICTIM}, {blow.attacker, EventSubject::Role::ATTACKER}}};
  }
};

template <>
struct EventSubjects<Fall> {
  static std::array<EventSubject, 1> of(const Fall& fall) { return {{{fall.unit}}}; }
};

namespace {

TEST(BattleEventPool, ListenersFiledUnderASubjectKeepTheirPlaceInTheOrderOfRegistration) {
  BattleEventPool pool;
  Owner a, b, c, d;
  std::vector<char> heard;
  const auto hurt = [&](int victim, int attacker) { pool.fireEvent(STRUCK, Blow{victim, attacker}); };
  pool.registerEventAbout(STRUCK, {1, Role::VICTIM}, a, [&] { heard.push_back('a'); });
  pool.registerEvent(STRUCK, b, [&] { heard.push_back('b'); });
  pool.registerEventAbout(STRUCK, {2, Role::ATTACKER}, c, [&] { heard.push_back('c'); });
  pool.registerEventAbout(STRUCK, {1, Role::ATTACKER}, d, [&] { heard.push_back('d'); });

  hurt(1, 2);
  heard.push_back('|');
  hurt(2, 1);
  heard.push_back('|');
  hurt(3, 3);
  EXPECT_THAT(heard, ElementsAre('a', 'b', 'c', '|', 'b', 'd', '|', 'b'));

  // Withdrawn and registered again, a listener comes last, as in the game's pools.
  heard.clear();
  pool.unRegisterEvent(a);
  pool.registerEventAbout(STRUCK, {1, Role::VICTIM}, a, [&] { heard.push_back('A'); });
  hurt(1, 2);
  EXPECT_THAT(heard, ElementsAre('b', 'c', 'A'));
}

TEST(BattleEventPool, AFiringReachesWhatWasThereWhenItBeganWhileItsOwnerIsThere) {
  BattleEventPool pool;
  Owner first, withdrawn, late;
  std::optional<Owner> destroyed(std::in_place);
  std::vector<int> heard;
  pool.registerEvent(SCORED, first, [&](int score) {
    heard.push_back(score);
    pool.unRegisterEvent(withdrawn);
    destroyed.reset();
    if (score == 7) pool.registerEvent(SCORED, late, [&] { heard.push_back(-3); });
  });
  pool.registerEventAbout(FELL, {1}, withdrawn, [&] { heard.push_back(-10); });
  pool.registerEvent(SCORED, withdrawn, [&] { heard.push_back(-1); });
  pool.registerEvent(SCORED, *destroyed, [&] { heard.push_back(-2); });

  pool.fireEvent(SCORED, 7);
  pool.fireEvent(SCORED, 8);
  pool.fireEvent(FELL, Fall{1});
  EXPECT_THAT(heard, ElementsAre(7, -1, 8, -3));
}

TEST(BattleEventPool, AnOwnerHearsAnEventOnceAndCanBeWithdrawnFromOneEvent) {
  BattleEventPool pool;
  Owner owner;
  LogCapture log;
  int heard = 0;
  EXPECT_TRUE(pool.registerEventAbout(FELL, {1}, owner, [&] { heard += 1; }));
  EXPECT_FALSE(pool.registerEvent(FELL, owner, [&] { heard += 10; }));
  EXPECT_TRUE(pool.registerEvent(SCORED, owner, [&] { heard += 100; }));
  pool.fireEvent(FELL, Fall{1});
  pool.fireEvent(FELL, Fall{2});
  pool.debug();
  pool.unRegisterEvent(SCORED, owner);
  pool.fireEvent(SCORED, 1);
  pool.fireEvent(FELL, Fall{1});
  EXPECT_EQ(heard, 2);
  EXPECT_THAT(log.errors(), ElementsAre("event FELL handler id 1 is not null!"));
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
  Owner watcher;
  pool.registerEventAbout(FELL, {1}, watcher, [] {});
  std::vector<Owner> owners(200);
  std::vector<int> heard;
  for (int each = 0; each < 200; ++each) {
    pool.registerEvent(SCORED, owners[each], [&, each](int round) {
      heard.push_back(each);
      if (each % 2 == round % 2 && each + 1 < 200) pool.unRegisterEvent(owners[each + 1]);
      pool.fireEvent(FELL, Fall{2});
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

// A slotted event is heard as any other, while its listeners come and go, its list for every subject empties, and a
// listener filed by camp moves inside a firing.
TEST(BattleEventPool, AnEventInAFixedSlotIsHeardAsAnyOther) {
  const auto play = [](const auto& struck, const auto& cheered) {
    BattleEventPool pool;
    Owner a, b, c, d;
    std::vector<std::string> heard;
    const auto hurt = [&](int victim, int attacker) {
      heard.push_back("hurt:");
      pool.fireEvent(struck, Blow{victim, attacker});
    };
    const auto hear = [&heard](const char* name) { return [&heard, name] { heard.back() += name; }; };
    hurt(1, 2);  // nobody listens yet
    pool.registerEventAbout(struck, {1, Role::VICTIM}, a, hear("a"));
    hurt(1, 2);
    hurt(2, 1);
    pool.registerEvent(struck, b, hear("b"));
    hurt(3, 3);
    pool.unRegisterEvent(b);  // the list for every subject is swept empty
    hurt(3, 3);
    hurt(1, 3);

    const auto cheer = [&](int camp) {
      heard.push_back(camp == 0 ? "player:" : "enemy:");
      pool.fireEvent(cheered, Cheer{camp});
    };
    bool moved = false;
    pool.registerEventAbout(cheered, EventSubject::ofCamp(0), c, hear("c"));
    pool.registerEventAbout(cheered, EventSubject::ofCamp(1), d, [&](const Cheer& cheering) {
      heard.back() += "d";
      if (cheering.camp == 0 || std::exchange(moved, true)) return;
      pool.refileUnderCamp(cheered, c, 1);
      cheer(0);  // while c moves, a firing reaches every camp
    });
    cheer(1);
    cheer(1);
    cheer(0);
    return heard;
  };
  const std::vector<std::string> plain = play(STRUCK, CHEERED);
  EXPECT_THAT(plain, ElementsAre("hurt:", "hurt:a", "hurt:", "hurt:b", "hurt:", "hurt:a", "enemy:d", "player:cd",
                                 "enemy:cd", "player:"));
  EXPECT_EQ(play(SLOTTED_STRUCK, SLOTTED_CHEERED), plain);
}

TEST(BattleEventPool, TwoEventsInOneSlotEachReachTheirOwnListeners) {
  BattleEventPool pool;
  Owner scorer, striker;
  std::vector<int> heard;
  pool.fireEvent(SLOTTED_STRUCK, Blow{1, 2});  // the slot's first, heard by nobody
  pool.registerEvent(SLOTTED_SCORED, scorer, [&](int score) { heard.push_back(score); });
  pool.fireEvent(SLOTTED_SCORED, 4);
  pool.fireEvent(SLOTTED_STRUCK, Blow{1, 2});
  pool.registerEventAbout(SLOTTED_STRUCK, {1, Role::VICTIM}, striker, [&] { heard.push_back(-1); });
  pool.fireEvent(SLOTTED_STRUCK, Blow{1, 2});
  pool.fireEvent(SLOTTED_SCORED, 5);
  pool.unRegisterEvent(scorer);
  pool.fireEvent(SLOTTED_SCORED, 6);
  pool.fireEvent(SLOTTED_STRUCK, Blow{2, 1});
  EXPECT_THAT(heard, ElementsAre(4, -1, 5));
}

}  // namespace
}  // namespace tarvo
