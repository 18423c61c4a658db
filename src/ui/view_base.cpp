/*
 * Builds a view from a layout and carries it through its life on the screen. construct() chooses
 * where the nodes come from, and both sources end in setResourceNode(), which gathers the flat
 * node list that lookups by name, touch bindings and Bound members draw on. showWithScene() and
 * showWithLayer() then fit the view and add it to the running scene, where onEnter() connects its
 * mediators and socket events until onExit() disconnects them. A switch of scenes is tracked in
 * one shared SceneViews record and completes in the next frame.
 */
#include "ui/view_base.h"

#include <algorithm>

#include "base/log.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layout/layout.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/placement.h"
#include "models/guide/newbie_guide.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/art_files.h"
#include "ui/layout_nodes.h"
#include "ui/timeline_node.h"

namespace tarvo {

// The ratio is width to height: 1024x768 gives 1.33 and SHOW_ALL, 1280x800 gives 1.6 and
// FIXED_HEIGHT, 1920x1080 gives 1.78 and FIXED_WIDTH. Both limits themselves belong to
// FIXED_HEIGHT.
FitPolicy fitPolicyFor(Size frame) {
  constexpr double NARROWEST_RATIO = 1.5;
  constexpr double WIDEST_RATIO = 1.67;
  const double ratio = frame.width / frame.height;
  if (ratio < NARROWEST_RATIO) return FitPolicy::SHOW_ALL;
  return ratio > WIDEST_RATIO ? FitPolicy::FIXED_WIDTH : FitPolicy::FIXED_HEIGHT;
}
namespace {

constexpr std::string_view WINTER_DECORATION = "s_hd_winter";

// The scene views: the one that is shown, and for one frame the one that replaces it.
struct SceneViews : Owner {
  // Weak, since the scene's tree owns the shown view: if it was closed in the meantime, lock()
  // gives null and the switch has nothing to remove.
  std::weak_ptr<ViewBase> curr_view;
  std::shared_ptr<ViewBase> next_view;
};

// A picture with words in it is drawn for its language at its own size, whatever size the layout gave the button.
void fitToLangPicture(Button& button) {
  const std::string& normal = button.images().normal;
  if (normal.empty() || !utils::isLangResPicture(normal)) return;
  button.setSize(pictures().get(normal).size);
}

}  // namespace

void fireTouched(const std::string& name) { eventpool().fireEvent(EVENT_TOUCHED, name); }

// `hide` is called again for every move past the drag limit and once more at the end, so it must
// bear repeated calls.
TouchArea TouchArea::whilePressed(std::function<void()> show, std::function<void()> hide) {
  return {.began = [show = std::move(show)](const Touch&) { show(); },
          .moved =
              [hide](const Touch& touch) {
                if (isDrag(touch)) hide();
              },
          .ended = [hide](const Touch&) { hide(); },
          .cancelled = [hide](const Touch&) { hide(); }};
}

Node& runningScene() {
  if (!director().runningScene()) director().runScene(makeNode());
  return *director().runningScene();
}

// Construction

void ViewBase::construct(const ViewTraits& traits, ViewOptions options) {
  // Traits and path come first because the sizing, the loading and the error messages below read
  // them. All this cannot move into the constructor: takeOver() calls shared_from_this(), which
  // needs a shared_ptr that owns the view already.
  traits_ = &traits;
  path_ = std::move(options.path);
  setName(path_);
  const std::string_view layout = options.layout.empty() ? traits.layout : options.layout;
  if (options.parent_view || options.layout_node) {
    parent_view_ = options.parent_view;
    csb_full_ = utils::fullLayoutPath(layout);
    takeOver(std::move(options.layout_node));
  } else if (!layout.empty()) {
    createResoueceNode(layout, options.size);
  } else {
    setParentSizeAndSetScale(options.size);
  }
  // Last, so that an override finds the layout loaded and its Bound members filled. It also runs
  // when takeOver() refused its node; the node list is empty then.
  onCreate();
}

void ViewBase::startWith(const std::any&) { logError("{}: unimplement startView", path_); }

void ViewBase::reportWrongArgs() const { logError("{} was opened with arguments of another type", path_); }

std::string ViewBase::csb() const {
  if (parent_view_) return {};
  // Without a slash rfind() gives npos, and npos + 1 wraps to 0, the start of the name.
  // "a/b/Shop.x" gives start 4 and a length of 8 - 4, hence "Shop".
  const size_t start = csb_full_.rfind('/') + 1;
  return csb_full_.substr(start, csb_full_.rfind('.') - start);
}

void ViewBase::createResoueceNode(std::string_view layout, std::optional<Size> size) {
  csb_full_ = utils::fullLayoutPath(layout);
  // The member is null before the old root leaves, so onChildrenChanged() cannot take a size from
  // a root on its way out.
  if (resource_node_) std::exchange(resource_node_, nullptr)->removeFromParent();
  setParentSizeAndSetScale(size);
  setResourceNode(loadLayout(layout, parent_size_));
}

void ViewBase::setParentSizeAndSetScale(std::optional<Size> size) {
  // A full-screen view ignores the given size. With a design of 1200x720 and a visible area of
  // 1440x810 the scale is 1.125 and the size 1280x720, which covers the area exactly once scaled.
  if (traits().full_screen) {
    const Size design = director().designSize();
    const Size visible = director().visibleSize();
    const double scale = visible.height / design.height;
    size = Size{visible.width / scale, visible.height / scale};
    setScale(scale);
  }
  // Without a size the view keeps its present one, and onChildrenChanged() may size it by its
  // layout.
  parent_size_ = size;
  if (size) setSize(*size);
}

void ViewBase::takeOver(NodePtr node) {
  if (!node || !parent_view_) return logError("View:{} ctor fail, parent view and layout node are both needed", path_);
  if (node->children().empty()) return logError("View:{} ctor fail, csb_node get Empty Child", node->name());
  Node* const host = node->parent();
  if (host && !host->name().starts_with("customer")) {
    return logError(
        "ViewBase:setResourceNode Fail, Get A View Base Node: {}, the parent's name should be !!!customer!!!!",
        node->name());
  }
  // The view takes the node's place in the host, at the same z-order, before the node becomes the
  // view's own child.
  if (host) host->addChild(shared_from_this(), node->zOrder());
  setResourceNode(std::move(node));
}

void ViewBase::setResourceNode(NodePtr root) {
  resource_node_ = std::move(root);
  // The areas are bare pointers into the old node list, so they go before that list is replaced.
  // Touch areas and taps bound by name have to be bound again after a reload.
  areas_.clear();
  addChild(resource_node_);
  layout_nodes_ = utils::layoutNodes(resource_node_);
  for (const NodePtr& node : layout_nodes_) {
    if (auto* button = dynamic_cast<Button*>(node.get())) fitToLangPicture(*button);
    // Any name that contains the text counts, not just an exact match.
    if (node->name().find(WINTER_DECORATION) != std::string::npos) node->setVisible(false);
  }
  utils::applyLayoutTexts(layout_nodes_, csb_full_);
  // Bindings look nodes up by name, so the list must be complete by now. They run anew at each
  // load, which replaces what they took from the previous layout.
  for (Binding* binding : bindings_) binding->bind();
}

// A view is as large as its layout until it is given a size; from then on the layout follows the view.
void ViewBase::onChildrenChanged() {
  if (resource_node_ && !parent_size_ && !parent_view_) setSize(resource_node_->size());
}

void ViewBase::onSizeChanged() {
  // Equal sizes end here, so a size that onChildrenChanged() copied from the layout is not
  // recorded as a given one, and the view goes on following its layout.
  if (!resource_node_ || size() == resource_node_->size()) return;
  parent_size_ = size();
  if (const auto* placement = resource_node_->component<Placement>()) placement->follow(*resource_node_, size());
}

Timeline& ViewBase::timeline() {
  // A nested view's root is a part of the enclosing layout and may have no timeline of its own;
  // one is attached at the first request, from the layout file named at construction.
  if (parent_view_ && resource_node_ && !resource_node_->component<Timeline>()) {
    return layouts().attachTimeline(*resource_node_, csb_full_);
  }
  return timelineOf(resource_node_ ? *resource_node_ : *this);
}

// Finding nodes

bool ViewBase::checkNodeViewPath(const Node& node, std::string_view path) const {
  const std::string own = utils::getNodeViewPath(node, *this);
  // The colon keeps the match to whole names: "Root:Panel_top:Text_name" ends with
  // "Panel_top:Text_name", but "top:Text_name" does not match it.
  return own == path || own.ends_with(fmt::format(":{}", path));
}

bool ViewBase::isNamed(const Node& node, std::string_view name) const {
  const size_t colon = name.rfind(':');
  if (colon == name.npos) return node.name() == name;
  // The last name is compared first, which spares most nodes the building of a path. A node that
  // was moved out of the view still answers to its bare name, but no longer to a path.
  return node.name() == name.substr(colon + 1) && node.isWithin(*this) && checkNodeViewPath(node, name);
}

Node* ViewBase::lastNamed(std::string_view name) const {
  const auto found = std::find_if(layout_nodes_.rbegin(), layout_nodes_.rend(),
                                  [&](const NodePtr& node) { return isNamed(*node, name); });
  return found == layout_nodes_.rend() ? nullptr : found->get();
}

std::vector<NodePtr> ViewBase::allNamed(std::string_view name) const {
  std::vector<NodePtr> nodes;
  std::ranges::copy_if(layout_nodes_, std::back_inserter(nodes),
                       [&](const NodePtr& node) { return isNamed(*node, name); });
  // The caller gets an empty list, so its loop binds nothing and the log is the only sign.
  if (nodes.empty()) reportMissing(name);
  return nodes;
}

Node& ViewBase::standIn(std::string_view name, NodePtr node) {
  reportMissing(name);
  return *stand_ins_.emplace_back(std::move(node));
}

void ViewBase::reportMissing(std::string_view name) const {
  logError("{}: the node \"{}\" is {}", csb_full_, name, lastNamed(name) ? "of the wrong kind" : "missing");
}

// Touches

void ViewBase::onTap(std::string_view name, std::function<void()> handler, TapOptions options) {
  // Every node gets its own copy of the handler; one that is not a Widget is logged and skipped
  // while the others are still bound.
  for (const NodePtr& node : allNamed(name)) {
    auto* widget = dynamic_cast<Widget*>(node.get());
    widget ? onTap(*widget, handler, options) : reportMissing(name);
  }
}

void ViewBase::onTap(Widget& widget, std::function<void()> handler, TapOptions options) {
  auto tapped = [&widget, options, handler = std::move(handler)] {
    // The guide can veto a tap only while the touch circle is on; a vetoed tap fires no events and
    // does not reach the handler.
    if (input().touchCircle() && !newbieGuide().allowsTap(widget.name())) return;
    if (!options.ban_fire_touch) {
      eventpool().fireEvent(EVENT_TOUCHED_NODE, &widget);
      fireTouched(widget.name());
    }
    handler();
  };
  const double press = options.pressscale.value_or(0);
  // Buttons take the press scale themselves, and any widget without one needs just the plain tap.
  if (auto* button = dynamic_cast<Button*>(&widget); button || press == 0) {
    if (button && press != 0) button->setPressScale(press);
    widget.onTap(*this, std::move(tapped));
    return;
  }
  // A panel has no pressed look of its own: it grows by the fraction while a finger holds it.
  widget.onTouch(*this, [&widget, press, rest = widget.scaleX(), tapped = std::move(tapped)](const TouchEvent& event) {
    if (event.phase == TouchPhase::MOVED) return;
    // The resting scale is the one at binding time: with 0.8 at rest and a press of 0.1 the panel
    // grows to 0.88. Ending and cancelling both restore it, but only ending counts as a tap.
    widget.setScale(event.phase == TouchPhase::BEGAN ? rest * (1 + press) : rest);
    if (event.phase == TouchPhase::ENDED) tapped();
  });
}

void ViewBase::closeOnTap(std::initializer_list<std::string_view> names) {
  // The call is virtual, so an override of close() decides what the tap does.
  for (const std::string_view name : names) onTap(name, [this] { close(); });
}

void ViewBase::onTouches(std::string_view name, TouchArea area) {
  for (const NodePtr& node : allNamed(name)) listenToArea(*node, area);
}

// The listener lies on the node, not on the view, so that a panel which swallows touches behind it does not block it.
void ViewBase::listenToArea(Node& node, const TouchArea& area) {
  const auto tell = [area](TouchArea::Handler TouchArea::*handler, const Touch& touch) {
    if (area.*handler) (area.*handler)(touch);
  };
  const auto began = [this, tell, &node](const Touch& touch) {
    const auto touched = [&touch](const Node* each) { return each->isShown() && each->hitTest(touch.location); };
    // Of the areas that are shown and lie under the finger, only the first bound one accepts; the
    // others return false here and hear nothing more of this touch.
    if (const auto first = std::ranges::find_if(areas_, touched); first == areas_.end() || *first != &node)
      return false;
    is_click_ = true;
    tell(&TouchArea::began, touch);
    return true;
  };
  const auto moved = [this, tell](const Touch& touch) {
    // One drag spoils the click for the rest of the touch, even if the finger returns to where it
    // began.
    if (isDrag(touch)) is_click_ = false;
    tell(&TouchArea::moved, touch);
  };
  const auto ended = [this, tell, report = !area.ban_fire_touch](const Touch& touch) {
    tell(&TouchArea::ended, touch);
    // Reads and clears the flag in one step, after `ended` has run and before `click` does.
    if (!std::exchange(is_click_, false)) return;
    tell(&TouchArea::click, touch);
    if (report) fireTouched();
  };
  const auto cancelled = [this, tell](const Touch& touch) {
    is_click_ = false;
    tell(&TouchArea::cancelled, touch);
  };
  areas_.push_back(&node);
  node.addTouchListener(*this,
                        {.began = began, .moved = moved, .ended = ended, .cancelled = cancelled, .swallow = false});
}

// Entering and leaving

Mediator& ViewBase::mediator(std::string_view name) {
  const auto known = std::ranges::find_if(mediators_, [name](const auto& each) { return each->name() == name; });
  if (known != mediators_.end()) return **known;
  // Held by pointer, so references handed out earlier survive the vector's growth.
  Mediator& added = *mediators_.emplace_back(std::make_unique<Mediator>(std::string(name)));
  // onEnter() has already gone through the list when the view is running, so a late mediator is
  // registered here.
  if (isRunning()) facade().registerMediator(added);
  return added;
}

void ViewBase::onEnter() {
  if (traits().singleton && !path_.empty()) retrieveUIManagerProxy().onSingletonOpen(path_);
  for (const auto& each : mediators_) facade().registerMediator(*each);
  for (const auto listen : socket_bindings_) listen(true);
  if (traits().full_screen && parent() == director().runningScene()) fitToScreen();
}

void ViewBase::onExit() {
  if (traits().singleton && !path_.empty()) retrieveUIManagerProxy().onSingletonClose(path_);
  // Fired while the view's mediators are still registered, so they can hear of its exit too.
  eventpool().fireEvent(EVENT_VIEW_EXIT, this);
  retrieveUIManagerProxy().onLayerClose(*this);
  for (const auto& each : mediators_) facade().removeMediator(*each);
  for (const auto listen : socket_bindings_) listen(false);
  // A view off the screen must not be fitted again when the window changes; showing it connects it
  // anew.
  resize_watch_.dropCallbacks();
  unscheduleUpdate();
}

// Showing

// And again whenever the window changes its shape.
void ViewBase::fitToScreen() {
  if (traits().full_screen) {
    setParentSizeAndSetScale(std::nullopt);
  } else {
    // Other views keep the design's size and sit in the middle of the visible area.
    setParentSizeAndSetScale(director().designSize());
    setAnchor({0.5, 0.5});
    setPosition(director().visibleSize().center());
  }
  // Dropping the former connection first keeps it to one, however often the view is fitted.
  resize_watch_.dropCallbacks();
  director().resized.connect(resize_watch_, [this] { fitToScreen(); });
}

void ViewBase::showWithScene() {
  auto& views = service<SceneViews>();
  const auto self = std::static_pointer_cast<ViewBase>(shared_from_this());
  // A switch is already pending, and the first one wins.
  if (views.next_view) return;
  setVisible(true);
  fitToScreen();
  // Asked of the director directly, since runningScene() would start an empty scene and the test
  // could never fail.
  if (!director().runningScene()) {
    runningScene().setName(path_);
    views.curr_view = self;
    return runningScene().addChild(self, DISPLAY_PRIORITY::VIEW_LAYER);
  }

  views.next_view = self;
  // The old view lives into the next frame, but the models it reads may be gone by then, as after a logout.
  if (const auto old = views.curr_view.lock(); old && old != self) old->pause();
  scheduler().nextFrame(views, [&views] {
    const std::shared_ptr<ViewBase> old = views.curr_view.lock();
    const bool replaced = old && old != views.next_view;
    if (replaced) old->removeFromParent();
    // `next_view` is cleared only after the old view has left, so a showWithScene() called from
    // that view's onExit() is dropped as well.
    views.curr_view = std::exchange(views.next_view, nullptr);
    // The old view holds its textures until this frame ends.
    if (replaced && old->remove_tex_) scheduler().nextFrame(views, [] { pictures().purgeUnused(); });
  });
  runningScene().addChild(self, DISPLAY_PRIORITY::VIEW_LAYER);
  // The view may have closed itself while it was being added.
  if (!isRunning()) return;
  eventpool().fireEvent(EVENT_VIEW_ENTER, this);
  retrieveUIManagerProxy().onSceneChange(*this);
}

void ViewBase::showWithLayer(int priority) {
  // A layer that is already on screen only changes its order; it is not announced a second time.
  if (isRunning()) return setZOrder(priority);
  fitToScreen();
  runningScene().addChild(shared_from_this(), priority);
  if (isRunning()) eventpool().fireEvent(EVENT_VIEW_ENTER, this);
  if (isRunning()) retrieveUIManagerProxy().onLayerOpen(*this);  // unless it was closed on the way in
}

bool ViewBase::close() {
  removeFromParent();
  return true;
}

// Element animations

TimelineNode* ViewBase::playElementAnim(std::string_view id, const ElementAnim& config, std::function<void()> on_end,
                                        bool random_start) {
  if (getElementNode(id)) return nullptr;
  Node* parent = config.parent_node.empty() ? this : find(config.parent_node);
  if (!parent) parent = &get(config.parent_node);
  TimelineNode& element = TimelineNode::create(*parent, config.offset, config.res_path, config.frame_speed);
  element.setZOrder(config.zorder);

  // The id is copied because the caller's string_view may be gone by the first cycle's end.
  // `on_end` runs before the removal, so playing the same id from within it returns null.
  const auto each_cycle = [this, id = std::string(id), on_end, remove = config.auto_remove](TimelineNode&) {
    if (on_end) on_end();
    if (remove) stopElementAnim(id);
  };
  if (random_start) {
    element.playAndRandomStart(config.action_name, config.loop, *this, each_cycle);
  } else {
    element.play(config.action_name, config.loop, *this, each_cycle);
  }
  // Only the inner node is paused; the task that resumes it belongs to the element around it.
  element.node().pause();
  element.after(0, [&element] { element.node().resume(); });
  elements_.emplace(id, std::static_pointer_cast<TimelineNode>(element.shared_from_this()));
  return &element;
}

TimelineNode* ViewBase::getElementNode(std::string_view id) const {
  const auto found = elements_.find(id);
  return found == elements_.end() ? nullptr : found->second.get();
}

void ViewBase::stopElementAnim(std::string_view id) {
  if (const auto found = elements_.find(id); found != elements_.end()) {
    // The entry leaves the map first, so the id is free during the removal, while the extracted
    // handle keeps the element alive until the statement ends.
    elements_.extract(found).mapped()->removeFromParent();
  }
}

}  // namespace tarvo
