/*
 * Draws one unit and lets the battle's cues change how it looks. The figure is built first, then
 * enterField plays its arrival and catches up on state the unit gained before it had a figure.
 * Each frame, update places the figure ahead of the last tick, advances the fades and lets out
 * waiting popups. Death and escape both go through startCountDown, which strips the figure of its
 * extras and lowers the body's opacity until actor_terminated_ is set.
 */
#include "views/fight/actors/battle_unit_actor.h"
#include "battle/match/battle_view_parts.h"
#include "battle/match/player_input.h"

#include "base/log.h"
#include "config/tables/unit_info_config.h"
#include "engine/layout/layout.h"
#include "frame/sound_manager.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/popups.h"
#include "views/fight/actors/unit_bars.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr double BORN_OPACITY = 76.5;
constexpr double SUMMONED_OPACITY = 178.5;
constexpr int GHOSTLY_OPACITY = 150;
// Opacity a frame.
constexpr double FADE_IN_STEP = 8;
constexpr double DEATH_STEP = 4;
constexpr double ESCAPE_STEP = 8;

constexpr int POPUP_FRAMES = 3;
constexpr int GREAT_QUALITY = 4;
constexpr double ACCELERATION = 1.2;
constexpr double ENEMY_BASE_VOICE_DELAY = 4;
constexpr double ELECTRIC_HURT_SECONDS = 0.26;
constexpr double HURT_BLINK_INTERVAL = 0.2;
constexpr double RING_PER_RADIUS = 2.1;  // the ring's width for a collide radius of 1
constexpr Color FOE_TINT{255, 196, 188};
constexpr std::string_view OWN_SHIELDS_RES = "tysabl";

}  // namespace

BattleUnitActor::BattleUnitActor(ActorStage& stage, const BattleUnit& unit) : Actor(stage, unit), unit_(unit) {}

// Building the figure

void BattleUnitActor::initialize() {
  setName(std::string(unit_.res_name));
  initPuppet();
  buildRing();
  buildHpBar();
  // Placed at once, so that the figure has its position and depth before its first frame.
  moveTo(shownPosition());
}

void BattleUnitActor::initPuppet() {
  puppet_ = utils::createUnitPuppet(*unit_.info, unit_.actor_res_name);
  addChild(puppet_, ZORDER_ACTION);
  // The same hero may fight on both sides: a foe is tinted, so that the sides are told apart at a glance.
  if (unit_.camp != battleOf(unit_).localCamp()) puppet_->setColor(FOE_TINT);
  applyScale();
  initSkillLayer("down", ZORDER_EFFECT_DOWN, EFFECT_DOWN_LAYER_TAG);
  initSkillLayer("up", ZORDER_EFFECT, EEFECT_UP_LAYER_TAG);
  // A unit may have begun to act in the tick before it got its figure.
  playAction(unit_.action.word.empty() ? unit_.getDirectedActionName("idle") : unit_.actionName(), 1);
}

void BattleUnitActor::initSkillLayer(std::string_view suffix, int z_order, int tag) {
  // initPuppet runs again when the unit is transformed, so the old layer goes first, even if the
  // new look has no layout of its own.
  removeChildByTag(tag);
  const std::string layout = fmt::format("herodata/{}_skill_{}.csb", unit_.res_name, suffix);
  if (!layouts().exists(layout)) return;
  const PuppetPtr layer = utils::createPuppet(layout);
  layer->setTag(tag);
  layer->setVisible(false);
  addChild(layer, z_order);
}

void BattleUnitActor::resetPuppet() {
  // The ring and the bars are taken away by their own builders, but initPuppet merely overwrites
  // puppet_, so the old puppet has to leave the tree here.
  puppet_->removeFromParent();
  initPuppet();
  buildRing();
  buildHpBar();
}

void BattleUnitActor::applyScale() {
  setScale(unit_.getScale());
  // On the first build there are no bars yet, as initPuppet comes before buildHpBar, which fits
  // them itself.
  if (bars_) bars_->fitTo(scale());
}

void BattleUnitActor::buildHpBar() {
  // The pointer is cleared along with the removal, because the return below may leave the unit
  // without bars and the pointer would dangle.
  if (bars_) std::exchange(bars_, nullptr)->removeFromParent();
  if (!UnitBars::suits(unit_)) return;
  bars_ = &add<UnitBars>(unit_);
  bars_->setZOrder(ZORDER_HPBAR);
  bars_->fitTo(scale());
}

void BattleUnitActor::buildRing() {
  if (ring_) std::exchange(ring_, nullptr)->removeFromParent();
  const bool friendly = unit_.camp == battleOf(unit_).localCamp();
  ring_ = &add<Sprite>(friendly ? "#ring_friend.png" : "#ring_foe.png");
  ring_->setName("ring");
  // Scales the sprite to the wanted width whatever its own: a radius of 40 asks for 84, so a
  // sprite 168 wide is scaled by 0.5.
  ring_->setScale(RING_PER_RADIUS * unit_.info->collide_radius / ring_->width());
}

void BattleUnitActor::buildDeployTimer() {
  constexpr double SHOWN_UNTIL = 110;  // per cent
  auto& dial = add<Sprite>("#s_fight_timer.png");
  dial.setName("deploy_timer");
  dial.setZOrder(ZORDER_EFFECT);
  auto& fill = dial.add<RadialProgress>("#s_fight_timer1.png");
  fill.setPosition(dial.center());
  // It keeps the battle's time, so it stands still in a pause or a freeze.
  dial.everyFrame(
      [this, &dial, &fill, step = std::ceil(100 / unit_.lifeTimes().deployTime()), now = 0.0](double dt) mutable {
        if (stage_.isPaused() || unit_.frozen_actor) return;
        // The step is in per cent a second, rounded up. A deploy time of 3 seconds gives 34, so
        // the dial is full after about 2.94 seconds and is removed past 110 per cent, at about
        // 3.24.
        now += step * dt;
        fill.setPercent(now);
        if (now > SHOWN_UNTIL) dial.removeFromParent();
      });
}

void BattleUnitActor::enterField() {
  signalFigureMade(unit_);
  // Shields may be older than the figure, and their cues then found no actor, so they are replayed
  // from the unit's present state.
  for (const DamageType type : {DAMAGE_TYPE_AD, DAMAGE_TYPE_AP, DAMAGE_TYPE_REAL}) {
    if (unit_.shield.amount(type) > 0) onShield(type, ShieldCue::ATTACHED);
  }
  if (unit_.shield.sacred()) onCue(UnitCue::SACRED_SHIELD_BUILT);

  const bool played = !unit_.is_summoned && !unit_.isBase();
  if (!stage_.banBornEff() && !unit_.isBase()) {
    // Starting below OPAQUE is what sets updateFadeIn going. On a scale to 255, a played unit
    // takes 23 frames at 8 a frame and a summoned one 10.
    born_opacity_ = unit_.is_summoned ? SUMMONED_OPACITY : BORN_OPACITY;
    setBodyOpacity(born_opacity_);
    const bool great = unit_.info->quality >= GREAT_QUALITY;
    soundManager().playEffect(great ? "great_hero_landing.mp3" : "normal_hero_landing.mp3");
    // The deploy time has to be above zero, since buildDeployTimer divides by it.
    if (played && unit_.camp == battleOf(unit_).localCamp() && unit_.lifeTimes().deployTime() > 0) buildDeployTimer();
  }
  // Makes up for a freeze that began before there was a figure to hold.
  if (unit_.frozen_model) freeze();
  if (unit_.deployExtra() > 0) {
    appear_born_time_ = unit_.deployExtra();
    // Only the puppet is hidden, not the whole actor; update counts the extra time down and shows
    // it again.
    puppet_->setVisible(false);
  }
  for (const std::string& effect : unit_.actor_effects) createEffect(effect);
  if (played) createEffect("enemy_card_appear");
  setVisible(!unit_.born_invisible);
}

void BattleUnitActor::playBornDoneEffect() {
  if (detached_ || stage_.banBornEff()) return;
  const bool great = !unit_.isBase() && !unit_.is_summoned && unit_.info->quality >= GREAT_QUALITY;
  const std::string& own = unit_.info->born_effect;
  // A unit's own effect goes before the common one, which is left to units of quality 4 or more
  // that are neither bases nor summoned.
  if (!own.empty() || great) born_effect_ = createEffect(own.empty() ? "super_hero_born" : own);
}

void BattleUnitActor::unitCome() {
  const BattleView battle = battleOf(unit_);
  const bool friendly = unit_.camp == battle.localCamp();
  const UnitInfoRow& row = *unit_.info;
  if (unit_.isBase() && !friendly) {
    const BattleUnit* ours = battle.units().firstBase(battle.localCamp());
    // If both sides have the same base, the enemy's uses its second voice where it has one, so the
    // two can be told apart.
    const bool twins = ours && ours->res_name == unit_.res_name && !row.hero_voice_2.empty();
    after(ENEMY_BASE_VOICE_DELAY,
          [&row, twins] { soundManager().playHeroVoice(twins ? row.hero_voice_2 : row.hero_voice_1); });
    return;
  }
  const bool silent_mode = battle.mode() == MODE_ARENA || battle.mode() == MODE_REPLAY;
  // Bases call in every mode. Other units keep quiet in arena and replay, and elsewhere a foe is
  // heard only in realtime mode.
  const bool calls = unit_.isBase() || (!silent_mode && (friendly || battle.mode() == MODE_REALTIME));
  if (calls && !row.hero_voice_1.empty()) soundManager().playHeroVoice(row.hero_voice_1);
}

void BattleUnitActor::onRemoved() {
  // Runs when the count-down starts and again when the stage removes the actor, so it must bear
  // being repeated.
  for (PuppetContainer* effect : {&born_effect_, &phys_shield_, &magic_shield_, &life_shield_, &sacred_shield_}) {
    effect->selfRemove();
  }
  for (const Follower& follower : std::exchange(followers_, {})) {
    // Followers are held weakly, so one that has already ended is simply passed over.
    if (const PuppetPtr puppet = follower.puppet.lock()) puppet->selfRemove();
  }
}

// Each frame

void BattleUnitActor::update(double dt) {
  const bool follows = !detached_ && unit_.isAlive() && !forbid_move_;
  // Called even when the figure does not follow its unit: its own position is set again so that
  // depth and followers keep up with a move made by actions.
  moveTo(follows ? shownPosition() : position());
  if (appear_born_time_ && (*appear_born_time_ -= dt) < 0) {
    appear_born_time_.reset();
    puppet_->setVisible(true);
  }
  updateFadeIn();
  updateCountDown();
  popup_column_.advance(dt);
  updatePopupCheck();
}

Vec2 BattleUnitActor::shownPosition() const {
  const bool moves = unit_.rvo_index != INVALID_RVO_INDEX && (unit_.canMove() || unit_.motion.pushed());
  // Between ticks the figure runs ahead along its agent's velocity: 100 a second at a speeder of
  // 1.5, 0.04 seconds after the tick, puts it 6 further on. Without a valid agent, or when it
  // neither can move nor is pushed, it stands at the tick's position.
  const Vec2 velocity = moves ? battleOf(unit_).getAgentVelocity(unit_.rvo_index) * unit_.speeder : Vec2{};
  return stage_.field().seen(unit_.position + velocity * stage_.sinceTick());
}

Vec2 CrystalUnitActor::shownPosition() const {
  const BattleView battle = battleOf(unit_);
  // Not run ahead between ticks; in a mirrored view it stands at its camp's base position instead
  // of its own.
  return battle.needMirror() ? stage_.field().seen(battle.getBattleRect(unit_.camp).our_base_pos) : unit_.position;
}

void BattleUnitActor::moveTo(Vec2 shown) {
  setPosition(shown);
  setZOrder(stage_.field().posToZOrder(shown));
  std::erase_if(followers_, [shown](const Follower& follower) {
    const PuppetPtr puppet = follower.puppet.lock();
    if (puppet) puppet->setPosition(shown + follower.offset);
    return !puppet;
  });
}

void BattleUnitActor::updateFadeIn() {
  if (born_opacity_ >= OPAQUE) return;
  born_opacity_ = std::min<double>(OPAQUE, born_opacity_ + FADE_IN_STEP);
  // The lower value wins, so a ghostly unit does not fade in past its limit: at 200 with a limit
  // of 150 the body shows 150.
  setBodyOpacity(std::min<double>(born_opacity_, specific_opacity_));
  if (born_opacity_ >= OPAQUE && !std::exchange(born_finished_, true)) playBornDoneEffect();
}

void BattleUnitActor::updateCountDown() {
  if (!count_down_) return;
  // Counted in frames, not seconds: from 150 at 4 a frame the flag is set in the 38th frame.
  count_down_->left -= count_down_->step;
  setBodyOpacity(std::max(0.0, count_down_->left));
  actor_terminated_ = count_down_->left <= 0;
}

// What the battle asks for

void BattleUnitActor::onCue(UnitCue cue) {
  switch (cue) {
    case UnitCue::COME:
      return unitCome();
    case UnitCue::ACTION_FINISHED:
      return hideSkillLayers();
    case UnitCue::HP_CHANGED:
    case UnitCue::HP_LIMIT_CHANGED:
      // startCountDown has hidden the bars, and a late change of hit points must not bring them
      // back.
      if (bars_ && !count_down_) bars_->showHpBar();
      return;
    case UnitCue::ENERGY_CHANGED:
      if (bars_) bars_->updateEnergyBar();
      return;
    case UnitCue::LIFE_TIME_CHANGED:
      if (bars_) bars_->updateLifeBar();
      return;
    case UnitCue::SCALE_CHANGED:
      return applyScale();
    case UnitCue::CAMP_CHANGED:
      buildRing();
      return buildHpBar();
    case UnitCue::ELECTRIC_HURT:
      return electricHurt();
    case UnitCue::SHAKE:
      return shake();
    case UnitCue::SACRED_SHIELD_BUILT:
      if (!sacred_shield_) sacred_shield_ = createEffect("sacred_shield");
      return;
    case UnitCue::SACRED_SHIELD_BROKEN:
      return sacred_shield_.selfRemove();
    case UnitCue::BLINK_OUT:
      return blinkOut();
    case UnitCue::TRANSFORMED:
      return resetPuppet();
    case UnitCue::DEATH:
      return onUnitDeath();
    case UnitCue::ESCAPE:
      return startCountDown(ESCAPE_STEP);
    case UnitCue::REBORN:
      // The figure is given up, not reused: the stage drops it from its map after this cue and
      // builds another for the unit.
      actor_terminated_ = true;
      return setVisible(false);
  }
}

void BattleUnitActor::onCue(FigureCue cue) {
  switch (cue) {
    case FigureCue::PAUSE_ACTION:
      // A frame later, so that the pose is that of the action just begun.
      after(0, [this] {
        // Asked again when the frame comes, because the hold may have been lifted in between.
        if (unit_.actor_freezed) freeze();
      });
      return;
    case FigureCue::RESUME_ACTION:
      return unfreeze();
    case FigureCue::HIDE:
    case FigureCue::SHOW:
      return setVisible(cue == FigureCue::SHOW);
    case FigureCue::HIDE_PUPPET:
    case FigureCue::SHOW_PUPPET:
      return puppet_->setVisible(cue == FigureCue::SHOW_PUPPET);
    case FigureCue::GHOSTLY:
      return setSpecificOpacity(GHOSTLY_OPACITY);
    case FigureCue::OPAQUE:
      return setSpecificOpacity(OPAQUE);
    case FigureCue::ACCELERATE:
    case FigureCue::DECELERATE:
      // Takes effect with the next action; the one now playing keeps its speed.
      loop_accelerate_ = cue == FigureCue::ACCELERATE;
      return;
    case FigureCue::FOLLOW_UNIT:
      // The scripted move is stopped before following resumes, or both would set the position.
      stopActionsByTag(MOVE_TAG);
      forbid_move_ = false;
      return;
  }
}

void BattleUnitActor::onStartNewAction(double speeder) {
  if (unit_.has(ControlEffect::FROZEN)) return;
  puppet_->reset();
  playAction(unit_.actionName(), speeder * (loop_accelerate_ ? ACCELERATION : 1));
}

void BattleUnitActor::playAction(std::string_view name, double speeder) {
  if (!puppet_->setAction(name)) return;
  // Buildings get speed 0, so their action is set but does not advance.
  puppet_->setSpeeder(isBuildingType(unit_.unit_type) ? 0 : speeder);
  puppet_->setLoop(unit_.action.loop);
  puppet_->play();
}

void BattleUnitActor::unfreezeUnlessHeld() {
  // Two holds have to be lifted: the unit's own, checked here, and the battle's freeze, checked by
  // the base class. A detached figure no longer minds the first.
  if (detached_ || !unit_.actor_freezed) Actor::unfreezeUnlessHeld();
}

void BattleUnitActor::setBodyOpacity(double opacity) {
  puppet_->setNodeOpacity(CsbCharacterPuppet::BODY, static_cast<int>(opacity));
}

void BattleUnitActor::setSpecificOpacity(int opacity) {
  specific_opacity_ = opacity;
  setBodyOpacity(opacity);
}

void BattleUnitActor::hideSkillLayers() {
  for (const int tag : {EFFECT_DOWN_LAYER_TAG, EEFECT_UP_LAYER_TAG}) {
    if (Node* layer = childByTag(tag)) layer->setVisible(false);
  }
}

void BattleUnitActor::electricHurt() {
  puppet_->setVisible(false);
  createEffect("common_electric_hurt");
  after(ELECTRIC_HURT_SECONDS, [this] {
    // The unit may have died during the hurt effect, and its hidden body must then stay hidden.
    if (!count_down_) puppet_->setVisible(true);
  });
}

void BattleUnitActor::setBlink(BlinkColor color) {
  // The order matters: a unit that does not blink returns before the flag is set. While it is set,
  // further blinks are dropped.
  if (!unit_.hurt_blink || std::exchange(in_hurt_blink_, true)) return;
  const Action flash = call(*this, [this, color] { puppet_->setBlink(color); });
  // Flashes at 0 and 0.4 seconds, and takes the next blink from 0.6 on.
  runAction(sequence({flash, delay(2 * HURT_BLINK_INTERVAL), flash, delay(HURT_BLINK_INTERVAL),
                      call(*this, [this] { in_hurt_blink_ = false; })}));
}

void BattleUnitActor::onUnitDeath() {
  // A fade already under way, from an earlier death or an escape, is not started again.
  if (count_down_) return;
  soundManager().playEffect("hero_die.mp3");
  if (death_opacity_) return startCountDown(DEATH_STEP, *death_opacity_);  // gone in a second
  // The unit has played its death's effect over the body, which is gone at once.
  puppet_->setVisible(false);
  // Still needed with the body out of sight, since the count-down is what ends the actor.
  startCountDown(DEATH_STEP);
}

void BattleUnitActor::startCountDown(double step, double from) {
  count_down_ = {from, step};
  setBodyOpacity(from);
  // Ends a fade-in that would otherwise raise the opacity against the count-down, and keeps the
  // born effect from playing on a dying unit. Clearing the appear time likewise stops update from
  // showing the puppet again.
  born_opacity_ = OPAQUE;
  appear_born_time_.reset();
  onRemoved();
  removeChildByName("deploy_timer");
  if (bars_) bars_->setVisible(false);
  if (ring_) ring_->setVisible(false);
}

// Popups and effects

void BattleUnitActor::pushPopupText(const Popup& popup) {
  if (unit_.unit_type == UNIT_TYPE_SHIELD) return;
  popup_stack_.push_back({popup, popupWords(popup)});
  // The words are worked out on arrival and stored beside the popup, so nothing needs its text by
  // the time it is shown.
  popup_stack_.back().popup.text = {};
}

void BattleUnitActor::popupCreate(const Popup& popup) {
  showPopup(*this, unit_, popup, popupWords(popup), popup_column_);
}

void BattleUnitActor::updatePopupCheck() {
  // One popup is let out at least 3 frames after the last: three that arrive together might show
  // in frames 10, 13 and 16.
  if (popup_stack_.empty() || stage_.frames() - popup_frame_ < POPUP_FRAMES) return;
  popup_frame_ = stage_.frames();
  showPopup(*this, unit_, popup_stack_.front().popup, popup_stack_.front().words, popup_column_);
  popup_stack_.pop_front();
}

PuppetContainer BattleUnitActor::createEffect(std::string_view id, EffectPlace place) {
  const EffectUnit carrier{.view = *this,
                           .position = position(),
                           .direction = unit_.getDirection(),
                           .center = unit_.real_center,
                           .height = unit_.real_height,
                           .scale = scale(),
                           .mirrored = battleOf(unit_).needMirror()};
  // The carrier lives only until this method returns, so the pointer to it must not be used beyond
  // the call.
  place.unit = &carrier;
  return utils::createEffect(id, stage_.field(), place);
}

void BattleUnitActor::addFollowEffect(const PuppetContainer& effect) {
  for (const PuppetPtr& puppet : effect.puppets()) {
    // Children of the actor move with it anyway; only parts placed elsewhere are followed up, at
    // the offset they have now. A part at (110, 90) by a figure at (100, 50) keeps (10, 40).
    if (puppet->parent() != this) followers_.push_back({puppet, puppet->position() - position()});
  }
}

void BattleUnitActor::onShield(DamageType type, ShieldCue cue) {
  const bool own_art = unit_.res_name == OWN_SHIELDS_RES;
  if (cue == ShieldCue::HURT) {
    if (type == DAMAGE_TYPE_REAL) createEffect(own_art ? "tysabl_life_shield_hurt" : "common_life_shield_hurt");
    return;
  }
  PuppetContainer& shield = type == DAMAGE_TYPE_AD   ? phys_shield_
                            : type == DAMAGE_TYPE_AP ? magic_shield_
                                                     : life_shield_;
  if (cue == ShieldCue::REMOVED) return shield.selfRemove();
  // A shield already shown is not built twice, so a repeated ATTACHED does no harm.
  if (shield) return;
  if (type == DAMAGE_TYPE_AD) {
    shield = createEffect("common_phys_shield");
    for (const PuppetPtr& puppet : shield.puppets()) puppet->setScale(1.5);
  } else {
    const std::string_view common = type == DAMAGE_TYPE_AP ? "common_magic_shield" : "common_life_shield";
    // A unit with art of its own uses the same one for its magic and its life shield; the physical
    // shield is the common one for everybody.
    shield = createEffect(own_art ? "tysabl_magic_shield" : common);
  }
}

}  // namespace tarvo::fight
