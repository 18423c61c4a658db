/*
 * Drives the behaviour of a worker at home through a fake that answers its questions from plain
 * fields and writes down what it is told to do. Each think asks for a free work, a path or a next
 * step, and ends in at most one deed here. The tests change the fields between thinks and compare
 * the list of deeds.
 */
#include "battle/ai/home_behaviors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

// Three way points in a row, with one work at the last. It gets to a way point in one think.
struct Worker final : HomeWorker {
  Worker() {
    graph.insertTwoWayEdge(1, 2);
    graph.insertTwoWayEdge(2, 3);
  }

  static Vec2 placeOf(int point) { return {point * 100.0, 0}; }
  Vec2 homePosition() const override { return position; }
  int randomHomeWork() override { return free_work; }
  // Every work lies at point 3, whatever its id, and only its being full can change.
  HomeWorkInfo homeWorkInfo(int) const override { return {3, placeOf(3), work_is_full, true}; }
  const Graph& wayPoints() const override { return graph; }
  // Always the lowest choice, so that the runs are repeatable.
  int randomBetween(int low, int) override { return low; }
  std::optional<Vec2> findPath() override {
    // Arriving moves the current point on, so the nextPoint below may already be the one after.
    if (position == placeOf(nextPoint())) curr_point = nextPoint();
    return placeOf(nextPoint());
  }
  void walkTowards(Vec2 goal) override {
    // Jumps the whole way, which is why one think is enough for each way point.
    position = goal;
    deeds.push_back("walk");
  }
  void idle() override { deeds.push_back("idle"); }
  void doWorkInDoor() override { deeds.push_back("indoors"); }
  void doWorkOutDoor() override { deeds.push_back("outdoors"); }

  Graph graph{3};
  Vec2 position = placeOf(1);
  int free_work = 0;
  bool work_is_full = false;
  std::vector<std::string> deeds;
};

TEST(HomeBehavior, AWorkerIdlesUntilAWorkIsFreeThenWalksThereAndDoesIt) {
  Worker worker;
  worker.think();
  worker.free_work = 7;
  for (int i = 0; i < 3; ++i) worker.think();
  // One idle think without work, two walks from point 1 to 3, then the work itself.
  EXPECT_THAT(worker.deeds, testing::ElementsAre("idle", "walk", "walk", "outdoors"));
  EXPECT_EQ(worker.stroll_words_point, 2);
  EXPECT_EQ(worker.curr_point, 3);
}

TEST(HomeBehavior, AWorkThatFilledUpMeanwhileIsDropped) {
  Worker worker;
  worker.free_work = 7;
  worker.work_is_full = true;
  for (int i = 0; i < 3; ++i) worker.think();
  // The work is full from the start, yet the worker walks both stretches: it is dropped only on
  // arrival, in a third think that leaves no deed.
  EXPECT_THAT(worker.deeds, testing::ElementsAre("walk", "walk"));
  EXPECT_EQ(worker.home_work_id, 0);
}

}  // namespace
}  // namespace tarvo
