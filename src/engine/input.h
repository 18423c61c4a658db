// Hands touches, wheel turns, keys and typed text to the nodes of the running scene. Places are in world space.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "engine/node.h"
#include "platform/input_event.h"

namespace tarvo {

// While one is set, only touches that begin inside it reach the game.
struct TouchCircle {
  Vec2 center;
  double radius = 1;
};

// What the field that has the keyboard hears.
struct TextFocus {
  std::function<void(std::string_view text)> typed = {};
  std::function<bool(Key key)> key = {};  // answers whether it used the key
  std::function<void()> lost = {};
};

class Input {
 public:
  Input();
  ~Input();

  // What the window, the driver and tests feed in.
  void touch(TouchPhase phase, Vec2 location, int id = 0);
  void tap(Vec2 location);
  // A turn that nothing under the pointer uses or blocks becomes a two-finger pinch for the all-at-once listeners.
  void wheel(Vec2 location, Vec2 notches);
  void press(Key key);
  void type(std::string_view text);

  // The frontmost node with an enabled listener whose area holds the point, if any.
  Node* nodeAt(Vec2 location) const;
  // The nodes that a touch there would be offered to, front to back, as far as the first that is sure to swallow it.
  std::vector<Node*> receiversAt(Vec2 location) const;
  // The listeners to all touches at once that a touch there would reach: none, once a listener is sure to swallow it.
  std::vector<Node*> allAtOnceReceiversAt(Vec2 location) const;
  // Gives the rest of a touch to `keeper` and cancels it for all others: what a list does once it scrolls.
  void captureTouch(int id, Node& keeper);
  void cancelAllTouches();

  void setTouchCircle(std::optional<TouchCircle> circle) { touch_circle_ = circle; }
  const std::optional<TouchCircle>& touchCircle() const { return touch_circle_; }
  // A touch on the screen that the touch circle kept from it.
  Signal<Vec2> locked_touch;

  // The newest handler hears a key first, and answers whether it used it. The text focus comes before them all.
  void onKey(const Owner& owner, std::function<bool(Key)> handler);
  void setTextFocus(const Owner& owner, TextFocus focus);
  void clearTextFocus();
  bool hasTextFocus() const;

 private:
  struct Claim;
  struct ActiveTouch;
  struct KeyHandler;
  struct Focus;

  static void collectListening(Node& node, std::optional<Vec2> location, std::vector<NodePtr>& front_to_back);
  static std::vector<NodePtr> listeningNodes(std::optional<Vec2> location);
  static std::vector<Claim> listenersOf(const NodePtr& node);
  static std::vector<Claim> listenersAt(Vec2 location);
  static std::vector<std::weak_ptr<Node>> allAtOnceAudience();
  static void notifyAudience(const std::vector<std::weak_ptr<Node>>& audience, TouchPhase phase,
                             std::span<const Touch> touches);
  static void notifyClaim(const Claim& claim, TouchPhase phase, const Touch& touch);
  void begin(int id, Vec2 location);
  void proceed(TouchPhase phase, int id, Vec2 location);
  std::vector<Touch> freeTouchesWith(const Touch& moved) const;
  static bool offerWheel(Node& target, Vec2 notches);
  static void pinch(Vec2 location, double notches);
  bool isLockedAt(Vec2 location) const;

  std::map<int, std::shared_ptr<ActiveTouch>> touches_;
  std::optional<TouchCircle> touch_circle_;
  std::vector<KeyHandler> key_handlers_;
  std::shared_ptr<Focus> focus_;
};

Input& input();

}  // namespace tarvo
