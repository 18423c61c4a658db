// The deck scenes of the modes: the deck editor working on a mode's own decks while it is open.
#include "base/log.h"
#include "config/client_localize.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/deck/deck_proxy.h"
#include "ui/view_registry.h"
#include "views/deck/deck_operation_scene.h"
#include "views/deck/deck_views.h"

namespace tarvo::deck {
namespace {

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
    if (args_.mode != EDIT_DECK_MODE::ARENA) return;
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
    if (args_.mode != EDIT_DECK_MODE::ARENA) return;
    const std::string name = tr(deck_number == 1 ? "ARENA_DECK_ATTACK" : "ARENA_DECK_DEFENCE");
    get<Text>(fmt::format("Text_TabName_Light_{}", tab)).setText(name);
    get<Text>(fmt::format("Text_TabName_{}", tab)).setText(name);
  }

  // In the arena every race but the sixth is one of "all".
  void reloadLibrary() override {
    if (args_.mode != EDIT_DECK_MODE::ARENA || race_index_ != 0) return DeckOperationScene::reloadLibrary();
    card_library_ = retrieveDeckProxy().getCardLibraryByRacesAndPower({1, 2, 3, 4, 5}, cost_index_);
    table_view_->reloadData();
    checkArrowEnabled();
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
    const int deck = decks.currentDeckId();
    floatMsg(tr("ARENA_DECK_CAN_NOT_EMPTY", tr(deck == 1 ? "ARENA_DECK_ATTACK" : "ARENA_DECK_DEFENCE")));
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
    lent->load(1, ids, 0);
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
