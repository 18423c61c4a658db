// Potential fields over a tile grid, and maps that sum them. Agents (pf_simulator.h) walk downhill on such sums.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/tile_map_data.h"

namespace tarvo {

namespace pf {

enum FieldType : int { PF_TYPE_ATTRACT = -1, PF_TYPE_REPEL = 1 };

// A field's peak, and what it loses with each tile of Manhattan distance.
struct Strength {
  int potential = 0;
  int gradation = 0;
};

inline constexpr int OBSTACLES_POTENTIAL = 300;
inline constexpr int OBSTACLES_GRADATION = 100;
inline constexpr int AGENT_POTENTIAL = 200;
inline constexpr int AGENT_GRADATION = 200;
inline constexpr int TRAIL_POTENTIAL = 100;
inline constexpr int TRAIL_GRADATION = 40;
inline constexpr Strength OBSTACLES{OBSTACLES_POTENTIAL, OBSTACLES_GRADATION};
inline constexpr Strength AGENT{AGENT_POTENTIAL, AGENT_GRADATION};
inline constexpr Strength TRAIL{TRAIL_POTENTIAL, TRAIL_GRADATION};
inline constexpr int AGENT_OVERLAPPED_POTENTIAL = 210;
inline constexpr int KEEP_DISTANCE_POTENTIAL = 250;
inline constexpr int FOLLOW_TARGET_GRADATION = 5;

// Factors on a rectangle's nine zones, by x zone and then y zone: before the core, level with it, beyond it.
using Mask = std::array<std::array<int, 3>, 3>;
inline constexpr Mask FULL_MASK{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};

using TileVisitor = std::function<void(TilePos tile, int potential)>;

}  // namespace pf

class PFPotentialField {
 public:
  virtual ~PFPotentialField() = default;

  virtual int getLocalPotential(TilePos tile) const = 0;
  virtual int getHalfWidth() const { return radius_; }
  virtual int getHalfHeight() const { return radius_; }
  // Visits the tiles of the field's box that lie on a map of that size.
  void forEachTile(TileExtent map, const pf::TileVisitor& visit) const;
  // Hands `draw` the tiles of the box that the field reaches.
  void drawPotential(TileExtent map, const pf::TileVisitor& draw) const;
  void setDebugName(std::string name) { debug_name_ = std::move(name); }
  const std::string& debugName() const { return debug_name_; }

  TilePos getPosition() const { return position_; }
  void setPosition(TilePos position) { position_ = position; }
  void setPFType(pf::FieldType type) { pf_type_ = type; }
  // Throws std::invalid_argument for a potential without a gradation, which would never fade.
  void setData(pf::Strength strength);

 protected:
  PFPotentialField(pf::FieldType type, TilePos position, pf::Strength strength);

  int peak() const { return strength_.potential; }
  // The signed potential at that distance from the source.
  int slopeAt(int distance) const;

 private:
  pf::FieldType pf_type_;
  TilePos position_;
  pf::Strength strength_;
  int radius_ = 0;
  std::string debug_name_;
};

// A diamond round one tile.
class PFRadialPotentialField final : public PFPotentialField {
 public:
  PFRadialPotentialField(pf::FieldType type, TilePos position, pf::Strength strength)
      : PFPotentialField(type, position, strength) {}

  int getLocalPotential(TilePos tile) const override;
};

// A flat core with a sloping border. The core repels whatever the type, and an even side reaches further towards the
// lower coordinates.
class PFRectPotentialField : public PFPotentialField {
 public:
  PFRectPotentialField(pf::FieldType type, TilePos position, pf::Strength strength, TileExtent core);

  void setData(pf::Strength strength, TileExtent core);
  void setDisableMask(const pf::Mask& mask) { disable_mask_ = mask; }

  int getLocalPotential(TilePos tile) const override;
  // The potentials of the 3 x 3 tiles round `center`, by row and then column.
  std::array<std::array<int, 3>, 3> getLocalPotential9(TilePos center) const;
  int getHalfWidth() const override { return long_half_w_ + PFPotentialField::getHalfWidth(); }
  int getHalfHeight() const override { return long_half_h_ + PFPotentialField::getHalfHeight(); }

 private:
  // The core reaches the long half towards the lower coordinates and the short half towards the higher.
  int long_half_w_ = 0;
  int short_half_w_ = 0;
  int long_half_h_ = 0;
  int short_half_h_ = 0;
  pf::Mask disable_mask_ = pf::FULL_MASK;
};

class PFPotentialsMap {
 public:
  explicit PFPotentialsMap(TileExtent size) : size_(size) {}
  virtual ~PFPotentialsMap() = default;

  TileExtent size() const { return size_; }
  int getTileWidth() const { return size_.width; }
  int getTileHeight() const { return size_.height; }
  virtual int getPotential(TilePos tile) const = 0;

  void setDebugName(std::string name) { debug_name_ = std::move(name); }
  const std::string& debugName() const { return debug_name_; }
  // Hands `draw` what the map holds, where that is worth a look.
  virtual void drawDebugNode(const pf::TileVisitor& /*draw*/) const {}

 private:
  TileExtent size_;
  std::string debug_name_;
};

// Fields are stamped in once; later changes to them do not show.
class PFStaticPotentialsMap final : public PFPotentialsMap {
 public:
  explicit PFStaticPotentialsMap(TileExtent size) : PFPotentialsMap(size), map_(size.count()) {}

  void addPotentialField(const PFPotentialField& field) { addPotential(field, 1); }
  void removePotentialField(const PFPotentialField& field) { addPotential(field, -1); }
  int getPotential(TilePos tile) const override { return size().contains(tile) ? map_[size().indexOf(tile)] : 0; }

 private:
  void addPotential(const PFPotentialField& field, int sign);

  std::vector<int> map_;
};

// Sums its fields at every query, so it follows them as they move. They must outlive their place in it.
class PFDynamicPotentialsMap final : public PFPotentialsMap {
 public:
  using PFPotentialsMap::PFPotentialsMap;

  void addPotentialField(const PFPotentialField& field) { fields_.push_back(&field); }
  void removePotentialField(const PFPotentialField& field);
  void removeAllPotentialFields() { fields_.clear(); }
  int getPotential(TilePos tile) const override;
  const std::vector<const PFPotentialField*>& fields() const { return fields_; }
  // Only a named map draws: each of its fields draws itself.
  void drawDebugNode(const pf::TileVisitor& draw) const override;

 private:
  std::vector<const PFPotentialField*> fields_;
};

}  // namespace tarvo
