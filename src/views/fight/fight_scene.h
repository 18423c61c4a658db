// The base of every battle scene: the battlefield under a camera, the engine's clock, pauses, stories and the result.
// Its layout has the nodes Bg_Layer and UI_Layer. See docs/fight.md.
#pragma once

#include <memory>
#include <set>

#include "battle/script/script_host.h"
#include "models/fight/fight.h"
#include "models/fight/notifications.h"
#include "models/fight/routes.h"
#include "models/screens/reveal_queue.h"
#include "ui/guide/guide_routes.h"
#include "ui/scalable_view.h"
#include "ui/view.h"
#include "views/fight/battlefield.h"

namespace tarvo {

// Fired on eventpool() as the player drags the battlefield.
inline constexpr Event<> EVENT_FIGHT_MAP_MOVE{"EVENT_FIGHT_MAP_MOVE"};

}  // namespace tarvo

namespace tarvo::fight {

class ActorStage;
class HeroBattleFightStarLayer;

class FightScene : public View<FightArgs, ScalableView>, public ScriptHost {
 public:
  FightScene();
  ~FightScene() override;

  // Builds the battlefield and starts the battle. An override calls this, builds its HUD, and shows the scene.
  void startView(const FightArgs& args) override;

  // These are there from `startView` on.
  Fight& fight() const { return *fight_; }
  const FightPtr& sharedFight() const { return fight_; }
  const FightParams& params() const { return fight_->params; }
  // The battle, read-only.
  BattleView battle() const { return fight_->view(); }
  // The engine as battle/match/player_input.h and the models take it: the scene hands it on, never calls it.
  BattleEngine& door() const { return fight_->engine(); }
  Battlefield& field() const { return *field_; }
  ActorStage& actors() const { return *actors_; }

  // Frames that have run while no pause was held.
  int frames() const { return frames_; }
  bool isBattlePaused() const { return !pause_locks_.empty(); }
  // Locks are not counted: one resume ends any number of pauses for that reason.
  virtual void pauseBattle(PauseReason reason = PAUSE_REASON_UI);
  void resumeBattle(PauseReason reason = PAUSE_REASON_UI);

  // Level 1 is a nudge; ignored while a shake runs.
  void shake(int level);
  // Whether new units appear without their birth effect.
  virtual bool banBornEff() const { return false; }
  // `win` is the local player's.
  virtual void setGameOver(bool win, double delay);

  // ScriptHost: fight_scene_script.cpp. The hand and the buttons belong to subclasses.
  bool showStory(int number, Callback<> on_closed) override;
  std::optional<std::string> readStory(int number) override;
  void reqForceGuide(int step) override;
  void playGuideVoice(std::string_view file) override;
  void logCompletedTutorialStep(int content_id) override;
  void removeQteData(const BattleUnit&) override {}
  void setQteViewVisible(bool) override {}
  void setHandFanSize(int) override {}
  bool canMoveScene() const override { return false; }
  void autoMoveScene() override {}
  void autoMoveSceneToDefault() override {}
  void pointAtQteButton() override;
  void showLandingLesson(std::string_view icon_name, bool need_tip, Callback<> on_closed) override;
  void showBaseLesson(Callback<> on_closed) override;
  void showMoveLesson(Callback<> on_closed) override;
  void showRuleLesson() override;
  void showPopulationLesson() override;
  void showSkillLesson(int id) override;
  void showCardTip(std::string_view icon_name, std::string_view text) override;
  void playScreenEffect(std::string_view name) override;
  void showBossWarning(const UnitData& boss) override;

 protected:
  static constexpr double SCALE_MIN = 0.8;
  static constexpr double SCALE_MAX = 1.5;

  // Overrides of these call the base's first.
  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void update(double dt) override;
  virtual void showResultLayer(bool win);

  // Called on entering. Handlers registered with `onBattleEvent` last until the scene exits.
  virtual void registerGameEvents() {}
  template <class BattleEvent, class Handler>
  void onBattleEvent(const BattleEvent& event, Handler handler) {
    battle().listen(event, *event_handlers_.emplace_back(std::make_unique<Owner>()), std::move(handler));
  }

  virtual void buildTaskBoxLayer();
  // The opening battle tells its own stories.
  virtual bool tellsLevelStories() const { return true; }
  virtual void showFacialExpresion(const FacialExpresion&) {}
  // As the scene's pause begins or ends; the battle's own freezes are its events.
  virtual void onPauseChanged(bool /*paused*/) {}
  virtual void reportMatch() {}
  // Now, or when the story on screen is over.
  void afterStory(std::function<void()> step);
  // A card under the finger goes back into the hand, as a lesson opens over the battle.
  virtual void letGoOfHand() {}
  // The stroke that the landing lesson's finger shows, from the hand to the ground that takes its card.
  virtual std::optional<FingerPath> landingPath() const { return std::nullopt; }

  // Where the camera starts: the position of the container, anchored at its middle in the arena and at its lower left
  // corner elsewhere.
  virtual Vec2 defaultBgPos() const;
  Node& getContainer() override { return *bg_layer_; }
  // The line between the two bases: the camera never leaves the field for the scenery around it.
  std::optional<PanFocus> panFocus() override;
  double getScaleMax() const override { return SCALE_MAX; }
  double getScaleMin() const override { return SCALE_MIN; }
  bool moveDiff(Vec2 delta, bool check_min = false) override;

  Bound<> bg_layer_{this, "Bg_Layer"};
  Bound<> ui_layer_{this, "UI_Layer"};

 private:
  void startEngine();
  void openResult(bool win);
  void emptyBattle();

  FightPtr fight_;
  std::unique_ptr<Battlefield> field_;
  std::unique_ptr<ActorStage> actors_;
  HeroBattleFightStarLayer* task_view_ = nullptr;
  std::vector<std::unique_ptr<Owner>> event_handlers_;  // one each, so that a subclass may hear the same event

  struct PendingResult {
    bool win;
    double delay;
  };
  std::optional<PendingResult> pending_result_;
  std::set<PauseReason> pause_locks_;
  std::optional<RevealScope> reveals_;  // new cards wait for the result screens
  int frames_ = 0;
};

}  // namespace tarvo::fight
