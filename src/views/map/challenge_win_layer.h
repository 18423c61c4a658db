// The victory screen of a PvE fight that pays items and experience. Other modes open it, or a subclass of it.
#pragma once

#include "models/map/routes.h"
#include "ui/view.h"
#include "views/fight/result/result_layers.h"

namespace tarvo {

class AnimatedItemSlots;

namespace map {

// The result plays in steps, each after the one before: the items one by one, the cards' experience, the player's,
// and then the confirm button. Until then a touch skips to the end, unless a new card waits among the items.
class ChallengeWinLayer : public View<ChallengeWinArgs, fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/ChallengeWinLayer.csb", .singleton = true, .full_screen = true};

  enum class ANIM_STEP { UI = 1, ITEMS, EXP_LIST, PLAYER_EXP, SHOW_BTN };

  void startView(const ChallengeWinArgs& args) override;

 protected:
  void onCreate() override;

  virtual void _onFrameEvent(const std::string& event);
  virtual void panelClick();
  virtual void _nextView();
  void confirmClick();
  void forceToEnd();
  std::string_view skipArea() const override { return ""; }  // its own touches decide
  bool canSkip() const override { return can_force_end_; }
  void onSkip() override;
  void onResultShown() override;

  ChallengeWinArgs params_;
  ANIM_STEP step_ = ANIM_STEP::UI;
  bool anim_finish_ = false;

 private:
  void playItemAction();
  void onItemShown(const BagItemVO& item, Node& cell);
  void playExpList();
  void playScrollExp();
  void playBtnShowAnim();
  void showExp(int amount);

  bool can_force_end_ = false;
  bool play_item_finish_ = false;
  AnimatedItemSlots* item_table_view_ = nullptr;
};

// For the gallery: the first heroes of the tables at level 4, the second of them just risen to 5.
std::vector<CardExpVO> sampleHeroExps(int count);

}  // namespace map
}  // namespace tarvo
