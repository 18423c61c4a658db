/*
 * Shows a unit's health, energy and life time by scaling bars of a layout between 0 and 1. look()
 * chooses the layout and its measures by the kind of unit, initialize() finds the bars in it and
 * fills them once, and later changes come through the update methods. Nothing is copied from the
 * unit: each refresh reads it anew, so it has to outlive the bars.
 */
#include "views/fight/actors/unit_bars.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "battle/unit/unit_data.h"
#include "engine/layout/layout.h"
#include "engine/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarvo::fight {
namespace {

constexpr double FLASH_SECONDS = 0.3;
constexpr double FULL_ENERGY = 100;

// A whole of zero or less gives an empty bar, not a division by zero, and anything beyond the
// whole is cut to a full one.
double share(double part, double whole) { return whole > 0 ? std::clamp(part / whole, 0.0, 1.0) : 0; }

}  // namespace

bool UnitBars::suits(const BattleUnit& unit) {
  return unit.unit_type != UNIT_TYPE_SHIELD && !(unit.isBase() && battleOf(unit).mode() == MODE_ARENA);
}

UnitBars::Look UnitBars::look() const {
  // A boss is tested for first, so a unit that is both boss and base gets the boss layout.
  if (unit_.isBoss()) return {"fight/HpProgress_boss.csb", 40, 50};
  if (unit_.isBase()) return {"fight/HpProgress_base.csb", 60, 30};
  return {unit_.gauges.gainsEnergy() ? "fight/HpProgress_hero_with_energy.csb" : "fight/HpProgress_hero.csb", 30, 30};
}

void UnitBars::initialize() {
  addChild(loadLayout(look().layout));
  hp_bar_ = find("hpbar");
  extra_hp_bar_ = find("extrabar");
  bar_container_ = find("bar_container");
  energy_bar_ = find("energy");
  life_bar_ = find("life_bar");
  hp_label_ = find<Text>("hp_label");

  dress();
  fillHealth();
  updateEnergyBar();
  updateLifeBar();
  if (life_bar_) life_bar_->setVisible(unit_.lifespan.limited());
  // Enemy bars start hidden in the resource mode; showHpBar() reveals them as long as the unit has
  // health left.
  setVisible(unit_.camp != CAMP_ENEMY || battleOf(unit_).mode() != MODE_RESOURCE);
}

void UnitBars::dress() {
  const bool friendly = unit_.camp == battleOf(unit_).localCamp();
  const std::string_view kind = unit_.isBoss() ? "boss_" : "";
  find<Sprite>("hpbar")->replacePicture(fmt::format("#s_fight_{}{}.png", kind, friendly ? 32 : 36));
  find<Panel>("hpbar_frame")->setImage(fmt::format("#s_fight_{}{}.png", kind, friendly ? 33 : 37));
  // A foe keeps the badge that the layout came with.
  if (auto* badge = find<Sprite>("power_frame"); badge && friendly) badge->replacePicture("#s_fight_green01.png");
  if (auto* level = find<Text>("level_label")) level->setText(unit_.data->level);
}

void UnitBars::fitTo(double actor_scale) {
  const Look shape = look();
  // Offsets and size are divided by the actor's scale, which must not be zero, so that the two
  // cancel out. At scale 0.5 a half width of 30 becomes 60 and is seen as 30 again. real_height is
  // left undivided because the head does move with the scale.
  setPosition(-shape.half_width / actor_scale, unit_.real_height + shape.clearance / actor_scale);
  setScale(HP_BAR_SCALE / actor_scale);
}

// The bars are measured against the original limit. With an original limit of 1000, a raised limit
// of 1500 and 1250 health, the main bar is full and the extra one stands at 0.25. A limit lowered
// to 600 shrinks bar_container to 0.6.
Node& UnitBars::fillHealth() {
  const double limit = unit_.health.originLimit();
  const bool overfull = unit_.health.hp() > limit && unit_.health.limit() > limit;
  // Whole points only, but a unit at its limit shows a full bar.
  hp_bar_->setScaleX(unit_.health.hp() >= limit ? 1 : share(std::floor(unit_.health.hp()), limit));
  extra_hp_bar_->setVisible(overfull);
  extra_hp_bar_->setScaleX(share(std::floor(unit_.health.hp() - limit), limit));
  if (bar_container_) bar_container_->setScaleX(share(unit_.health.limit(), limit));
  // Rounded up, unlike the bars: a unit with 0.4 health left reads 1, not 0.
  if (hp_label_) hp_label_->setText(std::llround(std::ceil(std::max(0.0, unit_.health.hp()))));
  return overfull ? *extra_hp_bar_ : *hp_bar_;
}

void UnitBars::showHpBar() {
  setVisible(unit_.health.hp() > 0);
  hpBarAction(fillHealth());
  updateEnergyBar();
  updateLifeBar();
}

void UnitBars::hpBarAction(Node& fill) {
  // A hit during a running flash does not start another, so the shader is reset once, on the fill
  // that was whitened.
  if (std::exchange(in_hp_action_, true)) return;
  fill.setShader(Shader::WHITE);
  after(FLASH_SECONDS, [this, &fill] {
    fill.setShader(Shader::PLAIN);
    in_hp_action_ = false;
  });
}

void UnitBars::updateEnergyBar() {
  if (energy_bar_) energy_bar_->setScaleX(share(unit_.gauges.energy(), FULL_ENERGY));
}

void UnitBars::updateLifeBar() {
  // Whole units of life time only, so the bar moves in steps: 7.9 left of 10 shows 0.7.
  if (life_bar_) life_bar_->setScaleX(share(std::floor(unit_.lifeTimes().lifeLeft()), unit_.lifeTimes().lifeLimit()));
}

}  // namespace tarvo::fight
