// What a lord's skill does, and its five character skills lit up to its star: full-screen previews that the lord
// scene opens, and tips that a finger held on a lord's icon shows.
#pragma once

#include "models/laird/routes.h"
#include "ui/view.h"

namespace tarvo {

struct UnitInfoRow;

class LairdCharacterPreviewLayer final : public View<LairdUnitArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdCharacterPreviewLayer.csb", .full_screen = true};

  // Lines above the unit's star are unlit, unless all are lit.
  void setData(const UnitData& unit, bool all_lit = false);
  void updateLayerByUnitID(int unit_info_id);
  void setTouchEnabled(bool enabled);
  // Beside a point of the screen, to its right unless it would leave the screen, and below the top.
  void setLayerPosition(Vec2 point, double offset);

 private:
  void onCreate() override;
  void startView(const LairdUnitArgs& args) override;
  void fill(const UnitInfoRow& unit, int lit);
};

class LairdSkillPreviewLayer final : public View<LairdUnitArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdSkillPreviewLayer.csb", .full_screen = true};

  // False, and nothing shown, for a unit without its lord's skill.
  bool updateLayer(const UnitData& unit);
  bool updateLayerByUnitInfoID(int unit_info_id);
  void setTouchEnabled(bool enabled);
  void setLayerPosition(Vec2 point, double offset);

 private:
  void onCreate() override;
  void startView(const LairdUnitArgs& args) override;
};

namespace utils {

// The touches by which, while a finger rests on the icon, the tip of that kind for the lord shows over `owner`; it
// goes when the finger lifts or strays. The lord's tip shows all five character skills lit.
//   onTouches("Panel_skill", utils::lairdTipWhilePressed(*this, get("Panel_skill"), LairdTip::SKILL, lord));
enum class LairdTip { SKILL, CHARACTER };
TouchArea lairdTipWhilePressed(ViewBase& owner, Node& icon, LairdTip kind, std::function<CardPtr()> lord);
// The same for a lord known by its unit row only.
TouchArea lairdTipWhilePressed(ViewBase& owner, Node& icon, LairdTip kind, int unit_info_id);

}  // namespace utils
}  // namespace tarvo
