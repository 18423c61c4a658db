#include "ui/guide/guide_director.h"

#include "base/runtime.h"
#include "config/config_reader.h"
#include "engine/director.h"
#include "engine/input.h"
#include "models/guide/notifications.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/engine/stage.h"
#include "ui/display_priority.h"
#include "ui/guide/guide_routes.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

constexpr Route<> TOWN{"app.views.test.HomeScene"};

class HomeScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "HomeScene.csb", .full_screen = true};

  void startView() override { showWithScene(); }

 private:
  void onCreate() override {
    onTap("Button_Pub", [] {});
    onTap("Button_Shop", [] {});
    onTap("Panel", [] {});
  }
};

constexpr Route<> DARE{"app.views.test.DareLayer"};
constexpr Route<> CARD_DISPLAY{"app.views.test.CardDisplayLayer"};

// A dialog, and a card's display, which lies above dialogs.
class DareLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "DareLayer.csb"};

  void startView() override { showWithLayer(DISPLAY_PRIORITY::MODAL_LAYER); }

 private:
  void onCreate() override {
    onTap("Button_fire", [] {});
  }
};

class CardDisplayLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "CardDisplayLayer.csb", .full_screen = true};

  void startView() override { showWithLayer(DISPLAY_PRIORITY::NEW_CARD_LAYER); }
};

// The pointer as the guide sees it: a layer over the target, which keeps touches to it.
class PointerLayer final : public View<GuidePointerArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "GuideDownLayer.csb", .full_screen = true, .small_dialogs = true};

  void startView(const GuidePointerArgs& args) override {
    if (const NodePtr target = args.node.lock()) utils::setTouchTarget(target->worldBox().center(), 40);
    showWithLayer(DISPLAY_PRIORITY::GUIDE_LAYER);
  }
};

GuideStep pointAt(int section, std::string node, int finish = 0) {
  return {.id = section,
          .uiid = "HomeScene",
          .guidetype = 2,
          .nodename = std::move(node),
          .pos = 4,
          .hit = 1,
          .finish = finish};
}

class Director : public test::StageTest, public Owner {
 protected:
  Director() {
    files_.write("UI_csd0/HomeScene.xml", R"(<Layer>
      <Button name="Button_Pub" size="100,50" at="200,200"/><Button name="Button_Shop" size="100,50" at="600,200"/>
      <Node name="Node_gate" at="300,400"><Panel name="Panel" size="80,80"/></Node>
      <Node name="Node_road" at="600,400"><Panel name="Panel" size="80,80"/></Node>
    </Layer>)");
    files_.write("UI_csd0/GuideDownLayer.xml", R"(<Layer><Panel name="Panel_mask" size="100%,100%"/></Layer>)");
    files_.write("UI_csd0/DareLayer.xml", R"(<Layer><Button name="Button_fire" size="100,50" at="400,200"/></Layer>)");
    files_.write("UI_csd0/CardDisplayLayer.xml",
                 R"(<Layer><Button name="Button_ok" size="100,50" at="400,500"/></Layer>)");
    viewRegistry().add<HomeScene>(TOWN);
    viewRegistry().add<DareLayer>(DARE);
    viewRegistry().add<CardDisplayLayer>(CARD_DISPLAY);
    facade().registerCommand(COMMAND_START_VIEW, *this,
                             [this](const ViewRequest& view) { opened.push_back(view.new_view_path); });
    GuideDirector::install();
    renewGuide();
  }

  static GuideDirector& guide() { return static_cast<GuideDirector&>(newbieGuide()); }
  static void ticks(int count) {
    for (int tick = 0; tick < count; ++tick) guide().onTick();
  }
  static void put(int section, std::vector<GuideStep> steps) {
    service<ConfigReader>().put(GUIDE_CONFIG, section, std::move(steps));
  }
  void enterTown() {
    openView(TOWN);
    director().advance(0.1);
  }
  static bool locked() { return input().touchCircle().has_value(); }

  std::vector<std::string> opened;
};

TEST_F(Director, APointerOnAButtonWaitsForItsViewAndClosesOnlyOnThatButton) {
  put(1, {pointAt(1, "Button_Pub", 1), pointAt(1, "Button_Shop")});
  guide().fromBin(1);
  ticks(5);
  EXPECT_FALSE(guide().isActive());
  enterTown();
  ticks(1);
  EXPECT_TRUE(guide().isActive());
  EXPECT_EQ(std::count(opened.begin(), opened.end(), GUIDE_LAYER.path), 1);

  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Shop"));
  EXPECT_TRUE(guide().isActive());
  EXPECT_FALSE(guide().allowsTap("Button_Shop"));
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Pub"));
  EXPECT_FALSE(guide().isActive());
  EXPECT_EQ(guide().toBin(), 2);  // section 1 saved by its finishing row

  // The next step waits for the counter: three ticks, then shown on the fourth.
  ticks(3);
  EXPECT_FALSE(guide().isActive());
  ticks(1);
  EXPECT_TRUE(guide().isActive());
}

// A win dialog's confirm tapped before its pointer showed used to leave the section waiting for the next win.
TEST_F(Director, ATapOnTheGuidedButtonBeforeItsPointerShowsCounts) {
  put(1, {pointAt(1, "Button_Pub"), pointAt(1, "Button_Shop")});
  put(2, {pointAt(2, "Button_Pub")});
  guide().fromBin(1);
  enterTown();
  ticks(1);
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Pub"));
  ticks(1);  // the second step is matched and waits
  ASSERT_FALSE(guide().isActive());
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Pub"));  // not the button it waits for
  eventpool().fireEvent(EVENT_TOUCHED, std::string());
  EXPECT_EQ(guide().toBin(), 1);  // nothing more saved yet
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Shop"));
  EXPECT_EQ(guide().toBin(), 2);  // section 1 is over and saved
  ticks(GuideDirector::DELAY_TICK + 1);
  ASSERT_TRUE(guide().isActive());
  EXPECT_FALSE(guide().allowsTap("Button_Shop"));  // section 2 points at the pub
}

// A map's point reports its tap by its own touch panel, not by the slot that the step names: a tap as the map came
// back went uncounted, and the guide then pointed at a point already passed.
TEST_F(Director, AnEarlyTapWithinTheGuidedNodeCountsAndOneElsewhereDoesNot) {
  put(1, {pointAt(1, "Node_gate", 1)});
  put(2, {pointAt(2, "Button_Shop")});
  guide().fromBin(1);
  enterTown();
  ASSERT_FALSE(guide().isActive());
  const auto middleOf = [](std::string_view slot) {
    ViewBase* town = guide().getTopView();
    return town->get(slot).find("Panel")->worldBox().center();
  };
  input().tap(middleOf("Node_road"));
  EXPECT_EQ(guide().toBin(), 1);
  input().tap(middleOf("Node_gate"));
  EXPECT_EQ(guide().toBin(), 2);
}

// A step whose story is missing used to leave every touch locked.
TEST_F(Director, AMissingStoryEndsItsStep) {
  put(1, {{.id = 1, .uiid = "HomeScene", .guidetype = 3, .talk = "404404"}, pointAt(1, "Button_Shop")});
  guide().fromBin(1);
  enterTown();
  ticks(1);
  EXPECT_FALSE(guide().isActive());
  ticks(4);
  EXPECT_TRUE(guide().isActive());
}

// Nothing ever lifted the lock between two steps when the second one's view never came.
TEST_F(Director, TheLockBetweenStepsIsLiftedWhenNoStepFollows) {
  put(1, {pointAt(1, "Button_Pub"), {.id = 1, .uiid = "ShopLayer", .guidetype = 2, .nodename = "Button_Buy"}});
  guide().fromBin(1);
  enterTown();
  ticks(1);
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Pub"));
  EXPECT_TRUE(locked());
  ticks(GuideDirector::LOCK_GRACE_TICKS + 1);
  EXPECT_FALSE(locked());
}

// A challenge that opened under a card's display was pointed at where no tap could reach it, and the display's own way
// out lay outside the pointer's circle: the player was stuck.
TEST_F(Director, APointerWaitsUntilNoViewLiesAboveItsOwn) {
  put(1, {{.id = 1, .uiid = "DareLayer", .guidetype = 2, .nodename = "Button_fire", .hit = 1}});
  guide().fromBin(1);
  enterTown();
  openView(CARD_DISPLAY);
  openView(DARE);
  director().advance(0.1);
  ticks(GuideDirector::DELAY_TICK + 1);
  EXPECT_FALSE(guide().isActive());

  for (const NodePtr& child : director().runningScene()->children()) {
    if (auto* view = dynamic_cast<ViewBase*>(child.get()); view && view->csb() == "CardDisplayLayer") view->close();
  }
  director().advance(0.1);
  ticks(GuideDirector::DELAY_TICK + 1);
  EXPECT_TRUE(guide().isActive());
}

TEST_F(Director, ViewsMatchByWholeLayoutNames) {
  put(1, {{.id = 1, .uiid = "PubLayer,HomeScene", .guidetype = 2, .nodename = "Button_Pub"}});
  put(2, {{.id = 2, .uiid = "HomeSceneOld", .guidetype = 2, .nodename = "Button_Pub"}});
  guide().fromBin(1);
  enterTown();
  ticks(1);
  EXPECT_TRUE(guide().isActive());
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Pub"));
  ticks(10);
  EXPECT_FALSE(guide().isActive());
}

// The chain was loaded at the first view, before the saved progress came, and so started again at every login.
TEST_F(Director, TheChainGoesOnFromTheSavedProgress) {
  put(201, {pointAt(201, "Button_Pub")});
  put(202, {pointAt(202, "Button_Shop")});
  enterTown();
  guide().fromBin(1 + 1000 * 201);
  ticks(GuideDirector::DELAY_TICK + 1);
  ASSERT_TRUE(guide().isActive());
  EXPECT_FALSE(guide().allowsTap("Button_Pub"));
  EXPECT_TRUE(guide().allowsTap("Button_Shop"));
}

// A battle's start, a loading or a change of scene closes every layer, the guide's pointer among them. The guide went
// on counting as active with nothing on the screen, for good, and every level-up screen was dropped meanwhile.
TEST_F(Director, AStepWhoseLayerIsClosedUnderItHoldsNothingBackAndShowsAgain) {
  viewRegistry().add<PointerLayer>(GUIDE_LAYER);
  put(1, {pointAt(1, "Button_Pub")});
  guide().fromBin(1);
  enterTown();
  ticks(1);
  ASSERT_TRUE(guide().isActive());
  ASSERT_TRUE(locked());

  UIManagerProxy& screens = retrieveUIManagerProxy();
  screens.closeAllLayer();
  director().advance(0.1);
  ticks(1);
  EXPECT_FALSE(guide().isActive());
  EXPECT_FALSE(locked());
  screens.addAutoOpenLayerQueue(DARE.with({}), {std::string(TOWN.path)});
  screens.onTick(guide().isActive(), locked());
  EXPECT_EQ(std::count(opened.begin(), opened.end(), DARE.path), 1);

  screens.closeAllLayer();
  ticks(GuideDirector::DELAY_TICK + 1);
  EXPECT_TRUE(guide().isActive());
  EXPECT_TRUE(locked());
  eventpool().fireEvent(EVENT_TOUCHED, std::string("Button_Pub"));
  EXPECT_FALSE(guide().isActive());
  EXPECT_EQ(guide().toBin(), 2);
}

TEST_F(Director, AForcedExitFreesTouchesAndTellsTheLayers) {
  put(1, {pointAt(1, "Button_Pub")});
  guide().fromBin(1);
  enterTown();
  ticks(1);
  int exits = 0;
  eventpool().registerEvent(EVENT_GUIDE_FORCE_EXIT, *this, [&exits] { ++exits; });
  guide().exitGuide();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace tarvo
