// The deck scenes of the modes: the deck editor working on a mode's own decks while it is open.
#include <algorithm>
#include <string>

#include "base/log.h"
#include "config/client_localize.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/deck/deck_proxy.h"
#include "ui/cards/deck_cell.h"
#include "ui/progress_bar.h"
#include "ui/view_registry.h"
#include "views/deck/deck_operation_scene.h"
#include "views/deck/deck_views.h"
#include "views/rank_list/rank_card_cell.h"

namespace tarvo::deck {
namespace {

constexpr int RACES = 6;
constexpr std::string_view RACE_LOCK = "s_mc_1.png";
constexpr std::string_view ARENA_TITLE = "s_arena_4.png";
constexpr Color LOCKED_TINT{128, 128, 128};
constexpr std::string_view HP_BAR_NAME = "wound_hp";
constexpr std::string_view ENERGY_BAR_NAME = "wound_energy";
// Over the card's lower frame, under its name.
constexpr double WOUND_HP_Y = -226;
constexpr double WOUND_ENERGY_Y = -244;

// The arena's caption of a deck's tab, lit or not: its attack (1) or its defence (2), or nothing without its text.
std::string arenaTabName(bool lit, int deck_number) {
  const std::string key = fmt::format("ARENA_DECK_TAB_NAME_{}_{}", lit ? "LIGHT" : "UNLIGHT", deck_number);
  return hasText(key) ? tr(key) : "";
}

class ModeDeckScene final : public View<ModeDeckArgs, DeckOperationScene> {
 public:
  using DeckOperationScene::startView;

  void startView(const ModeDeckArgs& args) override {
    if (!args.decks || args.decks->decks().empty()) {
      logError("A mode's deck scene was opened without its decks");
      return;
    }
    args_ = args;
    // Lent before the editor first draws, so that it sees the mode's decks from the start.
    retrieveDeckProxy().onEnterModeDeckScene(args_);
    DeckOperationScene::startView();
    lockRaces();
    if (args_.mode == EDIT_DECK_MODE::ARENA) showArenaTitle();
    // The arena's and the trial's decks take no sixth race, and their rules are told elsewhere.
    if (args_.mode != EDIT_DECK_MODE::ARENA && args_.mode != EDIT_DECK_MODE::TRIAL) return;
    for (const char* name : {"Button_tip", "Panel_race7"}) {
      if (Node* node = tryGet(name)) node->setVisible(false);
    }
  }

 protected:
  void onExit() override {
    DeckOperationScene::onExit();
    retrieveDeckProxy().onExitModeDeckScene(args_);
  }

  // The arena's two decks are its attack and its defence.
  void setTabSelectState(int tab, bool lit, int deck_number) override {
    DeckOperationScene::setTabSelectState(tab, lit, deck_number);
    if (!args_.deck_name.empty()) {
      for (const char* name : {"Text_TabName_Light_{}", "Text_TabName_{}"})
        get<Text>(fmt::format(fmt::runtime(name), tab)).setText(tr(args_.deck_name));
    }
    if (args_.mode != EDIT_DECK_MODE::ARENA) return;
    get<Text>(fmt::format("Text_TabName_Light_{}", tab)).setText(arenaTabName(true, deck_number));
    get<Text>(fmt::format("Text_TabName_{}", tab)).setText(arenaTabName(false, deck_number));
  }

  // In the arena and the trial every race but the sixth is one of "all"; a copy's deck holds only its races and
  // kinds. The fallen come last.
  void reloadLibrary() override {
    card_library_ = libraryCards();
    putFallenLast(card_library_, args_);
    table_view_->reloadData();
    checkArrowEnabled();
  }

  std::vector<CardPtr> libraryCards() const {
    const DeckProxy& decks = retrieveDeckProxy();
    const bool limited = !args_.races.empty() || args_.admits;
    const bool five_races = args_.mode == EDIT_DECK_MODE::ARENA || args_.mode == EDIT_DECK_MODE::TRIAL;
    if ((!five_races && !limited) || (!limited && race_index_ != 0))
      return decks.getCardLibrary(race_index_, cost_index_);
    std::vector<int> races = args_.races.empty() ? std::vector<int>{1, 2, 3, 4, 5} : args_.races;
    if (!five_races && args_.races.empty()) races.push_back(6);
    if (race_index_ != 0) races = {race_index_};
    std::vector<CardPtr> cards = decks.getCardLibraryByRacesAndPower(races, cost_index_);
    if (args_.admits) std::erase_if(cards, [this](const CardPtr& card) { return !args_.admits(*card); });
    return cards;
  }

  void tableCellTouched(TableViewCell& cell, int index) override {
    if (index < std::ssize(card_library_) && args_.isFallen(card_library_[static_cast<std::size_t>(index)]->id))
      return floatMsg(tr(args_.fallen_refusal));
    DeckOperationScene::tableCellTouched(cell, index);
  }

  // A fallen hero is drawn dead with empty bars; a living one with what it carries. The trial's cards wear its own
  // frame, without the rare crest on top.
  void tableCellAtIndex(TableViewCell& cell, int index) override {
    DeckOperationScene::tableCellAtIndex(cell, index);
    DeckCell* face = cell.content<DeckCell>();
    if (!face || index >= std::ssize(card_library_)) return;
    const CardPtr& card = card_library_[static_cast<std::size_t>(index)];
    if (args_.mode == EDIT_DECK_MODE::TRIAL) {
      face->get<Image>("Image_Frame").setImage(fmt::format("s_cf_frame2_{}.png", card->quality()));
      face->get("Image_rare_t").setVisible(false);
    }
    if (!args_.wounds) return;
    const int id = card->id;
    const bool fallen = args_.isFallen(id);
    fallen ? face->showWithDie() : face->showWithAlive();
    const CardWounds wounds = fallen ? CardWounds{.health = 0} : args_.wounds(id);
    woundBar(*face, HP_BAR_NAME, HeroLoadingBar::Style::HP_BAR, WOUND_HP_Y).setValue(wounds.health, 100);
    woundBar(*face, ENERGY_BAR_NAME, HeroLoadingBar::Style::ENERGY_BAR, WOUND_ENERGY_Y).setValue(wounds.energy, 100);
  }

  void reloadDeck() override {
    DeckOperationScene::reloadDeck();
    if (!args_.wounds) return;
    for (int slot = 1; slot <= DECK_MAX_COUNT; ++slot) {
      rank_list::RankCardCell* cell = slotCell(slot);
      if (!cell || !cell->id()) continue;
      const CardWounds wounds = args_.wounds(*cell->id());
      cell->showHpBar(wounds.health);
      cell->showEnergyBar(wounds.energy);
    }
  }

  static HeroLoadingBar& woundBar(DeckCell& face, std::string_view name, HeroLoadingBar::Style style, double y) {
    Node& holder = face.get("Node_dynamic");
    if (auto* bar = holder.find<HeroLoadingBar>(name)) return *bar;
    auto& bar = holder.add<HeroLoadingBar>();
    bar.setName(std::string(name));
    bar.setStyle(style);
    bar.setAnchor({0.5, 0.5});
    bar.setPosition({0, y});
    return bar;
  }

  // The arena's crest stands in the title's place, square at the title's height.
  void showArenaTitle() {
    Image& title = get<Image>("Sprite_title");
    title.setImage(ARENA_TITLE);
    title.setSize({title.height(), title.height()});
  }

  bool allowsRace(int race) const {
    return args_.races.empty() || std::ranges::find(args_.races, race) != args_.races.end();
  }

  // A race the deck may not hold is greyed under a lock.
  void lockRaces() {
    if (args_.races.empty()) return;
    for (int race = 1; race <= RACES; ++race) {
      if (allowsRace(race)) continue;
      Node& tab = get(fmt::format("Panel_race{}", race + 1));
      for (const NodePtr& child : tab.children()) child->setColor(LOCKED_TINT);
      auto& lock = tab.add<Image>();
      lock.setImage(RACE_LOCK);
      lock.setSize({36, 36});
      lock.setPosition(tab.center());
    }
  }

  void onRaceClick(int race) override {
    if (race != 0 && !allowsRace(race)) return floatMsg(tr(args_.race_refusal));
    DeckOperationScene::onRaceClick(race);
  }

  // An arena deck is never left empty: it would fight with nothing.
  void onTabClick(int tab) override {
    if (arenaDeckEmpty()) return;
    DeckOperationScene::onTabClick(tab);
  }
  void backClick() override {
    if (arenaDeckEmpty()) return;
    DeckOperationScene::backClick();
  }
  bool arenaDeckEmpty() const {
    const DeckProxy& decks = retrieveDeckProxy();
    if (args_.mode != EDIT_DECK_MODE::ARENA || !decks.getCurrDeckVO().isEmptyDeck()) return false;
    floatMsg(tr("ARENA_DECK_CAN_NOT_EMPTY", arenaTabName(false, decks.currentDeckId())));
    return true;
  }

 private:
  ModeDeckArgs args_;
};

std::function<ModeDeckArgs()> sample(EDIT_DECK_MODE mode, int decks) {
  return [mode, decks] {
    std::vector<DeckPtr> list;
    for (int i = 0; i < decks; ++i) list.push_back(std::make_shared<ArenaDeckVO>());
    auto lent = std::make_shared<ModeDecks>(list);
    std::vector<int> ids;
    for (const CardPtr& card : retrieveDeckProxy().getCardLibrary()) {
      if (ids.size() < 4) ids.push_back(card->id);
    }
    // The gallery's sample, opened over the normal decks: the player's own lord leads it.
    lent->load(1, ids, retrieveDeckProxy().getCurrentLairdID());
    return ModeDeckArgs{.mode = mode, .decks = lent};
  };
}

}  // namespace

void registerModeDeckScenes(ViewRegistry& views) {
  views.add<ModeDeckScene>(ARENA_DECK_SCENE, sample(EDIT_DECK_MODE::ARENA, 2));
  views.add<ModeDeckScene>(COPIES_DECK_SCENE, sample(EDIT_DECK_MODE::COPIES, 1));
  views.add<ModeDeckScene>(TRIAL_DECK_SCENE, sample(EDIT_DECK_MODE::TRIAL, 1));
  views.add<ModeDeckScene>(FOREVER_FIGHT_DECK_SCENE, sample(EDIT_DECK_MODE::FOREVER_FIGHT, 1));
  views.add<ModeDeckScene>(RUNE_COPIES_DECK_SCENE, sample(EDIT_DECK_MODE::RUNE_COPIES, 1));
}

}  // namespace tarvo::deck
