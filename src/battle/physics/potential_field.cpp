/*
 * Turns a tile's distance from a field's source or core into a signed integer potential and sums
 * such potentials over a grid. The radius that setData derives bounds the box that forEachTile
 * walks. The static map stores its sums through that walk, whereas the dynamic map asks its fields
 * anew at each query.
 */
#include "battle/physics/potential_field.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tarvo {
namespace {

// Where an offset lies against a core of some length, along one axis.
struct Zone {
  size_t index = 1;
  int distance = 0;
};

// The core covers offsets from -long_half to short_half, both included. With halves 2 and 1,
// offset -3 lies in zone 0 at distance 1, offset 1 in zone 1 at distance 0, and offset 3 in zone 2
// at distance 2.
Zone zoneOf(int offset, int long_half, int short_half) {
  const int before = -offset - long_half;
  const int beyond = offset - short_half;
  if (before > 0) return {0, before};
  if (beyond > 0) return {2, beyond};
  return {};
}

}  // namespace

PFPotentialField::PFPotentialField(pf::FieldType type, TilePos position, pf::Strength strength)
    : pf_type_(type), position_(position) {
  setData(strength);
}

void PFPotentialField::setData(pf::Strength strength) {
  if (strength.gradation == 0 && strength.potential != 0) throw std::invalid_argument("error gradation");
  strength_ = strength;
  // The farthest distance at which anything is left: 300 with gradation 100 gives 299 / 100 = 2,
  // where the potential is 100; at 3 it is 0.
  radius_ = strength.gradation == 0 ? 0 : (strength.potential - 1) / strength.gradation;
}

int PFPotentialField::slopeAt(int distance) const {
  // Clamping before the sign is applied keeps an attracting field from turning repulsive beyond
  // its radius.
  return pf_type_ * std::max(0, strength_.potential - strength_.gradation * distance);
}

void PFPotentialField::forEachTile(TileExtent map, const pf::TileVisitor& visit) const {
  const int last_x = std::min(map.width - 1, position_.x + getHalfWidth());
  const int last_y = std::min(map.height - 1, position_.y + getHalfHeight());
  for (int x = std::max(0, position_.x - getHalfWidth()); x <= last_x; ++x) {
    for (int y = std::max(0, position_.y - getHalfHeight()); y <= last_y; ++y) visit({x, y}, getLocalPotential({x, y}));
  }
}

void PFPotentialField::drawPotential(TileExtent map, const pf::TileVisitor& draw) const {
  forEachTile(map, [&](TilePos tile, int potential) {
    if (potential != 0) draw(tile, potential);
  });
}

int PFRadialPotentialField::getLocalPotential(TilePos tile) const {
  return slopeAt(std::abs(tile.x - getPosition().x) + std::abs(tile.y - getPosition().y));
}

PFRectPotentialField::PFRectPotentialField(pf::FieldType type, TilePos position, pf::Strength strength, TileExtent core)
    : PFPotentialField(type, position, strength) {
  setData(strength, core);
}

void PFRectPotentialField::setData(pf::Strength strength, TileExtent core) {
  PFPotentialField::setData(strength);
  // A width of 4 gives halves 2 and 1, a width of 3 gives 1 and 1.
  long_half_w_ = core.width / 2;
  short_half_w_ = (core.width - 1) / 2;
  long_half_h_ = core.height / 2;
  short_half_h_ = (core.height - 1) / 2;
}

int PFRectPotentialField::getLocalPotential(TilePos tile) const {
  const Zone x = zoneOf(tile.x - getPosition().x, long_half_w_, short_half_w_);
  const Zone y = zoneOf(tile.y - getPosition().y, long_half_h_, short_half_h_);
  const int distance = x.distance + y.distance;
  return (distance == 0 ? peak() : slopeAt(distance)) * disable_mask_[x.index][y.index];
}

std::array<std::array<int, 3>, 3> PFRectPotentialField::getLocalPotential9(TilePos center) const {
  const auto row = [&](int dy) {
    const auto at = [&](int dx) { return getLocalPotential(center + TilePos{dx, dy}); };
    return std::array{at(-1), at(0), at(1)};
  };
  return {row(-1), row(0), row(1)};
}

void PFStaticPotentialsMap::addPotential(const PFPotentialField& field, int sign) {
  // Removal computes the field afresh, so it cancels the earlier stamp only if position, type,
  // strength and mask are still the same.
  field.forEachTile(size(), [&](TilePos tile, int potential) { map_[size().indexOf(tile)] += sign * potential; });
}

void PFDynamicPotentialsMap::removePotentialField(const PFPotentialField& field) {
  // Matches by address and drops one entry, so a field added twice still counts once; an unknown
  // field is ignored.
  if (const auto found = std::ranges::find(fields_, &field); found != fields_.end()) fields_.erase(found);
}

void PFDynamicPotentialsMap::drawDebugNode(const pf::TileVisitor& draw) const {
  if (debugName().empty()) return;
  for (const PFPotentialField* field : fields_) field->drawPotential(size(), draw);
}

int PFDynamicPotentialsMap::getPotential(TilePos tile) const {
  int sum = 0;
  for (const PFPotentialField* field : fields_) sum += field->getLocalPotential(tile);
  return sum;
}

}  // namespace tarvo
