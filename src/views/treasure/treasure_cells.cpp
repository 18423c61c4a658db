/*
 * Supplies the pieces the treasure screens share: the cell of a part, the pair of cost slots, a
 * bonus line, percent texts and the looping effects round an activated treasure. Cells are filled
 * from records passed to them, while questions such as whether a part can rise go to the proxies
 * by id. CostSlots keeps one optional entry per slot; fill() decides which exist, refresh() brings
 * in the held amounts, and a tap reads the entry again. Effects are found by names built from
 * treasure id and layer number, so starting and stopping need no stored handles.
 */
#include "views/treasure/treasure_cells.h"

#include "base/format.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/tables/item_info_config.h"
#include "engine/action.h"
#include "models/bag/item_manager_proxy.h"
#include "models/player/player_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"

namespace tarvo::treasure {
namespace {

constexpr int BOB_TAG = 7;
constexpr std::string_view EFFECT_FOLDER = "Effect/UItexiao/baowu/";

struct TreasureEffects {
  int treasure_id;
  std::string_view behind;
  std::string_view over;
  std::string_view third;
};
// The names are file stems under EFFECT_FOLDER. An empty third name means the treasure has two
// layers only, and a treasure without a row here gets no effects.
constexpr TreasureEffects EFFECTS[] = {{1101, "dabaojian", "dabaojian_up", ""}, {1102, "kaijia", "kaijia_up", ""},
                                       {1201, "gong", "gong_up", ""},           {1202, "shu", "shu_up", ""},
                                       {1301, "jizi", "jizi_up", "jizi_up_0"},  {1302, "fh", "fh_up", ""},
                                       {1401, "sancha", "sancha_up", ""},       {1402, "long", "long_up", "long_up_0"}};

const TreasureEffects* effectsOf(int treasure_id) {
  for (const TreasureEffects& effects : EFFECTS) {
    if (effects.treasure_id == treasure_id) return &effects;
  }
  return nullptr;
}

// Both play and stop build their names here, so the two must keep using the same numbering: layer
// 2 of treasure 1101 is "normal_treasure_anim2_1101".
std::string effectId(int treasure_id, int number) {
  return fmt::format("normal_treasure_anim{}_{}", number, treasure_id);
}

}  // namespace

void TreasureCoponentCell::onCreate() {
  showUnselected();
  get("Sprite_arrow").setVisible(false);
  Widget& icon = get<Widget>("Panel_touch");
  icon.onTap(*this, [this] { on_click_(*this); });
}

void TreasureCoponentCell::setData(const TreasureComponentData& part) {
  part_id_ = part.id();
  const int quality = part.quality();
  get<Image>("Sprite_frame").setImage(fmt::format("s_common_item_frame_{}.png", quality));
  get<Image>("Sprite_bg").setImage(fmt::format("s_common_item_bg_{}.png", quality));
  Image& icon = get<Image>("Sprite_icon");
  utils::setItemSprite(icon, part.config());
  Image& badge = get<Image>("Sprite_level");
  badge.setVisible(part.isActive());
  badge.setImage(fmt::format("s_treasure_rare_r{}.png", quality));
  get<Text>("Text_level").setText(fmt::format("+{}", part.level()));
  for (const std::string_view node : {"Sprite_frame", "Sprite_bg", "Sprite_icon"})
    utils::setGray(get(node), !part.isActive());
  Node& arrow = get("Sprite_arrow");
  // A refilled cell may have been showing another part, so its arrow is reset. checkCanUpgrade()
  // has to follow setData() for the arrow to appear again.
  arrow.stopActionsByTag(BOB_TAG);
  arrow.setVisible(false);
}

void TreasureCoponentCell::checkCanUpgrade() {
  Node& arrow = get("Sprite_arrow");
  const bool can_rise = static_cast<bool>(retrieveTreasureProxy().checkTreasureComponentCanUpgradeByID(part_id_));
  // The arrow's visibility doubles as the remembered state. With no change the method leaves, so
  // repeated checks do not restart the bobbing.
  if (can_rise == arrow.isVisible()) return;
  arrow.setVisible(can_rise);
  arrow.stopActionsByTag(BOB_TAG);
  if (can_rise) arrow.runAction(bobbing(), BOB_TAG);
}

void TreasureCoponentCell::setTouchEnabled(bool enabled) { get<Widget>("Panel_touch").setTouchEnabled(enabled); }

void TreasureCoponentCell::setSwallowTouches(bool swallows) { get<Widget>("Panel_touch").setSwallowTouches(swallows); }

void TreasureCoponentCell::playUpgradeAnim() {
  TimelineNode& burst = TimelineNode::create(*this, center(), "treasure/TreasureComponetCellAnim.csb");
  // Each call makes its own burst, which removes itself when its animation ends.
  burst.timeline().play("action", burst, [&burst] { burst.removeFromParent(); });
}

void CostSlots::fill(const std::array<int, 2>& ids, const std::array<int, 2>& amounts) {
  for (int slot = 1; slot <= 2; ++slot) {
    const std::size_t k = static_cast<std::size_t>(slot - 1);
    // Both numbers must be above zero. An unused slot loses its entry as well as its panel, so
    // refresh() and fetch() skip it; clear() uses this by passing zeros.
    const bool shown = ids[k] > 0 && amounts[k] > 0;
    view_.get(fmt::format("Panel_item_{}", slot)).setVisible(shown);
    entries_[k] = shown ? std::optional(CostEntry{ids[k], amounts[k], 0}) : std::nullopt;
    if (!shown) continue;
    Node& holder = view_.get(fmt::format("Node_item_{}", slot));
    auto* cell = holder.child<ItemAnimationCell>("cost_cell");
    if (!cell) {
      cell = &holder.add<ItemAnimationCell>();
      cell->setName("cost_cell");
      cell->setTipsEnabled(false);
      cell->setScale(0.8);
      // The item cell is built once per holder and reused by later fills. The handler therefore
      // captures the slot, not the item, and looks up the current entry on each tap. It also
      // captures this object, which must stay in place as long as the view's cells.
      cell->setClickHandler(view_, [this, slot](ItemCell&) { fetch(slot); });
    }
    cell->setData(BagItemVO(ids[k], 0));
  }
  refresh();
}

void CostSlots::refresh() {
  for (int slot = 1; slot <= 2; ++slot) {
    std::optional<CostEntry>& entry = entries_[static_cast<std::size_t>(slot - 1)];
    if (!entry) continue;
    // The count is kept in the entry because fetch() passes it on, so a tap uses the amount from
    // the last refresh.
    entry->item_count = retrievePlayerProxy().numberByItemID(entry->item_id);
    const bool enough = utils::setHeldNeeded(view_.get<Text>(fmt::format("Text_item_count{}", slot)), entry->item_count,
                                             entry->item_need);
    view_.get(fmt::format("Sprite_plus_{}", slot)).setVisible(!enough);
  }
}

void CostSlots::fetch(int slot) const {
  const std::optional<CostEntry>& entry = entries_[static_cast<std::size_t>(slot - 1)];
  if (!entry) return;
  retrieveItemManagerProxy().tryFetchItem(
      entry->item_id, entry->item_need,
      ItemArgs{.item_id = entry->item_id, .item_count = entry->item_count, .item_need = entry->item_need});
}

void TreasureProCell::setData(const TreasureProperty& property) {
  get<Text>("Label_pro").setText(property.pro_name + tr("CHARACTER_CHINESE_COLON"));
  // Base properties are plain numbers; the others are hundredths of a per cent, so 250 reads "250"
  // or "+2.5%".
  get<Text>("Text_pro")
      .setText(property.is_base_pro ? std::to_string(property.pro_value) : partPercent(property.pro_value));
}

// Dividing by 100.0 keeps the fraction, and %g drops trailing zeros: 120 gives "1.2%", 100 gives
// "1%".
std::string plainPercent(int value) { return formatText("%g%%", value / 100.0); }

std::string partPercent(int value) { return "+" + plainPercent(value); }

std::string treasureBackground(int quality) { return fmt::format("UI_res0/jpg/treasure_bg{}.jpg", quality); }

Action bobbing() {
  using namespace action;
  // The two moves are relative and cancel out, so the node does not drift over repeated rounds of
  // 1.1 seconds.
  return repeatForever(sequence({moveBy(0.6, {0, 3}), moveBy(0.3, {0, -3}), delay(0.2)}));
}

void playTreasureEffects(ViewBase& view, std::string_view holder, int treasure_id) {
  const TreasureEffects* effects = effectsOf(treasure_id);
  if (!effects) return;
  const std::string_view names[] = {effects->behind, effects->over, effects->third};
  for (int number = 1; number <= 3; ++number) {
    const std::string_view name = names[number - 1];
    // Skips an absent third layer and any layer already running, which lets callers repeat this on
    // every redraw.
    if (name.empty() || view.getElementNode(effectId(treasure_id, number))) continue;
    const std::string path = fmt::format("{}{}.csb", EFFECT_FOLDER, name);
    // The first layer lies behind the icon at order -1, the others in front at 1.
    view.playElementAnim(effectId(treasure_id, number),
                         {.res_path = path, .parent_node = holder, .zorder = number == 1 ? -1 : 1});
  }
}

void stopTreasureEffects(ViewBase& view, int treasure_id) {
  for (int number = 1; number <= 3; ++number) view.stopElementAnim(effectId(treasure_id, number));
}

}  // namespace tarvo::treasure
