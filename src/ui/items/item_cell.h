// The slot that shows a stack of items. All of these are anchored at their middle. See docs/cells.md.
#pragma once

#include <map>
#include <vector>

#include "models/bag/bag_item.h"
#include "ui/bound.h"

namespace tarvo {

// Loops an item's glow over or behind its layout. Effects are the numbers of the item table's `item_effect`.
class ItemEffectCell : public ViewBase {
 public:
  enum EFFECT_INDEX { NONE, ROLL_LIGHT, FLASH, ROLL_LIGHT_AND_FLASH, SUN_LIGHT };

  // Offsets are from the middle of the cell.
  void defaultEffectPlay(const ItemInfoRow& item, Vec2 offset = {});
  std::vector<Node*> playItemEffect(int effect, bool behind = false, Vec2 offset = {});
  // In place of one of that number that is playing. Null for a number that is no single effect.
  Node* playSingleEffectNode(int effect, bool behind = false, Vec2 offset = {});
  void removeAllEffect();
  void removeEffectByEffectIndex(int effect);
  void removeSingleEffectByEffectIndex(int effect);
  static std::string getSingleEffectName(int effect);

 private:
  std::map<int, NodePtr> effects_;
};

// What an item is good for and where it comes from.
class ItemTips final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemTips.csb"};

  void setData(const ItemInfoRow& item);
  // Stands on a slot's top left corner, as far as the window allows.
  void starView(Vec2 pos, const ItemInfoRow& item, int priority = DISPLAY_PRIORITY::MODAL_LAYER);
};

// Shows the item's tips while it is pressed; a tap on a hero or lord card presents that card. It swallows no touches.
class ItemCell : public ItemEffectCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemCell.csb"};
  static constexpr double SIDE = 85;

  virtual void setData(const BagItemVO& item, bool keep_effects = false, Vec2 effect_offset = {});
  // Leaves the slot empty.
  void clearData();
  // Null while it is empty.
  const BagItemVO* getData() const { return data_ ? &*data_ : nullptr; }

  void setCountVisiable(bool visible) { text_count_->setVisible(visible); }
  // The name hangs below the cell's box, and is hidden at first.
  void setNameVisible(bool visible);

  void setTipsEnabled(bool enabled) { tips_enabled_ = enabled; }
  void showTips();
  void closeTips();
  // Tips open only for touches that begin inside all of these.
  void addCheckTargetRect(Node& node) { check_rect_targets_.push_back(node.weak_from_this()); }
  bool isContainsPoint(Vec2 world) const;

  // In place of presenting a card.
  void setClickHandler(const Owner& owner, std::function<void(ItemCell&)> handler);
  void removeClickHandler();

 protected:
  void onCreate() override;
  void onExit() override;
  void showCount();

  Bound<Text> text_count_{this, "Text_Count"};

 private:
  void onPress(const TouchEvent& event);
  void click();

  Bound<Widget> image_bg_{this, "Image_Bg"};
  Bound<> container_{this, "Panel_Container"};
  Bound<> icon_{this, "Panel_Icon"};
  Bound<Panel> frame_{this, "Spr_Frame"};

  std::optional<BagItemVO> data_;
  std::shared_ptr<ItemTips> tips_;
  bool tips_enabled_ = true;
  bool is_click_ = false;
  Callback<ItemCell&> click_handler_;
  std::vector<std::weak_ptr<Node>> check_rect_targets_;
};

// The slot of rewards: it can pop in, and has marks for a bonus, a VIP multiplier, a best prize and a hero on trial.
class ItemAnimationCell : public ItemCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemAnimationCell2.csb"};

  void setData(const BagItemVO& item, bool keep_effects = false, Vec2 effect_offset = {}) override;
  void setShowHeroTry(bool shown);

  // `on_next` runs when a following slot may start.
  void play(Callback<> on_next = {});
  void playNumScroll();
  // Holds the look from which play() starts.
  void holdBeforePlay();
  // Back to the ordinary look; the callback is dropped.
  void stop();

 protected:
  void onCreate() override;

 private:
  void showMarks();

  Callback<> on_next_;
  bool show_hero_try_ = false;
};

// A slot on the bag's layout.
class ItemAnimationCell2 : public ItemCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/BagCell.csb"};
};

namespace utils {

// Makes a new slot the holder's only child, in its middle, and no larger than a holder that has a size.
ItemAnimationCell& setItemCell(Node& holder, const BagItemVO& item);

}  // namespace utils
}  // namespace tarvo
