/*
 * Answers a screen's questions by passing them to the engine that the view points at, or to one of
 * the engine's parts. The view caches nothing, so reads made before and after a tick can differ. A
 * few methods do more than forward: they copy units out of a lease, single out one mode's rules,
 * gather debug tiles or hand the engine to a free function. battleOf goes the other way, from an
 * entity or a skill to a view of its battle.
 */
#include "battle/match/battle_view.h"

#include "battle/ai/auto_play.h"

#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/carried_state.h"
#include "battle/match/mode_rules.h"
#include "battle/match/wave_rules.h"
#include "battle/physics/pf_simulator.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill.h"
#include "battle/unit/entity.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {

// The result is a span, which owns nothing: it is good only while the list behind it stands
// unchanged, so read it at once rather than keep it.
ConstUnits UnitsView::getAliveUnits(Camp camp) const { return units_->getAliveUnits(camp); }
ConstUnits UnitsView::aliveBaseUnits(Camp camp) const { return units_->aliveBaseUnits(camp); }
const BattleUnit* UnitsView::firstBase(Camp camp) const { return units_->firstBase(camp); }

std::vector<const BattleUnit*> UnitsView::getStagedHeroUnits(Camp camp) const {
  // The lease is a local and ends with this call, so its pointers are copied into a vector that
  // the caller owns.
  const UnitLease staged = units_->getStagedHeroUnits(camp);
  return {staged.begin(), staged.end()};
}

const BattleUnit* UnitsView::findUnitByEntityId(Camp camp, int entity_id) const {
  return units_->findUnitByEntityId(camp, entity_id);
}
const BattleUnit* UnitsView::getUnitById(Camp camp, int card_id) const { return units_->getUnitById(camp, card_id); }
const SkillShot* UnitsView::findProjectile(int entity_id) const { return units_->findProjectile(entity_id); }
int UnitsView::getPeopleCount(Camp camp) const { return units_->getPeopleCount(camp); }

bool BattleView::started() const { return engine_->started(); }
bool BattleView::running() const { return engine_->running(); }
bool BattleView::removed() const { return engine_->removed(); }
bool BattleView::frozen() const { return engine_->frozen(); }
const std::optional<BattleResult>& BattleView::result() const { return engine_->result(); }
int BattleView::ticks() const { return engine_->ticks(); }
double BattleView::timeElapsed() const { return engine_->timeElapsed(); }
double BattleView::timeLimit() const { return engine_->timeLimit(); }
bool BattleView::catchingUp() const { return engine_->recorder().catchingUp(); }

const BattleParams& BattleView::params() const { return engine_->params(); }
BattleMode BattleView::mode() const { return engine_->mode(); }
bool BattleView::isRanked() const { return engine_->isRanked(); }
bool BattleView::isTrialArena() const { return engine_->isTrialArena(); }
bool BattleView::isRobotCamp(Camp camp) const { return engine_->isRobotCamp(camp); }
bool BattleView::autoFightEnabled() const { return engine_->autoFightEnabled(); }
WaveInfo BattleView::waveInfo() const { return engine_->rules().waveInfo(); }

int BattleView::endlessWave() const {
  // Casting the address gives null for rules of another kind, where casting the reference would
  // throw; that null becomes the 0.
  const auto* endless = dynamic_cast<const EndlessRules*>(&engine_->rules());
  return endless ? endless->currentWaveIndex() : 0;
}

bool BattleView::needMirror() const { return engine_->needMirror(); }
Camp BattleView::localCamp() const { return engine_->localCamp(); }
Vec2 BattleView::getMirrorPosition(Vec2 point) const { return engine_->getMirrorPosition(point); }
bool BattleView::runWithScene() const { return engine_->runWithScene(); }

const ConfigReader& BattleView::config() const { return engine_->config(); }
const TileMapData& BattleView::tileMap() const { return engine_->tileMap(); }
// Made anew at each call and returned by value; it holds no more than a pointer to the registry,
// so copying it is cheap.
UnitsView BattleView::units() const { return UnitsView(engine_->units()); }
const DeckData& BattleView::getDeckData(Camp camp) const { return engine_->getDeckData(camp); }
const BattleRect& BattleView::getBattleRect(Camp camp) const { return engine_->getBattleRect(camp); }
const BattleStatistics& BattleView::statistics() const { return engine_->statistics(); }
Vec2 BattleView::getAgentVelocity(int rvo_index) const { return engine_->physics().getAgentVelocity(rvo_index); }
std::vector<PhysicsDebugLine> BattleView::physicsDebugLines() const { return engine_->physics().debugLines(); }
const AStarProxy& BattleView::astar() const { return engine_->astar(); }
bool BattleView::hasPfSimulator() const { return engine_->pfSimulator() != nullptr; }
std::optional<int> BattleView::pfIndex(const BattleUnit& unit) const { return engine_->pfIndex(unit); }

std::vector<std::pair<TilePos, int>> BattleView::pfAgentFields(int agent) const {
  std::vector<std::pair<TilePos, int>> tiles;
  // With no simulator attached the caller gets an empty list, the same as for an agent without
  // fields.
  if (PFSimulator* simulator = engine_->pfSimulator()) {
    // The lambda holds the local list by reference, so it is good only for the length of this
    // call.
    simulator->drawAgentDebugNode(agent, [&](TilePos tile, int potential) { tiles.emplace_back(tile, potential); });
  }
  return tiles;
}
// The namespace is spelled out because the member's own name hides the free function.
std::map<int, CarriedState> BattleView::carriedStates(Camp camp) const { return tarvo::carriedStates(*engine_, camp); }

std::optional<Indicator> BattleView::ultimateAim(Vec2 point, const UnitData& card) const {
  return indicatorDirection(*engine_, point, card);
}

// Gives out a pool that can be changed although the view is const; it is private, so that screens
// reach it through listen and stopListening.
BattleEventPool& BattleView::events() const { return engine_->events(); }

BattleView battleOf(const Entity& entity) { return BattleView(BattleEngine::of(entity.engine())); }
BattleView battleOf(const Skill& skill) { return BattleView(BattleEngine::of(skill.engine())); }

}  // namespace tarvo
