// A card as a small square, alone or over the experience that a battle gave it. Both are anchored at their middle.
#pragma once

#include <any>

#include "config/art_constants.h"
#include "engine/widgets/loading_bar.h"
#include "models/deck/card_data.h"
#include "ui/bound.h"

namespace tarvo {

// Between a deck editor and its frames, on eventpool(). All frames glow from PENDING to RESET, while the editor waits
// for the player to pick one; a frame reports a touch and its minus button.
inline constexpr Event<CardPtr> EVENT_UI_HERO_MINUS{"EVENT_UI_HERO_MINUS"};
inline constexpr Event<> EVENT_UI_HERO_PENDING{"EVENT_UI_HERO_PENDING"};
inline constexpr Event<> EVENT_UI_HERO_RESET{"EVENT_UI_HERO_RESET"};
inline constexpr Event<CardPtr> EVENT_UI_HERO_HIT{"EVENT_UI_HERO_HIT"};

class HeroFrame : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/HeroMinusFrame.csb"};

  // Without a type it has neither level nor minus button, and reports touches.
  void initialize(const CardPtr& unit, std::optional<HeroFrameType> type = std::nullopt, bool disable_pending = false);
  // For lists: with the type that it last had, at first the ordinary one.
  void setData(const CardPtr& unit) { initialize(unit, type_, disable_pending_); }
  const CardPtr& unit() const { return unit_; }

  void setCount(int count);
  // Shows the card's present cost in a battle.
  void updateState();
  void playUpLight() { timeline().play("action"); }
  void onPending();
  void stopPending();
  void openBlank() { showBlank(true); }
  void closeBlank() { showBlank(false); }

  // For the list that holds the frame.
  void setArcInfo(std::any info) { arc_info_ = std::move(info); }
  const std::any& getArcInfo() const { return arc_info_; }

 protected:
  using ViewBase::initialize;
  void onCreate() override;
  void onEnter() override;
  void onExit() override;

 private:
  void showQuality(const UnitData& unit);
  void showStars(const UnitData& unit);
  void showBlank(bool blank);
  void removeGlow();
  void report(const Event<CardPtr>& event) const;

  Bound<Image> card_frame_{this, "Spr_Frame"};
  Bound<Text> card_cost_{this, "Text_Cost"};
  Bound<Text> level_{this, "Text_Lv"};
  Bound<Text> text_count_{this, "Text_Count"};
  Bound<Button> minus_{this, "Button_minus"};
  BoundArray<Image, 4> rune_stars_{this, "Rune_Star{}"};

  CardPtr unit_;
  std::optional<HeroFrameType> type_ = HERO_FRAME_TYPE_ORDINARY;
  bool disable_pending_ = false;
  NodePtr glow_;
  Owner listening_;
  std::any arc_info_;
};

class HeroExpFrame : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/HeroExp.csb"};
  static constexpr double ANIM_TIME = 1;

  // Also gives the record's card its new level and experience. A record without a card shows nothing.
  void setData(const CardExpVO& record);
  void playStartAnim();
  void stopAnimAndToEnd();
  void reset();

 protected:
  void onCreate() override { setAnchor({0.5, 0.5}); }

 private:
  void drawBar(double rate) { bar_->setPercent(rate * 100); }

  Bound<> node_hero_{this, "Node_Hero"};
  Bound<LoadingBar> bar_{this, "Image_ProgressBar"};
  HeroFrame* hero_frame_ = nullptr;
  double start_rate_ = 0;
  double end_rate_ = 0;
  bool is_level_up_ = false;
};

}  // namespace tarvo
