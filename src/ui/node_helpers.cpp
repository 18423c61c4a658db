/*
 * Free functions that act on the nodes they are given and keep no state of their own, except for
 * the press flag that a touch handler carries. They add, remove and clip nodes, spread opacity and
 * colour over a subtree, search by name, place nodes on the screen or in lines, and turn touches
 * into press callbacks. The line layouts build on one another: each returns the coordinate where a
 * next node would start, and the group versions carry it from group to group.
 */
#include "ui/node_helpers.h"

#include "base/log.h"
#include "base/random.h"
#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/sprite.h"
#include "frame/phone.h"
#include "ui/layout_nodes.h"

namespace tarvo::utils {
namespace {

double scaledWidth(const Node& node) { return node.width() * node.scaleX(); }

// The parent's space is what setPosition expects; without a parent the world point is used as it
// is.
void placeOnScreen(Node& node, Vec2 world) { node.setPosition(node.parent() ? node.parent()->toLocal(world) : world); }

void tell(const PressHandlers::Handler& handler, Widget& widget) {
  if (handler) handler(widget);
}

}  // namespace

Node& addNode(std::string_view layout, Node& parent, const AddNodeOptions& options) {
  const NodePtr node = createCsbNode(layout);
  node->setPosition(node->position() + options.offset);
  // removeNode looks a node up by this name.
  node->setName(options.name.empty() ? fmt::format("__utils_addNode{}", randomInt(100, 999)) : options.name);
  parent.addChild(node, options.behind ? -1 : 0);
  if (!options.animation.empty()) {
    // Attached before play, so that the listener is there from the first frame.
    timelineOf(*node).onAnyEvent(*node, options.on_frame_event);
    timelineOf(*node).play(options.animation, true);
  }
  return *node;
}

void removeNode(const Node* node, Node* parent) {
  if (!node) return logError("utils removeNode is Fail, node is empty");
  if (!parent) return logError("utils removeNode is Fail, father_node is empty");
  parent->removeChildByName(node->name());
}

ClippingNode* clipNode(Node& node, NodePtr stencil, const ClipOptions& options) {
  Node* parent = node.parent();
  if (!parent) {
    logWarn("clipToCircle interupt!!! The node should has parent");
    return nullptr;
  }
  stencil->setPosition(options.stencil_position);
  if (options.stencil_action) stencil->runAction(*options.stencil_action);
  const auto clip = makeNode<ClippingNode>(std::move(stencil));
  clip->setInverted(options.inverted);
  clip->setAnchor(options.anchor);
  // The clip takes over the node's position and z-order, and the node moves to the clip's origin.
  // The position has to be read here, before it is zeroed below. The stencil's position therefore
  // counts from where the node stood.
  clip->setPosition(node.position());
  parent->addChild(clip, node.zOrder());
  clip->addChild(node.shared_from_this());
  node.setPosition(0, 0);
  return clip.get();
}

ClippingNode* clipNode(Node& node, std::string_view stencil_picture, const ClipOptions& options) {
  return clipNode(node, makeNode<Sprite>(stencil_picture), options);
}

void setOpacity(Node& root, int opacity) {
  setCascadeOpacityEnabled(root, true);
  // The root's value cascades down, so the descendants are made opaque, losing their own values.
  // Otherwise a half-transparent child under a half-transparent root would show at a quarter.
  root.forEachNode([&](Node& node) { node.setOpacity(&node == &root ? opacity : Node::OPAQUE); });
}

void setColor(Node& root, Color color) {
  setCascadeColorEnabled(root, true);
  // White is neutral when colours are multiplied, so the root's colour reaches the descendants
  // unchanged.
  root.forEachNode([&](Node& node) { node.setColor(&node == &root ? color : colors::WHITE); });
}

// The root itself is not compared. A direct child wins over deeper nodes, but after that the
// search is depth first: a deep match in an early branch wins over a shallower one in a later
// branch.
Node* seekChildByName(const Node* root, std::string_view name) {
  if (!root || name.empty()) return nullptr;
  if (Node* direct = root->child(name)) return direct;
  for (const NodePtr& each : root->children()) {
    if (Node* deeper = seekChildByName(each.get(), name)) return deeper;
  }
  return nullptr;
}

void setCascadeOpacityEnabled(Node& root, bool enabled) {
  root.forEachNode([enabled](Node& node) { node.setCascadeOpacity(enabled); });
}

void setCascadeColorEnabled(Node& root, bool enabled) {
  root.forEachNode([enabled](Node& node) { node.setCascadeColor(enabled); });
}

void adjustToTopLeft(Node& node, Vec2 offset) {
  // World y grows upward, so the top edge is at the full height and a negative offset moves the
  // node down.
  placeOnScreen(node, Vec2{0, director().visibleSize().height} + offset);
}

void adjustToBottomLeft(Node& node, Vec2 offset) { placeOnScreen(node, offset); }

void adjustToBottomRight(Node& node, Vec2 offset) {
  placeOnScreen(node, Vec2{director().visibleSize().width, 0} + offset);
}

void fitBeside(Node& node, const Node& left, double gap) {
  // The box below includes the scale, so without this reset a second call would measure the
  // already shrunken node.
  node.setScale(1);
  const Affine into_parent = node.parent()->worldTransform().inverse();
  const Rect box = into_parent.bounds(node.worldBox());
  // Room is counted up to the node's right edge. A node from 50 to 250 beside one that ends at 90,
  // with gap 10, has 150 for its 200 and is scaled to 0.75. With no room at all, or enough, the
  // scale stays 1.
  const double room = box.right() - into_parent.bounds(left.worldBox()).right() - gap;
  if (room > 0 && room < box.width) node.setScale(room / box.width);
}

void adapterIPhoneX(Widget& panel) {
  constexpr double NOTCHES = 120, EDGE_WIDTH = 82, OVERLAP = 22;
  if (!isIPhoneX()) return;
  // Narrowed first, because the right edge is placed by the new width. Each call narrows the panel
  // again.
  panel.setWidth(panel.width() - NOTCHES);
  for (const bool right : {false, true}) {
    auto& edge = panel.add<NineSlice>("s_common2_edge.png", Size{EDGE_WIDTH, panel.height()});
    // Anchored at its right side, the left edge spans -60 to 22. The right one is mirrored about
    // the same anchor and reaches 60 beyond the panel, so together they cover the 120 taken off.
    edge.setAnchor({1, 0});
    edge.setPosition(right ? panel.width() - OVERLAP : OVERLAP, 0);
    edge.setScaleX(right ? -1 : 1);
  }
}

void changeButtonImage(Button& button, Button::Images images) {
  button.setImages(std::move(images));
  button.setFixedSize(std::nullopt, std::nullopt);
}

Size changeWidgetSize(Widget& widget, Size size, double delta, bool swap) {
  // A side of 0 keeps the widget's current one. On a 200 by 80 widget, {0, 50} with delta 10 gives
  // 210 by 60, or 60 by 210 when swapped.
  size = {(size.width == 0 ? widget.width() : size.width) + delta,
          (size.height == 0 ? widget.height() : size.height) + delta};
  if (swap) std::swap(size.width, size.height);
  widget.setSize(size);
  return size;
}

void setWidgetTouchHandler(Widget& widget, const Owner& owner, PressHandlers handlers) {
  const bool clicks_itself = dynamic_cast<Button*>(&widget) || dynamic_cast<Image*>(&widget);
  // The flag is shared because the lambda cannot change its own captures and its copies must agree
  // on one press.
  widget.onTouch(owner, [handlers, clicks_itself, pressed = std::make_shared<bool>()](const TouchEvent& event) {
    Widget& target = event.target;
    if (event.phase == TouchPhase::BEGAN) {
      *pressed = true;
      tell(handlers.began, target);
      tell(handlers.light, target);
    } else if (event.phase == TouchPhase::MOVED) {
      // Once a move has counted as a drag, further moves are dropped until the next press.
      if (!*pressed) return;
      *pressed = !isDrag(event.touch);
      if (!*pressed) tell(handlers.unlight, target);
      tell(handlers.moved, target);
    } else {
      // After a drag the flag is already false, so the release counts as cancelled and unlight,
      // told when the drag began, is not repeated.
      const bool lit = std::exchange(*pressed, false);
      const bool clicked = lit && event.phase == TouchPhase::ENDED;
      tell(clicked ? handlers.ended : handlers.cancelled, target);
      if (lit) tell(handlers.unlight, target);
      if (clicked && !clicks_itself && widgetHooks().play_click_sound) widgetHooks().play_click_sound();
    }
  });
}

bool isInDisplay(const Node& node) {
  const Node* each = &node;
  // The node and its three nearest ancestors must exist and be visible. A node with fewer
  // ancestors counts as not displayed, and a hidden one higher up goes unnoticed.
  for (int level = 0; level < 4; ++level, each = each->parent()) {
    if (!each || !each->isVisible()) return false;
  }
  return true;
}

// Without x the first node stays put and the rest follow it. From x 0 with gap 10, widths 100 and
// 50 start at 0 and 110, and 170 is returned, a gap past the end.
double doLayoutUILine(double gap, std::optional<double> x, const NodeList& nodes) {
  for (Node* node : nodes) {
    const double before_anchor = scaledWidth(*node) * node->anchor().x;
    const double left = x.value_or(node->position().x - before_anchor);
    node->setPositionX(left + before_anchor);
    x = left + scaledWidth(*node) + gap;
  }
  return x.value_or(0);
}

// Here x is a right edge and the line grows leftward: from 500 with gap 10, widths 100 and 50 end
// at 500 and 390, and 330 is returned.
double doLayoutUILineReverse(double gap, std::optional<double> x, const NodeList& nodes) {
  for (Node* node : nodes) {
    const double after_anchor = scaledWidth(*node) * (1 - node->anchor().x);
    const double right = x.value_or(node->position().x + after_anchor);
    node->setPositionX(right - after_anchor);
    logDebug("doLayoutUILineReverse x, pos_x {} {} {}", right, node->position().x, node->name());
    x = right - scaledWidth(*node) - gap;
  }
  return x.value_or(0);
}

double doLayoutUIGroupLine(double group_gap, double x, double gap, const std::vector<NodeList>& groups) {
  // x already includes the gap after the previous group's last node, so groups stand gap +
  // group_gap apart. The address comparison spares the first group the extra.
  for (const NodeList& group : groups) x = doLayoutUILine(gap, &group == groups.data() ? x : x + group_gap, group);
  return x;
}

double doLayoutUIGroupLineReverse(double group_gap, double x, double gap, const std::vector<NodeList>& groups) {
  for (const NodeList& group : groups) {
    x = doLayoutUILineReverse(gap, &group == groups.data() ? x : x - group_gap, group);
  }
  return x;
}

std::pair<double, double> doLayoutUICenterHAlignment(const Node& container, double gap, const NodeList& nodes) {
  // Starts at minus one gap because n nodes have n - 1 gaps between them. In a container 300 wide,
  // widths 100 and 50 with gap 10 total 160 and start at 70.
  double total = -gap;
  for (const Node* node : nodes) total += scaledWidth(*node) + gap;
  const double start = (container.width() - total) / 2;
  return {start, doLayoutUILine(gap, start, nodes)};
}

std::pair<double, double> doLayoutUICenterVAlignment(const Node& container, double gap, const NodeList& nodes) {
  double total = -gap;
  for (const Node* node : nodes) total += node->height() + gap;
  const double start = (container.height() - total) / 2;
  double y = start;
  for (Node* node : nodes) {
    // Heights are taken without the node's scale, unlike the widths above. As y grows upward, the
    // first node ends up lowest.
    node->setPositionY(y + node->height() * node->anchor().y);
    y += node->height() + gap;
  }
  return {start, y};
}

}  // namespace tarvo::utils
