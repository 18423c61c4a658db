/*
 * Draws one card slot from an id and a few levels, for heroes and spells alike. The id is resolved
 * through the hero or the magic table to a unit row, which supplies the icon, cost and type, while
 * the frame's quality is worked out from the hero's step or the spell's unit. An id that is absent
 * or below 1 turns the slot to its blank side and ends there. The health and energy bars are
 * separate from this: they are made on first use, then shown or hidden, and filling the slot anew
 * does not touch them.
 */
#include "views/rank_list/rank_card_cell.h"

#include <algorithm>

#include "base/log.h"
#include "config/art_constants.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/id_ranges.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "ui/art_files.h"
#include "ui/stars.h"

namespace tarvo::rank_list {
namespace {

constexpr int RUNE_FLAGS = 4;
constexpr int STAR_MARKS = 5;
constexpr double BAR_LEFT = 10;

// Goes in two steps, from the id to its unit id and from there to the unit row. Returns null when
// either table lacks the row, so callers must check.
const UnitInfoRow* unitRowOf(int id) {
  const ConfigReader& config = configReader();
  std::optional<int> unit_id;
  if (utils::isHeroIdRange(id)) {
    if (const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, id)) unit_id = hero->unit_id;
  } else if (const MagicDataRow* magic = config.read(MAGIC_DATA_CONFIG, id)) {
    unit_id = magic->unit_id;
  }
  return unit_id ? config.read(UNIT_INFO_CONFIG, *unit_id) : nullptr;
}

// A hero's frame follows its gradation, a spell's its own quality.
GradationQuality qualityOf(int id, const UnitInfoRow& unit, int step) {
  if (!utils::isHeroIdRange(id)) return {unit.quality, 0};
  // A negative step gets the lowest look and leaves before the step is used as an index.
  if (step < 0) return {0, 0};
  // Steps above 10 take the rare quality without reading the table: step 11 is rare, step 10 still
  // comes from its table row.
  const int quality = step > 10 ? RARE_QUALITY : EXCLUSIVE_2_QUALITY[static_cast<std::size_t>(step)].quality;
  const int flags = step > HERO_GRADATION_MAX ? 0 : EXCLUSIVE_2_QUALITY[static_cast<std::size_t>(step)].sub_quality;
  return {quality, flags};
}

}  // namespace

void RankCardCell::setData(std::optional<int> id, int star, int level, int equip_lv, int step) {
  id_ = id && *id >= 1 ? id : std::nullopt;
  equip_lv_ = equip_lv;
  showBlank(!id_);
  if (!id_) return;
  const UnitInfoRow* unit = unitRowOf(*id_);
  if (!unit) return logWarn("a card slot for {}, which the tables lack", *id_);

  utils::setSprite(get<Image>("Spr_Icon"), unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  const GradationQuality look = qualityOf(*id_, *unit, step);
  // The quality is an index into the frame tables and part of a file name, so it is held between 0
  // and RARE_QUALITY.
  const auto quality = static_cast<std::size_t>(std::clamp(look.quality, 0, RARE_QUALITY));
  get<Image>("Spr_bg").setImage(QUALITY_2_FRAME_BG[quality]);
  // The unit's own quality picks the set of frames, and the quality worked out from the step picks
  // the frame within it.
  get<Image>("Spr_Frame")
      .setImage(unit->quality == RARE_QUALITY ? QUALITY_2_FRAME_RARE[quality] : QUALITY_2_FRAME[quality]);
  get<Text>("Text_Cost").setText(unit->power);
  // Flags up to the sub-quality show: with 2, the first two are visible and the other two hidden.
  // Hidden ones get their picture too.
  for (int flag = 1; flag <= RUNE_FLAGS; ++flag) {
    Image& rune = get<Image>(fmt::format("Rune_Star{}", flag));
    rune.setVisible(flag <= look.sub_quality);
    rune.setImage(fmt::format("s_common_frame_flag_{}.png", quality));
  }
  get<Text>("Text_Lv").setText(fmt::format("Lv.{}", level));
  Node& stars = get("Image_star");
  stars.setVisible(unit->type != UNIT_TYPE_MAGIC);
  utils::setFrameStar(stars, "Spr_star", star, STAR_MARKS);
}

void RankCardCell::showBlank(bool blank) {
  get("Node_main").setVisible(!blank);
  get("Spr_Blank").setVisible(blank);
}

// Takes the member pointer by reference, so the bar made on the first call is stored in hp_bar_ or
// energy_bar_ and used again later. Style and position are set only then.
HeroLoadingBar& RankCardCell::bar(HeroLoadingBar*& bar, HeroLoadingBar::Style style, double y) {
  if (!bar) {
    Node& main = get("Node_main");
    bar = &main.add<HeroLoadingBar>();
    bar->setStyle(style);
    bar->setAnchor({0.5, 0.5});
    bar->setPosition({main.width() / 2, y});
  }
  bar->setVisible(true);
  return *bar;
}

void RankCardCell::showHpBar(double value) {
  // Must be read before the call below, which fills hp_bar_. The level text is moved once, with
  // the first bar, and stays there after the bar is hidden.
  const bool first = !hp_bar_;
  bar(hp_bar_, HeroLoadingBar::Style::HP_SMALL_BAR, 10).setValue(value, 100);
  if (!first) return;
  Text& level = get<Text>("Text_Lv");  // beside the bar, where it leaves room
  level.setAnchor({0, 0.5});
  level.setPosition({BAR_LEFT, 22});
}

void RankCardCell::hideHpBar() {
  // The bar is hidden and kept, and the next showHpBar makes it visible again. Before the first
  // use there is nothing to hide.
  if (hp_bar_) hp_bar_->setVisible(false);
}

void RankCardCell::showEnergyBar(double value) {
  bar(energy_bar_, HeroLoadingBar::Style::ENERGY_SMALL_BAR, 4).setValue(value, 100);
}

void RankCardCell::hideEnergyBar() {
  if (energy_bar_) energy_bar_->setVisible(false);
}

}  // namespace tarvo::rank_list
