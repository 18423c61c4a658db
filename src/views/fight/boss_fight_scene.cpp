/*
 * Adds a boss panel to the normal fight scene and keeps it in step with the signals of the actors.
 * Health runs through updateBossHpBar() into showHp(), which sets the ten fills at once and marks
 * the gauge dirty; a per-frame update then lets the shadow bars follow after a short delay.
 * hp_bar_rate_ and hp_shadow_bar_rate_ hold the two states, and a shadow is visible only while it
 * is ahead of its fill. Name, portrait and fury follow the first living enemy base unit.
 */
#include "views/fight/boss_fight_scene.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>
#include <cmath>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/layout/layout.h"
#include "engine/sprite.h"
#include "ui/art_files.h"
#include "ui/node_helpers.h"
#include "views/fight/actors/actor_stage.h"

namespace tarvo::fight {
namespace {

constexpr int BOSS_LAYER_Z = 100;
constexpr double FURY_LIMIT = 100;
constexpr int SHADOW_DELAY_FRAMES = 2;
constexpr double SHADOW_EPSILON = 0.0001;
constexpr std::string_view LIGHT_PICTURE = "UI_res0/hdpng/s_hp_bar_light.png";
constexpr int LIGHT_OPACITY = 200;
constexpr double LIGHT_FADE_TIME = 0.3;
constexpr double LIGHT_INSET = 5;  // the flash starts this far inside the bar, per whole bar of fill
constexpr std::string_view PORTRAIT_STENCIL = "s_fight_204.png";

}  // namespace

void BossFightScene::onCreate() {
  NormalFightScene::onCreate();
  const NodePtr panel = loadLayout("fight/BossFightLayer.csb", ui_layer_->size());
  boss_layer_ = panel.get();
  ui_layer_->addChild(panel, BOSS_LAYER_Z);
  for (int bar = 1; bar <= FIXED_BAR_COUNT; ++bar) {
    // The layout numbers its bars from 1 and the arrays from 0; bar 1 holds the lowest tenth of
    // the health.
    hp_bars_[bar - 1] = panel->find(fmt::format("hp_bar_{}", bar));
    hp_shadow_bars_[bar - 1] = panel->find(fmt::format("hp_bar_s_{}", bar));
  }
  hp_bar_rate_.fill(1);
  hp_shadow_bar_rate_.fill(1);
  node_bar_ = panel->find("Node_bar");
  fury_bar_ = panel->find("fury_bar");
  count_label_ = panel->find<Text>("bar_remain_label");
  name_label_ = panel->find<Text>("name_label");
  sprite_boss_icon_ = panel->find("Sprite_boss_icon");
  count_label_->setText(tr("BOSS_BARS_LEFT", FIXED_BAR_COUNT));
  fury_bar_->setScaleX(0);
  // Fill and shadow both start at 1, so this hides all the shadows.
  for (int index = 0; index < FIXED_BAR_COUNT; ++index) showShadow(index);
  // One update, hung on the first shadow bar, drives all ten.
  hp_shadow_bars_[0]->scheduleUpdate([this](double dt) { onUpdateHpBarShadow(dt); });
}

void BossFightScene::startView(const FightArgs& args) {
  NormalFightScene::startView(args);
  actors().boss_info_changed.connect(*this, [this](const BattleUnit& unit) { updateBossInfo(unit); });
  actors().boss_hp_changed.connect(*this, [this](const BattleUnit& unit) {
    if (actors().actorOf(unit)) updateBossHpBar(unit);
  });
  actors().boss_fury_changed.connect(*this, [this](const BattleUnit& unit) { updateFuryBar(unit); });
  // The bosses entered with the engine's start, before the panel was listening.
  for (const BattleUnit* unit : battle().units().aliveBaseUnits(CAMP_ENEMY)) {
    if (unit->isBoss() && isFirstBoss(*unit)) updateBossInfo(*unit);
  }
}

// The order of aliveBaseUnits() decides who is first. Only life is tested here, not whether the
// unit is a boss; startView() asks that separately.
bool BossFightScene::isFirstBoss(const BattleUnit& unit) const {
  for (const BattleUnit* candidate : battle().units().aliveBaseUnits(CAMP_ENEMY)) {
    if (candidate->isAlive()) return candidate == &unit;
  }
  return false;
}

void BossFightScene::updateBossInfo(const BattleUnit& unit) {
  if (!isFirstBoss(unit)) return;
  // The right edge is taken before the text and the anchor change, as both would move it. At x 100
  // with anchor 0.5 and width 80 it is 140, and the new name ends there too.
  const double right = name_label_->position().x + (1 - name_label_->anchor().x) * name_label_->width();
  name_label_->setText(unit.info->name);
  name_label_->setAnchor({1, name_label_->anchor().y});  // it grows to the left, on its line
  name_label_->setPositionX(right);
  // Sets the icon's right edge against the left edge of the name, whose width is already that of
  // the new text.
  sprite_boss_icon_->setPositionX(right - name_label_->width() -
                                  (1 - sprite_boss_icon_->anchor().x) * sprite_boss_icon_->width());

  // The clipped portrait of the boss before has to go, or the two would lie on top of each other.
  if (boss_icon_) boss_icon_->removeFromParent();
  Node* place = boss_layer_->find("icon_black");
  auto portrait = makeNode<Sprite>(
      utils::getResourcePath(fmt::format("{}_icon.png", unit.info->icon_res), ART_TYPE::HERO_ICON_SMALL));
  // The portrait fills its ring, whatever the size of the picture.
  if (portrait->width() > 0) portrait->setScale(place->width() / portrait->width());
  place->parent()->addChild(portrait, place->zOrder() + 1);
  // Finds the middle of the ring whatever its anchor: an anchor of 0 adds half the width, one of
  // 0.5 adds nothing.
  portrait->setPosition(place->position() +
                        Vec2{(0.5 - place->anchor().x) * place->width(), (0.5 - place->anchor().y) * place->height()});
  auto stencil = makeNode<Sprite>(PORTRAIT_STENCIL);
  if (stencil->width() > 0) stencil->setScale(place->width() / stencil->width());
  boss_icon_ = utils::clipNode(*portrait, std::move(stencil), {.anchor = {0.5, 0.5}});
}

void BossFightScene::updateBossHpBar(const BattleUnit& unit) {
  // A boss that dies is no longer the first living one, so the unit last shown is let through as
  // well; without that the killing blow would not empty the gauge.
  if (!isFirstBoss(unit) && &unit != boss_unit_) return;
  boss_unit_ = &unit;
  showHp(unit.health.hp(), unit.health.limit());
}

void BossFightScene::updateFuryBar(const BattleUnit& unit) {
  if (!isFirstBoss(unit)) return;
  fury_bar_->setScaleX(std::clamp(unit.gauges.fury() / FURY_LIMIT, 0.0, 1.0));
}

void BossFightScene::showHp(double hp, double limit) {
  if (limit <= 0) return;
  // Each bar stands for a tenth of the limit. With 250 of 1000, bars 1 and 2 are full, bar 3 is at
  // 0.5 and the others are empty, and the label counts 3.
  const double share = limit / FIXED_BAR_COUNT;
  for (int index = 0; index < FIXED_BAR_COUNT; ++index) {
    const double fill = std::clamp((hp - share * index) / share, 0.0, 1.0);
    hp_bars_[index]->setScaleX(fill);
    // Needs the new scale on the bar, which it reads, and the old rate, which is overwritten next.
    // A bar that grows does not flash.
    if (fill < hp_bar_rate_[index]) playHpBarLightAnim(*hp_bars_[index], hp_bar_rate_[index] - fill);
    hp_bar_rate_[index] = fill;
    showShadow(index);
  }
  // Hits that arrive while the shadows are still catching up do not renew the delay.
  if (!hp_bar_dirty_) {
    hp_bar_dirty_ = true;
    delay_tick_ = SHADOW_DELAY_FRAMES;
  }
  // The epsilon keeps a rounding error just above a whole number from counting as one more bar.
  hp_bar_count_shown_ = std::max(0, static_cast<int>(std::ceil(hp / share - SHADOW_EPSILON)));
  count_label_->setText(tr("BOSS_BARS_LEFT", hp_bar_count_shown_));
  cur_hp_ = hp;
  limit_hp_ = limit;
}

void BossFightScene::onUpdateHpBarShadow(double dt) {
  if (!hp_bar_dirty_) return;
  if (delay_tick_ > 0) {
    --delay_tick_;
    return;
  }
  // Goes from the top bar down and moves just one shadow a frame, so a loss across several bars
  // bleeds away one bar after another. At 0.4 a second a whole bar takes 2.5 seconds.
  for (int index = FIXED_BAR_COUNT - 1; index >= 0; --index) {
    double& shadow = hp_shadow_bar_rate_[index];
    const double fill = hp_bar_rate_[index];
    if (std::abs(shadow - fill) <= SHADOW_EPSILON) continue;
    // The shadow does not sink below its fill, and after healing, when it is the shorter, it jumps
    // up to the fill at once.
    shadow = std::max(shadow - HP_BAR_BLEED_SPEED_RATE * dt, fill);
    showShadow(index);
    return;
  }
  // Reached only when all shadows match their fills; the next showHp() then starts with the delay
  // again.
  hp_bar_dirty_ = false;
}

// Only a shadow that trails is seen: full ones would cover the bars beneath.
void BossFightScene::showShadow(int index) {
  hp_shadow_bars_[index]->setScaleX(hp_shadow_bar_rate_[index]);
  hp_shadow_bars_[index]->setVisible(hp_shadow_bar_rate_[index] > hp_bar_rate_[index] + SHADOW_EPSILON);
}

void BossFightScene::playHpBarLightAnim(const Node& bar, double drop) {
  const double fill = bar.scaleX();
  auto& light = node_bar_->add<Sprite>(LIGHT_PICTURE);
  light.setAnchor({1, 0.5});
  // The light covers the stretch just lost: its right end sits at the left end of the remaining
  // fill, and its width is the drop. For a bar 200 wide that falls from 0.8 to 0.5, it starts 100
  // - 2.5 left of the bar's position and is 60 wide.
  light.setPosition({bar.position().x - bar.width() * fill + LIGHT_INSET * fill, bar.position().y});
  if (light.width() > 0) light.setScaleX(drop * bar.width() / light.width());
  light.setOpacity(LIGHT_OPACITY);
  light.runAction(action::sequence({action::fadeTo(LIGHT_FADE_TIME, 0), action::removeSelf()}));
}

}  // namespace tarvo::fight
