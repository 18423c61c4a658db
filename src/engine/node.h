// The scene graph. Units are design points, y grows upward, rotation is in degrees clockwise, and a node's children are
// placed from the bottom left corner of its box.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/lifetime.h"
#include "engine/action.h"
#include "engine/shader.h"
#include "engine/touch.h"

namespace tarvo {

class Node;
class Renderer;
using NodePtr = std::shared_ptr<Node>;

// The only way to make a node: constructs it, then calls its `initialize`.
template <class T = Node, class... Args>
std::shared_ptr<T> makeNode(Args&&... args);

// Something that another layer attaches to a node, at most one of each type: its placement rules, its timeline.
class Component {
 public:
  virtual ~Component() = default;
  // The component for a clone of its node, whose children are there already; null leaves the clone without one.
  virtual std::unique_ptr<Component> cloneFor(Node& clone) const = 0;
};

class Node : public Owner, public std::enable_shared_from_this<Node> {
 public:
  static constexpr int NO_TAG = -1;
  static constexpr int OPAQUE = 255;
  enum class TaskId {};

  Node();
  // Copies looks and placement only; see `clone`.
  Node(const Node& other);
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // A deep copy with its children, parts and components, but without actions, timers and listeners.
  NodePtr clone() const;
  template <class T>
  std::shared_ptr<T> cloneAs() const {
    return std::dynamic_pointer_cast<T>(clone());
  }

  // Identity.
  const std::string& name() const { return state_.name; }
  void setName(std::string name) { state_.name = std::move(name); }
  int tag() const { return state_.tag; }
  void setTag(int tag) { state_.tag = tag; }
  // The names from the root down to this node, for error messages.
  std::string path() const;

  // The tree.
  Node* parent() const { return parent_; }
  // In drawing order: by z-order, then by arrival. Copy the list to add or remove children while walking it.
  const std::vector<NodePtr>& children() const;
  // A child that has a parent already is moved, and keeps its actions and timers.
  void addChild(NodePtr child);
  void addChild(NodePtr child, int z_order);
  template <class T = Node, class... Args>
  T& add(Args&&... args) {
    auto child = makeNode<T>(std::forward<Args>(args)...);
    addChild(child);
    return *child;
  }
  // Stops the actions and timers of the whole subtree. The node lives at least to the end of the frame.
  void removeFromParent();
  // Takes the node out but keeps its actions and timers, which go on when it is added again.
  NodePtr detach();
  // Moves the node under another parent, at the same place on the screen.
  void reparent(Node& new_parent);
  void removeAllChildren();
  void removeChildByName(std::string_view name);
  void removeChildByTag(int tag);
  // Children below 0 are drawn behind their parent.
  int zOrder() const { return state_.z_order; }
  void setZOrder(int z_order);
  // Rises with the order in which a parent was given its children.
  unsigned arrival() const { return arrival_; }

  // Lookup. `child` looks at direct children; `find` at all descendants, nearest first. Null when there is no such
  // node, or when it is not a T.
  template <class T = Node>
  T* child(std::string_view name) const {
    return dynamic_cast<T*>(childNamed(name));
  }
  template <class T = Node>
  T* childByTag(int tag) const {
    return dynamic_cast<T*>(childTagged(tag));
  }
  template <class T = Node>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(descendantNamed(name));
  }
  template <class T>
  T* ancestor() const {
    for (Node* node = parent_; node; node = node->parent_) {
      if (auto* match = dynamic_cast<T*>(node)) return match;
    }
    return nullptr;
  }
  // Whether this node is `root` or lies under it.
  bool isWithin(const Node& root) const;
  // Visits this node and all its descendants, parents first. The visitor may change the tree.
  void forEachNode(const std::function<void(Node&)>& visit);
  // A subclass's private children: drawn over it and under its children, but not listed, found or removed with them.
  const std::vector<NodePtr>& parts() const { return parts_; }

  // Placement. The position is where the anchor, a fraction of the size, lies in the parent.
  Vec2 position() const { return state_.position; }
  void setPosition(Vec2 position);
  void setPosition(double x, double y) { setPosition({x, y}); }
  void setPositionX(double x) { setPosition({x, state_.position.y}); }
  void setPositionY(double y) { setPosition({state_.position.x, y}); }
  Vec2 anchor() const { return state_.anchor; }
  void setAnchor(Vec2 anchor);
  Size size() const { return state_.size; }
  void setSize(Size size);
  double width() const { return state_.size.width; }
  double height() const { return state_.size.height; }
  // The middle of the box in the node's own space: where a centred child goes.
  Vec2 center() const { return {width() / 2, height() / 2}; }
  double scale() const { return state_.scale.x; }
  double scaleX() const { return state_.scale.x; }
  double scaleY() const { return state_.scale.y; }
  void setScale(double scale) { setScale(scale, scale); }
  void setScale(double scale_x, double scale_y);
  void setScaleX(double scale) { setScale(scale, scaleY()); }
  void setScaleY(double scale) { setScale(scaleX(), scale); }
  double rotation() const { return state_.rotation; }
  void setRotation(double degrees);

  // Spaces.
  const Affine& transform() const;  // from this node's space to its parent's
  Affine worldTransform() const;
  Vec2 toWorld(Vec2 local) const;
  Vec2 toLocal(Vec2 world) const;
  Rect boundingBox() const;  // in the parent's space
  Rect worldBox() const;

  // Looks. Colour, opacity and shader pass down to descendants unless their cascade is switched off.
  bool isVisible() const { return state_.visible; }
  void setVisible(bool visible);
  // Whether this node and all its ancestors are visible.
  bool isShown() const;
  Color color() const { return state_.color; }
  void setColor(Color tint) { state_.color = tint; }
  int opacity() const { return state_.opacity; }
  void setOpacity(int opacity);
  Shader shader() const { return state_.shader; }
  void setShader(Shader shader) { state_.shader = shader; }
  void setShader(std::string_view name);
  void setShaderAmplitude(double amplitude) { state_.shader_amplitude = amplitude; }
  // An additive node makes its descendants additive too.
  Blend blend() const { return state_.blend; }
  void setBlend(Blend blend) { state_.blend = blend; }
  void setCascadeColor(bool cascade) { state_.cascade_color = cascade; }
  void setCascadeOpacity(bool cascade) { state_.cascade_opacity = cascade; }
  void setCascadeShader(bool cascade) { state_.cascade_shader = cascade; }
  // Cuts the drawing and the touches of the children to this node's box.
  bool clipsChildren() const { return state_.clips_children; }
  void setClipsChildren(bool clips) { state_.clips_children = clips; }

  // Time. Actions and timers advance by scaled time, and only while the node is running and not paused.
  bool isRunning() const { return running_; }
  void runAction(const Action& action, int tag = NO_TAG);
  void stopActionsByTag(int tag);
  void stopAllActions();
  bool hasAction(int tag) const;
  int actionCount() const;
  // The node is the owner of these callbacks: they may capture it, or an ancestor that it never leaves.
  TaskId after(double seconds, std::function<void()> callback);
  TaskId every(double seconds, std::function<void()> callback);
  TaskId everyFrame(std::function<void(double dt)> callback);
  void cancel(TaskId task);
  // The same as `everyFrame`, for the one callback that the next call replaces.
  void scheduleUpdate(std::function<void(double dt)> callback);
  void unscheduleUpdate();
  // What counts in steps rather than seconds (a number that rolls by so much a step, a step-by-step glide) runs once
  // for each UI step of the node's time, UI_STEPS_PER_SECOND a second, so that it looks the same at any frame rate.
  // A slow frame runs several steps; stopping the task in a step ends the frame's steps too.
  static constexpr double UI_STEPS_PER_SECOND = 60;
  TaskId everyStep(std::function<void()> callback);
  // `scheduleUpdate` by steps: the one update callback, which `unscheduleUpdate` stops.
  void scheduleStepUpdate(std::function<void()> callback);
  // Holds this node alone; use `forEachNode` for a subtree.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // Touches. The answer stays valid until it is removed or its owner goes, so that its flags can be changed.
  TouchListener& addTouchListener(const Owner& owner, TouchListener listener);
  void removeTouchListener(const TouchListener& listener);
  void setMultiTouchListener(const Owner& owner, MultiTouchListener listener);
  // Whether a world point lies on this node; by default, in its box.
  virtual bool hitTest(Vec2 world) const;
  // Whether a touch at a world point can reach the children; by default, unless they are clipped there.
  virtual bool admitsTouch(Vec2 world) const;

  // Components.
  template <class T>
  T* component() const {
    for (const auto& each : components_) {
      if (auto* match = dynamic_cast<T*>(each.get())) return match;
    }
    return nullptr;
  }
  // Replaces the node's component of that type, if it has one.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    return static_cast<T&>(replaceComponent(component<T>(), std::make_unique<T>(std::forward<Args>(args)...)));
  }

 protected:
  // Called once by `makeNode`, when virtual calls and `shared_from_this` work. Not called on clones.
  virtual void initialize() {}
  // Every class that can be cloned answers `std::make_shared<Itself>(*this)`.
  virtual NodePtr copy() const;
  // Called on a clone once it is complete: the place to add its listeners again.
  virtual void onCloned(const Node& /*original*/) {}

  // Children enter before their parent's hook is called, and exit after it.
  virtual void onEnter() {}
  virtual void onExit() {}
  // Called after `onExit` when the node is removed for good rather than detached.
  virtual void onCleanup() {}
  virtual void onSizeChanged() {}
  // A child was added, removed, shown, hidden or resized.
  virtual void onChildrenChanged() {}

  // Called every frame after `setUpdating(true)`. Unlike a timer, this outlasts a removal and is cloned.
  virtual void update(double /*dt*/) {}
  void setUpdating(bool updating);

  // Draws this node's own content in its own space.
  virtual void draw(Renderer& /*renderer*/) {}
  // Draws the children behind, this node, its parts and the children in front. Override to wrap or repeat that.
  virtual void drawTree(Renderer& renderer);

  template <class T = Node, class... Args>
  T& addPart(Args&&... args) {
    auto part = makeNode<T>(std::forward<Args>(args)...);
    adoptPart(part);
    return *part;
  }
  void adoptPart(NodePtr part);
  // The part added as the index-th. Unlike a stored pointer, this is right in a clone too.
  template <class T = Node>
  T& part(size_t index) const {
    return static_cast<T&>(*parts_.at(index));
  }

 private:
  template <class T, class... Args>
  friend std::shared_ptr<T> makeNode(Args&&... args);
  friend class Director;
  friend class Input;
  friend class Renderer;

  struct State {
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale{1, 1};
    double rotation = 0;
    double shader_amplitude = 0;
    Color color = colors::WHITE;
    int opacity = OPAQUE;
    int z_order = 0;
    int tag = NO_TAG;
    Shader shader = Shader::PLAIN;
    Blend blend = Blend::NORMAL;
    bool visible = true;
    bool cascade_color = true;
    bool cascade_opacity = true;
    bool cascade_shader = true;
    bool clips_children = false;
    bool updating = false;
    std::string name;
  };
  struct Task;
  struct Listeners;

  Node* childNamed(std::string_view name) const;
  Node* childTagged(int tag) const;
  Node* descendantNamed(std::string_view name) const;
  std::vector<NodePtr> partsAndChildren() const;
  void notifyParent();
  Component& replaceComponent(const Component* old, std::unique_ptr<Component> component);
  Listeners& listeners();

  void enter();
  void exit();
  void cleanup();

  TaskId addTask(std::shared_ptr<Task> task);
  void stopTasks(const std::function<bool(const Task&)>& matches);
  bool hasWork() const { return running_ && (state_.updating || !tasks_.empty()); }
  void requestTicks();
  void tick(double dt);

  State state_;
  mutable Affine transform_;
  mutable bool transform_stale_ = true;
  mutable bool order_stale_ = false;
  bool running_ = false;
  bool paused_ = false;
  bool ticking_ = false;  // on the director's list
  Node* parent_ = nullptr;
  unsigned arrival_ = 0;
  unsigned next_serial_ = 0;  // numbers the arrivals of children, and tasks
  mutable std::vector<NodePtr> children_;
  std::vector<NodePtr> parts_;
  std::vector<std::shared_ptr<Task>> tasks_;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<Listeners> listeners_;
};

template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
  auto node = std::make_shared<T>(std::forward<Args>(args)...);
  // A base class that needs the type that is being made, for its static declarations, is told it here.
  if constexpr (requires { node->template prepare<T>(); }) node->template prepare<T>();
  static_cast<Node&>(*node).initialize();
  return node;
}

}  // namespace tarvo
