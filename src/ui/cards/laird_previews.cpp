/*
 * Fills two preview layers, one for a lord's skill and one for the five character skills, from
 * either a unit's data or its row in the unit table. Both serve in two roles. Opened as views,
 * they fill themselves in startView() and close on a tap. As tips, they are made by pressTip(),
 * which adds one to the owner, turns its touch off, fills it, places it by the icon and removes it
 * when the press ends. The two lairdTipWhilePressed() overloads differ only in where the fill gets
 * its lord.
 */
#include "ui/cards/laird_previews.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "ui/art_files.h"
#include "ui/icons.h"

namespace tarvo {
namespace {

// The layout numbers its lines from 1 to this count. Passed to fill() as the lit count, it lights
// them all.
constexpr int CHARACTER_LINES = 5;
constexpr double RIGHT_MARGIN = 0.95;
constexpr double DESIGN_HEIGHT = 720;
constexpr double TIP_OFFSET = 50;
constexpr Color LIT_LABEL{255, 234, 0};
constexpr Color LIT_OUTLINE{74, 27, 6};
constexpr Color LIT_TEXT{255, 252, 218};
constexpr Color UNLIT_PANEL{128, 128, 128};

// Works in screen coordinates. On a screen 1280 wide the limit is 0.95 * 1280 = 1216, so a panel
// 300 wide fits from x = 900 (ends at 1200) but not from x = 920 (ends at 1220).
bool tooFarRight(Vec2 point, double width) { return point.x + width > RIGHT_MARGIN * director().visibleSize().width; }

}  // namespace

void LairdCharacterPreviewLayer::onCreate() { closeOnTap({"UI_Layer"}); }

void LairdCharacterPreviewLayer::startView(const LairdUnitArgs& args) {
  if (args.unit) setData(*args.unit);
  showWithLayer();
}

void LairdCharacterPreviewLayer::setData(const UnitData& unit, bool all_lit) {
  if (unit.info) fill(*unit.info, all_lit ? CHARACTER_LINES : unit.star);
}

// Has no star to go by, so every line is lit. An id that the table lacks changes nothing.
void LairdCharacterPreviewLayer::updateLayerByUnitID(int unit_info_id) {
  if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_info_id)) fill(*unit, CHARACTER_LINES);
}

void LairdCharacterPreviewLayer::fill(const UnitInfoRow& unit, int lit) {
  for (int line = 1; line <= CHARACTER_LINES; ++line) {
    const SkillDataRow* skill =
        configReader().read(SKILL_DATA_CONFIG, unit.skill_id[static_cast<std::size_t>(line - 1)]);
    // A line whose skill is not in the table keeps the text, icon and colours it already had.
    if (!skill) continue;
    Text& des = get<Text>(fmt::format("Text_character{}_des", line));
    des.setText(skill->description);
    // All the lines share the unit's second logo; the first belongs to the skill preview.
    utils::setSprite(get<Image>(fmt::format("Sprite_character_{}", line)), unit.skill_logo[1], ART_TYPE::SKILL_ICON);
    Text& label = get<Text>(fmt::format("Label_character_{}", line));
    // Both cases below set every colour and the outline, so filling the layer again for a unit
    // with fewer stars also turns lines off.
    const bool on = line <= lit;
    get(fmt::format("Panel_line_{}", line)).setColor(on ? colors::WHITE : UNLIT_PANEL);
    label.setTextColor(on ? LIT_LABEL : colors::WHITE);
    label.setOutline(on ? 2 : 0, LIT_OUTLINE);
    des.setTextColor(on ? LIT_TEXT : colors::WHITE);
  }
}

void LairdCharacterPreviewLayer::setTouchEnabled(bool enabled) { get<Widget>("UI_Layer").setTouchEnabled(enabled); }

void LairdCharacterPreviewLayer::setLayerPosition(Vec2 point, double offset) {
  Node& panel = get("Panel");
  // The edge tests use the screen point, while the panel is placed in the layer's own coordinates,
  // so both forms are needed.
  const Vec2 local = toLocal(point);
  const bool left = tooFarRight(point, offset + panel.width());
  // An anchor of 1 puts the panel's right edge at its position, so it extends to the left; the
  // offset changes sign with it to keep the gap on the side of the point.
  panel.setAnchor({left ? 1.0 : 0.0, 0});
  // How far the panel's top passes 715, five below the design height. A panel 400 high at y = 400
  // reaches 800, so it moves down by 85; one that fits gives a negative value, which max() turns
  // into no move.
  const double over = point.y + panel.height() - (DESIGN_HEIGHT - 5);
  panel.setPosition({local.x + (left ? -offset : offset), local.y - std::max(over, 0.0)});
}

void LairdSkillPreviewLayer::onCreate() {
  closeOnTap({"UI_Layer"});
  // The touch that closes this preview also goes on to what lies beneath it.
  get<Widget>("UI_Layer").setSwallowTouches(false);
}

void LairdSkillPreviewLayer::startView(const LairdUnitArgs& args) {
  // The preview opens only if there was a skill to fill in.
  if (args.unit && updateLayer(*args.unit)) showWithLayer();
}

bool LairdSkillPreviewLayer::updateLayer(const UnitData& unit) {
  const std::vector<SkillData>& skills = unit.skills.skill_list;
  // All checks come before the first write, so a false result leaves the texts untouched. The size
  // is tested first because skills[1] must exist before its data is read.
  if (skills.size() < 2 || !skills[1].data || !unit.info) return false;
  get<Text>("Text_skill_name").setText(skills[1].data->name);
  get<Text>("Text_skill_des").setText(skills[1].data->description);
  get<Text>("Text_skill_cd").setText("");
  utils::setSprite(get<Image>("Sprite_skill"), unit.info->skill_logo[0], ART_TYPE::SKILL_ICON);
  return true;
}

bool LairdSkillPreviewLayer::updateLayerByUnitInfoID(int unit_info_id) {
  const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_info_id);
  // A missing unit row gives a null skill too, so the one test below covers both lookups, and
  // `unit` can be dereferenced after it.
  const SkillDataRow* skill = unit ? configReader().read(SKILL_DATA_CONFIG, unit->skill_ult_id) : nullptr;
  if (!skill) return false;
  get<Text>("Text_skill_name").setText(skill->name);
  get<Text>("Text_skill_des").setText(skill->description);
  get<Text>("Text_skill_cd").setText("");
  utils::setSprite(get<Image>("Sprite_skill"), unit->skill_logo[0], ART_TYPE::SKILL_ICON);
  return true;
}

void LairdSkillPreviewLayer::setTouchEnabled(bool enabled) { get<Widget>("UI_Layer").setTouchEnabled(enabled); }

void LairdSkillPreviewLayer::setLayerPosition(Vec2 point, double) {
  Node& panel = get("Panel");
  // Unlike the character preview, the panel starts right at the point, with no gap beside it and
  // no limit at the top.
  panel.setAnchor({tooFarRight(point, panel.width()) ? 1.0 : 0.0, 0});
  panel.setPosition(toLocal(point));
}

namespace utils {
namespace {

// Looks at the owner's direct children only, which is where pressTip() adds its tips. Either kind
// counts, so a skill tip also holds back a character tip.
bool showsTip(const Node& owner) {
  return std::ranges::any_of(owner.children(), [](const NodePtr& child) {
    return dynamic_cast<const LairdSkillPreviewLayer*>(child.get()) ||
           dynamic_cast<const LairdCharacterPreviewLayer*>(child.get());
  });
}

// Builds the tip of that kind, fills it with `fill`, and places it at the top middle of the icon. A view shows one tip
// at a time: a second finger on another icon shows none.
TouchArea pressTip(ViewBase& owner, Node& pressed, LairdTip kind,
                   std::function<bool(LairdSkillPreviewLayer&)> fill_skill,
                   std::function<void(LairdCharacterPreviewLayer&)> fill_character) {
  // Shared by the two closures: `show` records the layer here and `hide` finds it again. The
  // reference is weak, so the closures do not keep a removed layer alive. `owner` and `pressed`
  // are captured by reference and must outlive the returned touches.
  auto tip = std::make_shared<std::weak_ptr<Node>>();
  const auto show = [&owner, &pressed, kind, tip, fill_skill, fill_character] {
    if (!tip->expired() || showsTip(owner)) return;
    // For an icon 100 wide and 80 high this is its local point (50, 80), turned into the screen
    // coordinates that setLayerPosition() expects.
    const Vec2 top = pressed.toWorld({pressed.width() / 2, pressed.height()});
    if (kind == LairdTip::SKILL) {
      auto& layer = owner.add<LairdSkillPreviewLayer>();
      // The layer covers the full screen and would otherwise take touches itself while the finger
      // is still on the icon.
      layer.setTouchEnabled(false);
      // With no skill to show, the new layer is taken away before `tip` is set, so the next press
      // can try again.
      if (!fill_skill(layer)) return layer.removeFromParent();
      layer.setLayerPosition(top, TIP_OFFSET);
      *tip = layer.weak_from_this();
    } else {
      auto& layer = owner.add<LairdCharacterPreviewLayer>();
      layer.setTouchEnabled(false);
      fill_character(layer);
      layer.setLayerPosition(top, TIP_OFFSET);
      *tip = layer.weak_from_this();
    }
  };
  const auto hide = [tip] {
    // The layer may be gone already, for example with its owner's other children; then only the
    // reference is cleared.
    if (const auto shown = tip->lock()) shown->removeFromParent();
    tip->reset();
  };
  return TouchArea::whilePressed(show, hide);
}

}  // namespace

TouchArea lairdTipWhilePressed(ViewBase& owner, Node& icon, LairdTip kind, std::function<CardPtr()> lord) {
  return pressTip(
      owner, icon, kind,
      [lord](LairdSkillPreviewLayer& layer) {
        // The lord is asked for at each press, not when the touches are set up, so the tip shows
        // whichever card is current. Without a card the fill fails and no tip stays.
        const CardPtr unit = lord();
        return unit && layer.updateLayer(*unit);
      },
      [lord](LairdCharacterPreviewLayer& layer) {
        if (const CardPtr unit = lord()) layer.setData(*unit, true);
      });
}

TouchArea lairdTipWhilePressed(ViewBase& owner, Node& icon, LairdTip kind, int unit_info_id) {
  return pressTip(
      owner, icon, kind,
      [unit_info_id](LairdSkillPreviewLayer& layer) { return layer.updateLayerByUnitInfoID(unit_info_id); },
      [unit_info_id](LairdCharacterPreviewLayer& layer) { layer.updateLayerByUnitID(unit_info_id); });
}

}  // namespace utils
}  // namespace tarvo
