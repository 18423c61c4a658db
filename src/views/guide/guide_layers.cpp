// The guide's pointer, which dims the screen but for its target, and the picture of a feature that opens.
#include "engine/clipping_node.h"
#include "engine/widgets/button.h"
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
constexpr double MASK_ALPHA_THRESHOLD = 0.05;
// Room between a button's edge and the ring drawn round it, so that the ring, as it pulses, never crosses the label.
constexpr double RING_MARGIN = 18;
constexpr std::string_view GUIDE_MASK_PICTURE = "UI_res0/hdpng/guide_mask.png";
constexpr std::array POINTER_LAYOUTS{"guide/GuideLeftLayer.csb", "guide/GuideRightLayer.csb", "guide/GuideUpLayer.csb",
                                     "guide/GuideDownLayer.csb"};

// The middle of a node's box on the screen.
Vec2 centerOnScreen(const Node& node) { return node.toWorld(node.center()); }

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
    get("quan_1").setVisible(config_.holo == 1);
    get("guide_05_6").setVisible(config_.arrow == 1);
    get("icon_hander").setVisible(config_.finger == 1);
    Node& mask = get("Panel_mask");
    if (config_.mask == 0) mask.setOpacity(0);
    // The mask hears every tap and lets it through: a target with no tap of its own is reached through it.
    onTouches("Panel_mask", {.click = [](const Touch&) { fireTouched("Panel_mask"); }, .ban_fire_touch = true});
    target_ = target;
    if (dynamic_cast<Button*>(target.get())) button_name_ = target->name();
    clip_ = cutHole(mask);
    follow(*target);
    // A target that is still sliding into place is followed until it rests.
    scheduleUpdate([this](double) {
      if (const NodePtr node = target_.lock()) follow(*node);
    });
    showWithLayer(DISPLAY_PRIORITY::GUIDE_LAYER);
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

  // The mask dims all but a soft circle round the target, and lets every touch through: the circle decides.
  static ClippingNode* cutHole(Node& mask) {
    if (auto* widget = dynamic_cast<Widget*>(&mask)) widget->setTouchEnabled(false);
    ClippingNode* clip = utils::clipNode(mask, GUIDE_MASK_PICTURE, {.anchor = mask.anchor(), .inverted = true});
    if (clip) clip->setAlphaThreshold(MASK_ALPHA_THRESHOLD);
    return clip;
  }

  void follow(const Node& target) {
    const Vec2 center = centerOnScreen(target);
    if (center == center_) return;
    center_ = center;
    Node& pointer = get("Node_guide");
    pointer.setPosition(pointer.parent()->toLocal(center));
    Node& bubble = get("Image_1");
    bubble.setPosition(bubble_home_.value_or(bubble.position()));
    bubble_home_ = bubble.position();
    if (button_name_) ringRound(target);
    keepOnScreen(bubble);
    if (clip_ && clip_->stencil()) clip_->stencil()->setPosition(clip_->toLocal(center));
    if (config_.hit == 1) {
      utils::setTouchTarget(center, config_.click_r == 0 ? DEFAULT_CLICK_RADIUS : config_.click_r);
    } else {
      utils::setTouchFree();
    }
  }

  // The ring of a button goes round the whole button, not over its middle, where its label is. The arrow and the
  // bubble step out as far as the ring grew, so that the arrow points at the ring instead of lying on the label.
  void ringRound(const Node& target) {
    Node& ring = get("quan_1");
    const Rect box = target.worldBox();
    const Vec2 low = ring.parent()->toLocal({box.x, box.y});
    const Vec2 high = ring.parent()->toLocal({box.x + box.width, box.y + box.height});
    const Size least = ring_size_.value_or(ring.size());
    ring_size_ = least;
    const Size size{std::max(least.width, std::abs(high.x - low.x) + 2 * RING_MARGIN),
                    std::max(least.height, std::abs(high.y - low.y) + 2 * RING_MARGIN)};
    ring.setSize(size);
    const Vec2 grown{(size.width - least.width) / 2, (size.height - least.height) / 2};
    const auto outwards = [&grown](Vec2 from) {
      const auto side = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
      return Vec2{from.x + side(from.x) * grown.x, from.y + side(from.y) * grown.y};
    };
    Node& arrow = get("guide_05_6");
    arrow_home_ = arrow_home_.value_or(arrow.position());
    arrow.setPosition(outwards(*arrow_home_));
    if (bubble_home_) get("Image_1").setPosition(outwards(*bubble_home_));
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
  std::optional<Vec2> center_;
  std::optional<Vec2> bubble_home_;
  std::optional<Vec2> arrow_home_;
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
