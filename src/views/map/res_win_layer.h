// The win screen of a battle for a point of the campaign map.
#pragma once

#include <vector>

#include "models/map/routes.h"
#include "ui/count_up.h"
#include "ui/view.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::map {

// The gains play in steps at the frame events of `start`: the resources count up together, the cards' experience is
// revealed, then the player's counts up and the buttons fade in. Until then a touch or a button skips to the end.
class ResWinLayer final : public View<ResWinArgs, fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/ResWinLayer.csb", .singleton = true, .full_screen = true};
  static constexpr double ALONE_CONFIRM_X = 348;  // the confirm button's place without the defence one

  enum class ANIM_STEP { UI = 1, RES = 2, PLAYER_EXP = 4, SHOW_BTN = 5 };

  void startView(const ResWinArgs& args) override;
  ANIM_STEP step() const { return step_; }
  bool animFinished() const { return anim_finish_; }

 private:
  // A resource slot's count, which starts at the event "showres".
  struct ResCount {
    Text* label;
    CountUpLayer::Number number;
  };

  void onCreate() override;
  std::string_view skipArea() const override { return ""; }  // its own touches decide
  void onSkip() override;
  void onResultShown() override;

  void fillResources(const ResWinArgs& args);
  void onFrameEvent(const std::string& event);
  void startResources();
  void playExpList();
  void playScrollExp();
  void showButtons(bool fade);
  void confirmClick(bool defence);
  void nextView(bool defence);

  ResWinArgs params_;
  ANIM_STEP step_ = ANIM_STEP::UI;
  bool anim_finish_ = false;
  std::vector<ResCount> res_;
  CountUpLayer* res_counts_ = nullptr;
};

}  // namespace tarvo::map
