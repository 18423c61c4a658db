/*
 * Checks rule texts as plain parsed data, then message layers, a web page, progress bars, a
 * waiting screen and a state machine on a test stage. Layers are made and started by the test, and
 * time or a tap carries them to their end. Where an outcome would depend on a real browser or on a
 * tip drawn from a table, the test first replaces the browser or cuts the table down, so that the
 * result is known beforehand.
 */
#include <set>

#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/loading_text_config.h"
#include "engine/input.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/engine/stage.h"
#include "ui/dialogs/game_rule_layer.h"
#include "ui/dialogs/message_layers.h"
#include "ui/loading_screen_base.h"
#include "ui/page_state_machine.h"
#include "ui/progress_bar.h"

namespace tarvo {
namespace {

class LayersAndBarsTest : public test::StageTest, public Owner {};

TEST(RuleText, SplitsIntoSectionsAndItems) {
  // A label counts only after a line break, so a title or a first line such as "1.Lost" is
  // dropped. One dot after the label starts a section and two start an item of the section above
  // it. Tabs and carriage returns vanish from the text. A line that starts no section stays in the
  // text before it, as "10.Tenth" does under 9. A section with no text is kept if it has an item,
  // and dropped if it has none.
  const struct {
    std::string_view text;
    std::vector<RuleSection> sections;
  } CASES[] = {
      {"Title\n1.First\n2.Second\n1..A\n1..B\n3.Third\n",
       {{"1", "First"}, {"2", "Second", {{"1", "A"}, {"1", "B"}}}, {"3", "Third"}}},
      {"1.Lost\r\nNote.Kept\t\r\n\rb.Too", {{"Note", "Kept"}, {"b", "Too"}}},
      {"\n9.Ninth\n10.Tenth\n1...", {{"9", "Ninth\n10.Tenth\n1..."}}},
      {"\n1.\n1..Only", {{"1", "", {{"1", "Only"}}}}},
      {"\n1.", {}},
      {"\n", {}},
  };
  for (const auto& each : CASES) EXPECT_EQ(parseRuleText(each.text), each.sections) << each.text;
}

// The dialog shows each label as it is written, so a shipped rule text numbers its sections, and the items of each
// section, each apart from the others.
TEST(RuleText, EveryShippedRuleTextNumbersItsSectionsAndItemsApart) {
  const auto labelsApart = [](const std::vector<RuleSection>& list) {
    // insert reports false for a label already seen, which ends the search. The set is new for
    // each call, so items in different sections may share labels.
    std::set<std::string> seen;
    return std::ranges::all_of(list, [&seen](const RuleSection& each) { return seen.insert(each.index).second; });
  };
  for (const std::string& file : resources().list("story")) {
    const std::vector<RuleSection> sections = parseRuleText(resources().read(file).value_or(""));
    EXPECT_TRUE(labelsApart(sections)) << file;
    for (const RuleSection& section : sections) EXPECT_TRUE(labelsApart(section.items)) << file << " " << section.index;
  }
}

TEST_F(LayersAndBarsTest, ABroadcastIsDoneAfterItsLastPass) {
  const auto band = makeNode<ScrollBroadcastLayer>();
  band->startView({});
  for (const bool compact : {false, true}) {
    int done = 0;
    band->playBroadcast({"Hear ye", 3, {*this, [&] { ++done; }}, compact});
    const Node& text = *band->find("Text_broadcast");
    // The text runs at 100 a second over its own width plus the band's, or half the band's when
    // compact. A text 200 wide in a band of 400 takes 6 s a pass, or 4 s compact. It is measured
    // after playBroadcast, which sets the text.
    const double pass = (text.width() + text.parent()->width() / (compact ? 2 : 1)) / 100;
    director().advance(3 * pass - 0.1);
    EXPECT_EQ(done, 0);
    director().advance(0.2);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(LayersAndBarsTest, SmallLayersTakeThemselvesAway) {
  makeNode<MessageLayer>()->startView({"Hello"});
  makeNode<PopupTextLayer>()->startView("Hello");
  makeNode<ModalLayer>()->showLayer();
  EXPECT_EQ(scene().children().size(), 3);
  // These layers stand in the scene without being entered among the open layers.
  EXPECT_TRUE(retrieveUIManagerProxy().openLayers().empty());
  director().advance(3);
  input().tap({10, 10});
  EXPECT_EQ(scene().children().size(), 0);
}

TEST_F(LayersAndBarsTest, AWebPageShowsOnceItHasLoaded) {
  struct Browser final : WebView {
    // Keeps the callback instead of calling it, so the test decides when the page has loaded.
    void loadURL(const std::string&, Callback<> on_loaded) override { loaded = std::move(on_loaded); }
    Callback<> loaded;
  };
  const auto browser = makeNode<Browser>();
  // Hands the layer the very browser the test holds, so its visibility can be read from here.
  webViewHost().make = [browser] { return browser; };
  makeNode<WebViewLayer>()->startView({"https://example.test/pay"});
  EXPECT_FALSE(browser->isVisible());
  browser->loaded();
  EXPECT_TRUE(browser->isVisible());
}

TEST_F(LayersAndBarsTest, ALightRidesTheFillButNotItsEnds) {
  constexpr std::string_view LIGHT = LoadingBarAgentEx::DEFAULT_LIGHT;
  auto& shaped = scene().add<ProgressBar>("art_res/ui/bar_sample.png", LIGHT);
  auto& agent = LoadingBarAgentEx::create(scene().add<LoadingBar>("art_res/ui/bar_sample.png"), LIGHT);
  // At 3 percent the two kinds differ: only the agent's light is on. The case of 75 has to stay
  // last, because the positions checked after the loop are the ones it leaves.
  const struct {
    double percent;
    bool shaped_lit, agent_lit;
  } CASES[] = {{-5, false, false}, {3, false, true}, {100, false, false}, {150, false, false}, {75, true, true}};
  for (const auto& each : CASES) {
    shaped.setPercent(each.percent);
    agent.setPercent(each.percent);
    EXPECT_EQ(shaped.light()->isVisible(), each.shaped_lit) << each.percent;
    EXPECT_EQ(agent.light()->isVisible(), each.agent_lit) << each.percent;
  }
  // The two measure from different origins: the figures fit a bar 256 wide, where 75 percent is
  // 192 from the left edge and 64 right of the middle.
  EXPECT_EQ(shaped.light()->position().x, 64);
  EXPECT_EQ(agent.light()->position().x, 192);
}

class WaitingScreen final : public View<NoArgs, LoadingScreenBase> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "loading/Loading.csb", .full_screen = true};

  // Does nothing, so the tip seen in the test comes from the base class.
  void startView() override {}
};

// Without a row for the tip drawn, the tip's prefix stands alone.
TEST_F(LayersAndBarsTest, AWaitingScreenTellsATipOfTheTable) {
  const int rows = configReader().rowNumber(LOADING_TEXT_CONFIG);
  ASSERT_GT(rows, 0);
  // Only row 1 is left, so the tip can be told in advance. Its text is copied below, before that
  // row goes too.
  for (int id = 2; id <= rows; ++id) service<ConfigReader>().drop(LOADING_TEXT_CONFIG, id);
  const std::string first = configReader().read(LOADING_TEXT_CONFIG, 1)->tips;
  scene().add<WaitingScreen>();
  EXPECT_EQ(scene().find<Text>("Text_tips")->text(), tr("LOADING_SMALL_TIPS") + first);

  service<ConfigReader>().drop(LOADING_TEXT_CONFIG, 1);
  // Long enough for the screen to change its tip, which now finds no row.
  director().advance(10.5);
  EXPECT_EQ(scene().find<Text>("Text_tips")->text(), tr("LOADING_SMALL_TIPS"));
}

TEST_F(LayersAndBarsTest, AStateShowsEnablesAndColoursItsNodes) {
  enum class Award { ON_THE_WAY, CAN_GET, GOT, UNUSED };
  using enum Award;
  auto& text = scene().add<Text>("Claim");
  // UNUSED is left out of the machine's states on purpose; running it at the end leaves GOT in
  // place.
  PageStateMachine<Award> states{ON_THE_WAY, CAN_GET, GOT};
  states.visibleIn(text, {CAN_GET, GOT}).disabledIn(text, {GOT});
  states.textColors(text,
                    {{ON_THE_WAY, {colors::WHITE}}, {CAN_GET, {colors::WHITE, colors::BLACK}}, {GOT, {colors::BLACK}}});

  states.runState(ON_THE_WAY);
  EXPECT_FALSE(text.isVisible());
  states.runState(CAN_GET);
  EXPECT_TRUE(text.isVisible() && text.isEnabled());
  states.runState(GOT);
  EXPECT_FALSE(text.isEnabled());
  EXPECT_EQ(text.style().color, colors::BLACK);
  // GOT names one colour where CAN_GET names two, and the text still has an outline after the
  // change.
  EXPECT_GT(text.style().outline, 0);

  const LogCapture log;
  states.runState(UNUSED);
  EXPECT_EQ(states.currentState(), GOT);
}

}  // namespace
}  // namespace tarvo
