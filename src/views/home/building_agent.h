// The overlay of a building of the home town: its name and level, the upgrade arrow, the construction and its
// countdown bar, the collect bubble, the firework when an upgrade ends, and the menu that a tap opens.
#pragma once

#include <functional>
#include <optional>

#include "base/geometry.h"
#include "engine/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarvo {

struct BuildingDataVO;
struct BuildingLvInfoRow;
struct ItemInfoRow;
class TimelineNode;

namespace home {

class UpgradeProgressBar;

// Of a collect bubble, as the buildings and the coach show one: the edge point for a substitute bubble while the part
// of it that `mark` says lies outside `view`, and the box of its button; both in screen space.
std::optional<Vec2> edgePointOutside(const std::optional<Rect>& mark, const Rect& view);
std::optional<Rect> bubbleButtonBox(const Node* bubble);

// The overlay is a component of the layout's building node, and lives as long as that.
class HomeBuildingUIAgent final : public Component {
 public:
  static constexpr int ACTION_HIT_MOVE_TAG = 1;
  static constexpr int ACTION_HIT_SCALE_TAG = 2;
  static constexpr int ACTION_SELECT_TAG = 3;
  static constexpr std::string_view RESOURCE_INFO_MENU = "newhome/BuildingInfoMenuNode.csb";
  static constexpr std::string_view RESOURCE_REMIND_FILENAME = "home/BuildingBubbleAni.csb";
  static constexpr std::string_view BUILD_UPGRADE_FINISH_TIMELINE_RESOURCE = "Effect/zhucheng/zhucheng_yanhua.csb";
  static constexpr double BUILD_UPGRADE_TIME_OFFSET = 0.5;
  static constexpr int BUILD_CHECK_PRODUCT_TICK = 30;
  enum class BuildingEvent { SHOW_PRODUCT_ICON = 1, HIDE_PRODUCT_ICON };
  using Listener = std::function<void(HomeBuildingUIAgent&, BuildingEvent)>;

  // Null without a node. `front_layer` holds the menu.
  static HomeBuildingUIAgent* create(Node* node, Node& scene, Node& front_layer);
  // A building that the tables lack stands grey and nameless, and answers no tap.
  static void showWithoutRecord(Node* node, int building_id);
  HomeBuildingUIAgent(Node& node, Node& scene, Node& front_layer);

  void init(int building_id);
  void chgControlScale(std::optional<double> scale);
  void updateUI();
  void addEventListener(Listener listener) { listener_ = std::move(listener); }

  bool touchCell(Vec2 point, bool may_hit);
  void setSelect(bool selected);
  bool isSelected() const { return is_select_; }
  // The open menu stands at its building again, shifted into the window as it now is.
  void placeMenu();
  bool onTick(double dt);
  void checkCanUpgrade();
  void onUpgradeFinish();
  void onGetProduct(int count);

  // The edge point for a substitute bubble, while the collect bubble lies outside `view` (screen space).
  std::optional<Vec2> checkProductIsOutside(const Rect& view) const;
  // The part of the shown collect bubble that the test above takes, and its button, in screen space.
  std::optional<Rect> productMark() const;
  std::optional<Rect> productBox() const;
  void onShowSmallBubble();
  void hideShowSmallBubble();
  void showBuildingRemindBubble();
  // Where the college's remind bubble stands, beside its tower; none for another building.
  Node* remindBubbleAnchor() const { return node_.find("Node_mbb"); }
  void hideBuildingRemindBubble();

  int buildingId() const { return building_id_; }
  Node& node() const { return node_; }
  const ItemInfoRow* productItemConfig() const { return product_item_config_; }

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 private:
  BuildingDataVO* record() const;
  bool locked() const;
  void playHitAction();
  void updateSelectionDisplay();
  void showMenu();
  void infoClick();
  void upgradeClick();
  void showAndPlayBuildWork();
  void hideAndStopBuildWork();
  UpgradeProgressBar& progressBar();
  // The level of a resource building that is unlocked, for what it makes.
  const BuildingLvInfoRow* producingLevel() const;
  void checkHaveProduct();
  void showProductIcon();
  void hideProductIcon();
  void getProductClick();
  void playBuildTimeline();
  double imageTop(double fraction) const;
  void dispatchEvent(BuildingEvent event);

  Node& node_;
  Node& scene_;
  Node& map_;
  Image& icon_;
  Node* touch_panel_;
  Node* touch_top_;  // a tower's tap area above the main one, where a building has it
  Node* info_;
  double origin_scale_;
  std::optional<Vec2> origin_icon_;
  int building_id_ = 0;
  Listener listener_;

  bool is_select_ = false;
  int check_pro_tick_ = BUILD_CHECK_PRODUCT_TICK;
  bool product_is_show_ = false;
  bool can_get_pro_ = false;
  bool has_get_pro_ = false;
  bool play_product_ = false;
  bool timelines_started_ = false;
  const ItemInfoRow* product_item_config_ = nullptr;

  TimelineNode* node_product_ = nullptr;
  TimelineNode* can_upgrade_icon_ = nullptr;
  TimelineNode* timeline_select_ = nullptr;
  UpgradeProgressBar* progress_bar_ = nullptr;
  TimelineNode* build_work_ = nullptr;
  TimelineNode* bubble_node_ = nullptr;
};

}  // namespace home
}  // namespace tarvo
