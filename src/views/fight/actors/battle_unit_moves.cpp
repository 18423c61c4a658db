// The moves that skills play on a figure while its unit stands somewhere else.
#include "battle/match/battle_view_parts.h"
#include "frame/sound_manager.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr double BLINK_IN_OPACITY = 180;
// drawTo gives this much of its time to the leg from `via` to the end.
constexpr double LAST_LEG_SECONDS = 0.2;
constexpr Vec2 THROW_BULGE{-100, 200};
constexpr double HIGHLIGHT_RAMP = 0.01;

}  // namespace

// The puppet moves inside the actor, so the actor's own position is untouched. A shake that comes
// during another is dropped.
void BattleUnitActor::shake() {
  if (!puppet_->hasAction(SHAKE_TAG)) {
    puppet_->runAction(sequence({moveBy(0.05, {2, 2}), moveBy(0.05, {-2, -2})}), SHAKE_TAG);
  }
}

// The two halves cancel out: a height of 100 over 0.4 seconds is 100 up in 0.2 and 100 down in
// 0.2. A second call in the air is ignored.
void BattleUnitActor::knockup(double height, double seconds) {
  if (puppet_->hasAction(KNOCKUP_TAG)) return;
  const Action rise = moveBy(seconds / 2, {0, height}).eased(Ease::OUT);
  puppet_->runAction(sequence({rise, moveBy(seconds / 2, {0, -height}).eased(Ease::IN)}), KNOCKUP_TAG);
}

void BattleUnitActor::fallFromSky(double height, double seconds) {
  // The body is lifted at once, and the fall brings it back by the same height.
  puppet_->setPositionY(puppet_->position().y + height);
  puppet_->runAction(moveBy(seconds, {0, -height}).eased(Ease::IN));
}

void BattleUnitActor::runScriptedMove(Action move, bool releases) {
  // Stopping the old move also drops its closing call, which could otherwise give the position
  // back in the middle of the new one.
  stopActionsByTag(MOVE_TAG);
  forbid_move_ = true;
  // With `releases` false the position stays held after the move has ended.
  runAction(sequence({std::move(move), call(*this, [this, releases] { forbid_move_ = !releases; })}), MOVE_TAG);
}

void BattleUnitActor::walkTo(Vec2 point, double seconds) {
  runScriptedMove(action::moveTo(seconds, stage_.field().seen(point)), true);
}

void BattleUnitActor::drawTo(Vec2 end, Vec2 via, double seconds) {
  const Battlefield& field = stage_.field();
  // For 1 second the legs take 0.8 and 0.2; below 0.2 seconds the first takes none and the second
  // still 0.2. The class's own moveTo hides the action, hence the qualifier.
  runScriptedMove(sequence({action::moveTo(std::max(0.0, seconds - LAST_LEG_SECONDS), field.seen(via)).eased(Ease::IN),
                            action::moveTo(LAST_LEG_SECONDS, field.seen(end)).eased(Ease::OUT)}),
                  true);
}

void BattleUnitActor::throwAway(Vec2 point, double seconds) {
  const Vec2 start = stage_.field().seen(unit_.position);
  const Vec2 end = stage_.field().seen(point);
  // From (0, 0) to (400, 0) the middle point is (100, 200).
  runScriptedMove(bezierTo(seconds, {start, (start + end) / 2 + THROW_BULGE, end}), false);
}

void BattleUnitActor::blinkOut() {
  createEffect("common_blink_out");
  setVisible(false);
  moveTo(stage_.field().seen(unit_.position));
  soundManager().playEffect("skill_twinkle.mp3");
}

void BattleUnitActor::blinkIn(std::string_view effect) {
  // The unit may have moved since it blinked out, so the figure is placed before it shows.
  moveTo(stage_.field().seen(unit_.position));
  createEffect(effect);
  setVisible(true);
  born_opacity_ = BLINK_IN_OPACITY;
}

void BattleUnitActor::highlight(double seconds) {
  // A second highlight would take the enlarged scale for the one to return to.
  if (hasAction(HIGHLIGHT_TAG)) return;
  // It grows and shrinks back in a hundredth of a second each way; the unit's own scale, should it have changed
  // meanwhile, holds once it is back.
  runAction(sequence({scaleTo(HIGHLIGHT_RAMP, scale() * HIGHLIGHT_SCALE), delay(seconds - HIGHLIGHT_RAMP),
                      scaleTo(HIGHLIGHT_RAMP, scale()), call(*this, [this] { applyScale(); })}),
            HIGHLIGHT_TAG);
}

}  // namespace tarvo::fight
