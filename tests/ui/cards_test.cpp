// The small card cells and the dialogs that present a hero to try.
#include "base/runtime.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/id_ranges.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/input.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/loading/smooth_loader.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/battle/test_battle.h"
#include "tests/support/engine/stage.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/cards/laird_previews.h"
#include "ui/cards/skill_tips.h"
#include "ui/dialogs/hero_try_layer.h"
#include "ui/items/chest_open_layer.h"
#include "ui/items/item_lists.h"
#include "ui/items/tier_row.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

constexpr int RARE_HERO = 3;  // quality 4
constexpr int LORD = 514;

// Stands in for the card display, which hands its callback back to the test.
class CardShow final : public View<NewCardArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "embed/HeroEmptyFrame.csb"};
  // Static because the test never holds the view itself. It outlasts a test, so whoever calls it
  // should also empty it.
  inline static Callback<> on_close;

  void startView(const NewCardArgs& args) override { on_close = args.callback; }
};

class CardsTest : public test::StageTest, public Owner {
 protected:
  static std::string picture(const ViewBase& view, std::string_view name) {
    return view.tryGet<Image>(name)->imagePath();
  }
  static bool shown(const ViewBase& view, std::string_view name) { return view.tryGet(name)->isVisible(); }
  // Looks at direct children only, and by type, so the name a preview was added under does not
  // matter.
  template <class T>
  static bool holds(const Node& parent) {
    return std::ranges::any_of(parent.children(), [](const NodePtr& child) { return dynamic_cast<T*>(child.get()); });
  }

  // The local pointer goes when this returns, so the reference relies on the layer having another
  // owner by then.
  HeroTryLayer& openTry(int hero_id, bool vip = false) {
    auto layer = makeView<HeroTryLayer>({});
    layer->startView({.hero_id = hero_id, .has_vip_btn = vip});
    return *layer;
  }
};

TEST_F(CardsTest, ASimpleCellShowsItsUnitsCostOnlyWhenAsked) {
  auto& cell = scene().add<DeckSimpleCell>();
  const UnitInfoRow& rare = *configReader().read(UNIT_INFO_CONFIG, RARE_HERO);
  ASSERT_TRUE(cell.setData(RARE_HERO));
  EXPECT_EQ(cell.get<Text>("Text_cost").text(), std::to_string(rare.power));
  EXPECT_EQ(picture(cell, "Sprite_cost"), QUALITY_2_COST_RARE[4]);
  EXPECT_EQ(picture(cell, "Image_frame"), QUALITY_2_FRAME2[4]);

  // An id without a unit is refused before anything changes: the cell keeps the hero it had.
  EXPECT_FALSE(cell.setData(-7));
  EXPECT_EQ(cell.unitId(), RARE_HERO);

  // The cost was on show for the hero before, so this also proves that switching it off takes
  // effect on a cell in use. The third argument of updateCell(), 2, picks the frame.
  cell.setCostEnabled(false);
  cell.updateCell(1, configReader().read(UNIT_INFO_CONFIG, 1)->icon_res, 2, 3);
  EXPECT_FALSE(shown(cell, "Sprite_cost"));
  EXPECT_EQ(picture(cell, "Image_frame"), QUALITY_2_FRAME2[2]);

  // Both values are read before the resize. The icon's scale is multiplied by the ratio of the
  // sizes, so half the size gives half of what the layout had set, which need not be 0.5.
  const Size made = cell.getResourceNode()->size();
  const double icon_scale = cell.get("Sprite_icon").scaleX();
  cell.doCellSize(made * 0.5);
  EXPECT_DOUBLE_EQ(cell.get("Sprite_icon").scaleX(), icon_scale * 0.5);
}

TEST_F(CardsTest, ATrialCellShowsWhoDrivesItsHeroAndWhenItsUltimateIsReady) {
  test::TestBattle battle;
  // The two heroes differ in their skill's trigger alone, so a difference in glow at equal energy
  // can come from nothing else.
  const int repeat = battle.defineSkill({.trigger_type = SKL_TRIGGER_QTE_REPEAT});
  const int other = battle.defineSkill({});
  const BattleUnit& ready_hero = battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {repeat}});
  const BattleUnit& plain_hero = battle.addUnit(CAMP_PLAYER, {40, 0}, {.skills = {other}});
  const UnitInfoRow* row = configReader().read(UNIT_INFO_CONFIG, RARE_HERO);

  auto& cell = scene().add<TrialFightDeckSimpleCell>();
  // Neither life nor energy is given here: the cell then shows full health, no energy and no sign
  // of death.
  cell.setData({.id = RARE_HERO, .config = row, .is_qte = true});
  EXPECT_DOUBLE_EQ(cell.get<LoadingBar>("hp_loading_bar").percent(), 100);
  EXPECT_DOUBLE_EQ(cell.get<LoadingBar>("energy_loading_bar").percent(), 0);
  EXPECT_FALSE(shown(cell, "Image_die"));
  cell.setOperableEnabled(true);
  EXPECT_EQ(picture(cell, "Sprite_hand"), "s_common2_tab_o1.png");

  // Every case gives `alive` a value, since the check of Image_die below dereferences it.
  struct Case {
    const BattleUnit* unit;
    std::optional<bool> alive;
    bool glows;
    std::string_view hand;
  };
  // One cell goes through all the cases, so each also tests the change from the case before. At
  // 100 energy the plain hero does not glow, the one with the repeat trigger does, and the same
  // hero dead has to lose the glow it just had.
  for (const Case& each :
       {Case{&plain_hero, true, false, "s_common2_tab_o1.png"}, Case{&ready_hero, true, true, "s_common2_tab_o3.png"},
        Case{&ready_hero, false, false, "s_common2_tab_o2.png"}}) {
    cell.setData({.id = RARE_HERO,
                  .config = row,
                  .is_alive = each.alive,
                  .energy = 100,
                  .battle_unit = each.unit,
                  .is_qte = true});
    director().advance(0.1);
    EXPECT_EQ(cell.getElementNode(TrialFightDeckSimpleCell::ENERGY_FULL_ANIM) != nullptr, each.glows);
    EXPECT_EQ(shown(cell, "Image_die"), !*each.alive);
    EXPECT_EQ(shown(cell, "Text_touch_des"), each.glows) << "only a living hero's ready ultimate asks for a tap";
    // A change of life alone leaves the badge as it was; the ultimate going is what redraws it.
    if (each.alive == false) cell.setOperableEnabled(false), cell.setOperableEnabled(true);
    EXPECT_EQ(picture(cell, "Sprite_hand"), each.hand);
  }

  // Without is_qte the hero plays by itself: the call to make it operable does not take, and the
  // automatic panel stands where the hand would be.
  auto& automatic = scene().add<TrialFightDeckSimpleCell>();
  automatic.setData({.id = RARE_HERO, .config = row});
  automatic.setOperableEnabled(true);
  EXPECT_FALSE(automatic.isOperable());
  EXPECT_TRUE(shown(automatic, "Panel_auto"));
  EXPECT_FALSE(shown(automatic, "Panel_hand"));
}

TEST_F(CardsTest, AGoldMarkStandsForFiveStars) {
  HeroTryLayer& layer = openTry(RARE_HERO);
  // Writes the marks as one string, a letter each: G for gold, S for silver and a point for
  // neither. Gold is asked first, so a mark showing both would read G.
  const auto marks = [&layer] {
    std::string seen;
    for (int mark = 1; mark <= HeroTryLayer::STAR_MARKS; ++mark) {
      const Node& node = layer.get(fmt::format("Star_Node_{}", mark));
      seen += node.child("Image_star_gold")->isVisible()     ? 'G'
              : node.child("Image_star_silver")->isVisible() ? 'S'
                                                             : '.';
    }
    return seen;
  };
  // Seven stars make one gold mark for five and two silver ones for the rest, "GSS..", and 25 turn
  // all five marks gold. The layer is reused, so 0 straight after 25 also proves that old marks
  // are taken away.
  for (const auto& [count, seen] : {std::pair{7, "GSS.."}, {25, "GGGGG"}, {0, "....."}, {4, "SSSS."}}) {
    layer.setStar(count);
    EXPECT_EQ(marks(), seen) << count;
  }
}

TEST_F(CardsTest, AHeroShowsItsRatingsSkillsAndATryButtonAlone) {
  constexpr int RATED = 9001;
  // A row of the test's own, so that the ratings hold both ends, 0 and 5, and a 1 between them,
  // whatever the real heroes have. The unit behind it is a real one, which supplies the skills.
  service<ConfigReader>().put(HERO_DATA_CONFIG, {.hero_id = RATED,
                                                 .unit_id = RARE_HERO,
                                                 .quality_lv = 0,
                                                 .attack_lv = 5,
                                                 .alive_lv = 5,
                                                 .ass_lv = 0,
                                                 .control_lv = 1});
  HeroTryLayer& layer = openTry(RATED);
  const Vec2 centre = layer.get("Point0").position();
  // A point's distance from the centre grows in proportion to its rating. The zeros stay at the
  // centre, the two fives reach equally far, and the 1 reaches a fifth of that; half a unit of
  // slack allows for rounding.
  const auto reach = [&](int axis) { return (layer.get(fmt::format("Point{}", axis)).position() - centre).length(); };
  EXPECT_NEAR(reach(1), 0, 1e-9);
  EXPECT_NEAR(reach(4), 0, 1e-9);
  EXPECT_GT(reach(2), 50);
  EXPECT_NEAR(reach(3), reach(2), 0.5);
  EXPECT_NEAR(reach(5), reach(2) / 5, 0.5);
  for (int cell = 1; cell <= HeroTryLayer::SKILL_COUNT; ++cell) {
    EXPECT_TRUE(shown(layer, fmt::format("Skill_bg_{}", cell)));
  }
  EXPECT_TRUE(shown(layer, "Image_hero_fei"));
  EXPECT_FALSE(shown(layer, "Button_vip"));
  const Node& panel = layer.get("Panel_btn");
  // With the VIP button hidden, the try button takes the middle of the panel instead of its place
  // beside it.
  EXPECT_NEAR(layer.get("Button_Try").position().x, panel.width() / 2, 1e-6);

  // A skill's tip shows while its cell is held, and a drag takes it away.
  const Node& skill = layer.get("Skill_bg_2");
  const Vec2 at = skill.toWorld(skill.size().center());
  input().touch(TouchPhase::BEGAN, at);
  auto* tips = layer.child<SkillTips>("SkillTips");
  ASSERT_NE(tips, nullptr);
  EXPECT_FALSE(tips->get<Text>("Text_name").text().empty());
  // After the drag the tip is looked up again by name, because `tips` may point to a node that is
  // already gone.
  input().touch(TouchPhase::MOVED, at + Vec2{0, 40});
  EXPECT_EQ(layer.child<SkillTips>("SkillTips"), nullptr);
  input().touch(TouchPhase::ENDED, at + Vec2{0, 40});
}

TEST_F(CardsTest, ASkillCellShowsItsTipWhileHeldAndNotOnceItLeaves) {
  const UnitInfoRow& unit = *configReader().read(UNIT_INFO_CONFIG, RARE_HERO);
  auto& cell = scene().add<HeroSkillCell>();
  cell.setPosition(scene().size().center());
  // skill_index counts from 1 and the table's arrays from 0, so the second skill is entry 1 of
  // both skill_id and skill_logo.
  cell.setData({.unit_id = RARE_HERO, .skill_index = 2, .skill_id = unit.skill_id[1], .res_path = unit.skill_logo[1]});
  EXPECT_THAT(picture(cell, "Sprite_icon"), testing::HasSubstr(unit.skill_logo[1]));
  ASSERT_NE(cell.skillConfig(), nullptr);

  // The tip hangs on the scene and not on the cell, so removing the cell does not remove the tip
  // by itself. It is searched for at every call, and "none" stands for no tip.
  const auto tipName = [this] {
    auto* tips = scene().child<SkillTips>("SkillTips");
    return tips ? tips->get<Text>("Text_name").text() : std::string("none");
  };
  const Vec2 at = cell.toWorld(cell.size().center());
  input().touch(TouchPhase::BEGAN, at);
  EXPECT_EQ(tipName(), cell.skillConfig()->name);
  input().touch(TouchPhase::MOVED, at + Vec2{0, 40});
  EXPECT_EQ(tipName(), "none") << "a drag takes it away";
  input().touch(TouchPhase::ENDED, at + Vec2{0, 40});

  // A second press brings the tip back, and then the cell leaves with the finger still down. No
  // move or lift comes to end the hold, so the cell's leaving has to take the tip along.
  input().touch(TouchPhase::BEGAN, at);
  ASSERT_TRUE(cell.hasTips());
  cell.removeFromParent();
  director().advance(0);
  EXPECT_EQ(tipName(), "none") << "nor does it outlive its cell";
}

// The awakening preview shows the skills of a form that no card stands for: the tip reads the tables alone.
TEST_F(CardsTest, ASkillCellOfAnAwakenedFormShowsItsOwnSkill) {
  const UnitInfoRow* hero = configReader().read(UNIT_INFO_CONFIG, 2);
  // The test depends on unit 2 having an awakened form in the tables; it stops here if that no
  // longer holds, before the form's row is dereferenced.
  ASSERT_TRUE(hero && hero->awakened_id > 0);
  const UnitInfoRow& awakened = *configReader().read(UNIT_INFO_CONFIG, hero->awakened_id);
  auto& cell = scene().add<HeroSkillCell>();
  cell.setPosition(scene().size().center());
  cell.setData(
      {.unit_id = awakened.id, .skill_index = 1, .skill_id = awakened.skill_id[0], .res_path = awakened.skill_logo[0]});
  ASSERT_NE(cell.skillConfig(), nullptr);
  const Vec2 at = cell.toWorld(cell.size().center());
  input().touch(TouchPhase::BEGAN, at);
  auto* tips = scene().child<SkillTips>("SkillTips");
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->get<Text>("Text_name").text(), cell.skillConfig()->name);
  EXPECT_EQ(tips->get<Text>("Text_unlock").text(), tr("CARD_TRAIN_SKILL_UNLOCK1"));
  input().touch(TouchPhase::ENDED, at);
}

TEST_F(CardsTest, ALordHasTwoSkillsAndNoCost) {
  HeroTryLayer& layer = openTry(LORD, true);
  EXPECT_FALSE(shown(layer, "Image_hero_fei"));
  EXPECT_TRUE(shown(layer, "Skill_bg_2"));
  EXPECT_FALSE(shown(layer, "Skill_bg_3"));
  EXPECT_FALSE(shown(layer, "Skill_bg_5"));
  EXPECT_TRUE(shown(layer, "Button_vip"));
  // With both buttons on show they share the panel, the try button to the left.
  EXPECT_LT(layer.get("Button_Try").position().x, layer.get("Button_vip").position().x);

  // Its cells preview the lord's skill and its traits in place of a skill's tip.
  const auto hold = [&layer](std::string_view cell) {
    const Node& skill = layer.get(cell);
    const Vec2 at = skill.toWorld(skill.size().center());
    input().touch(TouchPhase::BEGAN, at);
    // Noted while the finger is still down, because lifting it takes the previews away.
    const std::array shown{holds<LairdSkillPreviewLayer>(layer), holds<LairdCharacterPreviewLayer>(layer),
                           holds<SkillTips>(layer)};
    input().touch(TouchPhase::ENDED, at);
    return shown;
  };
  // The three flags are the skill preview, the trait preview and the plain tip, in the order
  // hold() notes them. Cell 1 brings the first, cell 2 the second, and neither falls back to the
  // tip of an ordinary hero.
  EXPECT_THAT(hold("Skill_bg_1"), testing::ElementsAre(true, false, false));
  EXPECT_THAT(hold("Skill_bg_2"), testing::ElementsAre(false, true, false));
  EXPECT_FALSE(holds<LairdCharacterPreviewLayer>(layer)) << "gone once the finger lifts";
}

// Every lord's five traits: each description stands whole inside its row, under the row's label and clear of the row's
// lower edge.
TEST_F(CardsTest, ALordsTraitsStandInsideTheirRows) {
  int lords = 0;
  for (const CardUpgradeRow& card : configReader().rows(CARD_UPGRADE_CONFIG)) {
    // The upgrade table lists heroes too, so only ids in the lords' range go on. A lord without
    // unit data is passed over, not failed, as it has no traits to lay out.
    if (!utils::isLairdIdRange(card.hero_id)) continue;
    const CardPtr lord = DeckProxy::makeUnitDataByID(card.hero_id);
    if (!lord || !lord->info) continue;
    SCOPED_TRACE(lord->info->name);
    ++lords;
    auto layer = makeView<LairdCharacterPreviewLayer>({});
    layer->setData(*lord, true);
    director().advance(0.1);
    for (int line = 1; line <= 5; ++line) {
      // World boxes make the three comparable whatever their parents are.
      const Rect row = layer->get(fmt::format("Panel_line_{}", line)).worldBox();
      const Rect label = layer->get(fmt::format("Label_character_{}", line)).worldBox();
      const Rect text = layer->get(fmt::format("Text_character{}_des", line)).worldBox();
      // A box's y is its lower edge and grows upward. The text has to end at least 4 above the
      // bottom of the row, and its top may not rise past the bottom of the label.
      EXPECT_GE(text.y, row.y + 4) << "line " << line << " clear of the row's edge: "
                                   << layer->get<Text>(fmt::format("Text_character{}_des", line)).text();
      EXPECT_LE(text.top(), label.y) << "line " << line << " under its label";
      EXPECT_LE(text.right(), row.right());
    }
  }
  // Without this the test would pass with nothing measured if every row were skipped.
  EXPECT_GT(lords, 0);
}

TEST_F(CardsTest, TheSecondDaysOfferGoesWithItsScene) {
  auto offer = makeView<SecondDayHeroTryLayer>({});
  offer->startView();
  director().advance(0.1);
  ASSERT_TRUE(offer->isRunning());
  // The node's name counts from 1 and ITEM_IDS from 0, so Item_Node_2 holds entry 1.
  const auto* item = dynamic_cast<const ItemCell*>(offer->get("Item_Node_2").children().front().get());
  ASSERT_TRUE(item);
  EXPECT_EQ(item->getData()->item_id, SecondDayHeroTryLayer::ITEM_IDS[1]);
  // A second view plays the part of the new scene. Only the notice to the screen manager matters:
  // the offer has to go because of it, with no call to the offer itself.
  auto scene = makeView<SecondDayHeroTryLayer>({});
  retrieveUIManagerProxy().onSceneChange(*scene);
  director().advance(0.1);
  EXPECT_FALSE(offer->isRunning());
}

// A card's count comes from the server: the chest shows a few of its reveals, and makes no room for the rest.
TEST_F(CardsTest, AChestTakesACardsCountAsNoSize) {
  constexpr int RARE_HERO_CARD = 1003;
  ASSERT_EQ(configReader().read(ITEM_INFO_CONFIG, RARE_HERO_CARD)->item_type, ITEM_TYPE_CARDS);
  int closed = 0;
  auto chest = makeView<ChestOpenLayer>({});
  // The count still fits a 32-bit int, whose greatest value is 2,147,483,647, so it reaches the
  // chest unchanged. Setting aside even one byte for each card would take two gigabytes.
  chest->startView({.items = {BagItemVO(RARE_HERO_CARD, 2'000'000'000)},
                    .chest_type = CHEST_TYPE_GOLD,
                    .end_cb_func = {*this, [&] { ++closed; }}});
  // At most 600 frames, ten seconds of play, so a chest that never finishes fails the test instead
  // of hanging it.
  for (int frame = 0; frame < 600 && !chest->isFinished(); ++frame) director().advance(1.0 / 60);
  EXPECT_TRUE(chest->isFinished());
}

TEST_F(CardsTest, AChestPlaysItsItemsInTurnAndATouchSkipsOrCloses) {
  ItemList items;
  // The same item seven times with counts from 1 to 7: enough entries to go past the first row of
  // the grid.
  for (int count = 1; count <= 7; ++count) items.emplace_back(3001, count);
  int closed = 0;
  auto chest = makeView<ChestOpenLayer>({});
  chest->startView({.items = items, .chest_type = CHEST_TYPE_GOLD, .end_cb_func = {*this, [&] { ++closed; }}});
  const auto tap = [] { input().tap({20, 20}); };
  tap();  // before the first frame: nothing
  director().advance(0.02);
  EXPECT_EQ(chest->currentIndex(), 0);

  tap();  // during the opening: the first item at once
  EXPECT_EQ(chest->currentIndex(), 1);
  EXPECT_EQ(chest->timeline().currentAnimation(), "action1");
  tap();  // while it flies: to its end
  EXPECT_FALSE(chest->isPlaying());
  EXPECT_EQ(chest->currentIndex(), 1);

  std::vector<std::string> played;
  // Each flies, counts up, and the next follows about a second later.
  for (int item = 2; item <= 7; ++item) {
    // Each item has up to 300 frames, five seconds. The loop stops on the very frame where the
    // index moves on, so the animation read next belongs to this item.
    for (int frame = 0; frame < 300 && chest->currentIndex() < item; ++frame) director().advance(1.0 / 60);
    played.push_back(chest->timeline().currentAnimation());
  }
  // The first item played action1 before this list starts. Items 2, 3 and 4 play action2, action3
  // and action4; after that action3 and action4 take turns, so item 5 has action3, item 6 action4
  // and item 7 action3.
  EXPECT_THAT(played, testing::ElementsAre("action2", "action3", "action4", "action3", "action4", "action3"));
  director().advance(3);
  EXPECT_TRUE(chest->isFinished());
  TableView& grid = *chest->get("Panel_tab").find<TableView>("");
  EXPECT_FALSE(grid.isAtStart()) << "the seventh item's row is in view";

  // The first tap closes the finished chest and the second must not run the end callback again.
  // The test's own pointer keeps the chest readable after it has left its parent.
  tap();
  tap();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(chest->parent());
}

TEST_F(CardsTest, AChestPreviewScrollsOnlyWhenMoreThanThreeItemsAreInIt) {
  // The two counts stand on either side of the limit: three items fit, and the fourth is the first
  // to need scrolling.
  for (const int count : {3, 4}) {
    SCOPED_TRACE(count);
    auto preview = makeView<ChestPreviewLayer>({});
    preview->startView({.title = "Soon yours", .items = ItemList(static_cast<size_t>(count), BagItemVO(3001, 5))});
    EXPECT_EQ(preview->get<Text>("Text_des").text(), "Soon yours");
    const TableView& list = *preview->get("Panel_items").find<TableView>("");
    EXPECT_EQ(list.isTouchEnabled(), count > 3);
    preview->removeFromParent();
  }
}

TEST_F(CardsTest, ATierRowGlowsAndOffersItsClaimOnlyWhileClaimable) {
  struct Case {
    TierState state;
    bool glows, claim_shown, claim_enabled, claimed_shown;
  };
  // A tier not yet reached keeps its button in sight but disabled, while a claimed one hides the
  // button and shows Node_Claimed in its place. Only the claimable state both glows and takes a
  // press.
  for (const Case& c :
       {Case{TierState::CLAIMABLE, true, true, true, false}, Case{TierState::NOT_REACHED, false, true, false, false},
        Case{TierState::CLAIMED, false, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    auto& row = scene().add<TierRow>();
    std::vector<int> claimed;
    row.onClaim(*this, [&](int id) { claimed.push_back(id); });
    // The row is given the tier's address, so the tier has to live as long as the row uses it. The
    // row is removed at the end of the round, before the tier goes.
    const RewardTier tier{.id = 4, .items = {BagItemVO(3001, 5)}, .state = c.state};
    row.setData({.tier = &tier, .title = "Five minutes", .progress = "3/5"});
    EXPECT_EQ(row.isGlowing(), c.glows);
    EXPECT_EQ(shown(row, "Button_Claim"), c.claim_shown);
    EXPECT_EQ(row.get<Button>("Button_Claim").isEnabled(), c.claim_enabled);
    EXPECT_EQ(shown(row, "Node_Claimed"), c.claimed_shown);
    EXPECT_EQ(row.get<Text>("Text_Progress").text(), "3/5");
    if (c.claim_enabled) {
      const Node& button = row.get("Button_Claim");
      const Vec2 at = button.toWorld(button.size().center());
      input().touch(TouchPhase::BEGAN, at);
      input().touch(TouchPhase::ENDED, at);
      // The callback receives the tier's id, 4, and a single press claims once.
      EXPECT_THAT(claimed, testing::ElementsAre(4));
    }
    row.removeFromParent();
  }
}

TEST_F(CardsTest, ATierRowsItemsScrollOnlyWhenTheyOverflow) {
  // Up to four items lie still; 2 and 6 stand clearly on either side of that.
  for (const int count : {2, 6}) {
    SCOPED_TRACE(count);
    auto& row = scene().add<TierRow>();
    const RewardTier tier{.id = 1, .items = ItemList(static_cast<size_t>(count), BagItemVO(3001, 5))};
    row.setData({.tier = &tier});
    EXPECT_EQ(row.scrollsItems(), count > 4);
    row.removeFromParent();
  }
}

TEST_F(CardsTest, AGainShowsHowItFillsTheStock) {
  constexpr int SOUL_STONE = 130;
  const auto stock = [](int item_id, int count) { return stockAfterGain(BagItemVO(item_id, count)); };
  // The gain is taken as already counted in the stock, so what was there before is the stock less
  // the gain. For a player with no soul stones that would be 0 - 2 = -2, and it is held at 0.
  const std::optional<ItemStock> souls = stock(SOUL_STONE, 2);
  ASSERT_TRUE(souls);
  EXPECT_EQ(souls->target, configReader().read(ITEM_INFO_CONFIG, SOUL_STONE)->stacking_ceiling);
  EXPECT_EQ(souls->before, 0) << "never below nothing";

  // A ceiling that only guards the count is no bar's end: diamonds and drawings show their count alone, not
  // "60/999999k".
  for (const int item_id : {1, 101, 3001}) {
    SCOPED_TRACE(item_id);
    const std::optional<ItemStock> gained = stock(item_id, 5);
    ASSERT_TRUE(gained);
    EXPECT_EQ(gained->target, 0);
  }

  // Pieces of a card that is not owned count toward activating it.
  const std::optional<ItemStock> pieces = stock(4003, 12);
  ASSERT_TRUE(pieces);
  // Item 4003 gives pieces of card 3, so the target is that card's piece_num and not a ceiling of
  // the item's own.
  EXPECT_EQ(pieces->target, configReader().read(CARD_UPGRADE_CONFIG, RARE_HERO)->piece_num);
  EXPECT_FALSE(pieces->can_upgrade);

  // A card fills no stock, so its cell shows no bar and no numbers; the cell's next item shows them again.
  EXPECT_FALSE(stock(1054, 1));
  auto& cell = scene().add<ChestOpenItemCell>();
  cell.setData(BagItemVO(1054, 1));
  EXPECT_FALSE(shown(cell, "LoadingBar"));
  EXPECT_FALSE(shown(cell, "Text_progress"));
  // Jumping to the end skips the counting and must not bring out the numbers that setData() hid.
  cell.forceToEnd();
  EXPECT_FALSE(shown(cell, "Text_progress"));
  cell.setData(BagItemVO(SOUL_STONE, 2));
  EXPECT_TRUE(shown(cell, "LoadingBar"));
  EXPECT_TRUE(shown(cell, "Text_progress"));
}

// Each of these once went wrong: an emptied slot stayed empty, a replay ran the old finish, an empty load divided by 0.
TEST_F(CardsTest, SlotsAndLoadersStartAfresh) {
  auto& slot = scene().add<ItemCell>();
  // Emptied before it was ever filled: setData() has to show the container again by itself.
  slot.clearData();
  slot.setData(BagItemVO(2, 5));
  EXPECT_TRUE(slot.get("Panel_Container").isVisible());

  auto& list = ItemAnimationList::on(scene().add<Panel>(Size{600, 120}));
  list.reload({BagItemVO(2, 1), BagItemVO(3, 1)});
  int finished = 0;
  list.playItemList({}, {*this, [&] { ++finished; }});
  director().advance(5);
  // These reloads come without a new playItemList(). The end callback belonged to the one run that
  // was asked for, so `finished` must still be 1 after both.
  for (int reload = 0; reload < 2; ++reload) {
    list.reload({BagItemVO(2, 1)});
    director().advance(1);
  }
  EXPECT_EQ(finished, 1);

  int done = 0;
  // With no steps to load, the first update goes straight to 100 and calls back once.
  SmoothLoader loader({}, [&] { ++done; });
  loader.start();
  loader.update();
  EXPECT_EQ(loader.getProgress(), 100);
  EXPECT_EQ(done, 1);
}

TEST_F(CardsTest, ARowScrolledOffItsFirstSlotShowsItsSlotsWithoutPlaying) {
  auto& list = ItemAnimationList::on(scene().add<Panel>(Size{300, 92}));
  // Twelve slots are far more than a panel 300 wide can show, so scrolling to the end leaves the
  // first one without a cell on screen.
  list.reload(ItemList(12, BagItemVO(2, 1)));
  list.getTableView().scrollToEnd();
  int finished = 0;
  list.playItemList({}, {*this, [&] { ++finished; }});
  // No frame has been advanced, so the callback came from within playItemList(). A caller that
  // waits for it goes on at once instead of waiting for a first slot that will not play.
  EXPECT_EQ(finished, 1);
  list.forEachCell([](ItemAnimationCell& cell, int) { EXPECT_TRUE(cell.isVisible()); });
}

TEST_F(CardsTest, ARewardSlotMarksItsVipRateAndItsBestPlace) {
  auto& slot = scene().add<ItemAnimationCell>();
  BagItemVO item(2, 5);
  item.is_vip = true;
  slot.setData(item);
  EXPECT_EQ(slot.find<Text>("BFL_vip_level")->text(), "x2");
  EXPECT_FALSE(shown(slot, "Sprite_best"));
  // Place 0 is a real place with a label of its own. Having none is another state, the one checked
  // just before, when best_lv had not been set and no mark showed.
  for (const auto& [place, label] : {std::pair{0, "s_item_label_b.png"}, std::pair{100, "s_item_label_b100.png"}}) {
    item.best_lv = place;
    slot.setData(item);
    EXPECT_TRUE(shown(slot, "Sprite_best"));
    EXPECT_EQ(picture(slot, "Sprite_best"), label) << place;
  }
  // is_vip is still set from above, so this also fixes which mark wins when an item has both.
  item.is_extra = true;
  slot.setData(item);
  EXPECT_TRUE(shown(slot, "Sprite_extra"));
  EXPECT_FALSE(shown(slot, "Image_p_vip")) << "a bonus is no VIP share";
}

TEST_F(CardsTest, AChestWaitsForANewCardToBeSeen) {
  // Registered under the real display's path, so the card display that the chest opens is this
  // one.
  viewRegistry().add<CardShow>(NEW_HERO_DISPLAY_LAYER);
  constexpr int NEW_CARD_ITEM = 1054;
  ASSERT_TRUE(retrieveDeckProxy().hasActivate(configReader().read(ITEM_INFO_CONFIG, NEW_CARD_ITEM)->value1));
  auto chest = makeView<ChestOpenLayer>({});
  chest->startView({.items = {BagItemVO(NEW_CARD_ITEM, 1), BagItemVO(3001, 1)}, .chest_type = CHEST_TYPE_GEM});
  const auto run = [](double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) director().advance(1.0 / 60);
  };
  // Five seconds are several times the second or so that the next item normally takes, so an index
  // still at 1 shows that the chest is waiting and not just slow.
  run(5);
  EXPECT_EQ(chest->currentIndex(), 1) << "the card is on show";
  ASSERT_TRUE(CardShow::on_close);
  // Empties the static before calling what it held, so no callback into this test's chest stays
  // behind for a later one.
  std::exchange(CardShow::on_close, {})();
  run(0.9);
  // At 0.9 s after the close the first item still stands, and at 1.1 s the second has come: the
  // pause of about a second runs from the closing of the display, not from its opening.
  EXPECT_EQ(chest->currentIndex(), 1);
  run(0.2);
  EXPECT_EQ(chest->currentIndex(), 2);
}

}  // namespace
}  // namespace tarvo
