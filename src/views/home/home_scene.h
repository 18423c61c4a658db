// The home town: a side-scrolling panorama in parallax layers, the player's buildings, the landmarks that open the
// other features, and the panel of the header, resources, menus and reminders over it all.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/feature_registry.h"
#include "models/building/notifications.h"
#include "ui/guide/guide_hooks.h"
#include "ui/scalable_view.h"
#include "ui/view.h"

namespace tarvo {
class LoadingBar;
class TimelineNode;
class HomeResLoadingBarAgent;
}  // namespace tarvo

namespace tarvo::home {

class HomeBuildingUIAgent;
class UIAgent;
class TransferPortalUIAgent;
class HoroscopeUIAgent;
class GloryUIAgent;
class CoachUIAgent;
class HomeActivityMenuCell;
class HomeActivitySDHeroMenuCell;

class HomeScene final : public View<NoArgs, ScalableView>, public GuideHooks {
 public:
  static constexpr ViewTraits TRAITS{.layout = "newhome/HomeScene.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .display_full_screen = true,
                                     .can_save_state = true};
  static constexpr int FIRST_BUILDING = 1001;
  static constexpr int LAST_BUILDING = 1011;
  static constexpr std::string_view RES_SMALL_BUBBLE = "home_res_small_bubble";

  HomeScene();
  ~HomeScene() override;

  // For the guide.
  Node* findbuilding(int index) override;
  void enterNewbieGuide() override { is_newbie_guide_ = true; }
  void exitNewbieGuide() override { is_newbie_guide_ = false; }
  void focusBuilding(Node& node);

  // The town (home_scene.cpp).
  void updateBuildingCells();
  void updateBuildingCellByID(int id);
  void onBuildUpgradeFinish(int id);
  void onBuildGainStuff(const GainedStuff& stuff);
  void checkAllBuildingCanUpgrade();
  void updateRes(const IncomeMask& mask);
  void fetchResAnim(const std::vector<CollectedIncome>& collected);
  void checkReport();
  void checkResSmallBubble();
  HomeBuildingUIAgent* buildingAgent(int id) const;

  // The header, resources and menus (home_hud.cpp).
  void updatePlayerBasicData();
  void updatePlayerFortuneData();
  void updateCEValue();
  void updateCupAward();
  void onStuffProductDataReady();

  // Reminders and the activity menu (home_reminders.cpp).
  void checkAllRemind();
  void checkBuildingMagic();
  void portalRedUpdate();
  void updateActivityCells(int id);
  void onTreasureAstrologyChg();
  void onPlayerLevelChange();
  void onMagicLevelChange();
  void doLayoutActiveBtn();
  void showMenuPicture(const Opener& opener);
  void tryFetchActivities();
  void checkActvityMenu();
  void updateComingSys();
  void checkFreeMatchTimes();
  // The marks that features declare on the town, each lit while its feature is open and its test says so.
  void updateDeclaredDots();
  void showDeclaredTips(const std::string& place, std::string_view layout, bool shown);

  bool moveDiff(Vec2 delta, bool check_min = false) override;
  Node& getContainer() override;
  double getScaleMax() const override { return 1; }
  double getScaleMin() const override { return 1; }

 private:
  struct Layer {
    Node* node;
    double rate;
  };
  struct SmallBubble {
    Vec2 position;
    bool listed;  // takes part in the overlap test
  };

  void onCreate() override;
  void startView() override;
  void onEnter() override;
  void onExit() override;
  void onTouchesBegan(Touches touches) override;
  void onTouchesMoved(Touches touches) override;
  void onTouchesEnd(Touches touches) override;
  void onTouchesCancelled(Touches touches) override;

  void bindBuidingUI();
  void bindMediator();
  void bindDeclaredChanges();
  void updateLandmarkNames();
  void tick(double dt);
  void showSmallBubble(const std::string& key, std::optional<Vec2> anchor, const std::string& icon, bool listed);
  void hideSmallBubble(const std::string& key);
  void popNextRes();
  void playAllTimeline();
  void computeViewRect();
  std::optional<double> giftEdgeOver(const Rect& bubble) const;
  void fitRemindersToView();
  template <typename Agent>
  std::optional<Vec2> productOutside(const Agent& agent) const;

  // The panorama (home_panorama.cpp).
  void onSizeChanged() override;
  void placeForWindow();
  void bindParallax();
  void touchBuilding(const Touch& touch);

  // HUD.
  void bindHud();
  void fitResources();
  void bindMenuButtons();
  void bindDeclaredOpeners();
  void openDeclared(const FeatureRegistry::Placed& placed);
  void menuClick(std::string_view button, std::function<void()> action);
  bool menuGuarded() const { return is_btn_click_; }
  void wantTips(int item_id);
  void bindActivityButtons();
  void placeActivityCells(std::vector<Node*>& entries);
  void placeLoginGiftCell(std::vector<Node*>& entries);

  std::vector<Layer> layers_;
  Rect view_rect_;
  std::map<int, HomeBuildingUIAgent*> building_agent_tab_;
  // The anchors of the reminders' bubbles, which stand hidden while the window's edge cuts them.
  std::vector<Node*> reminder_bubbles_;
  TransferPortalUIAgent* portal_agent_ = nullptr;
  std::vector<UIAgent*> declared_agents_;
  HoroscopeUIAgent* horoscope_agent_ = nullptr;
  GloryUIAgent* glory_agent_ = nullptr;
  CoachUIAgent* coach_agent_ = nullptr;

  HomeBuildingUIAgent* curr_touch_cell_ = nullptr;
  bool is_click_ = false;
  std::optional<Vec2> start_touch_pos_;
  double count_tick_ = 0;
  bool check_red_point_ = false;
  bool play_all_timeline_ = false;
  double time_tick_ = 5;
  std::deque<CollectedIncome> pop_fetch_res_;
  bool pop_res_playing_ = false;
  std::map<std::string, SmallBubble> res_small_node_list_;
  bool is_newbie_guide_ = false;
  bool report_owed_ = false;  // the pop-up check fell while touches were only locked

  // HUD.
  bool is_btn_click_ = false;
  std::optional<int> want_tips_;
  std::optional<int> shown_ce_;
  NodePtr head_sprite_;
  std::map<int, HomeResLoadingBarAgent*> res_bars_;
  std::vector<HomeActivityMenuCell*> activity_cells_;
  HomeActivitySDHeroMenuCell* login_gift_cell_ = nullptr;
};

}  // namespace tarvo::home
