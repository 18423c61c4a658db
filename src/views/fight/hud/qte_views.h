// The buttons of skills that the player casts by hand: the heroes' ultimates and the lord's skills.
#pragma once

#include <map>

#include "battle/core/battle_fwd.h"
#include "engine/sprite.h"
#include "ui/view.h"

namespace tarvo::fight {

// Whether the unit's ultimate, or as a base its first skill button, belongs to the local player's hand.
bool qteFilter(const BattleUnit& unit);

// A column of three ultimates. Further heroes wait for a free button; each button casts once.
class QteView final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/QteNode.csb"};
  static constexpr int MAX_QTE_NUM = 3;
  static constexpr std::string_view QTE_ICON_NAME = "qte_icon";

  void addQteData(const BattleUnit& unit);
  void removeQteData(const BattleUnit& unit);
  // False when the unit has no entry.
  bool disableQte(const BattleUnit& unit) { return setQteEnabled(unit, false); }
  bool enableQte(const BattleUnit& unit) { return setQteEnabled(unit, true); }
  // The unit of a button, counting from 0; null for an empty one.
  const BattleUnit* unitAt(int slot) const;

 private:
  struct Entry {
    const BattleUnit* unit;
    int can_caster_count = 1;  // casts left through this button
    bool enable = true;
  };

  void onCreate() override;
  bool setQteEnabled(const BattleUnit& unit, bool enabled);
  void place(Entry entry);
  void updateQte(int slot, bool is_new = false);
  void castClick(int slot);

  std::map<int, Entry> qte_data_;  // by slot; those past the buttons wait
  BoundArray<Button, MAX_QTE_NUM> buttons_{this, "Button_QTE_{}"};
  BoundArray<Node, MAX_QTE_NUM> icons_{this, "Node_QTE_{}"};
  BoundArray<Image, MAX_QTE_NUM> covers_{this, "Sprite_QTE_Cover_{}"};
};

// One skill of the lord. The cool-down shown is the button's own; the skill decides whether it can be cast.
class LordQteView final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/LordQteNode.csb"};

  // Refused when the button has a skill already, or for a skill that is not cast by hand.
  void addQteData(const Skill& skill);
  void removeQteData();
  void setQteEnabled(bool enabled);
  void pauseCD() { pause_cd_ = true; }
  void resumeCD() { pause_cd_ = false; }

 private:
  void onCreate() override;
  void update(double dt) override;
  void showCooldown();
  void castClick();

  const Skill* skill_ = nullptr;
  double cd_count_ = 0;
  double cd_now_ = 0;
  bool enable_ = true;
  bool pause_cd_ = false;

  Bound<Widget> content_{this, "Panel_Content"};
  Bound<RadialProgress> cd_progress_{this, "Progress_CD"};
  Bound<Text> text_cd_{this, "Text_CD"};
};

}  // namespace tarvo::fight
