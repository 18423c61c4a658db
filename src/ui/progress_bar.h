// Bars with more to them than the engine's LoadingBar: a shaped fill, a light on the fill's edge, a flash, unit styles.
#pragma once

#include "engine/clipping_node.h"
#include "engine/widgets/loading_bar.h"
#include "ui/bound.h"

namespace tarvo {

// A bar of any shape, centred on its origin, that a sliding stencil uncovers from the left.
class ProgressBar : public Node {
 public:
  // With COVER the stencil hides the empty part; with WINDOW it shows the full part.
  enum class Stencil { COVER, WINDOW };
  struct Options {
    Stencil kind = Stencil::COVER;
    double stencil_offset = 0;
    Vec2 light_offset;
  };

  // An empty `light` is none.
  ProgressBar(std::string_view bar, std::string_view stencil, std::string_view light, const Options& options);
  ProgressBar(NodePtr bar, NodePtr stencil, NodePtr light, const Options& options);
  // The bar's own picture serves as its window.
  explicit ProgressBar(std::string_view bar = {}, std::string_view light = {});

  // Held between 0 and 100.
  void setPercent(double percent);
  double getPercent() const { return curr_percent_; }
  // For effects that should be cut off with it.
  Node& bar() const { return *bar_; }
  Node* light() const { return light_.get(); }

 private:
  NodePtr bar_;
  NodePtr stencil_;
  NodePtr light_;
  Options options_;
  double curr_percent_ = 0;
};

// Extends a LoadingBar of a layout in place, and lives as long as that does. Set the percent through the agent.
class LoadingBarAgentEx final : public Component {
 public:
  static constexpr std::string_view DEFAULT_LIGHT = "art_res/ui/bar_light.png";

  // An empty `light` is none.
  static LoadingBarAgentEx& create(LoadingBar& bar, std::string_view light = {});

  LoadingBarAgentEx(LoadingBar& bar, NodePtr light);

  LoadingBar& bar() const { return bar_; }
  Node* light() const { return sp_light_.get(); }
  double percent() const { return percent_; }
  void setPercent(double percent);
  void setLightEnabled(bool enabled);
  void addPercentChgHandler(const Owner& owner, std::function<void(double percent)> handler);
  // Sweeps a sprite across the part that is filled now, every few seconds. The speed is in points a second.
  void playFlashAnim(NodePtr flash, double speed = 400);
  // At each change of the percent, sweeps a glowing copy of `picture` across the filled part, for as long as `owner`.
  void flashOnEachFill(const Owner& owner, std::string_view picture);

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 private:
  void updateLight();

  LoadingBar& bar_;
  NodePtr sp_light_;
  NodePtr flash_anim_node_;
  double percent_;
  bool light_enabled_ = true;
  Callback<double> percent_chg_handler_;
};

// A card's hit points or energy.
class HeroLoadingBar final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/HeroLoadingBar.csb"};
  enum class Style { HP_BAR = 1, HP_SMALL_BAR, ENERGY_BAR, ENERGY_SMALL_BAR };

  void setStyle(Style style);
  void doCellSize(Size size) { getResourceNode()->setSize(size); }
  // Without a limit it keeps the last, at first 100.
  void setValue(double value = 0, std::optional<double> limit = std::nullopt);
  // May be above 100.
  double getPercent() const { return limit_ > 0 ? value_ / limit_ * 100 : 0; }

 private:
  Bound<LoadingBar> ui_loading_bar_{this, "ui_loading_bar"};
  Bound<Image> bar_bg_{this, "bar_bg"};
  double value_ = 0;
  double limit_ = 100;
};

}  // namespace tarvo
