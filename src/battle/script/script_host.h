// What stories and scripted battles ask of the fight scene. The callbacks are safe to call after their owner has gone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

class StoryHost {
 public:
  virtual ~StoryHost() = default;

  // Opens "story/<number>.txt"; false when there is no such story. On closing, the view calls back, resumes the battle
  // and then fires EVENT_STORY_OVER on the battle's pool.
  virtual bool showStory(int number, Callback<> on_closed) = 0;
};

// The lessons freeze and thaw the battle themselves, except for the pointer and the base lesson.
class ScriptHost : public StoryHost {
 public:
  // The whole text of "story/<number>.txt".
  virtual std::optional<std::string> readStory(int number) = 0;

  // Each step that runs is reported to the server and has its voice line, if that file exists.
  virtual void reqForceGuide(int step) = 0;
  virtual void playGuideVoice(std::string_view file) = 0;
  virtual void logCompletedTutorialStep(int content_id) = 0;

  // The column of ultimate buttons, and the fan of hand cards.
  virtual void removeQteData(const BattleUnit& unit) = 0;
  virtual void setQteViewVisible(bool visible) = 0;
  virtual void setHandFanSize(int places) = 0;

  // Only the opening battle's scene pans by itself; elsewhere the last two do nothing.
  virtual bool canMoveScene() const = 0;
  virtual void autoMoveScene() = 0;
  virtual void autoMoveSceneToDefault() = 0;

  // The guide pointer on "Button_QTE_1": from below, with arrow, finger and halo, no talk and a clear mask. Touches
  // are restricted to the button until it is tapped.
  virtual void pointAtQteButton() = 0;
  virtual void showLandingLesson(std::string_view icon_name, bool need_tip, Callback<> on_closed) = 0;
  virtual void showBaseLesson(Callback<> on_closed) = 0;
  virtual void showMoveLesson(Callback<> on_closed) = 0;
  virtual void showRuleLesson() = 0;
  virtual void showPopulationLesson() = 0;
  virtual void showSkillLesson(int id) = 0;
  // Stays until EVENT_UI_CLOSE_HERO_TIP.
  virtual void showCardTip(std::string_view icon_name, std::string_view text) = 0;

  // A row of the effect table, in the middle of the visible screen.
  virtual void playScreenEffect(std::string_view name) = 0;
  virtual void showBossWarning(const UnitData& boss) = 0;
};

}  // namespace tarvo
