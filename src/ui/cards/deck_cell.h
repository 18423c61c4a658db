// The face of one card, wherever a hero or a spell is shown as a card. It is 351 wide and 505 high, or 412 in its
// compact form, margins included, and anchored at its middle: scale it to fit.
#pragma once

#include <any>

#include "battle/unit/unit_data.h"
#include "ui/text_effects.h"
#include "ui/view.h"

namespace tarvo {

class Puppet;

class DeckCell : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/DeckCell.csb"};
  static constexpr int STAR_COUNT = 5;
  using TouchHandler = Callback<DeckCell&, TouchPhase, const Touch&>;

  // Null while the cell is empty.
  const CardPtr& card() const { return save_unit_info_; }
  // Does nothing for the card that is shown: after changing a card in place, call `reload`.
  void updateViewByUnit(CardPtr unit);
  // A card of a battle's hand, which tells that battle's script whenever it is found playable.
  void showHandCard(CardPtr unit, BattleEngine& battle);
  void reload();

  // Spells never show stars.
  void setStar();
  void setStarVisiable(bool visible);
  // The compact form has no skill text.
  void hideDown(bool compact);
  // Where the next card covers the right of this one, a long name shrinks to the part that shows.
  void setNameRoom(std::optional<double> width);

  // Grey without the power for it; glowing when it can be played.
  void updateState(int power, bool people_full);
  // The glow shows in the compact form only.
  void light();
  void unlight();
  bool isLit() const { return light_on_; }
  void setGray(bool gray);

  // The train button is never shown; this says whether it takes touches.
  void setTrainAble(bool able);
  void setPicked(bool picked) { get("Sprite_Picked").setVisible(picked); }
  void playNewCardAnim();
  void stopNewCardAnim() { get("Node_newicon").setVisible(false); }
  void showLevelLock() { setLevelLocked(true); }
  void hideLevelLock() { setLevelLocked(false); }
  void showWithDie() { setDead(true); }
  void showWithAlive() { setDead(false); }

  // A touch that starts on the card stays with it, wherever it goes.
  void registerTouchHandler(TouchHandler handler) { touch_handler_ = std::move(handler); }
  void setCardTouchEnabled(bool enabled) { touch_enable_ = enabled; }
  // Switch it off inside a list that scrolls.
  void setSwallowTouches(bool swallow) { listener_->swallow = swallow; }

  // The record that a hand fanned on an arc keeps of the cell.
  void setArcInfo(std::any info) { arc_info_ = std::move(info); }
  const std::any& getArcInfo() const { return arc_info_; }
  // Told when the card comes down from its preview, raised, and when it is lowered again; a subclass may mark it.
  virtual void showSelected() {}
  virtual void hideSelected() {}

 protected:
  void onCreate() override;
  virtual void updateCardFrame(bool is_magic, int quality, int base_quality);

  Bound<Image> image_frame_{this, "Image_Frame"};
  Bound<Image> rare_top_{this, "Image_rare_t"};
  Bound<Image> rare_bottom_{this, "Sprite_rare_b"};
  Bound<> node_dynamic_{this, "Node_dynamic"};  // for a subclass's own widgets

 private:
  void drawSkillText();
  void fitName();
  void sizeInfo();
  void drawBadges();
  void drawRunes();
  void showCost();
  void updateGlow();
  void setLevelLocked(bool locked);
  void setDead(bool dead);

  CardPtr save_unit_info_;
  std::any arc_info_;
  BattleEngine* battle_ = nullptr;
  TouchHandler touch_handler_;
  TouchListener* listener_ = nullptr;
  Puppet* cell_light_ = nullptr;
  bool touch_enable_ = true;
  bool hide_down_ = false;
  bool has_skill_text_ = false;
  std::optional<double> name_room_;
  bool light_on_ = false;
  bool gray_ = false;

  Bound<> panel_bg_{this, "Panel_Bg"};
  Bound<> panel_face_{this, "Panel_Face"};
  Bound<Image> icon_bg_{this, "Sprite_Icon_Bg"};
  Bound<Text> name_{this, "shrinkText_Card_Name"};
  Bound<Text> cost_{this, "Text_Cost"};
  Bound<Text> level_{this, "Label_Lv"};
};

}  // namespace tarvo
