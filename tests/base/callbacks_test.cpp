/*
 * Checks how callbacks live and end with their Owner in the event pool and the scheduler, and how
 * the services and the debug echo start afresh.
 */
#include <gmock/gmock.h>

#include "base/event_pool.h"
#include "base/log.h"
#include "base/mdebug.h"
#include "base/runtime.h"
#include "base/scheduler.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

constexpr Event<int> SCORED{"SCORED"};
constexpr Event<> ENDED{"ENDED"};

// While 7 is fired, the first handler withdraws one owner and destroys another. The withdrawn one
// is still called, giving -1, but the destroyed one is not. When 8 is fired only the first is
// left.
TEST(EventPool, AFiringKeepsItsListButSkipsOwnersThatHaveGone) {
  EventPool pool;
  Owner first, withdrawn;
  std::optional<Owner> destroyed(std::in_place);
  std::vector<int> heard;
  pool.registerEvent(SCORED, first, [&](int score) {
    heard.push_back(score);
    pool.unRegisterEvent(withdrawn);
    destroyed.reset();
  });
  pool.registerEvent(SCORED, withdrawn, [&] { heard.push_back(-1); });
  pool.registerEvent(SCORED, *destroyed, [&] { heard.push_back(-2); });

  pool.fireEvent(SCORED, 7);
  pool.fireEvent(SCORED, 8);
  pool.fireEvent(ENDED);
  EXPECT_THAT(heard, ElementsAre(7, -1, 8));
}

TEST(EventPool, RefusesASecondHandlerOfOneOwnerForOneEvent) {
  EventPool pool;
  Owner owner;
  LogCapture log;
  int heard = 0;
  EXPECT_TRUE(pool.registerEvent(ENDED, owner, [&] { heard += 1; }));
  EXPECT_FALSE(pool.registerEvent(ENDED, owner, [&] { heard += 10; }));
  // The same owner may listen to another event, and a handler may leave out the event's arguments.
  EXPECT_TRUE(pool.registerEvent(SCORED, owner, [] {}));
  pool.fireEvent(ENDED);
  pool.debug();
  EXPECT_EQ(heard, 1);
  EXPECT_THAT(log.errors(), ElementsAre("event ENDED handler id 1 is not null!"));
  EXPECT_TRUE(log.contains("[event SCORED] 1 "));
}

TEST(Scheduler, RepeatsWithoutDriftAndStopsWithItsOwner) {
  Owner owner;
  int ticks = 0, once = 0;
  scheduler().every(owner, 0.1, [&] { ++ticks; });
  scheduler().after(owner, 0.5, [&] { ++once; });
  scheduler().after(owner, 0.5, [&] { ++once; }).cancel();
  // These 600 frames make 10 seconds, so a timer of 0.1 seconds is due 100 times. Measuring each
  // interval from the frame that fired would let the delays add up and lose ticks.
  for (int frame = 0; frame < 600; ++frame) scheduler().update(1.0 / 60);
  owner.dropCallbacks();
  // Another second would bring more ticks if the owner still had its timer.
  scheduler().update(1);
  EXPECT_EQ(ticks, 100);
  EXPECT_EQ(once, 1);
}

TEST(Scheduler, TimeScaleMovesTimersButNotTheClock) {
  Owner owner;
  double seen = 0;
  scheduler().everyFrame(owner, [&](double seconds) { seen += seconds; });
  // At scale 2 a step of 0.5 seconds reaches the callback as 1, while now() moves by 0.5.
  scheduler().setTimeScale(2);
  scheduler().update(0.5);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(scheduler().now(), 0.5);
}

TEST(Runtime, ANewOneStartsWithFreshServices) {
  scheduler().update(3);
  {
    // This runtime is the current one while it lives; afterwards the former one is back with its
    // clock still at 3.
    const Runtime restarted;
    EXPECT_EQ(scheduler().now(), 0);
  }
  EXPECT_EQ(scheduler().now(), 3);
}

TEST(DebugEcho, PilesUpTracesAndStartsAfreshWhenLong) {
  Owner owner;
  std::string shown;
  mdebug::echoed().connect(owner, [&](const std::string& text) { shown = text; });
  mdebug::trace("unseen");
  mdebug::showAtScene(true);
  mdebug::trace("a");
  mdebug::battle_trace("switched off");
  mdebug::trace("b");
  EXPECT_EQ(shown, "\na\nb");
  // The long trace fills the echo, so the next one starts from empty text. What was traced before
  // showAtScene(true) is never shown.
  mdebug::trace(std::string(1500, 'x'));
  mdebug::trace("c");
  EXPECT_EQ(shown, "\nc");
}

}  // namespace
}  // namespace tarvo
