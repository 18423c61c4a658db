// The world map scene, and the placement of the panels over it.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "models/map/big_map_data.h"
#include "ui/guide/guide_hooks.h"
#include "ui/scalable_view.h"
#include "ui/view.h"

namespace tarvo {
class BigMapProxy;
class HomeResLoadingBarAgent;
class Text;
}  // namespace tarvo

namespace tarvo::map {

class MapPanel;

// Where a panel goes: its position, the point its arrow shows, and along which edge the arrow sits.
struct PanelPlace {
  Vec2 position{};
  Vec2 arrow{};
  bool flipped = false;  // left of the point, or below the cloud
  double arrow_at = 0;
};
// Beside a point (the panel's left edge middle is its position); over a cloud or report (its bottom edge middle).
PanelPlace placeBesidePoint(Vec2 target, Size panel, Size bounds);
PanelPlace placeOverTarget(Vec2 target, Size panel, double low, Size bounds, double gap);
int completionPercent(int taken, int cells);

class BigMapScene final : public View<NoArgs, ScalableView>, public GuideHooks {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "map/BigMapScene.csb", .singleton = true, .full_screen = true, .can_save_state = true};

  void startView() override;
  Node& getContainer() override;
  // Every step of a pan comes through here; public for the benchmark that pans as a finger would.
  using ScalableView::moveDiff;
  double getScaleMax() const override { return 1.2; }
  double getScaleMin() const override { return 0.6; }

  void enterNewbieGuide() override;
  void exitNewbieGuide() override;
  void moveToCenter() override;

 private:
  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void onSizeChanged() override;
  void onTouchesMoved(Touches touches) override;

  BigMapProxy& model() const;
  void updateBigMap();
  void updateCompletePercent(int cells);
  void updateArea(const AreaInfo& area);
  void updateAreaChest();
  void updateMapChest(int map_id);
  void updateCellById(int map_id);
  void updateEvents();
  void checkCanBuilt();
  void countUpWarCoins();
  void updateCEValue();
  void updatePlayerData();
  void bindShortcuts();
  void fitCurrencies();
  struct Landmark {
    std::string_view name;
    int area = 0;  // whose cloud covers it
    std::string feature;
    double pulse = 1;
    bool restarts = false;  // a tap during the pulse starts it again, rather than a second beside it
  };
  void bindLandmark(const Landmark& mark);
  void startAmbientAnimations();
  static std::shared_ptr<Text> cloudText();
  void onAutoScrollToPoint(const MapScrollTarget& target);
  void checkAutoScrollToEvent();
  bool scrollToPoint(const MapScrollTarget& target);
  void addPanel(std::shared_ptr<MapPanel> panel, Vec2 position);
  void showCastleInfo(int map_id);
  void showCloudClick(int area_id);
  void closeReportPanel();
  void stopSelectAction();
  // The panels over the map; `closeAllPanel` closes the report list too.
  void closePanels();
  void closeAllPanel();
  bool releasedOnReports(const Touch& touch);
  void updateLogRed();
  void fillReports();
  void updateReportCell();
  void openReportLayer(std::optional<int> seq);
  void closeReportList();
  void openAndShowReport(int position);
  void showReport(int seq);

  static constexpr double REPORT_LIST_WIDTH = 417;  // the list of reports, which slides in from the left

  std::map<int, NodePtr> cell_list_;
  std::shared_ptr<Node> report_panel_;
  bool report_opened_ = false;  // slid in, or sliding in
  Vec2 reports_open_at_{};
  bool is_init_event_point_ = false;
  bool has_anim_timeline_ = false;
  bool has_stuff_timeline_ = false;
  std::optional<MapScrollTarget> save_scroll_event_param_;
  Vec2 center_{};
  std::optional<int> shown_ce_;  // the might on show, once shown
  HomeResLoadingBarAgent* act_gauge_ = nullptr;
};

}  // namespace tarvo::map
