/*
 * Shows a card as a small square, and a second view sets that square over an experience bar. The
 * frame is filled by initialize, whose type decides on level, minus button and touches, and it
 * talks to the deck editor only through events. The experience view writes the battle's result
 * into the card at once, keeps the bar's start and end rates, and can then run the bar between
 * them.
 */
#include "ui/cards/hero_frame.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/hero_lv_config.h"
#include "config/tables/unit_info_config.h"
#include "ui/art_files.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"

namespace tarvo {
namespace {

constexpr int STAR_MARKS = 5;
constexpr double LAIRD_FRAME_SCALE = 1.16;

double expRate(const UnitData& unit) {
  const HeroLvRow* row = configReader().read(HERO_LV_CONFIG, unit.level);
  // A level without a row, or with no experience to gain, reads as a full bar, which also avoids a
  // division by zero. The cast matters: 50 of 200 gives 0.25, where whole numbers would give 0.
  return row && row->exp > 0 ? std::min(1.0, static_cast<double>(unit.exp) / row->exp) : 1;
}

}  // namespace

// HeroFrame

void HeroFrame::onCreate() {
  setAnchor({0.5, 0.5});
  onTap(*minus_, [this] { report(EVENT_UI_HERO_MINUS); });
  onTap("Panel_bg", [this] { report(EVENT_UI_HERO_HIT); });
}

void HeroFrame::onEnter() {
  // Registered only between enter and exit: the callbacks hold `this`, and onExit removes both
  // through the same owner.
  eventpool().registerEvent(EVENT_UI_HERO_PENDING, listening_, [this] { onPending(); });
  eventpool().registerEvent(EVENT_UI_HERO_RESET, listening_, [this] { stopPending(); });
  ViewBase::onEnter();
}

void HeroFrame::onExit() {
  eventpool().unRegisterEvent(listening_);
  ViewBase::onExit();
}

void HeroFrame::report(const Event<CardPtr>& event) const {
  // Holds its own pointer during the event, as a listener may give this frame another card
  // meanwhile. An empty frame reports nothing.
  if (const CardPtr unit = unit_) eventpool().fireEvent(event, unit);
}

void HeroFrame::initialize(const CardPtr& unit, std::optional<HeroFrameType> type, bool disable_pending) {
  type_ = type;
  disable_pending_ = disable_pending;
  if (type == HERO_FRAME_TYPE_EMPTY) {
    unit_ = nullptr;
    removeGlow();
    return openBlank();
  }
  // A null card under any other type changes the remembered type and nothing else; the former card
  // stays in view.
  if (!unit) return;
  unit_ = unit;
  utils::setSprite(get<Image>("Spr_Icon"), unit->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  showQuality(*unit);
  showStars(*unit);
  card_cost_->setText(unit->isLaird() ? "" : std::to_string(unit->baseProperty().power));
  get("Image_Cost").setVisible(!unit->isLaird());
  // The button stays hidden while the frame glows; stopPending brings it back by the type.
  minus_->setVisible(type == HERO_FRAME_TYPE_HASMINUS && !glow_);
  get("Image_Lv").setVisible(type == HERO_FRAME_TYPE_ORDINARY);
  level_->setText(tr("CARD_GRADE", unit->level));
  // An absent type also differs from the ordinary one, so such a frame takes touches.
  get<Widget>("Panel_bg").setTouchEnabled(type != HERO_FRAME_TYPE_ORDINARY);
  // Call setCount after this, as each fill hides the count.
  text_count_->setVisible(false);
  closeBlank();
}

void HeroFrame::showQuality(const UnitData& unit) {
  const int quality = std::clamp(unit.quality(), 0, RARE_QUALITY);
  // The table row's quality chooses the set of frames, the present quality the picture within it.
  const QualityFrames& frames = unit.info->quality == RARE_QUALITY ? QUALITY_2_FRAME_RARE : QUALITY_2_FRAME;
  get<Image>("Spr_bg").setImage(QUALITY_2_FRAME_BG[quality]);
  card_frame_->setImage(unit.isLaird() ? "s_common_frame4.png" : frames[quality]);
  // Set back to 1 for other cards, because a reused frame may have held a laird before.
  card_frame_->setScale(unit.isLaird() ? LAIRD_FRAME_SCALE : 1);
  get("Panel_Rune").setVisible(!unit.isLaird());
  for (int index = 0; index < std::ssize(rune_stars_); ++index) {
    rune_stars_[index].setVisible(index < unit.subQuality());
    rune_stars_[index].setImage(fmt::format("#s_common_frame_flag_{}.png", quality));
  }
}

void HeroFrame::showStars(const UnitData& unit) {
  Node& row = get("Image_star");
  row.setVisible(!unit.isMagic());
  if (unit.isLaird()) return utils::setLairdSmallStar(row, "Spr_star", unit.star, LAIRD_MAX_STAR);
  utils::setFrameStar(row, "Spr_star", unit.isMagic() ? 0 : unit.star, STAR_MARKS);
}

void HeroFrame::showBlank(bool blank) {
  get("Node_main").setVisible(!blank);
  get("Spr_Blank").setVisible(blank);
}

void HeroFrame::setCount(int count) {
  text_count_->setVisible(true);
  text_count_->setText(fmt::format("x{}", count));
}

void HeroFrame::updateState() {
  // The cost of the moment, where initialize shows the base cost. A reduced cost below 0 reads 0.
  if (unit_) card_cost_->setText(std::max(0, unit_->variables.power_realtime));
}

void HeroFrame::onPending() {
  // The check on glow_ keeps a second event from laying another glow over the first.
  if (disable_pending_ || type_ == HERO_FRAME_TYPE_EMPTY || glow_) return;
  TimelineNode& glow = TimelineNode::create(*getResourceNode(), center(), "embed/HeroFrameAnim.csb");
  glow.setZOrder(-1);
  glow.play("action", true);
  glow_ = glow.shared_from_this();
  minus_->setVisible(false);
}

void HeroFrame::stopPending() {
  removeGlow();
  minus_->setVisible(type_ == HERO_FRAME_TYPE_HASMINUS);
}

void HeroFrame::removeGlow() {
  // Empties glow_ first, while the returned pointer keeps the node alive until it is removed.
  if (glow_) std::exchange(glow_, nullptr)->removeFromParent();
}

// HeroExpFrame

void HeroExpFrame::reset() {
  // The running update uses hero_frame_, so it has to stop before the frame is removed.
  unscheduleUpdate();
  node_hero_->removeAllChildren();
  hero_frame_ = nullptr;
}

void HeroExpFrame::setData(const CardExpVO& record) {
  reset();
  get("Image_ProgressBg").setVisible(record.unit_data != nullptr);
  if (!record.unit_data) return;
  UnitData& unit = *record.unit_data;
  // Must be read before the card gets its new level and experience below. Setting the same record
  // again therefore finds the card already changed, and start equals end.
  start_rate_ = expRate(unit);
  is_level_up_ = record.is_level_up;
  unit.level = record.cur_level;
  unit.exp = record.cur_exp;
  end_rate_ = expRate(unit);
  drawBar(end_rate_);
  hero_frame_ = &node_hero_->add<HeroFrame>();
  hero_frame_->initialize(record.unit_data, HERO_FRAME_TYPE_ORDINARY);
  get<Text>("Text_Progress").setText(fmt::format("EXP+{}", record.exp));
}

void HeroExpFrame::playStartAnim() {
  if (!hero_frame_) return;
  // A new level adds one whole bar: from 0.7 to 0.2 the way is 0.2 - 0.7 + 1 = 0.5, which is 0.3
  // up to the top and 0.2 from the bottom, within ANIM_TIME.
  const double total = end_rate_ - start_rate_ + (is_level_up_ ? 1 : 0);
  if (is_level_up_) timeline().play("action");
  TimelineNode::create(*getResourceNode(), center(), "embed/HeroExp_0.csb").playAndRemove();
  drawBar(start_rate_);
  // The lambda changes its own copies of rate and levelling, so the fields stay intact and the
  // animation can be played again.
  scheduleUpdate([this, total, rate = start_rate_, levelling = is_level_up_](double dt) mutable {
    rate += total * dt / ANIM_TIME;
    if (levelling && rate >= 1) {
      levelling = false;
      rate = 0;
      hero_frame_->playUpLight();
    }
    // Before the level is reached the end doesn't count, or 0.7 would already pass for 0.2. On
    // arrival the exact end rate is drawn, not the last step's overshoot.
    const bool arrived = !levelling && rate >= end_rate_;
    drawBar(arrived ? end_rate_ : rate);
    if (arrived) unscheduleUpdate();
  });
}

void HeroExpFrame::stopAnimAndToEnd() {
  // Stopped first, or the next update would move the bar away from its end again.
  unscheduleUpdate();
  drawBar(end_rate_);
  timeline().gotoFrameAndPause(0);
}

}  // namespace tarvo
