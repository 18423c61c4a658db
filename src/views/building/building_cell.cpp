/*
 * Fills the panels that describe a building: its picture, its title, its effects now and at the
 * next level, and what that level unlocks. fillEffectPanel sends a resource building to a single
 * production line and any other through cloned template rows, which are filled first and then
 * aligned together. fillUnlockPanel draws either buildings or spell cards into three fixed cells.
 * Both set their panel's visibility and return it, and stackPanels relies on that and on the
 * height set for the effect rows, so it has to run after them. Filling a panel again replaces what
 * the last fill left there.
 */
#include "views/building/building_cell.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/item_info_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/route.h"
#include "models/building/building_proxy.h"
#include "models/deck/routes.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"

namespace tarvo::building {
namespace {

// Marks the cloned rows, so that the next fill can find and remove them without touching the
// template.
constexpr std::string_view CLONE_NAME = "effect_row";
constexpr double COLUMN_GAP = 5;
constexpr double ICON_HEIGHT = 40;
constexpr double ITEM_ICON_WIDTH = 45;
constexpr double PLATE_PADDING = 30;
constexpr int UNLOCK_CELLS = 3;

// The absolute value keeps a mirrored node, whose scale is negative, from getting a negative
// width.
double scaledWidth(const Node& node) { return node.width() * std::abs(node.scaleX()); }

// A value as its entry asks, or in the compact form.
std::string effectText(const BuildingEffect::Value& value) {
  // Only the exact format "%d" takes the compact form; any other is applied as written.
  if (value.format != "%d") return formatText(value.format, value.value);
  return utils::numberConversion(value.value);
}

// Pointers to the parts of one row, not owned. They hold as long as the row's node lives, so they
// must not be kept past the next fill of the panel.
struct EffectRow {
  Text* name;
  Image* icon;
  Image* plate;
  Text* value;
  Text* add;
};

// The names must match the layout's, spelling included. A missing part would give a null pointer,
// and fillRow and alignRows use them without a check.
EffectRow partsOf(Node& row) {
  return {row.find<Text>("Lable_name"), row.find<Image>("Sprite_icon"), row.find<Image>("Image_textbg"),
          row.find<Text>("Text_value"), row.find<Text>("Text_value_add")};
}

BuildingEffect::Value entryOf(const BuildingEffect& effect, int type, std::size_t index) {
  // In an altar or a magic building every row reads entry 0, while other types read the entry with
  // the row's own index. An index past the end gives a default value: with two entries, row 2 gets
  // one.
  const std::size_t at = type == BUILDING_TYPE::ALTAR || type == BUILDING_TYPE::MAGIC ? 0 : index;
  return at < effect.values.size() ? effect.values[at] : BuildingEffect::Value{};
}

// With `increases`, the value's rise to the next level follows it, +0 at the top level; a fall shows none.
void fillRow(EffectRow& row, const BuildingInfoRow& info, std::size_t index, const BuildingEffect::Value& value,
             bool increases, std::optional<BuildingEffect::Value> next) {
  row.name->setText(info.effect_des[index]);
  // Icons are read with the index of the description, so effect_icon needs an entry for each one,
  // empty where there is no icon.
  const std::string& icon = info.effect_icon[index];
  row.icon->setVisible(!icon.empty());
  if (!icon.empty()) {
    row.icon->setImage("#" + icon + ".png");
    // Icons are only shrunk, never enlarged: a height of 80 gives a scale of 0.5 and a height of
    // 30 keeps 1.
    row.icon->setScale(row.icon->height() > ICON_HEIGHT ? ICON_HEIGHT / row.icon->height() : 1);
  }
  row.value->setText(effectText(value));
  // Going from 100 to 120 gives 20, printed in the current value's format. No next level gives 0.
  const double increase = next ? next->value - value.value : 0;
  row.add->setText(increases && increase >= 0 ? "+" + effectText({increase, value.format}) : "");
}

// Three columns over all rows: descriptions, icons centred in theirs, and value plates of one width.
void alignRows(std::vector<EffectRow>& rows) {
  // The widths have to be known over all rows before any plate is placed, hence the separate
  // passes. The texts must already be set, as they are measured here.
  double name_width = 0, icon_width = 0, plate_width = 0;
  for (const EffectRow& row : rows) {
    name_width = std::max(name_width, row.name->textSize().width);
    if (row.icon->isVisible()) icon_width = std::max(icon_width, scaledWidth(*row.icon));
  }
  const double icon_x = name_width + COLUMN_GAP;
  // With names 100 wide and icons 40, the icons start at 105 and the plates at 150. With no icon
  // in any row the second gap is dropped too, and the plates start at 105.
  const double plate_x = icon_x + icon_width + (icon_width > 0 ? COLUMN_GAP : 0);
  for (EffectRow& row : rows) {
    row.name->setAnchor({0, 0.5});
    row.name->setPositionX(0);
    row.icon->setAnchor({0.5, 0.5});
    row.icon->setPositionX(icon_x + icon_width / 2);
    const double texts = row.value->textSize().width + row.add->textSize().width;
    // The widest pair of texts sets the width for all plates and keeps 15 free on each side.
    plate_width = std::max(plate_width, texts + PLATE_PADDING);
  }
  for (EffectRow& row : rows) {
    row.plate->setAnchor({0, 0.5});
    row.plate->setPositionX(plate_x);
    row.plate->setWidth(plate_width);
    row.value->setAnchor({0, 0.5});
    row.add->setAnchor({0, 0.5});
    const double texts = row.value->textSize().width + row.add->textSize().width;
    // Centres value and rise as one block: texts 80 wide on a plate of 130 start at 25.
    utils::doLayoutUILine(0, (plate_width - texts) / 2, {row.value, row.add});
  }
}

void fillProduction(Widget& line, const BuildingEffect& effect, const std::optional<BuildingEffect>& next,
                    bool compact) {
  // A level that names no item yet borrows the next level's, so the line can show what is coming.
  // If neither names one, the id is 0.
  const int item_id = effect.item_id != 0 ? effect.item_id : (next ? next->item_id : 0);
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
  if (!item) return line.setVisible(false);
  line.setVisible(true);
  auto& icon = *line.find<Image>("Sprite_icon");
  auto& value = *line.find<Text>("Text_value");
  auto& add = *line.find<Text>("Text_value_add");
  auto& unit = *line.find<Text>("Text_unit");
  auto& plate = *line.find<Widget>("Image_speed");
  icon.setVisible(!item->res_name.empty());
  if (!item->res_name.empty()) {
    utils::setItemSprite(icon, *item);
    icon.setScale(icon.width() > ITEM_ICON_WIDTH ? ITEM_ICON_WIDTH / icon.width() : 1);
  }
  value.setText(compact ? utils::numberConversion(effect.item_num) : plainNumber(effect.item_num));
  // Unlike in the effect rows, a rise of 0 shows nothing here; only a real increase gets its plus.
  const double increase = next ? next->item_num - effect.item_num : 0;
  add.setText(increase > 0 ? "+" + utils::numberConversion(increase) : "");
  for (Node* text : {&value, &add, &unit}) text->setAnchor({0, 0.5});
  const double end = utils::doLayoutUILine(4, value.position().x, {&value, &add, &unit});
  // The plate ends 11 beyond the position that the layout call returns, so 120 gives a width of
  // 131.
  plate.setWidth(end - 4 + 15);
}

}  // namespace

// An id without a config row leaves the cell without a picture and without a size of its own,
// which doCellSize allows for.
BuildingCell::BuildingCell(int building_id, int building_lv) : building_id_(building_id), building_lv_(building_lv) {
  const BuildingInfoRow* row = configReader().read(BUILDING_INFO, building_id);
  if (!row) return;
  std::shared_ptr<Sprite> sprite = utils::newSprite(row->res_name + "_ui", ART_TYPE::BUILDING2);
  setSize(sprite->size());
  sprite->setPosition(center());
  // The raw pointer is taken before the move below empties sprite. The cell owns the node as its
  // child.
  icon_ = sprite.get();
  addChild(std::move(sprite));
}

// Scales by width alone, so the proportions stay and the height of the given size is not used. A
// cell 200 wide in a panel of 100 gets 0.5; one without width is left alone, which avoids a
// division by zero.
void BuildingCell::doCellSize(Size size) {
  if (width() > 0) setScale(size.width / width());
}

// Removes the cell placed earlier under the same name, so repeated calls leave one cell in the
// panel. The returned reference belongs to the panel and ends with the next call for it. Without y
// the cell stands at half the panel's height.
BuildingCell& placeBuildingCell(Node& panel, int building_id, int level, std::optional<double> y) {
  panel.removeChildByName("BuildingCell");
  auto& cell = panel.add<BuildingCell>(building_id, level);
  cell.setName("BuildingCell");
  cell.setAnchor({0.5, 0.5});
  cell.doCellSize(panel.size());
  cell.setPosition({panel.width() / 2, y.value_or(panel.height() / 2)});
  return cell;
}

// A building at level 0 has no caption. The name's place in the text is left empty.
std::string levelCaption(int level) { return level > 0 ? tr("BUILDING_TITLE_AND_LEVEL", "", level) : ""; }

void setBuildingTitle(Text& title, Widget& plate, const BuildingDataVO& building) {
  const std::string& name = building.config_base_info->name;
  title.setText(building.cur_level > 0 ? tr("BUILDING_TITLE_AND_LEVEL", name, building.cur_level) : name);
  // The text is set first because the plate takes its width from it, and the centre is read last
  // because it moves with that width.
  plate.setWidth(title.textSize().width + 20);
  title.setAnchor({0.5, 0.5});
  title.setPosition(plate.center());
}

bool fillEffectPanel(Widget& panel, const BuildingDataVO& building, bool next) {
  auto& row_template = *panel.find<Widget>("Panel_effect1");
  auto& production = *panel.find<Widget>("Panel_effect2");
  row_template.setVisible(false);
  production.setVisible(false);
  while (Node* old = panel.child(CLONE_NAME)) old->removeFromParent();

  const std::optional<BuildingEffect> current = building.effectByCurrentLevel();
  // Empty both when the next level was not asked for and when there is none. fillRow also gets the
  // flag itself, so that at the top level it can print +0 where a plain view prints nothing.
  const std::optional<BuildingEffect> upcoming = next ? building.effectByNextLevel() : std::nullopt;
  const BuildingInfoRow& info = *building.config_base_info;
  // A building with no effect at its current level hides the whole panel, even if the next level
  // would have one.
  if (!current) {
    panel.setVisible(false);
    return false;
  }
  if (info.type == BUILDING_TYPE::RESOURCE) {
    // The flag also chooses the number's form: compact beside a next level, plain without one.
    fillProduction(production, *current, upcoming, next);
    panel.setVisible(true);
    return true;
  }

  std::vector<EffectRow> rows;
  const double row_height = row_template.height();
  for (std::size_t index = 0; index < info.effect_des.size(); ++index) {
    // An empty description makes no row, but the index still counts. With {"A", "", "B"} there are
    // two rows, and B reads icon 2 and entry 2.
    if (info.effect_des[index].empty()) continue;
    NodePtr clone = row_template.clone();
    clone->setName(std::string(CLONE_NAME));
    clone->setVisible(true);
    EffectRow row = partsOf(*clone);
    std::optional<BuildingEffect::Value> next_value;
    if (upcoming) next_value = entryOf(*upcoming, info.type, index);
    fillRow(row, info, index, entryOf(*current, info.type, index), next, next_value);
    // The row's pointers stay good after the move below, as the node only changes owner and is not
    // copied.
    rows.push_back(row);
    panel.addChild(std::move(clone));
  }
  panel.setVisible(!rows.empty());
  if (rows.empty()) return false;
  panel.setHeight(row_height * static_cast<double>(rows.size()));
  alignRows(rows);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    // The row is reached through its name label, which therefore has to be a direct child of the
    // row in the layout.
    Node& row = *rows[index].name->parent();
    row.setAnchor({0, 1});
    // Rows hang from the panel's top edge: three rows of 30 make it 90 high, with their tops at
    // 90, 60 and 30. This needs the height set above.
    row.setPosition({0, panel.height() - row_height * static_cast<double>(index)});
  }
  return true;
}

bool fillUnlockPanel(Widget& panel, const BuildingDataVO& building, bool spells) {
  auto& title = *panel.find<Text>("Text_unlock_title");
  int filled = 0;
  const auto cell = [&panel](int index) { return panel.find<Widget>(fmt::format("Image_unlock_cell{}", index)); };
  for (int index = 1; index <= UNLOCK_CELLS; ++index) cell(index)->setVisible(false);

  const auto fill = [&](const std::function<void(Widget & icon_panel, Text & name)>& draw) {
    // Counts first, as the cells are numbered from 1. Callers must stop at UNLOCK_CELLS, because a
    // fourth call would look for a cell that the layout need not have and use it unchecked.
    ++filled;
    Widget& shown = *cell(filled);
    shown.setVisible(true);
    auto& icon_panel = *shown.find<Widget>(fmt::format("Panel_uicon_{}", filled));
    icon_panel.removeAllChildren();
    draw(icon_panel, *shown.find<Text>(fmt::format("Text_unlockname_{}", filled)));
  };

  const BuildingProxy& town = retrieveBuildingProxy();
  if (!spells) {
    title.setText(tr("BUILDING_UNLOCK_BUILDING_TEXT"));
    // Asks for what the next level opens: a building at level 3 lists those unlocked at 4.
    for (const int id : town.listBuildingByUnlockLv(building.cur_level + 1)) {
      const BuildingDataVO* unlocked = town.dataBuildingByID(id);
      // An id without data takes no cell, so the shown cells have no gap between them.
      if (!unlocked) continue;
      if (filled == UNLOCK_CELLS) break;
      fill([unlocked](Widget& icon_panel, Text& name) {
        const std::string path =
            utils::findFile(unlocked->config_base_info->res_name + "_icon", ART_TYPE::BUILDING_ICONS).value_or("");
        auto& icon = icon_panel.add<Image>(path, icon_panel.size());
        icon.setAnchor({0.5, 0.5});
        icon.setPosition(icon_panel.center());
        name.setText(unlocked->config_base_info->name);
      });
      // The same cells also serve the spell cards, which turn touch on, so it is turned off for
      // buildings.
      cell(filled)->setTouchEnabled(false);
    }
  } else if (const std::optional<BuildingEffect> upcoming = building.effectByNextLevel()) {
    title.setText(tr("BUILDING_UNLOCK_MAGIC_TEXT"));
    for (const MagicDataRow* card : upcoming->newcards) {
      if (filled == UNLOCK_CELLS) break;  // three cells; the cards beyond them go unshown
      fill([card](Widget& icon_panel, Text& name) {
        if (Image* icon = utils::addCardIcon(icon_panel, card->magic_id)) {
          icon->setAnchor({0.5, 0.5});
          icon->setPosition(icon_panel.center());
          // Fits the picture to the panel's width; one without width keeps its scale, as it would
          // divide by zero.
          if (icon->width() > 0) icon->setScale(icon_panel.width() / icon->width());
        }
        const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, card->unit_id);
        name.setText(unit ? unit->name : "");
      });
      Widget& touched = *cell(filled);
      touched.setTouchEnabled(true);
      // The id is copied, so that the tap handler does not hold on to the card's row.
      const int id = card->magic_id;
      touched.onTap(touched, [id] { openView(CARD_BOOK_LAYER, {.id = id}); });
    }
  }
  // Nothing unlocked, or no next level for spells, hides the panel together with its title.
  panel.setVisible(filled > 0);
  return filled > 0;
}

void MagicLockRow::setLevel(int level, std::string_view name) {
  get<Text>("Text_lock").setText(tr("BUILDING_UNLOCK_TEXT_NAME_AND_LEVEL", name, level));
}

// The layout's bar follows, as wide as the list that holds it.
void MagicLockRow::setLayerWidth(double width) {
  // The layout's root may be missing; the row then still takes the new width itself. Both keep
  // their heights.
  if (Node* bar = getResourceNode()) bar->setSize({width, bar->height()});
  setSize({width, height()});
}

void stackPanels(Widget& effect, Widget& unlock, double top) {
  effect.setAnchor({effect.anchor().x, 1});
  effect.setPositionY(top);
  unlock.setAnchor({unlock.anchor().x, 1});
  // With top at 300 and an effect panel 90 high, the unlock panel starts at 210. If the effect
  // panel is hidden it moves up to 300 and leaves no gap.
  unlock.setPositionY(effect.isVisible() ? top - effect.height() : top);
}

void narrowToWindow(Widget& content) {
  constexpr double SIDE_MARGIN = 20;  // as the magic college's content keeps from the window's sides
  // Only narrows: in a holder 400 wide, content of 390 becomes 360 and content of 350 stays.
  // Content without a parent is left as it is.
  if (const Node* holder = content.parent(); holder && content.width() > holder->width() - 2 * SIDE_MARGIN) {
    content.setWidth(holder->width() - 2 * SIDE_MARGIN);
  }
}

}  // namespace tarvo::building
