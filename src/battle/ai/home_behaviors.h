// The minds of the figures that walk about the tile-map home: workers, monsters and coaches.
// The home derives its units from these classes and calls `think` on them; positions are screen positions.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "battle/stage/graph.h"

namespace tarvo {

class HomeWalker {
 public:
  virtual ~HomeWalker() = default;

  virtual Vec2 homePosition() const = 0;
  virtual void walkTowards(Vec2 goal) = 0;
  virtual void idle() = 0;
};

struct HomeWorkInfo {
  int enter_point = 0;
  Vec2 enter_pos;
  bool is_full = false;
  bool is_open = false;  // done outdoors
};

// Picks a work, walks to its entrance along the way points and does it.
class HomeWorker : public HomeWalker {
 public:
  void think();

  // 0 when no work is free.
  virtual int randomHomeWork() = 0;
  virtual HomeWorkInfo homeWorkInfo(int work_id) const = 0;
  virtual const Graph& wayPoints() const = 0;
  virtual int randomBetween(int low, int high) = 0;
  // Advances along `path` and gives the position to walk to.
  virtual std::optional<Vec2> findPath() = 0;
  virtual void doWorkInDoor() = 0;
  virtual void doWorkOutDoor() = 0;

  // The way point that follows `curr_point` on the path; 0 when there is none.
  int nextPoint() const;

  int home_work_id = 0;
  int curr_point = 1;
  Graph::NextHops path;
  int stroll_words_point = 0;       // where on its way the worker speaks
  std::optional<Vec2> destination;  // a goal off the way points, which comes first
};

// Strolls about until a worker comes for a fight.
class HomeMonster : public HomeWalker {
 public:
  void think();

  virtual bool workNeedsPreparing() const = 0;
  // These two set `work_dest`.
  virtual void startStroll() = 0;
  virtual void startWork() = 0;
  virtual bool isWorkState() const = 0;
  virtual void triggerAttack() = 0;
  virtual void strollWait() = 0;

  std::optional<Vec2> work_dest;
};

// Comes, waits and goes back.
class HomeCoach : public HomeWalker {
 public:
  void think();

  virtual void selectState() = 0;
  virtual bool needMoveToPath() = 0;
  virtual std::optional<Vec2> findPath() = 0;
  virtual bool canTriggerAction() = 0;
  virtual void triggerAction() = 0;

  bool working = false;
};

}  // namespace tarvo
