// The defence line-up editor: a chosen hero goes to a line or swaps with one of it, a held one shows its details, a
// minus button sends one back, and leaving saves the castle's line-up.
#include <gmock/gmock.h>

#include "config/client_localize.h"

#include "base/event_pool.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "models/task/remind_proxy.h"
#include "proto/remind.pb.h"
#include "tests/support/models/player_fixture.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/hero_frame.h"
#include "views/map/challenge_views.h"
#include "views/map/defence_views.h"

namespace tarvo {
namespace {

class LineUpEditor : public test::PlayerTest {
 protected:
  LineUpEditor() {
    director().runScene(makeNode());
    grant("deck 1 2 3 4 5 6");
    grant("level 20");
    retrieveResInfoProxy().requestInfo();
    settle();
    args_ = retrieveResInfoProxy().homeArgs();
    editor_ = makeView<map::ResAdjustLayer>({});
    editor_->startWith(args_);
    director().advance(0.5);
  }

  // The card as the editor shows it, in the row or in a line.
  CardPtr card(int id) const {
    CardPtr shown;
    editor_->forEachNode([&](Node& node) {
      CardPtr unit;
      if (const auto* frame = dynamic_cast<HeroFrame*>(&node)) unit = frame->unit();
      if (const auto* face = dynamic_cast<DeckCell*>(&node)) unit = face->card();
      if (!shown && unit && unit->id == id) shown = unit;
    });
    return shown;
  }
  DeckCell* inLibrary(int id) const {
    DeckCell* found = nullptr;
    editor_->forEachNode([&](Node& node) {
      auto* face = dynamic_cast<DeckCell*>(&node);
      if (!found && face && face->card() && face->card()->id == id) found = face;
    });
    return found;
  }
  // A tap on the card in the row, as a finger gives it.
  void pick(int id) {
    DeckCell* face = inLibrary(id);
    ASSERT_TRUE(face) << "card " << id << " is in the row";
    input().tap(face->worldBox().center());
  }
  void hit(int id) { eventpool().fireEvent(EVENT_UI_HERO_HIT, card(id)); }
  void tap(std::string_view node) { input().tap(editor_->get(node).worldBox().center()); }
  // On the line's last slot, which is empty.
  void tapLine(int line) {
    const Rect box = editor_->get(fmt::format("Panel_herolist{}", line)).worldBox();
    input().tap({box.x + box.width - 30, box.y + box.height / 2});
  }
  std::string cost(int line) { return editor_->get<Text>(fmt::format("Text_cost{}", line)).text(); }
  // The frame showing the card in the given line.
  HeroFrame* frameIn(int line, int id) const {
    HeroFrame* found = nullptr;
    const Node& holder = editor_->get(fmt::format("Panel_herolist{}", line));
    editor_->forEachNode([&](Node& node) {
      auto* frame = dynamic_cast<HeroFrame*>(&node);
      if (!found && frame && frame->unit() && frame->unit()->id == id && node.isWithin(holder)) found = frame;
    });
    return found;
  }
  std::vector<int> litInLibrary() const {
    std::vector<int> lit;
    editor_->forEachNode([&](Node& node) {
      if (const auto* face = dynamic_cast<DeckCell*>(&node); face && face->isLit()) lit.push_back(face->card()->id);
    });
    return lit;
  }

  DefenceViewArgs args_;
  std::shared_ptr<map::ResAdjustLayer> editor_;
};

TEST_F(LineUpEditor, AChosenHeroGoesToALineOrSwapsInAndLeavingSaves) {
  ASSERT_TRUE(inLibrary(1) && inLibrary(2));
  const std::string empty = cost(1);
  std::vector<std::string> touched;
  eventpool().registerEvent(EVENT_TOUCHED, *editor_, [&](const std::string& name) { touched.push_back(name); });
  pick(1);
  EXPECT_THAT(touched, testing::Contains("Panel_Library")) << "the guide hears a hero chosen";
  tapLine(1);
  EXPECT_NE(cost(1), empty) << "hero 1 stands in line 1";
  EXPECT_FALSE(inLibrary(1)) << "and has left the row";

  pick(2);
  hit(1);  // with hero 2 chosen, a tap on hero 1 of the line swaps them
  EXPECT_TRUE(inLibrary(1)) << "hero 1 is back in the row";
  EXPECT_TRUE(frameIn(1, 2));
  tapLine(1);  // nothing is chosen any more: the tap does nothing
  tap("Button_complete");
  settle();
  const std::vector<int>& saved = retrieveResInfoProxy().getCardList();
  EXPECT_THAT(saved, testing::Contains(2));
  EXPECT_THAT(saved, testing::Not(testing::Contains(1)));
}

// A refused line says why and keeps the card chosen and lit: a locked line its level, a full one its cost. A tap on
// the chosen card lets it go, and the lines' frames stop waiting for it.
TEST_F(LineUpEditor, ARefusedLineKeepsTheChoiceWhichASecondTapLetsGo) {
  grant("level 7");
  editor_->removeFromParent();
  editor_ = makeView<map::ResAdjustLayer>({});
  editor_->startWith(retrieveResInfoProxy().homeArgs());
  director().advance(0.5);
  ASSERT_TRUE(editor_->get("Panel_mask4").isVisible());
  pick(1);
  floated.clear();
  tapLine(4);
  EXPECT_THAT(floated, testing::ElementsAre(tr("DECK_LEVEL_NOT_MATCH")));
  EXPECT_THAT(litInLibrary(), testing::ElementsAre(1));

  // Line 1 takes a cost of 10: heroes are placed until the next would pass it.
  const int cap = std::stoi(cost(1).substr(cost(1).find('/') + 1));
  int spent = 0;
  std::optional<int> over;
  for (int id = 2; id <= 6 && !over; ++id) {
    const int price = card(id)->baseProperty().power;
    if (spent + price > cap) {
      over = id;
      break;
    }
    pick(id);
    tapLine(1);
    spent += price;
  }
  ASSERT_TRUE(over) << "the heroes cost more than a line holds";
  pick(*over);
  floated.clear();
  tapLine(1);
  EXPECT_THAT(floated, testing::ElementsAre(tr("DEFENCE_COST_LIMIT", 1)));
  EXPECT_THAT(litInLibrary(), testing::ElementsAre(*over));

  HeroFrame* placed = frameIn(1, 2);
  ASSERT_TRUE(placed);
  pick(*over);
  EXPECT_THAT(litInLibrary(), testing::IsEmpty());
  director().advance(0.2);
  EXPECT_TRUE(placed->get("Button_minus").isVisible()) << "the frames no longer wait for a hero";
  const std::string now = cost(1);
  tapLine(1);
  EXPECT_EQ(cost(1), now) << "nothing is chosen";
}

// The mark on the deck button of the attack's dialog follows the library's new cards while the dialog is open.
TEST_F(LineUpEditor, TheLandDialogsDeckMarkFollowsTheNewCards) {
  auto land = makeView<map::ResLandLayer>({});
  land->startWith(args_);
  director().advance(0.5);
  EXPECT_FALSE(land->get("Sprite_deck_red").isVisible());
  pb::remind::RedTips tips;
  tips.add_newcards(2);
  retrieveRemindProxy().onLoginRedTipsData(tips);
  ASSERT_TRUE(retrieveDeckProxy().hasNewCard());
  sendNotification(NOTI_DECK_CARD_NEW_CHANGE);
  EXPECT_TRUE(land->get("Sprite_deck_red").isVisible());
}

TEST_F(LineUpEditor, AHeroHeldLongInTheLibraryShowsItsDetailsAndIsNotChosen) {
  const DeckCell* face = inLibrary(4);
  ASSERT_TRUE(face);
  const Vec2 at = face->worldBox().center();
  input().touch(TouchPhase::BEGAN, at);
  director().advance(0.6);
  input().touch(TouchPhase::ENDED, at);
  ASSERT_EQ(openedWith(CARD_DETAIL).size(), 1U);
  EXPECT_EQ(openedWith(CARD_DETAIL)[0].unit->id, 4);
  EXPECT_TRUE(openedWith(CARD_DETAIL)[0].hide_btn);
  const std::string empty = cost(1);
  tapLine(1);
  EXPECT_EQ(cost(1), empty) << "nothing was chosen";
}

TEST_F(LineUpEditor, TheChosenHeroStaysLitAndFliesToItsSlotWhichShowsItOnlyWhenItLands) {
  pick(1);
  director().advance(2);
  EXPECT_THAT(litInLibrary(), testing::ElementsAre(1)) << "lit for as long as it is chosen";
  pick(2);
  EXPECT_THAT(litInLibrary(), testing::ElementsAre(2));
  tapLine(1);
  EXPECT_THAT(litInLibrary(), testing::IsEmpty());
  HeroFrame* slot = frameIn(1, 2);
  ASSERT_TRUE(slot);
  EXPECT_TRUE(slot->get("Spr_Blank").isVisible()) << "blank while the hero is on its way";
  director().advance(1);
  EXPECT_FALSE(slot->get("Spr_Blank").isVisible());
  EXPECT_TRUE(slot->get("Node_main").isVisible());
}

// The row is filled again after each change: a hero left in the cell it stood in keeps its own backdrop, not the plain
// one of the compact card.
TEST_F(LineUpEditor, ARowFilledAgainKeepsEachHerosOwnBackdrop) {
  std::vector<std::pair<int, std::string>> shown;
  const auto backdrops = [&] {
    shown.clear();
    editor_->forEachNode([&](Node& node) {
      if (const auto* face = dynamic_cast<DeckCell*>(&node); face && face->card())
        shown.emplace_back(face->card()->id, face->find<Image>("Sprite_Icon_Bg")->imagePath());
    });
    return shown;
  };
  const std::vector<std::pair<int, std::string>> before = backdrops();
  ASSERT_GE(before.size(), 2U);
  pick(before.back().first);
  tapLine(1);
  director().advance(1);
  const std::vector<std::pair<int, std::string>> after = backdrops();
  ASSERT_GE(after.size(), before.size() - 1);
  for (std::size_t i = 0; i + 1 < before.size(); ++i) {
    EXPECT_EQ(after[i], before[i]);
    EXPECT_TRUE(after[i].second.ends_with("_bg.png")) << after[i].second;
  }
}

TEST_F(LineUpEditor, ASentBackHeroLeavesItsSlotWhenTheSmokeHidesIt) {
  pick(3);
  tapLine(1);
  director().advance(1);
  const std::string placed = cost(1);
  eventpool().fireEvent(EVENT_UI_HERO_MINUS, card(3));
  EXPECT_NE(cost(1), placed) << "the cost counts at once";
  EXPECT_TRUE(frameIn(1, 3)) << "still drawn until the effect's vanish frame";
  EXPECT_TRUE(inLibrary(3)) << "back in the row at once";
  director().advance(1);
  EXPECT_FALSE(frameIn(1, 3));
}

TEST_F(LineUpEditor, AMinusButtonSendsAHeroBackAndAnEmptyBackStillSaves) {
  const std::string empty = cost(1);
  pick(3);
  tapLine(1);
  ASSERT_NE(cost(1), empty);
  eventpool().fireEvent(EVENT_UI_HERO_MINUS, card(3));
  tap("Button_back");
  settle();
  EXPECT_EQ(cost(1), empty);
  EXPECT_THAT(retrieveResInfoProxy().getCardList(), testing::Each(0)) << "saved, with line 1 empty again";
}

// Opened from a defence event, the castle's screens know nothing of its lord: leaving the editor keeps the lord.
TEST_F(LineUpEditor, AnEditorGivenNoLordLeavesTheCastlesLordAlone) {
  grant("level 13");
  grant("deck 516");
  retrieveResInfoProxy().save(std::vector<int>(DEFENCE_SLOTS, 0), 516);
  settle();
  ASSERT_EQ(retrieveResInfoProxy().getLairdID(), 516);
  editor_->removeFromParent();
  editor_ = makeView<map::ResAdjustLayer>({});
  editor_->startWith(retrieveResInfoProxy().homeArgs(false));
  director().advance(0.5);
  pick(1);
  tapLine(1);
  tap("Button_complete");
  settle();
  EXPECT_THAT(retrieveResInfoProxy().getCardList(), testing::Contains(1));
  EXPECT_EQ(retrieveResInfoProxy().getLairdID(), 516);
}

// The preview at level 7: the two locked lines in stone with a padlock in each place and their names outlined in grey;
// a hero of an open line wears its quality's corner, and a save that leaves it in place keeps its cell.
TEST_F(LineUpEditor, ThePreviewLocksItsLinesInStoneAndMarksEachHerosQuality) {
  pick(1);
  tapLine(1);
  tap("Button_complete");
  settle();
  grant("level 7");
  auto preview = makeView<map::ResAdjustPreviewLayer>({});
  preview->startWith(retrieveResInfoProxy().homeArgs());
  director().advance(0.5);
  for (int line = 1; line <= 4; ++line) {
    const bool locked = line >= 3;
    SCOPED_TRACE(line);
    EXPECT_EQ(preview->get<Image>(fmt::format("Image_line{}", line)).imagePath(),
              locked ? "#s_defence_7.png" : "#s_defence_6.png");
    EXPECT_EQ(preview->get<Image>(fmt::format("Sprite_grid{}_4", line)).imagePath(),
              locked ? "#s_defence_5.png" : "#s_defence_4.png");
    const TextStyle& name = preview->get<Text>(fmt::format("Text_linename_{}", line)).style();
    EXPECT_EQ(locked, name.outline == 2 && name.outline_color == (Color{126, 126, 126}));
  }
  const auto cellIn = [&](std::string_view slot) -> map::ResAdjustPreviewCell* {
    const NodePtr& first = preview->get(slot).children().empty() ? nullptr : preview->get(slot).children().front();
    return dynamic_cast<map::ResAdjustPreviewCell*>(first.get());
  };
  map::ResAdjustPreviewCell* hero = cellIn("Sprite_grid1_1");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->get<Image>("Image_triangle").imagePath(),
            fmt::format("#s_defence_triangle{}.png", std::max(card(1)->quality(), 1)));
  EXPECT_FALSE(cellIn("Sprite_grid1_2")) << "an empty place holds nothing";
  sendNotification(NOTI_BIG_MAP_DEFENCE_CHANGED, retrieveResInfoProxy().homeArgs());
  EXPECT_EQ(cellIn("Sprite_grid1_1"), hero);
}

// A defence event lists the open lines of the home defence, one cell each, and follows the saves made above it.
TEST_F(LineUpEditor, ADefenceEventListsTheOpenHomeLinesAndFollowsTheirSaves) {
  const auto lineCells = [](map::DefenceInfoLayer& dialog) {
    std::vector<std::string> titles;
    dialog.forEachNode([&](Node& node) {
      if (auto* cell = dynamic_cast<map::DefenceLineCell*>(&node))
        titles.push_back(cell->get<Text>("Text_Title").text());
    });
    return titles;
  };
  const ChallengeInfoArgs event{.challenge_id = 7101};
  for (const int level : {7, 8}) {
    grant(fmt::format("level {}", level));
    auto dialog = makeView<map::DefenceInfoLayer>({});
    dialog->startWith(event);
    director().advance(0.5);
    EXPECT_EQ(std::ssize(lineCells(*dialog)), level == 7 ? 2 : 3) << "at level " << level;
    dialog->removeFromParent();
  }
  auto dialog = makeView<map::DefenceInfoLayer>({});
  dialog->startWith(event);
  director().advance(0.5);
  EXPECT_THAT(lineCells(*dialog).front(), testing::EndsWith("1"));
  const auto heroIn = [&](int id) {
    bool found = false;
    dialog->forEachNode([&](Node& node) {
      const auto* frame = dynamic_cast<HeroFrame*>(&node);
      found =
          found || (frame && frame->unit() && frame->unit()->id == id && node.isWithin(dialog->get("Panel_MyDefence")));
    });
    return found;
  };
  EXPECT_FALSE(heroIn(1));
  std::vector<int> cards(16, 0);
  cards[0] = 1;
  retrieveResInfoProxy().save(cards, 0);  // as the editor above it saves
  settle();
  EXPECT_TRUE(heroIn(1)) << "the save redraws the event's lines";
}

}  // namespace
}  // namespace tarvo
