// Stands in for a scene: every unit has a figure, and what skills and buffs show is written down.
//
//   RecordingObserver scene;  // before the battle, so that it outlives it
//   battle.engine().initViews(scene);
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/core/battle_observer.h"
#include "battle/projectile/skill_shot.h"

namespace tarvo::test {

class RecordingObserver : public BattleObserver {
 public:
  bool hasFigure(const BattleUnit&) const override { return true; }

  EffectId playEffect(const EffectRequest& request) override {
    played.emplace_back(request.name);
    const auto id = static_cast<EffectId>(played.size());
    showing[id] = request.name;
    return id;
  }
  void removeEffect(EffectId id) override { showing.erase(id); }
  void popupCreate(const BattleUnit&, const Popup& popup) override {
    if (!popup.text.empty()) popups.emplace_back(popup.text);
  }
  void onFigureCue(const BattleUnit&, FigureCue cue) override { cues.push_back(cue); }
  void setShader(const BattleUnit&, std::string_view shader) override { shaders.emplace_back(shader); }
  void resetShader(const BattleUnit&) override { shaders.pop_back(); }
  void addBeam(const SkillShot&, const Beam& beam) override { beams.push_back(beam); }
  void onProjectileReleased(const SkillShot& shot) override { released_shots.push_back(shot.entity_id); }
  void playDeckEffect(Camp camp, std::string_view layout, Vec2) override {
    deck_effects.emplace_back(camp, std::string(layout));
  }
  void keepFadedBody(const BattleUnit& unit, int opacity) override { faded_bodies.emplace_back(&unit, opacity); }

  std::vector<std::string> played;          // every effect, in order
  std::map<EffectId, std::string> showing;  // those not removed
  std::vector<std::string> popups;          // the texts
  std::vector<FigureCue> cues;
  std::vector<std::string> shaders;  // those that are on
  std::vector<Beam> beams;
  std::vector<int> released_shots;  // entity ids
  std::vector<std::pair<Camp, std::string>> deck_effects;
  std::vector<std::pair<const BattleUnit*, int>> faded_bodies;
};

}  // namespace tarvo::test
