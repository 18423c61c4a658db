/*
 * Turns a row of the effect table into running puppets. For each part of the row, createEffect
 * lets an EffectBuilder reveal a puppet that the unit already carries or build a new one, place it
 * on its layer and start its timeline. Looping parts go into the returned PuppetContainer, which
 * holds them weakly, while the scene owns them; one-shots go in only on request. The bubbles at
 * the end are one-shots that need no table.
 */
#include "ui/puppets/effects.h"

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/effect_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/particles.h"
#include "ui/text_effects.h"

namespace tarvo {
namespace {

constexpr std::string_view HERO_LAYER = "hero_layer";
constexpr double HEAD_CLEARANCE = 40;
constexpr double SWITCH_SECONDS = 0.5;

// Keeps references to the stage and the place, so it must not outlive the createEffect call that
// makes it.
class EffectBuilder {
 public:
  EffectBuilder(EffectStage& stage, const EffectPlace& place) : stage_(stage), place_(place), unit_(place.unit) {}

  // A part drawn for each facing, with none to draw, ends the whole effect.
  bool lacksDirection(const EffectComponent& part) const {
    // A tagged part on a unit is exempt, because it is revealed in the unit's view and no file for
    // a facing is loaded.
    return !(part.tag && unit_) && part.multi_direction && !direction();
  }

  // Null when the part cannot be shown.
  PuppetPtr start(const EffectComponent& part) const {
    // Without a unit a tagged part is built like the others.
    PuppetPtr puppet = part.tag && unit_ ? revealTagged(*part.tag) : build(part);
    if (!puppet) return nullptr;
    puppet->setAutoRemove(part.auto_removed);
    play(*puppet, part);
    return puppet;
  }

 private:
  std::optional<Direction> direction() const {
    return place_.direction || !unit_ ? place_.direction : unit_->direction;
  }

  std::string directed(const std::string& name, const EffectComponent& part) const {
    return part.multi_direction && direction() ? fmt::format("{}_{}", name, directionName(*direction())) : name;
  }

  PuppetPtr revealTagged(int tag) const {
    auto* puppet = unit_->view.childByTag<Puppet>(tag);
    if (!puppet) return nullptr;
    puppet->setVisible(true);
    // Fixed, because the puppet belongs to the unit's view: selfRemove then hides it, and the next
    // effect can show it again.
    puppet->setFixed(true);
    return std::static_pointer_cast<Puppet>(puppet->shared_from_this());
  }

  PuppetPtr build(const EffectComponent& part) const {
    const bool on_unit = part.layer == HERO_LAYER;
    // A part on the hero layer goes into the unit's own view, so without a unit it has no parent
    // and is not shown.
    Node* parent = !on_unit ? stage_.getLayerByName(part.layer) : unit_ ? &unit_->view : nullptr;
    if (!parent) return nullptr;
    // The type is added as an ending, which puppetLayout later replaces with the layout's. The
    // direction is known here, since createEffect has asked lacksDirection first.
    const std::string file = part.multi_direction ? directed(part.puppet, part) + '.' + part.puppet_type : part.puppet;
    PuppetPtr puppet = utils::createPuppet(file, part.puppet_type);
    if (!puppet) return nullptr;

    const Vec2 position = positionOf(part);
    const int z_order = part.zorder.value_or(0);
    puppet->setPosition(position);
    const bool unscaled = on_unit && place_.unscaled_at_head && part.pos == "head" && unit_->scale > 0;
    // In the view a part is scaled along with the unit, hence the default of 1. Dividing by the
    // unit's scale cancels that: for a unit at scale 2 the part gets 0.5 and shows at its own
    // size.
    puppet->setScale(part.scale.value_or(on_unit ? 1 : COMMON_UNIT_SCALE) / (unscaled ? unit_->scale : 1));
    puppet->setLoop(!part.auto_removed);
    freeParticles(*puppet, part.particle);
    for (const std::string& name : part.particles) freeParticles(*puppet, name);
    // A negative order means sorting by position, where `zorder_y_offset` shifts only the sorting
    // and not the puppet. A part without an order gets 0 and is not sorted this way.
    parent->addChild(puppet,
                     z_order < 0 ? stage_.posToZOrder({position.x, position.y + part.zorder_y_offset}) : z_order);
    return puppet;
  }

  Vec2 offsetOf(const EffectComponent& part) const {
    if (!unit_ || !unit_->center) return {};
    if (part.pos == "center") return *unit_->center;
    if (part.pos != "head") return {};
    // The clearance is divided by the scale so that it stays 40 once the view is scaled. At scale
    // 2 and height 100 the offset is 120, which shows as 240: 200 for the unit and 40 above it.
    return {unit_->center->x, unit_->height + (unit_->scale > 0 ? HEAD_CLEARANCE / unit_->scale : 0)};
  }

  Vec2 positionOf(const EffectComponent& part) const {
    const Vec2 base = unit_ ? unit_->position : Vec2{};
    const double scale = unit_ ? unit_->scale : 1;
    // Inside the view the offset is used as it is; on other layers it is scaled and added to the
    // unit. A unit at (300, 200) with scale 2 and centre (0, 50) puts a centred part at (300,
    // 300).
    if (!place_.position) return part.layer == HERO_LAYER ? offsetOf(part) : base + offsetOf(part) * scale;
    if (!place_.position_layer.empty() && place_.position_layer != part.layer) {
      return base + *place_.position * COMMON_UNIT_SCALE;
    }
    // The given position is not mirrored yet, unlike the unit's own.
    return unit_ && unit_->mirrored ? stage_.getMirrorPosition(*place_.position) : *place_.position;
  }

  static void freeParticles(Puppet& puppet, const std::string& name) {
    if (name.empty()) return;
    if (auto* emitter = puppet.find<ParticleEmitter>(name)) emitter->setWorldSpace(true);
  }

  void play(Puppet& puppet, const EffectComponent& part) const {
    if (part.timeline.empty()) return puppet.play();
    const std::string asked = directed(part.timeline, part);
    const std::optional<std::string> left_hand = utils::leftHandAction(asked);
    const std::string& name = left_hand ? *left_hand : asked;
    // The sign is set both ways, so a mirroring left from an earlier action is undone, while the
    // size of the scale stays.
    puppet.setScaleX(std::copysign(puppet.scaleX(), left_hand ? -1 : 1));
    // The end is awaited on the name that really plays, so "attack_right" waits for "attack_left".
    puppet.finishWith(name);
    if (puppet.setAction(name)) puppet.play();
  }

  EffectStage& stage_;
  const EffectPlace& place_;
  const EffectUnit* unit_;
};

PuppetPtr createOneShot(std::string_view layout, std::string_view label, std::string text, bool rich = false) {
  PuppetPtr puppet = utils::createPuppet(layout);
  if (auto* words = puppet->find<Text>(label)) utils::setWords(*words, std::move(text), rich);
  // Set before playing, so that the end of the animation finds it.
  puppet->setAutoRemove(true);
  puppet->play();
  return puppet;
}

}  // namespace

std::vector<PuppetPtr> PuppetContainer::puppets() const {
  std::vector<PuppetPtr> living;
  for (const auto& each : puppets_) {
    if (PuppetPtr puppet = each.lock()) living.push_back(std::move(puppet));
  }
  return living;
}

// With no puppets left, or none added, this is true.
bool PuppetContainer::isFinished() const { return std::ranges::all_of(puppets(), &Puppet::isFinished); }

void PuppetContainer::selfRemove() {
  // The list from puppets() holds strong pointers, so no puppet dies while the loop runs.
  for (const PuppetPtr& puppet : puppets()) puppet->selfRemove();
  puppets_.clear();
}

void PuppetContainer::freeze() const {
  for (const PuppetPtr& puppet : puppets()) puppet->freeze();
}

void PuppetContainer::unfreeze() const {
  for (const PuppetPtr& puppet : puppets()) puppet->unfreeze();
}

void PuppetContainer::setPosition(Vec2 position) const {
  for (const PuppetPtr& puppet : puppets()) puppet->setPosition(position);
}

void PuppetContainer::setScaleX(double scale) const {
  for (const PuppetPtr& puppet : puppets()) puppet->setScaleX(scale);
}

void PuppetContainer::setScaleY(double scale) const {
  for (const PuppetPtr& puppet : puppets()) puppet->setScaleY(scale);
}

namespace utils {

PuppetContainer createEffect(std::string_view id, EffectStage& stage, const EffectPlace& place) {
  const auto* row = configReader().read(EFFECT_CONFIG, id);
  if (!row) {
    logInfo("[EffectConfig] can't find {} effect!", id);
    return {};
  }
  const EffectBuilder builder(stage, place);
  PuppetContainer result;
  std::vector<PuppetPtr> looping;
  for (const auto& [name, part] : *row) {
    if (builder.lacksDirection(part)) {
      // The effect ends here and is nobody's: the one-shots already shown end by themselves, the looping parts would
      // never.
      for (const PuppetPtr& puppet : looping) puppet->selfRemove();
      return {};
    }
    const PuppetPtr puppet = builder.start(part);
    // A part that cannot be shown is skipped and the rest of the effect goes on.
    if (!puppet) continue;
    if (!part.auto_removed) looping.push_back(puppet);
    if (!part.auto_removed || place.keep_one_shots) result.add(puppet);
  }
  return result;
}

PuppetPtr createUnitPuppet(const UnitInfoRow& row, std::string_view name) {
  // A type of 1 is a character layout, and each other value is a flash figure. `res_name` matters
  // only to the latter, as the set to take from its file.
  return createPuppet(name.empty() ? row.puppet : name,
                      row.puppet_type == 1 ? ANIM_TYPE::CSB_CHARACTER : ANIM_TYPE::SWF, row.res_name);
}

PuppetPtr createBubble(std::string text) {
  return createOneShot("UI_csd0/BubbleTextView.csb", "Text_Bubble", std::move(text));
}

PuppetPtr createBubbleUp(std::string text) {
  return createOneShot("UI_csd0/BubbleTextUp.csb", "Text_Words", std::move(text));
}

PuppetPtr createPopText(std::string text, bool rich) {
  return createOneShot("UI_csd0/common/CommonPoppingText.csb", "Text_popping_tips", std::move(text), rich);
}

void switchAnim(Sprite& sprite, std::string first, std::string second) {
  sprite.every(SWITCH_SECONDS, [&sprite, shown = std::move(first), other = std::move(second)]() mutable {
    // Swapping comes first, so the first tick shows `second`; the sprite keeps its own picture
    // until then.
    std::swap(shown, other);
    sprite.setPicture(shown);
  });
}

}  // namespace utils
}  // namespace tarvo
