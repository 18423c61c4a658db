/*
 * Puts the widgets of the fight screen into a test scene, moves the clock by hand and checks where
 * nodes stand, what they show and when. Hand cards are DeckCell nodes, filled from UnitData where
 * a test needs a real card, and ArcListView lays them out in a fan that settles while
 * director().advance() runs. Tests of skill buttons and the drag arrow add a TestBattle, whose
 * units and skills the widgets read. Many expectations hold only after a given stretch of time, so
 * a change to a widget's timing can fail a test that seems to be about layout.
 */
#include "battle/skill/skill.h"
#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/treasure_info_config.h"
#include "engine/picture.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "models/fight/routes.h"
#include "models/screens/notice_proxies.h"
#include "tests/support/battle/test_battle.h"
#include "tests/support/engine/gestures.h"
#include "tests/support/engine/stage.h"
#include "ui/dialogs/tips.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"
#include "views/fight/fight_layers.h"
#include "views/fight/hud/arc_list_view.h"
#include "views/fight/hud/card_hand.h"
#include "views/fight/hud/deploy_marks.h"
#include "views/fight/hud/qte_views.h"
#include "views/fight/hud/seq_card_view.h"
#include "views/fight/hud/status_widgets.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

class HudTest : public test::StageTest {
 protected:
  static CardPtr card(int id = 1) { return UnitData::initializeByLevel(configReader(), id); }

  // The cells carry no unit, which is enough for tests of position, scale and state. A test that
  // reads a card's words or size calls updateViewByUnit on them first.
  static std::vector<ArcListView::CellPtr> cells(int count) {
    std::vector<ArcListView::CellPtr> made(count);
    for (auto& cell : made) cell = makeNode<DeckCell>();
    return made;
  }

  // A child counts as a card when it has a Panel_Touch somewhere below it, so other nodes that the
  // sequence may hold do not disturb the number.
  static long shownCards(const Node& sequence) {
    return std::ranges::count_if(sequence.children(), [](const NodePtr& node) { return node->find("Panel_Touch"); });
  }
};

TEST_F(HudTest, TheArcTakesItsSizeAndKeepsADroppedCardRaised) {
  auto& arc = scene().add<ArcListView>(ArcListView::Shape{.size = 4});
  const auto hand = cells(5);
  // Five cells go into a fan of four: insertItems stops at the size, and hand[4] stays free to be
  // gained further down.
  arc.insertItems(hand);
  director().advance(4);
  ASSERT_EQ(arc.getCount(), 4);
  EXPECT_LT(distance(hand[0]->position(), {-211.0, -18.7}), 0.1);
  EXPECT_LT(distance(hand[3]->position(), {70.6, -2.1}), 0.1);

  // The card is lifted and dropped with no time between, then its three neighbours leave. What is
  // left is a hand of one, which must settle at (0, 25).
  arc.selectItem(*hand[0]);
  arc.unselectItem(*hand[0]);
  for (const int index : {1, 2, 3}) arc.removeItem(*hand[index]);
  director().advance(2);
  EXPECT_LT(distance(hand[0]->position(), {0, 25}), 0.1);

  // The size limits insertItems but neither what the hand already holds nor gainItem: with a size
  // of 0, hand[0] stays and hand[4] still joins it, which makes two.
  arc.setSize(0);
  arc.gainItem(hand[4], 0);
  director().advance(2);
  EXPECT_EQ(arc.getCount(), 2);
  EXPECT_FALSE(arc.isMoving(*hand[4]));
  EXPECT_DOUBLE_EQ(hand[4]->scale(), ArcListView::ITEM_SCALE);
}

TEST_F(HudTest, AHandCardIsTouchedWithinItsFrame) {
  const auto cell = makeNode<DeckCell>();
  cell->updateViewByUnit(card());
  // The compact form is touched over 355 points of height and the full one over 385; the width
  // stays 298. Both are tried on one cell, so the second pass also proves that hideDown undoes the
  // compact size.
  for (const auto& [compact, touch] : {std::pair{true, Size{298, 355}}, {false, Size{298, 385}}}) {
    cell->hideDown(compact);
    EXPECT_EQ(cell->get("Panel_Touch").size(), touch) << compact;
  }
}

TEST_F(HudTest, ASpellsArtStandsLowerAndTheTrainButtonNeverShows) {
  const auto cell = makeNode<DeckCell>();
  const auto& train = cell->get<Button>("Button_Train");
  EXPECT_FALSE(train.isVisible() || train.isTouchEnabled());
  // Being trainable switches the button's touch on and leaves it hidden, so the two flags are
  // checked apart.
  cell->setTrainAble(true);
  EXPECT_FALSE(train.isVisible());
  EXPECT_TRUE(train.isTouchEnabled());

  // The first row of the magic table supplies a spell without tying the test to an id. The
  // assertion after it stops the test if that card is not magic, since the lowered position would
  // then mean nothing.
  cell->updateViewByUnit(card(configReader().rows(MAGIC_DATA_CONFIG).front().magic_id));
  ASSERT_TRUE(cell->card()->isMagic());
  EXPECT_EQ(cell->get("Node_icon").children().front()->position(), (Vec2{0, -75}));
}

// A face cuts its skill's name and words at a hundred characters and ends them in " ...": every card's words are
// written to end before that, so no preview of a card, the player's or a rival's, breaks off inside a word.
TEST_F(HudTest, EveryCardsFaceTellsItsSkillWhole) {
  std::vector<int> cards;
  for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) cards.push_back(hero.hero_id);
  for (const MagicDataRow& magic : configReader().rows(MAGIC_DATA_CONFIG)) cards.push_back(magic.magic_id);
  const auto cell = makeNode<DeckCell>();
  int told = 0;
  for (const int id : cards) {
    cell->updateViewByUnit(card(id));
    const Text& skill = cell->get<Text>("Text_Skill");
    // A card without a visible skill text has nothing to cut and is passed over. The count of told
    // cards at the end keeps the test from passing when the text is hidden on nearly all of them.
    if (!skill.isVisible()) continue;
    ASSERT_TRUE(skill.richText()) << id;
    EXPECT_FALSE(skill.richText()->plainText().ends_with("...")) << cell->card()->info->name;
    ++told;
  }
  EXPECT_GT(told, 80);
}

TEST_F(HudTest, TheUnitDetailShowsEachValueAsItIs) {
  registerLayers(viewRegistry());
  const CardPtr unit = card();
  // One value with a fraction and one without: 12.5 must keep its decimal, and 1830 must gain
  // none.
  unit->editBaseProperty().crit_chance = 12.5;
  unit->editBaseProperty().hp = 1830;
  openView(UNIT_DETAIL_LAYER, {unit});
  auto* layer = scene().find<ViewBase>(UNIT_DETAIL_LAYER.path);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->get<Text>("Text_Crit").text(), "12.5");
  EXPECT_EQ(layer->get<Text>("Text_Hp").text(), "1830");
}

// The two flags of the versus banner run out over the window's sides at every shape of window, a short wide one too,
// where they stopped short of its edges and showed the scene between.
TEST_F(HudTest, TheVersusFlagsReachTheWindowsSides) {
  registerLayers(viewRegistry());
  director().setDesignResolution(DESIGN_RESOLUTION, fitPolicyFor);
  for (const Size frame : {Size{960, 640}, Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}, Size{2160, 720}}) {
    director().setFrameSize(frame);
    openView(FIGHT_BEGAN_LAYER, sampleFight(MODE_ARENA));
    auto* layer = scene().find<ViewBase>(FIGHT_BEGAN_LAYER.path);
    ASSERT_TRUE(layer);
    director().advance(1);  // the flags have come in
    // The visible size follows from the frame and the fit policy, so it is read again after each
    // setFrameSize. The flags' world boxes are compared with it, not with the frame's own pixels.
    const Size window = director().visibleSize();
    const std::string shape = fmt::format("{}x{}", frame.width, frame.height);
    EXPECT_LE(layer->get("Panel_side_1").worldBox().x, 0) << shape;
    EXPECT_GE(layer->get("Panel_side_2").worldBox().right(), window.width) << shape;
    // The layer is looked up by its path, so this one has to go before the next shape opens
    // another under the same path.
    layer->removeFromParent();
  }
}

// A message that comes as the battle begins, as an endless battle's first wave, rises clear of the versus flags, where
// it rose from the battlefield's middle across the rival's name.
TEST_F(HudTest, AMessageRisesClearOfTheVersusFlags) {
  registerLayers(viewRegistry());
  registerTipViews(viewRegistry());
  director().setDesignResolution(DESIGN_RESOLUTION, fitPolicyFor);
  for (const Size frame : {Size{960, 640}, Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}}) {
    director().setFrameSize(frame);
    const Size window = director().visibleSize();
    Node& battlefield_place = scene().add<Node>();  // where the battle's own messages rise from
    battlefield_place.setName("Node_Tips");
    battlefield_place.setPosition({window.width / 2, window.height * 0.46});
    openView(FIGHT_BEGAN_LAYER, sampleFight(MODE_ARENA));
    auto* banner = scene().find<ViewBase>(FIGHT_BEGAN_LAYER.path);
    ASSERT_TRUE(banner);
    director().advance(0.3);
    openView(COM_TIPS_LAYER, std::string("Your first attempt: the horde comes at you from wave 1."));
    // The message is taken from the scene's last child, the one added latest, so nothing else may
    // be added to the scene between openView and this line.
    const Node* tips = scene().children().back()->find("Panel_tips");
    ASSERT_TRUE(tips);
    const std::string shape = fmt::format("{}x{}", frame.width, frame.height);
    // The clock moves a tenth of a second at the end of each pass, so the first check falls on the
    // moment the message opens. Both the flags and the window's top edge are tested at each step,
    // because a message that clears the flags by rising too far would leave the window.
    for (double shown = 0; shown < 1.2; shown += 0.1) {  // while the flags stand in the middle
      for (const char* side : {"Panel_side_1", "Panel_side_2"})
        EXPECT_FALSE(tips->worldBox().intersects(banner->get(side).worldBox())) << shape << " " << side << " " << shown;
      EXPECT_LE(tips->worldBox().top(), window.height) << shape;
      director().advance(0.1);
    }
    director().advance(3);
    battlefield_place.removeFromParent();
  }
}

TEST_F(HudTest, ALiftedCardShowsLargeAboveTheHand) {
  auto& arc = scene().add<ArcListView>(ArcListView::Shape{.size = 4});
  const auto hand = cells(3);
  arc.insertItems(hand);
  director().advance(4);
  arc.selectItem(*hand[1]);
  director().advance(1);
  EXPECT_LT(distance(hand[1]->position(), {100, 350}), 0.1);
  EXPECT_DOUBLE_EQ(hand[1]->scale(), 0.9);
}

// Gained cards beyond the hand's size close the fan up instead of spreading it wider.
TEST_F(HudTest, AHandFullerThanItsSizeKeepsTheWidthOfAFullOne) {
  auto& arc = scene().add<ArcListView>(ArcListView::Shape{.size = 4});
  const auto hand = cells(7);
  arc.insertItems({hand.begin(), hand.begin() + 4});
  director().advance(4);
  // Four cards fill the hand and three more are gained on top of it, seven in a hand of four.
  for (std::size_t index = 4; index < hand.size(); ++index) arc.gainItem(hand[index], 0);
  ASSERT_EQ(hand[6]->position(), (Vec2{100, 200})) << "it appears above the hand";
  EXPECT_DOUBLE_EQ(hand[6]->scale(), 1);
  director().advance(4);
  // The first and last cards end where those of a full hand of four do, at x -211.0 and 70.6. The
  // same 281.6 points now hold six gaps instead of three, about 47 points each on average instead
  // of 94.
  EXPECT_LT(distance(hand[0]->position(), {-211.0, -18.7}), 0.1);
  EXPECT_LT(distance(hand[6]->position(), {70.6, -2.1}), 0.1);
}

TEST_F(HudTest, ALongNameShowsWhollyLeftOfTheNextCardInTheFan) {
  auto& arc = scene().add<ArcListView>(ArcListView::Shape{.size = 3});
  const auto hand = cells(3);
  for (const auto& cell : hand) {
    cell->updateViewByUnit(card(15));  // "Morrow, the Pale King"
    cell->setNameRoom(CardHand::NAME_ROOM);
    cell->hideDown(true);
  }
  arc.insertItems(hand);
  director().advance(4);
  // Each card is measured against its right neighbour, so the last has no check. Writing the bound
  // as index + 1 < size avoids subtracting from an unsigned size.
  for (size_t index = 0; index + 1 < hand.size(); ++index) {
    const Rect name = hand[index]->get("shrinkText_Card_Name").worldBox();
    const Rect next_frame = hand[index + 1]->get("Image_Frame").worldBox();
    // The name may run over the first tenth of the next card's frame: with a frame 200 wide that
    // starts at x 300, it has to end before 320.
    EXPECT_LT(name.right(), next_frame.x + 0.1 * next_frame.width) << index;
  }
}

TEST_F(HudTest, DrawnCardsPopUpOneAfterAnotherAndKeepTheirRecordInTheCell) {
  int popups = 0;
  Owner owner;
  auto& arc = scene().add<ArcListView>(ArcListView::Shape{.size = 4}, Callback<>{owner, [&popups] { ++popups; }});
  const auto hand = cells(3);
  arc.insertItems(hand);
  using State = ArcListView::ITEM_STATE;
  EXPECT_EQ(ArcListView::arcInfoOf(*hand[2])->state, State::NEW);
  double now = 0;
  // The times stand on either side of each popup, which puts them near 0.3, 0.8 and 1.3 seconds,
  // half a second apart. They count from the insertion, and std::exchange turns them into steps:
  // going from 0.25 to 0.35 advances the clock by 0.1.
  for (const auto& [at, shown] : {std::pair{0.25, 0}, {0.35, 1}, {0.75, 1}, {0.85, 2}, {1.25, 2}, {1.35, 3}}) {
    director().advance(at - std::exchange(now, at));
    EXPECT_EQ(popups, shown) << at;
  }
  director().advance(2);
  // Each cell carries its own layout record, read through arcInfoOf. Once the fan is at rest, the
  // record must agree with the node: normal state, no action under way, and the position it was
  // sent to.
  const ArcListView::ArcInfo& last = *ArcListView::arcInfoOf(*hand[2]);
  EXPECT_EQ(last.state, State::NORMAL);
  EXPECT_FALSE(last.action_doing);
  EXPECT_EQ(hand[2]->position(), last.new_position);
  EXPECT_DOUBLE_EQ(last.radians_end, -ArcListView::ITEM_RADIANS * 0.5);
}

TEST_F(HudTest, ACardShowsItsCostAndWhetherItCanBePlayed) {
  struct Case {
    int id, cost, power;
    bool people_full, lit;
    std::string shown;
  };
  // Power equal to the cost is enough (2 of 2), and one short is not (2 of 3). A cost of -1 is
  // shown as 0, and card 1 stays dark there because the field is full, while card 1001 is lit on a
  // full field.
  for (const Case& each : {Case{1, 2, 2, false, true, "2"}, Case{1, 3, 2, false, false, "3"},
                           Case{1, -1, 0, true, false, "0"}, Case{1001, 2, 9, true, true, "2"}}) {
    auto& cell = scene().add<DeckCell>();
    cell.updateViewByUnit(card(each.id));
    // The cost in force during the battle is set straight on the card, and updateState has to run
    // after it for the text and the light to follow.
    cell.card()->variables.power_realtime = each.cost;
    cell.updateState(each.power, each.people_full);
    EXPECT_EQ(cell.isLit(), each.lit) << each.id << " at " << each.cost;
    EXPECT_EQ(cell.get<Text>("Text_Cost").text(), each.shown);
  }
}

TEST_F(HudTest, ACardWithNoSkillToTellKeepsNoEmptyBoxUnderItsName) {
  const CardPtr plain = card();
  // Cutting the list to its first skill leaves the face with nothing to tell, so the box is 70
  // high instead of 165.
  plain->skills.skill_list.resize(1);  // no ultimate
  for (const auto& [shown, height] : {std::pair{card(), 165.0}, {plain, 70.0}}) {
    auto& cell = scene().add<DeckCell>();
    cell.updateViewByUnit(shown);
    EXPECT_EQ(cell.get("Image_InfoBg").height(), height);
    cell.hideDown(true);
    EXPECT_EQ(cell.get("Image_InfoBg").height(), 70);
    // Leaving the compact form has to bring back the height that fits this card, 165 or 70, and
    // not one fixed height for both.
    cell.hideDown(false);
    EXPECT_EQ(cell.get("Image_InfoBg").height(), height);
  }
}

TEST_F(HudTest, TheOpenersFixedArrowKeepsItsLengthOnTheScreenAndIsShortPointingBack) {
  const std::string figure = HudTest::card()->info->puppet;
  test::TestBattle battle;
  const int sweep = battle.defineSkill({}, {.target_max_range = 500, .indicator_type = INDICATOR_TWO_DIR});
  const auto card = std::make_shared<UnitData>(
      battle.makeCard({.skills = {sweep}, .adjust = [&figure](UnitInfoRow& row) { row.puppet = figure; }}));
  // The enemy stands on the negative side of the point where the ghost is put, which makes the
  // arrow point back.
  battle.addUnit(CAMP_ENEMY, {-100, 0});
  // With the rule on, the arrow is 200 / 0.8 = 250 long in its own units, and drawn at the scale
  // of 0.8 given to aim() it measures 200 on the screen. With the rule off it is 800 long.
  for (const auto& [opener, length] : {std::pair{false, 800.0}, {true, 200 / 0.8}}) {
    auto& ghost = scene().add<DragGhost>(card, HandRules{.fixed_arrow_on_screen = opener});
    ghost.setPosition(battle.at({}));
    ghost.aim(BattleView(battle.engine()), 0.8);
    const Node* arrow = ghost.find("Image_Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_DOUBLE_EQ(arrow->height(), length) << opener;
  }
}

TEST_F(HudTest, AWaitingUltimateTakesTheFreedButton) {
  test::TestBattle battle;
  auto& column = scene().add<QteView>();
  // The pointers are kept while more units are added, so the test relies on the battle leaving its
  // units where they are in memory.
  std::vector<BattleUnit*> heroes;
  for (const int id : {2, 3, 4, 5}) {
    heroes.push_back(&battle.addUnit(CAMP_PLAYER, {0, 0}, *UnitData::initializeByLevel(battle.config, id)));
    column.addQteData(*heroes.back());
  }
  // Three heroes hold buttons 0 to 2 and the fourth waits. Freeing button 1 gives it to heroes[3];
  // freeing button 0 afterwards leaves it empty, since no one waits any more, and the other two do
  // not slide up.
  column.removeQteData(*heroes[1]);
  column.removeQteData(*heroes[0]);
  EXPECT_EQ(column.unitAt(0), nullptr);
  EXPECT_EQ(column.unitAt(1), heroes[3]);
  EXPECT_EQ(column.unitAt(2), heroes[2]);
  // A hero whose button was removed is refused with false.
  EXPECT_FALSE(column.disableQte(*heroes[0]));
}

TEST_F(HudTest, EnemyCardsAreRevealedOneAtATimeAndStepBackThroughTheirSlots) {
  auto& sequence = scene().add<SeqCardView>();
  for (int played = 0; played < 3; ++played) sequence.addUnit(card());
  // Later children are drawn in front, so place 0 is the last card in the list and place 1 the one
  // behind it. If too few cards are shown, the unsigned subtraction wraps to a huge index and at()
  // throws instead of reading past the end.
  const auto slotFromFront = [&](size_t place) {
    std::vector<const Node*> cards;
    for (const NodePtr& node : sequence.children()) {
      if (node->find("Panel_Touch")) cards.push_back(node.get());
    }
    const Node& card = *cards.at(cards.size() - 1 - place);
    return std::pair{card.scale(), card.position()};
  };
  double now = 0;
  // The three cards are added at once but appear apart: the second between 2.2 and 2.7 seconds,
  // the third by 5.1. The first has gone by 5.6, and by 10.5 the sequence is empty.
  for (const auto& [time, count] : {std::pair{2.2, 1}, {2.7, 2}, {5.1, 3}, {5.6, 2}, {6.0, 2}, {10.5, 0}}) {
    director().advance(time - std::exchange(now, time));
    EXPECT_EQ(shownCards(sequence), count) << "at " << time;
    // Two cards are left at this time and both are at rest, so their slots can be compared
    // exactly: the front one at 0.6 in the origin, the one behind at 0.48 and shifted by (110,
    // 40).
    if (time == 6.0) {
      EXPECT_EQ(slotFromFront(0), (std::pair{0.6, Vec2{0, 0}}));
      EXPECT_EQ(slotFromFront(1), (std::pair{0.48, Vec2{110, 40}}));
    }
  }
}

// A tap fades every card shown; one played while a card tapped early still fades waits for the enemy's next.
TEST_F(HudTest, ATappedEnemyCardHoldsBackTheNextUntilAnotherIsPlayed) {
  auto& sequence = scene().add<SeqCardView>();
  // The sequence is moved to the middle of the window so that the tap lands on a card that is on
  // the screen.
  sequence.setPosition(director().visibleSize().center());
  sequence.addUnit(card());
  director().advance(1);
  input().tap(sequence.find("Panel_Touch")->worldBox().center());
  // The second card comes right after the tap, while the first still fades. A second later none is
  // shown, and it takes the third call to addUnit to bring one out.
  sequence.addUnit(card(2));
  director().advance(1);
  EXPECT_EQ(shownCards(sequence), 0);
  sequence.addUnit(card(3));
  director().advance(0.1);
  ASSERT_EQ(shownCards(sequence), 1);
}

// The button counts down a cool-down of its own, the skill's and its clips' but for a "none" action; a tap before the
// skill's own has run out shows the skill's refusal.
TEST_F(HudTest, ALordButtonCountsDownAndShowsARefusalAboveItself) {
  test::TestBattle battle;
  // The skill's 11000 alone would read 11. The clip of "#skill2" brings the button's count to 12,
  // and the two "none" entries add nothing.
  const int rally = battle.defineSkill({.cd = 11000, .trigger_type = SKL_TRIGGER_CD_QTE},
                                       {.actions = {"#skill2", "none", "none"}, .skill_icon = "lord_edric"});
  const BattleUnit& lord = battle.addUnit(CAMP_PLAYER, {0, 0}, {.type = UNIT_TYPE_BASE, .skills = {rally}});
  battle.addUnit(CAMP_ENEMY, {80, 0});
  auto& button = scene().add<LordQteView>();
  button.setPosition(director().visibleSize().center());
  button.addQteData(*skillOf(lord.ultimate()));
  Node& content = button.get("Panel_Content");
  input().tap(content.worldBox().center());
  // No bubble means that the first tap was accepted. The second comes 1.5 seconds later, well
  // inside the skill's own cool-down, and brings up the refusal.
  ASSERT_EQ(content.find("Bubble"), nullptr);
  EXPECT_EQ(button.get<Text>("Text_CD").text(), "12");
  director().advance(1.5);
  EXPECT_EQ(button.get<Text>("Text_CD").text(), "11");
  input().tap(content.worldBox().center());
  const Node* bubble = content.find("Bubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_THAT(bubble->position(), test::IsAt(90, 95));
}

// The badge names where the lord's skill comes from: a unit by its small portrait, a treasure by its own small badge.
TEST_F(HudTest, ALordButtonsBadgeShowsTheSkillsSource) {
  test::TestBattle battle;
  const auto* treasure = configReader().read(TREASURE_INFO_CONFIG, 1101);
  ASSERT_NE(treasure, nullptr);
  const std::string treasure_badge = "s_fight_" + treasure->res_name + ".png";
  struct Case {
    std::string skill_from;
    bool shown;
    std::string picture;  // empty: no picture
  };
  // The first number of skill_from tells the kind of source and the second its id. Kind 2 with the
  // treasure 1101 gives a picture; an id without one, or another kind, leaves the badge visible
  // but bare; an empty text hides the badge.
  for (const auto& [skill_from, shown, picture] : {Case{"2_1101", true, treasure_badge}, Case{"2_9999", true, ""},
                                                   Case{"3_1101", true, ""}, Case{"", false, ""}}) {
    const int rally = battle.defineSkill({.cd = 1000, .trigger_type = SKL_TRIGGER_CD_QTE},
                                         {.skill_icon = "lord_edric", .skill_from = skill_from});
    const BattleUnit& lord = battle.addUnit(CAMP_PLAYER, {0, 0}, {.type = UNIT_TYPE_BASE, .skills = {rally}});
    auto& button = scene().add<LordQteView>();
    button.addQteData(*skillOf(lord.ultimate()));
    const Node& badge = button.get("Spr_FlagBg");
    EXPECT_EQ(badge.isVisible(), shown) << skill_from;
    const Node* clip = badge.find(std::string(QteView::QTE_ICON_NAME));
    // The clip has to be there exactly when a picture is expected, so a picture too many fails
    // just as a missing one does.
    ASSERT_EQ(clip != nullptr, !picture.empty()) << skill_from;
    if (!clip) continue;
    ASSERT_EQ(clip->children().size(), 1);
    const auto* sprite = dynamic_cast<const Sprite*>(clip->children().front().get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picturePath(), picture);
    EXPECT_TRUE(pictures().has(picture)) << "the art has the badge";
    // The badge fills its 34-point holder, centred at (17, 17), at its own size.
    EXPECT_EQ(badge.size(), (Size{34, 34}));
    EXPECT_THAT(clip->position(), test::IsAt(17, 17));
    EXPECT_EQ(sprite->size(), (Size{34, 34}));
    EXPECT_DOUBLE_EQ(sprite->scale(), 1.0);
  }
}

TEST_F(HudTest, ASecondKillBannerCutsTheFirstShort) {
  auto& banner = scene().add<KillInfo>();
  // The view outlives the card it is read from, so it depends on the info row living on in the
  // config.
  const std::string_view icon = card()->info->icon_res;
  // Both banners are shown before any time passes. The picture at 1.2 seconds must already be that
  // of the second, and nine kills use the one that ends in 6.
  for (const int kills : {2, 9}) banner.show({CAMP_PLAYER, icon, icon, kills}, CAMP_PLAYER);
  director().advance(1.2);
  EXPECT_EQ(banner.get<Image>("Sprite_Desc").imagePath(), "s_fight_kill_6.png");
  // The banner is still up at 5.7 seconds and gone at 6.2, so the first call adds no showing of
  // its own after or before the second.
  director().advance(4.5);
  EXPECT_TRUE(banner.isVisible());
  director().advance(0.5);
  EXPECT_FALSE(banner.isVisible());
}

TEST_F(HudTest, ALineIsBrokenThroughOnce) {
  auto& lines = scene().add<DefenceLineInfo>(WaveInfo{.count = 2, .delay = 20});
  lines.setNext();
  // The second call for the same line must not add another mark to Node_pass1.
  lines.setPass();
  lines.setPass();
  EXPECT_EQ(lines.get("Node_pass1").children().size(), 1);
  EXPECT_TRUE(lines.get("Sprite_Lock3").isVisible());
  EXPECT_TRUE(lines.get("Text_Info").isVisible());
  // With two lines, the information text outlasts the first setNext and goes with the second.
  lines.setNext();
  EXPECT_FALSE(lines.get("Text_Info").isVisible());
}

TEST_F(HudTest, TheNextLineLeavesTheLastAsItWasAndALockedNameStandsBesideItsLock) {
  auto& lines = scene().add<DefenceLineInfo>(WaveInfo{.count = 3, .delay = 20});
  for (const char* line : {"Image_Line2", "Image_Line3"}) lines.get<Image>(line).setImage("s_fight_defence_info_2.png");
  lines.setNext();
  EXPECT_EQ(lines.get<Image>("Image_Line1").imagePath(), "s_fight_defence_info_2.png");
  EXPECT_EQ(lines.get<Image>("Image_Line2").imagePath(), "s_fight_defence_info_1.png");
  EXPECT_EQ(lines.get<Image>("Image_Line3").imagePath(), "s_fight_defence_info_2.png") << "as it was";

  // The name's place is taken as a share of its parent's width, so 0.5 is the middle and 0.6 a
  // little to the right of it, where the lock leaves room.
  const auto share = [&lines](int line) {
    const Node& name = lines.get(fmt::format("Text_LineName{}", line));
    return name.position().x / name.parent()->size().width;
  };
  EXPECT_DOUBLE_EQ(share(3), 0.5);
  EXPECT_DOUBLE_EQ(share(4), 0.6);
}

TEST_F(HudTest, TheSmallWidgetsFindTheirNodes) {
  test::TestBattle battle;
  scene().add<AutoFightComponentLayer>(battle.engine()).setAutoFightEnabled(true);
  // The switch on the layer has to reach the engine itself and not stop at the widget.
  EXPECT_TRUE(battle.engine().autoFightEnabled());
  auto& label = scene().add<MoveableUnitInfo>();
  label.setData(7, 3, false);
  EXPECT_EQ(label.get<Text>("Text_Level").text(), "Lv.7");
}

}  // namespace
}  // namespace tarvo::fight
