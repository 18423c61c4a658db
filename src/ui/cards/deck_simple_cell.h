// Small cards drawn from a unit's table row alone, for lists that need no levels or stars: a plain icon with its cost,
// and the hero of a trial battle's bar with its bars, its life and who drives it.
#pragma once

#include "engine/widgets/loading_bar.h"
#include "ui/bound.h"

namespace tarvo {

class BattleUnit;
struct UnitInfoRow;

class DeckSimpleCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/DeckSimpleCell.csb"};

  // False, and the cell stays as it was, for a unit without a row.
  bool setData(int unit_id) { return updateCellByUnitID(unit_id); }
  bool updateCellByUnitID(int unit_id);
  void updateCell(int unit_id, std::string_view icon, int quality, std::optional<int> cost);
  // Takes effect from the next fill.
  void setCostEnabled(bool enabled);
  // Stretches the layout, and the icon with it, from the size it was made at.
  void doCellSize(Size size);
  void setTouchEnabled(bool enabled);

  int unitId() const { return unit_id_; }

 protected:
  void onCreate() override;

 private:
  Bound<Image> background_{this, "Image_bg"};
  Bound<Image> icon_{this, "Sprite_icon"};
  Bound<Image> frame_{this, "Image_frame"};
  Bound<> cost_node_{this, "Node_cost"};
  Bound<Image> cost_badge_{this, "Sprite_cost"};
  Bound<Text> cost_{this, "Text_cost"};
  Size made_size_;
  Vec2 made_icon_scale_;
  int unit_id_ = 0;
  bool is_show_cost_ = true;
};

// What a trial battle's hero bar knows of one hero. Absent values read as a living hero at full health without energy.
struct TrialHeroRecord {
  int id = 0;
  const UnitInfoRow* config = nullptr;
  std::optional<bool> is_alive;
  std::optional<int> hp_ratio;              // ten-thousandths
  std::optional<int> energy;                // 0 to 100
  const BattleUnit* battle_unit = nullptr;  // while its battle runs
  bool is_qte = false;                      // the player may set its ultimate off by a touch
};

class TrialFightDeckSimpleCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/TrialFightDeckSimpleCell.csb"};
  static constexpr Size CELL_SIZE{110, 152};
  static constexpr std::string_view ENERGY_FULL_ANIM = "energy_full_anim";

  void setData(const TrialHeroRecord& record);
  // Reads the bars, the life and the ultimate from the record again.
  void updateHeroInfo();
  void updateBar(double hp, double hp_limit, double energy, double energy_limit);
  void showWithDead() { showDead(true); }
  void showWithAlive() { showDead(false); }
  // A hero whose ultimate needs no touch is always driven by the automatic fight.
  void setOperableEnabled(bool enabled);
  void setQteEnabled(bool enabled);

  const TrialHeroRecord& record() const { return data_; }
  bool isOperable() const { return operable_enabled_; }
  bool isAlive() const { return is_alive_.value_or(true); }

 private:
  bool ultimateReady() const;
  void showDead(bool dead);
  void updateOperableState();

  Bound<Image> background_{this, "Image_bg"};
  Bound<Image> icon_{this, "Sprite_icon"};
  Bound<Image> frame_{this, "Image_frame"};
  Bound<LoadingBar> hp_bar_{this, "hp_loading_bar"};
  Bound<LoadingBar> energy_bar_{this, "energy_loading_bar"};
  Bound<> dead_mark_{this, "Image_die"};
  Bound<> hand_panel_{this, "Panel_hand"};
  Bound<Image> hand_badge_{this, "Sprite_hand"};
  Bound<> touch_hint_{this, "Text_touch_des"};
  Bound<> auto_panel_{this, "Panel_auto"};
  Bound<Image> auto_badge_{this, "Sprite_auto"};
  TrialHeroRecord data_;
  std::optional<bool> is_alive_;
  bool operable_enabled_ = false;
  bool qte_enabled_ = false;
};

}  // namespace tarvo
