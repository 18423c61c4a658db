/*
 * Drives the queue that shows gained items one at a time: add() takes a stack with its change in
 * count, next() brings up the first one waiting, and tick() runs its time down and moves on. Time
 * passes only by the seconds handed to tick(), so no scene or server is needed.
 */
#include <gtest/gtest.h>

#include "views/bag/item_shortcut_queue.h"

namespace tarvo::bag {
namespace {

BagItemVO stack(int item_id, int count) {
  BagItemVO item;
  item.item_id = item_id;
  item.count = count;
  return item;
}

// Zero stands for nothing shown, since current() is then null.
int shownId(const ItemShortcutQueue& queue) { return queue.current() ? queue.current()->item_id : 0; }

TEST(ItemShortcutQueue, ThreeGainsShowOneAfterAnotherForTenSecondsEach) {
  ItemShortcutQueue queue;
  for (const int id : {101, 102, 103}) queue.add(stack(id, 2), 2);
  ASSERT_TRUE(queue.next());
  EXPECT_EQ(shownId(queue), 101);
  EXPECT_EQ(queue.current()->count, 2);
  EXPECT_FALSE(queue.tick(9.9));
  // 9.9 + 0.1 makes the full ten seconds; tick() returns true when what is shown changes, also
  // when the last item goes and nothing follows.
  EXPECT_TRUE(queue.tick(0.1));
  EXPECT_EQ(shownId(queue), 102);
  EXPECT_TRUE(queue.next());  // closed by hand
  EXPECT_EQ(shownId(queue), 103);
  EXPECT_TRUE(queue.tick(10));
  EXPECT_EQ(shownId(queue), 0);
  EXPECT_FALSE(queue.tick(1));
}

TEST(ItemShortcutQueue, ALossOfTheItemShownEndsItOnTheNextTickAndOthersDoNot) {
  ItemShortcutQueue queue;
  queue.add(stack(101, 1), 1);
  queue.add(stack(102, 1), 1);
  queue.next();
  queue.add(stack(102, -1), -1);  // not the one shown
  queue.add(stack(101, 0), 0);    // a change of nothing queues nothing
  EXPECT_EQ(shownId(queue), 101);
  queue.add(stack(101, -1), -1);
  // 0.016 seconds is far short of ten, so it is the loss that ends 101 here, not its time.
  EXPECT_TRUE(queue.tick(0.016));
  EXPECT_EQ(shownId(queue), 102);
  EXPECT_FALSE(queue.hasWaiting());
}

TEST(ItemShortcutQueue, ATouchKeepsItAtLeastFiveSeconds) {
  // After 8 seconds 2 are left, which the touch raises to 5; after 2 seconds 8 are left, which it
  // keeps.
  for (const auto& [elapsed, left] : {std::pair{8.0, 5.0}, std::pair{2.0, 8.0}}) {
    ItemShortcutQueue queue;
    queue.add(stack(101, 1), 1);
    queue.next();
    queue.tick(elapsed);
    queue.touch();
    EXPECT_DOUBLE_EQ(queue.timeLeft(), left) << "after " << elapsed << " s";
  }
}

}  // namespace
}  // namespace tarvo::bag
