// A hero or lord that the player may not own, shown with its ratings and skills beside the battle that tries it out,
// and the one-time offer of such a battle on the second day of the seven-day event.
#pragma once

#include "engine/shapes.h"
#include "engine/widgets/box.h"
#include "models/deck/card_data.h"
#include "models/deck/display_routes.h"
#include "ui/cards/skill_tips.h"
#include "ui/items/item_cell.h"
#include "ui/view.h"

namespace tarvo {

struct UnitInfoRow;

class HeroTryLayer final : public DialogView<HeroTryArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/HeroTry.csb", .full_screen = true};
  static constexpr int SKILL_COUNT = 5;
  static constexpr int STAR_MARKS = 5;
  static constexpr int MAX_STARS = 25;  // a gold mark stands for five
  enum class StarKind { NONE, SILVER, GOLD };

  void startView(const HeroTryArgs& args) override;
  void setStar(int count);
  void setSingleStar(int mark, StarKind kind);

 private:
  void onCreate() override;
  void showTitle(const UnitInfoRow& unit);
  void drawRadar();
  void showSkills(const UnitInfoRow& unit);
  void placeButtons(bool has_vip_btn);
  void buttonTry();
  void vipClick();
  void listenToSkills();
  void showSkillTip(Node& cell, int tag);
  void removeTips();

  Bound<Panel> panel_draw_{this, "Panel_Draw"};
  BoundArray<Node, 6> points_{this, "Point{}", 0};
  BoundArray<Image, SKILL_COUNT> skill_cells_{this, "Skill_bg_{}"};
  BoundArray<Image, SKILL_COUNT> skill_icons_{this, "Skill_icon_{}"};
  std::array<Vec2, 6> point_rest_{};
  std::string race_format_;  // the layout's own words
  std::string role_format_;
  DrawNode* grid_ = nullptr;
  DrawNode* draw_node_ = nullptr;
  int hero_id_ = 0;
  bool is_laird_ = false;
  CardPtr unit_data_;
  std::weak_ptr<SkillTips> tips_;
};

class SecondDayHeroTryLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/SecondDayHeroTry.csb", .full_screen = true};
  static constexpr int HERO_ID = 3;
  static constexpr std::array<int, 2> ITEM_IDS{1003, 1054};

  void startView() override;

 private:
  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void registerSceneChg();
  void unregisterSceneChg();

  BoundArray<Node, 2> item_nodes_{this, "Item_Node_{}"};
  std::optional<int> scene_change_id_;
  Owner scene_watch_;
};

}  // namespace tarvo
