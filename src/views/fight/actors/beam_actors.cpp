/*
 * Builds a beam's art once, as scrolling strips, a repeated layout or a stretched effect, and then
 * fits it to the line between two points as time passes. The update methods find the two ends and
 * the share already built, and renderChain places and turns the node and passes the length on to
 * whichever art there is. Chain jumps run between units, while lasers project a direction from the
 * launch point. chain_duration_ drives growth and scrolling alike, and for plain beams the end of
 * life too, so each update has to advance it before drawing.
 */
#include "views/fight/actors/beam_actors.h"
#include "battle/match/battle_view_parts.h"

#include "base/strings.h"
#include "config/tables/card_skill_config.h"
#include "engine/clipping_node.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

constexpr double SHORTEST_BUILD_TIME = 0.1;
constexpr double DEFAULT_CHAIN_SPEED = 200;

// From a picture's name followed by three components.
Color stripColor(const std::vector<std::string>& fields) {
  // A picture without all three components keeps its own colours.
  if (fields.size() < 4) return colors::WHITE;
  const auto component = [&](size_t index) {
    // An unreadable component counts as 255. The clamp comes before the cast, which would wrap 300
    // to 44.
    return static_cast<std::uint8_t>(std::clamp(parseNumber<int>(fields[index]).value_or(255), 0, 255));
  };
  return {component(1), component(2), component(3)};
}

}  // namespace

// The first puppet with such a node decides: a width of 200 at a scale of 0.5 gives 100.
double beamArtLength(const PuppetContainer& art) {
  for (const PuppetPtr& puppet : art.puppets()) {
    if (const Node* chain = puppet->find("chain")) return chain->width() * puppet->scaleX();
  }
  return 0;
}

ChainEffectActor::ChainEffectActor(ActorStage& stage, const SkillShot& shot, const Beam& beam)
    : Actor(stage, shot), shot_(shot), beam_(beam) {
  // builtRatio divides by this, so it must be above zero. A life of 0.5 seconds gives 0.4, and one
  // of 0.15 gives the floor of 0.1.
  if (beam_.buildtime <= 0) beam_.buildtime = std::max(beam_.livetime - SHORTEST_BUILD_TIME, SHORTEST_BUILD_TIME);
}

void ChainEffectActor::initialize() {
  setName("beam");
  setVisible(false);  // until it is first drawn
  // The longer prefix is tested first, since it also begins with a single '#'.
  if (beam_.effect.starts_with("##")) {
    buildSpread(beam_.effect.substr(2));
  } else if (beam_.effect.starts_with('#')) {
    buildStrips(beam_.effect.substr(1));
  } else if (!beam_.effect.empty()) {
    buildStretched(beam_.effect);
  }
  // The head comes after the body because buildStretched replaces puppet_ and measures it; head
  // parts added earlier would be lost.
  if (!beam_.head_effect.empty()) buildHead();

  const BattleUnit& caster = shot_.caster();
  const std::string& effect = shot_.info().chain_beg_impact_effect;
  BattleUnitActor* origin = stage_.actorOf(beam_.from ? *beam_.from : caster);
  if (origin && !effect.empty()) beg_point_effect_ = origin->createEffect(effect, {.direction = caster.getDirection()});
}

void ChainEffectActor::buildStrips(std::string_view entries) {
  for (const std::string& entry : split(entries, '|')) {
    const std::vector<std::string> fields = split(entry, ',');
    if (entry.empty()) continue;
    auto& strip = add<Sprite>(fields.front());
    // Anchored at the middle of its left edge, a strip grows away from the start of the beam.
    strip.setAnchor({0, 0.5});
    strip.setColor(stripColor(fields));
    // The first strip is drawn plainly and those over it add their light, unless the skill asks
    // for that on all.
    if (!strips_.empty() || shot_.info().chain_all_blend == 1) strip.setBlend(Blend::ADDITIVE);
    strips_.push_back(&strip);
  }
}

void ChainEffectActor::buildSpread(std::string_view layout) {
  const PuppetPtr art = utils::createPuppet(layout);
  const Node* chain = art ? art->find("chain") : nullptr;
  if (!chain) return;
  spread_ = &add<TiledNode>(Rect{0, 0, chain->width(), chain->height()});
  // The two shifts cancel out: for a height of 40 the tiled node lies at -20 and the art 20 up
  // within it, back on the beam's axis.
  spread_->setPositionY(-chain->height() / 2);
  spread_->addChild(art);
  art->setPositionY(chain->height() / 2);
  art->setLoop(true);
  art->play();
  // Being in the container lets freeze and unfreeze reach this art too.
  puppet_.add(art);
}

void ChainEffectActor::buildStretched(std::string_view effect) {
  stretched_ = &add();
  const EffectUnit carrier{.view = *stretched_, .position = launchPoint()};
  puppet_ = utils::createEffect(effect, stage_.field(), {.unit = &carrier, .keep_one_shots = true});
  // Whatever layer its row names, the art of a beam belongs on the beam.
  for (const PuppetPtr& puppet : puppet_.puppets()) {
    stretched_->addChild(puppet);
    puppet->setPosition({});
  }
  art_length_ = beamArtLength(puppet_);
  // Art of no length can't be scaled to the beam, so it stays hidden, and setLength skips it.
  stretched_->setVisible(art_length_ > 0);
}

void ChainEffectActor::buildHead() {
  head_ = &add();
  if (beam_.head_effect.ends_with(".csb")) {
    addLoopingEffect(*head_, beam_.head_effect);
  } else {
    const EffectUnit carrier{.view = *head_, .position = launchPoint()};
    for (const PuppetPtr& part : utils::createEffect(beam_.head_effect, stage_.field(), {.unit = &carrier}).puppets()) {
      puppet_.add(part);
    }
  }
}

Vec2 ChainEffectActor::launchPoint() const { return shot_.skill().launchPoint().view_position; }

void ChainEffectActor::update(double dt) {
  chain_duration_ += dt;
  // Time counts on each call, but only every second one draws. Without a target unit the beam is
  // never shown.
  if (isOver() || ++update_tick_ % 2 != 0 || !beam_.to) return;
  renderChain(beam_.from ? stage_.centerOf(*beam_.from) : launchPoint(), stage_.centerOf(*beam_.to), builtRatio());
}

void ChainEffectActor::renderChain(Vec2 start, Vec2 end, double ratio) {
  setVisible(true);
  setPosition(start);
  setZOrder(stage_.field().effectZorder(start));
  // Two equal points give no direction, so the last rotation stays.
  if (end != start) setRotation(rotationAlong(end - start));
  setLength(distance(start, end) * ratio);
  // The flag lets the end effect come once, when the beam first reaches its full length.
  if (ratio >= 1 && !std::exchange(end_point_triggered_, true)) showEndEffect();
}

void ChainEffectActor::setLength(double length) {
  const double speed = shot_.info().chain_speed > 0 ? shot_.info().chain_speed : DEFAULT_CHAIN_SPEED;
  // The window slides back as time passes, 100 after half a second at a speed of 200, so the
  // picture runs toward the far end.
  for (Sprite* strip : strips_) strip->setTextureRect({-chain_duration_ * speed, 0, length, strip->height()});
  if (spread_) spread_->setSize({length, spread_->height()});
  // A length of 300 over art of 200 gives a scale of 1.5.
  if (art_length_ > 0) stretched_->setScaleX(length / art_length_);
  if (head_) head_->setPositionX(length);
}

void ChainEffectActor::showEndEffect() {
  const std::string& effect = shot_.info().chain_end_impact_effect;
  // A target already dead gets no effect, and it isn't tried again, as the flag is set by then.
  BattleUnitActor* struck = beam_.to && beam_.to->isAlive() ? stage_.actorOf(*beam_.to) : nullptr;
  if (struck && !effect.empty()) end_point_effect_ = struck->createEffect(effect);
}

void ChainEffectActor::onRemoved() {
  // The two impact effects were created through the units' actors, so they are taken away here by
  // hand.
  for (PuppetContainer* effect : {&puppet_, &beg_point_effect_, &end_point_effect_}) effect->selfRemove();
}

bool LaserEffectActor::isOver() const {
  // A laser also goes as soon as its shot ends, unless the shot leaves that to the actor's own
  // time.
  return ChainEffectActor::isOver() || (shot_.terminated && !shot_.use_actor_terminated);
}

void LaserEffectActor::update(double dt) {
  chain_duration_ += dt;
  if (!isOver()) renderLaser(1, builtRatio());
}

void LaserEffectActor::renderLaser(double reach, double ratio) {
  const auto& laser = static_cast<const Laser&>(shot_);
  // The end is reckoned in battle coordinates and projected afterwards: a rect_height of 600 with
  // a reach of 0.5 heads 300 along the vector. `ratio` then shortens what is drawn of it.
  const Vec2 end = shot_.skill().launchPoint().position + laser.screen_vec * (laser.rect_height * reach);
  const Battlefield& field = stage_.field();
  const Vec2 way = field.seen(end) - field.seen(shot_.skill().launchPoint().position);
  renderChain(launchPoint(), launchPoint() + way, ratio);
}

void ForthBackLaserEffectActor::update(double dt) {
  // Past its live time the clock starts again, once, for the way back. With a build time of 0.4,
  // the beam is at 0.75 of its length 0.1 seconds into the return, and it stays at 0 after 0.4.
  if (!in_return_ && chain_duration_ > beam_.livetime) {
    chain_duration_ = 0;
    in_return_ = true;
  }
  chain_duration_ += dt;
  renderLaser(static_cast<const Laser&>(shot_).chain_scale, in_return_ ? 1 - builtRatio() : builtRatio());
  // This must follow renderLaser, which makes the node visible each time.
  setVisible(battleOf(shot_).running());  // a laser outlasts the battle's last tick
}

// The laser actors cast their shot to a Laser, so those two kinds must come with one. Any other
// kind is drawn as a chain.
std::shared_ptr<ChainEffectActor> makeBeamActor(ActorStage& stage, const SkillShot& shot, const Beam& beam) {
  if (beam.kind == Beam::LASER) return makeNode<LaserEffectActor>(stage, shot, beam);
  if (beam.kind == Beam::FORTH_BACK_LASER) return makeNode<ForthBackLaserEffectActor>(stage, shot, beam);
  return makeNode<ChainEffectActor>(stage, shot, beam);
}

}  // namespace tarvo::fight
