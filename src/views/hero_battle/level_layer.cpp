// A level's dialog, from which it is fought, swept and, when elite, bought back.
#include <memory>

#include "base/log.h"
#include "battle/deck/npc_deck_data.h"
#include "config/client_localize.h"
#include "config/tables/level_info_config.h"
#include "engine/widgets/text.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/hero_battle/notifications.h"
#include "ui/cards/hero_frame.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"
#include "views/hero_battle/hero_battle_views.h"

namespace tarvo::hero_battle {
namespace {

constexpr int MISSING_FOOD = 999;
constexpr int MISSING_CARD_NUM = 5;
constexpr int MISSING_TIME = 100;
constexpr Color LEFT_OUTLINE{0, 86, 0};
constexpr Color NONE_OUTLINE{107, 0, 0};

// Taps and notifications are wired once in onCreate, while startView fills the dialog for one
// level. Only the level's id is kept, and the handlers work from it, so the counts are read anew
// from the proxy at each refresh.
class HeroBattleLevelLayer final : public DialogView<HeroBattleLevelArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "herobattle/HeroBattleLevelLayer.csb", .singleton = true, .full_screen = true};

 private:
  static HeroBattleProxy& battle() { return retrieveHeroBattleProxy(); }

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    awards_ = &ScrollItemList<>::on(get("Panel_Award"));
    enemies_ = &ScrollHeroFrameList<>::on(get("Panel_EnemyDeck"), {.scale = 1, .gap = 10});
    // The handlers read level_id_ when tapped, not when wired, so they can be set up before
    // startView has chosen a level.
    onTap("Button_fight", [this] { battle().tryFight(level_id_); });
    onTap("Button_sweep1", [this] { battle().trySweep(level_id_, 1); });
    onTap("Button_sweep10", [this] { battle().trySweep(level_id_, 10); });
    // An elite level is swept once at a time; it has its own button because startView shows
    // different sets for the two kinds.
    onTap("Button_sweep_eltie", [this] { battle().trySweep(level_id_, 1); });
    onTap("Button_reset_times", [this] { battle().offerReset(level_id_); });
    onTap("Button_DeckSelect", [] { openView(DECK_OPERATION_SCENE); });
    mediator().on(NOTI_DECK_SAVE, [this] { updateDeckId(); });
    mediator().on(NOTI_DECK_CARD_NEW_CHANGE, [this] { updateNewCard(); });
    // The number sent along is ignored: the dialog simply rereads its own level's attempts.
    mediator().on(NOTI_HERO_BATTLE_TIMES_CHANGE, [this](int) { updateTimes(); });
    mediator().on(NOTI_HERO_BATTLE_SWEEP, [this](const HeroBattleSweepArgs& result) {
      // The notification's result is const, so a copy is made to carry the item arguments this
      // dialog was opened with on to the sweep layer.
      HeroBattleSweepArgs shown = result;
      shown.item_args = item_args_;
      openView(HERO_BATTLE_SWEEP_LAYER, shown);
    });
  }

  void startView(const HeroBattleLevelArgs& args) override {
    const HeroBattleData* level = battle().dataHeroBattleByLevel(args.level_id);
    // Both the level and its chapter must be known. Returning here skips showWithLayer, and the
    // stored id and item arguments stay as they were.
    if (!level || !battle().getChapterInfoByLevel(args.level_id)) {
      logWarn(" can not match chapter and mode:{}", args.level_id);
      return;
    }
    level_id_ = args.level_id;
    item_args_ = args.item_args;
    const LevelInfoRow* row = level->config;
    get<Text>("Text_Title").setText(level->getBattleName());
    get<Text>("Text_food").setText(row ? row->food : MISSING_FOOD);
    // Without a config row, deck 0 is looked up; if no deck is found, the enemy list is emptied.
    showEnemies(row ? row->npc_deck_id : 0);
    awards_->reload(level->items);
    get<Text>("Text_addition1").setText(tr("COND_WIN_SHORT"));
    get<Text>("Text_addition2").setText(tr("COND_DECK_USE_SHORT", row ? row->card_num : MISSING_CARD_NUM));
    get<Text>("Text_addition3").setText(tr("COND_TIME_COUNT_SHORT", row ? row->time : MISSING_TIME));
    // Before a first win only the unopened sweep button shows. After it, a normal level offers one
    // or ten sweeps and an elite level its single one. The reset button depends on elite alone, so
    // it also shows on an unbeaten elite level.
    const bool passed = level->isPass();
    const bool elite = level->isElite();
    get("Button_sweep_unopen").setVisible(!passed);
    get("Button_sweep1").setVisible(passed && !elite);
    get("Button_sweep10").setVisible(passed && !elite);
    get("Button_sweep_eltie").setVisible(passed && elite);
    get("Button_reset_times").setVisible(elite);
    updateNewCard();
    updateDeckId();
    // Reads level_id_, so it must follow the assignment above.
    updateTimes();
    // Comes last, once the texts, lists and buttons are filled.
    showWithLayer();
  }

  // Each distinct enemy once, in the deck's order, with a count when it comes several times.
  void showEnemies(int deck_id) {
    std::vector<CardPtr> cards;
    if (const std::optional<NpcDeckData> deck = utils::npcDeckDataFromNpcDeck(deck_id, 1, false)) {
      for (const UnitData& unit : deck->getUnitDataList()) cards.push_back(std::make_shared<UnitData>(unit));
    }
    const DistinctCards distinct = utils::deDupDeck(cards);
    // The counts are copied into the function, so it does not depend on the local `distinct` after
    // this method returns. A card id without an entry counts as one.
    enemies_->reload(distinct.cards, [counts = distinct.counts](const CardPtr& card) {
      const auto found = counts.find(card->id);
      return found == counts.end() ? 1 : found->second;
    });
  }

  void updateDeckId() {
    get<Text>("Text_DeckID").setText(tr("CHALLENGE_SEL_DECK_ID", retrieveDeckProxy().currentDeckId()));
  }
  void updateNewCard() { get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard()); }

  void updateTimes() {
    const HeroBattleData* level = battle().dataHeroBattleByLevel(level_id_);
    Node& holder = get("Image_remian");
    holder.setVisible(level && level->isElite());
    // Leaving here for a missing or normal level also protects the reads of level below.
    if (!holder.isVisible()) return;
    const bool left = level->haveAttackTimes();
    // The label and the figure change colour together: green while attempts are left, red when
    // none are.
    for (const char* name : {"Label_remian", "Text_times"}) {
      Text& text = get<Text>(name);
      text.setTextColor(left ? colors::GREEN : colors::RED);
      text.setOutline(2, left ? LEFT_OUTLINE : NONE_OUTLINE);
    }
    get<Text>("Text_times").setText(fmt::format("{}/{}", level->numberAttackTimes(), level->numberMaxTimes()));
  }

  int level_id_ = 0;
  std::optional<ItemArgs> item_args_;
  ScrollItemList<>* awards_ = nullptr;
  ScrollHeroFrameList<>* enemies_ = nullptr;
};

}  // namespace

// The layer's class is local to this source, so other code opens it through the name registered
// here.
void registerLevelLayers(ViewRegistry& views) {
  views.add<HeroBattleLevelLayer>(HERO_BATTLE_LEVEL_LAYER, [] { return HeroBattleLevelArgs{.level_id = 2001}; });
}

}  // namespace tarvo::hero_battle
