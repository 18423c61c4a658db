// The shared cells in the states that screens put them in.
#include "config/config_reader.h"
#include "config/tables/unit_info_config.h"
#include "models/bag/bag_item.h"
#include "models/deck/deck_proxy.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/cards/hero_frame.h"
#include "ui/cards/skill_tips.h"
#include "ui/items/com_chest_node.h"
#include "ui/items/item_cell.h"
#include "ui/items/item_lists.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/sample/routes.h"

namespace tarvo::sample {
namespace {

// Table reads need the unit id and makeUnitDataByID is given hero ids, so pick the array by what
// the call expects.
constexpr std::array<int, 3> UNITS{100, 3, 65};  // of the unit table; hero 1 is unit 100
constexpr std::array<int, 3> HEROES{1, 3, 65};   // the same, by hero id
constexpr size_t SKILL_CELLS = 3;

class SampleCellsLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleCellsLayer.csb", .singleton = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  // The layer is shown last, once each cell has its data.
  void startView() override {
    showFrames();
    showTrialBar();
    showSkills();
    get<ComChestNode>("Chest_1").toNormalState();
    get<ComChestNode>("Chest_2").toCanGetState();
    get<ComChestNode>("Chest_3").toGotState();
    for (const int item_id : {2, 1003, 4003, 3001}) {
      auto& slot = get("Panel_items").add<ItemCell>();
      slot.setData(BagItemVO(item_id, 3));
      slot.setNameVisible(true);
    }
    showWithLayer();
  }

  void showFrames() {
    get<HeroFrame>("Frame_1").initialize(DeckProxy::makeUnitDataByID(1, 12), HERO_FRAME_TYPE_ORDINARY);
    // A unit id serves here only because this hero has the number 3 in both tables. UNITS[0] would
    // not do, being 100 where the hero id is 1.
    get<HeroFrame>("Frame_2").initialize(DeckProxy::makeUnitDataByID(UNITS[1]), HERO_FRAME_TYPE_HASMINUS);
    // An empty frame has no card behind it, so null goes with this type.
    get<HeroFrame>("Frame_3").initialize(nullptr, HERO_FRAME_TYPE_EMPTY);
    for (size_t index = 0; index < UNITS.size(); ++index) {
      auto& cell = get<DeckSimpleCell>(fmt::format("Deck_{}", index + 1));
      // The second cell, Deck_2, is the one without its cost. Node names count from 1 and the
      // index from 0.
      cell.setCostEnabled(index != 1);
      cell.setData(UNITS[index]);
    }
  }

  // The skills of the third unit, as a card's page lists them.
  void showSkills() {
    const int unit_id = UNITS[2];
    const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_id);
    // Without a row for the unit the skill cells stay as the layout has them.
    if (!unit) return;
    // The node name and skill_index count from 1, the columns of the row from 0: Skill_1 has
    // skill_index 1 and takes skill_id[0]. The row must therefore hold at least SKILL_CELLS
    // skills.
    for (size_t index = 0; index < SKILL_CELLS; ++index) {
      get<HeroSkillCell>(fmt::format("Skill_{}", index + 1))
          .setData({.unit_id = unit_id,
                    .skill_index = static_cast<int>(index) + 1,
                    .skill_id = unit->skill_id[index],
                    .res_path = unit->skill_logo[index]});
    }
  }

  // Driven by the player and by the automatic fight, alive and fallen.
  void showTrialBar() {
    // alive has three states: unset is passed on as it is and is not the same as false.
    struct Sample {
      std::optional<bool> alive;
      int hp;
      int energy;
      bool is_qte;
    };
    const std::array<Sample, 4> samples{
        {{std::nullopt, 10000, 40, true}, {true, 3600, 100, true}, {false, 0, 0, true}, {true, 7200, 70, false}}};
    for (size_t index = 0; index < samples.size(); ++index) {
      const Sample& sample = samples[index];
      // There are four samples but three units, so the index wraps: the fourth cell, index 3,
      // shows UNITS[0] again.
      const int unit_id = UNITS[index % UNITS.size()];
      auto& cell = get<TrialFightDeckSimpleCell>(fmt::format("Trial_{}", index + 1));
      cell.setData({.id = unit_id,
                    .config = configReader().read(UNIT_INFO_CONFIG, unit_id),
                    .is_alive = sample.alive,
                    .hp_ratio = sample.hp,
                    .energy = sample.energy,
                    .is_qte = sample.is_qte});
      cell.setOperableEnabled(true);
    }
  }
};

// The rows that result screens fill: a line-up with free slots, the experience that a battle gave, and rewards.
class SampleRowsLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleRowsLayer.csb", .singleton = true};

 private:
  // The three heroes leave four of these slots free.
  static constexpr int LINE_UP_SLOTS = 7;

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_Replay", [this] { play(); });
  }

  void startView() override {
    auto& line_up = ScrollHeroFrameList<>::on(get("Panel_LineUp"), {.fixed_count = LINE_UP_SLOTS});
    std::vector<CardPtr> cards;
    for (const int hero_id : HEROES) {
      // A card that could not be made is left out, so the callback below can read unit_id without
      // a check.
      if (CardPtr card = DeckProxy::makeUnitDataByID(hero_id, 6)) cards.push_back(std::move(card));
    }
    // Compares unit ids, although the loop above went by hero ids. The callback gives 2 for the
    // second hero and 1 for the others.
    line_up.reload(cards, [](const CardPtr& card) { return card->unit_id == UNITS[1] ? 2 : 1; });

    // play() uses both list pointers, so they are set here before it is first called. The button
    // can then replay through them without building the lists again.
    exp_ = &ScrollCellList<HeroExpFrame, CardExpVO>::on(get("Panel_Exp"));
    exp_->reload({experience(HEROES[0], 40, false), experience(HEROES[1], 0, true), experience(HEROES[2], 85, false)});
    awards_ = &ItemAnimationList::on(get("Panel_Awards"));
    awards_->reload({BagItemVO(2, 1200), BagItemVO(3, 800), BagItemVO(1003, 1), BagItemVO(4003, 12), BagItemVO(3001, 2),
                     BagItemVO(1054, 1)});
    showWithLayer();
    play();
  }

  // Experience after the gain; the card still has the level before it.
  static CardExpVO experience(int hero_id, int exp, bool level_up) {
    const CardPtr card = DeckProxy::makeUnitDataByID(hero_id, 5);
    // The parameter exp goes to cur_exp; the field exp is 120 for each hero. With level_up set,
    // cur_level is 6 while the card was made with 5, and otherwise both are 5.
    return {.card_id = hero_id,
            .exp = 120,
            .is_level_up = level_up,
            .cur_level = level_up ? 6 : 5,
            .cur_exp = exp,
            .unit_data = card};
  }

  // Each list is brought to its end before it starts again, so a tap on replay in the middle of a
  // run does not start a second one over the first.
  void play() {
    exp_->stopAnimAndToEnd();
    exp_->playStartAnim();
    awards_->stopToEnd();
    awards_->playItemList();
  }

  ScrollCellList<HeroExpFrame, CardExpVO>* exp_ = nullptr;
  ItemAnimationList* awards_ = nullptr;
};

}  // namespace

// Both layers of this source are registered here, so a further one needs a line here as well as
// its route.
void registerCellsLayer(ViewRegistry& views) {
  views.add<SampleCellsLayer>(SAMPLE_CELLS_LAYER);
  views.add<SampleRowsLayer>(SAMPLE_ROWS_LAYER);
}

}  // namespace tarvo::sample
