/*
 * Shows the name, description and unlock text of one skill slot in a tip, and gives skill icons
 * that open such a tip while pressed. SkillTips reads the slot from a unit's skill list or from
 * the tables alone, and both ways end in fill(). HeroSkillCell keeps a record of its skill, puts
 * the tip into the running scene rather than under itself, and so has to remove it on release and
 * on leaving the screen.
 */
#include "ui/cards/skill_tips.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "ui/art_files.h"
#include "ui/display_priority.h"

namespace tarvo {
namespace {

constexpr int SKILL_OFFSET = 2;  // the normal attack and the ultimate come first
constexpr double RIGHT_MARGIN = 0.95;

}  // namespace

void SkillTips::updateLayer(const UnitData& unit, int slot) {
  const std::vector<SkillData>& skills = unit.skills.skill_list;
  // Slot 1 is index 2 of the list. Slot 0 would land on the ultimate at index 1, which is why the
  // slot itself is checked as well as the index.
  const auto index = static_cast<std::size_t>(slot - 1 + SKILL_OFFSET);
  const UnitInfoRow* info = configReader().read(UNIT_INFO_CONFIG, unit.unit_id);
  if (slot < 1 || index >= skills.size() || !skills[index].data || !info) return;
  fill(*skills[index].data, *info, slot);
}

void SkillTips::updateLayerByUnitID(int unit_id, int slot) {
  const UnitInfoRow* info = configReader().read(UNIT_INFO_CONFIG, unit_id);
  if (!info) return logError("can not find unit info config:{}", unit_id);
  if (slot < 1 || slot > std::ssize(info->skill_id)) return;
  // The row's list has no entries before the slots, so slot 1 is index 0 here, without
  // SKILL_OFFSET.
  const int skill_id = info->skill_id[static_cast<std::size_t>(slot - 1)];
  const SkillDataRow* skill = configReader().read(SKILL_DATA_CONFIG, skill_id);
  if (!skill) return logError("can not find skill data config:{}", skill_id);
  fill(*skill, *info, slot);
}

void SkillTips::fill(const SkillDataRow& skill, const UnitInfoRow& unit, int slot) {
  // A unit may have fewer logos than skills; the icon then stays as it was while the texts are
  // still filled.
  if (slot <= std::ssize(unit.skill_logo)) {
    utils::setSprite(get<Image>("Sprite_icon"), unit.skill_logo[static_cast<std::size_t>(slot - 1)],
                     ART_TYPE::SKILL_ICON);
  }
  get<Text>("Text_name").setText(skill.name);
  get<Text>("Text_info").setText(skill.description);
  get<Text>("Text_unlock").setText(tr(fmt::format("CARD_TRAIN_SKILL_UNLOCK{}", slot)));
}

void SkillTips::placeAt(Node& parent, Vec2 world_point, std::optional<int> z_order) {
  Node& root = *getResourceNode();
  // On a screen 1280 wide the limit is 1216, so a tip of width 345 turns to the left for points
  // beyond x = 871.
  if (world_point.x + WIDTH > RIGHT_MARGIN * director().visibleSize().width) {
    // Only the content inside the tip is shifted; the tip's own position remains the given point
    // in both cases.
    root.setAnchor({1, 0});
    root.setPosition({0, 0});
  }
  // shared_from_this() needs a tip that a shared pointer already owns, as one from makeNode() is.
  z_order ? parent.addChild(shared_from_this(), *z_order) : parent.addChild(shared_from_this());
  setPosition(parent.toLocal(world_point));
}

// HeroSkillCell

void HeroSkillCell::onCreate() {
  if (!parentView()) setAnchor({0.5, 0.5});
  onTouches("Panel_click", TouchArea::whilePressed([this] { showTips(); }, [this] { removeTips(); }));
}

void HeroSkillCell::onExit() {
  // The tip is a child of the scene, so it would stay on the screen after the cell had gone.
  removeTips();
  ViewBase::onExit();
}

void HeroSkillCell::setData(HeroSkillRecord record) {
  record_ = std::move(record);
  // Reads from record_, since the parameter has been moved from.
  skill_config_ = configReader().read(SKILL_DATA_CONFIG, record_.skill_id);
  utils::setSprite(get<Image>("Sprite_icon"), record_.res_path, ART_TYPE::SKILL_ICON);
}

// Above every layer, since the cell may sit in a list that clips it.
void HeroSkillCell::showTips() {
  // A record without a unit, such as the default one, shows no tip.
  if (hasTips() || record_.unit_id == 0) return;
  Node& panel = get("Panel_click");
  auto tips = makeNode<SkillTips>();
  tips->setName("SkillTips");
  tips->placeAt(runningScene(), panel.toWorld({panel.width() / 2, panel.height()}), DISPLAY_PRIORITY::POPUP_TIPS);
  tips->updateLayerByUnitID(record_.unit_id, record_.skill_index);
  tips_ = tips;
}

void HeroSkillCell::removeTips() {
  // Emptying tips_ first makes a second call harmless: release and onExit() may both come here,
  // and the later one finds nothing to remove.
  if (const auto tips = std::exchange(tips_, {}).lock()) tips->removeFromParent();
}

}  // namespace tarvo
