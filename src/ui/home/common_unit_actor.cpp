#include "ui/home/common_unit_actor.h"

#include <cmath>

#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/widgets/text.h"
#include "models/building/tile_home.h"
#include "ui/puppets/effects.h"
#include "ui/puppets/puppet.h"

namespace tarvo {
namespace {

constexpr int FADE_STEP = 8;
constexpr double WORDS_SECONDS = 3;

}  // namespace

CommonUnitActor::CommonUnitActor(CommonUnit& unit) : unit_(unit) {
  if (unit.info) puppet_ = utils::createUnitPuppet(*unit.info);
  if (puppet_) {
    puppet_->setScale(unit.getCurrentScale());
    addChild(puppet_);
  }
  unit.setListener(
      {.restart_action = [this] { restartAction(); }, .words = [this](const std::string& text) { showWords(text); }});
  restartAction();
}

CommonUnitActor::~CommonUnitActor() { unit_.setListener({}); }

void CommonUnitActor::restartAction() {
  if (!puppet_) return;
  puppet_->setLoop(unit_.action_loop);
  if (puppet_->setAction(unit_.action_name)) puppet_->play();
}

void CommonUnitActor::showWords(const std::string& text) {
  removeChildByName("words");
  auto& words = add<Text>(text);
  words.setName("words");
  words.setPosition({0, unit_.height + 20});
  words.runAction(action::sequence({action::delay(WORDS_SECONDS), action::removeSelf()}));
}

void CommonUnitActor::onUnitDeath() { setVisible(false); }

void CommonUnitActor::onUnitReborn() {
  setVisible(true);
  setOpacity(255);
  if (Node* body = puppet_ ? puppet_->find(CsbCharacterPuppet::BODY) : nullptr) {
    body->setVisible(true);
    body->setOpacity(255);
  }
}

HomeUnitActor::HomeUnitActor(CommonUnit& unit, const TileHome& home, double map_height)
    : CommonUnitActor(unit), home_(home), map_height_(map_height) {
  setUpdating(true);
}

void HomeUnitActor::disappear() { fading_ = true; }

void HomeUnitActor::onUnitReborn() {
  fading_ = false;
  CommonUnitActor::onUnitReborn();
}

// Between the town's ticks the figure goes on at its unit's speed.
void HomeUnitActor::update(double dt) {
  if (home_.ticks() != seen_tick_) {
    seen_tick_ = home_.ticks();
    setPosition(unit_.position);
  } else {
    setPosition(position() + unit_.velocity * (unit_.speeder * dt));
  }
  setZOrder(static_cast<int>(std::floor(map_height_ - position().y)));
  Node* body = puppet_ ? puppet_->find(CsbCharacterPuppet::BODY) : nullptr;
  if (!fading_ || !body) return;
  body->setOpacity(std::max(body->opacity() - FADE_STEP, 0));
  if (body->opacity() == 0) {
    body->setVisible(false);
    fading_ = false;
  }
}

}  // namespace tarvo
