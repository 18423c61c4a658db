// The actors of beams: the jumps of a chain, and lasers. A beam lies along its node's x axis.
//
// Its art is named as "##LAYOUT" (repeated along the beam), "#PICTURE[,R,G,B]|..." (scrolling strips, one over
// another), or a row of the effect table (stretched). The node "chain" of a layout tells how long it is drawn.
#pragma once

#include "battle/core/battle_observer.h"
#include "ui/puppets/effects.h"
#include "views/fight/actors/actor.h"

namespace tarvo::fight {

// One jump of a chain. It lives for its own time, whatever becomes of the chain.
class ChainEffectActor : public Actor {
 public:
  ChainEffectActor(ActorStage& stage, const SkillShot& shot, const Beam& beam);

  bool isOver() const override { return chain_duration_ > beam_.livetime; }
  void update(double dt) override;
  void freeze() override { puppet_.freeze(); }
  void unfreeze() override { puppet_.unfreeze(); }
  void onRemoved() override;

 protected:
  // Draws the share `ratio` of the way between two points of the map as it is seen.
  void renderChain(Vec2 start, Vec2 end, double ratio);
  double builtRatio() const { return std::min(1.0, chain_duration_ / beam_.buildtime); }
  Vec2 launchPoint() const;

  const SkillShot& shot_;
  Beam beam_;
  double chain_duration_ = 0;

 private:
  void initialize() override;
  void buildStrips(std::string_view entries);
  void buildSpread(std::string_view layout);
  void buildStretched(std::string_view effect);
  void buildHead();
  void setLength(double length);
  void showEndEffect();

  PuppetContainer puppet_;
  std::vector<Sprite*> strips_;
  Node* spread_ = nullptr;
  Node* stretched_ = nullptr;
  Node* head_ = nullptr;
  double art_length_ = 0;  // of the stretched art
  PuppetContainer beg_point_effect_;
  PuppetContainer end_point_effect_;
  bool end_point_triggered_ = false;
  int update_tick_ = 0;
};

// Reaches from the caster's launch point, wherever that is now, along the laser.
class LaserEffectActor : public ChainEffectActor {
 public:
  using ChainEffectActor::ChainEffectActor;

  bool isOver() const override;
  void update(double dt) override;

 protected:
  // `reach` is the share of the laser's full length that the beam heads for.
  void renderLaser(double reach, double ratio);
};

// Grows, holds and draws back, and ends with its laser.
class ForthBackLaserEffectActor final : public LaserEffectActor {
 public:
  using LaserEffectActor::LaserEffectActor;

  bool isOver() const override { return entity().terminated; }
  void update(double dt) override;

 private:
  bool in_return_ = false;
};

std::shared_ptr<ChainEffectActor> makeBeamActor(ActorStage& stage, const SkillShot& shot, const Beam& beam);

// The length at which a beam's art is drawn; 0 for art without a node "chain".
double beamArtLength(const PuppetContainer& art);

}  // namespace tarvo::fight
