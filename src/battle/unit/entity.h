// The base of everything that moves in a battle: units, projectiles and chains.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "battle/core/battle_define.h"

namespace tarvo {

class UnitContext;
struct TilePos;

// Positions come in two kinds: `position` is a stage point in the map's pixels, `phys_position` a point of the physics
// plane, where distances and ranges are measured.
class Entity {
 public:
  // Without an id the entity takes the engine's next one. Records name units by id, so creation order matters.
  Entity(UnitContext& engine, Camp camp, std::string_view debug_name = {}, std::optional<int> id = std::nullopt);
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  // The battle, as the units' floor sees it.
  UnitContext& engine() const { return engine_; }
  void setEntityId(int id) { entity_id = id; }
  TilePos tilePosition() const;

  // Called when the battle is emptied.
  virtual void onRemoved() {}
  virtual void update(double dt) { position += velocity * dt; }
  virtual bool isOutOfStage() const { return false; }
  virtual Vec2 getCenterPosition() const { return position; }
  // Counts all of this entity's radius but only half of the other's.
  virtual bool checkCollideWith(const Entity& other) const;
  // The engine drops the entity from its list at the next object update.
  virtual void terminate() { terminated = true; }

  // Freezes are not counted: one `unfreeze` ends any number of them.
  void freeze();
  void unfreeze();
  void unfreezeActor();

  int entity_id;
  Camp camp;
  Camp org_camp;  // where it was created
  // Read with the table of virtual functions by every update of the engine's lists.
  bool frozen_model = false;  // the engine skips its update
  bool frozen_actor = false;  // its figure stands still
  bool terminated = false;
  double radius = 0;
  Vec2 position;
  Vec2 phys_position;
  Vec2 velocity;
  double std_degree = 0;  // the facing as a battle angle
  Direction direction = DIR_RIGHT;
  int rvo_index = INVALID_RVO_INDEX;  // of its agent in the avoidance simulator

 protected:
  // Called as the model freezes or thaws.
  virtual void onModelFrozen(bool /*frozen*/) {}

 private:
  UnitContext& engine_;
};

}  // namespace tarvo
