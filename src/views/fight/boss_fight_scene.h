// The scene of boss battles: the normal one with a panel for the first living boss, whose health gauge is ten
// stacked bars with trailing shadows, and its fury.
#pragma once

#include <array>

#include "views/fight/normal_fight_scene.h"

namespace tarvo::fight {

class BossFightScene final : public NormalFightScene {
 public:
  void startView(const FightArgs& args) override;

  static constexpr int FIXED_BAR_COUNT = 10;
  static constexpr double HP_BAR_BLEED_SPEED_RATE = 0.4;  // bar lengths a second

  // Called through the actors' signals, in the boss mode only.
  void updateBossInfo(const BattleUnit& unit);
  void updateBossHpBar(const BattleUnit& unit);
  void updateFuryBar(const BattleUnit& unit);
  bool isFirstBoss(const BattleUnit& unit) const;

  // The gauge at a health and its limit.
  void showHp(double hp, double limit);
  int barsLeft() const { return hp_bar_count_shown_; }
  double barFill(int bar) const { return hp_bar_rate_[bar - 1]; }
  double shadowFill(int bar) const { return hp_shadow_bar_rate_[bar - 1]; }

 private:
  void onCreate() override;
  void onUpdateHpBarShadow(double dt);
  void showShadow(int index);
  void playHpBarLightAnim(const Node& bar, double drop);

  Node* boss_layer_ = nullptr;
  std::array<Node*, FIXED_BAR_COUNT> hp_bars_{};
  std::array<Node*, FIXED_BAR_COUNT> hp_shadow_bars_{};
  std::array<double, FIXED_BAR_COUNT> hp_bar_rate_{};
  std::array<double, FIXED_BAR_COUNT> hp_shadow_bar_rate_{};
  bool hp_bar_dirty_ = false;
  int delay_tick_ = 0;
  int hp_bar_count_shown_ = FIXED_BAR_COUNT;
  Node* node_bar_ = nullptr;
  Node* fury_bar_ = nullptr;
  Text* count_label_ = nullptr;
  Text* name_label_ = nullptr;
  Node* sprite_boss_icon_ = nullptr;
  Node* boss_icon_ = nullptr;
  const BattleUnit* boss_unit_ = nullptr;
  double cur_hp_ = 0;
  double limit_hp_ = 0;
};

}  // namespace tarvo::fight
