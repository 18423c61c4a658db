// The town's landmarks that are no production buildings: each bounces at a tap and then opens its feature.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace tarvo {

class TimelineNode;
struct ElementAnim;

namespace home {

struct Decoration {
  std::string_view parent_node;  // by default the agent, at the middle of its lower edge
  std::string_view res_path;
};

// A component of the landmark's layout node, which hits by the bounds of its touch panel.
class UIAgent : public Component {
 public:
  static constexpr int ACTION_HIT_MOVE_TAG = 1;
  static constexpr int ACTION_HIT_SCALE_TAG = 2;

  template <class Agent, typename... Extra>
  static Agent* create(Node* node, Node* touch_panel, Node& scene, Extra&&... extra) {
    if (!node || !touch_panel) return nullptr;
    Agent& agent = node->addComponent<Agent>(*node, *touch_panel, scene, std::forward<Extra>(extra)...);
    UIAgent& base = agent;
    base.playBuildTimeline();
    base.created();
    return &agent;
  }
  UIAgent(Node& node, Node& touch_panel, Node& scene) : node_(node), touch_panel_(touch_panel), scene_(scene) {}

  bool touchCell(Vec2 point);
  bool hitCellTest(Vec2 point) const { return touch_panel_.hitTest(point); }
  void playHitAction();
  bool finished() const { return finish_; }
  TimelineNode* playElementAnim(std::string_view name, const ElementAnim& config);
  void stopElementAnim(std::string_view name);
  virtual void open() = 0;

  Node& node() const { return node_; }
  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 protected:
  virtual std::vector<Decoration> decorations() const { return {}; }
  virtual void created() {}
  Node& scene() const { return scene_; }

 private:
  void playBuildTimeline();

  Node& node_;
  Node& touch_panel_;
  Node& scene_;
  std::optional<Vec2> origin_pos_;
  double origin_scale_ = 1;
  bool finish_ = true;
  bool timelines_started_ = false;
  std::map<std::string, TimelineNode*, std::less<>> elements_;
};

class TransferPortalUIAgent final : public UIAgent {
 public:
  using UIAgent::UIAgent;
  void open() override;

 private:
  std::vector<Decoration> decorations() const override;
};

// A landmark that a feature declares: a tap opens whatever feature holds the landmark's node, through its gate.
class DeclaredUIAgent final : public UIAgent {
 public:
  DeclaredUIAgent(Node& node, Node& touch_panel, Node& scene, std::vector<Decoration> decorations)
      : UIAgent(node, touch_panel, scene), decorations_(std::move(decorations)) {}
  void open() override;

 private:
  std::vector<Decoration> decorations() const override { return decorations_; }

  std::vector<Decoration> decorations_;
};

class HoroscopeUIAgent final : public UIAgent {
 public:
  using UIAgent::UIAgent;
  void open() override;
  void updateRed();

 private:
  std::vector<Decoration> decorations() const override;
};

class GloryUIAgent final : public UIAgent {
 public:
  using UIAgent::UIAgent;
  void open() override;
};

// Where the town's income waits. Its panel takes taps even while it is hidden.
class CoachUIAgent final : public UIAgent {
 public:
  using UIAgent::UIAgent;
  void open() override;

  void setMask(const std::map<int, bool>& mask) { mask_ = mask; }
  void showProductIcon(Vec2 position);
  void hideProductIcon();
  void playProductAnim();
  void stopProductAnim();
  void onShowSmallBubble();
  void hideShowSmallBubble();
  std::optional<Vec2> checkProductIsOutside(const Rect& view) const;
  std::optional<Rect> productMark() const;
  std::optional<Rect> productBox() const;

 private:
  void created() override { node().setVisible(false); }

  std::map<int, bool> mask_;
  TimelineNode* bubble_ = nullptr;
  bool product_shown_ = false;
  bool playing_ = false;
};

}  // namespace home
}  // namespace tarvo
