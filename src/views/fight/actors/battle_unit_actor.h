// The figure of one unit: its body, ring, bars, deploy timer, popups and shields, and the moves that skills play on it.
// The node's scale is the unit's. Fades and count-downs go by frames, of which a battle has 30 a second.
#pragma once

#include <deque>

#include "battle/core/battle_observer.h"
#include "ui/puppets/effects.h"
#include "views/fight/actors/actor.h"
#include "views/fight/actors/popups.h"

namespace tarvo::fight {

class UnitBars;

class BattleUnitActor : public Actor {
 public:
  BattleUnitActor(ActorStage& stage, const BattleUnit& unit);

  // Once the stage knows the actor: shows the unit's arrival and what it carries already.
  void enterField();
  bool isOver() const override { return actor_terminated_ || (entity().terminated && !count_down_); }
  void update(double dt) override;
  void updateFrozen() override { updatePopupCheck(); }
  void freeze() override { puppet_->freeze(); }
  void unfreeze() override { puppet_->unfreeze(); }
  void unfreezeUnlessHeld() override;
  void setTint(Color tint) override { puppet_->setBodyColor(tint); }
  void onRemoved() override;

  Puppet& puppet() const { return *puppet_; }
  void onCue(UnitCue cue);
  void onCue(FigureCue cue);
  void onStartNewAction(double speeder);
  // The unit has no more use for this figure, which finishes its count-down alone.
  void detachModel() { detached_ = true; }

  // Popups are queued, and shown one every third frame.
  void pushPopupText(const Popup& popup);
  void popupCreate(const Popup& popup);

  // `place.unit` is filled in.
  PuppetContainer createEffect(std::string_view id, EffectPlace place = {});
  // The parts that lie on other layers keep their distance from the actor, and go with it.
  void addFollowEffect(const PuppetContainer& effect);
  void onShield(DamageType type, ShieldCue cue);
  void setBlink(BlinkColor color);

  // Scripted moves, in battle_unit_moves.cpp. Points are the battle's own.
  void shake();
  void knockup(double height, double seconds);
  void fallFromSky(double height, double seconds = 0.2);
  void walkTo(Vec2 point, double seconds);
  void drawTo(Vec2 end, Vec2 via, double seconds);
  void throwAway(Vec2 point, double seconds);
  void blinkOut();
  void blinkIn(std::string_view effect);
  void highlight(double seconds);
  // Instead of vanishing at its death, the body stays where it stood, faded to this, and fades out with the count-down.
  void keepFadedBody(int opacity) { death_opacity_ = opacity; }

 protected:
  // Where the unit is to be drawn in this frame.
  virtual Vec2 shownPosition() const;

  const BattleUnit& unit_;

 private:
  enum ActionTag { SHAKE_TAG = 1, KNOCKUP_TAG, MOVE_TAG, HIGHLIGHT_TAG };
  struct QueuedPopup {
    Popup popup;  // without its text
    std::string words;
  };
  struct Follower {
    std::weak_ptr<Puppet> puppet;
    Vec2 offset;
  };
  struct CountDown {
    double left;
    double step;
  };

  void initialize() override;
  void initPuppet();
  void initSkillLayer(std::string_view suffix, int z_order, int tag);
  void resetPuppet();
  void playAction(std::string_view name, double speeder);
  void applyScale();
  void buildHpBar();
  void buildRing();
  void buildDeployTimer();
  void unitCome();
  void playBornDoneEffect();
  void setBodyOpacity(double opacity);
  void setSpecificOpacity(int opacity);
  void hideSkillLayers();
  void electricHurt();
  void onUnitDeath();
  void startCountDown(double step, double from = OPAQUE);

  void moveTo(Vec2 shown);
  void runScriptedMove(Action move, bool releases);
  void updateFadeIn();
  void updateCountDown();
  void updatePopupCheck();

  PuppetPtr puppet_;
  Node* ring_ = nullptr;
  UnitBars* bars_ = nullptr;
  PuppetContainer born_effect_;
  PuppetContainer phys_shield_;
  PuppetContainer magic_shield_;
  PuppetContainer life_shield_;
  PuppetContainer sacred_shield_;
  std::vector<Follower> followers_;
  std::deque<QueuedPopup> popup_stack_;
  int popup_frame_ = 0;
  PopupColumn popup_column_;

  double born_opacity_ = OPAQUE;
  int specific_opacity_ = OPAQUE;
  std::optional<double> appear_born_time_;  // until the body shows
  std::optional<CountDown> count_down_;     // of a death or an escape
  std::optional<int> death_opacity_;        // of a body that stays behind
  bool born_finished_ = false;
  bool loop_accelerate_ = false;
  bool in_hurt_blink_ = false;
  bool forbid_move_ = false;  // a scripted move has the position
  bool detached_ = false;
  bool actor_terminated_ = false;
};

// A crystal stands on its own camp's base point, from whichever side it is seen.
class CrystalUnitActor final : public BattleUnitActor {
 public:
  using BattleUnitActor::BattleUnitActor;

 private:
  Vec2 shownPosition() const override;
};

}  // namespace tarvo::fight
