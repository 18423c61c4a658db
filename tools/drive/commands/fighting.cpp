// Opening a sample battle, and playing any battle. docs/fight.md describes the commands.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <fmt/ranges.h>

#include "base/scheduler.h"
#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/operation_sender.h"
#include "battle/unit/battle_unit.h"
#include "engine/input.h"
#include "models/fight/battle_launch.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/notifications.h"
#include "models/player/player_proxy.h"
#include "tools/drive/driver.h"
#include "tools/drive/screen.h"
#include "ui/cards/deck_cell.h"
#include "views/fight/hud/arc_list_view.h"
#include "views/fight/sample_fights.h"

namespace tarvo::drive {
namespace {

const std::map<std::string, BattleMode, std::less<>> MODES{
    {"pve", MODE_PVE},       {"arena", MODE_ARENA},          {"boss", MODE_BOSS},
    {"wave", MODE_PVE_WAVE}, {"defence", MODE_NEW_RESOURCE}, {"match", MODE_REALTIME},
    {"opener", MODE_OPENER}};
constexpr int SAMPLE_LEVEL = 10;
constexpr int VETERAN_LEVEL = 60;
constexpr double LONGEST_BATTLE = 600;
constexpr int STARS_CARD_NUM = 6;
constexpr int STARS_TIME = 120;

// Paces a sample match as the fight server would, and echoes each play half a second later. The rival does nothing.
class EchoingMatch final : public OperationSender, public Owner {
 public:
  void attachTo(FightParams& params) {
    dropCallbacks();
    params.extras = MatchExtras{.fight_start_cb = {*this, [this](Fight& fight) { start(fight); }},
                                .surrender_cb = {*this, [] { retrieveBattleProxy().loadedFight()->engine().lose(); }}};
  }

  bool sendDoAction(const std::string& action) override {
    scheduler().after(*this, 0.5,
                      [action] { retrieveBattleProxy().loadedFight()->engine().recorder().doAction(action); });
    return true;
  }

 private:
  void start(Fight& fight) {
    fight.engine().recorder().setSender(this);
    scheduler().every(fight, TICK_INTERVAL, [&fight] { fight.engine().update(TICK_INTERVAL); });
  }
};

bool has(Words words, std::string_view word) { return std::ranges::find(words, word) != words.end(); }

// The numbers that follow the word.
std::vector<int> numbersAfter(Words words, std::string_view word) {
  std::vector<int> numbers;
  auto next = std::ranges::find(words, word);
  if (next == words.end()) return numbers;
  while (++next != words.end() && std::isdigit((*next)[0])) numbers.push_back(static_cast<int>(numberIn(*next)));
  return numbers;
}

void openFight(Driver& driver, Words words) {
  const auto mode = MODES.find(words.empty() ? "" : words[0]);
  if (mode == MODES.end()) throw StepFailure("the modes are pve, arena, boss, wave, defence, match and opener");
  driver.waitForApp();
  if (has(words, "veteran")) retrievePlayerProxy().chgPlayerByList({{&PlayerDataVO::player_level, VETERAN_LEVEL}});
  nameSamplePlayer();

  const std::vector<int> level = numbersAfter(words, "level");
  FightParams params = mode->second == MODE_OPENER
                           ? retrieveBattleProxy().openerParams()
                           : fight::sampleFightParams(mode->second, numbersAfter(words, "cards"),
                                                      level.empty() ? SAMPLE_LEVEL : level[0]);
  if (has(words, "robots")) params.battle.robot_pk_type = ROBOT_MODE_PK;
  params.battle.is_mirror = has(words, "mirror");
  // The three stars of a hero battle level.
  if (has(words, "stars")) params.task_data = {{1, 0, 50}, {2, STARS_CARD_NUM, 3}, {3, STARS_TIME, 10}};
  if (mode->second == MODE_REALTIME) service<EchoingMatch>().attachTo(params);

  const FightRoute& scene = mode->second == MODE_BOSS     ? BOSS_FIGHT_SCENE
                            : mode->second == MODE_OPENER ? OPENER_FIGHT_SCENE
                                                          : NORMAL_FIGHT_SCENE;
  if (has(words, "loading")) {
    launchBattle({.scene = scene, .params = std::move(params), .build_decks = false});
  } else {
    openView(scene, {retrieveBattleProxy().loadFight(std::move(params))});
  }
  driver.stepFrame();
}

FightPtr waitForFight(Driver& driver) {
  driver.waitOut([] { return retrieveBattleProxy().isInFightScene() ? "" : "no battle is on the screen"; });
  return retrieveBattleProxy().loadedFight();
}

// A card that the hand moves takes no touch, as a player sees; one that rests may begin to move as another is drawn.
bool isResting(const DeckCell& cell) {
  const auto* arc = dynamic_cast<const fight::ArcListView*>(cell.parent());
  return !arc || std::ranges::none_of(arc->getAllItems(), [](const DeckCell* card) {
    const fight::ArcListView::ArcInfo* place = fight::ArcListView::arcInfoOf(*card);
    return place && place->action_doing;
  });
}

// Drags the first card of the hand that lights up, rests in the fan and that `wanted` accepts onto the field: heroes
// to the front, spells a little beyond the middle. Gives the card, or null when none could go.
CardPtr dragLitCard(Driver& driver, const std::function<bool(const UnitData&)>& wanted) {
  for (Node* node : select("Panel_CardList/Panel_Touch")) {
    const DeckCell* cell = node->ancestor<DeckCell>();
    const Result<Vec2> point = touchPointOf(*node);
    if (!cell->isLit() || !point || !isResting(*cell) || !wanted(*cell->card())) continue;
    const std::string drag[]{"drag", fmt::format("{},{}", point->x, point->y),
                             cell->card()->isMagic() ? "700,380" : "520,310"};
    const CardPtr card = cell->card();
    driver.runCommand(drag);
    return card;
  }
  return nullptr;
}

// Drags every card that lights up onto the field, until the battle is decided.
void playCards(Driver& driver, Words words) {
  const FightPtr fight = waitForFight(driver);
  constexpr double PAUSE = 0.5;
  for (double left = words.empty() ? LONGEST_BATTLE : numberIn(words[0]); left > 0 && !fight->engine().result();
       left -= PAUSE) {
    driver.advance(PAUSE);
    dragLitCard(driver, [](const UnitData&) { return true; });
  }
}

// Drags each card of the deck onto the field once, with the power topped up before each play, and fails on any card
// that is never played: a look at every card's deployment, its art and its effects, with nothing logged.
void deployEach(Driver& driver, Words words) {
  const FightPtr fight = waitForFight(driver);
  BattleEngine& engine = fight->engine();
  driver.waitOut([&engine] { return engine.running() ? "" : "the battle has not begun"; });
  std::set<int> left;
  for (const UnitData& card : fight->params.battle.player.deck) left.insert(card.id);
  constexpr double PAUSE = 0.5;
  for (double time = words.empty() ? Driver::PATIENCE : numberIn(words[0]); time > 0 && !left.empty(); time -= PAUSE) {
    if (engine.result()) throw StepFailure("the battle ended before every card was played");
    driver.advance(PAUSE);
    DeckData& deck = engine.getDeckData(engine.localCamp());
    deck.addPower(deck.powerLimit() - deck.power());
    const int played = fight->totalPickCard(engine.localCamp());
    const CardPtr card = dragLitCard(driver, [&left](const UnitData& card) { return left.contains(card.id); });
    if (card && fight->totalPickCard(engine.localCamp()) > played) left.erase(card->id);
  }
  if (!left.empty()) throw StepFailure(fmt::format("cards never played: {}", fmt::join(left, " ")));
}

// The card that a finger at the point takes: the front one of those that the touch is offered to.
const DeckCell* cardUnder(Vec2 point) {
  for (const Node* node : input().receiversAt(point)) {
    const auto* cell = dynamic_cast<const DeckCell*>(node);
    if (!cell) cell = node->ancestor<DeckCell>();
    if (cell && cell->card()) return cell;
  }
  return nullptr;
}

std::string nameOf(const UnitData& card) { return card.info ? card.info->name : fmt::format("card {}", card.id); }

// Drags the lit card under `from` to `to` over `seconds`, and fails unless the card that the player's deck plays is the
// one that the face shows, and the card has left the hand.
void deployCard(Driver& driver, BattleEngine& engine, const DeckCell& cell, Vec2 from, const std::string& to,
                const std::string& seconds) {
  const CardPtr card = cell.card();
  const Node* label = cell.tryGet("shrinkText_Card_Name");
  const std::string shown = label ? textOf(*label) : "no name";
  if (shown != nameOf(*card)) throw StepFailure(fmt::format("the card shows {} but holds {}", shown, nameOf(*card)));

  Owner listening;
  std::vector<CardPtr> played;
  // The opening lesson's plays are not announced to its lord, so the deck's pick is what tells of every play.
  engine.events().registerEvent(EVENT_PICK_CARD, listening, [&engine, &played](const PickCardEvent& pick) {
    if (pick.camp == engine.localCamp() && !pick.is_player_robot) played.push_back(pick.unit_data);
  });
  const std::string drag[]{"drag", fmt::format("{},{}", from.x, from.y), to, seconds};
  driver.runCommand(drag);
  // A battle decided while the finger was down takes no more cards.
  const auto decided = [&engine] { return engine.result() || !engine.running(); };
  driver.waitOut(
      [&] { return played.empty() && !decided() ? nameOf(*card) + " was dragged, and nothing came out" : ""; }, 2);
  if (played.empty()) return;
  if (played.front()->id != card->id) {
    throw StepFailure(fmt::format("{} was dragged, and {} came out", nameOf(*card), nameOf(*played.front())));
  }
  for (const Node* node : select("Panel_CardList/Panel_Touch")) {
    if (node->ancestor<DeckCell>()->card() == card)
      throw StepFailure(nameOf(*card) + " came out and stays in the hand");
  }
}

// As a player does: waits until the card under the finger lights up, then deploys it.
void deploy(Driver& driver, Words words) {
  BattleEngine& engine = waitForFight(driver)->engine();
  const Vec2 from = waitForTouchPoint(driver, words[0]);
  const DeckCell* cell = nullptr;
  driver.waitOut([&] {
    cell = cardUnder(from);
    if (!cell) return fmt::format("no card lies under {:.0f},{:.0f}", from.x, from.y);
    if (!cell->isLit()) return nameOf(*cell->card()) + ", under the finger, does not light up";
    return isResting(*cell) ? "" : nameOf(*cell->card()) + ", under the finger, still moves in the hand";
  });
  deployCard(driver, engine, *cell, from, words[1], words.size() > 2 ? words[2] : "0.3");
}

// A newcomer's play to the end: deploys whatever card lights up under the finger, one every PAUSE seconds, until
// UNTIL shows.
void deployUntil(Driver& driver, Words words) {
  BattleEngine& engine = waitForFight(driver)->engine();
  const Vec2 from = waitForTouchPoint(driver, words[0]);
  const double pause = words.size() > 3 ? numberIn(words[3]) : 5;
  constexpr double LOOK = 0.5;
  for (double left = LONGEST_BATTLE; select(words[2]).empty(); left -= LOOK) {
    if (left <= 0) throw StepFailure(words[2] + " did not come");
    const DeckCell* cell = cardUnder(from);
    if (!cell || !cell->isLit() || !isResting(*cell)) {
      driver.advance(LOOK);
      continue;
    }
    deployCard(driver, engine, *cell, from, words[1], "1");
    driver.advance(pause);
  }
}

void endFight(Driver& driver, Words words) {
  if (words[0] != "win" && words[0] != "lose") throw StepFailure("a battle ends in a win or a lose");
  BattleEngine& engine = waitForFight(driver)->engine();
  driver.waitOut([&engine] { return engine.running() || engine.result() ? "" : "the battle has not begun"; });
  if (!engine.result()) engine.onBattleEnd({.win = (words[0] == "win") != engine.needMirror()});
}

void emote(Driver&, Words words) {
  sendNotification(NotificationName::NOTI_FACIAL_EXPRESION, {static_cast<int>(numberIn(words[0])), words[1] == "mine"});
}

const Commands COMMANDS{
    {"fight", "WORDS...", openFight},
    {"play-cards", "[SECONDS]", playCards},
    {"deploy-each", "[SECONDS]", deployEach},
    {"deploy", "NODE|X,Y NODE|X,Y [SECONDS]", deploy},
    {"deploy-until", "NODE|X,Y NODE|X,Y UNTIL [PAUSE]", deployUntil},
    {"end-fight", "win|lose", endFight},
    {"emote", "ID mine|other", emote},
};

}  // namespace
}  // namespace tarvo::drive
