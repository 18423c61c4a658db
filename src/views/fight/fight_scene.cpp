/*
 * Runs a battle on screen from its arguments to its result. startView builds the battlefield and
 * the actor stage over the given fight, then starts its clock. From then on update advances the
 * actors and, unless the fight server paces it, the fight, as long as no pause lock is held.
 * setGameOver merely records an outcome; update passes it to showResultLayer when its delay has
 * run out, and openResult follows once no story is on screen. onExit empties the battle through
 * the fight and the stage, so it needs a startView before it.
 */
#include "views/fight/fight_scene.h"

#include "base/log.h"
#include "battle/match/battle_view_parts.h"
#include "battle/match/player_input.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layout/layout.h"
#include "frame/phone.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/hud/task_star_panel.h"

namespace tarvo::fight {
namespace {

using namespace NotificationName;

constexpr double BATTLE_FRAME_INTERVAL = 1.0 / 30;
constexpr double COMMON_FRAME_INTERVAL = 1.0 / 60;
constexpr int SHAKE_TAG = 510;
// Where the background's lower left corner stands outside the arena.
constexpr Vec2 LOWER_LEFT{0, -80};
// Points off the line between the bases that the middle of the screen may be panned.
constexpr double FIELD_REACH = 160;

}  // namespace

// Defined here because the header only declares ActorStage, and the unique_ptr to it needs the
// complete type.
FightScene::FightScene() = default;

FightScene::~FightScene() {
  // A scene that was never shown, or is torn down on screen, has had no exit. Its subclass is already gone, so the
  // handlers it registered must not hear what the battle says as it ends.
  event_handlers_.clear();
  // Null when startView never ran; after an ordinary exit this is the second call of empty().
  if (fight_) fight_->empty();
}

void FightScene::onCreate() {
  enableRemoveTex(true);
  input().setTouchCircle(std::nullopt);
  // Both pause handlers use the default PAUSE_REASON_UI, so a lock held for another reason
  // outlasts this resume.
  mediator("app.views.fight.FightMediator")
      .on(NOTI_BATTLE_RESUME, [this] { resumeBattle(); })
      .on(NOTI_BATTLE_PAUSE, [this] { pauseBattle(); })
      .on(NOTI_FACIAL_EXPRESION, [this](const FacialExpresion& emote) { showFacialExpresion(emote); })
      .on(NOTI_MASTER_ARENA_RESULT_CHANGED, [this] { reportMatch(); });
}

void FightScene::startView(const FightArgs& args) {
  fight_ = args.fight;
  field_ = std::make_unique<Battlefield>(battle(), *bg_layer_, *ui_layer_);
  // The arena is seen from its middle; every other field from its lower left, where the player's side lies.
  bg_layer_->setAnchor(battle().mode() == MODE_ARENA ? Vec2{0.5, 0.5} : Vec2{0, 0});
  // The position is that of the anchor just set, so defaultBgPos has to tell the arena apart by
  // the same test.
  bg_layer_->setPosition(defaultBgPos());
  actors_ = std::make_unique<ActorStage>(*this);
  fight().show(*actors_);

  buildTaskBoxLayer();
  fight().tellStories(*this, tellsLevelStories());
  startEngine();

  soundManager().playEffect("battlestart.mp3");
  soundManager().playBgMusic("battle_music.mp3");
  setUpdating(true);
  signalWarBegin(door());
}

Vec2 FightScene::defaultBgPos() const { return battle().mode() == MODE_ARENA ? center() : LOWER_LEFT; }

// Without task data there is neither task nor panel; with data but no Node_Task, the task is set
// and no panel shows it.
void FightScene::buildTaskBoxLayer() {
  if (params().task_data.empty()) return;
  fight().setFightTask(std::make_unique<FightTask>(door(), params().task_data));
  if (Node* holder = find("Node_Task")) {
    task_view_ = &holder->add<HeroBattleFightStarLayer>();
    task_view_->setData(*fight().fightTask());
  }
}

void FightScene::startEngine() {
  if (battle().mode() == MODE_REALTIME) {
    fight().start(REALTIME_FIGHT_COUNTDOWN);
    if (const MatchExtras* match = params().extras.get<MatchExtras>()) match->fight_start_cb(fight());
  } else {
    fight().start(battle().mode() == MODE_OPENER ? 0 : COMMON_FIGHT_COUNTDOWN);
  }
}

void FightScene::onEnter() {
  director().setFrameInterval(BATTLE_FRAME_INTERVAL);
  View::onEnter();
  utils::screenOn();
  reveals_.emplace(RevealScope::HOLD);
  retrieveBuildingProxy().setAutoUpEnabled(false);
  registerGameEvents();
}

void FightScene::onExit() {
  director().setFrameInterval(COMMON_FRAME_INTERVAL);
  sendNotification(NOTI_CLOSE_FIGHT_PAUSE);
  reveals_.reset();
  retrieveBuildingProxy().setAutoUpEnabled(true);
  emptyBattle();
  utils::screenOff();
  View::onExit();
}

// The record is saved before anything is taken down, and the handlers go before empty(), so that
// they do not hear the battle end.
void FightScene::emptyBattle() {
  fight().saveRecord();
  stopAllActions();
  setUpdating(false);
  event_handlers_.clear();
  if (task_view_) std::exchange(task_view_, nullptr)->onRemoved();
  if (FightTask* task = fight().fightTask()) task->exit();
  fight().empty();
  actors_->clear();
  director().setTimeScale(1);
  layouts().clearCache();  // the next screen starts without the battle's effects in memory
}

void FightScene::update(double dt) {
  if (!isBattlePaused()) {
    if (battle().mode() != MODE_REALTIME) fight().update(dt);  // a match is paced by the fight server
    ++frames_;
    actors_->update(dt);
  }
  // Outside the pause check, so a held lock alone does not stop this countdown. The delay must
  // fall below zero: 0.1 s at steps of 0.04 s leaves 0.06, 0.02 and -0.02, so the third update
  // shows the result. The exchange empties pending_result_ before the call, so one outcome is
  // shown once.
  if (pending_result_ && (pending_result_->delay -= dt) < 0) showResultLayer(std::exchange(pending_result_, {})->win);
}

void FightScene::pauseBattle(PauseReason reason) {
  pause();
  pause_locks_.insert(reason);
  actors_->setPaused(true);
  onPauseChanged(true);
}

void FightScene::resumeBattle(PauseReason reason) {
  resume();
  pause_locks_.erase(reason);
  actors_->setPaused(false);
  onPauseChanged(false);
}

void FightScene::shake(int level) {
  if (hasAction(SHAKE_TAG)) return;
  // Each list adds up to zero, so the scene ends where it began: in the longer one x is -8 + 8 - 2
  // + 4 - 2 and y is 6 - 6 + 4 - 4. The moves are relative, so a changed offset must keep that
  // sum.
  const auto offsets =
      level == 1 ? std::vector<Vec2>{{4, 0}, {-4, 0}} : std::vector<Vec2>{{-8, 0}, {8, 6}, {-2, -6}, {4, 4}, {-2, -4}};
  std::vector<Action> moves;
  for (const Vec2 offset : offsets) moves.push_back(action::moveBy(0.05, offset));
  runAction(action::sequence(std::move(moves)), SHAKE_TAG);
}

std::optional<ScalableView::PanFocus> FightScene::panFocus() {
  if (!field_) return std::nullopt;
  const BattleUnit* ours = battle().units().firstBase(CAMP_PLAYER);
  const BattleUnit* theirs = battle().units().firstBase(CAMP_ENEMY);
  // A field that lacks either base has no line to keep the camera to.
  if (!ours || !theirs) return std::nullopt;
  const Affine& to_container = field().baseMap().transform();
  return PanFocus{.from = to_container.apply(field().seen(ours->position)),
                  .to = to_container.apply(field().seen(theirs->position)),
                  .reach = FIELD_REACH};
}

bool FightScene::moveDiff(Vec2 delta, bool check_min) {
  const bool moved = View::moveDiff(delta, check_min);
  // Fired after the move, so that listeners find the new position, and even when nothing moved.
  eventpool().fireEvent(EVENT_FIGHT_MAP_MOVE);
  return moved;
}

// A second call before the delay runs out replaces both the outcome and the delay.
void FightScene::setGameOver(bool win, double delay) { pending_result_ = {win, delay}; }

void FightScene::showResultLayer(bool win) {
  // First, so that a closing story comes before the result.
  signalWarEnd(door(), win);
  afterStory([this, win] { openResult(win); });
}

void FightScene::afterStory(std::function<void()> step) { fight().afterStory({*this, std::move(step)}); }

void FightScene::openResult(bool win) {
  if (battle().mode() != MODE_REALTIME) retrieveUIManagerProxy().closeAllLayer();
  // A callback takes the place of the default result layers altogether; it is called after the
  // open layers are closed, except in a realtime match, which leaves them open.
  if (params().fight_end_cb) return params().fight_end_cb(win, fight());
  openView(win ? FIGHT_WIN_LAYER : FIGHT_LOSE_LAYER, params().result_args);
}

}  // namespace tarvo::fight
