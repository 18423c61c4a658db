// Another player's treasures; and the player's heroes that a newly opened skill of a treasure affects.
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/treasure_hero_info_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/treasure/routes.h"
#include "ui/art_files.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo::treasure {
namespace {

// The number of type and param pairs checkAvailable reads from a row, so it must not exceed the
// length of either array there.
constexpr int RULES = 5;
constexpr int RULE_EVERY_HERO = 1;
constexpr int RULE_BY_COST = 2;
constexpr int RULE_BY_ROLE = 3;
// Up to 18 heroes the list ignores touch and stays still; from 19 on it can be dragged.
constexpr std::size_t STILL_ROWS = 18;

class TreasureInfoCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureInfoCell.csb"};

  void setData(const TreasureData& treasure) {
    const int quality = treasure.quality();
    utils::setSprite(get<Image>("Sprite_treasure_icon"), treasure.config().res_name, ART_TYPE::TREASURE_ICONS);
    get<Image>("Sprite_treasure_bg").setImage(fmt::format("s_treasure_rare_c{}.png", quality));
    get<Image>("Sprite_treasure_t_bg").setImage(fmt::format("s_treasure_rare_b{}.png", quality));
    get<Text>("Text_lv").setText(fmt::format("Lv.{}", treasure.level()));
    // The grey state is written both ways, so a cell filled again with an active treasure loses
    // the grey of the one before.
    for (const std::string_view node : {"Sprite_treasure_icon", "Sprite_treasure_bg", "Sprite_treasure_t_bg"})
      utils::setGray(get(node), !treasure.isActive());
  }
};

class TreasureInfoLayer final : public DialogView<TreasureInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureInfoLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  void startView(const TreasureInfoArgs& args) override {
    treasures_->reload(args.data);
    showWithLayer();
  }

  BoundList<TreasureInfoCell, TreasureData> treasures_{this, "Panel_list"};
};

// One line of the influence list. The info pointer is borrowed from the player's card and is not
// null here, because influencedHeroes skips cards without it before it builds an entry.
struct InfluencedHero {
  int unit_id = 0;
  const UnitInfoRow* info = nullptr;
  std::string des;
};

class TreasureInfluenceCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureInfluenceCell.csb"};

  void setData(const InfluencedHero& hero) {
    // The card is built on the first fill and reused afterwards; later fills only change its unit
    // and text.
    if (!card_) {
      Node& panel = get("Panel_hero");
      card_ = &panel.add<DeckSimpleCell>();
      card_->doCellSize(panel.size());
      card_->setPosition({panel.width() / 2, panel.height() / 2});
      card_->setTouchEnabled(false);
    }
    card_->setData(hero.unit_id);
    get<Text>("Text_des").setText(hero.des);
  }
  // Has no effect before the first setData, since the card does not exist until then.
  void setTouchEnabled(bool enabled) {
    if (card_) card_->setTouchEnabled(enabled);
  }

 private:
  DeckSimpleCell* card_ = nullptr;
};

// The pairs are alternatives: the first that matches accepts the unit. With pairs (2, 4) and (3,
// 1), a unit of power 4 passes whatever its hero_type, and a unit of power 5 passes only if its
// hero_type is 1. Types other than the three known ones match nothing, so a row without a known
// type accepts nobody.
bool checkAvailable(const TreasureHeroInfoRow& row, const UnitInfoRow& unit) {
  for (int rule = 0; rule < RULES; ++rule) {
    const int type = row.type[static_cast<std::size_t>(rule)];
    const int param = row.param[static_cast<std::size_t>(rule)];
    if (type == RULE_EVERY_HERO) return true;
    if (type == RULE_BY_COST && unit.power == param) return true;
    if (type == RULE_BY_ROLE && unit.hero_type == param) return true;
  }
  return false;
}

std::vector<InfluencedHero> influencedHeroes(const TreasureHeroInfoRow& row) {
  std::vector<InfluencedHero> heroes;
  const ConfigReader& config = configReader();
  for (const CardPtr& card : retrieveDeckProxy().getLibraryUnitList()) {
    const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, card->id);
    // The null check on info belongs here, ahead of the calls below: both checkAvailable and the
    // sort dereference it without asking again.
    if (!hero || hero->visible != 1 || card->isLaird() || card->isMagic() || !card->info) continue;
    if (checkAvailable(row, *card->info)) heroes.push_back({card->unit_id, card->info, row.des});
  }
  // Compares power first, then quality, then unit_id, all ascending: power 3 with quality 4 comes
  // before power 4 with quality 1. The unit_id settles ties, so the order does not depend on that
  // of the library.
  std::ranges::sort(heroes, {}, [](const InfluencedHero& hero) {
    return std::tuple(hero.info->power, hero.info->quality, hero.unit_id);
  });
  return heroes;
}

class TreasureInfluenceLayer final : public DialogView<TreasureInfluenceArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureInfluenceLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer"}); }

  // Both early returns come before showWithLayer and the sound, so a skill without a row, or one
  // that affects none of the player's heroes, shows and plays nothing.
  void startView(const TreasureInfluenceArgs& args) override {
    const TreasureHeroInfoRow* row = configReader().read(TREASURE_HERO_INFO_CONFIG, args.skill_id);
    if (!row) return;
    const std::vector<InfluencedHero> heroes = influencedHeroes(*row);
    if (heroes.empty()) return;
    heroes_->reload(heroes);
    heroes_->getTableView().setTouchEnabled(heroes.size() > STILL_ROWS);
    soundManager().playEffect("level_up_music.mp3");
    showWithLayer();
  }

  BoundList<TreasureInfluenceCell, InfluencedHero> heroes_{this, "Panel_list"};
};

std::vector<TreasureData> sampleTreasures() {
  std::vector<TreasureData> treasures;
  for (const int id : {1101, 1102, 1201, 1202, 1301, 1302, 1401, 1402}) {
    // The second argument runs through 0, 1, 1, 2, 2, 0, 0, 1 for these ids, so the samples differ
    // in it. An id for which create gives nothing is left out.
    if (auto treasure = TreasureData::create(id, id % 3)) treasures.push_back(*treasure);
  }
  return treasures;
}

}  // namespace

void registerTreasurePanels(ViewRegistry& views) {
  views.add<TreasureInfoLayer>(TREASURE_INFO_LAYER, [] { return TreasureInfoArgs{sampleTreasures()}; });
  // It shows only the player's own heroes, and opens nothing without them.
  views.add<TreasureInfluenceLayer>(TREASURE_INFLUENCE_LAYER, nullptr);
}

}  // namespace tarvo::treasure
