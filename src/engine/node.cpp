/*
 * Keeps a tree of nodes, places and draws them, and runs their actions and timers. A parent owns
 * its children and parts through shared pointers, while the way back up is a raw pointer that
 * detaching or the parent's destructor clears. Entering and leaving the running tree passes
 * through enter and exit, and only a running node asks the director for ticks. Actions, timers and
 * update callbacks are all tasks in one list, which tick advances. Hooks and callbacks may change
 * the tree or the list at any moment, so the code works on copies and tests parent_, running_ and
 * the stopped flags again after each call.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "base/log.h"
#include "base/scheduler.h"
#include "engine/director.h"
#include "engine/node_listeners.h"
#include "engine/renderer.h"

namespace tarvo {
namespace {

constexpr double SLACK = 1e-9;  // sums of frame times miss round durations by their last bits

}  // namespace

// An action or a timer that runs on a node.
struct Node::Task {
  enum class Kind { ACTION, TIMER, UPDATE };

  Task(Node& node, Kind kind) : run{node}, kind(kind) {}

  // The closure in `advance` may hold a reference to this member, so a task is made in its final
  // place on the heap and is not copied or moved.
  Action::Run run;
  Kind kind;
  TaskId id{};
  int tag = NO_TAG;
  std::function<void(double dt)> advance;  // sets `run.stopped` when it is done
};

Node::Node() = default;

// Parent, children, parts, tasks, components and listeners start out empty, and the copy is not
// running. The updating flag is part of the state and does come along.
Node::Node(const Node& other) : Owner(), std::enable_shared_from_this<Node>(), state_(other.state_) {}

// Others may still hold a child, whose raw parent pointer would otherwise dangle.
Node::~Node() {
  for (const NodePtr& each : children_) each->parent_ = nullptr;
  for (const NodePtr& each : parts_) each->parent_ = nullptr;
}

NodePtr Node::copy() const { return std::make_shared<Node>(*this); }

NodePtr Node::clone() const {
  NodePtr twin = copy();
  // A class without its own copy() would yield a twin of a base type. That is logged, and cloning
  // goes on with the twin as it is.
  if (const Node& made = *twin; typeid(made) != typeid(*this)) logError("{}: its class does not define copy()", path());

  const auto cloneInto = [&twin](const std::vector<NodePtr>& originals, std::vector<NodePtr>& clones) {
    clones.reserve(originals.size());
    for (const NodePtr& original : originals) {
      Node& added = *clones.emplace_back(original->clone());
      added.parent_ = twin.get();
      // Children are walked in drawing order and numbered afresh, so arrivals 7 and 9 may become 1
      // and 2 with their order kept.
      added.arrival_ = ++twin->next_serial_;
    }
  };
  cloneInto(parts_, twin->parts_);
  cloneInto(children(), twin->children_);
  // Components come after the children, which cloneFor may look up, and onCloned comes last, when
  // the twin is whole.
  for (const auto& each : components_) {
    if (auto cloned = each->cloneFor(*twin)) twin->components_.push_back(std::move(cloned));
  }
  twin->onCloned(*this);
  return twin;
}

std::string Node::path() const {
  const std::string own = name().empty() ? "?" : name();
  return parent_ ? parent_->path() + "/" + own : own;
}

// The tree

const std::vector<NodePtr>& Node::children() const {
  // Sorting waits until someone reads the list. Arrival numbers differ among siblings, so the
  // order is fully settled even though this sort is not stable. The reference returned is to the
  // live list.
  if (std::exchange(order_stale_, false)) {
    std::ranges::sort(children_, {}, [](const NodePtr& each) { return std::pair(each->zOrder(), each->arrival_); });
  }
  return children_;
}

void Node::addChild(NodePtr child) {
  if (!child) return logError("Node:addChild add a nil child");
  // Refuses the node itself and its ancestors, which would close the tree into a ring and make
  // every walk up endless.
  if (isWithin(*child)) return logError("{}: a node cannot be added under itself", path());
  child->detach();
  if (child->parent_) return;  // its exit hook has found it a new place

  child->parent_ = this;
  child->arrival_ = ++next_serial_;
  // With z-orders 0 and 5 in the list, adding 3 calls for a sort; adding 5 does not, as the newest
  // arrival belongs last among its equals.
  if (!children_.empty() && child->zOrder() < children_.back()->zOrder()) order_stale_ = true;
  children_.push_back(child);
  onChildrenChanged();
  // onChildrenChanged may have moved the child elsewhere, so its parent is checked before it
  // enters.
  if (running_ && child->parent_ == this) child->enter();
}

void Node::addChild(NodePtr child, int z_order) {
  if (child) child->setZOrder(z_order);
  addChild(std::move(child));
}

// The part must not be null. It is drawn in the order of adoption, and the owner gets no
// onChildrenChanged for it.
void Node::adoptPart(NodePtr part) {
  part->detach();
  part->parent_ = this;
  parts_.push_back(part);
  if (running_) part->enter();
}

NodePtr Node::detach() {
  NodePtr self = shared_from_this();
  Node* const parent = parent_;
  if (!parent) return self;

  // Keeps the node alive although its parent may drop the last other reference below;
  // removeFromParent still uses the node after this returns.
  scheduler().releaseLater(self);
  // The exit hooks run while the node is still linked, so they can reach its parent.
  exit();
  if (parent_ != parent || running_) return self;  // an exit hook has moved it already
  parent_ = nullptr;
  std::erase(parent->parts_, self);
  if (std::erase(parent->children_, self) > 0) parent->onChildrenChanged();
  return self;
}

void Node::removeFromParent() {
  if (!parent_) return;
  detach();
  // Cleanup is skipped if an exit hook gave the node a new parent, where its tasks should go on.
  if (!parent_) cleanup();
}

// Only the position is converted; scale and rotation keep their local values. With plain parents
// at x 100 and x 50, a node at x 10 moves to x 60. If addChild refuses the move, the position is
// left alone.
void Node::reparent(Node& new_parent) {
  const Vec2 place = parent_ ? parent_->toWorld(position()) : position();
  new_parent.addChild(shared_from_this());
  if (parent_ == &new_parent) setPosition(new_parent.toLocal(place));
}

void Node::removeAllChildren() {
  for (const NodePtr& each : std::vector(children())) {
    if (each->parent_ == this) each->removeFromParent();
  }
}

void Node::removeChildByName(std::string_view name) {
  if (Node* found = childNamed(name)) found->removeFromParent();
}

void Node::removeChildByTag(int tag) {
  if (Node* found = childTagged(tag)) found->removeFromParent();
}

void Node::setZOrder(int z_order) {
  if (std::exchange(state_.z_order, z_order) == z_order || !parent_) return;
  // A changed z-order counts as a new arrival. Of A and B, both at 0, setting A to 1 and back to 0
  // leaves it behind B in the list. Setting the same value changes nothing.
  arrival_ = ++parent_->next_serial_;
  parent_->order_stale_ = true;
}

Node* Node::childNamed(std::string_view name) const {
  // Among children that share a name, the first in drawing order is found.
  const auto found = std::ranges::find(children(), name, &Node::name);
  return found == children_.end() ? nullptr : found->get();
}

Node* Node::childTagged(int tag) const {
  const auto found = std::ranges::find(children(), tag, &Node::tag);
  return found == children_.end() ? nullptr : found->get();
}

Node* Node::descendantNamed(std::string_view name) const {
  std::vector<const Node*> queue{this};
  // Breadth first, by index because the queue grows during the walk. Neither this node nor any
  // parts are looked at.
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const NodePtr& each : queue[next]->children()) {
      if (each->name() == name) return each.get();
      if (!each->children_.empty()) queue.push_back(each.get());
    }
  }
  return nullptr;
}

bool Node::isWithin(const Node& root) const { return this == &root || (parent_ && parent_->isWithin(root)); }

void Node::forEachNode(const std::function<void(Node&)>& visit) {
  visit(*this);
  for (const NodePtr& each : std::vector(children())) {
    // A child that an earlier visit took away is skipped. Parts are not visited.
    if (each->parent_ == this) each->forEachNode(visit);
  }
}

std::vector<NodePtr> Node::partsAndChildren() const {
  std::vector<NodePtr> all = parts_;
  all.insert(all.end(), children().begin(), children().end());
  return all;
}

void Node::notifyParent() {
  if (!parent_) return;
  // A part is not listed among the children, so its resizing or hiding must not look like a change
  // in that list.
  const bool is_part = std::ranges::find(parent_->parts_, this, &NodePtr::get) != parent_->parts_.end();
  if (!is_part) parent_->onChildrenChanged();
}

// Each of these walks a copy and checks again at every node, because a hook may add or remove anything.

void Node::enter() {
  // The flag is set before the children enter, so a nested call returns at once, and requestTicks,
  // which needs a running node, can take effect.
  if (std::exchange(running_, true)) return;
  for (const NodePtr& each : partsAndChildren()) {
    if (running_ && each->parent_ == this) each->enter();
  }
  // A child's hook may have taken this node out again; then its own onEnter is not called.
  if (!running_) return;
  requestTicks();
  onEnter();
}

void Node::exit() {
  if (!std::exchange(running_, false)) return;
  onExit();
  for (const NodePtr& each : partsAndChildren()) {
    if (!running_ && each->parent_ == this) each->exit();
  }
}

void Node::cleanup() {
  // Marks the tasks as stopped as well as dropping them, so a tick in progress skips those it has
  // yet to reach.
  stopTasks([](const Task&) { return true; });
  onCleanup();
  for (const NodePtr& each : partsAndChildren()) {
    if (each->parent_ == this) each->cleanup();
  }
}

// Placement

void Node::setPosition(Vec2 position) {
  state_.position = position;
  transform_stale_ = true;
}

void Node::setAnchor(Vec2 anchor) {
  state_.anchor = anchor;
  transform_stale_ = true;
}

void Node::setSize(Size size) {
  if (std::exchange(state_.size, size) == size) return;
  transform_stale_ = true;
  // The node's own hook runs before the parent hears of the new size, so the parent sees the node
  // already rearranged.
  onSizeChanged();
  notifyParent();
}

void Node::setScale(double scale_x, double scale_y) {
  state_.scale = {scale_x, scale_y};
  transform_stale_ = true;
}

void Node::setRotation(double degrees) {
  state_.rotation = degrees;
  transform_stale_ = true;
}

const Affine& Node::transform() const {
  if (!std::exchange(transform_stale_, false)) return transform_;
  // Negated because rotation is clockwise while angles in a y-up space run counterclockwise.
  const double radians = -state_.rotation * std::numbers::pi / 180;
  const double cos = radians == 0 ? 1 : std::cos(radians);
  const double sin = radians == 0 ? 0 : std::sin(radians);
  transform_ = {cos * scaleX(), sin * scaleX(), -sin * scaleY(), cos * scaleY(), 0, 0};
  // The translation is still zero here, so this finds where the anchor lands after scale and
  // rotation alone. A plain 100 by 50 node with anchor (0.5, 0.5) at (200, 100) gets its corner at
  // (150, 75).
  const Vec2 origin = state_.position - transform_.apply({state_.anchor.x * width(), state_.anchor.y * height()});
  transform_.tx = origin.x;
  transform_.ty = origin.y;
  return transform_;
}

// Multiplied up the whole chain at each call. Only local transforms are cached, so moving a parent
// needs no word to its descendants.
Affine Node::worldTransform() const { return parent_ ? parent_->worldTransform() * transform() : transform(); }
Vec2 Node::toWorld(Vec2 local) const { return worldTransform().apply(local); }
Vec2 Node::toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
Rect Node::boundingBox() const { return transform().bounds({0, 0, width(), height()}); }
Rect Node::worldBox() const { return worldTransform().bounds({0, 0, width(), height()}); }

// Looks

void Node::setVisible(bool visible) {
  if (std::exchange(state_.visible, visible) != visible) notifyParent();
}

bool Node::isShown() const { return isVisible() && (!parent_ || parent_->isShown()); }

void Node::setOpacity(int opacity) { state_.opacity = std::clamp(opacity, 0, OPAQUE); }

void Node::setShader(std::string_view name) {
  const std::optional<Shader> shader = shaderNamed(name);
  if (!shader) return logError("{}: there is no shader \"{}\"", path(), name);
  setShader(*shader);
}

void Node::drawTree(Renderer& renderer) {
  // children() sorts first, then one iterator serves both loops: z-orders -1, 0 and 2 are drawn as
  // -1, this node, its parts, 0, 2. The list must not change while drawing.
  auto next = children().begin();
  for (; next != children_.end() && (*next)->zOrder() < 0; ++next) renderer.drawNode(**next);
  draw(renderer);
  for (const NodePtr& each : parts_) renderer.drawPart(*each);
  for (; next != children_.end(); ++next) renderer.drawNode(**next);
}

// Time

void Node::runAction(const Action& action, int tag) {
  auto task = std::make_shared<Task>(*this, Task::Kind::ACTION);
  task->tag = tag;
  task->advance = [&run = task->run, action, step = Action::Step(), time = 0.0](double dt) mutable {
    // The action starts on its first tick, not in runAction, so it begins from the state the node
    // has by then.
    if (!step) step = action.start(run);
    time += dt;
    // Ten frames of 0.1 add up to just under 1, and the slack still ends a one-second action
    // there. The last step gets the exact duration, so no overshoot shows.
    const bool done = time + SLACK >= action.duration();
    step(done ? action.duration() : time);
    if (done) run.stopped = true;
  };
  addTask(std::move(task));
}

void Node::stopActionsByTag(int tag) {
  // Untagged actions share NO_TAG, so passing that stops all of them. Timers are spared by their
  // kind.
  stopTasks([tag](const Task& task) { return task.kind == Task::Kind::ACTION && task.tag == tag; });
}

void Node::stopAllActions() {
  stopTasks([](const Task& task) { return task.kind == Task::Kind::ACTION; });
}

bool Node::hasAction(int tag) const {
  return std::ranges::any_of(tasks_, [tag](const auto& task) {
    return task->kind == Task::Kind::ACTION && task->tag == tag && !task->run.stopped;
  });
}

int Node::actionCount() const {
  return static_cast<int>(std::ranges::count_if(
      tasks_, [](const auto& task) { return task->kind == Task::Kind::ACTION && !task->run.stopped; }));
}

Node::TaskId Node::after(double seconds, std::function<void()> callback) {
  auto task = std::make_shared<Task>(*this, Task::Kind::TIMER);
  task->advance = [&run = task->run, left = seconds, callback = std::move(callback)](double dt) mutable {
    left -= dt;
    if (left > SLACK) return;
    // Set before the callback, which may itself stop tasks and so drop this one from the list; the
    // copy that tick walks keeps the closure alive.
    run.stopped = true;
    callback();
  };
  return addTask(std::move(task));
}

Node::TaskId Node::every(double seconds, std::function<void()> callback) {
  return everyFrame([seconds, left = seconds, callback = std::move(callback)](double dt) mutable {
    left -= dt;
    if (left > SLACK) return;
    // Carries lateness over: with a period of 1 and frames of 0.4, calls come at 1.2 and then at
    // 2.0. Periods missed in a long frame are not made up, as there is at most one call a tick.
    left = std::max(0.0, left + seconds);
    callback();
  });
}

Node::TaskId Node::everyFrame(std::function<void(double)> callback) {
  auto task = std::make_shared<Task>(*this, Task::Kind::TIMER);
  task->advance = std::move(callback);
  return addTask(std::move(task));
}

void Node::cancel(TaskId id) {
  stopTasks([id](const Task& task) { return task.id == id; });
}

void Node::scheduleUpdate(std::function<void(double)> callback) {
  unscheduleUpdate();
  auto task = std::make_shared<Task>(*this, Task::Kind::UPDATE);
  task->advance = std::move(callback);
  addTask(std::move(task));
}

namespace {

// Collects the steps that a frame's time holds; the slack keeps a frame of exactly 1/60 s at one step.
std::function<void(double)> stepping(std::function<void()> callback, const Action::Run& run) {
  // Measured in steps, unlike the outer SLACK in seconds, which it hides.
  constexpr double SLACK = 1e-6;
  return [callback = std::move(callback), &run, due = 0.0](double dt) mutable {
    // A frame of 0.05 s holds three steps. At 1/144 s each frame adds about 0.42, so the first
    // step comes on the third frame and 0.25 is left over.
    due += dt * Node::UI_STEPS_PER_SECOND;
    while (due >= 1 - SLACK && !run.stopped) {
      due -= 1;
      callback();
    }
  };
}

}  // namespace

Node::TaskId Node::everyStep(std::function<void()> callback) {
  auto task = std::make_shared<Task>(*this, Task::Kind::TIMER);
  // The closure refers to the task's own run, so the task has to exist first.
  task->advance = stepping(std::move(callback), task->run);
  return addTask(std::move(task));
}

void Node::scheduleStepUpdate(std::function<void()> callback) {
  unscheduleUpdate();
  auto task = std::make_shared<Task>(*this, Task::Kind::UPDATE);
  task->advance = stepping(std::move(callback), task->run);
  addTask(std::move(task));
}

void Node::unscheduleUpdate() {
  stopTasks([](const Task& task) { return task.kind == Task::Kind::UPDATE; });
}

void Node::setUpdating(bool updating) {
  state_.updating = updating;
  requestTicks();
}

Node::TaskId Node::addTask(std::shared_ptr<Task> task) {
  // Ids start at 1 and are unique within this node only, so cancel must be called on the node that
  // gave the id.
  const auto id = static_cast<TaskId>(++next_serial_);
  task->id = id;
  tasks_.push_back(std::move(task));
  requestTicks();
  return id;
}

void Node::stopTasks(const std::function<bool(const Task&)>& matches) {
  for (const auto& task : tasks_) task->run.stopped |= matches(*task);
  std::erase_if(tasks_, [](const auto& task) { return task->run.stopped; });
}

void Node::requestTicks() {
  // One entry on the director's list at a time, or the node would advance twice a frame. A node
  // that is not running asks again when it enters.
  if (ticking_ || !hasWork()) return;
  ticking_ = true;
  director().ticking_.push_back(weak_from_this());
}

void Node::tick(double dt) {
  // The copy keeps each task alive while it runs, and leaves tasks added meanwhile for the next
  // tick. Pausing or removing the node in a callback ends the pass.
  for (const auto& task : std::vector(tasks_)) {
    if (running_ && !paused_ && !task->run.stopped) task->advance(dt);
  }
  std::erase_if(tasks_, [](const auto& task) { return task->run.stopped; });
  if (running_ && !paused_ && state_.updating) update(dt);
}

// Touches and components

Node::Listeners& Node::listeners() {
  if (!listeners_) listeners_ = std::make_unique<Listeners>();
  return *listeners_;
}

TouchListener& Node::addTouchListener(const Owner& owner, TouchListener listener) {
  auto& entries = listeners().one_by_one;
  // Entries whose owner is gone are swept out here, when the next one is added.
  std::erase_if(entries, [](const auto& entry) { return !entry->owner.alive(); });
  // Each entry has its own allocation, so the reference returned outlasts growth of the list.
  entries.push_back(std::make_shared<ListenerEntry>(ListenerEntry{owner, std::move(listener)}));
  return entries.back()->listener;
}

void Node::removeTouchListener(const TouchListener& listener) {
  auto& entries = listeners().one_by_one;
  // Matched by address: pass the reference that addTouchListener returned, since a copy finds
  // nothing.
  const auto found = std::ranges::find(entries, &listener, [](const auto& entry) { return &entry->listener; });
  if (found == entries.end()) return;
  (*found)->owner = {};
  entries.erase(found);
}

void Node::setMultiTouchListener(const Owner& owner, MultiTouchListener listener) {
  listeners().all_at_once_owner = owner;
  listeners().all_at_once = std::move(listener);
}

bool Node::hitTest(Vec2 world) const {
  const Rect box{0, 0, width(), height()};
  // A node without a box is never hit.
  return !box.empty() && box.contains(toLocal(world));
}

// The qualified call bypasses overrides of hitTest, so clipping follows the box even where a
// subclass has another touch shape.
bool Node::admitsTouch(Vec2 world) const { return !clipsChildren() || Node::hitTest(world); }

Component& Node::replaceComponent(const Component* old, std::unique_ptr<Component> component) {
  const auto slot = std::ranges::find(components_, old, &std::unique_ptr<Component>::get);
  // A null `old` matches no slot, so the first component of a type is appended.
  if (slot == components_.end()) return *components_.emplace_back(std::move(component));
  scheduler().releaseLater(std::exchange(*slot, std::move(component)));  // it may be the one that asks
  return **slot;
}

}  // namespace tarvo
