/*
 * Runs the application's start on the test stage and the whole client on a virtual clock. The
 * StartUpTest cases build a MyApp, or call a single start-up function, then advance the director
 * and press keys by hand. The ClientTest cases build a Client over a temporary folder and look at
 * what lasts, or changes, when it starts over, closes or moves to another scene.
 */
#include <CLI/CLI.hpp>

#include "app/client.h"
#include "app/command_line.h"
#include "app/my_app.h"
#include "app/splash_screen_scene.h"
#include "app/stand_in.h"
#include "base/log.h"
#include "base/mdebug.h"
#include "config/config_reader.h"
#include "config/tables/daily_sys_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/recharge_config.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "frame/flags.h"
#include "frame/prompts.h"
#include "frame/restart.h"
#include "frame/server_config.h"
#include "tests/support/engine/stage.h"
#include "tests/support/frame/recording_phone.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

using testing::HasSubstr;

// Being an Owner itself, the fixture can be given as the owner of the callbacks that its tests
// register.
class StartUpTest : public test::StageTest, public Owner {};

// The ratios of width to height are about 1.33, 1.5, 1.67 and 1.78, so the policy changes between
// the first two and again between the last two.
TEST_F(StartUpTest, TheFitFollowsTheShapeOfTheFrame) {
  EXPECT_EQ(fitPolicyFor({2048, 1536}), FitPolicy::SHOW_ALL);
  EXPECT_EQ(fitPolicyFor({960, 640}), FitPolicy::FIXED_HEIGHT);
  EXPECT_EQ(fitPolicyFor({1000, 600}), FitPolicy::FIXED_HEIGHT);
  EXPECT_EQ(fitPolicyFor({1920, 1080}), FitPolicy::FIXED_WIDTH);
}

// The first picture is seen at 0.9 seconds and the second at 1.9. All is over by 2.1, which leaves
// no time for splash_global_3, whose number follows a gap.
TEST_F(StartUpTest, EachSplashStaysASecondAndOnlyAGlobalOneIsEnlarged) {
  for (const char* name : {"splash_1", "splash_global_1", "splash_global_3"}) {
    writePicture(fmt::format("art_res/splash/{}.png", name), Bitmap(300, 120));
  }
  bool finished = false;
  SplashScreenScene::run(findSplashes(), {*this, [&] { finished = true; }});
  // Looked up anew at each call, since the sprite on show changes. The cast is unchecked and
  // relies on the newest node of the newest child being the splash.
  const auto shown = [this] { return static_cast<Sprite*>(scene().children().back()->children().back().get()); };

  director().advance(0.9);
  EXPECT_EQ(shown()->picturePath(), "art_res/splash/splash_1.png");
  EXPECT_EQ(shown()->scale(), 1);
  director().advance(1);
  EXPECT_EQ(shown()->scale(), 4);
  EXPECT_FALSE(finished);
  director().advance(0.2);
  EXPECT_TRUE(finished);
}

TEST_F(StartUpTest, TheApplicationPrintsWhatItStartsWithOnlyForDebugging) {
  {
    // The capture has to come before the application, which prints its configs while it is
    // constructed.
    const LogCapture log;
    const MyApp app;
    EXPECT_TRUE(
        log.contains(R"(AppBase configs: defaultSceneName "login.GameLoadingScene", modelsRoot ["app.models"])"));
  }
  // With DEBUG at 1 the line is no longer printed, though the configs themselves are still taken
  // over.
  flags().DEBUG = 1;
  const LogCapture log;
  const MyApp app({.viewsRoot = {"app.views", "app.other"}});
  EXPECT_FALSE(log.contains("AppBase configs"));
  EXPECT_EQ(app.configs().viewsRoot.size(), 2);
}

TEST_F(StartUpTest, TheBackKeyLeavesOnlyInTheSecondAfterItsTip) {
  const auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  const MyApp app;
  // The presses fall at 1.2, 1.4 and 3.4 seconds, and the one that leaves at 4.4. So 0.2 seconds
  // after the last press is too soon, 2 seconds is too late, and 1 second is in time.
  for (const double wait : {1.2, 0.2, 2.0}) {
    director().advance(wait);
    input().press(Key::BACK);
    // Looks at the last call alone, so it also holds when a press makes no new call.
    EXPECT_THAT(phone.calls.back(), HasSubstr("showSystemTips"));
  }
  director().advance(1);
  input().press(Key::BACK);
  EXPECT_THAT(phone.calls.back(), HasSubstr("exitApplication"));
}

TEST_F(StartUpTest, OnADesktopTheBackKeyFloatsItsTipAndThenLeaves) {
  test::RecordingPhone::install(PLATFORM_OTHER);
  const MyApp app;
  std::vector<std::string> floated;
  facade().registerCommand(NOTI_MESSAGE_SHOW, *this, [&](const std::string& text) { floated.push_back(text); });
  director().advance(1.2);
  input().press(Key::BACK);
  EXPECT_THAT(floated, testing::ElementsAre("Press again to leave the game"));
  // find() gives null as long as the runtime holds no ExitRequest, so its presence is the sign
  // that the game is to close.
  EXPECT_EQ(Runtime::current().find<ExitRequest>(), nullptr);
  director().advance(1);
  input().press(Key::BACK);
  EXPECT_NE(Runtime::current().find<ExitRequest>(), nullptr);
}

TEST_F(StartUpTest, TheGoogleStoreIsToldItsProducts) {
  test::useEdition("000000000", "000000200");
  auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  // The phone's answer names the column from which the products are read.
  phone.answers["getProductConfigName"] = {true, "product_id1"};
  // The rows have to be there before MyApp is made, since it tells the store during construction.
  // Of the two, only the row with currency_type 2 is passed on, and a bar follows its product.
  service<ConfigReader>().put(RECHARGE_CONFIG, {.id = 900001, .currency_type = 2, .product_id1 = "ours"});
  service<ConfigReader>().put(RECHARGE_CONFIG, {.id = 900002, .currency_type = 4, .product_id1 = "theirs"});
  const MyApp app;
  EXPECT_THAT(phone.calls.back(), testing::AllOf(HasSubstr("initGooglePay("), testing::EndsWith("ours|)")));
}

// Notes, as it goes, whether the tables are still there to be read, as a battle reads them when its scene goes.
class TableReader final : public Node {
 public:
  explicit TableReader(bool& saw_tables) : saw_tables_(saw_tables) {}
  // Runs when the scene lets go of the node, which is the moment under test.
  ~TableReader() override { saw_tables_ = Runtime::current().find<ConfigReader>() != nullptr; }

 private:
  bool& saw_tables_;
};

TEST(ClientTest, TheTablesOutliveTheSceneWhenTheClientStartsOverOrCloses) {
  const test::TempFolder data;
  for (const bool closes : {false, true}) {
    // Declared before the client, because the node writes through a reference to it while the
    // client is being destroyed.
    bool saw_tables = false;
    auto client = std::make_unique<Client>(ClientOptions{.data_dir = data.path(), .virtual_clock = true});
    configReader().rows(HERO_DATA_CONFIG);
    // No other pointer to the node is kept, so it goes together with its scene.
    director().runningScene()->addChild(makeNode<TableReader>(saw_tables));
    closes ? client.reset() : client->relaunch();
    EXPECT_TRUE(saw_tables) << (closes ? "closing" : "starting over");
  }
}

// Whatever the table, and the word that changed it, the client reads what its stand-in serves from its next start.
TEST(ClientTest, TheClientTakesTheRowsThatItsStandInServesAtEachStart) {
  const test::TempFolder data;
  Client client(ClientOptions{.data_dir = data.path(), .virtual_clock = true});
  // Reads the row afresh each time, so no pointer into the tables is held across a relaunch.
  const auto draftingDays = [] { return configReader().read(DAILY_SYS_CONFIG, 1)->open_day; };
  EXPECT_EQ(draftingDays(), "3_7_1");

  devserver::DevServer& server = client.standIn()->server();
  ASSERT_TRUE(server.control(std::vector<std::string>{"drafting", "3_5_7_1"}));
  server.overrideRow(HERO_DATA_CONFIG, {.hero_id = 990001, .unit_id = 7});
  // The running client still has its old rows; the override shows only after relaunch().
  EXPECT_EQ(configReader().read(HERO_DATA_CONFIG, 990001), nullptr);
  client.relaunch();
  EXPECT_EQ(draftingDays(), "3_5_7_1");
  ASSERT_NE(configReader().read(HERO_DATA_CONFIG, 990001), nullptr);
  EXPECT_EQ(configReader().read(HERO_DATA_CONFIG, 990001)->unit_id, 7);
}

TEST(ClientTest, AFightServersPingPortGivenOnTheCommandLineIsTheOneDialled) {
  const test::TempFolder data;
  ClientOptions options{.data_dir = data.path(), .virtual_clock = true};
  CLI::App command_line;
  addClientOptions(command_line, options);
  command_line.parse(std::vector<std::string>{"4321", "--ping-port", "127.0.0.1:5001", "--auth"});
  const Client client(options);
  EXPECT_EQ(serverConfig().pvp_ping_port, 4321);
  // The port 0 is refused while parsing, before any client is made.
  EXPECT_THROW(command_line.parse(std::vector<std::string>{"0", "--ping-port"}), CLI::ValidationError);
}

TEST(ClientTest, TheDebugEchoPilesUpInACornerOfEachSceneAndMakesNone) {
  const test::TempFolder data;
  const Client client(ClientOptions{.data_dir = data.path(), .virtual_clock = true});
  mdebug::showAtScene(true);
  const auto label = [] { return director().runningScene()->child<Label>("echo_txt"); };

  mdebug::trace("a");
  Node* first = director().runningScene();
  ASSERT_NE(label(), nullptr);
  EXPECT_EQ(label()->text(), "\na");
  EXPECT_EQ(label()->style().color, (Color{205, 127, 50}));
  EXPECT_EQ(label()->style().size, 18);
  EXPECT_EQ(label()->position(), (Vec2{10, 30}));
  EXPECT_EQ(label()->zOrder(), 10000);

  // Keeps the first scene alive once another replaces it, so that `first` can still be read below.
  const NodePtr kept = director().runningScene()->shared_from_this();
  director().runScene(makeNode());
  mdebug::trace("b");
  // The label in the new scene shows the whole text gathered so far, while the one in the old
  // scene stays as it was.
  EXPECT_EQ(label()->text(), "\na\nb");
  EXPECT_EQ(first->child<Label>("echo_txt")->text(), "\na");

  // With no scene running, a trace must neither fail nor bring a scene about.
  director().runScene(nullptr);
  mdebug::trace("c");
  EXPECT_EQ(director().runningScene(), nullptr);
}

struct Cover final : ViewBase {
  static constexpr ViewTraits TRAITS{.display_full_screen = true};
};

// The dialog is a plain ViewBase and covers nothing, so opening and closing it leaves the upper
// view drawn and the lower one hidden. Closing the upper view brings the lower one back.
TEST_F(StartUpTest, OnlyTheNewestCoveringViewIsDrawn) {
  const MyApp app;
  const auto lower = makeNode<Cover>();
  const auto upper = makeNode<Cover>();
  const auto dialog = makeNode<ViewBase>();
  lower->showWithLayer();
  upper->showWithLayer();
  dialog->showWithLayer();
  dialog->close();
  EXPECT_TRUE(upper->isVisible());
  EXPECT_FALSE(lower->isVisible());
  upper->close();
  EXPECT_TRUE(lower->isVisible());
}

}  // namespace
}  // namespace tarvo
