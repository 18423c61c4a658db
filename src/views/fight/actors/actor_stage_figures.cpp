// What the battle asks of a unit's figure, handed on to its actor.
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/actors/popups.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

constexpr double SKY_HEIGHT = 600;

}  // namespace

void ActorStage::popupCreate(const BattleUnit& unit, const Popup& popup) {
  // The title belongs to the interface layer, not to a figure, so it is handled before the lookup
  // and appears even for a unit without an actor. Its value is cut down to a whole number.
  if (popup.style == Popup::TREASURE_TITLE) return showTreasureTitle(field().uiLayer(), static_cast<int>(popup.value));
  BattleUnitActor* actor = actorOf(unit);
  // Popups that are not at once go into the actor's queue, which lets them out one at a time, some
  // frames apart.
  if (actor) popup.at_once ? actor->popupCreate(popup) : actor->pushPopupText(popup);
}

void ActorStage::showUnitPart(const BattleUnit& unit, std::string_view node, bool visible) {
  const BattleUnitActor* actor = actorOf(unit);
  // Either the figure or the named node may be missing; in both cases nothing happens.
  if (Node* part = actor ? actor->puppet().find(node) : nullptr) part->setVisible(visible);
}

void ActorStage::onStartNewAction(const BattleUnit& unit, double speeder) {
  // The actor may still refuse: under a frozen control effect it keeps the pose it has.
  if (BattleUnitActor* actor = actorOf(unit)) actor->onStartNewAction(speeder);
}

void ActorStage::onFigureCue(const BattleUnit& unit, FigureCue cue) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->onCue(cue);
}

void ActorStage::setBlink(const BattleUnit& unit, BlinkColor color) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->setBlink(color);
}

void ActorStage::onShield(const BattleUnit& unit, DamageType type, ShieldCue cue) {
  // A shield cue that comes before the unit has a figure is dropped here; enterField makes up for
  // it by reading the unit's shields.
  if (BattleUnitActor* actor = actorOf(unit)) actor->onShield(type, cue);
}

void ActorStage::onUnitKnockup(const BattleUnit& unit, double height, double seconds) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->knockup(height, seconds);
}

void ActorStage::onUnitBlinkIn(const BattleUnit& unit, std::string_view effect) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->blinkIn(effect);
}

void ActorStage::walkTo(const BattleUnit& unit, Vec2 point, double seconds) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->walkTo(point, seconds);
}

void ActorStage::drawTo(const BattleUnit& unit, Vec2 point, Vec2 via, double seconds) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->drawTo(point, via, seconds);
}

void ActorStage::throwAway(const BattleUnit& unit, Vec2 point, double seconds) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->throwAway(point, seconds);
}

void ActorStage::fallFromSky(const BattleUnit& unit, std::optional<double> height) {
  // Only a missing height falls back to SKY_HEIGHT; a height of 0 is passed on as 0.
  if (BattleUnitActor* actor = actorOf(unit)) actor->fallFromSky(height.value_or(SKY_HEIGHT));
}

void ActorStage::setShader(const BattleUnit& unit, std::string_view shader) {
  // Shaders are pushed and popped on the puppet, so each call here should be matched by one
  // resetShader.
  if (BattleUnitActor* actor = actorOf(unit)) actor->puppet().pushShader(shader);
}

void ActorStage::resetShader(const BattleUnit& unit) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->puppet().popShader();
}

void ActorStage::highlightUnit(const BattleUnit& unit, double seconds) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->highlight(seconds);
}

void ActorStage::keepFadedBody(const BattleUnit& unit, int opacity) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->keepFadedBody(opacity);
}

}  // namespace tarvo::fight
