/*
 * Draws a stage's badge, name and stars into a screen's nodes and plays the effects that change
 * them. show() has to come first, because it stores the stage from which gainStar and loseStar
 * find their star. One-shot effects are listed by addEffect, and playEffect removes each at its
 * end before running its callback; stopEffects drops those still listed. The badge's looping light
 * is kept apart from that list. showPoints and pointsText hold no state and work from the total
 * score alone.
 */
#include "views/qualifying/stage_view.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "engine/picture.h"
#include "engine/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "models/qualifying/stages.h"
#include "ui/timeline_node.h"

namespace tarvo::qualifying {
namespace {

// The light of each stage's badge, from the first.
constexpr std::array<std::string_view, 8> BADGE_LIGHTS{
    "Effect/UItexiao/huizhang/xinshou.csb", "Effect/UItexiao/huizhang/qingtong.csb",
    "Effect/UItexiao/huizhang/baiyin.csb",  "Effect/UItexiao/huizhang/huangjin.csb",
    "Effect/UItexiao/huizhang/bojing.csb",  "Effect/UItexiao/huizhang/zhuanshi.csb",
    "Effect/UItexiao/huizhang/dashi.csb",   "Effect/UItexiao/huizhang/chuanqi.csb"};
constexpr std::string_view STAGE_CHANGE = "Effect/UItexiao/huizhang/shegnji.csb";
constexpr std::string_view STAR_GAINED = "UI_csd0/rank_arena/xingxing_dh.csb";
constexpr std::string_view STAR_LOST = "UI_csd0/fight/result/pvpwin_xing_0.csb";
constexpr double STAGE_CHANGE_SPEED = 30;  // frames a second: half speed

}  // namespace

void StageDisplay::show(int stage, int stage_points) {
  stage_ = stage;
  showBadge(stage);
  showName(stage);
  const auto frames = starRow(stage, stage_points);
  // Goes through every star sprite, not only those the stage uses, so that stars left from a stage
  // with more of them are hidden.
  for (int place = 0; place < STAR_SPRITES; ++place) {
    Image& star = root_.get<Image>(fmt::format("{}{}", nodes_.star_prefix, place + 1));
    star.setVisible(frames[place] != StarFrame::HIDDEN);
    star.setImage(starPicture(frames[place]));
  }
}

void StageDisplay::showName(int stage) {
  if (!nodes_.name_is_frame) return root_.get<Text>(nodes_.name).setText(stageName(stage));
  const std::string frame = stageNameFrame(stage);
  root_.get<Image>(nodes_.name).setImage(pictures().has(frame) ? frame : "");
}

void StageDisplay::showBadge(int stage) {
  Image& badge = root_.get<Image>(nodes_.badge);
  badge.setImage(stageBadge(stage));
  // The same stage again leaves the light looping without a jump.
  if (stage == badge_stage_) return;
  badge_stage_ = stage;
  // light_ is cleared as the node leaves, so a stage outside the table ends up with no light
  // rather than a stale pointer.
  if (light_) std::exchange(light_, nullptr)->removeFromParent();
  if (stage < 1 || stage > static_cast<int>(BADGE_LIGHTS.size())) return;
  // Stages count from 1, so stage 1 takes entry 0. The light is a child of the badge; its negative
  // order draws it behind, and its scale is 1 on a badge 160 wide.
  light_ = &TimelineNode::create(badge, badge.center(), BADGE_LIGHTS[stage - 1]);
  light_->setZOrder(-1);
  light_->setScale(badge.width() / 160);
  light_->play("action", true);
}

// Depends on stage_, as the sprite for a place varies with the stage. The qualified name is needed
// because this member hides the free function.
Image& StageDisplay::starSprite(int place) const {
  return root_.get<Image>(fmt::format("{}{}", nodes_.star_prefix, tarvo::starSprite(stage_, place)));
}

TimelineNode& StageDisplay::addEffect(Node& parent, Vec2 position, std::string_view layout,
                                      std::optional<double> speed) {
  TimelineNode& effect = TimelineNode::create(parent, position, layout, speed);
  effects_.push_back(&effect);
  return effect;
}

void StageDisplay::playEffect(TimelineNode& effect, std::function<void()> on_end) {
  effect.play("action", false, root_, [this, end = std::move(on_end)](TimelineNode& played) {
    // Unlisted before it is removed, so stopEffects cannot meet a node that has gone. The callback
    // comes last and may start another effect, as a stage change after a star does.
    std::erase(effects_, &played);
    played.removeFromParent();
    if (end) end();
  });
}

void StageDisplay::stopEffects() {
  // The list is emptied first and then walked. The badge's light is not in it and goes on looping.
  for (TimelineNode* effect : std::exchange(effects_, {})) effect->removeFromParent();
}

void StageDisplay::playStar(std::string_view effect, Image& star, std::string_view frame,
                            std::function<void()> on_end) {
  TimelineNode& flare = addEffect(star, star.center(), effect);
  // The flare carries its own star, which is given the frame and size of the real one so that the
  // two coincide.
  if (auto* sprite = flare.findChildByName<Image>("Sprite_star")) {
    sprite->setImage(frame);
    sprite->setSize(star.size());
  }
  playEffect(flare, std::move(on_end));
}

void StageDisplay::gainStar(int stage_points, std::function<void()> on_end) {
  const std::optional<StarMark> mark = crossedStar(starSpritesUsed(stage_), stage_points, true);
  // No star crossed still counts as finished: on_end runs at once, so a stage change waiting on it
  // is not lost.
  if (!mark) {
    if (on_end) on_end();
    return;
  }
  Image& star = starSprite(mark->place);
  // An owned string, because the end callback uses it after this call has returned.
  const std::string frame(starPicture(mark->twice ? StarFrame::TWICE : StarFrame::LIT));
  playStar(STAR_GAINED, star, frame, [&star, frame, end = std::move(on_end)] {
    star.setImage(frame);
    if (end) end();
  });
}

void StageDisplay::loseStar(int stage_points) {
  const std::optional<StarMark> mark = crossedStar(starSpritesUsed(stage_), stage_points, false);
  if (!mark) return;
  Image& star = starSprite(mark->place);
  // The reverse order of gainStar: the real star drops to its lower frame at once, and the flare
  // above it shows the frame being lost. A star lit twice falls back to LIT, one lit once to
  // EMPTY.
  star.setImage(starPicture(mark->twice ? StarFrame::LIT : StarFrame::EMPTY));
  playStar(STAR_LOST, star, starPicture(mark->twice ? StarFrame::TWICE : StarFrame::LIT), {});
}

// Touches only the badge: stage_, the name and the stars stay those of the old stage until the
// caller calls show(), for instance from on_shownew.
void StageDisplay::changeStage(int from, int to, std::function<void()> on_shownew, std::function<void()> on_end) {
  Image& badge = root_.get<Image>(nodes_.badge);
  TimelineNode& change = addEffect(badge, badge.center(), STAGE_CHANGE, STAGE_CHANGE_SPEED);
  change.setZOrder(1);
  Image* icon = change.findChildByName<Image>("Sprite_icon");
  if (icon) {
    icon->setImage(stageBadge(from));
    icon->setSize(badge.size());
  }
  // Without a Sprite_icon the picture swap is skipped, but on_shownew still runs at the event.
  change.onFrameEvent("shownew", root_, [icon, to, shownew = std::move(on_shownew)](TimelineNode&) {
    if (icon) icon->setImage(stageBadge(to));
    if (shownew) shownew();
  });
  playEffect(change, [this, to, end = std::move(on_end)] {
    // If on_shownew has already shown this stage, its light simply goes on; otherwise badge and
    // light change here.
    showBadge(to);
    if (end) end();
  });
}

std::string pointsText(double total_score) {
  // Whole points only: 560.5 is floored to 560 and reads 60/100, and 600 starts again at 0/100.
  return fmt::format("{}/{}", static_cast<int>(std::floor(total_score)) % POINTS_PER_STAR, POINTS_PER_STAR);
}

void showPoints(ViewBase& root, double total_score) {
  // Keeps the fraction, so the bar moves at each half point while the text waits for a whole one.
  // It serves directly as a percentage because a star takes 100 points.
  const double share = std::fmod(total_score, POINTS_PER_STAR);
  root.get<Text>("Text_score").setText(pointsText(total_score));
  if (auto* bar = root.tryGet<LoadingBar>("LoadingBar_points")) bar->setPercent(share);
  // Bar and ring are both optional, so one function serves layouts with either; pointsRing turns
  // the share into the ring's percentage and rotation.
  if (auto* ring = root.tryGet<RadialProgress>("circle_sprite")) {
    const PointsRing shown = pointsRing(share);
    ring->setPercent(shown.percent);
    ring->setRotation(shown.rotation);
  }
}

}  // namespace tarvo::qualifying
