// The tips page of the card detail scene: numbered tips, and the line-ups below them, each as tall as its words.
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/hero_tips_config.h"
#include "engine/director.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/node_helpers.h"
#include "views/card/card_pages.h"

namespace tarvo {
namespace {

// Puts a tips row for a hero into the config reader, fills the page from a card of that hero, and
// reads back the text, the line-up cells and their measured places. The row has to be in place
// before the page is filled. The fixture gives the page a fixed size in a running scene, and its
// helpers turn card ids into the unit ids the table uses and reach into the list's cells.
constexpr int BRAM = 3;
constexpr Size PAGE{730, 388};

class CardTipsPageTest : public test::PlayerTest {
 protected:
  CardTipsPageTest() {
    director().runScene(makeNode());
    page_ = card::makeTipsPage();
    runningScene().addChild(page_);
    page_->doLayerSize(PAGE);
  }

  static int unitOf(int card_id) { return DeckProxy::makeUnitDataByID(card_id)->unit_id; }

  // Line-ups are written as unit ids joined by bars, so combo({1, 2}) gives the unit id of card 1,
  // a bar, and that of card 2.
  static std::string combo(std::initializer_list<int> cards) {
    std::string joined;
    for (const int card : cards) joined += (joined.empty() ? "" : "|") + std::to_string(unitOf(card));
    return joined;
  }

  ListView& list() const { return page_->get<ListView>("ListView_deck"); }
  // The item is dereferenced unchecked, so the index must be below itemCount(); the case asserts
  // the count before it asks for a cell.
  Node& cell(int index) const { return *list().item(index); }
  static ScrollView& cards(Node& cell) { return *utils::seekChildByName<ScrollView>(&cell, "ScrollView_cards"); }

  std::shared_ptr<card::CardPage> page_;
};

TEST_F(CardTipsPageTest, TipsKeepTheirNumbersAndEachLineUpShowsItsCardsAndWords) {
  const CardPtr bram = DeckProxy::makeUnitDataByID(BRAM);
  std::string long_words;
  for (int line = 0; line < 12; ++line) long_words += "Hold the line and mend the wounded. ";
  service<ConfigReader>().put(HERO_TIPS_CONFIG,
                              HeroTipsRow{.unit_id = bram->unit_id,
                                          .tips = {"", "Second tip", "", "Fourth tip", std::nullopt},
                                          .combo = {combo({1, 2, 3, 4, 5}) + "|x|0", combo({1, 2, 3, 4}), ""},
                                          .title = {"Five", "Four", ""},
                                          .descrip = {"Short.", long_words, ""}});
  page_->updateLayer(bram, true);
  director().advance(0);

  const Text& tips = page_->get<Text>("Text_tips");
  // Empty tips are skipped but keep their number: the entries at index 1 and 3 come out as 2 and
  // 4.
  EXPECT_EQ(tips.text(), "\t2.Second tip\n\t4.Fourth tip");
  ASSERT_EQ(list().itemCount(), 2) << "the first empty line-up ends them";
  EXPECT_FALSE(utils::seekChildByName<Node>(&cell(0), "Image_line")->isVisible());
  EXPECT_TRUE(utils::seekChildByName<Node>(&cell(1), "Image_line")->isVisible());

  EXPECT_EQ(cards(cell(0)).content().children().size(), 5u) << "parts that are no unit are passed over";
  EXPECT_GT(cards(cell(0)).maxScroll().x, 0) << "five cards scroll";
  EXPECT_EQ(cards(cell(1)).maxScroll().x, 0) << "four do not";

  const Text& words = *utils::seekChildByName<Text>(&cell(1), "Text_tips_des");
  EXPECT_GT(cell(1).height(), cell(0).height());
  // Heights grow upwards from the cell's bottom at 0, and the words hang down from their position.
  // Words placed at 200 and 180 tall end at 20, still inside.
  EXPECT_GE(words.position().y - words.textSize().height, 0) << "the long words stay inside their cell";

  const Node& deck = page_->get("Panel_deck");
  // The anchor is the share of the height that lies below the position: a text at 300 with anchor
  // 1 and height 40 ends at 260. The panel's top adds the share above its anchor in the same way.
  const double text_bottom = tips.position().y - tips.anchor().y * tips.textSize().height;
  EXPECT_LE(deck.position().y + (1 - deck.anchor().y) * deck.height(), text_bottom) << "the line-ups start below";
}

// An absent tip ends the list, unlike an empty one, which is only passed over, so "Third" is not
// shown.
TEST_F(CardTipsPageTest, TheFirstAbsentTipEndsThem) {
  const CardPtr bram = DeckProxy::makeUnitDataByID(BRAM);
  service<ConfigReader>().put(HERO_TIPS_CONFIG,
                              HeroTipsRow{.unit_id = bram->unit_id, .tips = {"First", std::nullopt, "Third"}});
  page_->updateLayer(bram, true);
  EXPECT_EQ(page_->get<Text>("Text_tips").text(), "\t1.First");
}

TEST_F(CardTipsPageTest, ACardWithoutTipsShowsNoneAndTheNextOneBuildsItsOwn) {
  const CardPtr bram = DeckProxy::makeUnitDataByID(BRAM);
  service<ConfigReader>().drop(HERO_TIPS_CONFIG, bram->unit_id);
  const CardPtr other = DeckProxy::makeUnitDataByID(1);
  page_->updateLayer(other, true);
  // The line-ups must be there first, or the empty list checked next would prove nothing about
  // clearing the reused page.
  ASSERT_GT(list().itemCount(), 0);
  page_->updateLayer(bram, true);
  EXPECT_EQ(page_->get<Text>("Text_tips").text(), "");
  EXPECT_EQ(list().itemCount(), 0);
  page_->updateLayer(other, true);
  EXPECT_GT(list().itemCount(), 0);
}

}  // namespace
}  // namespace tarvo
