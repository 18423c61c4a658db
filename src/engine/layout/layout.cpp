/*
 * Builds node trees from layout files. A path is compiled once into a blueprint, the expanded
 * element tree with its animations, which is cached and shared by the instances made from it.
 * Building then walks the tree: a factory makes the node, common attributes and placement are
 * applied, and the children follow, since they are measured against the finished size of their
 * parent. Includes come back through load(), so their content has its own blueprint. Unread
 * attributes are reported last, when everything has had its chance to read them.
 */
#include "engine/layout/layout.h"

#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "engine/director.h"
#include "engine/layout/elements.h"
#include "engine/layout/theme.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/placement.h"
#include "engine/widgets/text.h"

namespace tarvo {
namespace {

constexpr std::string_view THEME_FILE = "UI_csd0/theme.xml";
// Counts includes inside one another, so a layout that includes itself ends with an error instead
// of endless recursion.
constexpr int MAX_INCLUDE_DEPTH = 8;
constexpr Length MIDDLE{.share = 0.5};
constexpr Length WHOLE{.share = 1};

// The tracks written directly inside a node, which loop on it for as long as it is on screen.
class IdleMotion final : public Component {
 public:
  IdleMotion(Node& node, std::shared_ptr<const AnimationSet> motion) : motion_(motion), timeline_(node, motion) {
    // The empty name is the one under which build() adds these tracks.
    timeline_.play("", true);
  }
  std::unique_ptr<Component> cloneFor(Node& clone) const override {
    // The clone gets a timeline of its own that starts afresh, while the animation data is shared.
    return std::make_unique<IdleMotion>(clone, motion_);
  }

 private:
  std::shared_ptr<const AnimationSet> motion_;
  Timeline timeline_;
};

// An empty result means "auto" or a malformed text; only the latter is logged. `name` serves the
// message.
std::optional<Length> readLength(const Element& element, std::string_view name, std::string_view text) {
  if (text == "auto") return std::nullopt;
  const std::optional<Length> length = Length::parse(text);
  if (!length) element.reportBadValue(name);
  return length;
}

// The two halves of "a,b"; the second is empty without a comma.
std::pair<std::string_view, std::string_view> halves(std::string_view text) {
  const std::vector<std::string_view> words = splitWords(text, ',');
  if (words.empty() || words.size() > 2) return {};
  return {words.front(), words.size() == 2 ? words.back() : std::string_view()};
}

void readSize(const Element& element, Placement& placement) {
  if (const std::string* size = element.find("size")) {
    const auto [width, height] = halves(*size);
    placement.width = readLength(element, "size", width);
    // One value counts for both sides. `width` and `height` are read afterwards, so they override
    // their half of `size`.
    placement.height = height.empty() ? placement.width : readLength(element, "size", height);
  }
  if (const std::string* width = element.find("width")) placement.width = readLength(element, "width", *width);
  if (const std::string* height = element.find("height")) placement.height = readLength(element, "height", *height);
}

// One coordinate is x, unless it is written from the top or bottom; the other one is then the middle.
void readPosition(const Element& element, Placement& placement) {
  const std::string* at = element.find("at");
  if (!at) return;
  auto [x, y] = halves(*at);
  if (y.empty()) y = "50%";
  // "top" became x = "top", y = "50%" and is swapped to x = "50%", y = "top". "top,left" is put in
  // order the same way, and "left,top" needs no swap.
  if (x.starts_with("top") || x.starts_with("bottom")) std::swap(x, y);
  placement.x = readLength(element, "at", x).value_or(MIDDLE);
  placement.y = readLength(element, "at", y).value_or(MIDDLE);
}

Placement readPlacement(const Element& element, bool in_flow) {
  Placement placement;
  if (element.kind == "Layer") placement.width = placement.height = WHOLE;
  // In a flow the position stays unset unless `at` or `inset` gives one.
  if (!in_flow) placement.x = placement.y = MIDDLE;
  readSize(element, placement);
  readPosition(element, placement);
  // Overrides size and position. With "10,20,30,40" (top, right, bottom, left) the width is the
  // room less 60, the height the room less 40, and the center moves by (40 - 20) / 2 = 10 to the
  // right and (30 - 10) / 2 = 10 upwards.
  if (const std::optional<Insets> inset = readInsets(element, "inset")) {
    placement.width = Length{1, -inset->left - inset->right};
    placement.height = Length{1, -inset->top - inset->bottom};
    placement.x = Length{0.5, (inset->left - inset->right) / 2};
    placement.y = Length{0.5, (inset->bottom - inset->top) / 2};
  }
  placement.grow = std::max(0.0, element.number("grow").value_or(0));
  placement.scale = element.pair("scale").value_or(Vec2{1, 1});
  return placement;
}

// Sets just what is written. This matters for an Include, whose node arrives with the looks of its
// own layout and should keep the rest.
void readLooks(const Element& element, Node& node) {
  if (const std::string* name = element.find("name")) node.setName(*name);
  if (const auto tag = element.integer("tag")) node.setTag(*tag);
  if (const auto z = element.integer("z")) node.setZOrder(*z);
  if (const auto rotation = element.number("rotation")) node.setRotation(*rotation);
  if (const auto opacity = element.integer("opacity")) node.setOpacity(*opacity);
  if (const auto tint = element.color("tint")) node.setColor(*tint);
  if (const auto visible = element.flag("visible")) node.setVisible(*visible);
  if (const auto clips = element.flag("clip")) node.setClipsChildren(*clips);
  if (const std::string* shader = element.find("shader")) node.setShader(*shader);
  if (const auto blend = element.choice<Blend>("blend", {{"add", Blend::ADDITIVE}, {"normal", Blend::NORMAL}})) {
    node.setBlend(*blend);
  }
  // On a node that is not a Widget these three stay unread and are therefore reported.
  if (auto* widget = dynamic_cast<Widget*>(&node)) {
    if (const auto touch = element.flag("touch")) widget->setTouchEnabled(*touch);
    if (const auto swallows = element.flag("swallow")) widget->setSwallowTouches(*swallows);
    if (const auto enabled = element.flag("enabled")) widget->setEnabled(*enabled);
  }
}

bool isMotion(const Element& element) { return element.kind == "Track"; }

// Animations may stand anywhere in the tree, yet their tracks are resolved against the whole root.
// addChildren skips them, so their unread attributes are reported here.
void collectAnimations(const Element& element, const Element& root, AnimationSet& set) {
  for (const Element& child : element.children) {
    if (child.kind != "Animation") {
      collectAnimations(child, root, set);
      continue;
    }
    for (const Element& entry : child.children) {
      if (!isMotion(entry) && entry.kind != "Event") entry.reportError("does not belong in an animation");
    }
    set.add(child.string("name", "action"), child.integer("frames"), child, root);
    child.reportUnreadAttributes();
  }
}

// A root lies with its bottom left corner at the origin unless it says otherwise.
void placeAsRoot(Element& root) {
  if (root.has("at")) return;
  root.set("at", "0,0");
  // 0 puts the corner on the origin; a Sprite or Image lies with its middle there. A written
  // anchor is kept.
  if (!root.has("anchor")) root.set("anchor", root.kind == "Sprite" || root.kind == "Image" ? "0.5" : "0");
}

}  // namespace

struct Layouts::Blueprint {
  Element root;
  std::shared_ptr<const AnimationSet> animations;
};

Layouts& layouts() { return service<Layouts>(); }

// The first call on a node without a timeline adds one with no animations, so later calls get the
// same object.
Timeline& timelineOf(Node& root) {
  if (auto* timeline = root.component<Timeline>()) return *timeline;
  return root.addComponent<Timeline>(root, std::make_shared<AnimationSet>(AnimationSet{.source = root.path()}));
}

Layouts::Layouts() {
  registerStandardElements(*this);
  // The factory captures `this`, so the object must stay at its address.
  registerElement("Include", [this](const Element& element) { return include(element); });
}

// Defined here, where Blueprint and Theme are complete types.
Layouts::~Layouts() = default;

void Layouts::registerElement(std::string kind, Factory factory) {
  // A later registration under the same name replaces the earlier one, including the standard
  // elements.
  factories_.insert_or_assign(std::move(kind), std::move(factory));
}

bool Layouts::exists(std::string_view path) const { return resources().exists(resolveLayoutPath(resources(), path)); }

void Layouts::release(std::string_view path) {
  // Drops the cache's share alone; a blueprint still in use lives on through its other owners.
  if (const auto cached = cache_.find(path); cached != cache_.end()) cache_.erase(cached);
}

void Layouts::clearCache() { cache_.clear(); }

std::shared_ptr<const Layouts::Blueprint> Layouts::blueprint(std::string_view path) {
  if (const auto cached = cache_.find(path); cached != cache_.end()) return cached->second;
  // The key is the path as it was asked for, not the resolved one. A layout that failed to load is
  // cached as well, so its error is not logged again until it is released.
  return cache_[std::string(path)] = compile(resolveLayoutPath(resources(), path));
}

std::shared_ptr<const Layouts::Blueprint> Layouts::compile(const std::string& file) {
  // The common theme is read at the first compilation and outlives clearCache().
  if (!theme_) {
    theme_ = std::make_unique<Theme>(resources());
    theme_->import(std::string(THEME_FILE));
  }
  auto blueprint = std::make_shared<Blueprint>();
  if (Result<Element> written = readElement(resources(), file)) {
    blueprint->root = Theme(resources(), theme_.get()).expand(std::move(*written));
  } else {
    logError("{}", written.error());
    // A file that cannot be read yields an empty node, so load() still returns something usable.
    blueprint->root.kind = "Node";
  }
  placeAsRoot(blueprint->root);
  auto animations = std::make_shared<AnimationSet>(AnimationSet{.source = file});
  collectAnimations(blueprint->root, blueprint->root, *animations);
  blueprint->animations = std::move(animations);
  return blueprint;
}

NodePtr Layouts::load(std::string_view path, std::optional<Size> size) {
  // Holding the pointer keeps the plan alive even if the cache drops it during the build.
  const std::shared_ptr<const Blueprint> plan = blueprint(path);
  NodePtr root = build(plan->root, size.value_or(director().designSize()), false);
  Timeline& timeline = root->addComponent<Timeline>(*root, plan->animations);
  if (const std::string* animation = plan->root.find("loop")) timeline.play(*animation, true);
  plan->root.reportUnreadAttributes();
  return root;
}

Timeline& Layouts::attachTimeline(Node& node, std::string_view path) {
  Timeline& timeline = timelineOf(node);
  timeline.setAnimations(blueprint(path)->animations);
  return timeline;
}

NodePtr Layouts::include(const Element& element) {
  if (include_depth_ == MAX_INCLUDE_DEPTH) {
    element.reportError("includes itself");
    return makeNode();
  }
  ++include_depth_;
  // The included root is first laid out for the design size; build() then places it again in its
  // real room.
  NodePtr root = load(element.string("layout"));
  --include_depth_;
  if (const std::string* animation = element.find("loop")) timelineOf(*root).play(*animation, true);
  return root;
}

NodePtr Layouts::create(const Element& element) {
  const auto factory = factories_.find(element.kind);
  if (factory != factories_.end()) return factory->second(element);
  element.reportError("is neither an element nor a template");
  // Marked as read so that an unknown element gives one error and not a further one per attribute.
  for (const Element::Attribute& attribute : element.attributes) attribute.read = true;
  return makeNode();
}

NodePtr Layouts::build(const Element& element, Size room, bool in_flow) {
  NodePtr node = create(element);
  readLooks(element, *node);

  Placement placement = readPlacement(element, in_flow);
  // An included root already carries a Placement. Its size is taken over when the Include writes
  // neither width nor height.
  if (const auto* included = node->component<Placement>(); included && !placement.width && !placement.height) {
    std::tie(placement.width, placement.height) = std::pair(included->width, included->height);
  }
  // A position measured from an edge also anchors the node at that edge; otherwise the anchor is
  // the middle.
  const auto pinned = [](const std::optional<Length>& at) { return at && at->edge ? *at->edge : 0.5; };
  node->setAnchor(element.pair("anchor").value_or(Vec2{pinned(placement.x), pinned(placement.y)}));
  node->setScale(placement.scale.x, placement.scale.y);
  node->addComponent<Placement>(placement).apply(*node, room);
  // The cast is unchecked, so whatever is registered as "Text" must make a Text.
  if (element.kind == "Text") static_cast<Text&>(*node).setText(element.text);

  addChildren(*node, element);
  // Added after the children, among which the tracks may name their nodes.
  if (std::ranges::any_of(element.children, isMotion)) {
    auto motion = std::make_shared<AnimationSet>();
    motion->add("", std::nullopt, element, element);
    node->addComponent<IdleMotion>(*node, std::move(motion));
  }
  return node;
}

void Layouts::addChildren(Node& node, const Element& element) {
  auto* scroll_view = dynamic_cast<ScrollView*>(&node);
  const bool holds_pages = dynamic_cast<PageView*>(&node) != nullptr;
  // Children of a scroll view go into its content, and those of a page view get a page each.
  Node& parent = scroll_view ? scroll_view->content() : node;
  const auto* box = holds_pages ? nullptr : dynamic_cast<Box*>(&parent);
  const bool flows = box && box->rules().flow != Box::Flow::FREE;
  for (const Element& child : element.children) {
    if (isMotion(child) || child.kind == "Animation") continue;
    Node& holder = holds_pages ? static_cast<PageView&>(node).addPage() : parent;
    // A child with `at` or `inset` leaves the flow and is measured against the full size of its
    // holder, not the inner size of the box.
    const bool in_line = flows && !child.has("at") && !child.has("inset");
    holder.addChild(build(child, in_line ? box->innerSize() : holder.size(), in_line));
    child.reportUnreadAttributes();
  }
}

}  // namespace tarvo
