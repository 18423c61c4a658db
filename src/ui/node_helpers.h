// Small jobs on node trees: effects by name, clipping, corners, presses, and nodes in a line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/clipping_node.h"
#include "engine/widgets/button.h"

namespace tarvo {

struct AddNodeOptions {
  bool behind = false;
  std::string animation{};  // loops
  Callback<const std::string&> on_frame_event{};
  std::string name{};
  Vec2 offset{};
};

struct ClipOptions {
  Vec2 anchor{0.5, 0.5};
  bool inverted = false;
  Vec2 stencil_position{};
  std::optional<Action> stencil_action{};
};

// A press is lit until it strays or ends. One that has strayed ends in `cancelled`.
struct PressHandlers {
  using Handler = std::function<void(Widget&)>;
  Handler began{};
  Handler light{};
  Handler moved{};
  Handler unlight{};
  Handler ended{};
  Handler cancelled{};
};

using NodeList = std::vector<Node*>;

namespace utils {

// Loads a layout into a parent. Remove it like any node, or by `removeNode`.
Node& addNode(std::string_view layout, Node& parent, const AddNodeOptions& options = {});
// Removes from the parent its child of the node's name, which may be another node of that name.
void removeNode(const Node* node, Node* parent);

// Puts a clipping node in the node's place, with the node inside. Null for a node without a parent.
ClippingNode* clipNode(Node& node, NodePtr stencil, const ClipOptions& options = {});
ClippingNode* clipNode(Node& node, std::string_view stencil_picture, const ClipOptions& options = {});

// A direct child wins over deeper nodes; among those, the first met depth-first in child order. Never `root` itself,
// and null for no root or an empty name.
Node* seekChildByName(const Node* root, std::string_view name);
template <class T>
T* seekChildByName(const Node* root, std::string_view name) {
  return dynamic_cast<T*>(seekChildByName(root, name));
}

// These make the whole tree show exactly that value, whatever its nodes had.
void setOpacity(Node& root, int opacity);
void setColor(Node& root, Color color);
void setCascadeOpacityEnabled(Node& root, bool enabled);
void setCascadeColorEnabled(Node& root, bool enabled);

inline void setGray(Node& node, bool gray) { node.setShader(gray ? Shader::GRAY : Shader::PLAIN); }

// To a corner of the screen, wherever the parent lies.
void adjustToTopLeft(Node& node, Vec2 offset = {});
void adjustToBottomLeft(Node& node, Vec2 offset = {});
void adjustToBottomRight(Node& node, Vec2 offset = {});
// On a phone with a notch, narrows a full-screen panel and covers the strips beside it.
void adapterIPhoneX(Widget& panel);

// The button takes the size of the normal picture.
void changeButtonImage(Button& button, Button::Images images);
// A side given as 0 stays as it is; then `delta` is added to both; then they may be swapped.
Size changeWidgetSize(Widget& widget, Size size, double delta = 0, bool swap = false);
void setWidgetTouchHandler(Widget& widget, const Owner& owner, PressHandlers handlers);
// A narrow window leaves the node less room beside `left`, a node to its left, than it takes: it stands smaller there,
// at least `gap` from that node, keeping its right edge. Call it again once the window changes its shape.
void fitBeside(Node& node, const Node& left, double gap);
// Whether the node and its three nearest ancestors are there and visible.
bool isInDisplay(const Node& node);

// For nodes that lie in no Row or Column. Hidden ones take their room too. Without a start the first node stays where
// it is; the answer is where a further node would begin.
double doLayoutUILine(double gap, std::optional<double> start_x, const NodeList& nodes);
// The first node is the rightmost.
double doLayoutUILineReverse(double gap, std::optional<double> start_x, const NodeList& nodes);
inline constexpr double REVERSE_LINE_GAP = 20;
inline double doLayoutUILineReverse(std::optional<double> start_x, const NodeList& nodes) {
  return doLayoutUILineReverse(REVERSE_LINE_GAP, start_x, nodes);
}
double doLayoutUIGroupLine(double group_gap, double start_x, double gap, const std::vector<NodeList>& groups);
double doLayoutUIGroupLineReverse(double group_gap, double start_x, double gap, const std::vector<NodeList>& groups);
// The answer is the start and the end of the run. In a column the first node is the lowest.
std::pair<double, double> doLayoutUICenterHAlignment(const Node& container, double gap, const NodeList& nodes);
std::pair<double, double> doLayoutUICenterVAlignment(const Node& container, double gap, const NodeList& nodes);

}  // namespace utils
}  // namespace tarvo
