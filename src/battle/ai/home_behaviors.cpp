/*
 * Decides what a worker, a monster or a coach of the home does next, with one pass over a constant
 * tree for each call of `think`. The branches stand in order of priority, and the first that
 * succeeds ends the pass. The nodes remember nothing: the chosen work, the path and the
 * destinations lie in the unit. Some nodes change the unit and still report failure, so that the
 * branches after them act on the change in the same pass.
 */
#include "battle/ai/home_behaviors.h"

#include "battle/ai/behavior_tree.h"
#include "battle/stage/vector_math.h"

namespace tarvo {
namespace {

using bt::ActionNode;
using bt::ConditionNode;
using bt::SelectorNode;
using bt::SequenceNode;

constexpr double AT_ENTRANCE_SQ = 20 * 20;
constexpr double AT_WORK_DEST_SQ = 10 * 10;

int hopAfter(const Graph::NextHops& path, int point) {
  const auto hop = path.find(point);
  return hop == path.end() ? 0 : hop->second;
}

// Fails without a goal, which lets the selector go on to its later branches.
bool walkTo(HomeWalker& unit, std::optional<Vec2> goal) {
  if (goal) unit.walkTowards(*goal);
  return goal.has_value();
}

using PlayIdle = ActionNode<&HomeWalker::idle>;

// Succeeds only when the worker is left without a work.
struct NeedChangeHomeWork {
  bool Proc(HomeWorker& unit) const {
    if (unit.home_work_id != 0) return false;
    unit.home_work_id = unit.randomHomeWork();
    if (unit.home_work_id == 0) return true;
    unit.path = unit.wayPoints().dijkstra(unit.curr_point, unit.homeWorkInfo(unit.home_work_id).enter_point);
    int point = unit.curr_point;
    // A draw of 2 takes one hop, a draw of 20 nineteen. If the path ends sooner, the point becomes
    // 0 and `stroll_words_point` keeps its former value.
    for (int place = unit.randomBetween(2, 20); place > 1; --place) point = hopAfter(unit.path, point);
    if (point != 0) unit.stroll_words_point = point;
    return false;
  }
};

struct NeedMoveToEnterPos {
  bool Proc(HomeWorker& unit) const {
    // While a destination is set, neither the path nor `curr_point` is looked at.
    if (unit.destination) return utils::vectorDistanceSq(unit.homePosition(), *unit.destination) > AT_ENTRANCE_SQ;
    const HomeWorkInfo work = unit.homeWorkInfo(unit.home_work_id);
    const int next = unit.nextPoint();
    // With no hop left the work is given up, and a later pass can draw another. `work` was read
    // before, so the comparison below still uses its entrance.
    if (next == 0) unit.home_work_id = 0;
    if (next != work.enter_point) return true;
    if (utils::vectorDistanceSq(unit.homePosition(), work.enter_pos) >= AT_ENTRANCE_SQ) return true;
    // Less than 20 units from the entrance the worker counts as there, and the failure returned
    // next lets the work begin in this pass.
    unit.curr_point = next;
    return false;
  }
};

struct MoveToEnterPos {
  bool Proc(HomeWorker& unit) const { return walkTo(unit, unit.destination ? unit.destination : unit.findPath()); }
};

struct HomeWorkSelector {
  bool outdoors;

  // A full work matches neither value of `outdoors`, so both work branches fail and ResetHomeWork
  // drops it.
  bool Proc(HomeWorker& unit) const {
    if (unit.home_work_id == 0) return false;
    const HomeWorkInfo work = unit.homeWorkInfo(unit.home_work_id);
    return !work.is_full && work.is_open == outdoors;
  }
};

struct ResetHomeWork {
  bool Proc(HomeWorker& unit) const {
    unit.home_work_id = 0;
    return true;
  }
};

using DoHomeWorkInDoor = ActionNode<&HomeWorker::doWorkInDoor>;
using DoHomeWorkOutDoor = ActionNode<&HomeWorker::doWorkOutDoor>;

constexpr SelectorNode HOME_BEHAVIOR{
    SequenceNode{NeedChangeHomeWork{}, PlayIdle{}},
    SequenceNode{NeedMoveToEnterPos{}, MoveToEnterPos{}},
    SequenceNode{HomeWorkSelector{.outdoors = false}, DoHomeWorkInDoor{}},
    SequenceNode{HomeWorkSelector{.outdoors = true}, DoHomeWorkOutDoor{}},
    ResetHomeWork{},
};

struct NeedChangeDest {
  bool Proc(HomeMonster& unit) const {
    if (unit.work_dest) return false;
    unit.workNeedsPreparing() ? unit.startWork() : unit.startStroll();
    return false;
  }
};

struct NeedMoveToDest {
  bool Proc(HomeMonster& unit) const {
    return unit.work_dest && utils::vectorDistanceSq(unit.homePosition(), *unit.work_dest) >= AT_WORK_DEST_SQ;
  }
};

struct MoveToDest {
  bool Proc(HomeMonster& unit) const { return walkTo(unit, unit.work_dest); }
};

using CanTriggerAttack = ConditionNode<&HomeMonster::isWorkState>;
using TriggerAttack = ActionNode<&HomeMonster::triggerAttack>;
using StrollWait = ActionNode<&HomeMonster::strollWait>;

// The attack and the wait stand after the walk, so neither is reached while the monster is 10
// units or more from `work_dest`.
constexpr SelectorNode MONSTER_BEHAVIOR{
    NeedChangeDest{},
    SequenceNode{NeedMoveToDest{}, MoveToDest{}},
    SequenceNode{CanTriggerAttack{}, TriggerAttack{}},
    StrollWait{},
};

struct SelectBehavior {
  bool Proc(HomeCoach& unit) const {
    if (!unit.working) unit.selectState();
    return false;
  }
};

struct MoveToPath {
  bool Proc(HomeCoach& unit) const { return walkTo(unit, unit.findPath()); }
};

using NeedMoveToPath = ConditionNode<&HomeCoach::needMoveToPath>;
using CanTriggerAction = ConditionNode<&HomeCoach::canTriggerAction>;
using TriggerAction = ActionNode<&HomeCoach::triggerAction>;

constexpr SelectorNode COACH_BEHAVIOR{
    SelectBehavior{},
    SequenceNode{NeedMoveToPath{}, MoveToPath{}},
    SequenceNode{CanTriggerAction{}, TriggerAction{}},
    PlayIdle{},
};

}  // namespace

int HomeWorker::nextPoint() const { return hopAfter(path, curr_point); }

void HomeWorker::think() { HOME_BEHAVIOR.Proc(*this); }

void HomeMonster::think() { MONSTER_BEHAVIOR.Proc(*this); }

void HomeCoach::think() { COACH_BEHAVIOR.Proc(*this); }

}  // namespace tarvo
