// The card face of the gallery and of drawn cards: owned cards in colour, others in grey with their pieces.
#pragma once

#include "models/deck/deck_proxy.h"
#include "ui/text_effects.h"
#include "ui/view.h"

namespace tarvo {
class TimelineNode;
}

namespace tarvo::card {

class CardActiveLayer;

class SimpleCardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/SimpleCard.csb"};
  // Size of the unscaled face, against which doCellSize measures the room it is given.
  static constexpr Size CELL_ORIGINAL_SIZE{325, 490};
  // Star nodes in the layout, and so the length of one round in updateStarTip.
  static constexpr int STAR_COUNT = 5;
  static constexpr std::string_view RESOURCE_UPSTAR_ANIM_FILENAME = "Effect/UItexiao/shengxing.csb";
  static constexpr std::string_view RESOURCE_UPECS_ANIM_FILENAME = "Effect/UItexiao/zhuanshu_0.csb";

  // Never scales up.
  void doCellSize(Size size);
  // Can be called again with another entry; whatever belonged to the previous one is replaced or
  // removed.
  void setData(const CardListEntry& entry);
  // The face from explicit values: the draw results use this alone.
  void _updateCard(int card_id, const UnitInfoRow& row, int level, int stars, int quality, int rune_flags);
  // Off at first. Turning it on updates an owned card at once; any other waits for its next
  // setData.
  void setUpTipsEnabled(bool on);

  bool isHave() const { return entry_.have; }
  bool isPick() const { return entry_.pick; }
  // Of owned cards only.
  bool isMagic() const { return entry_.unit && entry_.unit->isMagic(); }
  // An unowned card counts as quality 1 with no sub-quality, which gives it the lowest frame and
  // no flags.
  int quality() const { return entry_.have && entry_.unit ? entry_.unit->quality() : 1; }
  int subQuality() const { return entry_.have && entry_.unit ? entry_.unit->subQuality() : 0; }

  void playNewCardAnim();
  void stopNewCardAnim();
  void light();
  void unlight();

 protected:
  void onCreate() override;
  void onExit() override;

 private:
  void drawName(const UnitInfoRow& row, bool magic);
  void drawFrames(const UnitInfoRow& row, bool magic, int quality, int rune_flags);
  void drawRedDot();
  void render(bool owned);
  void updateTips();
  void stopTips();
  void updateStarTip();
  void updateGradationTip();
  void showPieces();

  CardListEntry entry_;
  bool up_tips_enabled_ = false;
  // Both are set by drawName; render picks one by ownership.
  NameColor normal_name_color_;
  NameColor gray_name_color_;
  // This and the nodes below are children in the scene and null while not built.
  CardActiveLayer* piece_progress_ = nullptr;
  TimelineNode* new_card_anim_ = nullptr;
  TimelineNode* new_card_icon_ = nullptr;
  TimelineNode* star_tip_ = nullptr;
  TimelineNode* gradation_tip_ = nullptr;
  TimelineNode* light_ = nullptr;
  // The flag's resting place, recorded before its first bob and kept from then on.
  std::optional<Vec2> flag_rest_;
};

}  // namespace tarvo::card
