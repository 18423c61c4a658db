// The effects and speech bubbles that the battle asks for.
#include "battle/core/angles.h"
#include "battle/match/battle_view_parts.h"
#include "battle/stage/vector_math.h"
#include "ui/text_effects.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/actors/beam_actors.h"
#include "views/fight/fight_scene.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr double CARD_FLIGHT_SECONDS = 0.5;
constexpr Vec2 CARD_FLIGHT_END{900, 400};  // on the interface layer
constexpr double CARD_FLIGHT_GROWTH = 3;
constexpr double TYPING_STEP = 0.16;
constexpr double TYPED_HOLD = 1;

// Keeps the part out of sight until its time, and then has it fade and glide as the request says.
void direct(Puppet& part, const EffectRequest& request, std::optional<Vec2> glide) {
  if (request.flipped) part.setScaleX(-part.scaleX());
  if (request.delay > 0) {
    part.setVisible(false);
    // Frozen as well as hidden, so that the animation has not already run on by the time the part
    // is shown.
    part.freeze();
    part.after(request.delay, [&part] {
      part.setVisible(true);
      part.unfreeze();
    });
  }
  // The wait comes first, so the fade counts from the moment of showing: a delay of 0.5 and a fade
  // of 1 remove the part after 1.5 seconds. The glide is a separate action and runs alongside.
  if (request.fade_time > 0) part.runAction(sequence({delay(request.delay), fadeOut(request.fade_time), removeSelf()}));
  if (glide) part.runAction(sequence({delay(request.delay), moveBy(request.glide_time, *glide)}));
}

// Around the words of a bubble that shows them at once.
constexpr Size BUBBLE_MARGIN{25, 15};

// The part of an effect that has this text in it.
std::pair<PuppetPtr, Text*> bubbleOf(const PuppetContainer& effect, std::string_view label) {
  // The first match wins. The text belongs to the puppet, so it may be used only while the puppet
  // returned with it lives; without a match both are null.
  for (const PuppetPtr& puppet : effect.puppets()) {
    if (auto* words = puppet->find<Text>(label)) return {puppet, words};
  }
  return {};
}

}  // namespace

PuppetContainer ActorStage::buildEffect(const EffectRequest& request) const {
  EffectPlace place{
      .direction = request.direction, .keep_one_shots = true, .unscaled_at_head = request.unscaled_at_head};
  if (place.direction && scene_.battle().needMirror()) place.direction = utils::getMirrorDirection(*place.direction);
  BattleUnitActor* actor = request.unit ? actorOf(*request.unit) : nullptr;
  // A spell has no figure: what it shows stands where it was cast.
  if (!request.unit || (!actor && request.unit->isMagic())) {
    place.position = field().seen(request.unit ? request.unit->position : request.position);
    return utils::createEffect(request.name, field(), place);
  }
  // A unit that is no spell and has no figure gives an empty container, for which playEffect
  // returns NO_EFFECT.
  if (!actor) return {};
  PuppetContainer effect = actor->createEffect(request.name, place);
  if (request.follows) actor->addFollowEffect(effect);
  return effect;
}

EffectId ActorStage::playEffect(const EffectRequest& request) {
  const PuppetContainer effect = buildEffect(request);
  std::optional<Vec2> glide;
  if (request.glide_to) {
    // Both ends are converted before the subtraction, because the glide is an offset between drawn
    // points: from (100, 50) to (160, 50) as seen gives (60, 0).
    glide = field().seen(*request.glide_to) - field().seen(request.unit ? request.unit->position : request.position);
  }
  PuppetContainer looping;
  for (const PuppetPtr& part : effect.puppets()) {
    direct(*part, request, glide);
    if (part->loops()) looping.add(part);
  }
  // Only looping parts are kept under an id; the caller has nothing to remove for the others. The
  // id is raised before use, so the starting value NO_EFFECT is not handed out first.
  if (!looping) return NO_EFFECT;
  looping_effects_.emplace(++last_effect_id_, std::move(looping));
  return last_effect_id_;
}

void ActorStage::removeEffect(EffectId id) {
  // An unknown id extracts an empty handle and does nothing, so a second removal is harmless.
  if (auto entry = looping_effects_.extract(id)) entry.mapped().selfRemove();
}

void ActorStage::playUnitEffect(const BattleUnit& unit, std::string_view effect) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->createEffect(effect);
}

void ActorStage::playLineEffect(const BattleUnit& from, const BattleUnit& to, std::string_view effect) {
  BattleUnitActor* actor = actorOf(to);
  if (!actor) return;
  const PuppetContainer line = actor->createEffect(effect, {.keep_one_shots = true});
  const double art_length = beamArtLength(line);
  // The length divides the scale below, so art without any is not stretched.
  if (art_length <= 0) return;
  const Vec2 way = centerOf(to) - centerOf(from);
  for (const PuppetPtr& part : line.puppets()) {
    field().effectLayer().addChild(part);
    part->setPosition(centerOf(from));
    part->setRotation(rotationAlong(way));
    // Only the length is stretched, on top of the scale the part already has: a way of 300 with
    // art 150 long doubles it.
    part->setScaleX(part->scaleX() * way.length() / art_length);
  }
}

void ActorStage::showCardFlight(const Skill& skill) {
  Node& hud = field().uiLayer();
  // The launch point lies on the map and the flight on the interface layer, so it passes through
  // world coordinates.
  const Vec2 start = hud.toLocal(field().baseMap().toWorld(skill.launchPoint().view_position));
  Puppet& ball = addLoopingEffect(hud, "Effect/ryfs_ult_ball.csb", utils::vectorRound(start));
  ball.setRotation(rotationAlong(CARD_FLIGHT_END - start));
  ball.runAction(sequence({moveTo(CARD_FLIGHT_SECONDS, CARD_FLIGHT_END).eased(Ease::IN), removeSelf()}));
  // Runs beside the flight for the same half second; the removal at the end of the flight takes
  // the ball away.
  ball.runAction(scaleBy(CARD_FLIGHT_SECONDS, CARD_FLIGHT_GROWTH).eased(Ease::IN));
}

void ActorStage::playDeckEffect(Camp camp, std::string_view layout, Vec2 offset) {
  Node& hud = field().uiLayer();
  const Node* deck = hud.find<Node>("Sprite_Deck");
  // Shown for the local side alone, and only while its deck is on screen to place the effect by.
  if (camp != scene_.battle().localCamp() || !deck || !deck->isShown()) return;
  const Vec2 centre = hud.toLocal(deck->toWorld(deck->size().center()));
  addOneShotEffect(hud, layout, centre + offset);
}

void ActorStage::showWords(const BattleUnit& unit, std::string_view text, bool loop) {
  BattleUnitActor* actor = actorOf(unit);
  if (!actor) return;
  const PuppetContainer effect =
      actor->createEffect(loop ? "talk_story_effect_loop" : "talk_story_effect", {.keep_one_shots = true});
  actor->addFollowEffect(effect);
  const auto [bubble, words] = bubbleOf(effect, "Text_Words");
  if (!words) return;
  words->setMarkup(std::string(text));
  // Measured after the markup is set, so the background fits the new words: text of 100 by 20 gets
  // a background of 125 by 35.
  const Size shown = words->textSize();
  if (Node* background = bubble->find<Node>("Image_Bg")) {
    background->setSize({shown.width + BUBBLE_MARGIN.width, shown.height + BUBBLE_MARGIN.height});
  }
}

bool ActorStage::typeWriteWords(const BattleUnit& unit, std::string_view text, std::function<void()> on_closed) {
  BattleUnitActor* actor = actorOf(unit);
  if (!actor) return false;
  const auto [bubble, words] =
      bubbleOf(actor->createEffect("talk_story_effect", {.keep_one_shots = true}), "Text_Words_0");
  // On false, on_closed is never called, so a caller waiting for it has to go on by itself.
  if (!words) return false;
  bubble->play("typing");  // which leaves it open, at the size of its layout
  words->setText(std::string(text));
  const auto close_words = [&open = *bubble, on_closed = std::move(on_closed)] {
    // Called before the bubble is removed, since the removal may destroy the bubble and this
    // closure with it.
    if (on_closed) on_closed();
    open.removeFromParent();
  };
  utils::typewritingRich(*words, TYPING_STEP, {*bubble, close_words}, TYPED_HOLD);
  return true;
}

}  // namespace tarvo::fight
