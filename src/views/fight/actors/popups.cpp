#include "views/fight/actors/popups.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/treasure_info_config.h"
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "ui/art_files.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

// Where a popup goes on the actor, and which of its texts takes the words.
struct Placement {
  std::string layout;
  std::string_view label;
  Vec2 position;
  int z_order;
};

// Points from the head to a skill's name plate, and to its top.
constexpr double PLATE_LIFT = 50;
constexpr double PLATE_TOP = PLATE_LIFT + 22;
// Points from the lowest place that a popup's words reach down, a big number's as it lands.
constexpr double POPUP_DROP = 20;

std::string commonLayout(std::string_view name) { return fmt::format("Effect/00jineng/tongyong/{}.csb", name); }

std::string digitLayout(const Popup& popup) {
  if (popup.kind == Popup::DAMAGE) return commonLayout(popup.crit ? "shanghai_baoji" : "shanghai");
  return commonLayout(popup.kind == Popup::ENERGY ? "nengliang_piao" : "jiaxue_piao");
}

// The height of the lowest place of the column, on the unit.
double overChest(const BattleUnit& unit) { return 2 * unit.real_center.y + 20; }

Placement placementOf(const Popup& popup, const std::string& words, const BattleUnit& unit, double scale) {
  const Vec2 over_chest{0, overChest(unit)};
  switch (popup.style) {
    case Popup::DIGIT:
      return {digitLayout(popup), "digit", over_chest - Vec2{20, 0}, ZORDER_UP};
    case Popup::BUFF:
      return {commonLayout("buff_piao"), "name", over_chest, ZORDER_UP};
    case Popup::DEBUFF:
      return {commonLayout("buff_piao_enemy"), "name", over_chest, ZORDER_UP};
    case Popup::SKILL_TITLE:
      // Over the marks on the head, and before the popups that were rising already.
      return {"Effect/paizi.csb", "name_label", {0, unit.real_height + PLATE_LIFT / scale}, ZORDER_UP};
    default:
      return {words, {}, {0, unit.real_height + 20 / scale}, ZORDER_EFFECT};
  }
}

}  // namespace

std::string popupWords(const Popup& popup) {
  if (popup.style == Popup::DIGIT) {
    return fmt::format("{}{:.0f}", popup.kind == Popup::DAMAGE ? '-' : '+', std::abs(std::ceil(popup.value)));
  }
  const bool is_status = popup.style == Popup::BUFF || popup.style == Popup::DEBUFF;
  if (!is_status || popup.text.empty()) return std::string(popup.text);
  return popup.value == 0 ? tr(popup.text) : fmt::format("{} {:g}%", tr(popup.text), popup.value);
}

void PopupColumn::advance(double dt) {
  for (Rising& popup : rising_) popup.age += dt;
  std::erase_if(rising_, [](const Rising& popup) { return popup.age >= LIFE; });
  plate_left_ = std::max(0.0, plate_left_ - dt);
}

double PopupColumn::take() {
  const double foot = plate_left_ > 0 ? plate_room_ : 0;
  const auto clear = [this](double height) {
    return std::ranges::none_of(rising_,
                                [height](const Rising& popup) { return std::abs(popup.height() - height) < STEP; });
  };
  double start = foot;
  if (!clear(start)) {
    // The lowest of the heights a step over a rising popup.
    start = std::numeric_limits<double>::infinity();
    for (const Rising& popup : rising_) {
      const double over = popup.height() + STEP;
      if (over >= foot && over < start && clear(over)) start = over;
    }
  }
  rising_.push_back({start});
  return start;
}

void PopupColumn::takePlate(double room) {
  plate_left_ = PLATE_TIME;
  plate_room_ = std::max(0.0, room);
}

void showPopup(Node& actor, const BattleUnit& unit, const Popup& popup, const std::string& words, PopupColumn& column) {
  if (words.empty()) return;
  const Placement place = placementOf(popup, words, unit, actor.scale());
  const bool plate = popup.style == Popup::SKILL_TITLE;
  // The popups that come while the plate shows start clear over it, so that none rises through it.
  if (plate) column.takePlate((unit.real_height - overChest(unit)) * actor.scale() + PLATE_TOP + POPUP_DROP);
  const double lift = plate ? 0 : column.take() / actor.scale();
  Puppet& puppet = addOneShotEffect(actor, place.layout, place.position + Vec2{0, lift});
  puppet.setZOrder(place.z_order);
  puppet.setScale(1 / actor.scale());
  if (auto* label = place.label.empty() ? nullptr : puppet.find<Text>(place.label)) label->setText(words);
}

void showTreasureTitle(Node& ui_layer, int treasure_id) {
  const TreasureInfoRow* row = configReader().read(TREASURE_INFO_CONFIG, treasure_id);
  if (!row) return;
  const Size screen = director().visibleSize();
  const Vec2 place = ui_layer.toLocal({screen.width / 2, screen.height - 100});
  Puppet& banner = addOneShotEffect(ui_layer, "Effect/UItexiao/shuatiao/shuatiao.csb", place);
  banner.setScale(2);
  banner.find<Text>("skill_name")->setText(row->name);
  utils::setSprite(*banner.find<Panel>("treasure_icon"), row->res_name, ART_TYPE::TREASURE_ICONS);
}

}  // namespace tarvo::fight
