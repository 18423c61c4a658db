// The dialogs before a map event's or a challenge's battle: the fight and challenge dialog, and the defence event's.
#include "views/map/challenge_views.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/level_info_config.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/fight/battle_launch.h"
#include "models/fight/routes.h"
#include "models/guide/newbie_guide.h"
#include "models/loading/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/player/player_proxy.h"
#include "ui/items/item_cell.h"

namespace tarvo::map {
namespace {

// Leaves a battle by way of the loading scene, which is told to open the map next.
ViewRequest backToMap() { return LOADING_SCENE.with({.next_view = BIG_MAP_SCENE.with()}); }

// The enemy's cards of a level, as the dialogs show them: the base left out.
std::vector<CardPtr> enemyCards(const LevelInfoRow& level, bool filter_by_level) {
  std::vector<CardPtr> cards;
  const auto deck = utils::npcDeckDataFromNpcDeck(level.npc_deck_id, 1, filter_by_level);
  // An unknown deck gives an empty list, so the dialog still opens, with no enemy cards in it.
  if (!deck) return cards;
  // Each card is a copy of its own, so the list outlives the deck, which is gone when this
  // returns.
  for (const UnitData& unit : deck->getUnitDataList()) cards.push_back(std::make_shared<UnitData>(unit));
  return cards;
}

// Shows equal cards once with their number: three cards with the ids 7, 7 and 9 make two frames,
// counted 2 and 1. The counts are copied into the callback because the local result is gone once
// this returns.
void showEnemy(ScrollHeroFrameList<>& list, const std::vector<CardPtr>& cards) {
  const DistinctCards distinct = utils::deDupDeck(cards);
  list.reload(distinct.cards, [counts = distinct.counts](const CardPtr& card) {
    const auto found = counts.find(card->id);
    return found == counts.end() ? 1 : found->second;
  });
}

// The food a level costs and its award, and its name unless the dialog keeps its own title; null, and a warning, for
// an unknown level.
const LevelInfoRow* showLevel(ViewBase& dialog, const ChallengeInfoArgs& args, bool titled = true) {
  // The row comes from the config and the dialogs do not keep the pointer: they store the
  // arguments, and attackClick looks the level up again by its id.
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, args.challenge_id);
  if (!level) {
    logWarn("Error challenge id : {}", args.challenge_id);
    return nullptr;
  }
  if (titled) dialog.get<Text>("Text_Title").setText(level->level_name);
  dialog.get<Text>("Text_FoodCost").setText(level->food);
  // The panel is hidden when there is no award, as the list in it is then not filled at all.
  dialog.get("Panel_Award").setVisible(args.award.has_value());
  if (args.award) ScrollItemList<>::on(dialog.get("Panel_Award")).reload(*args.award);
  return level;
}

// The battle of a level from the map: a challenge in the scenery of the story's castles, an event in the plain one.
FightParams levelParams(const LevelInfoRow& level, bool challenge) {
  FightParams params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, challenge ? MAP_COMMON_1 : MAP_COMMON);
  if (const Result<> taken = takeLevel(params, level.level_id, {.scripted_up_to = 1000}); !taken) {
    logWarn("{}", taken.error());
  }
  params.result_args = {.next_view = BIG_MAP_SCENE.with()};
  // Leaving from the pause counts as a failed battle for the guide, which is told before the map
  // is opened.
  params.fight_pause_cb = {retrieveBigMapProxy(), [](Fight&) {
                             newbieGuide().doPveFailed();
                             openView(backToMap());
                           }};
  return params;
}

}  // namespace

// ---- Fights and challenges

void ChallengeInfoLayer::onCreate() {
  closeOnTap({"Button_Close"});
  onTap("Button_Attack", [this] { attackClick(); });
  onTap("Button_DeckSelect", [] { openView(DECK_OPERATION_SCENE); });
  // Both lists are set up here and kept as plain pointers, which startView and deckUpdate use
  // without a check.
  enemy_ = &ScrollHeroFrameList<>::on(get("Panel_EnemyDeck"), {.scale = 1, .gap = 10});
  my_deck_ = &ScrollHeroFrameList<>::on(get("Panel_MyDeck"), {.scale = 1, .gap = 10});
  // The deck view can be opened from this dialog, so a deck saved there has to appear here without
  // the dialog being opened again.
  mediator().on(NOTI_DECK_SAVE, [this] { deckUpdate(); });
  mediator().on(NOTI_DECK_CARD_NEW_CHANGE, [this] { updateDeckNewCardRemind(); });
}

void ChallengeInfoLayer::startView(const ChallengeInfoArgs& args) {
  const LevelInfoRow* level = showLevel(*this, args);
  // For an unknown level it ends before showWithLayer, and args_ keeps its old value.
  if (!level) return;
  args_ = args;
  // Kept in a member because attackClick sends these same cards into the battle, so that the
  // player meets what the dialog showed.
  deck_list_ = enemyCards(*level, args.filter_by_level);
  showEnemy(*enemy_, deck_list_);
  deckUpdate();
  updateDeckNewCardRemind();
  showWithLayer();
}

void ChallengeInfoLayer::deckUpdate() {
  const DeckProxy& decks = retrieveDeckProxy();
  my_deck_->reload(decks.getCurrDeckList());
  get<Text>("Text_DeckID").setText(tr("CHALLENGE_SEL_DECK_ID", decks.currentDeckId()));
}

void ChallengeInfoLayer::updateDeckNewCardRemind() {
  get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard());
}

void ChallengeInfoLayer::attackClick() {
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, args_.challenge_id);
  if (!level) return;
  // The cost itself is enough: with a cost of 5, 5 passes and 4 gets the message. This is only a
  // check, nothing is deducted here.
  if (retrievePlayerProxy().playerActPower() < level->food) return floatMsg(tr("ACT_NOT_ENOUGH"));
  // Copied out of the dialog, since the callback for the end of the fight needs it when the dialog
  // is gone.
  const BigMapEventVO event = args_.event_vo;
  const bool challenge = event.isChallenge();
  FightParams params = levelParams(*level, challenge);
  // A challenge keeps the parameters as levelParams built them.
  if (!challenge && params.battle.mode == MODE_PVE) {
    // A fight event fights the cards it showed, as strong as the player.
    std::vector<UnitData> cards;
    for (const CardPtr& card : deck_list_) cards.push_back(*card);
    params.enemy_level = retrievePlayerProxy().playerLevel();
    params.extras = RivalCards{std::move(cards)};
  }
  const int level_id = level->level_id;
  // The callback is tied to the map proxy and captures copies instead of the dialog, which is
  // removed as soon as the battle is launched.
  params.fight_end_cb = {retrieveBigMapProxy(), [event, level_id](bool win, Fight&) {
                           if (!win) {
                             newbieGuide().doPveFailed();
                             return openView(FIGHT_LOSE_LAYER, {.next_view = BIG_MAP_SCENE.with()});
                           }
                           newbieGuide().doPveSucces();
                           // The first argument is 1 for a challenge and 2 for any other event.
                           // Wins of the defence dialog are sent with 2 as well.
                           retrieveBigMapProxy().reqEventWin(event.isChallenge() ? 1 : 2, level_id);
                         }};
  // The dialog goes away only if the battle was launched; otherwise it stays open and the player
  // can try again.
  if (launchBattle({.params = std::move(params), .back = {.next_view = BIG_MAP_SCENE.with()}})) removeFromParent();
}

// ---- Defence events

void DefenceLineCell::onCreate() {
  heroes_ = &ScrollHeroFrameList<>::on(get("Panel_HeroList"), {.scale = 0.96, .gap = 12, .fixed_count = 4});
}

void DefenceLineCell::setData(const DefenceLine& line) {
  get<Text>("Text_Title").setText(fmt::format("{}{}", tr("DEFENCE_TITLE"), line.line));
  heroes_->reload(line.cards);
}

void DefenceInfoLayer::onCreate() {
  closeOnTap({"Button_Close"});
  onTap("Button_Attack", [this] { attackClick(); });
  onTap("Button_Defence", [] { openView(RES_ADJUST_PREVIEW_LAYER, retrieveResInfoProxy().homeArgs(false)); });
  enemy_ = &ScrollHeroFrameList<>::on(get("Panel_EnemyDeck"), {.scale = 1, .gap = 10});
  lines_ = &ComScrollListView<DefenceLineCell, DefenceLine>::on(get("Panel_MyDefence"));
  // The notification covers other kinds of defence too, and only a change to the home's touches
  // these lines.
  mediator().on(NOTI_BIG_MAP_DEFENCE_CHANGED, [this](const DefenceViewArgs& args) {
    if (args.restype == RES_TYPE_HOME) defenceUpdate();
  });
}

void DefenceInfoLayer::startView(const ChallengeInfoArgs& args) {
  const LevelInfoRow* level = showLevel(*this, args, false);
  if (!level) return;
  args_ = args;
  // The cards are shown without the filter by level, whatever the arguments say, and are not kept,
  // as attackClick passes none on.
  showEnemy(*enemy_, enemyCards(*level, false));
  defenceUpdate();
  showWithLayer();
}

// Only the open lines are listed, from the first up to the first locked one.
void DefenceInfoLayer::defenceUpdate() {
  // Built afresh from the present library and card list on each call, so it shows an edited
  // defence as soon as the notification arrives.
  const ResInfoData home(RES_TYPE_HOME, retrieveDeckProxy().getLibraryUnitList(), retrieveResInfoProxy().getCardList());
  std::vector<DefenceLine> lines;
  for (int line = 1; line <= home.openLines(); ++line) lines.push_back({line, home.line(line).unit_list});
  lines_->reload(std::move(lines));
}

void DefenceInfoLayer::attackClick() {
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, args_.challenge_id);
  if (!level) return;
  // The same field of the level is paid in food here, while ChallengeInfoLayer holds it against
  // the action power.
  if (retrievePlayerProxy().playerFood() < level->food) return floatMsg(tr("FOOD_NOT_ENOUGH"));
  // Passing true gives the scenery of the challenges, whatever kind of event opened the dialog.
  FightParams params = levelParams(*level, true);
  // Has to come after levelParams, which fills the parameters from the level: cleared earlier, a
  // script could be set again.
  params.script_config.clear();
  const int level_id = level->level_id;
  // Unlike in ChallengeInfoLayer, neither outcome is reported to the guide; only leaving from the
  // pause is, through the callback set in levelParams.
  params.fight_end_cb = {retrieveBigMapProxy(), [level_id](bool win, Fight&) {
                           if (!win) return openView(FIGHT_LOSE_LAYER, {.next_view = BIG_MAP_SCENE.with()});
                           retrieveBigMapProxy().reqEventWin(2, level_id);
                         }};
  if (launchBattle({.params = std::move(params), .back = {.next_view = BIG_MAP_SCENE.with()}})) removeFromParent();
}

}  // namespace tarvo::map
