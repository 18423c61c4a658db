// The layers that the guide and the battle scripts put over a screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/lifetime.h"
#include "config/tables/guide_config.h"
#include "engine/node.h"
#include "frame/route.h"

namespace tarvo {

struct GuidePointerArgs {
  std::weak_ptr<Node> node{};  // pointed at
  GuideStep config{};
  Callback<> callback{};  // when the pointer ends by a touch
};
inline constexpr Route<GuidePointerArgs> GUIDE_LAYER{"app.views.guide.GuideLayer"};

struct GuideModuleArgs {
  GuideStep config{};
};
inline constexpr Route<GuideModuleArgs> GUIDE_MODULE_LAYER{"app.views.guide.GuideModuleLayer"};

struct GuideCardInfoArgs {
  std::string icon_name{};
  std::string txt{};  // rich text
};
inline constexpr Route<GuideCardInfoArgs> GUIDE_CARD_INFO_LAYER{"app.views.guide.GuideCardInfoLayer"};

// On the screen: where the finger of the landing lesson takes a card from, and where it lets it go.
struct FingerPath {
  Vec2 from;
  Vec2 to;
};

struct GuideLandingArgs {
  Callback<> callback{};
  std::string icon_name{};
  bool need_tip = false;
  // Asked again at each stroke of the finger, as the hand and the field may have moved meanwhile; none keeps the
  // finger's own stroke.
  std::function<std::optional<FingerPath>()> finger_path{};
};
inline constexpr Route<GuideLandingArgs> GUIDE_LANDING_LAYER{"app.views.guide.GuideLandingLayer"};

struct GuideLessonArgs {
  Callback<> cb_func{};
};
inline constexpr Route<GuideLessonArgs> GUIDE_LEARN_BASE_LAYER{"app.views.guide.GuideLearnBaseLayer"};
inline constexpr Route<GuideLessonArgs> GUIDE_LEARN_MOVE_LAYER{"app.views.guide.GuideLearnMoveLayer"};
inline constexpr Route<> GUIDE_POPULATION{"app.views.guide.GuidePopulation"};
inline constexpr Route<> GUIDE_RULE_LAYER{"app.views.guide.GuideRuleLayer"};

struct GuideSkillArgs {
  int id = 1;
};
inline constexpr Route<GuideSkillArgs> GUIDE_SKILL_ANIM{"app.views.guide.GuideSkillAnim"};

namespace utils {
// The three settings of the engine's touch circle that the guide uses.
void setFullTouchLock();
void setTouchFree();
void setTouchTarget(Vec2 center, double radius);
}  // namespace utils

}  // namespace tarvo
