// The guide's pointer, which dims the screen but for its target, and the picture of a feature that opens.
#include <algorithm>

#include "base/scheduler.h"
#include "base/strings.h"
#include "engine/clipping_node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/placement.h"
#include "models/guide/notifications.h"
#include "ui/guide/guide_routes.h"
#include "ui/node_helpers.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/guide/guide_views.h"

namespace tarvo::guide {
namespace {

constexpr double DEFAULT_CLICK_RADIUS = 40;
constexpr double SCREEN_MARGIN = 10;
// Room kept between the talk bubble and a button of the screen below.
constexpr double BUTTON_GAP = 8;
constexpr double MIN_BUBBLE_WIDTH = 200;
// Room between the talk bubble and its arrow beyond which the words no longer read as the arrow's.
constexpr double BUBBLE_REACH = 24;
// The points of a map are the slots so named, numbered in the order the player reaches them, and of what stands in
// each the bubble keeps off the named spots: a reached point's touch area and an unknown point's mark.
constexpr std::string_view MAP_POINT_PREFIX = "Node_point_";
constexpr std::array<std::string_view, 2> MAP_POINT_SPOTS{"Panel", "Sprite_unknown"};
constexpr double MASK_ALPHA_THRESHOLD = 0.05;
// How much of its box the arrow's picture fills along the way it points, about its middle, at the height of its pulse;
// across, it fills the box.
constexpr double ARROW_DRAWN = 0.72;
// Room between a button's edge and the ring drawn round it, so that the ring, as it pulses, never crosses the label.
constexpr double RING_MARGIN = 18;
// The least scale of the ring's pulse, and how far inside its box the inner edge of its line runs at a corner, on
// each side: a rounded corner of its picture.
constexpr double RING_PULSE_LEAST = 0.9;
constexpr double RING_CORNER = 30;
// The finger's picture points up and to the left: where its tip lies, and the room that the hand takes as it taps
// (its animation lifts it 10 points up and to the left), from the picture's middle.
constexpr Vec2 FINGER_TIP{-26, 40};
constexpr Rect FINGER_HAND{-44, -41, 81, 93};
// How far the hand may reach past the window's edge and still be seen whole: the end of its wrist.
constexpr double FINGER_EDGE_SLACK = 6;
// Room kept between the finger and a text.
constexpr double TEXT_MARGIN = 2;
// The finger's tip keeps this far inside the touch circle and the target's box, and tries places this far apart.
constexpr double FINGER_INSET = 2;
constexpr std::string_view GUIDE_MASK_PICTURE = "UI_res0/hdpng/guide_mask.png";
constexpr std::array POINTER_LAYOUTS{"guide/GuideLeftLayer.csb", "guide/GuideRightLayer.csb", "guide/GuideUpLayer.csb",
                                     "guide/GuideDownLayer.csb"};

// The middle of a node's box on the screen.
Vec2 centerOnScreen(const Node& node) { return node.toWorld(node.center()); }

// A box of a node's own space as it lies in another node's space.
Rect boxIn(const Node& space, const Node& node, const Rect& box) {
  const Vec2 low = space.toLocal(node.toWorld(box.origin()));
  const Vec2 high = space.toLocal(node.toWorld({box.right(), box.top()}));
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

// The room that each shown text of a node, its own and its button titles included, takes in another node's space.
std::vector<Rect> textBoxesIn(const Node& space, Node& node) {
  std::vector<Rect> boxes;
  const auto add = [&](const Text& text) {
    if (!text.isShown() || (text.text().empty() && !text.richText())) return;
    const Size size = text.textSize();
    const Vec2 middle = text.center();
    const Size room{size.width + 2 * TEXT_MARGIN, size.height + 2 * TEXT_MARGIN};
    boxes.push_back(
        boxIn(space, text, {middle.x - room.width / 2, middle.y - room.height / 2, room.width, room.height}));
  };
  node.forEachNode([&](Node& each) {
    if (const auto* text = dynamic_cast<const Text*>(&each)) add(*text);
    if (const auto* button = dynamic_cast<const Button*>(&each)) add(button->title());
  });
  return boxes;
}

double overlap(const Rect& box, const std::vector<Rect>& others) {
  double area = 0;
  for (const Rect& other : others) {
    const Rect common = box.intersection(other);
    area += common.width * common.height;
  }
  return area;
}

class GuideLayer final : public View<GuidePointerArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuideDownLayer.csb", .full_screen = true, .small_dialogs = true};

 private:
  void onCreate() override {
    eventpool().registerEvent(EVENT_TOUCHED, *this, [this](const std::string& name) { onTouched(name); });
    eventpool().registerEvent(EVENT_GUIDE_STEP_FINISH, *this, [this](int section) {
      if (section == config_.id) finish();
    });
    eventpool().registerEvent(EVENT_GUIDE_FORCE_EXIT, *this, [this] { removeFromParent(); });
  }

  void startView(const GuidePointerArgs& args) override {
    const NodePtr target = args.node.lock();
    if (!target) return;
    config_ = args.config;
    callback_ = args.callback;
    const int pos = std::clamp(config_.pos, 1, static_cast<int>(POINTER_LAYOUTS.size()));
    createResoueceNode(POINTER_LAYOUTS[pos - 1]);
    timeline().play("action", true);
    get("Image_1").setVisible(!config_.talk.empty());
    get<Text>("Text__content").setText(config_.talk);
    fitBubble(get<Widget>("Image_1"), get<Text>("Text__content"));
    get("quan_1").setVisible(config_.holo == 1);
    get("guide_05_6").setVisible(config_.arrow == 1);
    get("icon_hander").setVisible(config_.finger == 1);
    holdFinger();
    Node& mask = get("Panel_mask");
    if (config_.mask == 0) mask.setOpacity(0);
    // The mask hears every tap and lets it through: a target with no tap of its own is reached through it.
    onTouches("Panel_mask", {.click = [](const Touch&) { fireTouched("Panel_mask"); }, .ban_fire_touch = true});
    target_ = target;
    if (dynamic_cast<Button*>(target.get())) button_name_ = target->name();
    clip_ = cutHole(mask);
    refitMaskOnResize();
    follow(*target);
    // A target that is still sliding into place is followed until it rests. One that is gone, with the view that held
    // it, takes the pointer with it, which would point at nothing over whatever came next.
    scheduleUpdate([this](double) {
      if (const NodePtr node = target_.lock()) return follow(*node);
      unscheduleUpdate();
      finish();
    });
    showWithLayer(DISPLAY_PRIORITY::GUIDE_LAYER);
  }

  // The finger stands in a holder of its own at the pointer's middle, which turns it to point down from above.
  void holdFinger() {
    Node& finger = get("icon_hander");
    Node& holder = get("Node_guide").add<Node>();
    holder.setZOrder(finger.zOrder());
    finger.reparent(holder);
  }

  // Words that take one line have a bubble no wider than they need, which leaves more of what lies round the target in
  // sight, as the points of a map already passed. One beside its target keeps its edge by the arrow, as the layout's
  // wide one has it.
  static void fitBubble(Widget& bubble, Text& words) {
    const Size shown = words.textSize();
    if (shown.height >= 2 * words.shownFontSize()) return;
    const double margin = (bubble.width() - words.width()) / 2;
    const double width = std::min(bubble.width(), std::max(MIN_BUBBLE_WIDTH, shown.width + 2 * margin));
    const Vec2 at = bubble.position();
    if (std::abs(at.x) > std::abs(at.y)) {
      bubble.setPosition({at.x - std::copysign((bubble.width() - width) / 2, at.x), at.y});
    }
    bubble.setWidth(width);
    words.setWidth(width - 2 * margin);
  }

  // The talk bubble of a target near an edge slides along, so that all of its words show. Reckoned on the screen, as
  // the layer may be scaled to the window.
  void keepOnScreen(Node& bubble) const {
    const Rect screen = worldBox();
    const Rect box = bubble.worldBox();
    const auto into = [](double low, double size, double from, double to) {
      if (low < from) return from - low;
      return low + size > to ? to - (low + size) : 0.0;
    };
    const Vec2 shift{into(box.x, box.width, screen.x + SCREEN_MARGIN, screen.x + screen.width - SCREEN_MARGIN),
                     into(box.y, box.height, screen.y + SCREEN_MARGIN, screen.y + screen.height - SCREEN_MARGIN)};
    if (shift == Vec2{}) return;
    const Node& parent = *bubble.parent();
    bubble.setPosition(parent.toLocal(parent.toWorld(bubble.position()) + shift));
  }

  // What the talk bubble keeps off on the screen below. It must leave clear the shown buttons but the target, and the
  // points of a map with their names up to the one the player is sent to next, the one pointed at among them: a dimmed
  // button half seen behind the words looks like one the step asks for, and a hidden point or name is one the player
  // cannot find. The points further on it leaves clear where it can, but it may hide one for a while rather than stand
  // far from its target.
  struct KeptClear {
    std::vector<Rect> must;
    std::vector<Rect> rather;
  };

  KeptClear keptClear(Node& target) const {
    KeptClear kept;
    const std::optional<int> aimed = mapPointOf(target);
    viewOf(target).forEachNode([&](Node& node) {
      if (!node.isShown() || node.isWithin(*this)) return;
      if (dynamic_cast<Button*>(&node) && !node.isWithin(target)) kept.must.push_back(node.worldBox());
      const bool label = dynamic_cast<const Text*>(&node) && !node.isWithin(target);
      if (!label && std::ranges::find(MAP_POINT_SPOTS, node.name()) == MAP_POINT_SPOTS.end()) return;
      if (const std::optional<int> point = mapPointOf(node)) {
        (aimed && *point > *aimed + 1 ? kept.rather : kept.must).push_back(node.worldBox());
      }
    });
    return kept;
  }

  // The scene or the layer over it that holds a node, of which alone the bubble keeps clear: what lies under a
  // dialog, as the map's points under a point's challenge, is dimmed and out of reach.
  static Node& viewOf(Node& node) {
    const Node* scene = director().runningScene();
    Node* at = &node;
    while (at->parent() && at->parent() != scene) at = at->parent();
    return *at;
  }

  // The number of the map point that a node is or stands in.
  static std::optional<int> mapPointOf(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
      if (at->name().starts_with(MAP_POINT_PREFIX)) {
        return parseNumber<int>(std::string_view(at->name()).substr(MAP_POINT_PREFIX.size()));
      }
    }
    return std::nullopt;
  }

  // A bubble over what it keeps clear of, as the map's Deck beside its castle, slides along a side of the target
  // (across for a bubble above or below it, up or down for one beside it) to a place where it covers nothing that it
  // must leave clear, nor its own arrow, and keeps on the screen: a bubble pushed back over its arrow by the edge of a
  // short window is moved on as well. Best is a place by its arrow, then one that hides no point further on,
  // then one that still faces the target across the arrow: on the layout's side, else on the opposite one, else on
  // one of the others; of equal places the one that slid least. The arrow goes to the side the bubble took.
  void keepClearOf(Node& bubble, Node& target) {
    if (!bubble.isVisible() || !arrow_home_) return;
    const KeptClear kept = keptClear(target);
    const auto meets = [](const Rect& at, const std::vector<Rect>& others) {
      return std::ranges::count_if(others, [&at](const Rect& other) { return at.intersects(other); });
    };
    const Vec2 home_side = sideOf(*arrow_home_);
    const bool arrow_shown = get("guide_05_6").isVisible();
    const auto hides_arrow = [&](const Rect& at, const Rect& arrow) { return arrow_shown && at.intersects(arrow); };
    const Rect now = bubble.worldBox();
    if (meets(now, kept.must) + meets(now, kept.rather) == 0 && !hides_arrow(now, arrowBoxOn(home_side))) return;
    const Rect screen = worldBox();
    const auto on_screen = [&screen](const Rect& at) {
      return at.x >= screen.x + SCREEN_MARGIN && at.right() <= screen.right() - SCREEN_MARGIN &&
             at.y >= screen.y + SCREEN_MARGIN && at.top() <= screen.top() - SCREEN_MARGIN;
    };
    const Rect aimed = target.worldBox();
    const Vec2 middle = centerOnScreen(target);
    const Node& parent = *bubble.parent();
    const Vec2 placed = bubble.position();
    const double near = BUBBLE_REACH * bubble.worldBox().height / bubble.size().height;
    const std::array sides{home_side, -home_side, Vec2{home_side.y, home_side.x}, Vec2{-home_side.y, -home_side.x}};
    struct Place {
      // away from the arrow, the points further on that it hides, not facing the target, the side's order, the slide
      std::tuple<bool, std::ptrdiff_t, bool, size_t, double> rank;
      Vec2 at;  // on the screen
      Vec2 side;
    };
    std::optional<Place> best;
    for (size_t order = 0; order < sides.size(); ++order) {
      const Vec2 side = sides[order];
      bubble.setPosition(order == 0 ? placed : bubbleOn(bubble, side));
      keepOnScreen(bubble);
      const Rect box = bubble.worldBox();
      const Rect arrow = arrowBoxOn(side);
      const bool across = side.y != 0;
      for (const double shift : slides(box, across, kept)) {
        const Vec2 step = across ? Vec2{shift, 0} : Vec2{0, shift};
        const Rect moved{box.x + step.x, box.y + step.y, box.width, box.height};
        if (!on_screen(moved) || meets(moved, kept.must) > 0 || moved.intersects(aimed) || hides_arrow(moved, arrow)) {
          continue;
        }
        const bool faces =
            across ? moved.x <= middle.x && middle.x <= moved.right() : moved.y <= middle.y && middle.y <= moved.top();
        const Place place{{distance(moved, arrow) > near, meets(moved, kept.rather), !faces, order, std::abs(shift)},
                          parent.toWorld(bubble.position()) + step,
                          side};
        if (!best || place.rank < best->rank) best = place;
      }
    }
    if (!best) return bubble.setPosition(placed);
    bubble.setPosition(parent.toLocal(best->at));
    if (best->side != home_side) turnArrow(best->side);
  }

  // An arrow without words that lies over a text of the screen below, as over a reward's name above the "Tap to
  // continue" that it points at, or under the finger, turns to another side of the target where it covers none and
  // lies under none, the opposite one first.
  void keepArrowClear(Node& target) {
    if (get("Image_1").isVisible() || !get("guide_05_6").isVisible() || !arrow_home_) return;
    const std::vector<Rect> texts = textBoxesIn(director().root(), viewOf(target));
    const Rect screen = worldBox();
    const auto clear = [&](Vec2 side) {
      const Rect box = arrowBoxOn(side);
      const bool on_screen =
          box.x >= screen.x && box.right() <= screen.right() && box.y >= screen.y && box.top() <= screen.top();
      return on_screen && std::ranges::none_of(texts, [&box](const Rect& text) { return box.intersects(text); }) &&
             !(hand_ && box.intersects(*hand_));
    };
    const Vec2 home_side = sideOf(*arrow_home_);
    if (clear(home_side)) return;
    for (const Vec2 side : {-home_side, Vec2{home_side.y, home_side.x}, Vec2{-home_side.y, -home_side.x}}) {
      if (clear(side)) return turnArrow(side);
    }
  }

  // How far a bubble may slide along its side: not at all, or until an edge of it just clears an edge of what it keeps
  // clear of.
  static std::vector<double> slides(const Rect& box, bool across, const KeptClear& kept) {
    std::vector<double> shifts{0};
    for (const std::vector<Rect>* others : {&kept.must, &kept.rather}) {
      for (const Rect& other : *others) {
        if (across) {
          shifts.insert(shifts.end(), {other.x - BUTTON_GAP - box.right(), other.right() + BUTTON_GAP - box.x});
        } else {
          shifts.insert(shifts.end(), {other.y - BUTTON_GAP - box.top(), other.top() + BUTTON_GAP - box.y});
        }
      }
    }
    return shifts;
  }

  // The side of the target where a node of the pointer lies, as a unit step from the target: the layout's arrow
  // stands on the side that its bubble takes.
  static Vec2 sideOf(Vec2 at) {
    if (std::abs(at.x) >= std::abs(at.y)) return {at.x < 0 ? -1.0 : 1.0, 0};
    return {0, at.y < 0 ? -1.0 : 1.0};
  }

  // Where the bubble stands on another side of the target: as far past the arrow as the layout holds it on its own.
  Vec2 bubbleOn(const Node& bubble, Vec2 side) const {
    const double reach = arrowReach() + bubbleGap(bubble) + halfAlong(bubble.size(), side);
    return side * (reach + grownAlong(side) + bubbleClearance(bubble, side));
  }

  double arrowReach() const { return std::abs(arrow_home_->x) + std::abs(arrow_home_->y); }
  double grownAlong(Vec2 side) const { return std::abs(side.x) * grown_.x + std::abs(side.y) * grown_.y; }
  static double halfAlong(Size size, Vec2 side) { return side.x != 0 ? size.width / 2 : size.height / 2; }

  // How far the layout holds the bubble's near edge past the arrow's middle.
  double bubbleGap(const Node& bubble) const {
    const Vec2 home = *bubble_home_;
    return std::abs(home.x) + std::abs(home.y) - halfAlong(bubble.size(), sideOf(*arrow_home_)) - arrowReach();
  }

  // How much further out the arrow steps on a side of the target, to keep off the target's own words that stand
  // beyond its ring, as a map point's name under the point: an arrow on them hides the name.
  double wordsClearance(Vec2 side) const {
    const double half_along = halfAlong(arrow_size_, side) * ARROW_DRAWN;
    const double half_across = halfAlong(arrow_size_, {side.y, side.x});
    const double out = arrowReach() + grownAlong(side);
    struct Span {
      double low, high;  // outwards from the target's middle
    };
    std::vector<Span> words;
    for (const Rect& box : own_words_) {
      const Span across = side.x != 0 ? Span{box.y, box.top()} : Span{box.x, box.right()};
      if (across.high <= -half_across || across.low >= half_across) continue;
      const Span along = side.x != 0 ? Span{box.x, box.right()} : Span{box.y, box.top()};
      words.push_back(side.x + side.y > 0 ? along : Span{-along.high, -along.low});
    }
    std::ranges::sort(words, {}, &Span::low);
    double extra = 0;
    for (const Span& word : words) {
      const double inner = out + extra - half_along;
      if (word.high > inner && word.low < inner + 2 * half_along) extra = word.high + half_along - out;
    }
    return extra;
  }

  // The bubble steps out with the arrow but for the room that the layout leaves between them, so that it keeps as
  // near its target as it can.
  double bubbleClearance(const Node& bubble, Vec2 side) const {
    const double room = bubbleGap(bubble) - halfAlong(arrow_size_, side) * ARROW_DRAWN - BUTTON_GAP;
    return std::max(0.0, wordsClearance(side) - std::max(0.0, room));
  }

  // The arrow stands on the side the bubble took, pointing at the target. Its picture points down at no rotation.
  void turnArrow(Vec2 side) {
    Node& arrow = get("guide_05_6");
    arrow.setPosition(arrowOn(side));
    arrow.setRotation(side.x != 0 ? 90 * side.x : (side.y > 0 ? 0 : 180));
  }

  // Where the arrow stands on a side of the target, as far out as on the layout's side.
  Vec2 arrowOn(Vec2 side) const { return side * (arrowReach() + grownAlong(side) + wordsClearance(side)); }

  // The room that the arrow's picture takes on the screen on a side of the target.
  Rect arrowBoxOn(Vec2 side) {
    const Node& parent = *get("guide_05_6").parent();
    const Vec2 half{arrow_size_.width / 2, arrow_size_.height / 2};
    const Vec2 drawn = side.x != 0 ? Vec2{half.x * ARROW_DRAWN, half.y} : Vec2{half.x, half.y * ARROW_DRAWN};
    const Vec2 low = parent.toWorld(arrowOn(side) - drawn);
    const Vec2 high = parent.toWorld(arrowOn(side) + drawn);
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
  }

  // Held by its clipping, the mask is no longer the layer's child, to follow a new shape of the window by itself. The
  // layer takes its new size as the window's change is heard, so the mask follows on the next frame.
  void refitMaskOnResize() {
    director().resized.connect(*this, [this] {
      scheduler().nextFrame(*this, [this] {
        Node& mask = get("Panel_mask");
        if (const auto* placement = mask.component<Placement>()) placement->follow(mask, size());
      });
    });
  }

  // The mask dims all but a soft circle round the target, and lets every touch through: the circle decides. The
  // clipping lies at the layer's origin, so that the mask keeps its place in the layer's space.
  static ClippingNode* cutHole(Node& mask) {
    if (auto* widget = dynamic_cast<Widget*>(&mask)) widget->setTouchEnabled(false);
    const Vec2 at = mask.position();
    ClippingNode* clip = utils::clipNode(mask, GUIDE_MASK_PICTURE, {.anchor = mask.anchor(), .inverted = true});
    if (!clip) return nullptr;
    clip->setAlphaThreshold(MASK_ALPHA_THRESHOLD);
    clip->setPosition({0, 0});
    mask.setPosition(at);
    return clip;
  }

  void follow(Node& target) {
    const Vec2 center = centerOnScreen(target);
    // A target that pops in grows about its middle: its ring and finger follow its box.
    const Rect box = target.worldBox();
    if (box == target_box_) return;
    target_box_ = box;
    Node& pointer = get("Node_guide");
    pointer.setPosition(pointer.parent()->toLocal(center));
    own_words_ = textBoxesIn(pointer, target);
    Node& bubble = get("Image_1");
    bubble.setPosition(bubble_home_.value_or(bubble.position()));
    bubble_home_ = bubble.position();
    ringRound(target);
    keepOnScreen(bubble);
    keepClearOf(bubble, target);
    hand_.reset();
    keepArrowClear(target);
    placeFinger(target);
    keepArrowClear(target);
    if (clip_ && clip_->stencil()) clip_->stencil()->setPosition(clip_->toLocal(center));
    if (config_.hit == 1) {
      utils::setTouchTarget(center, touchRadius());
    } else {
      utils::setTouchFree();
    }
  }

  // The ring goes round the whole target, not over its middle, where a button's label is. The arrow and the bubble
  // step out as far as the ring grew, so that the arrow points at the ring instead of lying on the label.
  void ringRound(const Node& target) {
    Node& ring = get("quan_1");
    const Rect box = target.worldBox();
    const Vec2 low = ring.parent()->toLocal({box.x, box.y});
    const Vec2 high = ring.parent()->toLocal({box.x + box.width, box.y + box.height});
    const Size least = ring_size_.value_or(ring.size());
    ring_size_ = least;
    const Size words = ringRoomForWords(target);
    const Size size{std::max({least.width, std::abs(high.x - low.x) + 2 * RING_MARGIN, words.width}),
                    std::max({least.height, std::abs(high.y - low.y) + 2 * RING_MARGIN, words.height})};
    ring.setSize(size);
    const Vec2 grown{(size.width - least.width) / 2, (size.height - least.height) / 2};
    const auto outwards = [&grown](Vec2 from) {
      const auto side = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
      return Vec2{from.x + side(from.x) * grown.x, from.y + side(from.y) * grown.y};
    };
    Node& arrow = get("guide_05_6");
    arrow_home_ = arrow_home_.value_or(arrow.position());
    arrow_turn_ = arrow_turn_.value_or(arrow.rotation());
    grown_ = grown;
    arrow_size_ = arrow.size();
    const Vec2 side = sideOf(*arrow_home_);
    arrow.setPosition(outwards(*arrow_home_) + side * wordsClearance(side));
    arrow.setRotation(*arrow_turn_);
    Node& bubble = get("Image_1");
    if (bubble_home_) bubble.setPosition(outwards(*bubble_home_) + side * bubbleClearance(bubble, side));
  }

  // The ring round a text, or a button, is wide enough that its corners, which round off inwards, clear the words'
  // first and last letters even at the least of its pulse: a text's letters may stand past its box.
  Size ringRoomForWords(const Node& target) const {
    if (!dynamic_cast<const Text*>(&target) && !dynamic_cast<const Button*>(&target)) return {};
    Vec2 reach;  // from the middle, in the ring's space, which is the pointer's
    for (const Rect& word : own_words_) {
      reach.x = std::max({reach.x, std::abs(word.x), std::abs(word.right())});
      reach.y = std::max({reach.y, std::abs(word.y), std::abs(word.top())});
    }
    if (reach == Vec2{}) return {};
    return {2 * (reach.x / RING_PULSE_LEAST + RING_CORNER), 2 * (reach.y / RING_PULSE_LEAST + RING_CORNER)};
  }

  // The finger's tip touches where a tap counts: within the touch circle, and on the button when only the button's
  // own tap ends the step. Of those places it takes the one where its hand hides least of the target's texts and the
  // bubble; of equal places, the one that leaves least of the hand off the screen, for a hand cut by the edge still
  // points where a hidden word is lost; then the one that hides least of the screen's other texts, and then of the
  // arrow, which turns away if the hand lies over it; then the one with the finger upright (where the hand has no room
  // below, as under a victory's Confirm at the foot of a short window, it points down from above); and then the one
  // nearest to where the layout holds it.
  void placeFinger(Node& target) {
    Node& finger = get("icon_hander");
    if (!finger.isVisible()) return;
    Node& holder = *finger.parent();
    finger_home_ = finger_home_.value_or(finger.position());
    Node& pointer = get("Node_guide");
    std::vector<Rect> words = own_words_;
    if (const Node& bubble = get("Image_1"); bubble.isVisible()) words.push_back(bubble.boundingBox());
    const std::vector<Rect> texts = textBoxesIn(pointer, viewOf(target));
    std::vector<Rect> arrow;
    if (const Node& shown = get("guide_05_6"); shown.isVisible()) arrow.push_back(shown.boundingBox());
    const Rect screen = boxIn(pointer, *this,
                              {-FINGER_EDGE_SLACK, -FINGER_EDGE_SLACK, size().width + 2 * FINGER_EDGE_SLACK,
                               size().height + 2 * FINGER_EDGE_SLACK});
    std::optional<Rect> on;
    if (button_name_) {
      const Rect box = boxIn(pointer, target, {0, 0, target.size().width, target.size().height});
      const double inset_x = std::min(FINGER_INSET, box.width / 2);
      const double inset_y = std::min(FINGER_INSET, box.height / 2);
      on = Rect{box.x + inset_x, box.y + inset_y, box.width - 2 * inset_x, box.height - 2 * inset_y};
    }
    const double reach = touchRadius() - FINGER_INSET;
    const double scale = finger.size().width > 0 ? finger.boundingBox().width / finger.size().width : 1;
    // the words that the hand hides, what of it is off the screen, the texts and the arrow that it hides, it is
    // turned, it is away
    std::optional<std::tuple<double, double, double, double, bool, double>> best;
    for (const double turn : {1.0, -1.0}) {
      const Vec2 flip{1, turn};
      const Rect room{FINGER_HAND.x, turn > 0 ? FINGER_HAND.y : -FINGER_HAND.top(), FINGER_HAND.width,
                      FINGER_HAND.height};
      for (double x = -reach; x <= reach; x += FINGER_INSET) {
        for (double y = -reach; y <= reach; y += FINGER_INSET) {
          const Vec2 tip{x, y};
          if (tip.length() > reach || (on && !on->contains(tip))) continue;
          const Vec2 middle = tip - Vec2{FINGER_TIP.x, FINGER_TIP.y * turn} * scale;
          const Rect hand{middle.x + room.x * scale, middle.y + room.y * scale, room.width * scale,
                          room.height * scale};
          const Rect seen = hand.intersection(screen);
          const double off_screen = hand.width * hand.height - seen.width * seen.height;
          const Vec2 home{finger_home_->x, finger_home_->y * turn};
          const std::tuple score{overlap(hand, words), off_screen, overlap(hand, texts),
                                 overlap(hand, arrow), turn < 0,   distance(middle, home)};
          if (best && *best <= score) continue;
          best = score;
          hand_ = boxIn(director().root(), pointer, hand);
          // The holder mirrors the finger with its tap, which then moves down towards the tip as well.
          holder.setScale(1, turn);
          finger.setPosition({middle.x * flip.x, middle.y * flip.y});
        }
      }
    }
  }

  double touchRadius() const {
    return config_.hit == 1 && config_.click_r != 0 ? config_.click_r : DEFAULT_CLICK_RADIUS;
  }

  void onTouched(const std::string& name) {
    if (button_name_ && *button_name_ != name) return;
    finish();
  }

  void finish() {
    const Callback<> callback = callback_;
    removeFromParent();
    callback();
  }

  GuideStep config_;
  Callback<> callback_;
  std::optional<std::string> button_name_;
  std::weak_ptr<Node> target_;
  ClippingNode* clip_ = nullptr;
  std::optional<Rect> target_box_;
  std::optional<Vec2> bubble_home_;
  std::optional<Vec2> arrow_home_;
  std::optional<double> arrow_turn_;
  Vec2 grown_{};                 // how far the ring grew past the layout's, which the arrow and bubble step out by
  std::vector<Rect> own_words_;  // the target's texts, in the pointer's space
  Size arrow_size_;
  std::optional<Rect> hand_;  // the room that the finger takes as it taps, on the screen
  std::optional<Vec2> finger_home_;
  std::optional<Size> ring_size_;  // the layout's, the least a ring is
};

class GuideModuleLayer final : public View<GuideModuleArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuideModuleLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Panel_mask", [this] { dismissLayer(false); });
  }

  void startView(const GuideModuleArgs& args) override {
    get<Image>("icon").setImage(args.config.nodename + ".png");
    timeline().play("action", *this, [this] { dismissLayer(true); });
    showWithLayer();
  }

  void dismissLayer(bool report) {
    utils::setFullTouchLock();
    removeFromParent();
    if (report) fireTouched();
  }
};

}  // namespace

void registerPointers(ViewRegistry& views) {
  views.add<GuideLayer>(GUIDE_LAYER, nullptr);
  views.add<GuideModuleLayer>(GUIDE_MODULE_LAYER, [] { return GuideModuleArgs{{.nodename = "s_sys_open_1"}}; });
}

}  // namespace tarvo::guide
