/*
 * Fills a skill tip from a card's skill list and the unit's table row, then attaches it beside a
 * given point, turned to the left when the right side lacks room.
 */
#include "views/card/skill_tips.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "ui/art_files.h"

namespace tarvo::card {
namespace {

constexpr int SKILL_OFFSET = 2;  // the normal attack and the ultimate come first
constexpr double RIGHT_MARGIN = 0.95;

}  // namespace

void SkillTips::updateLayer(const UnitData& unit, int slot) {
  const std::vector<SkillData>& skills = unit.skills.skill_list;
  // Slot 1 gives 1 - 1 + 2 = 2, the third entry of the list.
  const auto index = static_cast<std::size_t>(slot - 1 + SKILL_OFFSET);
  const UnitInfoRow* info = configReader().read(UNIT_INFO_CONFIG, unit.unit_id);
  if (slot < 1 || index >= skills.size() || !skills[index].data || !info) return;
  fill(*skills[index].data, *info, slot);
}

void SkillTips::fill(const SkillDataRow& skill, const UnitInfoRow& unit, int slot) {
  // A unit may list fewer logos than skills; the texts are still filled then.
  if (slot <= std::ssize(unit.skill_logo)) {
    utils::setSprite(get<Image>("Sprite_icon"), unit.skill_logo[static_cast<std::size_t>(slot - 1)],
                     ART_TYPE::SKILL_ICON);
  }
  get<Text>("Text_name").setText(skill.name);
  get<Text>("Text_info").setText(skill.description);
  get<Text>("Text_unlock").setText(tr(fmt::format("CARD_TRAIN_SKILL_UNLOCK{}", slot)));
}

void SkillTips::placeAt(Node& parent, Vec2 world_point) {
  Node& root = *getResourceNode();
  // With a visible width of 1000 the limit is 950: a point at 605 still opens to the right, one at
  // 606 reaches 951 and flips.
  if (world_point.x + WIDTH > RIGHT_MARGIN * director().visibleSize().width) {
    root.setAnchor({1, 0});
    root.setPosition({0, 0});
  }
  parent.addChild(shared_from_this());
  setPosition(parent.toLocal(world_point));
}

}  // namespace tarvo::card
