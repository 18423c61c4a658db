// The tips page of the card detail scene: numbered tips, and the line-ups that suit the card, each as tall as its
// words.
#include <fmt/format.h>

#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/hero_tips_config.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/placement.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "views/card/card_pages.h"

namespace tarvo::card {
namespace {

constexpr double COMBO_CARD = 90;
constexpr double COMBO_CARD_GAP = 6;
constexpr int COMBO_CARDS_IN_VIEW = 4;  // more than these scroll
constexpr double DECK_BOTTOM = 26;      // the combinations stop this far above the page's foot

class CardTipsLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardTipsLayer.csb"};

  void updateLayer(const CardPtr& unit, bool) override {
    if (!unit || unit->unit_id == unit_id_) return;
    unit_id_ = unit->unit_id;
    const HeroTipsRow* row = configReader().read(HERO_TIPS_CONFIG, unit_id_);
    ListView& list = get<ListView>("ListView_deck");
    list.removeAllItems();
    Text& tips = get<Text>("Text_tips");
    if (!row) {
      tips.setText("");
      return;
    }
    std::string text;
    // The first tip that is absent ends them; an empty one is passed over and the next keeps its own number.
    for (std::size_t n = 0; n < row->tips.size() && row->tips[n]; ++n) {
      if (row->tips[n]->empty()) continue;
      if (!text.empty()) text += "\n";
      text += fmt::format("\t{}.{}", n + 1, *row->tips[n]);
    }
    utils::setRichString(tips, text);
    fitDeckBelowTips(tips);
    for (std::size_t n = 0; n < row->combo.size() && !row->combo[n].empty(); ++n) addCombination(list, *row, n);
    list.scrollToStart();
  }

 private:
  // The combinations fill the page from the foot of the tips down, however many lines the tips take: the deck
  // panel keeps that room from its top when the page is sized again.
  void fitDeckBelowTips(const Text& tips) {
    Node& page = *tips.parent();
    const double text_bottom = tips.position().y - tips.anchor().y * tips.textSize().height;
    const double from_top = page.height() - std::min(text_bottom - 12, tips.position().y);
    Node& deck = get("Panel_deck");
    Placement& placement = deck.component<Placement>() ? *deck.component<Placement>() : deck.addComponent<Placement>();
    const double side = deck.position().x - deck.anchor().x * deck.width();
    placement.width = Length{1, -2 * side};
    placement.height = Length{1, -from_top - DECK_BOTTOM};
    placement.x = Length{0.5, 0};
    placement.y = Length{0.5, (DECK_BOTTOM - from_top) / 2};
    placement.apply(deck, page.size());
  }

  void addCombination(ListView& list, const HeroTipsRow& row, std::size_t n) {
    Node& cell = list.addCopyOf(get("Panel_combo"));
    cell.setVisible(true);
    utils::seekChildByName<Text>(&cell, "Text_tips_name")->setText(row.title[n]);
    Text& description = *utils::seekChildByName<Text>(&cell, "Text_tips_des");
    description.setText(row.descrip[n]);
    utils::seekChildByName<Node>(&cell, "Image_line")->setVisible(n > 0);
    fillCards(*utils::seekChildByName<Node>(&cell, "Panel_cards"), comboUnits(row.combo[n]));
    growToDescription(cell, description);
  }

  static std::vector<int> comboUnits(std::string_view combo) {
    std::vector<int> units;
    for (const std::string_view part : split(combo, '|')) {
      const int unit_id = parseNumber<int>(part).value_or(0);
      if (unit_id > 0) units.push_back(unit_id);
    }
    return units;
  }

  // A row of small cards that scrolls sideways once it holds more than fit.
  static void fillCards(Node& holder, const std::vector<int>& units) {
    const double view_width = COMBO_CARDS_IN_VIEW * (COMBO_CARD + COMBO_CARD_GAP) - COMBO_CARD_GAP;
    auto& row = holder.add<ScrollView>(ScrollDirection::HORIZONTAL, Size{view_width, COMBO_CARD});
    row.setName("ScrollView_cards");
    row.setScrollBarEnabled(false);
    double x = 0;
    for (const int unit_id : units) {
      auto card = makeNode<DeckSimpleCell>();
      card->setCostEnabled(false);
      if (!card->setData(unit_id)) continue;
      card->doCellSize({COMBO_CARD, COMBO_CARD});
      card->setAnchor({0, 0});
      card->setPosition({x, 0});
      row.content().addChild(card);
      x += COMBO_CARD + COMBO_CARD_GAP;
    }
    row.setContentSize({std::max(x - COMBO_CARD_GAP, view_width), COMBO_CARD});
  }

  // A long description makes its cell taller; what the layout pins to the cell's top stays there.
  static void growToDescription(Node& cell, const Text& description) {
    const double needed = cell.height() - description.position().y + description.textSize().height + 15;
    if (needed > cell.height()) cell.setSize({cell.width(), needed});
  }

  int unit_id_ = 0;
};

}  // namespace

std::shared_ptr<CardPage> makeTipsPage() { return makeNode<CardTipsLayer>(); }

}  // namespace tarvo::card
