#include "base/log.h"
#include "base/resources.h"
#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/battle_view.h"
#include "battle/match/player_input.h"
#include "battle/match/state_hash.h"
#include "battle/record/operation_sender.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/unit_registry.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/level_story_config.h"
#include "engine/input.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight_extras.h"
#include "models/fight/fight_settings.h"
#include "models/fight/solo_proxy.h"
#include "models/loading/routes.h"
#include "tests/support/battle/test_battle.h"
#include "tests/support/engine/stage.h"
#include "ui/view_registry.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/boss_fight_scene.h"
#include "views/fight/boss_warning_layer.h"
#include "views/fight/fight_layers.h"
#include "views/fight/hud/arc_list_view.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/opener_fight_scene.h"
#include "views/fight/sample_fights.h"
#include "views/guide/guide_views.h"

namespace tarvo::fight {
namespace {

constexpr Vec2 OWN_HALF{400, 250};

class FightSceneTest : public test::StageTest, public Owner {
 protected:
  // As the client does, the scene is made at the window's present shape, just before its battle starts: one made
  // before the window changed would have its layout laid over the camera as it is shown.
  void open(FightParams params = sampleFightParams(MODE_PVE, {1, 6, 52})) {
    if (view_) view_->removeFromParent();
    view_ = makeNode<NormalFightScene>();
    resources().setWritablePath(files_.path());
    fight_ = retrieveBattleProxy().loadFight(std::move(params));
    view_->startView({fight_});
  }

  Vec2 placeOf(int card_id) { return view_->find(fmt::format("Card_{}", card_id))->worldBox().center(); }
  void carry(int card_id, int finger = 0) {
    input().touch(TouchPhase::BEGAN, placeOf(card_id), finger);
    input().touch(TouchPhase::MOVED, OWN_HALF, finger);
  }
  void lift(int finger = 0) { input().touch(TouchPhase::ENDED, OWN_HALF, finger); }
  int played() const { return fight_->totalPickCard(CAMP_PLAYER); }
  ArcListView& arc() const {
    for (const NodePtr& child : view_->get("Panel_CardList").children()) {
      if (auto* fan = dynamic_cast<ArcListView*>(child.get())) return *fan;
    }
    throw std::logic_error("no hand");
  }

  std::shared_ptr<NormalFightScene> view_;
  FightPtr fight_;
};

TEST_F(FightSceneTest, ARefusedTouchBlocksNoOtherCard) {
  open();
  director().advance(3.6);  // the cards are still flying in
  for (const int id : {1, 6, 52}) input().tap(placeOf(id));
  director().advance(2);
  carry(6);
  carry(1, 1);
  lift(1);
  EXPECT_EQ(played(), 0);
  lift();
  EXPECT_EQ(played(), 1);
  EXPECT_FALSE(view_->find("Card_6"));
}

TEST_F(FightSceneTest, ACardTakesNoTouchWhileTheHandMovesIt) {
  open();
  director().advance(6);
  carry(6);
  lift();
  ASSERT_EQ(played(), 1);
  director().advance(0.1);  // the hand closes up
  const auto* card = view_->find<DeckCell>("Card_1");
  ASSERT_TRUE(card && ArcListView::arcInfoOf(*card)->action_doing);
  input().touch(TouchPhase::BEGAN, placeOf(1), 0);
  EXPECT_NE(ArcListView::arcInfoOf(*card)->state, ArcListView::ITEM_STATE::SELECTED);
  input().touch(TouchPhase::ENDED, placeOf(1), 0);
  director().advance(1);
  input().touch(TouchPhase::BEGAN, placeOf(1), 0);
  EXPECT_EQ(ArcListView::arcInfoOf(*card)->state, ArcListView::ITEM_STATE::SELECTED) << "at rest it is taken";
}

TEST_F(FightSceneTest, ALessonOpensAtOnceAndADraggedCardGoesBack) {
  open();
  director().advance(6);
  carry(6);
  view_->showRuleLesson();
  lift();
  EXPECT_EQ(played(), 0) << "the card went back as the lesson opened";
  EXPECT_TRUE(view_->find("Card_6")->isShown());
}

// The landing lesson's finger takes the first card of the hand onto the ground that would take it, in sight: it was
// drawn rising from the window's bottom middle onto the foe's half.
TEST_F(FightSceneTest, TheLandingLessonsFingerTakesTheFirstCardOntoItsGround) {
  guide::registerLessons(viewRegistry());
  open();
  director().advance(6);
  view_->showLandingLesson("", false, {});
  director().advance(0.05);
  Node* finger = director().runningScene()->find("Image_drag");
  ASSERT_TRUE(finger);
  const Vec2 tip_at_middle{-28, 40};
  const auto tip = [&] { return finger->worldBox().center() + tip_at_middle; };
  const DeckCell& first = *arc().getItemByIndex(1);
  EXPECT_TRUE(first.worldBox().contains(tip()));
  director().advance(1);
  const Vec2 dropped = tip();
  const Size window = director().visibleSize();
  EXPECT_TRUE((Rect{0, 0, window.width, window.height}.contains(dropped)));
  const Vec2 on_map = view_->field().seen(view_->field().baseMap().toLocal(dropped));
  const DeployPlace place =
      view_->battle().getBattleRect(CAMP_PLAYER).nearestPosCanPlace(on_map, 0, first.card()->placeType());
  EXPECT_TRUE(place.can_place) << dropped.x << "," << dropped.y;
}

// Out over the field a card shows where it would land, also while its touch, still within a tap of its start, plays
// nothing when let go: the card then stays chosen, raised in the hand. Back over the hand the ghost goes.
TEST_F(FightSceneTest, ACardOutOfTheHandShowsItsGhostAndATapThereOnlyChoosesIt) {
  open();
  director().advance(6);
  const Rect area = view_->get("Panel_HandArea").worldBox();
  const Rect card = view_->find("Card_6")->worldBox();
  const Vec2 start{card.center().x, std::min(card.top(), area.top()) - 10};
  const Vec2 out{start.x, area.top() + 20};
  ASSERT_LT(distance(start, out), 40);
  input().touch(TouchPhase::BEGAN, start, 0);
  input().touch(TouchPhase::MOVED, out, 0);
  ASSERT_TRUE(view_->find("DragGhost"));
  EXPECT_TRUE(view_->find("DragGhost")->isVisible());
  EXPECT_FALSE(view_->find("Card_6")->isVisible());
  input().touch(TouchPhase::MOVED, start, 0);
  EXPECT_FALSE(view_->find("DragGhost")->isVisible()) << "back over the hand";
  EXPECT_TRUE(view_->find("Card_6")->isVisible());
  input().touch(TouchPhase::MOVED, out, 0);
  input().touch(TouchPhase::ENDED, out, 0);
  EXPECT_EQ(played(), 0);
  EXPECT_FALSE(view_->find("DragGhost"));
  EXPECT_TRUE(view_->find("Card_6")->isVisible());
  EXPECT_EQ(ArcListView::arcInfoOf(*view_->find<DeckCell>("Card_6"))->state, ArcListView::ITEM_STATE::SELECTED);
}

// The field is first seen from its lower left, where the player's side lies; the arena from its middle.
TEST_F(FightSceneTest, TheCameraStartsOnThePlayersSideOrOnTheArenasMiddle) {
  open();
  EXPECT_EQ(view_->get("Bg_Layer").anchor(), (Vec2{0, 0}));
  EXPECT_EQ(view_->get("Bg_Layer").position(), (Vec2{0, -80}));
  open(sampleFightParams(MODE_ARENA));
  EXPECT_EQ(view_->get("Bg_Layer").anchor(), (Vec2{0.5, 0.5}));
  EXPECT_EQ(view_->get("Bg_Layer").position(), view_->center());
}

// Untouched, the camera stays where the battle opened it through the count-down's zoom and after, at every shape of
// window: the rule that keeps a pan near the line between the bases only stops a move that strays, and pulled a short
// wide window's camera off its place as the zoom ended.
TEST_F(FightSceneTest, AnUntouchedCameraStaysWhereTheBattleOpenedIt) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  for (const Size frame : {Size{960, 640}, Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}}) {
    for (const BattleMode mode : {MODE_PVE, MODE_PVE_WAVE, MODE_NEW_RESOURCE}) {
      director().setFrameSize(frame);
      open(sampleFightParams(mode));
      for (int second = 0; second < 8; ++second) {
        director().advance(1);
        EXPECT_THAT(view_->get("Bg_Layer").position(), test::IsAt(0, -80))
            << "mode " << mode << " at " << frame.width << "x" << frame.height << " after " << second + 1 << " s";
      }
    }
  }
}

// A kill banner, which stands at the top of the screen, briefly covered a resource point's count-down to its next line.
TEST_F(FightSceneTest, AKillBannerLeavesTheLinesCountDownInSight) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  for (const Size frame : {Size{960, 640}, Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}}) {
    director().setFrameSize(frame);
    open(sampleFightParams(MODE_NEW_RESOURCE));
    const Node* countdown = view_->find("Text_Info");
    const Node* banner = view_->find("Panel_Banner");
    ASSERT_TRUE(countdown && banner);
    for (int second = 0; second < 40 && !countdown->isShown(); ++second) director().advance(1);
    fight_->engine().events().fireEvent(EVENT_MULTI_KILL, {CAMP_PLAYER, "default", "default", 4});
    director().advance(1);
    ASSERT_TRUE(countdown->isShown() && banner->isShown()) << frame.width << "x" << frame.height;
    EXPECT_FALSE(countdown->worldBox().intersects(banner->worldBox())) << frame.width << "x" << frame.height;
  }
}

// A kill banner, whose HUD goes on while the battle is held, stands beneath the pause dialog, shade and all, whether it
// was up before the pause or comes up during it.
TEST_F(FightSceneTest, APauseDialogStandsOverAKillBanner) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1350, 560});
  registerLayers(viewRegistry());
  open();
  director().advance(5);
  fight_->engine().events().fireEvent(EVENT_MULTI_KILL, {CAMP_PLAYER, "default", "default", 2});
  director().advance(0.5);
  input().tap(view_->find("Button_Pause")->worldBox().center());
  director().advance(1);
  fight_->engine().events().fireEvent(EVENT_MULTI_KILL, {CAMP_PLAYER, "default", "default", 3});
  for (const double wait : {0.5, 1.5}) {
    director().advance(wait);
    const Node* banner = view_->find("Panel_Banner");
    ASSERT_TRUE(banner && banner->isShown());
    const Node* front = input().nodeAt(banner->worldBox().center());
    ASSERT_TRUE(front);
    const Node* layer = front;
    while (layer && !dynamic_cast<const ViewBase*>(layer)) layer = layer->parent();
    ASSERT_TRUE(layer);
    EXPECT_EQ(dynamic_cast<const ViewBase*>(layer)->traits().layout, "fight/FightPauseLayer.csb");
  }
}

// However far the field is dragged, the middle of the screen stays near the line between the two bases.
TEST_F(FightSceneTest, DraggingTheFieldKeepsTheCameraOnIt) {
  open();
  director().advance(6);
  const BattleView battle(fight_->engine());
  const auto onScreen = [this](const BattleUnit& base) {
    return view_->field().baseMap().toWorld(view_->field().seen(base.position));
  };
  constexpr Vec2 FROM{400, 450};
  for (const Vec2 way : {Vec2{900, 600}, Vec2{-900, -600}, Vec2{900, -600}, Vec2{-900, 600}}) {
    for (int drag = 0; drag < 3; ++drag) {
      input().touch(TouchPhase::BEGAN, FROM);
      input().touch(TouchPhase::MOVED, FROM + way);
      input().touch(TouchPhase::ENDED, FROM + way);
      director().advance(1);
    }
    const Vec2 ours = onScreen(*battle.units().firstBase(CAMP_PLAYER));
    const Vec2 along = onScreen(*battle.units().firstBase(CAMP_ENEMY)) - ours;
    const Vec2 middle = director().visibleSize().center();
    const double share = std::clamp(
        ((middle - ours).x * along.x + (middle - ours).y * along.y) / (along.x * along.x + along.y * along.y), 0.0,
        1.0);
    EXPECT_LT(distance(middle, ours + along * share), 160 * view_->get("Bg_Layer").scale() + 1)
        << "dragged by " << way.x << "," << way.y;
  }
}

TEST_F(FightSceneTest, ACardThatTheDeckDidNotDealIsMarkedInTheHand) {
  open();
  director().advance(5);
  const CardPtr given = UnitData::initializeByLevel(fight_->engine().config(), 2, {.level = 5});
  ASSERT_TRUE(given);
  ASSERT_TRUE(fight_->engine().getDeckData(CAMP_PLAYER).getACard(given));
  director().advance(2);
  const auto mark = [this](int card_id) {
    const Node* cell = view_->find(fmt::format("Card_{}", card_id));
    return cell ? cell->child("Node_extra") : nullptr;
  };
  ASSERT_TRUE(mark(2));
  EXPECT_TRUE(mark(2)->isVisible());
  for (const int dealt : {1, 6, 52}) EXPECT_FALSE(mark(dealt)) << dealt;
}

TEST_F(FightSceneTest, NoDuelIsOfferedFromTheLoadingUntilTheSceneIsGone) {
  ASSERT_TRUE(retrieveBattleProxy().startFightLoading(NORMAL_FIGHT_SCENE, sampleFightParams(MODE_PVE), false));
  EXPECT_FALSE(retrieveSoloProxy().canSolo());
  open();
  director().advance(2);
  EXPECT_FALSE(retrieveSoloProxy().canSolo());
  view_->removeFromParent();
  director().advance(0.1);
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
}

TEST_F(FightSceneTest, AMissingLevelStartsNoBattleAndARetryGoesHome) {
  const LogCapture log;
  int loadings = 0;
  facade().registerCommand(COMMAND_START_VIEW, *this, [&loadings](const ViewRequest& view) {
    loadings += view.new_view_path == COM_LOADING_SCENE.path;
  });
  FightParams missing = sampleFightParams(MODE_PVE_WAVE);
  missing.battle.chapter_id = 987654;
  EXPECT_FALSE(retrieveBattleProxy().startFightLoading(NORMAL_FIGHT_SCENE, missing));
  EXPECT_TRUE(log.contains("pve level 987654 not exist"));
  EXPECT_FALSE(retrieveBattleProxy().loadedFight());
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
  EXPECT_EQ(loadings, 0);

  // From the defeat screen of a battle, the old battle is left for home rather than shown again.
  open();
  EXPECT_FALSE(retrieveBattleProxy().startFightLoading(NORMAL_FIGHT_SCENE, missing));
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), fight_);
  EXPECT_EQ(loadings, 1);
}

// A card played while the battle is held waits for its turn; should the field have filled meanwhile, it comes back
// into the hand, and the player is told why it did not land.
TEST_F(FightSceneTest, APlayHeldBackUntilTheFieldIsFullComesBackAndSaysWhy) {
  std::vector<std::string> floated;
  facade().registerCommand(NOTI_MESSAGE_SHOW, *this, [&](const std::string& text) { floated.push_back(text); });
  open();
  director().advance(6);
  BattleEngine& engine = fight_->engine();
  const auto stand = [&] {
    const DeckData& deck = engine.getDeckData(CAMP_PLAYER);
    engine.units().deploy({.card = UnitData::initializeByUnitData(*deck.getHandList().back()),
                           .camp = CAMP_PLAYER,
                           .position = engine.getBattleRect(CAMP_PLAYER).our_base_born,
                           .direction = UP_RIGHT});
  };
  for (int count = 0; count < 4; ++count) stand();
  engine.freeze();
  carry(6);
  lift();
  ASSERT_FALSE(view_->find("Card_6"));
  stand();
  engine.unfreeze();
  director().advance(1);
  EXPECT_TRUE(view_->find("Card_6"));
  EXPECT_THAT(floated, testing::ElementsAre(tr("BATTLE_OUT_OF_PEOPLE_LIMIT")));
}

// Keeps the plays that a ranked match sends, for the test to hand back as the fight server's frames.
class Relay final : public OperationSender {
 public:
  bool sendDoAction(const std::string& action) override {
    sent.push_back(action);
    return true;
  }
  std::vector<std::string> sent;
};

class RankedSceneTest : public FightSceneTest {
 protected:
  void openMatch() {
    FightParams params = sampleFightParams(MODE_REALTIME, {1, 6, 52});
    params.extras =
        MatchExtras{.fight_start_cb = {*this, [this](Fight& fight) { fight.engine().recorder().setSender(&relay_); }}};
    facade().registerCommand(NOTI_MESSAGE_SHOW, *this, [this](const std::string& text) { floated_.push_back(text); });
    open(std::move(params));
    director().advance(5);
    deck().addPower(deck().powerLimit());
  }
  DeckData& deck() { return fight_->engine().getDeckData(CAMP_PLAYER); }
  void echo(size_t play) { fight_->engine().recorder().doAction(relay_.sent.at(play)); }

  Relay relay_;
  std::vector<std::string> floated_;
};

// A play that the match cannot make when it comes back (here its power was taken meanwhile) is dropped by both sides:
// the card is shown in the hand again, the player is told, and the next card can be played.
TEST_F(RankedSceneTest, APlayThatComesBackUnmadeReturnsToTheHandAndFreesIt) {
  openMatch();
  carry(6);
  lift();
  ASSERT_EQ(relay_.sent.size(), 1U);
  EXPECT_FALSE(view_->find("Card_6")->isVisible());
  deck().addPower(-deck().powerLimit());
  echo(0);
  EXPECT_TRUE(view_->find("Card_6")->isVisible());
  EXPECT_FALSE(view_->find("DragGhost"));
  EXPECT_THAT(floated_, testing::ElementsAre(tr("BATTLE_NO_POWER_TO_PLACE")));

  deck().addPower(deck().powerLimit());
  director().advance(0.5);
  carry(1);
  lift();
  EXPECT_EQ(relay_.sent.size(), 2U) << "the hand takes touches again";
}

TEST_F(FightSceneTest, APauseOrTheEndSendsADraggedCardBack) {
  open();
  const std::function<void()> interruptions[]{[&] { view_->pauseBattle(); }, [&] { fight_->engine().victory(); }};
  for (const auto& interrupt : interruptions) {
    director().advance(5);
    carry(1);
    ASSERT_TRUE(view_->find("DragGhost"));
    interrupt();
    lift();
    EXPECT_EQ(played(), 0);
    EXPECT_FALSE(view_->find("DragGhost"));
    EXPECT_TRUE(view_->find("Card_1")->isVisible());
    view_->resumeBattle();
  }
}

TEST_F(FightSceneTest, TheEndLowersAChosenCard) {
  open();
  director().advance(5);
  const double resting = placeOf(1).y;
  input().tap(placeOf(1));
  director().advance(0.5);
  ASSERT_GT(placeOf(1).y, resting + 10);
  fight_->engine().victory();
  director().advance(0.5);
  EXPECT_NEAR(placeOf(1).y, resting, 1);
}

TEST_F(FightSceneTest, ThePowerDoubledNoticeStaysClearOfAFullHand) {
  // As the game fits a wide window: laid out at the design's height, its width grown.
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  director().setFrameSize({1350, 560});
  open(sampleFightParams(MODE_PVE));
  director().advance(30);  // five cards drawn
  std::vector<const Node*> hand;
  view_->forEachNode([&](Node& node) {
    if (node.name().starts_with("Card_") && node.find("Image_Frame")) hand.push_back(node.find("Image_Frame"));
  });
  ASSERT_EQ(hand.size(), 5U);
  auto& deck = const_cast<DeckData&>(BattleView(fight_->engine()).getDeckData(CAMP_PLAYER));
  fight_->engine().events().fireEvent(EVENT_DOUBLE_ENERGY, deck);
  for (double seconds = 0; seconds < 1.2; seconds += 0.1) {  // through the pulse
    director().advance(0.1);
    const Node* notice = view_->find("Text_Double");
    ASSERT_TRUE(notice);
    // With room for the cards' gilt corners, which stand out of their frames.
    const Rect box = notice->worldBox();
    const Rect room{box.x - 12, box.y, box.width + 24, box.height};
    for (const Node* card : hand) EXPECT_FALSE(room.intersects(card->worldBox())) << card->parent()->name();
    // Nor does it cover the power's number or the count of units beside it.
    for (const char* beside : {"crystal", "Panel_Populace"}) {
      EXPECT_FALSE(box.intersects(view_->get(beside).worldBox())) << beside;
    }
  }
  EXPECT_TRUE(view_->find("Text_DoubleWhat")) << "the banner says what the doubling is";
}

// However many cards skills add, and whatever the window's shape, the power's number stays in sight.
TEST_F(FightSceneTest, ThePowerNumberStaysClearOfEveryHand) {
  director().setDesignResolution({1200, 720}, [](Size frame) {
    return frame.width / frame.height > 1.67 ? FitPolicy::FIXED_WIDTH : FitPolicy::FIXED_HEIGHT;
  });
  for (const Size frame : {Size{960, 640}, Size{1350, 560}, Size{1920, 1080}}) {
    director().setFrameSize(frame);
    open(sampleFightParams(MODE_PVE));
    director().advance(30);  // five cards drawn
    auto& deck = const_cast<DeckData&>(BattleView(fight_->engine()).getDeckData(CAMP_PLAYER));
    for (int size = 6; size <= HANDLIST_MAX_LIMIT; ++size) {
      deck.getACard(std::make_shared<UnitData>(*deck.getHandList().front()));
      director().advance(2);
      const Rect power = view_->get("Text_Power").worldBox();
      view_->forEachNode([&](Node& node) {
        if (!node.name().starts_with("Card_") || !node.find("Image_Frame")) return;
        EXPECT_FALSE(power.intersects(node.find("Image_Frame")->worldBox()))
            << size << " cards at " << frame.width << "x" << frame.height;
      });
    }
  }
}

// A battle resized wider, taller and narrower while it runs lays out its hand, power, units and clock as a battle
// opened at that size does, and goes on: its clock runs and a card is still played.
TEST_F(FightSceneTest, AResizedBattleIsLaidOutAsOneOpenedAtItsNewSizeAndGoesOn) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  const Size shapes[] = {{1920, 1080}, {1200, 1000}, {960, 640}};
  const auto boxes = [this] {
    test::NamedBoxes found;
    view_->forEachNode([&](Node& node) {
      static const std::set<std::string_view> HUD = {"crystal",      "Text_Power",    "Panel_Populace",
                                                     "Panel_Power",  "Text_GameTime", "Sprite_Deck",
                                                     "Button_Pause", "Image_Frame",   "Bg_Layer"};
      if (HUD.contains(node.name()) && node.isVisible()) found.emplace_back(node.name(), node.worldBox());
    });
    return found;
  };
  constexpr double OPENING = 8, AFTER_RESIZE = 0.5;
  std::vector<test::NamedBoxes> fresh;
  for (size_t index = 0; index < std::size(shapes); ++index) {
    director().setFrameSize(shapes[index]);
    open();
    director().advance(OPENING + AFTER_RESIZE * double(index + 1));
    fresh.push_back(boxes());
  }

  director().setFrameSize({1200, 720});
  open();
  director().advance(OPENING);
  for (size_t index = 0; index < std::size(shapes); ++index) {
    const std::string clock = view_->get<Text>("Text_GameTime").text();
    director().handle(ResizeEvent{shapes[index]});
    director().advance(AFTER_RESIZE);
    EXPECT_THAT(test::differingBoxes(boxes(), fresh[index]), testing::IsEmpty())
        << "at " << shapes[index].width << "x" << shapes[index].height;
    director().advance(1);
    EXPECT_NE(view_->get<Text>("Text_GameTime").text(), clock);
  }
  carry(1);
  lift();
  EXPECT_EQ(played(), 1);
}

// A battle resized keeps its camera where it was, where the layout would centre the field, and keeps the field over the
// whole window, also while the battle is held, as under a story.
TEST_F(FightSceneTest, AResizedBattleKeepsItsCameraAndTheFieldOverTheWindowWhileHeld) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1200, 720});
  open();
  director().advance(1);
  const Node& field = view_->get("Bg_Layer");
  const Vec2 camera = field.position();
  view_->pauseBattle();
  for (const Size frame : {Size{1600, 900}, Size{1200, 720}, Size{960, 640}, Size{1350, 560}, Size{1920, 1080}}) {
    director().handle(ResizeEvent{frame});
    director().advance(0.1);
    const Rect box = field.worldBox();
    const Size window = director().visibleSize();
    EXPECT_TRUE(box.x <= 0 && box.y <= 0 && box.right() >= window.width && box.top() >= window.height)
        << "at " << frame.width << "x" << frame.height;
    EXPECT_EQ(field.position(), camera) << "at " << frame.width << "x" << frame.height;
  }
}

// A window flatter than the field at the player's zoom brings the field nearer only while it keeps that shape: made as
// it was, it has the player's zoom back, and that zoom, not the nearer one, is what the next battle opens at.
TEST_F(FightSceneTest, AZoomThatAWindowForcesIsNeitherKeptNorSaved) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1200, 720});
  open();
  director().advance(3);  // past the count-down and the zoom after it
  const Node& field = view_->get("Bg_Layer");
  const double own = field.scale();
  const auto reshape = [](Size frame) {
    director().handle(ResizeEvent{frame});
    director().advance(0.1);
  };
  reshape({1350, 560});
  ASSERT_GT(field.scale(), own);
  reshape({1200, 720});
  EXPECT_EQ(field.scale(), own);
  reshape({1350, 560});
  director().runScene(nullptr);
  EXPECT_EQ(utils::getFightSceneScaleSetting(), own);
}

// A battle opened in a short wide window and then made large comes to the zoom and the place of one opened large.
TEST_F(FightSceneTest, ABattleMadeLargeIsSeenAsOneOpenedLarge) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  for (const BattleMode mode : {MODE_PVE, MODE_PVE_WAVE, MODE_ASYN}) {
    director().setFrameSize({1920, 1080});
    open(sampleFightParams(mode));
    director().advance(COMMON_FIGHT_COUNTDOWN + 1);
    const double opened_large = view_->get("Bg_Layer").scale();
    const Vec2 place = view_->get("Bg_Layer").position();
    director().setFrameSize({1350, 560});
    open(sampleFightParams(mode));
    director().advance(COMMON_FIGHT_COUNTDOWN + 1);
    director().handle(ResizeEvent{{1920, 1080}});
    director().advance(1);
    EXPECT_NEAR(view_->get("Bg_Layer").scale(), opened_large, 1e-9) << "mode " << mode;
    EXPECT_THAT(view_->get("Bg_Layer").position(), test::IsAt(place.x, place.y)) << "mode " << mode;
  }
}

// A window reshaped while the zoom after the count-down runs keeps the field over it: that zoom, which ran on to the
// scale that covered the old window, ends at the player's own or at the least that covers the new one.
TEST_F(FightSceneTest, AWindowReshapedDuringTheZoomAfterTheCountDownStaysCovered) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  for (const Size frame : {Size{1350, 560}, Size{1200, 720}}) {
    director().setFrameSize(frame == Size{1200, 720} ? Size{1350, 560} : Size{1200, 720});
    open();
    director().advance(COMMON_FIGHT_COUNTDOWN + 0.1);
    director().handle(ResizeEvent{frame});
    director().advance(1);
    const Rect box = view_->get("Bg_Layer").worldBox();
    const Size window = director().visibleSize();
    EXPECT_TRUE(box.x <= 0 && box.y <= 0 && box.right() >= window.width && box.top() >= window.height)
        << "at " << frame.width << "x" << frame.height << ": " << box.x << "," << box.y << " " << box.width << "x"
        << box.height;
  }
}

// A level's dialogue holds the battle, and its clock with it, until the dialogue closes.
TEST_F(FightSceneTest, ALevelsStoryHoldsTheBattleAndItsClock) {
  FightParams params = sampleFightParams();
  params.story_data = {{LevelStoryRow{.story_id = 1, .story_num = 500101, .type = 4}}};
  guide::registerStory(viewRegistry());
  open(std::move(params));
  const BattleView battle(fight_->engine());
  const double clock = battle.timeLimit();
  for (int second = 0; second < 12; ++second) director().advance(1);
  ASSERT_TRUE(fight_->storyOnScreen());
  EXPECT_EQ(fight_->engine().ticks(), 0);
  EXPECT_EQ(battle.timeLimit(), clock);
  EXPECT_EQ(view_->find<Text>("Text_GameTime")->text(), fmt::format("{}", std::ceil(clock)));
}

TEST_F(FightSceneTest, PausesAreNotCountedAndTheResultComesOnceAfterItsDelay) {
  std::vector<bool> results;
  FightParams params = sampleFightParams();
  params.fight_end_cb = {*this, [&](bool win, Fight&) { results.push_back(win); }};
  open(std::move(params));
  view_->pauseBattle();
  view_->pauseBattle();
  director().advance(5);
  EXPECT_EQ(fight_->engine().ticks(), 0);
  view_->resumeBattle();
  director().advance(3);
  EXPECT_GT(fight_->engine().ticks(), 0);

  fight_->engine().lose();
  director().advance(2.9);
  EXPECT_TRUE(results.empty());
  director().advance(5);
  EXPECT_EQ(results, std::vector{false});
}

TEST_F(FightSceneTest, ThePlaysGiveTheSameBattleWithoutTheScene) {
  open();
  for (const int id : {1, 6, 52}) {
    director().advance(6);
    carry(id);
    lift();
  }
  director().advance(20);
  ASSERT_EQ(played(), 3);

  BattleEngine replay(configReader(), test::battleMap(), replayParams(fight_->engine().recorder().record()));
  replay.start(0);
  while (replay.ticks() < fight_->engine().ticks() && !replay.result()) replay.tick();
  EXPECT_EQ(stateHash(replay), stateHash(fight_->engine()));
}

// A press on the middle of a card's frame lifts that card, not the neighbour whose frame overlaps it, however many the
// hand holds: it starts with three and draws one every ten seconds up to five.
TEST_F(FightSceneTest, APressOnACardsMiddleTakesThatCardAtEveryHandSize) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  director().setFrameSize({1200, 720});
  open(sampleFightParams(MODE_PVE, {1, 6, 52, 2, 3, 4, 5, 7}));
  director().advance(5);
  std::set<std::size_t> sizes;
  for (int draw = 0; draw < 3; ++draw) {
    const std::vector<DeckCell*> hand = arc().getAllItems();
    sizes.insert(hand.size());
    for (DeckCell* cell : hand) {
      const Node* hit = input().nodeAt(cell->get("Image_Frame").worldBox().center());
      while (hit && !dynamic_cast<const DeckCell*>(hit)) hit = hit->parent();
      EXPECT_EQ(hit, cell) << cell->name() << " in a hand of " << hand.size();
    }
    director().advance(10);
  }
  EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4, 5}));
}

}  // namespace
}  // namespace tarvo::fight

namespace tarvo::fight {
namespace {

class BossSceneTest : public test::StageTest {
 protected:
  BossSceneTest() {
    resources().setWritablePath(files_.path());
    view_->startView({retrieveBattleProxy().loadFight(sampleFightParams(MODE_BOSS))});
    view_->pauseBattle();  // the gauge alone
  }
  std::vector<double> fills() const {
    std::vector<double> list;
    for (int bar = 1; bar <= BossFightScene::FIXED_BAR_COUNT; ++bar) list.push_back(view_->barFill(bar));
    return list;
  }
  int flashes() const { return static_cast<int>(view_->find("Node_bar")->children().size()); }

  std::shared_ptr<BossFightScene> view_ = makeNode<BossFightScene>();
};

TEST_F(BossSceneTest, TheGaugeShowsTenthsAndItsShadowsTrailOneBarAtATime) {
  view_->showHp(430, 500);
  EXPECT_EQ(fills(), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 0.6, 0}));
  EXPECT_EQ(view_->barsLeft(), 9);
  EXPECT_EQ(flashes(), 2);

  view_->showHp(250, 500);
  director().advance(1.0 / 30 * 2);  // the shadows wait two frames
  EXPECT_EQ(view_->shadowFill(10), 1);
  director().advance(0.5);
  EXPECT_LT(view_->shadowFill(10), 1);
  EXPECT_EQ(view_->shadowFill(9), 1);  // the highest bar that trails goes first
  director().advance(13);              // five bars at 0.4 a second
  for (int bar = 1; bar <= BossFightScene::FIXED_BAR_COUNT; ++bar) {
    EXPECT_NEAR(view_->shadowFill(bar), view_->barFill(bar), 1e-4);
  }

  view_->showHp(0, 500);
  EXPECT_EQ(view_->barsLeft(), 0);
  EXPECT_EQ(fills(), std::vector<double>(10, 0));
}

TEST_F(BossSceneTest, TheBossNameAndTheBarsLeftStandClearOfTheGauge) {
  view_->resumeBattle();
  director().advance(4);
  const Text& name = *view_->find<Text>("name_label");
  ASSERT_NE(name.text(), "Boss");  // the boss's own, which may be wider
  const Rect gauge = view_->find("hp_track")->worldBox();
  for (const char* label : {"name_label", "Sprite_boss_icon", "bar_remain_label"}) {
    EXPECT_FALSE(view_->find(label)->worldBox().intersects(gauge)) << label;
  }
}

// A window of a new shape carries the boss's panel with it to its top right, where the panel kept the size of the
// window that the battle opened in and was cut at the side of a narrower one, or hung low in a taller one.
TEST_F(BossSceneTest, ThePanelFollowsAWindowOfANewShape) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1920, 1080});
  view_ = makeNode<BossFightScene>();
  view_->startView({retrieveBattleProxy().loadFight(sampleFightParams(MODE_BOSS))});
  scene().addChild(view_);
  const Rect opened = view_->find("Panel_Boss")->worldBox();
  const Size first = director().visibleSize();
  for (const Size frame : {Size{1200, 720}, Size{1350, 560}, Size{960, 640}, Size{1920, 1080}}) {
    director().handle(ResizeEvent{frame});
    director().advance(0.1);
    const Size window = director().visibleSize();
    const Rect panel = view_->find("Panel_Boss")->worldBox();
    EXPECT_NEAR(window.width - panel.right(), first.width - opened.right(), 5) << frame.width << "x" << frame.height;
    EXPECT_NEAR(window.height - panel.top(), first.height - opened.top(), 5) << frame.width << "x" << frame.height;
  }
}

TEST_F(BossSceneTest, TheWarningHoldsTheBattleForTenSecondsAtMost) {
  view_->resumeBattle();
  const auto warning = makeNode<BossWarningLayer>();
  warning->startView({sampleBoss()});
  EXPECT_TRUE(view_->isBattlePaused());
  EXPECT_EQ(warning->get<Image>("sprite_boss").imagePath(),
            fmt::format("art_res/hero_icons/{}.png", sampleBoss()->info->icon_res));
  director().advance(0.05);
  EXPECT_LT(warning->get("Panel_Back").scale(), 1) << "the whole warning opens";
  director().advance(9.45);
  EXPECT_EQ(warning->waitTime(), 1);
  EXPECT_TRUE(view_->isBattlePaused());
  director().advance(1);
  EXPECT_FALSE(view_->isBattlePaused());
  EXPECT_FALSE(warning->parent());

  view_->pauseBattle();
  EXPECT_FALSE(warning->close());  // a second close resumes nothing
  EXPECT_TRUE(view_->isBattlePaused());
}

TEST_F(BossSceneTest, TwoBossWarningsHoldTheBattleUntilTheLastCloses) {
  const auto first = makeNode<BossWarningLayer>();
  const auto second = makeNode<BossWarningLayer>();
  first->startView({sampleBoss()});
  second->startView({sampleBoss()});
  EXPECT_TRUE(first->close());
  EXPECT_TRUE(view_->isBattlePaused());
  EXPECT_TRUE(second->close());
  EXPECT_FALSE(view_->isBattlePaused());
}

}  // namespace
}  // namespace tarvo::fight

namespace tarvo::fight {
namespace {

class OpenerSceneTest : public test::StageTest {
 protected:
  OpenerSceneTest() {
    resources().setWritablePath(files_.path());
    view_->startView({retrieveBattleProxy().loadFight(retrieveBattleProxy().openerParams())});
  }
  std::shared_ptr<OpenerFightScene> view_ = makeNode<OpenerFightScene>();
};

TEST_F(OpenerSceneTest, ThreeUnitsStandAtOnceAndTheDecksWaitForTheScript) {
  const std::optional<UnitData>& enemy_lord = view_->fight().params.battle.enemy.laird_unit;
  ASSERT_TRUE(enemy_lord);
  EXPECT_EQ(enemy_lord->id, 515);
  EXPECT_EQ(enemy_lord->level, 1);
  BattleEngine& engine = view_->fight().engine();
  EXPECT_TRUE(view_->banBornEff());
  director().advance(4);
  const auto staged = [&](Camp camp) { return engine.units().getAliveHeroUnits(camp).size(); };
  EXPECT_EQ(staged(CAMP_PLAYER), 1);
  EXPECT_EQ(staged(CAMP_ENEMY), 2);
  EXPECT_FALSE(view_->banBornEff());
  EXPECT_FALSE(view_->find("Panel_CardList")->find("Panel_Touch"));  // no place is open yet
  EXPECT_FALSE(view_->find("Button_speed")->isVisible());
  // The script's first power fills the lesson's narrower pips.
  EXPECT_EQ(view_->fight().engine().getDeckData(CAMP_PLAYER).spendablePower(), 4);
  EXPECT_EQ(view_->find("Power_4")->width(), 32.5);
}

TEST_F(OpenerSceneTest, ALessonsCardLandsWhereItIsDroppedAndNoLordThrowsIt) {
  BattleEngine& engine = view_->fight().engine();
  DeckData& deck = engine.getDeckData(CAMP_PLAYER);
  director().advance(4);
  deck.drawCard();
  deck.addPower(10);
  int thrown = 0;
  const Owner owner;
  engine.events().registerEvent(EVENT_PLAY_CARD, owner, [&thrown](BattleUnit&) { ++thrown; });
  const CardPtr card = deck.getHandList().front();
  const BattleRect& side = engine.getBattleRect(CAMP_PLAYER);
  const DeployPlace place = side.nearestPosCanPlace(side.our_base_pos, 7, card->placeType());
  ASSERT_TRUE(place.can_place);
  ASSERT_FALSE(playCard(engine, card, place.position).refusal);
  EXPECT_EQ(thrown, 0);
}

TEST_F(OpenerSceneTest, ACardDrawnWhileTheHandIsClosedComesInWhenAPlaceOpens) {
  DeckData& deck = view_->fight().engine().getDeckData(CAMP_PLAYER);
  director().advance(4);
  deck.drawCard();
  ASSERT_EQ(deck.getHandList().size(), 1);
  director().advance(1);
  EXPECT_FALSE(view_->find("Panel_CardList")->find("Panel_Touch"));

  view_->setHandFanSize(1);
  view_->setHandFanSize(0);
  director().advance(2);
  const Node* card = view_->find(fmt::format("Card_{}", deck.getHandList().front()->id));
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->isVisible());
  // The lesson's hand is lower than a battle's, and its drawn cards show no stars.
  EXPECT_FALSE(card->find("Panel_Star")->isVisible());
  EXPECT_EQ(view_->find("Panel_HandArea")->height(), 130);
}

// The lesson's story holds the battle with the camera on the field's far corner: a window made wider or flatter then
// still shows the field all over, where the field, smaller beside the window's width, left a strip bare at its side.
TEST_F(OpenerSceneTest, AStorysCameraKeepsTheFieldOverAWindowMadeWider) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1200, 720});
  director().advance(1);
  view_->autoMoveScene();
  director().advance(2);
  view_->pauseBattle();
  for (const Size frame : {Size{1600, 900}, Size{1350, 560}, Size{1920, 1080}, Size{1350, 560}}) {
    director().handle(ResizeEvent{frame});
    director().advance(0.1);
    const Rect box = view_->get("Bg_Layer").worldBox();
    const Size window = director().visibleSize();
    EXPECT_TRUE(box.x <= 0 && box.y <= 0 && box.right() >= window.width && box.top() >= window.height)
        << "at " << frame.width << "x" << frame.height;
  }
}

// The lesson's camera starts past the hand and the buttons: at half of what the window leaves of the field's layer,
// the window's size until the field is built, seen at 0.8, less 250 across and 350 up. Taken with the background's
// size, that place stood the player's lord under the window's bottom edge at every shape of window.
class OpenerCameraTest : public test::StageTest {
 protected:
  OpenerCameraTest() { resources().setWritablePath(files_.path()); }
};

TEST_F(OpenerCameraTest, StartsPastTheHandAndTheButtonsWithTheLordInSight) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  for (const Size frame : {Size{1200, 720}, Size{960, 640}, Size{1350, 560}, Size{1920, 1080}}) {
    director().setFrameSize(frame);
    const auto scene = makeNode<OpenerFightScene>();
    scene->startView({retrieveBattleProxy().loadFight(retrieveBattleProxy().openerParams())});
    director().advance(1);
    const Size window = scene->size();
    const Node& field = scene->get("Bg_Layer");
    const Vec2 home{std::min(0.0, (0.2 * window.width - 250) / 2), (0.2 * window.height - 350) / 2};
    EXPECT_NEAR(field.position().x, home.x, 0.01) << frame.width << "x" << frame.height;
    EXPECT_NEAR(field.position().y, home.y, 0.01) << frame.width << "x" << frame.height;
    // The lord's feet, with room for the figure above them and beside them.
    const BattleUnit* lord = scene->fight().engine().units().firstBase(CAMP_PLAYER);
    ASSERT_TRUE(lord);
    const BattleUnitActor* actor = scene->actors().actorOf(*lord);
    ASSERT_TRUE(actor);
    const Vec2 feet = actor->worldBox().origin();
    EXPECT_TRUE(feet.x >= 60 && feet.x <= window.width - 60 && feet.y >= 120 && feet.y <= window.height - 160)
        << frame.width << "x" << frame.height << ": the lord at " << feet.x << "," << feet.y;
  }
}

}  // namespace
}  // namespace tarvo::fight
