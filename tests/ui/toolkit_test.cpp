/*
 * Checks the helpers that screens share: number rolls and countdowns, typed, scrolled and shrunk
 * labels, edit boxes, star rows, icons and heads, line layouts, button effects, fight settings and
 * loading tasks. A test puts nodes in the scene, calls a helper and reads the nodes back, and time
 * passes only when it advances the director. Many calls are made twice on purpose, because a
 * helper has to reuse or replace what it made before and not pile it up. Pictures that arrive late
 * and match loading are driven by firing events, and the fight settings by writing to the store
 * behind the helper's back.
 */
#include "base/resources.h"
#include "battle/core/battle_define.h"
#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rune_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/input.h"
#include "engine/layout/layout.h"
#include "engine/picture.h"
#include "models/avatar/events.h"
#include "models/bag/bag_item.h"
#include "models/fight/fight_settings.h"
#include "models/loading/rts_loading_task.h"
#include "models/player/player_proxy.h"
#include "platform/settings_store.h"
#include "tests/support/engine/stage.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/custom_edit_box.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/player_heads.h"
#include "ui/scroll_text.h"
#include "ui/stars.h"
#include "ui/text_effects.h"

namespace tarvo {
namespace {

// Being an Owner lets the fixture be passed as the owner of the callbacks given to the helpers.
// The label is in the scene from the start.
class ToolkitTest : public test::StageTest, public Owner {
 protected:
  Text& label_ = scene().add<Text>();
};

TEST_F(ToolkitTest, EveryRollEndsOnItsTarget) {
  // The rolls cover the awkward inputs: counting down, a step of zero, a quantum of 5 that would
  // jump past the target of 3, and the defaults alone. Each must land exactly on its target and
  // report its end once, also when there is nothing to roll.
  const NumberRoll rolls[] = {{.to = 10}, {.from = 10, .to = 9}, {.to = 3, .step = 0}, {.to = 3, .quantum = 5}, {}};
  for (NumberRoll roll : rolls) {
    int ends = 0;
    roll.on_end = [&] { ++ends; };
    utils::makeUpdateScrollText(label_, roll);
    director().advance(1);
    EXPECT_EQ(label_.text(), std::to_string(static_cast<int>(roll.to)));
    EXPECT_EQ(ends, 1);
  }
}

// The first countdown ends after three seconds and starts one of 60 from within its own end
// callback. Of the 5.5 seconds 2.5 are left for the second, which makes two whole ticks and 58 on
// the label. It has no tick callback, so the count stays at three.
TEST_F(ToolkitTest, ACountDownMayStartTheNextOneAtItsEnd) {
  int ticks = 0;
  utils::setTextCountDown(label_, 3,
                          {.on_tick = [&] { ++ticks; },
                           .on_end =
                               [&] {
                                 EXPECT_EQ(label_.text(), "00:00:00");
                                 utils::setTextCountDown(label_, 60);
                               }});
  director().advance(5.5);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(label_.text(), "00:00:58");
}

// At one second a letter the two letters end at three seconds, between the two checks. If the nine
// characters of the tag were typed too, the end would come after eleven. Once typing is over there
// is nothing to finish, and finishTyping answers false.
TEST_F(ToolkitTest, TagsTakeNoTimeToType) {
  int ends = 0;
  label_.setText("<#ff0000>ab");
  utils::typewritingRich(label_, 1, {*this, [&] { ++ends; }});
  director().advance(2.9);
  EXPECT_EQ(ends, 0);
  director().advance(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(utils::finishTyping(label_));
}

TEST_F(ToolkitTest, ALabelScrollsOnlyWhatDoesNotFit) {
  // The hook is set before the label gets its text, so that the text is laid out by the scroll
  // helper.
  widgetHooks().scroll_text = utils::setTextScroll;
  label_.setName("scrollVText_des");
  label_.setSize({100, 60});
  label_.setText("many words that need many lines in so narrow a box");
  auto& view = *label_.child<UIScrollText>("__scroll_widget");
  EXPECT_GT(view.maxScroll().y, 0);
  // The short text goes into the scroll view made for the long one, which is why the reference
  // taken above is still good and the label has one child.
  label_.setMarkup("<#f00>few");
  EXPECT_FALSE(view.isEnabled());
  EXPECT_EQ(view.getTextContainer().richText()->plainText(), "few");
  EXPECT_EQ(label_.children().size(), 1u);
}

// The node under the second branch is nearer to the root, yet the deeper one in the first branch
// is found, because the search finishes a branch before the next. A direct child wins even when it
// was added last. The node searched from is not a match itself, and a null node or an empty name
// finds nothing.
TEST_F(ToolkitTest, ASeekPrefersADirectChildThenTheFirstMetDepthFirst) {
  Node& root = scene().add();
  Node& first = root.add();
  Node& deep = first.add().add();
  deep.setName("x");
  Node& second = root.add();
  second.add().setName("x");
  EXPECT_EQ(utils::seekChildByName(&root, "x"), &deep);
  Node& direct = root.add();
  direct.setName("x");
  EXPECT_EQ(utils::seekChildByName(&root, "x"), &direct);
  EXPECT_EQ(utils::seekChildByName(&direct, "x"), nullptr);
  EXPECT_EQ(utils::seekChildByName(nullptr, "x"), nullptr);
  EXPECT_EQ(utils::seekChildByName(&root, ""), nullptr);
}

// The first call records 24 as the size to return to. The second call meets a label of size 12 and
// must not record that, or short texts would stay small. A size passed to setTextOverflow does
// replace the label's size.
TEST_F(ToolkitTest, AShrinkingLabelShowsALaterShortTextAtItsFirstSize) {
  label_.setSize({80, 30});
  label_.setFontSize(24);
  utils::setTextShrink(label_);
  label_.setText("a text far too long for so small a label");
  EXPECT_LT(label_.shownFontSize(), 24);
  label_.setFontSize(12);  // as a shrinking renderer might leave it
  utils::setTextShrink(label_);
  label_.setText("ok");
  EXPECT_EQ(label_.shownFontSize(), 24);
  utils::setTextOverflow(label_, Overflow::ELLIPSIS, 20);
  EXPECT_EQ(label_.style().size, 20);
}

class EditBoxTest : public ToolkitTest {
 protected:
  // The label's text becomes the box's first value. Its place at 300,300 is where the tests tap.
  CustomEditBox& makeBox() {
    label_.setText("Name");
    label_.setSize({200, 40});
    label_.setPosition(300, 300);
    return CustomEditBox::createWithNode(label_, {.placeholder_color = colors::GRAY});
  }

  // The tap starts the typing and Enter ends it, so the value read is the one the box has
  // accepted. The text is added to what the box holds, so tests clear it first.
  std::string typeAndEnd(std::string_view typed) {
    input().tap({300, 300});
    input().type(typed);
    input().press(Key::ENTER);
    return box_.getString();
  }

  // Made while the fixture is built, which works because the label belongs to the base class and
  // already exists.
  CustomEditBox& box_ = makeBox();
};

// The placeholder is only shown, in its own colour, and is never the value: an empty box shows it
// but answers an empty string. The typed text arrives as one change, and the label has its value
// back by the time ENDED is sent.
TEST_F(EditBoxTest, TheLabelShowsNothingWhileTypingThenTheValueOrThePlaceholder) {
  EXPECT_EQ(box_.getString(), "Name");
  box_.setPlaceHolder("Your name");
  box_.setString("");
  EXPECT_EQ(label_.text(), "Your name");
  EXPECT_EQ(label_.style().color, colors::GRAY);
  EXPECT_EQ(box_.getString(), "");

  std::vector<EditEvent> events;
  box_.addEditEventListener(*this, [&](CustomEditBox& box, EditEvent event) {
    events.push_back(event);
    if (event == EditEvent::ENDED) {
      EXPECT_EQ(box.label().text(), "Tar");
    }
  });
  input().tap({300, 300});
  EXPECT_TRUE(box_.isTyping());
  EXPECT_EQ(label_.text(), "");
  input().type("Tar");
  input().press(Key::ENTER);
  EXPECT_FALSE(box_.isTyping());
  EXPECT_EQ(label_.style().color, colors::WHITE);
  using enum EditEvent;
  EXPECT_THAT(events, testing::ElementsAre(BEGAN, CHANGED, RETURN, ENDED));
  EXPECT_EQ(label_.size(), (Size{200, 40}));
}

TEST_F(EditBoxTest, TagsTypedIntoTheBoxAreMasked) {
  box_.setString("");
  // Only a bracket pair that could form a tag is masked, and the letters inside it stay. A lone
  // bracket, or a closing one ahead of an opening one, is left as typed.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<b>x", "*b*x"}, {"a<img=x.png>b<c>", "a*img=x.png*b*c*"}, {"> <", "> <"}, {"1 < 2", "1 < 2"}};
  for (const auto& [typed, kept] : cases) {
    box_.setString("");
    EXPECT_EQ(typeAndEnd(typed), kept) << typed;
  }
}

TEST_F(EditBoxTest, LimitsAndModesReachTheField) {
  box_.setString("");
  box_.setMaxLength(2);
  box_.setInputMode(TextField::Mode::NUMERIC);
  // The letter is refused without using up the length: 1 and 2 fill the two places, and 3 and 4
  // are cut off.
  EXPECT_EQ(typeAndEnd("1a234"), "12");
  box_.setInputFlag(InputFlag::PASSWORD);
  EXPECT_TRUE(box_.editbox().isMasked());

  // Switching off touch on the label stops taps from opening the box, while a call from code still
  // opens it. Asking for a box on the same label again gives the one it has.
  label_.setTouchEnabled(false);
  input().tap({300, 300});
  EXPECT_FALSE(box_.isTyping());
  box_.openIME();
  EXPECT_TRUE(box_.isTyping());
  EXPECT_EQ(&CustomEditBox::createWithNode(label_), &box_);
}

TEST_F(ToolkitTest, RefillingAStarRowPilesNothingUp) {
  std::vector<Image*> stars;
  for (int number = 1; number <= 5; ++number) {
    stars.push_back(&scene().add<Image>());
    stars.back()->setName("star" + std::to_string(number));
    stars.back()->setPositionX(number * 20);
  }
  // Three of five places, 20 apart around the middle at 60, put the first star at 40. The second
  // refill starts from the moved and enlarged row and must give the same result, not a further
  // shift or a scale of 1.69.
  for (int refill = 0; refill < 2; ++refill) utils::setFrameStar(scene(), "star", 3, 5, true);
  EXPECT_EQ(stars[0]->position().x, 40);
  EXPECT_EQ(stars[2]->scale(), 1.3);
  EXPECT_FALSE(stars[3]->isVisible());

  // Seven over five places is one full round and two more, so the first two stars take the higher
  // picture and the rest the lower. The scale of 1.3 left by the earlier refill is set back to 1.
  utils::setStar(scene(), "star", 7, 5);
  EXPECT_EQ(stars[1]->imagePath(), "s_common_star_big3.png");
  EXPECT_EQ(stars[2]->imagePath(), "s_common_star_big2.png");
  EXPECT_EQ(stars[2]->scale(), 1);
  utils::setStar(scene(), "star", 0, 5, {.emphasise = true});
  EXPECT_EQ(stars[4]->scale(), 1.3) << "with none lit the last place stands out";
}

TEST_F(ToolkitTest, AFrameRowOfTwoTiersKeepsItsPicturesPastTheTopTier) {
  std::vector<Image*> stars;
  for (int number = 1; number <= 5; ++number) stars.push_back(&scene().add<Image>("", Size{20, 20}));
  for (int number = 1; number <= 5; ++number) stars[number - 1]->setName("star" + std::to_string(number));
  const auto pictures = [&stars] {
    std::vector<std::string> shown;
    for (const Image* star : stars) shown.push_back(star->isVisible() ? star->imagePath() : "");
    return shown;
  };
  const std::string one = "s_common_star1.png";
  const std::string two = "s_common_star2.png";
  utils::setFrameStar(scene(), "star", 7, 5);
  const std::vector<std::string> seven{two, two, one, one, one};
  EXPECT_EQ(pictures(), seven);
  // Twelve is two full rounds and two more. The first two places are past the top tier and keep
  // the second picture that seven gave them, and the other three reach the second tier, so all
  // five match.
  utils::setFrameStar(scene(), "star", 12, 5);
  EXPECT_EQ(pictures(), std::vector<std::string>(5, two));
  utils::setFrameStar(scene(), "star", 7, 5);
  stars[4]->setVisible(false);
  // Fifteen puts all five places past the top tier, so the pictures of seven stay as they are. The
  // hidden fifth star is shown again all the same.
  utils::setFrameStar(scene(), "star", 15, 5);
  EXPECT_EQ(pictures(), seven);
}

// The first picture name is for unlit stars and the second for lit ones. Hiding affects only
// whether the unlit stars are seen: they are still in the answer and still get their picture. A
// count of nine lights the five places there are.
TEST_F(ToolkitTest, ALordsRowAnswersItsLitAndUnlitStars) {
  for (int number = 1; number <= 5; ++number) scene().add<Image>().setName("star" + std::to_string(number));
  for (const bool hide : {false, true}) {
    const utils::LairdStars stars =
        utils::setLairdStar(scene(), "star", 2, 5, "s_common_star_big1.png", "s_common_star_big3.png", hide);
    ASSERT_EQ(stars.lit.size(), 2u);
    ASSERT_EQ(stars.unlit.size(), 3u);
    EXPECT_EQ(stars.lit[1]->name(), "star2");
    EXPECT_EQ(stars.unlit[0]->imagePath(), "s_common_star_big1.png");
    EXPECT_EQ(stars.unlit[0]->isVisible(), !hide);
  }
  EXPECT_EQ(utils::setLairdStar(scene(), "star", 9, 5, {}, "s_common_star2.png").lit.size(), 5u);
}

TEST_F(ToolkitTest, ALordsLitSmallStarsAreCentredTwoPointsApart) {
  Node& row = scene().add();
  row.setSize({200, 30});
  std::vector<Image*> stars;
  for (int number = 1; number <= 5; ++number) {
    stars.push_back(&row.add<Image>("", Size{20, 20}));
    stars.back()->setName("Spr_star" + std::to_string(number));
    stars.back()->setPositionX(number * 30);
  }
  utils::setLairdSmallStar(row, "Spr_star", 3, 5);
  // The stars are 20 wide and stand 18 apart, so neighbours overlap by two. With the middle of the
  // row at 100, the three lit ones are at 82, 100 and 118.
  EXPECT_DOUBLE_EQ(stars[1]->position().x - stars[0]->position().x, 18);
  EXPECT_DOUBLE_EQ((stars[0]->position().x + stars[2]->position().x) / 2, 100);
  EXPECT_FALSE(stars[3]->isVisible());
}

TEST_F(ToolkitTest, AnAddedLayoutIsNamedByItsCallerOrByANumberedDefault) {
  Node& parent = scene().add();
  const Node& unnamed = utils::addNode("common/ComTextTipsNode.csb", parent, {.behind = true});
  // The default name ends in a number from 100 to 999.
  EXPECT_THAT(unnamed.name(), testing::MatchesRegex("__utils_addNode[1-9][0-9][0-9]"));
  EXPECT_EQ(unnamed.zOrder(), -1);
  EXPECT_EQ(utils::addNode("common/ComTextTipsNode.csb", parent, {.name = "glow"}).name(), "glow");
  Node other;
  other.setName("glow");
  // The node passed in was never a child of the parent. It is the name that counts, so the
  // parent's own child called glow goes and the unnamed layout stays.
  utils::removeNode(&other, &parent);
  EXPECT_EQ(parent.child("glow"), nullptr);
  EXPECT_EQ(parent.children().size(), 1u);
}

TEST_F(ToolkitTest, AnItemsIconTakesItsKindsShareOfTheBoxAndAGraphItsSheetOver) {
  Image& slot = scene().add<Image>("", Size{100, 100});
  // Finds the first config row of a type whose picture name does, or does not, start with a hash.
  // It throws if there is none, so a change in the tables stops the test here and not at a wrong
  // width.
  const auto first = [](int type, bool frame = false) -> const ItemInfoRow& {
    for (const ItemInfoRow& row : configReader().rows(ITEM_INFO_CONFIG)) {
      if (row.item_type == type && row.res_name.starts_with('#') == frame) return row;
    }
    throw std::logic_error("no such item");
  };
  // The widths are for a box of 100, so they read as percentages of it. Both the type and the kind
  // of picture name choose the share, which may be above the whole box.
  const std::pair<const ItemInfoRow&, double> cases[] = {{first(ITEM_TYPE_CARDS), 95},
                                                         {first(ITEM_TYPE_GRAPH), 45},
                                                         {first(ITEM_TYPE_CURRENCY, true), 125},
                                                         {first(ITEM_TYPE_CONSUMABLES), 95}};
  for (const auto& [item, side] : cases) {
    EXPECT_EQ(utils::addItemIcon(slot, item, 1).width(), side) << item.res_name;
    EXPECT_EQ(utils::addItemIcon(slot, item, 2).width(), 2 * side) << "the scale is the picture's alone";
  }
  const Image& drawing = utils::addItemIcon(slot, first(ITEM_TYPE_GRAPH));
  const auto& pictures = drawing.parent()->children();
  // The drawing comes first among the children and the sheet second, so the sheet is painted over
  // it.
  EXPECT_EQ(pictures.front().get(), &drawing);
  EXPECT_THAT(dynamic_cast<const Image&>(*pictures[1]).imagePath(), testing::HasSubstr("s_common_graph_flag"));
  const RuneInfoRow& rune = configReader().rows(RUNE_INFO_CONFIG).front();
  EXPECT_EQ(utils::addRuneIcon(slot, rune, 1, 0.8).width(), 80) << "a rune is drawn at the scale asked";

  // The config gives the scale in ten-thousandths, so 5000 is half. Zero counts as a scale not
  // given and leaves the common one, where a plain product would make the unit vanish.
  UnitInfoRow unit{.scale = 5000};
  EXPECT_DOUBLE_EQ(utils::getUnitScale(unit), COMMON_UNIT_SCALE * 0.5);
  unit.scale = 0;
  EXPECT_DOUBLE_EQ(utils::getUnitScale(unit), COMMON_UNIT_SCALE);
}

// A missing picture is logged as an error, which fails the test.
TEST_F(ToolkitTest, EveryItemTierEmblemLordAndPointHasAPicture) {
  Image& image = scene().add<Image>("", Size{90, 90});
  for (const ItemInfoRow& item : configReader().rows(ITEM_INFO_CONFIG)) utils::addItemIcon(image, item);
  EXPECT_EQ(image.children().size(), 1u);
  for (const RankBattleRow& tier : configReader().rows(RANK_BATTLE_CONFIG)) {
    // One point below the tier's total, so that the score still belongs to this tier.
    for (const bool small : {false, true})
      utils::setQualifyingRank({.emblem = &image, .small = small}, tier.total_point - 1);
  }
  for (int emblem = UNION_ICON_BEGAN; emblem <= UNION_ICON_END; ++emblem) utils::setUnionIcon(image, emblem);
  for (int lord = 514; lord <= 519; ++lord) {
    utils::setLairdNameSprite(image, lord);
    utils::setLairdSkillIcon(image, lord);
    utils::setLairdCharacterIcon(image, lord);
  }
  for (int type = POINT_TYPE_CLOUD; type <= POINT_TYPE_TS_1; ++type) image.setImage(utils::getMapPointIcon(type));
  // These ids are outside the ranges walked above and must also end in a picture, not in a logged
  // error.
  utils::setItemSprite(image, -5);
  utils::setPlayerHeadSprite(image, 999);
}

// An emblem id that names no picture of ours, as a peer may send, leaves the picture empty rather than showing another.
TEST_F(ToolkitTest, AnUnknownUnionEmblemLeavesThePictureEmpty) {
  Image& image = scene().add<Image>("", Size{90, 90});
  utils::setUnionIcon(image, 3);
  EXPECT_THAT(image.imagePath(), testing::EndsWith("/union_3.png"));
  for (const int unknown : {0, -1, UNION_ICON_END + 1}) {
    // A known emblem is set before each unknown one, so an empty picture proves that the old one
    // was cleared and not just that nothing was done.
    utils::setUnionIcon(image, 3);
    utils::setUnionIcon(image, unknown);
    EXPECT_FALSE(image.picture()) << unknown;
    EXPECT_FALSE(utils::newUnionIcon(unknown, Size{40, 40})->picture()) << unknown;
  }
}

// A hero's file name takes the suffix _big, while the spell, asked for with the last flag set,
// uses the plain icon name. Lords 514 and 518 have frame names that cannot be worked out from the
// id; 519 follows the numbered pattern.
TEST_F(ToolkitTest, AHerosPortraitIsItsBigPictureASpellsItsOwnAndTheFirstLordsHaveNamesOfTheirOwn) {
  const UnitInfoRow& hero = *utils::getUnitInfo(1);
  const UnitInfoRow& spell = *utils::getUnitInfo(1001);
  EXPECT_THAT(utils::newHeroIcon(hero)->imagePath(), testing::EndsWith("/" + hero.icon_res + "_big.png"));
  EXPECT_THAT(utils::newHeroIcon(spell, 0, true)->imagePath(), testing::EndsWith("/" + spell.icon_res + ".png"));

  Image& name = scene().add<Image>();
  for (const auto& [lord, frame] :
       {std::pair{514, "s_laird_alice"}, {518, "s_laird_antinua"}, {519, "s_laird_name_h519"}}) {
    utils::setLairdNameSprite(name, lord);
    EXPECT_THAT(name.imagePath(), testing::HasSubstr(frame)) << lord;
  }
}

// The picture must be the very region of the shared sheet that the icon name gives, so both the
// texture and the pixel area are compared. An item that is not a resource gives an empty picture.
TEST_F(ToolkitTest, AResourceHasItsIconsSheetFrameAndAnyOtherItemNone) {
  const Picture gold = utils::newResSpriteFrameByID(ITEM_ID_GOLD);
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold.texture, pictures().get("s_common_icon_gold.png").texture);
  EXPECT_EQ(gold.pixels, pictures().get("s_common_icon_gold.png").pixels);
  EXPECT_TRUE(utils::newResSpriteFrame(utils::makeItemData(ITEM_ID_FOOD, 3)));
  EXPECT_FALSE(utils::newResSpriteFrameByID(101));
}

TEST_F(ToolkitTest, APictureByPathTellsTheSheetThatItLiesOn) {
  const std::optional<std::string> emblem = utils::findFile("union_1", ART_TYPE::UNION_ICON);
  ASSERT_TRUE(emblem);
  const utils::PlacedSprite placed = utils::newSpriteByPath(*emblem);
  EXPECT_TRUE(placed.sprite->picture());
  EXPECT_EQ(placed.sheet, pictures().sheetFile(*emblem));
  EXPECT_TRUE(placed.sheet);

  writePicture("art_res/union_icons/loose.png", Bitmap(8, 8));
  Sprite sprite;
  // No sheet in the answer does not mean failure: the loose file is loaded and shown, and it
  // simply lies on no sheet.
  EXPECT_EQ(utils::setSpriteByPath(sprite, "art_res/union_icons/loose.png"), std::nullopt);
  EXPECT_EQ(sprite.picture().size, (Size{8, 8}));
}

TEST_F(ToolkitTest, ARecycledHeadForgetsThePictureItWaitedFor) {
  writePicture("face.png", Bitmap(4, 4));
  const Path file = *resources().find("face.png");
  const int info = utils::makePlayerHeadInfo(1, 2003, PLAYER_HEAD_INFO_CUSTOM_FACEBOOK);
  // The parts share one decimal number: 10000000 + 2003 * 1000 + 1 = 12003001.
  EXPECT_EQ(info, 12003001);
  Image& head = scene().add<Image>();
  utils::setPlayerHeadSprite(head, info, 200000);
  // The same image is now used for another player, so the picture that arrives for the first must
  // be ignored. The written file is 4 wide, which tells it from whatever the head shows meanwhile.
  utils::setPlayerHeadSprite(head, info, 200001);
  ui_eventpool().fireEvent(EVENT_PICTURE_READY, 200000, file);
  EXPECT_NE(head.picture().pixels.width, 4);
  ui_eventpool().fireEvent(EVENT_PICTURE_READY, 200001, file);
  EXPECT_EQ(head.picture().pixels.width, 4);
}

TEST_F(ToolkitTest, AHeadThatLeftTheSceneWaitsForItsPictureNoMore) {
  writePicture("face.png", Bitmap(4, 4));
  const Path file = *resources().find("face.png");
  const int info = utils::makePlayerHeadInfo(1, 0, PLAYER_HEAD_INFO_CUSTOM_FACEBOOK);
  // This head asks for its picture while it is in no scene yet, and must still get it when the
  // event comes after it was added.
  const std::shared_ptr<Image> placed = utils::newPlayerHeadSprite(info, 200000);
  scene().addChild(placed);
  Image& left = scene().add<Image>();
  utils::setPlayerHeadSprite(left, info, 200000);
  // Keeps the detached head alive, to show that it ignores the event because it left the scene.
  // Adding it again makes it listen once more, so the next event reaches it.
  const NodePtr kept = left.detach();
  ui_eventpool().fireEvent(EVENT_PICTURE_READY, 200000, file);
  EXPECT_EQ(placed->picture().pixels.width, 4) << "made before it was placed";
  EXPECT_NE(left.picture().pixels.width, 4);
  scene().addChild(kept);
  ui_eventpool().fireEvent(EVENT_PICTURE_READY, 200000, file);
  EXPECT_NE(left.picture().pixels.width, 4);
}

TEST_F(ToolkitTest, AScoreBelongsToTheHighestTierThatItHasReached) {
  const RankBattleRow& second = *configReader().read(RANK_BATTLE_CONFIG, 2);
  // The second tier begins at its total less its own points. One point below, the score is still
  // in the first tier, whose points count from zero; at the border it is in the second with none.
  // A score far past the table stays in the last tier.
  const int start = second.total_point - second.rank_point;
  EXPECT_EQ(utils::splitRankBattleScore(start - 1), (RankStanding{1, start - 1}));
  EXPECT_EQ(utils::splitRankBattleScore(start), (RankStanding{2, 0}));
  EXPECT_EQ(utils::splitRankBattleScore(1000000).tier_id, configReader().rowNumber(RANK_BATTLE_CONFIG));
}

TEST_F(ToolkitTest, LinesPlaceNodesByTheirScaledEdges) {
  Node& first = addBox(scene(), {0, 0, 100, 10});
  Node& second = addBox(scene(), {0, 0, 100, 10});
  second.setAnchor({0.5, 0.5});
  second.setScale(0.5);
  // The second box is 50 wide at its scale of 0.5. It lies from 110 to 160, with its middle, where
  // its anchor is, at 135. The answer is the right edge plus the gap, 170, where a next node would
  // begin.
  EXPECT_EQ(utils::doLayoutUILine(10, std::nullopt, {&first, &second}), 170);
  EXPECT_EQ(second.position().x, 135);
  // Measured leftwards from 300: 300 - 100 - 20 - 50 - 20 = 110, again with the gap after the last
  // node.
  EXPECT_EQ(utils::doLayoutUILineReverse(20, 300, {&first, &second}), 110);
  EXPECT_EQ(utils::doLayoutUILineReverse(300, {&first, &second}), 110) << "20 apart by default";
  // A width of 50 centred in 200 leaves 75 on each side, and the answer is the left and right
  // edge.
  EXPECT_EQ(utils::doLayoutUICenterHAlignment(addBox(scene(), {0, 0, 200, 10}), 0, {&second}), std::pair(75.0, 125.0));
}

TEST_F(ToolkitTest, ACollectionSendsOneSeriesOfTwentyFlights) {
  files_.write("coin.xml", "<Node/>");
  Node& sky = scene().add();
  // The second call comes while the first series is under way and must not start another, or there
  // would be up to forty nodes. By 4.05 seconds the flights have all removed themselves.
  for (int twice = 0; twice < 2; ++twice) utils::fetchAnim("coin.csb", sky, {}, {100, 100}, ITEM_ID_GOLD);
  director().advance(1.95);
  EXPECT_EQ(sky.children().size(), 20u);
  director().advance(2.1);
  EXPECT_TRUE(sky.children().empty());
}

TEST_F(ToolkitTest, AClaimableGlowIsScaledToTheButtonUnderItsTitleAndIcons) {
  Node& plain = scene().add();
  plain.setSize({100, 40});
  Button& button = scene().add<Button>();
  button.setSize({100, 40});
  button.setPosition(300, 200);
  Node& icon = button.add<Sprite>();
  // Played twice on the button, the glow must still be one pair. On a plain node the two lights
  // are its direct children, while a button takes them on its face.
  for (int twice = 0; twice < 2; ++twice) utils::playBtnFinishAnim(button);
  const auto [under, over] = utils::playBtnFinishAnim(plain);
  EXPECT_EQ(plain.children().size(), 2u);
  EXPECT_EQ(plain.child("__finish_anim_1"), under);
  EXPECT_EQ(plain.child("__finish_anim_2"), over);

  // The button's own title is drawn over its face, which holds the glow, and its children over both.
  Node& face = button.face();
  ASSERT_EQ(face.children().size(), 2u);
  EXPECT_EQ(button.children().size(), 1u);
  EXPECT_EQ(icon.zOrder(), 1);
  for (const char* name : {"__finish_anim_1", "__finish_anim_2"}) {
    const Node& glow = *face.child(name);
    EXPECT_EQ(glow.zOrder(), 0) << name;
    // The layout keeps its own size and is stretched by its scale, so only size times scale has to
    // match the button, on each axis by itself.
    EXPECT_DOUBLE_EQ(glow.size().width * glow.scaleX(), 100) << name;
    EXPECT_DOUBLE_EQ(glow.size().height * glow.scaleY(), 40) << name;
  }
  // The first light is turned about its middle, so both lie on the button.
  EXPECT_DOUBLE_EQ(face.child("__finish_anim_1")->find("Node_root1")->scaleX(), -1);
  EXPECT_EQ(face.child("__finish_anim_1")->find("Node_root1")->worldBox(), button.worldBox());
  EXPECT_EQ(face.child("__finish_anim_2")->find("Node_root")->worldBox(), button.worldBox());
  EXPECT_TRUE(utils::stopBtnFinishAnim(button));
  EXPECT_TRUE(face.children().empty());
  EXPECT_EQ(button.children().size(), 1u);
}

TEST_F(ToolkitTest, AnUpgradeFireLiesOnTheButtonAndAddsItsLight) {
  Button& button = scene().add<Button>();
  button.setSize({120, 50});
  button.setPosition(300, 200);
  // Stopping answers whether there was a fire to stop, so it is false before the first play.
  // Playing twice leaves a single fire.
  EXPECT_FALSE(utils::stopBtnFireAnim(button));
  utils::playBtnFireAnim(button);
  Node& fire = utils::playBtnFireAnim(button);
  ASSERT_EQ(button.children().size(), 1u);
  const Node& mask = *fire.find("Image_btn_mask");
  EXPECT_EQ(mask.worldBox(), button.worldBox());
  EXPECT_EQ(mask.blend(), Blend::ADDITIVE);
  EXPECT_TRUE(timelineOf(fire).isPlaying());
  EXPECT_TRUE(utils::stopBtnFireAnim(button));
  EXPECT_TRUE(button.children().empty());
}

TEST_F(ToolkitTest, ANewPlayerKeepsTheZoomButMayNotSpeedUp) {
  EXPECT_TRUE(utils::saveFightSceneScaleSetting(1.5));
  // The limits are passed with the upper one first. They cut the answer to 1.2 but leave the saved
  // 1.5 as it is.
  EXPECT_EQ(utils::getFightSceneScaleSetting(1.2, 0.8), 1.2);
  // A change of 0.0005 is too small to count as new, so nothing is saved and the answer is false.
  EXPECT_FALSE(utils::saveFightSceneScaleSetting(1.5005));
  EXPECT_TRUE(utils::saveFightGameSpeed("trial", 2));
  // The speed of 2 was saved, but this player may not use it yet, so the speed in force is 1.
  // Saving and being allowed are checked apart.
  EXPECT_EQ(utils::isCanOpenFightGameSpeed("trial"), 1);
  EXPECT_TRUE(utils::isCanUsingAutoFight().is("FIGHT_SCENE_CHANGE_GAME_SPEED_TIPS"));
}

// What was read or saved is believed before the store for the rest of the run.
TEST_F(ToolkitTest, TheZoomAndSpeedsChosenAreKeptBeforeTheStore) {
  settingsStore().setDouble("fight_scene_scale_f", 1.5);
  EXPECT_EQ(utils::getFightSceneScaleSetting(1.2, 0.8), 1.2);
  settingsStore().setDouble("fight_scene_scale_f", 0.9);
  // The first read took 1.5 into memory before the limits were applied, so the store's later 0.9
  // is not seen. The save that follows is compared with the kept 1.5, finds no real change and
  // leaves the store at 0.9.
  EXPECT_EQ(utils::getFightSceneScaleSetting(), 1.5);
  EXPECT_FALSE(utils::saveFightSceneScaleSetting(1.5005));
  EXPECT_EQ(settingsStore().getDouble("fight_scene_scale_f", 0), 0.9);

  // The player is raised to just the level that the speed needs, so the saved 2 is allowed from
  // here on.
  retrievePlayerProxy().chgPlayerByList({{&PlayerDataVO::vip_lv, configReader().param(Param::BATTLE_SPEED_VIP_LEVEL)}});
  settingsStore().setInt("game_speed_trial", 2);
  EXPECT_TRUE(utils::saveFightGameSpeed("trial", 2));
  settingsStore().setInt("game_speed_trial", 1);
  // The 2 kept by the first save counts, not the 1 written to the store since, so there is nothing
  // new to save. For a fight with no saved speed the answer is the default passed, or zero without
  // one.
  EXPECT_FALSE(utils::saveFightGameSpeed("trial", 2));
  EXPECT_EQ(utils::isCanOpenFightGameSpeed("trial"), 2);
  EXPECT_EQ(utils::isCanOpenFightGameSpeed("copies"), 0);
  EXPECT_EQ(utils::isCanOpenFightGameSpeed("big_map", 1), 1);
}

TEST_F(ToolkitTest, AMatchLoadsOnlyAfterThisSideHasReported) {
  int reports = 0;
  const LoadingTask task = utils::makeRtsLoadingTask(5, {*this, [&] { ++reports; }}, {});
  // Sent before the task's first step, so it must not count: the task has yet to report this side
  // as loaded. Both steps after it stay at zero and report once between them, and only the second
  // event brings the task to 100.
  eventpool().fireEvent(EVENT_RTS_ALL_LOAD);
  EXPECT_EQ(task.func(0) + task.func(0), 0);
  eventpool().fireEvent(EVENT_RTS_ALL_LOAD);
  EXPECT_EQ(task.func(0), 100);
  EXPECT_EQ(reports, 1);
}

TEST_F(ToolkitTest, ACancelledMatchLoadingCallsBackOnceAndStopsListening) {
  int cancels = 0;
  const LoadingTask task = utils::makeRtsLoadingTask(5, {}, {*this, [&] { ++cancels; }});
  // The first step reports this side, so the task is waiting when the cancel comes. The second
  // cancel and the later event for a finished load must both find nobody listening.
  EXPECT_EQ(task.func(0), 0);
  eventpool().fireEvent(EVENT_RTS_CANCEL_LOAD);
  eventpool().fireEvent(EVENT_RTS_CANCEL_LOAD);
  eventpool().fireEvent(EVENT_RTS_ALL_LOAD);
  EXPECT_EQ(task.func(0), 0);
  EXPECT_EQ(cancels, 1);
  // A plain task made without a time gets a time of 1.
  EXPECT_EQ(utils::makeLoadingTask([](double) { return 100.0; }).time, 1);
}

}  // namespace
}  // namespace tarvo
