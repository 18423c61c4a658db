// The deck editor's scene while its slots follow the deck.
#include "views/deck/deck_operation_scene.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/mode_deck.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/cards/deck_cell.h"
#include "ui/view_registry.h"
#include "views/deck/deck_views.h"
#include "views/rank_list/rank_card_cell.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class DeckOperationSceneTest : public test::PlayerTest {
 protected:
  DeckOperationSceneTest() {
    director().runScene(makeNode());
    viewRegistry().add<deck::DeckOperationScene>(DECK_OPERATION_SCENE);
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }
};

// A removed card leaves its slot as it slides away; a card of a later slot that changes meanwhile is redrawn from
// itself, not from a deck that is one shorter than the slots still shown.
TEST_F(DeckOperationSceneTest, ACardChangedWhileAnotherLeavesTheDeckIsRedrawnInItsSlot) {
  grant("deck 5 8 10");
  login();
  const std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(DECK_OPERATION_SCENE.path);
  scene->startWith(std::any{});
  pass(1);
  DeckProxy& decks = retrieveDeckProxy();
  const std::vector<CardPtr> shown = decks.getCurrDeckList();
  ASSERT_EQ(shown.size(), 3U);
  decks.removeCardFromCurrDeck(shown[1]);
  const CardPtr last = shown[2];
  last->star += 1;
  sendNotification(NOTI_CARD_STAR_UP, last);
  const auto* third = scene->find<rank_list::RankCardCell>("card_cell3");
  ASSERT_NE(third, nullptr) << "the removed card's slot has not been laid out again yet";
  pass(2);
  EXPECT_EQ(decks.getCurrDeckList().size(), 2U);
  EXPECT_NE(scene->find<rank_list::RankCardCell>("card_cell2"), nullptr);
}

// How the library draws a card: its backdrop and its frame.
struct Look {
  std::string backdrop;
  std::string frame;
  bool operator==(const Look&) const = default;
  friend void PrintTo(const Look& look, std::ostream* out) { *out << look.backdrop << " in " << look.frame; }
};

std::optional<Look> lookOf(Node& scene, int card_id) {
  std::optional<Look> look;
  scene.forEachNode([&](Node& node) {
    const auto* face = dynamic_cast<const DeckCell*>(&node);
    if (!face || !face->card() || face->card()->id != card_id) return;
    look = Look{face->find<Image>("Sprite_Icon_Bg")->imagePath(), face->find<Image>("Image_Frame")->imagePath()};
  });
  return look;
}

// A library card is drawn whole each time it is filled in: on another deck's tab, and after it has been raised, it
// keeps its own backdrop, not the plain one of the compact form.
TEST_F(DeckOperationSceneTest, ALibraryCardLooksTheSameOnEveryDeckAndAfterARaise) {
  grant("deck 1 5 8");
  login();
  const std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(DECK_OPERATION_SCENE.path);
  scene->startWith(std::any{});
  pass(2);
  const std::optional<Look> first = lookOf(*scene, 1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->backdrop.ends_with("_bg.png")) << first->backdrop;

  input().tap(scene->find("Panel_Tab2")->worldBox().center());
  pass(1);
  ASSERT_EQ(retrieveDeckProxy().currentDeckId(), 2);
  EXPECT_EQ(lookOf(*scene, 1), first);

  const CardPtr bram = retrieveDeckProxy().dataCardUnitByID(1);
  bram->level += 1;
  sendNotification(NOTI_CARD_LEVEL_UP, CardLevelUp{.unit = bram});
  pass(0.5);
  EXPECT_EQ(lookOf(*scene, 1), first);
}

// The arena's and the trial's decks take no sixth race and have no rules button; the arena wears its crest for a
// title. The other modes keep the editor as it is.
TEST_F(DeckOperationSceneTest, TheArenaAndTheTrialLeaveOutTheSixthRaceAndTheRules) {
  grant("deck 5 8 10");
  login();
  deck::registerModeDeckScenes(viewRegistry());
  struct Case {
    EDIT_DECK_MODE mode;
    const Route<ModeDeckArgs>& route;
    int decks;
    bool narrowed;
  };
  for (const Case& mode :
       {Case{EDIT_DECK_MODE::ARENA, ARENA_DECK_SCENE, 2, true}, Case{EDIT_DECK_MODE::TRIAL, TRIAL_DECK_SCENE, 1, true},
        Case{EDIT_DECK_MODE::COPIES, COPIES_DECK_SCENE, 1, false}}) {
    std::vector<DeckPtr> lent;
    for (int i = 0; i < mode.decks; ++i) lent.push_back(std::make_shared<ArenaDeckVO>());
    auto decks = std::make_shared<ModeDecks>(lent);
    const std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(mode.route.path);
    scene->startWith(std::any{ModeDeckArgs{.mode = mode.mode, .decks = decks}});
    pass(0.5);
    SCOPED_TRACE(static_cast<int>(mode.mode));
    EXPECT_EQ(scene->find("Panel_race7")->isVisible(), !mode.narrowed);
    EXPECT_EQ(scene->find("Button_tip")->isVisible(), !mode.narrowed);
    const bool crest = scene->find<Image>("Sprite_title")->imagePath() == "s_arena_4.png";
    EXPECT_EQ(crest, mode.mode == EDIT_DECK_MODE::ARENA);
    scene->close();
    pass(0.1);
  }
}

}  // namespace
}  // namespace tarvo
