#include "ui/dialogs/tips.h"

#include <algorithm>
#include <vector>

#include "base/scheduler.h"
#include "config/client_localize.h"
#include "engine/director.h"
#include "frame/sound_manager.h"
#include "models/player/routes.h"
#include "models/pub/routes.h"
#include "models/screens/notice_proxies.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

constexpr double SCREEN_MARGIN = 10;

// Plays its "action" above everything, and leaves.
template <class Args>
class PassingView : public View<Args> {
 protected:
  void pass() {
    runningScene().addChild(this->shared_from_this(), DISPLAY_PRIORITY::POPUP_TIPS);
    this->timeline().play("action", *this, [this] { this->removeFromParent(); });
  }
};

// A card pack being opened, whose cards are shown next, or an upgrade's result that shows what the rise came from.
bool bringsARise(const ManagedView& layer) {
  return layer.path() == PUB_CHOUKA_ANIM_LAYER.path || layer.traits().shows_a_rise;
}

bool packOpeningOrRiseShown() {
  return std::ranges::any_of(retrieveUIManagerProxy().openLayers(),
                             [](const ManagedView* layer) { return bringsARise(*layer); });
}

// A new card or a new level is being shown, whole screen, at its own priority, or the pack that brings one opens, or
// an upgrade's result.
bool greetingShown() {
  return packOpeningOrRiseShown() || std::ranges::any_of(runningScene().children(), [](const NodePtr& child) {
           return child->zOrder() == DISPLAY_PRIORITY::NEW_CARD_LAYER && child->isVisible();
         });
}

class ComTipsLayer final : public PassingView<std::string> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "CommonTipsLayer.csb", .full_screen = true};

  void startView(const std::string& text) override {
    tips_->setText(text);
    if (tips_->width() > LONGEST_LINE) tips_->setWidth(LONGEST_LINE);
    // A scene that shows something of its own where the line would pass names a clear place for it.
    if (const Node* place = topmostPlace()) get("Panel_tips").setPosition(toLocal(place->toWorld({})));
    soundManager().playEffect("error_info.mp3");
    replaceEarlierTips();
    pass();
  }

 private:
  // One line at a time: a newer one takes the place of the one still rising, so that two never show together.
  void replaceEarlierTips() {
    std::vector<NodePtr> earlier;
    for (const NodePtr& child : runningScene().children()) {
      if (child.get() != this && dynamic_cast<const ComTipsLayer*>(child.get())) earlier.push_back(child);
    }
    for (const NodePtr& tip : earlier) tip->removeFromParent();
  }

  // The place named by what is drawn on top, as a banner over the battle that names one clear of itself.
  static const Node* topmostPlace() {
    const auto& layers = runningScene().children();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
      if (!(*layer)->isVisible()) continue;
      if ((*layer)->name() == TIPS_PLACE) return layer->get();
      if (const Node* place = (*layer)->find(TIPS_PLACE)) return place;
    }
    return nullptr;
  }

  static constexpr double LONGEST_LINE = 900;
  static constexpr std::string_view TIPS_PLACE = "Node_Tips";

  Bound<Text> tips_{this, "Text_tips"};
};

class CEPopLayer final : public PassingView<CEPopArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/CEPopLayer.csb", .full_screen = true};

  void startView(const CEPopArgs& args) override {
    from_ = takeEarlierFigures(args.v);
    const int gain = args.v + args.v_add - from_;
    get<Text>("BitmapFontLabel_ce").setText(from_);
    gain_->setText(fmt::format("+{}", gain));
    gain_->setVisible(gain > 0);
    under_ = retrieveUIManagerProxy().openLayers();
    pass();
    holdWhileGreeted();
    scheduler().everyFrame(*this, [this](double) { holdWhileGreeted(); });
  }

 private:
  // The figure would cover the card or level that brought it: it waits, where it is, until the greeting has closed.
  // So it does under a dialog opened after it came, which is what the player now looks at.
  void holdWhileGreeted() {
    const bool covered = std::ranges::any_of(retrieveUIManagerProxy().openLayers(), [this](const ManagedView* layer) {
      return !bringsARise(*layer) && std::ranges::find(under_, layer) == under_.end();
    });
    const bool waits = covered || greetingShown();
    setVisible(!waits);
    timeline().setTimeSpeed(waits ? 0 : 1);
  }

  // One figure at a time: a rise that comes while an earlier one still shows, or waits, takes its place and counts
  // from where that one began, so that two never stand over one another. The answer is where this one begins.
  int takeEarlierFigures(int from) {
    std::vector<NodePtr> earlier;
    for (const NodePtr& child : runningScene().children()) {
      const auto* figure = dynamic_cast<const CEPopLayer*>(child.get());
      if (!figure || figure == this) continue;
      from = std::min(from, figure->from_);
      earlier.push_back(child);
    }
    for (const NodePtr& figure : earlier) figure->removeFromParent();
    return from;
  }

  Bound<Text> gain_{this, "BitmapFontLabel_ce_add"};
  int from_ = 0;
  std::vector<ManagedView*> under_;  // the layers open when it came
};

class CommonTipsBox final : public View<TipsBoxArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "CommonTipsBox.csb", .full_screen = true};

  void startView(const TipsBoxArgs& args) override {
    closeOnTap({"UI_Layer"});
    get<Text>("Text_info").setText(args.info);
    showWithLayer();
    const Size box = get("Image_bg").size();
    Vec2 point = toLocal(args.pos);
    if (point.y < box.height) point.y += box.height;
    const double inset = box.width / 2 + SCREEN_MARGIN;
    get("Node_root").setPosition(std::clamp(point.x, inset, width() - inset), point.y);
  }
};

class BubbleTipsLayer final : public View<BubbleTipsArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/BubbleTipsLayer.csb", .full_screen = true};

  void startView(const BubbleTipsArgs& args) override {
    get<Widget>("UI_Layer").onTouch(*this, [this](const TouchEvent&) { close(); });
    if (args.width) bubble_->setWidth(*args.width);
    utils::setWords(get<Text>("Text_info"), args.text, args.is_rich);
    showWithLayer();

    const Vec2 point = toLocal(args.pos);
    const bool left = args.flipped_x || point.x + bubble_->width() + args.offset.x > width() - SCREEN_MARGIN;
    const bool below = args.flipped_y || point.y + bubble_->height() + args.offset.y > height() - SCREEN_MARGIN;
    get<Panel>("Panel_temp").setFlipped(left, below);
    bubble_->setAnchor({left ? 1.0 : 0.0, below ? 1.0 : 0.0});
    bubble_->setPosition(point + Vec2{left ? -args.offset.x : args.offset.x, below ? -args.offset.y : args.offset.y});
    timeline().play("action1");
  }

 private:
  Bound<Widget> bubble_{this, "Panel_content"};
};

class BubbleText : public View<BubbleTextArgs> {
 public:
  void startView(const BubbleTextArgs& args) override {
    get<Widget>("UI_Layer").onTouch(*this, [this](const TouchEvent&) { close(); });
    get<Text>("Text_Words").setText(args.text);
    showWithLayer();
    get("Node_bubble").setPosition(toLocal(args.pos));
    timeline().play("action");
  }
};

class BubbleTextLayer final : public BubbleText {
 public:
  static constexpr ViewTraits TRAITS{.layout = "UI_csd/BubbleTextLayer.csb", .full_screen = true};
};

class BubbleTextRight final : public BubbleText {
 public:
  static constexpr ViewTraits TRAITS{.layout = "UI_csd/BubbleTextRight.csb", .full_screen = true};
};

class BubbleTextUp final : public BubbleText {
 public:
  static constexpr ViewTraits TRAITS{.layout = "UI_csd/BubbleTextUp.csb", .full_screen = true};
};

TimelineNode& floatText(Node& parent, Vec2 position, std::string_view layout, std::string_view label, std::string text,
                        bool rich) {
  TimelineNode& node = TimelineNode::create(parent, position, layout);
  if (auto* words = node.findChildByName<Text>(label)) utils::setWords(*words, std::move(text), rich);
  node.playAndRemove();
  return node;
}

}  // namespace

void registerTipViews(ViewRegistry& views) {
  views.add<ComTipsLayer>(COM_TIPS_LAYER, [] { return tr("SAMPLE_MESSAGE"); });
  views.add<CEPopLayer>(CE_POP_LAYER, [] { return CEPopArgs{12480, 365}; });
  views.add<CommonTipsBox>(COMMON_TIPS_BOX, [] { return TipsBoxArgs{tr("SAMPLE_TIP"), {420, 460}}; });
  views.add<BubbleTextLayer>(BUBBLE_TEXT_LAYER, [] {
    return BubbleTextArgs{.text = tr("SAMPLE_MESSAGE"), .pos = {600, 360}};
  });
  views.add<BubbleTextRight>(BUBBLE_TEXT_RIGHT, [] {
    return BubbleTextArgs{.text = tr("SAMPLE_MESSAGE"), .pos = {600, 360}};
  });
  views.add<BubbleTextUp>(BUBBLE_TEXT_UP, [] {
    return BubbleTextArgs{.text = tr("SAMPLE_MESSAGE"), .pos = {600, 360}};
  });
  views.add<BubbleTipsLayer>(BUBBLE_TIPS_LAYER, [] {
    return BubbleTipsArgs{.text = tr("SAMPLE_QUESTION"), .pos = {1000, 420}, .is_rich = true};
  });
}

namespace utils {

void showBubbleTips(const Node& target, std::string text, bool rich) {
  showBubbleTips({.text = std::move(text), .pos = target.worldBox().center(), .is_rich = rich});
}

TimelineNode& showTextTips(std::string text, Node* parent, std::optional<Vec2> position, std::optional<int> z_order) {
  const Size screen = director().visibleSize();
  TimelineNode& tip =
      floatText(parent ? *parent : runningScene(), position.value_or(Vec2{screen.width / 2, screen.height * 6 / 7}),
                "common/ComTextTipsNode.csb", "Text_tips", std::move(text), false);
  tip.setZOrder(z_order.value_or(parent ? 0 : DISPLAY_PRIORITY::POPUP_TIPS));
  return tip;
}

TimelineNode& createPopTextTimelineNode(std::string text, Node& parent, Vec2 position, bool rich) {
  return floatText(parent, position, "card/CardPropertyFloatNode.csb", "Text_info", std::move(text), rich);
}

}  // namespace utils
}  // namespace tarvo
