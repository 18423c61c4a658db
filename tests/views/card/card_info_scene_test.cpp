// The card detail scene with a spell in its list, and the item sources' names of hero-battle levels.
#include <gmock/gmock.h>

#include "base/event_pool.h"
#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/currency_strip.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int ARROW_RAIN = 1001;
constexpr int BRAM = 3;
constexpr int CHAPTER_SOURCED = 118;  // its second source is the whole of chapter 1
constexpr int EXP_SCROLL = 110;       // its second source is the first elite level of chapter 1

class CardInfoSceneTest : public test::PlayerTest {
 protected:
  CardInfoSceneTest() {
    director().runScene(makeNode());
    card::registerCardInfoScene(viewRegistry());
    card::registerFetchInfoLayer(viewRegistry());
    viewRegistry().addElement<CurrencyStrip>("CurrencyStrip");
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }

  template <typename Args>
  Node& open(const Route<Args>& route, Args args) {
    view_ = viewRegistry().newUIView(route.path);
    view_->startWith(std::any{std::move(args)});
    pass(0.5);
    return *view_;
  }

  static std::string text(const Node& root, std::string_view name) {
    const auto* found = dynamic_cast<const Text*>(root.find(name));
    return found ? found->text() : "(none)";
  }

  std::shared_ptr<ViewBase> view_;
};

TEST_F(CardInfoSceneTest, ASpellShowsItsOwnPageInPlaceOfTheHeroAndLeadsToTheMagicCollege) {
  grant("building 1003 1");
  grant("card 1001 1");
  Node& scene = open(CARD_INFO_SCENE, CardInfoArgs{.id = ARROW_RAIN, .list = {ARROW_RAIN, BRAM}});
  const Node* page = scene.find("Text_MagicInfo");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isShown());
  EXPECT_FALSE(scene.find("Panel_hero")->isShown()) << "a spell has no hero block";
  EXPECT_EQ(text(scene, "Text_damage"), "Damage to a squad: 352");
  EXPECT_EQ(text(scene, "Text_damage_next"), "Damage to a squad: 592 at the next level");

  const Node& upgrade = *scene.find("Button_qinghua");
  input().tap(upgrade.worldBox().center());
  pass(0.2);
  ASSERT_EQ(openedWith(BUILDING_MAGIC_UPGRADE_LAYER).size(), 1U);
  EXPECT_EQ(openedWith(BUILDING_MAGIC_UPGRADE_LAYER).front().id, ARROW_RAIN);
}

TEST_F(CardInfoSceneTest, AnEliteSourceIsNamedByItsPlaceAmongTheEliteLevelsAndIsSweptOnlyOnceWon) {
  grant("starter_map 10");
  for (int level = 1; level <= 5; ++level) grant(fmt::format("hero_battle {} 3", level));  // chapter 1 won: elite opens
  login();
  Node& sources = open(FETCH_INFO_LAYER, FetchInfoArgs{.res_id = EXP_SCROLL});
  const Node* elite = nullptr;
  sources.forEachNode([&](Node& node) {
    const auto* line = dynamic_cast<const Text*>(&node);
    if (node.name() == "Text_Desc" && line && line->text().ends_with("Millbrook Ford")) elite = node.parent();
  });
  ASSERT_NE(elite, nullptr);
  EXPECT_EQ(text(*elite, "Text_Desc"), "1-1 Millbrook Ford");
  EXPECT_FALSE(elite->find("Button_sweep")->isShown()) << "the level has not been won";
}

// A whole chapter as a source names its chapter in words.
TEST_F(CardInfoSceneTest, AChapterSourceNamesItsChapterInWords) {
  login();
  Node& sources = open(FETCH_INFO_LAYER, FetchInfoArgs{.res_id = CHAPTER_SOURCED});
  std::vector<std::string> lines;
  sources.forEachNode([&](Node& node) {
    if (node.name() == "Text_Desc" && node.isShown()) lines.push_back(dynamic_cast<const Text&>(node).text());
  });
  EXPECT_THAT(lines, testing::Contains(tr("CHAPTER_ALL_LEVEL", tr("NUM_ONE"))));
}

// The newbie guide may wait on a tap of a source; a locked one leads nowhere and is heard all the same.
TEST_F(CardInfoSceneTest, ATapOnASourceIsReportedToTheGuide) {
  login();
  Node& sources = open(FETCH_INFO_LAYER, FetchInfoArgs{.res_id = EXP_SCROLL});
  const Node* row = sources.find("Text_Desc");
  ASSERT_NE(row, nullptr);
  std::vector<std::string> touched;
  const Owner hearing;
  eventpool().registerEvent(EVENT_TOUCHED, hearing, [&](const std::string& name) { touched.push_back(name); });
  const Vec2 at = row->toWorld(row->center());
  input().touch(TouchPhase::BEGAN, at);
  pass(0.1);
  input().touch(TouchPhase::ENDED, at);
  pass(0.1);
  EXPECT_EQ(touched.size(), 1u);
}

// The scene given its list again, as when it comes back after a jump to a hero battle, still marks the heroes that
// stand in a deck.
TEST_F(CardInfoSceneTest, AHeroNotYetRaisedShowsTheRarityOfItsUnitRow) {
  grant("card 4");
  Node& scene = open(CARD_INFO_SCENE, CardInfoArgs{.id = 4, .list = {4}});
  ASSERT_EQ(retrieveDeckProxy().dataCardUnitByID(4)->gradation_lv, 0);
  EXPECT_EQ(scene.find<Image>("Sprite_rare")->imagePath(), "s_card_rare3.png");
}

TEST_F(CardInfoSceneTest, AListGivenAgainStillMarksTheHeroesInADeck) {
  grant("deck 5");
  login();
  std::vector<int> ids;
  int picked = 0;
  for (const CardListEntry& entry : retrieveDeckProxy().getCardsFromAll(0, 0, true, true)) {
    ids.push_back(entry.id);
    if (entry.pick && !picked) picked = entry.id;
  }
  ASSERT_NE(picked, 0);
  Node& scene = open(CARD_INFO_SCENE, CardInfoArgs{.id = picked, .page = CardInfoPage::PROPERTY, .list = ids});
  const auto* list = scene.find<TableView>("TableView_list");
  ASSERT_NE(list, nullptr);
  int flags = 0;
  for (TableViewCell* cell : list->visibleCells()) {
    if (const Node* flag = cell->find("Sprite_flag"); flag && flag->isVisible()) ++flags;
  }
  EXPECT_GT(flags, 0);
}

// A tall figure would hide the star row above it: it shrinks to stand below the row, on its base.
TEST_F(CardInfoSceneTest, TheHerosFigureStandsClearOfItsStarRow) {
  grant("card 4");
  Node& scene = open(CARD_INFO_SCENE, CardInfoArgs{.id = 4, .list = {4}});
  const Node* figure = scene.find("Sprite_portrait");
  ASSERT_NE(figure, nullptr);
  ASSERT_GT(figure->worldBox().height, 0);
  EXPECT_LE(figure->worldBox().top(), scene.find("Sprite_star1")->worldBox().y + 0.5);
}

// The level's and the stars' figures stand over their bars in the outlined lettering of the game's gauges: plain grey
// figures washed out on the stars' bright gold fill.
TEST_F(CardInfoSceneTest, TheFiguresOverTheLevelAndStarBarsAreOutlined) {
  grant("card 4");
  Node& scene = open(CARD_INFO_SCENE, CardInfoArgs{.id = 4, .list = {4}});
  for (const std::string_view name : {"Text_exp", "Text_piece"}) {
    const auto* figures = scene.find<Text>(name);
    ASSERT_NE(figures, nullptr) << name;
    EXPECT_FALSE(figures->text().empty()) << name;
    EXPECT_GE(figures->style().outline, 2) << name;
  }
}

}  // namespace

}  // namespace tarvo
