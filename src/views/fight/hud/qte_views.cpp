/*
 * Runs two kinds of cast button: a column for ultimates and a single one for a skill with a
 * cool-down. In the column qte_data_ is the one record of who holds which slot, and each change to
 * it is followed by updateQte, which redraws the slot from it. A tap goes through castClick to
 * castOrExplain, which tries the cast and shows the reason if it is refused. A cast from the
 * column uses up its entry, which leaves shortly afterwards and lets a waiting one move up; the
 * single button stays and counts down.
 */
#include "views/fight/hud/qte_views.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/log.h"
#include "battle/match/player_input.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/anim_duration.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/clipping_node.h"
#include "engine/picture.h"
#include "ui/art_files.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

constexpr double FULL_ENERGY = 100;
constexpr double ARRIVAL_SECONDS = 0.5;
constexpr double REMOVAL_SECONDS = 0.8;
constexpr Vec2 COVER_EFFECT_AT{48, 50};
constexpr Vec2 LORD_BUBBLE_AT{90, 95};

// No unit is cast by hand in the arena, and a magic unit is not in any mode.
bool isInPlayersHands(const BattleUnit& unit) {
  const BattleView battle = battleOf(unit);
  return unit.camp == battle.localCamp() && battle.mode() != MODE_ARENA && !unit.isMagic();
}

// qteFilter does not ask about replays, so buttons can show there, but a tap on them does nothing.
bool takesTaps(const BattleUnit& unit) { return isInPlayersHands(unit) && !battleOf(unit).params().replay(); }

// Puts the picture in the holder's middle, cut to the shape of the mask; with no scale it is as large as the mask.
void showMasked(Node& holder, const std::shared_ptr<Sprite>& picture, std::string_view mask_picture,
                std::optional<double> scale = {}) {
  // The holder is emptied first, so that a second call replaces the picture instead of stacking
  // another on it.
  holder.removeAllChildren();
  const auto mask = makeNode<Sprite>(mask_picture);
  mask->setScale(0.95);
  auto& clip = holder.add<ClippingNode>(mask);
  clip.setName(std::string(QteView::QTE_ICON_NAME));
  clip.setPosition(holder.center());
  if (scale) {
    picture->setScale(*scale);
  } else {
    picture->setSize(mask->size());
  }
  clip.addChild(picture);
}

void showMasked(Node& holder, std::string_view name, std::string_view art_type, std::string_view mask_picture,
                std::optional<double> scale = {}) {
  showMasked(holder, utils::newSprite(name, art_type), mask_picture, scale);
}

// False, with the reason in a bubble over the holder, when the skill cannot be cast now.
bool castOrExplain(const Skill& skill, Node& holder, PuppetPtr (*make_bubble)(std::string), Vec2 bubble_at) {
  // This call is the cast itself as well as the check, so a true result means that the skill has
  // been set off and must not be cast again.
  const CastCheck check = castManualSkill(skill);
  if (check) return true;
  // Repeated taps on a refused skill replace the bubble rather than pile up new ones.
  holder.removeChildByName("Bubble");
  const PuppetPtr bubble = make_bubble(tr(check.message));
  bubble->setName("Bubble");
  bubble->setPosition(bubble_at);
  holder.addChild(bubble, 1);
  return false;
}

// The skill's own cool-down and the clips of its cast, from the battle's tables; a "none" action plays no clip, so it
// takes no time here.
double shownCooldown(const Skill& skill) {
  // The table's cool-down is in milliseconds: 8000 with two clips of 0.5 and 0.7 seconds makes 9.2
  // seconds in all.
  double seconds = skill.data().cd / 1000.0;
  const ConfigReader& config = battleOf(skill.caster()).config();
  const AnimDurationRow* clips = config.read(ANIM_DURATION_CONFIG, skill.caster().res_name);
  if (!clips) return seconds;
  for (const std::string& action : skill.info().actions) {
    const std::string_view word = ActionWord::of(action).word;
    if (word == "none") continue;
    // A clip under the action's full name wins over one under its bare word; an action with
    // neither adds nothing.
    const AnimClip* clip = clips->actions.find(action);
    if (!clip) clip = clips->actions.find(word);
    if (clip) seconds += clip->duration.value_or(0);
  }
  return seconds;
}

// `skill_from` is "1_" and a unit's id, or "2_" and a treasure's; any other source leaves the badge empty. The badge
// is 34 points across: a unit's small portrait drawn at a third of its size, or the treasure's badge as it is.
void showSourceBadge(Node& badge, std::string_view skill_from) {
  constexpr std::string_view MASK = "s_fight_lord_qte_src_mask.png";
  constexpr double PORTRAIT_SCALE = 0.35;
  badge.removeAllChildren();
  badge.setVisible(!skill_from.empty());
  // From "1_205" the first character gives the kind and everything from the third on gives the id,
  // 205.
  if (skill_from.size() <= 2 || skill_from[1] != '_') return;
  const int id = std::atoi(std::string(skill_from.substr(2)).c_str());
  if (const UnitInfoRow* unit = skill_from[0] == '1' ? configReader().read(UNIT_INFO_CONFIG, id) : nullptr) {
    showMasked(badge, unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL, MASK, PORTRAIT_SCALE);
  } else if (const auto* treasure = skill_from[0] == '2' ? configReader().read(TREASURE_INFO_CONFIG, id) : nullptr) {
    // The battle draws a treasure by a small badge of its own, where there is one.
    const std::string frame = fmt::format("s_fight_{}.png", treasure->res_name);
    // Without such a frame the badge stays visible but empty.
    if (pictures().has(frame)) showMasked(badge, makeNode<Sprite>(frame), MASK, 1.0);
  }
}

}  // namespace

// An ultimate limited to one use drops out for good once it has been triggered. A base passes only
// with a cool-down skill, another unit only with a plain hand-cast ultimate or with an energy one
// while its energy is at least 100.
bool qteFilter(const BattleUnit& unit) {
  const Skill* ultimate = skillOf(unit.ultimate());
  if (!isInPlayersHands(unit) || !ultimate || (ultimate->trigger_once_limit && ultimate->trigger_times > 0))
    return false;
  const TriggerType trigger = ultimate->data().trigger_type;
  if (unit.isBase()) return trigger == SKL_TRIGGER_CD_QTE;
  return trigger == SKL_TRIGGER_QTE || (trigger == SKL_TRIGGER_ENERGY_QTE && unit.gauges.energy() >= FULL_ENERGY);
}

void QteView::onCreate() {
  setAnchor({0.5, 0.5});
  for (int slot = 0; slot < MAX_QTE_NUM; ++slot) {
    onTap(buttons_[slot], [this, slot] { castClick(slot); });
    updateQte(slot);
  }
}

const BattleUnit* QteView::unitAt(int slot) const {
  const auto entry = qte_data_.find(slot);
  return entry == qte_data_.end() ? nullptr : entry->second.unit;
}

void QteView::addQteData(const BattleUnit& unit) {
  place({&unit});
  signalUltimateShown(unit);
}

void QteView::place(Entry entry) {
  // The lowest free slot is taken. With 0 and 2 in use the entry gets 1; with 0 to 2 in use it
  // gets 3, which has no button, and so it waits.
  int slot = 0;
  while (qte_data_.contains(slot)) ++slot;
  qte_data_.emplace(slot, entry);
  updateQte(slot, true);
}

void QteView::removeQteData(const BattleUnit& unit) {
  // The loop walks a copy because it erases from the map and places into it. Slots come in rising
  // order, so those who wait keep their order: with A, B, C on the buttons and D, E at 3 and 4,
  // removing B frees slot 1, D moves there from 3, and E then moves from 4 to 3.
  for (const auto& [slot, entry] : std::map(qte_data_)) {
    if (entry.unit != &unit && slot < MAX_QTE_NUM) continue;
    qte_data_.erase(slot);
    updateQte(slot);
    if (entry.unit != &unit) place(entry);  // those who wait move up
  }
}

bool QteView::setQteEnabled(const BattleUnit& unit, bool enabled) {
  const auto found = std::ranges::find(qte_data_, &unit, [](const auto& pair) { return pair.second.unit; });
  if (found == qte_data_.end()) return false;
  // A call that changes nothing skips the redraw, which would clear the cover's effects and start
  // the glow over.
  if (std::exchange(found->second.enable, enabled) != enabled) updateQte(found->first);
  return true;
}

void QteView::updateQte(int slot, bool is_new) {
  // Slots past the buttons have no widgets to draw on, and indexing the arrays with them would run
  // out of bounds.
  if (slot >= MAX_QTE_NUM) return;
  Image& cover = covers_[slot];
  // A glow still waiting from an earlier redraw is called off here; otherwise it would be added to
  // the new state of the cover, even to a disabled one.
  cover.stopAllActions();
  cover.removeAllChildren();
  const auto found = qte_data_.find(slot);
  buttons_[slot].setVisible(found != qte_data_.end());
  if (found == qte_data_.end()) return icons_[slot].removeAllChildren();

  const Entry& entry = found->second;
  showMasked(icons_[slot], entry.unit->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL, "s_fight_qte_0.png");
  icons_[slot].setShader(entry.enable ? Shader::PLAIN : Shader::GRAY);
  cover.setImage(entry.enable ? "s_fight_qte_1.png" : "s_fight_qte_2.png");
  if (is_new) addOneShotEffect(cover, "Effect/UItexiao/touxiang/touxiang_1.csb", COVER_EFFECT_AT);
  if (!entry.enable || entry.can_caster_count <= 0) return;
  const auto glow = [&cover] { addLoopingEffect(cover, "Effect/UItexiao/touxiang/touxiang.csb", COVER_EFFECT_AT); };
  // The glow starts half a second after every redraw of a castable slot, which leaves room for the
  // arrival effect of a new one.
  cover.runAction(action::sequence({action::delay(ARRIVAL_SECONDS), action::call(cover, glow)}));
}

void QteView::castClick(int slot) {
  const auto found = qte_data_.find(slot);
  // The entry can be gone, disabled or used up while the button is still on the screen, as in the
  // moments between a cast and the removal.
  if (found == qte_data_.end() || !found->second.enable || found->second.can_caster_count <= 0) return;
  const BattleUnit& unit = *found->second.unit;
  const Skill* ultimate = skillOf(unit.ultimate());
  if (!takesTaps(unit) || !ultimate) return;
  const TriggerType trigger = ultimate->data().trigger_type;
  if (trigger != SKL_TRIGGER_QTE && trigger != SKL_TRIGGER_ENERGY_QTE) return;
  Image& cover = covers_[slot];
  if (!castOrExplain(*ultimate, cover, utils::createBubble, {0, cover.height() / 2})) return;

  // The removal goes by unit and not by slot, because entries may have moved by then.
  // removeQteData does nothing but compare the address with those in the map, so an entry already
  // removed makes no difference.
  after(REMOVAL_SECONDS, [this, &unit] { removeQteData(unit); });
  if (unitAt(slot) != &unit) return;  // the cast itself has taken the button away
  // The entry is looked up afresh, since the cast may have changed the map and left `found`
  // invalid. The count drops from 1 to 0, so further taps are ignored and the redraw adds no glow.
  --qte_data_.at(slot).can_caster_count;
  updateQte(slot);
  // This has to follow updateQte, which removes all children of the cover.
  addOneShotEffect(cover, "Effect/UItexiao/touxiang/touxiang_0.csb", COVER_EFFECT_AT);
}

void LordQteView::onCreate() {
  setAnchor({0.5, 0.5});
  onTap(*content_, [this] { castClick(); });
  content_->setVisible(false);
  setUpdating(true);
}

void LordQteView::addQteData(const Skill& skill) {
  // A second skill does not replace the first: removeQteData has to free the button before another
  // is taken.
  if (skill_ || skill.data().trigger_type != SKL_TRIGGER_CD_QTE) {
    return logInfo("skill {} gets no lord button", skill.data().id);
  }
  skill_ = &skill;
  // The length is worked out once and serves both as the start of each countdown and as the whole
  // of the progress ring.
  cd_count_ = shownCooldown(skill);
  const CardSkillRow& info = skill.info();
  const bool has_icon = !info.skill_icon.empty();
  // A skill without an icon of its own is shown by its caster's portrait.
  showMasked(get("Sprite_Icon"), has_icon ? info.skill_icon : skill.caster().info->icon_res + "_icon",
             has_icon ? ART_TYPE::SKILL_ICON : ART_TYPE::HERO_ICON_SMALL, "s_fight_lord_qte_mask.png");
  showSourceBadge(get("Spr_FlagBg"), info.skill_from);
  content_->setVisible(true);
  showCooldown();
}

void LordQteView::removeQteData() {
  skill_ = nullptr;
  content_->setVisible(false);
}

// Graying leaves the cool-down alone: it goes on counting while the button is disabled, and only
// pauseCD stops it.
void LordQteView::setQteEnabled(bool enabled) {
  enable_ = enabled;
  for (const auto name : {"Sprite_Icon", "Spr_Frame"}) get(name).setShader(enabled ? Shader::PLAIN : Shader::GRAY);
}

void LordQteView::update(double dt) {
  if (!skill_ || pause_cd_ || cd_now_ <= 0) return;
  // Stopping at exactly 0 lets showCooldown hide the number and the ring in the same frame.
  cd_now_ = std::max(0.0, cd_now_ - dt);
  showCooldown();
}

void LordQteView::showCooldown() {
  text_cd_->setVisible(cd_now_ > 0);
  cd_progress_->setVisible(cd_now_ > 0);
  // After a cast with a cool-down of 0 the method ends here, before the division by cd_count_.
  if (cd_now_ <= 0) return;
  // Rounded up, 2.1 seconds left show as 3 and 0.2 as 1, so a 0 is never shown. With 4 of 10
  // seconds left the ring stands at 40 percent.
  text_cd_->setText(static_cast<int>(std::ceil(cd_now_)));
  cd_progress_->setPercent(cd_now_ / cd_count_ * 100);
}

void LordQteView::castClick() {
  if (!skill_ || !enable_ || !takesTaps(skill_->caster())) return;
  if (!castOrExplain(*skill_, *content_, utils::createBubbleUp, LORD_BUBBLE_AT)) return;
  // The countdown starts over only after a cast that went through; a refused tap leaves it as it
  // was.
  cd_now_ = cd_count_;
  showCooldown();
}

}  // namespace tarvo::fight
