/*
 * Fills two kinds of small card from a unit's table row. The plain one takes icon, quality and
 * cost in a single call. The trial battle's one keeps a copy of its hero's record and works out
 * bars, life and a ready ultimate from it in updateHeroInfo. Its setters act only on a change, and
 * its badges are chosen in one place from the driver, the life and the ultimate.
 */
#include "ui/cards/deck_simple_cell.h"
#include "battle/match/battle_view_parts.h"

#include "config/art_constants.h"
#include "config/battle_codes.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/unit_info_config.h"
#include "ui/art_files.h"
#include "ui/timeline_node.h"

namespace tarvo {
namespace {

constexpr int FULL_HP = 10000;
constexpr int FULL_ENERGY = 100;

// Keeps the index within the picture tables: -1 reads entry 0, and anything above RARE_QUALITY
// reads that entry.
int qualityIndex(int quality) { return std::clamp(quality, 0, RARE_QUALITY); }

void showQuality(Image& background, Image& frame, int quality) {
  background.setImage(QUALITY_2_FRAME_BG[qualityIndex(quality)]);
  frame.setImage(QUALITY_2_FRAME2[qualityIndex(quality)]);
}

}  // namespace

// DeckSimpleCell

void DeckSimpleCell::onCreate() {
  setAnchor({0.5, 0.5});
  // Taken before any doCellSize, which measures every new size against these values. Repeated
  // resizing therefore doesn't add up.
  made_size_ = getResourceNode()->size();
  made_icon_scale_ = {icon_->scaleX(), icon_->scaleY()};
}

bool DeckSimpleCell::updateCellByUnitID(int unit_id) {
  const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_id);
  if (!unit) return false;
  updateCell(unit_id, unit->icon_res, unit->quality, unit->power);
  return true;
}

void DeckSimpleCell::updateCell(int unit_id, std::string_view icon, int quality, std::optional<int> cost) {
  unit_id_ = unit_id;
  // Needs both a cost and the switch; a cost of 0 counts as a cost and is shown.
  const bool shows_cost = cost && is_show_cost_;
  cost_badge_->setVisible(shows_cost);
  if (shows_cost) {
    cost_->setText(*cost);
    cost_badge_->setImage((quality == RARE_QUALITY ? QUALITY_2_COST_RARE : QUALITY_2_COST)[qualityIndex(quality)]);
  }
  cost_->setVisible(shows_cost);
  utils::setSprite(*icon_, fmt::format("{}_icon", icon), ART_TYPE::HERO_ICON_SMALL);
  showQuality(*background_, *frame_, quality);
}

void DeckSimpleCell::setCostEnabled(bool enabled) {
  is_show_cost_ = enabled;
  // The node follows at once, but badge and number wait for updateCell: a cell filled while costs
  // were off shows none until it is filled again.
  cost_node_->setVisible(enabled);
}

void DeckSimpleCell::doCellSize(Size size) {
  getResourceNode()->setSize(size);
  setSize(size);
  // A layout without a size would make the divisions below divide by zero; the icon then keeps its
  // scale.
  if (made_size_.width <= 0 || made_size_.height <= 0) return;
  // Each axis scales by itself: a layout made at 100 by 100 and set to 50 by 80 draws its icon at
  // 0.5 and 0.8 of its made scale.
  icon_->setScale(size.width / made_size_.width * made_icon_scale_.x,
                  size.height / made_size_.height * made_icon_scale_.y);
}

void DeckSimpleCell::setTouchEnabled(bool enabled) { background_->setTouchEnabled(enabled); }

// TrialFightDeckSimpleCell

void TrialFightDeckSimpleCell::setData(const TrialHeroRecord& record) {
  // The copy still points to the caller's table row and battle unit, so both must live as long as
  // the record is in use here.
  data_ = record;
  // A record without a row leaves the former icon and frame in place; bars and life are updated
  // all the same.
  if (record.config) {
    utils::setSprite(*icon_, fmt::format("{}_icon", record.config->icon_res), ART_TYPE::HERO_ICON_SMALL);
    showQuality(*background_, *frame_, record.config->quality);
  }
  updateHeroInfo();
}

void TrialFightDeckSimpleCell::updateHeroInfo() {
  const bool alive = data_.is_alive.value_or(true);
  updateBar(data_.hp_ratio.value_or(FULL_HP), FULL_HP, data_.energy.value_or(0), FULL_ENERGY);
  // Life comes before setQteEnabled, whose badge update reads isAlive().
  alive ? showWithAlive() : showWithDead();
  const bool ready = alive && ultimateReady();
  setQteEnabled(ready);
  if (!ready) return stopElementAnim(ENERGY_FULL_ANIM);
  const Node& hero = get("Panel_hero");
  playElementAnim(ENERGY_FULL_ANIM, {.res_path = "Effect/UItexiao/kkt.csb",
                                     .parent_node = "Panel_hero",
                                     .offset = hero.size().center(),
                                     .zorder = -1});
}

bool TrialFightDeckSimpleCell::ultimateReady() const {
  // Energy must be exactly full: 99 or a missing value is not enough. Without a battle unit there
  // is no skill to look at, so nothing is ready outside a running battle.
  if (data_.energy.value_or(0) != FULL_ENERGY || !data_.battle_unit) return false;
  const Skill* ultimate = skillOf(data_.battle_unit->ultimate());
  return ultimate && ultimate->trigger_type == SKL_TRIGGER_QTE_REPEAT;
}

void TrialFightDeckSimpleCell::updateBar(double hp, double hp_limit, double energy, double energy_limit) {
  hp_bar_->setProgress(hp, hp_limit);
  energy_bar_->setProgress(energy, energy_limit);
}

void TrialFightDeckSimpleCell::showDead(bool dead) {
  // is_alive_ starts empty and so equals neither answer: the first call always sets the mark, even
  // for a living hero.
  if (is_alive_ == !dead) return;
  is_alive_ = !dead;
  dead_mark_->setVisible(dead);
  if (dead) touch_hint_->setVisible(false);  // a fallen hero's ultimate cannot be tapped, whatever the badge says
}

void TrialFightDeckSimpleCell::setOperableEnabled(bool enabled) {
  // Reads the record, so setData has to come first. For a hero without is_qte, true turns into
  // false here, and a cell that is already automatic returns below unchanged.
  enabled = enabled && data_.is_qte;
  if (enabled == operable_enabled_) return;
  operable_enabled_ = enabled;
  auto_panel_->setVisible(!enabled);
  hand_panel_->setVisible(enabled);
  updateOperableState();
}

void TrialFightDeckSimpleCell::setQteEnabled(bool enabled) {
  if (enabled == qte_enabled_) return;
  qte_enabled_ = enabled;
  // While the fight is automatic the value is only kept; setOperableEnabled draws it when the
  // player takes over.
  if (operable_enabled_) updateOperableState();
}

// The badges follow the driver and the ultimate; a change of life alone leaves them until one of those changes.
void TrialFightDeckSimpleCell::updateOperableState() {
  // Paints just the badge of the panel in view. By hand there are three cases: fallen, ultimate
  // ready, and waiting; the hint shows in the second alone.
  if (!operable_enabled_) {
    auto_badge_->setImage(isAlive() ? "s_common2_tab_b1.png" : "s_common2_tab_b2.png");
  } else if (!isAlive()) {
    hand_badge_->setImage("s_common2_tab_o2.png");
    touch_hint_->setVisible(false);
  } else {
    hand_badge_->setImage(qte_enabled_ ? "s_common2_tab_o3.png" : "s_common2_tab_o1.png");
    touch_hint_->setVisible(qte_enabled_);
  }
}

}  // namespace tarvo
