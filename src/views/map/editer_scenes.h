// The scenes of a defence's tile layout on the resource battlefield: the editor, with the hand of unplaced cards in
// pages of six, and the scouting view of a point's layout, with its holder, its loot and an attack. Both stand every
// placed unit of the layout model on the map, and a tap on a unit chooses it.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "models/fight/fight.h"
#include "models/map/routes.h"
#include "ui/scalable_view.h"
#include "ui/view.h"

namespace tarvo {
class DeckCell;
class EditerProxy;
namespace fight {
class Battlefield;
}
}  // namespace tarvo

namespace tarvo::map {

class MoveableUnit;

// The base of the two: the battlefield's backdrop and tile map under a camera that pans and zooms, and the units.
class MapEditerScene : public View<FightArgs, ScalableView> {
 public:
  static constexpr double SCALE_MIN = 0.8;
  static constexpr double SCALE_MAX = 1;

  MapEditerScene();
  ~MapEditerScene() override;

  void startView(const FightArgs& args) override;
  // For the units made from now on; the base unit is neither.
  void setEditable(bool editable) { editable_ = editable; }
  void setCancelable(bool cancelable) { cancelable_ = cancelable; }

  void updateAllUnits();
  void updateUnitById(int index);
  // The layout index of the unit under a window point.
  std::optional<int> touchToUnit(Vec2 location) const;
  void showGrid();
  void hideGrid();
  // Home, through the loading scene. No button of these scenes is bound to it.
  void buttonBackClick();

  MoveableUnit* unitView(int index) const;
  int unitViewCount() const { return static_cast<int>(unit_list_.size()); }
  Node& baseMap() const;

 protected:
  void onCreate() override;
  void onExit() override;
  Node& getContainer() override { return *bg_layer_; }
  double getScaleMax() const override { return std::max(SCALE_MAX, least_scale_); }
  double getScaleMin() const override { return least_scale_; }
  void onTouchesBegan(Touches touches) override;
  void onTouchesMoved(Touches touches) override;
  void onTouchesEnd(Touches touches) override;
  void onTouchesCancelled(Touches touches) override;

  // What the two add to the layout's notifications.
  virtual void updateTheCost() {}
  virtual void updateHandCards() {}
  virtual void deckUpdate() {}

  const LayoutSceneExtras& extras() const { return extras_; }
  const TileMapData& tileMap() const;
  EditerProxy& layout() const;

  Bound<> bg_layer_{this, "Bg_Layer"};
  Bound<> ui_layer_{this, "UI_Layer"};

 private:
  void bindEditerMediator();
  void buildBgLayer();
  void loadMap();
  void updateUnitByData(int index, const MapUnitVO& unit);
  Node* placeLayer(std::string_view name) const;

  FightPtr fight_;
  LayoutSceneExtras extras_;
  std::unique_ptr<fight::Battlefield> field_;
  std::map<int, MoveableUnit*> unit_list_;
  bool editable_ = true;
  bool cancelable_ = true;
  bool is_click_ = false;
  double least_scale_ = SCALE_MIN;
};

// The editor: cards dragged from the hand onto the map, the cost against its cap, saving and leaving.
class DefenceScene final : public MapEditerScene {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/DefenceLayer.csb", .full_screen = true};
  static constexpr double DRAG_DISTANCE_SQ = 100;
  static constexpr int ACTION_TAG = 101;
  static constexpr int PLACE_SEARCH_LIMIT = 10;
  static constexpr double CARD_SCALE = 0.35;
  static constexpr double CARD_Y = 45;  // in the hand's panel, whose middle it is
  static constexpr double CHOSEN_SCALE = 0.8;
  static constexpr Vec2 CHOSEN_POINT{500, 400};  // in the hand's panel
  static constexpr double MOVE_TIME = 0.2;

  void startView(const FightArgs& args) override;

  void showPage(int page);
  int currentPage() const { return curr_page_; }
  bool handShown() const { return hand_card_show_; }
  void handCardClick();
  void backClick();
  void saveClick();
  // The card of a slot of the page on show, from 1.
  DeckCell* cardOfSlot(int slot);
  // The point lowered by half a tile's height for each tile of the unit's side; no screen places by it yet.
  Vec2 unitOffset(const MapUnitVO& unit, Vec2 point);

 private:
  void onCreate() override;
  void updateTheCost() override;
  void updateHandCards() override { doShowPage(); }
  void doShowPage();
  void updatePageButtons();
  void updateNewCount();
  void triggerHandCard();
  void onTouchCard(DeckCell& card, TouchPhase phase, const Touch& touch);
  void moveCard(DeckCell& card, const Touch& touch);
  void dropCard(DeckCell& card, const Touch& touch);
  void endCardTouch(DeckCell& card);
  void selectCell(DeckCell& card);
  void unselectCell(DeckCell& card);
  Vec2 slotPoint(int slot);
  Vec2 chosenPoint();
  bool inHandArea(Vec2 location);
  void showDragTarget(const MapUnitVO& unit, Vec2 location);
  void removeDragTarget();
  const MapUnitVO* slotUnit(int slot) const;

  bool hand_card_show_ = false;
  int curr_page_ = 0;
  std::vector<MapUnitVO> hand_data_;
  Node* drag_target_ = nullptr;
  bool click_card_ = false;
};

// A point's layout, not to be edited, with its holder, the cost of an attack and the loot, and the attack.
class InvesteScene final : public MapEditerScene {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/InvesteLayer.csb", .full_screen = true};
  static constexpr double LOOT_RAISE = 100;  // the loot panel, when the holder is not known

  void startView(const FightArgs& args) override;
  void attackClick();

 private:
  void onCreate() override;
  void deckUpdate() override;
  void showPoint(const BigMapDataVO& point);

  BigMapDataVO point_{};
};

}  // namespace tarvo::map
