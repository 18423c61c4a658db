// What the building screens share: the building's picture, and the lists of what a level gives and unlocks.
#pragma once

#include <optional>

#include "engine/node.h"
#include "ui/view.h"

namespace tarvo {

struct BuildingDataVO;
class Text;
class Widget;

namespace building {

// The building's large picture.
class BuildingCell final : public Node {
 public:
  BuildingCell(int building_id, int building_lv);

  // Scales the picture to the width.
  void doCellSize(Size size);
  int buildingId() const { return building_id_; }

 private:
  int building_id_;
  int building_lv_;
  Node* icon_ = nullptr;
};

// Replaces the picture in the panel: centred, or with its middle at `y`, and scaled to the panel's width.
BuildingCell& placeBuildingCell(Node& panel, int building_id, int level, std::optional<double> y = std::nullopt);

// The title and its plate, which is 20 wider than the text.
void setBuildingTitle(Text& title, Widget& plate, const BuildingDataVO& building);
// "Lv.5" with no name, or nothing at level 0.
std::string levelCaption(int level);

// The rows of what the level gives. With `next`, what the next level adds follows each value. False when there is
// none to show. The layout's row is `Panel_effect1`, the producer's line `Panel_effect2`.
bool fillEffectPanel(Widget& panel, const BuildingDataVO& building, bool next);

// The buildings that the castle's next level unlocks, or the spells that the college's reveals; false when none.
// A touch on a spell opens its handbook page.
bool fillUnlockPanel(Widget& panel, const BuildingDataVO& building, bool spells);

// The bar over a group of cards that a higher level of the building opens.
class MagicLockRow final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/MagicLockRow.csb"};

  void setLevel(int level, std::string_view name);
  void setLayerWidth(double width);
  Size sizeContainer() const { return size(); }
};

// The effect panel at `top`, and the unlock panel below it.
void stackPanels(Widget& effect, Widget& unlock, double top);

// A screen's content no wider than what holds it, less a margin at each side, once the screen is on a window narrower
// than the design.
void narrowToWindow(Widget& content);

}  // namespace building
}  // namespace tarvo
