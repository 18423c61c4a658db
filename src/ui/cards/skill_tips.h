// The pop-up that a finger held on a skill icon shows, and the skill icon that shows it.
#pragma once

#include "battle/unit/unit_data.h"
#include "ui/view.h"

namespace tarvo {

struct SkillDataRow;

class SkillTips final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardSkillTips.csb"};
  static constexpr double WIDTH = 345;  // the room it needs to the right of its point

  // Slots count from 1; slot i is the card's skill after the normal attack and the ultimate. A slot without a skill
  // leaves the tip empty.
  void updateLayer(const UnitData& unit, int slot);
  // The same from the tables alone, for a unit that no card stands for (an awakened form, say).
  void updateLayerByUnitID(int unit_id, int slot);
  // Opens to the left of a point that lies too near the right edge of the screen.
  void placeAt(Node& parent, Vec2 world_point, std::optional<int> z_order = std::nullopt);

 private:
  void fill(const SkillDataRow& skill, const UnitInfoRow& unit, int slot);
};

// What a skill icon shows. Callers take the id and the icon from the unit's row: skill_id and skill_logo of the slot.
struct HeroSkillRecord {
  int unit_id = 0;
  int skill_index = 0;  // the slot, from 1
  int skill_id = 0;
  std::string res_path;  // in the skill icon folder
};

// A skill's icon, whose tips show while a finger rests on it.
class HeroSkillCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/HeroSkillCell.csb"};
  static constexpr Size CELL_SIZE{100, 100};

  void setData(HeroSkillRecord record);
  const HeroSkillRecord& record() const { return record_; }
  // The skill's row, for callers; null for an id that the table lacks.
  const SkillDataRow* skillConfig() const { return skill_config_; }
  bool hasTips() const { return !tips_.expired(); }

 protected:
  void onCreate() override;
  void onExit() override;

 private:
  void showTips();
  void removeTips();

  HeroSkillRecord record_;
  const SkillDataRow* skill_config_ = nullptr;
  std::weak_ptr<SkillTips> tips_;
};

}  // namespace tarvo
