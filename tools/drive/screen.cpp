/*
 * Finds nodes of the running scene by selector, works out where a finger can touch them and
 * describes the screen as text. A selector is taken step by step, the matches of one step being
 * the scopes of the next. The touch checks try a fixed grid of spots on a node and ask the input
 * which nodes would receive a touch there. Waiting for a touch point repeats the search on fresh
 * matches and scrolls between tries, so no node pointer is kept from one try to the next. Places
 * kept under a name live in one map for the whole run.
 */
#include "tools/drive/screen.h"

#include <map>
#include <optional>
#include <ranges>

#include "base/strings.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "ui/dialogs_view_base.h"
#include "ui/scalable_view.h"

namespace tarvo::drive {
namespace {

// Where in a node's box a finger tries, the middle first.
constexpr double SPOTS[] = {0.5, 0.25, 0.75, 0.08, 0.92, 0.02, 0.98};

// Looks at this node alone. `collect`, `textOf` and `describe` stop at an unseen node, so what
// lies below it drops out with it.
bool isSeen(const Node& node) { return node.isVisible() && node.opacity() > 0; }

// The text that the node shows itself or through its parts.
std::string ownText(const Node& node) {
  if (const auto* label = dynamic_cast<const Label*>(&node)) return label->text();
  if (const auto* rich = dynamic_cast<const RichText*>(&node)) return rich->plainText();
  if (const auto* number = dynamic_cast<const NumberLabel*>(&node)) return number->text();
  std::string text;
  // Parts are run together without a space, while `textOf` puts one between the texts of children.
  for (const NodePtr& part : node.parts()) text += textOf(*part);
  return text;
}

std::string displayName(const Node& node) {
  const auto* view = dynamic_cast<const ViewBase*>(&node);
  return view && !view->path().empty() ? view->getShortName() : node.name();
}

// The file name of the picture that an image shows, without its folder and ending: a title drawn as a picture is
// known by it.
std::string_view pictureName(const Node& node) {
  const auto* image = dynamic_cast<const Image*>(&node);
  if (!image) return {};
  std::string_view path = image->imagePath();
  // Cuts after the last '/' or '#', whichever comes later: "ui/titles.plist#shop.png" gives
  // "shop". A name without a dot stays whole, as substr then runs to the end.
  if (const size_t folder = path.find_last_of("/#"); folder != path.npos) path.remove_prefix(folder + 1);
  return path.substr(0, path.rfind('.'));
}

// The first character picks what is compared. A text or a picture must match whole, and a '#'
// without a number matches nothing. A plain name may also match the end of a dotted one:
// "Button_buy" finds "shop.Button_buy" but not "OldButton_buy".
bool matches(const Node& node, std::string_view step) {
  if (step.starts_with('=')) return ownText(node) == step.substr(1);
  if (step.starts_with('%')) return pictureName(node) == step.substr(1);
  if (step.starts_with('#')) return node.tag() == parseNumber<int>(step.substr(1));
  return node.name() == step || (node.name().ends_with(step) && node.name().ends_with(fmt::format(".{}", step)));
}

void collect(Node& node, std::string_view step, std::vector<Node*>& found) {
  if (!isSeen(node)) return;
  // One scope may lie inside another, and then the same node is met twice; only its first place in
  // the list counts, or [N] would count it double.
  if (matches(node, step) && std::ranges::count(found, &node) == 0) found.push_back(&node);
  for (const NodePtr& child : node.children()) collect(*child, step, found);
  // What a screen hung on a widget's part, as a button's glow lies on its face.
  for (const NodePtr& part : node.parts()) {
    for (const NodePtr& child : part->children()) collect(*child, step, found);
  }
}

// The matches in and below each scope, scope by scope.
std::vector<Node*> selectStep(const std::vector<Node*>& scopes, std::string_view step) {
  // Siblings share a parent, so each parent is taken once. A scope without a parent drops out.
  if (step == "..") {
    std::vector<Node*> parents;
    for (Node* scope : scopes) {
      if (scope->parent() && std::ranges::find(parents, scope->parent()) == parents.end())
        parents.push_back(scope->parent());
    }
    return parents;
  }
  std::optional<size_t> nth;
  // For "Button_buy[2]" the bracket is at 10 of 13 characters, so one character, "2", is read as
  // the number and the step becomes "Button_buy". If no number stands in the brackets, they stay
  // part of the step.
  if (const size_t open = step.rfind('['); open != step.npos && step.ends_with(']')) {
    nth = parseNumber<size_t>(step.substr(open + 1, step.size() - open - 2));
    if (nth) step = step.substr(0, open);
  }
  std::vector<Node*> found;
  for (Node* scope : scopes) {
    const size_t first = found.size();
    collect(*scope, step, found);
    // Sorts only what this scope added, so that matches of a nearer layer stay ahead. World y
    // grows upwards, hence the minus for top to bottom; rounding it puts nodes in one row despite
    // tiny differences, and x then orders them from the left.
    std::ranges::stable_sort(found.begin() + first, found.end(), {}, [](const Node* node) {
      const Vec2 middle = node->worldBox().center();
      return std::pair(-std::lround(middle.y), middle.x);
    });
  }
  if (!nth) return found;
  // N counts from 1 over the matches of all scopes together. Zero or too large a number gives no
  // match rather than an error, so a waiting caller goes on waiting.
  return *nth >= 1 && *nth <= found.size() ? std::vector{found[*nth - 1]} : std::vector<Node*>{};
}

bool isUnclippedAt(const Node& node, Vec2 point) {
  for (const Node* above = node.parent(); above; above = above->parent()) {
    if (!above->admitsTouch(point)) return false;
  }
  return true;
}

// A widget that listens must get the touch itself. Any other node is touched through what holds it or lies in it.
bool reaches(const Node& node, Vec2 point) {
  const auto* widget = dynamic_cast<const Widget*>(&node);
  // A scroll view counts as not listening, so a touch that lands on something inside the list
  // still reaches the list. For a label on a button the button's touch counts, but a button
  // covered by its own touchable child is not reached.
  const bool listens = widget && widget->isTouchEnabled() && !dynamic_cast<const ScrollView*>(widget);
  return isUnclippedAt(node, point) && std::ranges::any_of(input().receiversAt(point), [&](const Node* receiver) {
           return receiver == &node || (!listens && (node.isWithin(*receiver) || receiver->isWithin(node)));
         });
}

std::string whyNotReady(const Node& node) {
  const auto* button = dynamic_cast<const Button*>(&node);
  // A label or picture on a button is judged by that button, so it is refused while the button is
  // disabled.
  if (!button) button = node.ancestor<Button>();
  if (button && (!button->isEnabled() || !button->isTouchEnabled())) return "is disabled";
  if (button == &node && !button->hasTouchCallback() && !button->toggles()) return "is a button that does nothing";
  // Starts at the node itself, as it may be the dialog or the list. A point worked out while
  // either moves would no longer fit when the touch comes.
  for (const Node* above = &node; above; above = above->parent()) {
    const auto* dialog = dynamic_cast<const DialogsViewBase*>(above);
    if (dialog && dialog->isOpenlayerPlaying()) return "is in a dialog that is still opening";
    const auto* list = dynamic_cast<const ScrollView*>(above);
    if (list && list->isMoving()) return "is in a list that is still moving";
  }
  return "";
}

// A list is scrolled to the node; a town or a map that lies beyond the window is moved until the node stands in its
// middle, as a finger would drag it there.
void scrollIntoView(const Node& node) {
  // Goes from the innermost list outwards and reads the node's box afresh for each, since
  // scrolling one list can move the node within the next.
  for (auto* list = node.ancestor<ScrollView>(); list; list = list->ancestor<ScrollView>()) {
    if (list->isTouchEnabled() && !list->hitTest(node.worldBox().center())) list->scrollToNode(node);
  }
  const Vec2 middle = node.worldBox().center();
  if (director().root().worldBox().contains(middle)) return;
  for (auto* view = node.ancestor<ScalableView>(); view; view = view->ancestor<ScalableView>()) {
    // A button that lies beside the movable container would not move with it, so the view is left
    // where it is.
    Node& container = view->getContainer();
    if (node.isWithin(container)) view->moveDiff(view->diffToCenter(container.toLocal(middle)));
  }
}

// Both halves must be numbers: "120,45" is a point, while "120" or "a,b" gives nothing and is then
// read as a selector by `waitForTouchPoint`.
std::optional<Vec2> parsePoint(std::string_view text) {
  const std::vector<std::string> halves = split(text, ',');
  if (halves.size() != 2) return std::nullopt;
  const std::optional<double> x = parseNumber<double>(halves[0]);
  const std::optional<double> y = parseNumber<double>(halves[1]);
  return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

void describe(const Node& node, int depth, Rect clip, std::string& out) {
  const Rect box = node.worldBox();
  // A box without area is let through, because a bare holder of that kind can still have children
  // on the screen.
  if (!isSeen(node) || (!box.empty() && box.intersection(clip).empty())) return;
  // `clip` is this call's own copy, so the smaller rectangle holds for the children and not for
  // the node's siblings.
  if (node.clipsChildren()) clip = clip.intersection(box);
  const std::string name = displayName(node);
  const std::string text = ownText(node);
  if ((!name.empty() && !name.starts_with("__")) || !text.empty()) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    // Pads an empty string to two spaces a level. `depth` grows only when a line is written, so
    // the children of a node without one move up to its level.
    out += fmt::format("{:{}}{}", "", 2 * depth++, name.empty() ? "-" : name);
    if (node.tag() != Node::NO_TAG) out += fmt::format(" #{}", node.tag());
    if (!text.empty()) out += fmt::format(" \"{}\"", replaceAll(text, "\n", "\\n"));
    out += fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", box.x, box.y, box.width, box.height);
    out += widget && !widget->isEnabled() ? " disabled\n" : "\n";
  }
  for (const NodePtr& child : node.children()) describe(*child, depth, clip, out);
}

}  // namespace

std::vector<Node*> select(std::string_view selector) {
  std::vector<Node*> scopes{&director().overlay()};
  // Later children are drawn over earlier ones, so the reversed order puts the front layer first,
  // right after the overlay.
  for (const NodePtr& layer : runningScene().children() | std::views::reverse) scopes.push_back(layer.get());
  while (true) {
    // A text may hold a '/', so it ends the selector, unless "/.." follows it.
    const size_t slash = selector.starts_with('=') ? selector.find("/..") : selector.find('/');
    scopes = selectStep(scopes, selector.substr(0, slash));
    if (slash == selector.npos) return scopes;
    selector.remove_prefix(slash + 1);
  }
}

Node& waitForNode(Driver& driver, const std::string& selector, double seconds) {
  driver.waitOut([&] { return select(selector).empty() ? selector + " is not on the screen" : ""; }, seconds);
  // The condition hands back no node, so the selector is looked up again; `front` relies on the
  // match still being there.
  return *select(selector).front();
}

std::string textOf(const Node& node) {
  if (!isSeen(node)) return "";
  std::string text = ownText(node);
  for (const NodePtr& child : node.children()) {
    const std::string more = textOf(*child);
    text += text.empty() || more.empty() ? more : " " + more;
  }
  return text;
}

// A rich text that holds a link is tapped on its first one: a touch anywhere else in it does nothing.
std::optional<Vec2> linkPointOf(const Node& node) {
  const auto* rich = dynamic_cast<const RichText*>(&node);
  if (const auto* text = dynamic_cast<const Text*>(&node)) rich = text->richText();
  if (!rich) return std::nullopt;
  constexpr int ROWS = 12;
  constexpr int COLUMNS = 40;
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      // The middle of each grid cell, row by row from the top left: the first is at 0.0125 of the
      // width and about 0.958 of the height.
      const Vec2 point =
          node.toWorld({(column + 0.5) / COLUMNS * node.width(), (1 - (row + 0.5) / ROWS) * node.height()});
      if (!rich->linkAt(point).empty() && reaches(node, point)) return point;
    }
  }
  return std::nullopt;
}

Result<Vec2> touchPointOf(const Node& node) {
  if (std::string reason = whyNotReady(node); !reason.empty()) return Failure{std::move(reason)};
  if (const std::optional<Vec2> link = linkPointOf(node)) return *link;
  // Starts at the exact middle and goes along the middle row before trying other heights, 49
  // points at most.
  for (const double y : SPOTS) {
    for (const double x : SPOTS) {
      const Vec2 point = node.toWorld({x * node.width(), y * node.height()});
      if (reaches(node, point)) return point;
    }
  }
  // The reason is taken from the middle of the box alone, though each spot has failed by now.
  const std::vector<Node*> receivers = input().receiversAt(node.worldBox().center());
  if (receivers.empty()) return Failure{"lies where nothing takes a touch"};
  return Failure{"is covered by " + receivers.back()->path()};
}

std::string whyNotWhollyTouchable(const Node& node) {
  if (std::string reason = whyNotReady(node); !reason.empty()) return reason;
  for (const double y : SPOTS) {
    for (const double x : SPOTS) {
      const Vec2 point = node.toWorld({x * node.width(), y * node.height()});
      // The first spot that fails decides. Links get no special treatment here, unlike in
      // `touchPointOf`.
      if (reaches(node, point)) continue;
      const std::vector<Node*> receivers = input().receiversAt(point);
      const std::string where = fmt::format("{:.0f},{:.0f}", point.x, point.y);
      return receivers.empty() ? "takes no touch at " + where
                               : "is covered at " + where + " by " + receivers.back()->path();
    }
  }
  return "";
}

// Front to back, the overlay first, as a touch meets them; a node outside them all is behind them all.
size_t depthOfLayer(const Node& node) {
  const std::vector<NodePtr>& layers = runningScene().children();
  for (const Node* above = &node; above; above = above->parent()) {
    if (above == &director().overlay()) return 0;
    const auto layer = std::ranges::find(layers, above, &NodePtr::get);
    // With three layers the last, which is the front one, gives 1 and the first gives 3; a node
    // outside them gives 4 below.
    if (layer != layers.end()) return static_cast<size_t>(std::distance(layer, layers.end()));
  }
  return layers.size() + 1;
}

std::string whyNotCovering(const Node& node) {
  const size_t depth = depthOfLayer(node);
  const Rect screen = director().root().worldBox();
  for (const double y : SPOTS) {
    for (const double x : SPOTS) {
      const Vec2 point = node.toWorld({x * node.width(), y * node.height()});
      // No finger can touch beyond the screen, so what happens there does not count against the
      // node.
      if (!screen.contains(point)) continue;
      std::vector<Node*> receivers = input().receiversAt(point);
      std::ranges::copy(input().allAtOnceReceiversAt(point), std::back_inserter(receivers));
      // Only receivers of a strictly greater depth count: those in the node's own layer or in
      // front of it may take the touch.
      const auto behind =
          std::ranges::find_if(receivers, [depth](const Node* each) { return depthOfLayer(*each) > depth; });
      if (behind != receivers.end())
        return fmt::format("lets a touch at {:.0f},{:.0f} through to {}", point.x, point.y, (*behind)->path());
    }
  }
  return "";
}

std::map<std::string, Vec2, std::less<>>& keptSpots() {
  // The transparent comparison lets a string_view be looked up without building a string first.
  static std::map<std::string, Vec2, std::less<>> spots;
  return spots;
}

void keepSpot(const std::string& name, Vec2 point) { keptSpots()[name] = point; }

Vec2 waitForTouchPoint(Driver& driver, const std::string& target) {
  // A point is returned at once, with no check of what lies there.
  if (const std::optional<Vec2> point = parsePoint(target)) return *point;
  if (target.starts_with('@')) {
    const auto kept = keptSpots().find(std::string_view(target).substr(1));
    // Fails at once instead of waiting, since the wait itself keeps no places.
    if (kept == keptSpots().end()) throw StepFailure("no place is kept as " + target);
    return kept->second;
  }
  Vec2 found;
  driver.waitOut([&]() -> std::string {
    const std::vector<Node*> nodes = select(target);
    if (nodes.empty()) return target + " is not on the screen";
    // The first match that can be touched wins, even if earlier matches are covered. Only when
    // none can is the screen scrolled, and then towards the first.
    for (const Node* node : nodes) {
      const Result<Vec2> point = touchPointOf(*node);
      if (!point) continue;
      found = *point;
      return "";
    }
    scrollIntoView(*nodes.front());
    return fmt::format("{} {}", target, touchPointOf(*nodes.front()).error());
  });
  return found;
}

std::string describeTree(const Node& root) {
  std::string out;
  describe(root, 0, director().root().worldBox(), out);
  return out;
}

}  // namespace tarvo::drive
