// The cells of the world map: a point's gem, server, plate and badges by its kind, and an event's marker.
#include "views/map/map_cells.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/head_info.h"
#include "config/tables/item_info_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/map/big_map_proxy.h"
#include "models/map/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/player_heads.h"

namespace tarvo {
namespace {

class PointCell : public test::PlayerTest {
 protected:
  PointCell() { director().runScene(makeNode()); }
  static int gems(map::BigMapCell& cell) {
    int count = 0;
    for (const NodePtr& child : cell.get("Panel_Icon").children()) count += child->name() == map::BigMapCell::GEM_NAME;
    return count;
  }
};

TEST_F(PointCell, ADiamondMineKeepsOneGemInPlaceOfItsIconAndLosesItAsAnotherKind) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  BigMapDataVO mine{.id = 7, .point_type = POINT_TYPE_DIAMOND_1, .opened = true, .name = "Glitter Pit"};
  cell->setData(mine);
  cell->setData(mine);
  EXPECT_EQ(gems(*cell), 1);
  EXPECT_FALSE(cell->get("Sprite_Type").isVisible());
  const Node& gem = *cell->get("Panel_Icon").child(map::BigMapCell::GEM_NAME);
  EXPECT_EQ(gem.position(), Vec2(100, 100));
  EXPECT_GT(gem.parent()->toWorld(gem.position()).y, cell->get("Image_Name").worldBox().top())
      << "above the name, not behind it";

  mine.point_type = POINT_TYPE_WOOD_1;
  cell->setData(mine);
  EXPECT_EQ(gems(*cell), 0);
  EXPECT_TRUE(cell->get("Sprite_Type").isVisible());
}

TEST_F(PointCell, AHolderFromAnotherServerIsNamedWithIt) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .name = "Edda", .server_id = 1});
  EXPECT_EQ(cell->get<Text>("Text_Name").text(), "Edda.S1");
  cell->setData({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .name = "Edda", .server_id = 0});
  EXPECT_EQ(cell->get<Text>("Text_Name").text(), "Edda");
}

// A castle's level stands without its plate, a holding's on it; the name's plate is as wide as the name.
TEST_F(PointCell, ACastleShowsItsLevelBarAndTheNamePlateFitsTheName) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .name = "Edda", .level = 9});
  EXPECT_FALSE(cell->get("Sprite_LevelBg").isVisible());
  EXPECT_TRUE(cell->get("Text_Level").isVisible());
  EXPECT_EQ(cell->get<Text>("Text_Level").text(), "9");
  const double short_plate = cell->get("Image_Name").width();
  EXPECT_DOUBLE_EQ(short_plate, cell->get("Text_Name").boundingBox().width + 15);
  cell->setData({.id = 6, .point_type = POINT_TYPE_WOOD_1, .opened = true, .name = "Eddas Long Lumber Camp"});
  EXPECT_TRUE(cell->get("Sprite_LevelBg").isVisible());
  EXPECT_GT(cell->get("Image_Name").width(), short_plate);
}

// Each kind of point wears its own badges: a castle a ring without a level plate, a holding a tile that turns green
// while it is held. A head below a thousand has no frame of its own and wears the default one on the heads' ground.
TEST_F(PointCell, EachKindWearsItsBadgesAndAHeadItsFrame) {
  struct Case {
    BigMapDataVO point;
    std::string_view icon_bg, frame, level_bg;
  };
  const ItemList wood{BagItemVO(ITEM_ID_WOOD, 12)};
  const Case cases[] = {
      {{.id = 1, .point_type = POINT_TYPE_OUR, .opened = true, .name = "Home", .head = 0},
       "s_big_map_hbg.png",
       "s_big_map_hf_1.png",
       ""},
      {{.id = 2, .point_type = POINT_TYPE_NPC_ENEMY, .opened = true, .name = "Camp", .head = 0},
       "s_big_map_hbg.png",
       "s_big_map_hf_2.png",
       ""},
      {{.id = 3, .point_type = POINT_TYPE_WOOD_1, .opened = true, .name = "Mine", .state = 1, .grow_award = wood},
       "s_big_map_43.png",
       "s_big_map_41.png",
       "s_big_map_37.png"},
      {{.id = 4, .point_type = POINT_TYPE_WOOD_1, .opened = true, .name = "Wild", .grow_award = wood},
       "s_big_map_49.png",
       "s_big_map_46.png",
       "s_big_map_45.png"},
  };
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.name);
    cell->setData(c.point);
    EXPECT_EQ(cell->get<Image>("Sprite_IconBg").imagePath(), c.icon_bg);
    EXPECT_EQ(cell->get<Image>("Sprite_IconFrame").imagePath(), c.frame);
    EXPECT_EQ(cell->get("Sprite_LevelBg").isVisible(), !c.level_bg.empty());
    if (!c.level_bg.empty()) {
      EXPECT_EQ(cell->get<Image>("Sprite_LevelBg").imagePath(), c.level_bg);
    }
    const bool green = c.point.point_type == POINT_TYPE_OUR || c.point.state == 1;
    EXPECT_EQ(cell->get<Text>("Text_Name").style().color.g == 255 && cell->get<Text>("Text_Name").style().color.r < 255,
              green);
  }
  EXPECT_DOUBLE_EQ(cell->get("Sprite_Icon").scale(), 1.5) << "a holding's resource is drawn larger";
  EXPECT_DOUBLE_EQ(cell->get("Sprite_IconBg").scale(), 0.7);

  cell->setData({.id = 1, .point_type = POINT_TYPE_OUR, .opened = true, .name = "Home", .head = 5});
  Image frame_2001;
  ASSERT_TRUE(utils::setHeadFrameSprite(frame_2001, PLAYER_HEAD_INFO_FRAME_ID_DEFAULT));
  EXPECT_EQ(cell->get<Image>("Sprite_IconFrame").imagePath(), frame_2001.imagePath());
  EXPECT_EQ(cell->get<Image>("Sprite_IconBg").imagePath(), "s_common_head_bg0.png");
  EXPECT_DOUBLE_EQ(cell->get("Sprite_Icon").scale(), 1) << "a castle's head keeps its size";
}

// A holding whose yield has no picture keeps the icon it showed, and says what it yields in the debug log.
TEST_F(PointCell, AYieldWithoutAPictureKeepsTheIconShownBefore) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData(
      {.id = 3, .point_type = POINT_TYPE_WOOD_1, .opened = true, .grow_award = ItemList{BagItemVO(ITEM_ID_WOOD, 12)}});
  const std::string wood = cell->get<Image>("Sprite_Icon").imagePath();
  ASSERT_FALSE(wood.empty());
  const LogCapture log;
  cell->setData({.id = 3, .point_type = POINT_TYPE_WOOD_1, .opened = true, .grow_award = ItemList{BagItemVO(-7, 4)}});
  EXPECT_EQ(cell->get<Image>("Sprite_Icon").imagePath(), wood);
  EXPECT_TRUE(log.contains("point 3 yields -7x4 with no icon"));
}

// The panel of a point lists what a win brings, in short, and leaves empty slots bare; a holding without an award
// list shows its yield and then nothing won. A holder's head wears its frame.
TEST_F(PointCell, APointsPanelListsTheWinAndAHolderWearsItsFrame) {
  auto text = [](map::MapPanel& panel, int slot) {
    return panel.get<Text>(fmt::format("Text_Resource_{}", slot)).text();
  };
  auto npc = map::makePointPanel({.id = 2,
                                  .point_type = POINT_TYPE_NPC_ENEMY,
                                  .opened = true,
                                  .level = 12,
                                  .award = ItemList{BagItemVO(ITEM_ID_GOLD, 12000), BagItemVO(ITEM_ID_WOOD, 500),
                                                    BagItemVO(ITEM_ID_WAR_COIN, 3)}});
  EXPECT_EQ(text(*npc, 0), "12k");
  EXPECT_EQ(text(*npc, 1), "500");
  EXPECT_EQ(text(*npc, 2), "3");
  EXPECT_FALSE(npc->get("Text_Resource_Bg_3").isVisible());
  EXPECT_EQ(npc->get<Text>("Text_Level").text(), "12");
  EXPECT_FALSE(npc->get("Button_Investe").isVisible());
  EXPECT_DOUBLE_EQ(npc->get("Button_Attack").position().x, 231) << "alone, in the middle of its row";

  auto holding = map::makePointPanel(
      {.id = 3, .point_type = POINT_TYPE_WOOD_1, .opened = true, .grow_award = ItemList{BagItemVO(ITEM_ID_WOOD, 30)}});
  EXPECT_THAT(text(*holding, 0), testing::StartsWith("30"));
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(text(*holding, slot), "0");
  EXPECT_FALSE(holding->get("Sprite_head_frame").isVisible());
  const Node& yield = holding->get("Sprite_Yield");
  EXPECT_TRUE(yield.isVisible());
  EXPECT_FALSE(holding->get("Sprite_Head").isVisible());
  EXPECT_DOUBLE_EQ(yield.scale(), 1.5);
  EXPECT_EQ(yield.position(), holding->get("Panel_Head").size().center()) << "centred on the head's place";
  auto barren = map::makePointPanel({.id = 4, .point_type = POINT_TYPE_GOLD_1, .opened = true, .head = 5});
  EXPECT_FALSE(barren->get("Sprite_Head").isVisible()) << "a holding shows no holder's head, also without a yield";
  EXPECT_FALSE(barren->get("Sprite_head_frame").isVisible());

  auto rival = map::makePointPanel({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .head = 5});
  Image frame;
  ASSERT_TRUE(utils::setHeadFrameSprite(frame, 5));
  EXPECT_TRUE(rival->get("Sprite_head_frame").isVisible());
  EXPECT_TRUE(rival->get("Sprite_Head").isVisible());
  EXPECT_FALSE(rival->get("Sprite_Yield").isVisible());
  EXPECT_EQ(rival->get<Image>("Sprite_head_frame").imagePath(), frame.imagePath());
  const Node& cup = rival->get("Sprite_CupAward");
  EXPECT_TRUE(cup.isVisible() && cup.parent()->isVisible()) << "the cups that a win takes wear the cup's icon";
  const auto* held = dynamic_cast<const Image*>(rival->get("Panel_Cup").children().front().get());
  ASSERT_TRUE(held);
  EXPECT_EQ(rival->get<Image>("Sprite_CupAward").imagePath(), held->imagePath()) << "the same icon as the held cups";
}

// A beaten keep tells once that it is held until its refresh, which its clock counts down.
TEST_F(PointCell, ABeatenKeepSaysOnceThatItIsHeldUntilItRefreshes) {
  auto keep =
      map::makePointPanel({.id = 6, .point_type = POINT_TYPE_NPC_ENEMY, .opened = true, .state = 1, .refrsh_time = 90});
  director().advance(0.1);
  const std::string title = keep->get<Text>("Text_Title").text();
  const std::string time = keep->get<Text>("Text_Time").text();
  EXPECT_EQ(time, "00:01:30" + tr("BIG_MAP_REFRESH_TIME_POSTFIX"));
  EXPECT_EQ(title.find(tr("BIG_MAP_REFRESH_TIME_POSTFIX")), std::string::npos) << title;
}

// The attack panel's defence entry, which no button takes, scouts the point's line-up for setting it.
TEST_F(PointCell, TheAttackPanelsDefenceEntryOpensThePointsLineUpToSet) {
  grant("level 7");
  retrieveBigMapProxy().reqBigMapInfo();
  settle();
  const BigMapDataVO* camp = retrieveBigMapProxy().getMapDataVO(3);
  ASSERT_TRUE(camp && camp->opened && camp->state != 1);
  auto panel = map::makePointPanel(*camp);
  auto* attack = dynamic_cast<map::CastleInfoLayer*>(panel.get());
  ASSERT_TRUE(attack);
  attack->showDefence();
  settle();
  const auto previews = openedWith(RES_ADJUST_PREVIEW_LAYER);
  ASSERT_EQ(previews.size(), 1U);
  EXPECT_EQ(previews[0].map_id, 3);
  EXPECT_EQ(previews[0].restype, RES_TYPE_POINT);
  EXPECT_EQ(previews[0].card_list.size(), 16U);
}

// A marker stands on a glow: a chest above it, or the enemy's hero with its fight's sign over its head.
TEST_F(PointCell, AnEventMarkerStandsAChestOrTheEnemyWithItsSignOverItsHead) {
  auto marker = makeView<map::BigMapCell1>({});
  runningScene().addChild(marker);
  Node& layer = marker->get("UI_Layer");
  marker->setEventData({.event_type = BigMapEventVO::EVENT_TYPE_CHEST});
  ASSERT_EQ(layer.children().size(), 2U) << "the glow and the chest";
  EXPECT_DOUBLE_EQ(layer.children()[0]->position().y, 57);
  EXPECT_DOUBLE_EQ(layer.children()[0]->scale(), 0.9);
  EXPECT_DOUBLE_EQ(layer.children()[1]->position().y, 87);

  const LevelInfoRow* level = nullptr;
  const UnitInfoRow* unit = nullptr;
  for (const LevelInfoRow& row : configReader().rows(LEVEL_INFO_CONFIG)) {
    if ((unit = utils::getUnitInfo(row.level_logo.integer(1)))) {
      level = &row;
      break;
    }
  }
  ASSERT_TRUE(level);
  for (const int type : {BigMapEventVO::EVENT_TYPE_FIGHT, BigMapEventVO::EVENT_TYPE_DEFENCE,
                         BigMapEventVO::EVENT_TYPE_CHALLENGE, BigMapEventVO::EVENT_TYPE_ELITE_CHALLENGE}) {
    SCOPED_TRACE(type);
    marker->setEventData({.challenge_id = level->level_id, .event_type = type});
    ASSERT_EQ(layer.children().size(), 3U) << "the glow, the hero and its sign";
    EXPECT_DOUBLE_EQ(layer.children()[1]->scale(), 0.8);
    EXPECT_DOUBLE_EQ(layer.children()[1]->position().y, 57);
    EXPECT_DOUBLE_EQ(layer.children()[2]->position().y, 57 + 15 + 0.8 * utils::getUnitRawSize(*unit).height);
  }
  const LogCapture log;
  marker->setEventData({.challenge_id = -1, .event_type = BigMapEventVO::EVENT_TYPE_FIGHT});
  EXPECT_EQ(layer.children().size(), 1U) << "a level that the tables lack leaves the glow alone";
  EXPECT_TRUE(log.contains("pve level -1 not exist, check it again!"));
}

// A point's cell and an event's marker can go from the map with an animation; they stay until it has played.
TEST_F(PointCell, ACellAndAMarkerLeaveTheMapWhenTheirHidingHasPlayed) {
  auto cell = makeView<map::BigMapCell>({});
  auto marker = makeView<map::BigMapCell1>({});
  runningScene().addChild(cell);
  runningScene().addChild(marker);
  cell->setData({.id = 3, .point_type = POINT_TYPE_WOOD_1, .opened = true, .name = "Wild"});
  marker->setEventData({.event_type = BigMapEventVO::EVENT_TYPE_CHEST});
  marker->playShowAnim();
  cell->playHideAnim();
  marker->playHideAnim();
  director().advance(0.05);
  EXPECT_TRUE(cell->parent());
  EXPECT_TRUE(marker->parent());
  EXPECT_LT(cell->get("Panel_Icon").scale(), 1);
  for (int frame = 0; frame < 60; ++frame) director().advance(1.0 / 60);
  EXPECT_FALSE(cell->parent());
  EXPECT_FALSE(marker->parent());
}

// The icon of a point's first yield, and none for a point that yields nothing or an item without a picture.
TEST_F(PointCell, TheYieldIconIsThatOfTheFirstYieldIfItHasOne) {
  const ItemInfoRow* wood = configReader().read(ITEM_INFO_CONFIG, ITEM_ID_WOOD);
  ASSERT_TRUE(wood);
  const BigMapDataVO yields{.grow_award = ItemList{BagItemVO(ITEM_ID_WOOD, 12), BagItemVO(ITEM_ID_GOLD, 3)}};
  EXPECT_EQ(map::BigMapCell::growIconOf(yields), utils::itemPicture(*wood));
  EXPECT_EQ(map::BigMapCell::growIconOf({}), "");
  EXPECT_EQ(map::BigMapCell::growIconOf({.grow_award = ItemList{}}), "");
  EXPECT_EQ(map::BigMapCell::growIconOf({.grow_award = ItemList{BagItemVO(-7, 4)}}), "");
}

// A point's cell has no event whose award it could ask for: nothing goes out and nothing opens.
TEST_F(PointCell, APointsChallengeInfoAsksForNothing) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData({.id = 3, .point_type = POINT_TYPE_WOOD_1, .opened = true, .name = "Wild"});
  const LogCapture log;
  cell->openChallengeInfo();
  settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(log.contains("challenge id"));
}

// A first-visit chest shows the first thing it drops on both its pictures, a piece of mystery where that is a card's
// piece, and takes no tap while its area is locked.
TEST_F(PointCell, AChestShowsWhatItDropsFirstAndWaitsForItsArea) {
  Image diamond;
  utils::setItemSprite(diamond, ITEM_ID_DIAMOND);
  Image mystery;
  utils::setSprite(mystery, "shenmisuipian", ART_TYPE::ITEMS_ICON);
  // The lumber camp's chest drops diamonds first, the gold mine's a card's piece.
  for (const auto& [map_id, shown] : {std::pair{3, diamond.imagePath()}, std::pair{5, mystery.imagePath()}}) {
    SCOPED_TRACE(map_id);
    auto chest = makeView<map::BigMapCell2>({});
    chest->setData(map_id);
    EXPECT_EQ(chest->get<Image>("Sprite_Type").imagePath(), shown);
    EXPECT_EQ(chest->get<Image>("Sprite_Type_0").imagePath(), shown);
  }

  auto chest = makeView<map::BigMapCell2>({});
  runningScene().addChild(chest);
  chest->setPosition(director().visibleSize().center());
  chest->setData(3);
  chest->setCellEnabled(false);
  const Vec2 at = chest->get("UI_Layer").worldBox().center();
  input().tap(at);
  EXPECT_EQ(chest->get("Sprite_Type").actionCount(), 0) << "no pulse and no claim while locked";
  chest->setCellEnabled(true);
  input().tap(at);
  EXPECT_GT(chest->get("Sprite_Type").actionCount(), 0);
}

}  // namespace
}  // namespace tarvo
