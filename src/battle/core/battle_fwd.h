// Forward declarations of the battle's classes, so that its headers need not include one another.
#pragma once

#include <memory>
#include <vector>

namespace tarvo {

class AStarProxy;
class AuraManager;
class BattleContext;
class BattleEngine;
class BattleObserver;
class BattleRandom;
class BattleRecorder;
class BattleRect;
class BattleStatistics;
class BattleUnit;
class BuffBase;
class BuffFactory;
class ConfigReader;
class DeckData;
class EffectContext;
class Entity;
class PhysicsLayer;
class RandomSequence;
class Skill;
class SkillFactory;
class SkillHighlights;
class SkillShot;
class StageRect;
class UnitContext;
class UnitData;
class UnitRegistry;
struct BattleParams;
struct TileMapData;

// A card keeps its identity while it moves between pile, hand and graveyard, and its unit shares it.
using CardPtr = std::shared_ptr<UnitData>;
using CardList = std::vector<CardPtr>;
// The registry owns every unit until the engine is emptied, so these pointers stay valid.
using UnitList = std::vector<BattleUnit*>;

}  // namespace tarvo
