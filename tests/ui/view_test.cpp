/*
 * Runs the view layer on a test stage: binding layout nodes, opening views by route, stacking
 * layers, swapping scenes, handling touches, fitting the window, saving state and playing
 * timelines. The fixture writes small XML layouts and registers three views, so openView can build
 * them from a path and an int argument; other views are made directly with makeNode or makeView.
 * Time moves when a test advances the director, so whatever waits for a pop-in or an animation
 * must be preceded by an advance. Layers and scenes meet in one scene node and one manager,
 * through which the tests see what is open.
 */
#include "ui/view.h"

#include <set>

#include "base/log.h"
#include "engine/input.h"
#include "frame/prompts.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/engine/stage.h"
#include "ui/art_files.h"
#include "ui/dialogs_view_base.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Notification<> NOTI_PING{"noti_ping"};
constexpr Route<int> COUNTER{"app.views.test.Counter"};
constexpr Route<int> TOWN{"app.views.test.Town"};
constexpr Route<int> FIELD{"app.views.test.Field"};

// Text_twin stands twice on purpose, the second time one level deeper inside a Row, so that a
// lookup by bare name and one by path can give different nodes. Text_badge lies inside the node
// that the nested Badge takes over.
constexpr std::string_view COUNTER_LAYOUT = R"(
  <Dialog size="400,300">
    <Text name="Text_count"/>
    <Panel name="Top"><Text name="Text_twin">top</Text></Panel>
    <Panel name="Bottom"><Row><Text name="Text_twin">bottom</Text></Row></Panel>
    <Node name="customer_1"><Node name="Badge"><Text name="Text_badge"/></Node></Node>
    <Image name="Sprite_s_hd_winter_1"/>
    <Button name="Button_add" size="100,50" at="bottom"/>
  </Dialog>)";

// Six frames of fading in. Played at 30 frames a second they last 0.2 seconds, which is 12 steps
// of the fixture's frames(); the timeline tests count on that.
constexpr std::string_view EFFECT_LAYOUT =
    R"(<Node><Animation name="action" frames="6"><Track opacity="0:0 6:255"/></Animation></Node>)";

// A view inside another view's layout. Nothing here calls its startView, so the text "started"
// shows that building the outer view also starts the nested one.
class Badge final : public View<> {
 public:
  void startView() override { text_->setText("started"); }

 private:
  Bound<Text> text_{this, "Text_badge"};
};

// The singleton dialog behind COUNTER. What saveUIArgs returns must hold the type that startView
// takes, here int, because a restored state opens the view with it again.
class Counter final : public DialogView<int> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "Counter.csb", .singleton = true, .can_save_state = true};

  std::any saveUIArgs() const override { return count; }
  // A negative start declines: the value is stored, but no layer is shown, so the manager has
  // nothing open. Zero is still a valid start.
  void startView(const int& start) override {
    count = start;
    if (start >= 0) showWithLayer();
  }

  int count = 0;

 private:
  // A tap adds 1 and a notification adds 10, so a total tells which of them arrived: 11 is one of
  // each, 20 is two notifications and no tap.
  void onCreate() override {
    onTap("Button_add", [this] { ++count; });
    mediator().on(NOTI_PING, [this] { count += 10; });
  }

  Nested<Badge> badge_{this, "Badge"};
};

// One view for both kinds of scene: Scene<true> can go into a saved state and Scene<false> cannot.
// It goes up through showWithScene, so it replaces the current scene rather than lying over it.
template <bool SAVES>
class Scene final : public View<int> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "Scene.csb", .full_screen = true, .can_save_state = SAVES};

  std::any saveUIArgs() const override { return page; }
  void startView(const int& start) override {
    page = start;
    showWithScene();
  }

  int page = 0;
};

// Its layout is a plain Layer with a box 1100 wide, not a Dialog, so the view fills the window and
// just the box has to be fitted.
struct FullDialog final : DialogsViewBase {
  static constexpr ViewTraits TRAITS{.layout = "Wide.csb", .full_screen = true};
};

struct TallDialog final : DialogsViewBase {
  static constexpr ViewTraits TRAITS{.layout = "Tall.csb"};
};

struct BroadDialog final : DialogsViewBase {
  static constexpr ViewTraits TRAITS{.layout = "Broad.csb"};
};

// The fixture does not write this layout; a test must do so before it makes the view.
struct Words final : ViewBase {
  static constexpr ViewTraits TRAITS{.layout = "Words.csb"};
};

// A layer without a layout of its own, which leaves just the two flags that decide what it covers
// and whether it is hidden when covered.
template <bool SMALL, bool AUTO_VISIBLE>
struct Layer final : ViewBase {
  static constexpr ViewTraits TRAITS{.small_dialogs = SMALL, .auto_visible = AUTO_VISIBLE};
};

// It is an Owner as well, so that handlers registered by a test can be tied to the fixture. The
// layouts are written with the ending .xml under UI_csd0, while the views name them with .csb.
class ViewTest : public test::StageTest, public Owner {
 protected:
  ViewTest() {
    files_.write("UI_csd0/Counter.xml", COUNTER_LAYOUT);
    files_.write("UI_csd0/Effect.xml", EFFECT_LAYOUT);
    files_.write("UI_csd0/Tall.xml", R"(<Dialog size="900,480" title="Hero challenge"><Text>Snaggle</Text></Dialog>)");
    files_.write("UI_csd0/Broad.xml", R"(<Dialog size="1100,600" title="Cells"><Text>Frames</Text></Dialog>)");
    files_.write("UI_csd0/Wide.xml", R"(<Layer><Panel name="Panel" size="1100,500" at="50%,50%"/></Layer>)");
    files_.write("UI_csd0/Scene.xml", R"(<Layer touch="true"><Panel name="Corner" size="40" at="right,top"/></Layer>)");
    viewRegistry().add<Counter>(COUNTER);
    viewRegistry().add<Scene<true>>(TOWN);
    viewRegistry().add<Scene<false>>(FIELD);
  }

  // Null when no Counter hangs in the scene under its route's path, which is how the tests tell
  // that it has closed or has not opened yet. Check it before using it where the dialog may be
  // gone.
  Counter* counter() { return scene().child<Counter>(COUNTER.path); }
  // Shows a view without route or registry. The returned pointer keeps the view alive after it has
  // closed, so a test can still ask about it.
  template <class V>
  static std::shared_ptr<V> showLayer() {
    const auto layer = makeNode<V>();
    layer->showWithLayer();
    return layer;
  }
  static void frames(int count) { director().advance(count / 60.0); }

  UIManagerProxy& manager_ = retrieveUIManagerProxy();
};

TEST_F(ViewTest, BindsNodesByNameAndPathAndAppliesTheLanguageFile) {
  // The file has to be there before the view is built. The comma in "One, two" belongs to the
  // text, since the text is the last column, and &#xA; becomes a line break.
  files_.write("lang/lang.csv", "layout,node,text\nUI_csd0/Counter.csb,Text_count,One, two&#xA;three\n");
  const auto view = makeNode<Counter>();
  EXPECT_EQ(view->csb(), "Counter");
  EXPECT_EQ(view->get<Text>("Text_count").text(), "One, two\nthree");
  // A bare name finds the later of the two twins, although it lies deeper. A path separated by
  // colons picks one by its parents, and it may skip a level: the Row between Bottom and its text
  // is not named.
  EXPECT_EQ(view->get<Text>("Text_twin").text(), "bottom");
  EXPECT_EQ(view->get<Text>("Top:Text_twin").text(), "top");
  EXPECT_EQ(view->get<Text>(".:Panel:Bottom:Text_twin").text(), "bottom");
  EXPECT_EQ(view->get<Text>("Text_badge").text(), "started");
  // The layout does not hide this image; building the view does.
  EXPECT_FALSE(view->get("Sprite_s_hd_winter_1").isVisible());

  // Captured after the view is built, so the list holds just the two lookups below. A missing node
  // still yields an object that can be written to, and a node of another kind is reported too.
  const LogCapture log;
  view->get<Text>("Text_absent").setText("harmless");
  view->get<Button>("Text_count");
  EXPECT_THAT(log.errors(), ElementsAre("UI_csd0/Counter.csb: the node \"Text_absent\" is missing",
                                        HasSubstr("\"Text_count\" is of the wrong kind")));
}

TEST_F(ViewTest, AButtonWhosePictureHasWordsInItTakesThatPicturesSize) {
  // The three sheets differ in name alone. Each frame is 240 by 80 at scale 2, hence 120 by 40 in
  // points. Only the button whose picture is in res_0 gives up its laid out 200 by 90; resin_0
  // begins with the same letters and must not match.
  files_.write("sheets/index.json", R"({"sheets": [
    {"file": "sheets/res_0.png", "frames": {"ui/word_ok.png": {"rect": [0, 0, 240, 80], "scale": 2}}},
    {"file": "sheets/resin_0.png", "frames": {"ui/resin.png": {"rect": [0, 0, 240, 80], "scale": 2}}},
    {"file": "sheets/ui_0.png", "frames": {"ui/plain.png": {"rect": [0, 0, 240, 80], "scale": 2}}}]})");
  files_.write("UI_csd0/Words.xml", R"(<Layer>
    <Button name="Button_words" image="ui/word_ok.png" size="200,90"/>
    <Button name="Button_resin" image="ui/resin.png" size="200,90"/>
    <Button name="Button_plain" image="ui/plain.png" size="200,90"/></Layer>)");
  for (const char* sheet : {"sheets/res_0.png", "sheets/resin_0.png"}) writePicture(sheet, Bitmap(240, 80));
  // Runs after the sheets' pictures are written and before the view is built, as the view's
  // buttons take their sizes from what is recorded here.
  utils::recordLangResTextures();
  const auto view = makeNode<Words>();
  EXPECT_EQ(view->get("Button_words").size(), (Size{120, 40}));
  EXPECT_EQ(view->get("Button_resin").size(), (Size{200, 90}));
  EXPECT_EQ(view->get("Button_plain").size(), (Size{200, 90}));
}

TEST_F(ViewTest, ARouteOpensASingletonOnceAndAViewMayDecline) {
  openView(COUNTER, -1);
  EXPECT_FALSE(manager_.hasLayer());
  openView(COUNTER, 1);
  openView(COUNTER, 2);
  ASSERT_EQ(scene().children().size(), 1u);
  EXPECT_EQ(counter()->zOrder(), DISPLAY_PRIORITY::MODAL_LAYER);

  // The pop-in is still playing, so close refuses and returns false; 0.6 seconds later it is over
  // and the same call succeeds.
  EXPECT_FALSE(counter()->close());
  director().advance(0.6);
  EXPECT_TRUE(counter()->close());
  // A request with a path and no argument starts the view with 0.
  openView(ViewRequest{std::string(COUNTER.path)});
  EXPECT_EQ(counter()->count, 0);
}

TEST_F(ViewTest, AClosingThatTheGameAsksDuringThePopInWaitsForItsEnd) {
  openView(COUNTER, 1);
  // Unlike close, which refuses during the pop-in, this call is remembered: at 0.3 seconds the
  // dialog is still opening, and at 0.6 it is gone without a second call. Once the pop-in is over,
  // as in the second half, it closes at once.
  counter()->closeWhenOpened();
  director().advance(0.3);
  ASSERT_NE(counter(), nullptr);
  EXPECT_TRUE(counter()->isOpenlayerPlaying());
  director().advance(0.3);
  EXPECT_EQ(counter(), nullptr);
  EXPECT_FALSE(manager_.hasLayer());

  openView(COUNTER, 2);
  director().advance(0.6);
  counter()->closeWhenOpened();
  EXPECT_EQ(counter(), nullptr);
}

TEST_F(ViewTest, ARouteWithoutAViewSaysSo) {
  std::string floated;
  // The text for the player arrives as a notification, so the command must be registered before
  // the route is opened.
  facade().registerCommand(NOTI_MESSAGE_SHOW, *this, [&](const std::string& text) { floated = text; });
  const LogCapture log;
  openView(Route<>{"app.views.test.Unbuilt"});
  EXPECT_EQ(floated, "Not open yet");
}

TEST_F(ViewTest, HearsTapsAndNotificationsOnlyWhileOnScreen) {
  std::vector<std::string> touched;
  eventpool().registerEvent(EVENT_TOUCHED, *this, [&](const std::string& name) { touched.push_back(name); });
  const auto view = makeNode<Counter>();
  const auto twin = makeNode<Counter>();
  sendNotification(NOTI_PING);
  // The twin is shown first and so lies under the other view, which takes the tap. Made with
  // makeNode, the two can be open together although Counter is a singleton by route.
  twin->startView(0);
  view->startView(0);
  director().advance(0.6);
  input().tap(view->get("Button_add").worldBox().center());
  sendNotification(NOTI_PING);
  view->close();
  sendNotification(NOTI_PING);
  // The view gets the tap and the ping while it is open, 1 + 10; the twin gets no tap but also
  // hears the ping sent after the view has closed, 10 + 10.
  EXPECT_EQ(view->count, 11);
  EXPECT_EQ(twin->count, 20);
  EXPECT_THAT(touched, ElementsAre("Button_add"));
}

TEST_F(ViewTest, ATouchAreaClicksUnlessDraggedAndReportsEachClickOnce) {
  struct Cell final : ViewBase {
    explicit Cell(bool named) : named(named) {}
    void onCreate() override {
      // With ban_fire_touch the area does not report the click itself and the handler does it by
      // name. Without the flag the area reports it. Either way there is one event for a click, not
      // two.
      onTouches("Corner", {.ended = [this](const Touch&) { ++ends; },
                           .click =
                               [this](const Touch&) {
                                 ++clicks;
                                 if (named) fireTouched("Corner");
                               },
                           .ban_fire_touch = named});
    }
    bool named;
    int ends = 0;
    int clicks = 0;
  };
  std::vector<std::string> touched;
  eventpool().registerEvent(EVENT_TOUCHED, *this, [&](const std::string& name) { touched.push_back(name); });
  for (const bool named : {false, true}) {
    touched.clear();
    // In a cell of 100 by 100 the corner of 40 covers 60 to 100 both ways. So the tap at 80 hits,
    // the tap at 10 misses, and the move from 62 to 98 stays inside but is a drag: it ends without
    // a click, giving two ends and one click.
    const auto cell = makeView<Cell>({.layout = "Scene.csb", .size = Size{100, 100}}, named);
    scene().addChild(cell);
    input().tap({80, 80});
    input().tap({10, 10});
    input().touch(TouchPhase::BEGAN, {62, 62});
    input().touch(TouchPhase::MOVED, {98, 98});
    input().touch(TouchPhase::ENDED, {98, 98});
    EXPECT_EQ(std::pair(cell->ends, cell->clicks), std::pair(2, 1));
    EXPECT_THAT(touched, ElementsAre(named ? "Corner" : "")) << named;
    cell->removeFromParent();
  }
}

TEST_F(ViewTest, APanelWithAPressScaleGrowsWhileHeldAndTapsOnLift) {
  struct Cell final : ViewBase {
    void onCreate() override {
      // The press scale is added to the node's own: 1 + 0.2 while held. A move of one point
      // neither drops the press nor the tap, and lifting restores 1.
      onTap("Corner", [this] { ++taps; }, {.pressscale = 0.2});
    }
    int taps = 0;
  };
  const auto cell = makeView<Cell>({.layout = "Scene.csb", .size = Size{100, 100}});
  scene().addChild(cell);
  Node& corner = cell->get("Corner");
  input().touch(TouchPhase::BEGAN, {80, 80});
  EXPECT_DOUBLE_EQ(corner.scaleX(), 1.2);
  input().touch(TouchPhase::MOVED, {81, 81});
  EXPECT_DOUBLE_EQ(corner.scaleX(), 1.2);
  input().touch(TouchPhase::ENDED, {81, 81});
  EXPECT_DOUBLE_EQ(corner.scaleX(), 1.0);
  EXPECT_EQ(cell->taps, 1);
}

TEST_F(ViewTest, ATipShowsWhilePressedAndGoesOnLiftOrDrag) {
  struct Cell final : ViewBase {
    void onCreate() override {
      onTouches("Corner", TouchArea::whilePressed([this] { shown = true; }, [this] { shown = false; }));
    }
    bool shown = false;
  };
  const auto cell = makeView<Cell>({.layout = "Scene.csb", .size = Size{100, 100}});
  scene().addChild(cell);
  input().touch(TouchPhase::BEGAN, {80, 80});
  EXPECT_TRUE(cell->shown);
  input().touch(TouchPhase::MOVED, {81, 81});
  EXPECT_TRUE(cell->shown) << "a tremble is no drag";
  input().touch(TouchPhase::ENDED, {81, 81});
  EXPECT_FALSE(cell->shown);
  // From 62 to 98 is a drag, and it takes the tip away during the move, before the finger lifts.
  input().touch(TouchPhase::BEGAN, {62, 62});
  input().touch(TouchPhase::MOVED, {98, 98});
  EXPECT_FALSE(cell->shown);
  input().touch(TouchPhase::ENDED, {98, 98});
}

TEST_F(ViewTest, AFullScreenViewFollowsTheWindow) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_WIDTH; });
  openView(TOWN);
  director().setFrameSize({2000, 1000});
  const Node& town = *scene().child(TOWN.path);
  // The view is laid out at the design's height of 720 and the window's shape, 2 to 1, so 1440
  // wide. The window shows 1200 by 600 points, so the view is drawn at 1200 / 1440, and its top
  // right corner lands on (1200, 600).
  EXPECT_EQ(town.size(), (Size{1440, 720}));
  const Rect corner = town.find("Corner")->worldBox();
  EXPECT_THAT((Vec2{corner.right(), corner.top()}), test::IsAt(1200, 600));
}

TEST_F(ViewTest, AFullScreenDialogIsScaledByTheWindowsHeightAlone) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  director().setFrameSize({960, 640});
  const auto dialog = showLayer<FullDialog>();
  // The height is fixed at 720, so 960 by 640 shows 960 * 720 / 640 = 1080 points across. The view
  // takes that size and needs no scale of its own.
  EXPECT_EQ(dialog->size(), (Size{1080, 720}));
  EXPECT_DOUBLE_EQ(dialog->scale(), 1);
  director().advance(1);
  // Only a box wider than the window, with its close button, shrinks to stay on it.
  EXPECT_DOUBLE_EQ(dialog->get("Panel").scale(), 1048.0 / 1100);
  // At 1200 points across the box of 1100 has room again, and it must return to full size without
  // being reopened.
  director().setFrameSize({1200, 720});
  EXPECT_DOUBLE_EQ(dialog->get("Panel").scale(), 1);
}

// A dialog keeps the design's size, which a short window cuts at the top and the bottom: its box and its title shrink
// to stay on it, also when the window becomes short while it is open.
TEST_F(ViewTest, ADialogWithItsTitleShrinksToStayOnAShortWindow) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_WIDTH; });
  for (const bool opened_short : {true, false}) {
    SCOPED_TRACE(opened_short ? "opened on the short window" : "the window made short");
    // With the width fixed at 1200, a window of 1350 by 560 shows 560 * 1200 / 1350, about 498
    // points of height. The box of 480 would just fit, but not together with its title.
    director().setFrameSize(opened_short ? Size{1350, 560} : Size{1200, 720});
    const auto dialog = showLayer<TallDialog>();
    director().advance(1);
    if (!opened_short) {
      EXPECT_DOUBLE_EQ(dialog->get("Panel").scale(), 1) << "a window tall enough leaves it as laid out";
    }
    director().setFrameSize({1350, 560});
    director().advance(0.1);
    // Read after the window has changed, because the visible height changes with it.
    const Rect screen{0, 0, director().visibleSize().width, director().visibleSize().height};
    for (const char* name : {"Panel", "Text_Title", "Button_Close"}) {
      const Rect box = dialog->get(name).worldBox();
      EXPECT_GT(box.y, screen.y) << name;
      EXPECT_LT(box.top(), screen.top()) << name;
    }
    EXPECT_GT(dialog->get("Panel").scale(), 0.9) << "it shrinks no more than it needs";
    dialog->removeFromParent();
  }
}

// At 960x640 a window shows 1080 of the design's 1200 points across: a dialog laid out wider keeps its close button.
TEST_F(ViewTest, ADialogWiderThanANarrowWindowShrinksToKeepItsCloseButtonOnIt) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  director().setFrameSize({960, 640});
  const auto dialog = showLayer<BroadDialog>();
  director().advance(1);
  const double right = director().visibleSize().width;
  for (const char* name : {"Panel", "Button_Close"}) {
    const Rect box = dialog->get(name).worldBox();
    EXPECT_GT(box.x, 0) << name;
    EXPECT_LT(box.right(), right) << name;
  }
  // The box of 1100 has to give way to 1080 points, which takes a few hundredths; a scale under
  // 0.9 would mean that it shrank for some other reason.
  EXPECT_GT(dialog->get("Panel").scale(), 0.9) << "it shrinks no more than it needs";
  director().setFrameSize({1200, 720});
  director().advance(0.1);
  EXPECT_DOUBLE_EQ(dialog->get("Panel").scale(), 1);
}

TEST_F(ViewTest, ScenesReplaceEachOtherOnceAFrameAndLeaveLayersAlone) {
  openView(TOWN);
  frames(1);
  openView(COUNTER);
  // The first scene asked for in a frame wins, and the second request in that frame is dropped.
  // The old TOWN stays until the next frame, so there are three children for now: it, the dialog
  // and FIELD.
  openView(FIELD);
  openView(TOWN);
  EXPECT_EQ(manager_.getCurSceneName(), FIELD.path);
  EXPECT_EQ(scene().children().size(), 3u);
  EXPECT_TRUE(scene().child(TOWN.path)->isPaused()) << "its models may be gone before it is";
  frames(1);
  EXPECT_EQ(scene().child(TOWN.path), nullptr);
  // The dialog outlives the change of scene and is still drawn last, above the new scene.
  EXPECT_EQ(scene().children().back().get(), counter());
}

TEST_F(ViewTest, ALayerHidesTheAutoVisibleOnesThatItCovers) {
  const auto beyond_reach = showLayer<Layer<false, true>>();
  const auto lowest = showLayer<Layer<false, true>>();
  // A small layer does not cover what lies under it, so the one below stays visible.
  const auto small = showLayer<Layer<true, true>>();
  EXPECT_TRUE(lowest->isVisible());
  const auto middle = showLayer<Layer<false, false>>();
  const auto top = showLayer<Layer<false, false>>();
  // Closing the middle layer uncovers nothing, since the top one still covers the rest. When that
  // closes too, the small layer and the one under it come back, but the latter is not small, so it
  // keeps the lowest one hidden.
  middle->close();
  EXPECT_FALSE(lowest->isVisible() || small->isVisible());
  top->close();
  EXPECT_TRUE(lowest->isVisible() && small->isVisible());
  EXPECT_FALSE(beyond_reach->isVisible());

  int closes = 0;
  eventpool().registerEvent(EVENT_LAYER_CLOSE, *this, [&] { ++closes; });
  // Three layers are still open here, yet closing them together raises one event.
  manager_.closeAllLayer();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(scene().children().empty());
}

TEST_F(ViewTest, AQueuedLayerWaitsForItsSceneAndForFreeTouchesAndIsLostUnderAGuideStep) {
  // The second argument lists the scenes in which the queued layer may open, here TOWN alone.
  // Under FIELD a tick leaves it in the queue, and the first tick after TOWN is opened shows it
  // with its 7.
  const auto queue = [this] { manager_.addAutoOpenLayerQueue(COUNTER.with(7), {std::string(TOWN.path)}); };
  openView(FIELD);
  frames(1);
  queue();
  manager_.onTick(false);
  EXPECT_EQ(counter(), nullptr);
  openView(TOWN);
  manager_.onTick(false);
  ASSERT_NE(counter(), nullptr);
  EXPECT_EQ(counter()->count, 7);

  // Touches locked between two steps of the guide, with none on the screen: it waits, rather than being lost.
  manager_.closeAllLayer();
  queue();
  manager_.onTick(false, /*touch_locked=*/true);
  frames(1);
  EXPECT_EQ(counter(), nullptr);
  manager_.onTick(false);
  ASSERT_NE(counter(), nullptr);

  manager_.closeAllLayer();
  queue();
  // A step of the guide on the screen discards the queued layer, so the later tick in TOWN, with
  // nothing in the way, finds nothing to open.
  manager_.onTick(/*guide_step_shown=*/true, /*touch_locked=*/true);
  frames(1);
  openView(TOWN);
  manager_.onTick(false);
  EXPECT_EQ(counter(), nullptr);
}

TEST_F(ViewTest, ASavedStateBringsBackTheSceneAndItsLayers) {
  openView(TOWN, 3);
  frames(1);
  EXPECT_TRUE(manager_.pushUIState());
  openView(COUNTER, 5);
  // This layer cannot be saved. The push still succeeds, and after the pop the Counter is the one
  // open layer.
  showLayer<Layer<false, false>>();
  EXPECT_TRUE(manager_.pushUIState());
  manager_.closeAllLayer();
  openView(FIELD);
  frames(1);
  // FIELD is a Scene<false>, so there is no state to keep. The refused push leaves the earlier
  // state in place for the pop below.
  EXPECT_FALSE(manager_.pushUIState());

  EXPECT_TRUE(manager_.popUIState());
  EXPECT_EQ(scene().child<Scene<true>>(TOWN.path)->page, 3);
  EXPECT_EQ(counter()->count, 5);
  EXPECT_EQ(manager_.openLayers().size(), 1u);
  // Two pushes succeeded, but one pop uses up what was saved, and it brings back the later state,
  // the one with the dialog.
  EXPECT_FALSE(manager_.popUIState());
}

TEST_F(ViewTest, AnElementPlaysOnceAtATimeAndMayRemoveItself) {
  const auto view = showLayer<Layer<false, false>>();
  const ElementAnim effect{.res_path = "Effect.csb", .auto_remove = true};
  int ends = 0;
  EXPECT_NE(view->playElementAnim("glow", effect, [&] { ++ends; }), nullptr);
  // The name is taken while its effect plays, so the second call returns null and starts nothing.
  // After the effect has ended and removed itself, the name can be used again.
  EXPECT_EQ(view->playElementAnim("glow", effect), nullptr);
  frames(30);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(view->children().empty());
  EXPECT_NE(view->playElementAnim("glow", effect), nullptr);
}

TEST_F(ViewTest, ATimelineNodeRepeatsRestsAndStartsAgain) {
  TimelineNode& effect = TimelineNode::create(scene(), {}, "Effect.csb", 30);
  int rests = 0;
  // Two rounds take 24 steps of frames(), the rest 60 more, and the next two rounds 24 again. So
  // step 23 is just short of the first finish, step 73 lies in the rest with the timeline on its
  // last frame, and step 113 is past the second finish at 108.
  effect.playAndRepeat("action", {.rounds = 2, .on_finish = {*this, [&] { ++rests; }}, .delay_again = 1});
  frames(23);
  EXPECT_EQ(rests, 0);
  frames(50);
  EXPECT_EQ(rests, 1);
  EXPECT_EQ(effect.timeline().currentFrame(), 6);
  frames(40);
  EXPECT_EQ(rests, 2);
  // This also cancels the replay that was waiting for the end of the rest.
  effect.stopAndHide();
  frames(200);
  EXPECT_EQ(rests, 2);
  EXPECT_FALSE(effect.gotoAnimationEndFrame("unknown"));
}

TEST_F(ViewTest, AnyPlayEndsARestAndAReplayLeavesAHiddenNodeHidden) {
  TimelineNode& effect = TimelineNode::create(scene(), {}, "Effect.csb", 30);
  int rests = 0;
  // Zero rounds still play once: 12 steps, a rest of 30, then 12 more, so the finishes fall on
  // steps 12 and 54. The checks at 30 and 70 both lie in a rest.
  effect.playAndRepeat("action",
                       {.rounds = 0, .on_finish = {*this, [&] { ++rests; }}, .auto_hide = true, .delay_again = 0.5});
  frames(30);
  EXPECT_EQ(rests, 1);
  EXPECT_FALSE(effect.node().isVisible());
  frames(40);
  EXPECT_EQ(rests, 2);
  EXPECT_FALSE(effect.node().isVisible());

  int cycles = 0;
  // A plain play makes the node visible again and ends the repeating, so the rests stay at two.
  // The next play gives no handler, and the one passed here is not called for it.
  effect.play("action", false, *this, [&](TimelineNode&) { ++cycles; });
  EXPECT_TRUE(effect.node().isVisible());
  frames(200);
  EXPECT_EQ(rests, 2);
  EXPECT_EQ(cycles, 1);
  effect.play("action");
  frames(200);
  EXPECT_EQ(cycles, 1);
}

TEST_F(ViewTest, ATimelineNodeHearsTheLatestHandlerOfAnEventAndReplaysAfterNoDelayOnTheNextFrame) {
  files_.write("UI_csd0/Beat.xml", R"(<Node><Animation name="action" frames="12"><Track opacity="0:0 12:255"/>
      <Event frame="3" name="hit"/><Event frame="6" name="show"/></Animation></Node>)");
  TimelineNode& effect = TimelineNode::create(scene(), {}, "Beat.csb");
  std::vector<std::string> heard;
  effect.onFrameEvent("hit", *this, [&](TimelineNode&) { heard.push_back("first"); });
  // A second handler for the same event and owner replaces the first instead of joining it.
  effect.onFrameEvent("hit", *this, [&](TimelineNode& node) { heard.push_back(&node == &effect ? "second" : "?"); });
  int rests = 0;
  // A delay of 0 still leaves the timeline stopped when on_finish has run; it starts again one
  // frame later, near its beginning. Without a number of rounds the animation plays once before
  // the rest, so "hit" is heard once.
  effect.playAndRepeat("action", {.on_finish = {*this, [&] { ++rests; }}, .delay_again = 0});
  while (rests == 0) frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"second"});
  EXPECT_FALSE(effect.timeline().isPlaying());
  frames(1);
  EXPECT_TRUE(effect.timeline().isPlaying());
  EXPECT_LE(effect.timeline().currentFrame(), 1);

  // Copies of one decoration do not move in step.
  std::set<int> starts;
  // The start is random, so one draw proves nothing; twenty are very unlikely to agree. The bounds
  // hold for each draw: from 0 to the animation's last frame.
  for (int draw = 0; draw < 20; ++draw) {
    effect.playAndRandomStart("action", true);
    starts.insert(effect.timeline().currentFrame());
  }
  EXPECT_GT(starts.size(), 1u);
  EXPECT_GE(*starts.begin(), 0);
  EXPECT_LE(*starts.rbegin(), effect.timeline().animation("action")->last);
}

}  // namespace
}  // namespace tarvo
