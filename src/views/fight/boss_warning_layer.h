// A boss's introduction over the held battle: its card, a five-axis rating chart and its ultimate. It closes itself
// after ten seconds.
#pragma once

#include <array>
#include <optional>

#include "models/fight/routes.h"
#include "ui/view.h"

namespace tarvo {
class DrawNode;
struct UnitInfoRow;
}  // namespace tarvo

namespace tarvo::fight {

class BossWarningLayer final : public DialogView<BossWarningArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/BossWarnLayer.csb", .full_screen = true};

  void startView(const BossWarningArgs& args) override;
  void backClick();
  bool close() override;
  ~BossWarningLayer() override;
  int waitTime() const { return wait_time_; }

 private:
  void onCreate() override;
  Node* getOpenAnimTarget() override;
  void showBoss(const UnitData& boss);
  void showName(const std::string& name);
  void drawChart(const UnitInfoRow& info);
  void drawWeb(const std::array<std::pair<int, int>, 5>& axes);
  // Moves an axis's end to the share of its length that the level gives, and answers where it is.
  Vec2 _setPointPos(int axis, int level);
  void countDown();

  CardPtr unit_data_;
  DrawNode* draw_node_ = nullptr;
  std::array<std::optional<Vec2>, 5> axis_ends_{};  // as the layout has them
  int wait_time_ = 0;
  bool closed_ = false;
  bool holding_ = false;  // counted among the warnings that hold the battle
  // Several bosses may be introduced at once; the battle goes on when the last of their warnings closes.
  static inline int holding_count_ = 0;
};

}  // namespace tarvo::fight
