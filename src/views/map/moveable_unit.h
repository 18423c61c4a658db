// One placed unit of the castle's tile layout, standing on the editor's map. Chosen, it shows its footprint, its move
// arrows, its alert range, its level and its buttons, and follows the finger: green where the layout takes it, red
// where it does not.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/stage/tile_coords.h"
#include "models/map/map_unit.h"
#include "ui/home/tile_item_base.h"

namespace tarvo {
class Button;
class Image;
struct UnitInfoRow;
}  // namespace tarvo

namespace tarvo::map {

class MoveableUnit : public TileItemBase {
 public:
  static constexpr ViewTraits TRAITS{};
  static constexpr std::string_view UNIT_CONTAINER_NAME = "unit_container";
  static constexpr std::string_view UNIT_BTNS_CONTAINER_NAME = "unit_btns_container";
  static constexpr double HERO_CURSOR_WIDTH = 172;  // the range effect's width at scale 1
  static constexpr double ICON_WIDTH = 40;
  static constexpr double ICON_HEIGHT = 40;
  static constexpr double ICON_MARGIN = 10;
  static constexpr double CLICK_OFFSET_SQ = 100;

  struct Arrow {
    std::string_view res;
    double scale_x;
  };
  static constexpr std::array<Arrow, 4> ARROW_RES_CONFIG{{{"common_right_down.png", 1},
                                                          {"common_right_down.png", -1},
                                                          {"common_left_up.png", 1},
                                                          {"common_left_up.png", -1}}};

  enum class Click { DETAIL, CANCEL };
  struct ButtonEntry {
    Click click;
    std::string_view name;
    std::string_view res_up;
    std::string_view res_down;
    std::string_view res_disable;
  };
  // What a chosen unit shows.
  struct StateFunctions {
    bool item_info = false;
    bool waraing_range = false;
    std::vector<ButtonEntry> down_buttons;
    std::vector<ButtonEntry> down_buttons_no_cancel;
  };
  using FunctionConfig = std::map<MapUnitState, StateFunctions>;
  static const FunctionConfig& defaultFunctionConfig();

  // The unit of the editor's layout at `index`, which is looked up in its model at each use, since the scene outlives
  // the models at a relogin. The map outlives the view; `config` adds to the default for the states it names.
  MoveableUnit(int index, const TileMapData& map, FunctionConfig config = {});

  void setEditable(bool editable) { editable_ = editable; }
  void setCancelable(bool cancelable) { cancelable_ = cancelable; }
  void updateState(MapUnitState state);
  void initState(MapUnitState state);
  static bool isMoveableState(MapUnitState state) { return state == MapUnitState::IDLE_CLICK; }

  void greenPanel() { paintPanel(true); }
  void redPanel() { paintPanel(false); }
  double getHeight(double scale) const;
  // `point` in the map's space.
  bool isInRect(Vec2 point) const;

  MapUnitState state() const { return state_; }
  bool editable() const { return editable_; }
  bool cancelable() const { return cancelable_; }

  // The drag, in the map's space; public for the editor's own gestures and for tests.
  bool touchBegan(Vec2 point);
  void touchMoved(Vec2 point);
  void touchEnded(Vec2 point);

 private:
  void onCreate() override;
  const MapUnitVO* mapUnit() const;
  const UnitInfoRow* info() const;
  double unitScale() const;
  void createUnitPuppet();
  void showFootprint();
  void showFunctions(const StateFunctions& functions);
  void initBtn(const ButtonEntry& entry, Vec2 point, Node& parent);
  void unitDetailClick();
  void unitCancelClick();
  void bindingTouchEvent();
  void unbindingTouchEvent();
  void paintPanel(bool green);
  void dragStep(Vec2 point);

  int unit_data_id_;
  const TileMapData& map_;
  FunctionConfig function_config_;
  MapUnitState state_ = MapUnitState::NONE;
  TilePanel panel_info_;
  std::vector<Image*> panel_list_;
  Node* unit_container_ = nullptr;
  Node* btns_container_ = nullptr;
  bool editable_ = true;
  bool cancelable_ = true;
  TouchListener* listener_ = nullptr;
  bool is_click_ = false;
  Vec2 start_touch_pos_;
  Vec2 prev_pos_;
  TilePos prev_tile_pos_;
};

}  // namespace tarvo::map
